"""The sets and timelines of the four rite videos; used by make_rite_videos.py.

Each video is an object of the Haram scene (a "set") that holds its own camera, its figures, its
props, a canvas for the few words a picture may carry, and a timeline player; showing the object
plays the timeline. The sets that are not in the Haram stand far off to one side of it, beyond
the cameras' far plane, so that no set sees another or the mosque.

The figures are the scene's pilgrim prefabs, named by template: whatever those prefabs hold (the
rigid stand-ins today, rigged models later) is what the videos show. Their clip tracks name the
clips that the rigged figures bring (`idle`, `walk`); a figure without them holds its pose.

The pictures carry no words of any UI language. The only text is Arabic: the words of the
intention and of the Talbiyah, which are said in Arabic whatever the pilgrim's language, and the
names of the Miqat stations and of the lands whose pilgrims pass them, as those places are
called and signposted; the subtitle (the instruction text of the same number) says the rest.
"""

import math

from timeline_motion import (Stand, Walk, add, camera_track, clips, figure_track, look, lerp, r, scale, shown, sub,
                             timeline, unit, yaw_towards, smoothstep)

MALE = "prefabs/pilgrim_male.json"
SKY = "#9DD3F0"
WIDTH, HEIGHT, RATE = 1280, 720, 30


# ---------------------------------------------------------------------------------------------
# Building blocks of a set.

def box(name, centre, size, colour, yaw=0.0, lit=True, mesh="Box", active=True):
    material = {"color": colour} if lit else {"color": colour, "lit": False}
    node = {"name": name, "position": [r(x) for x in centre], "rotation": [0, r(yaw, 2), 0],
            "scale": [r(x) for x in size], "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "material": material}}]}
    if not active:
        node["active"] = False
    return node


def strip(name, a, b, width, height, colour, active=True):
    """A flat bar on the ground from floor point a to floor point b (x, z)."""
    d = sub(b, a)
    mid = lerp(a, b, 0.5)
    return box(name, (mid[0], height, mid[1]), (width, 0.02, math.hypot(*d)), colour, yaw_towards(d), lit=False,
               active=active)


def disc(name, centre, across, height, colour, active=True, thick=0.02):
    return box(name, (centre[0], height, centre[1]), (across, thick, across), colour, lit=False, mesh="Cylinder",
               active=active)


def label(name, text, anchor, size, font_size, colour="#FFFFFF", offset=(0, 0), alignment="MiddleCenter"):
    """Words on the set's canvas; `anchor` is where on the screen (0-1 from the lower left) its
    middle lies, `size` its box in canvas units (1920 x 1080)."""
    return {"name": name, "active": False, "layer": "UI", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [r(anchor[0], 4), r(anchor[1], 4), 0],
                                             "anchorMax": [r(anchor[0], 4), r(anchor[1], 4), 0],
                                             "pivot": [0.5, 0.5, 0], "anchoredPosition": [offset[0], offset[1], 0],
                                             "sizeDelta": [size[0], size[1], 0]}},
        {"type": "Text", "fields": {"text": text, "fontSize": font_size, "alignment": alignment, "color": colour}}]}


def panel(name, anchor_min, anchor_max, colour):
    """A plain band behind words, so that they read over any picture."""
    return {"name": name, "active": False, "layer": "UI", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [anchor_min[0], anchor_min[1], 0],
                                             "anchorMax": [anchor_max[0], anchor_max[1], 0], "sizeDelta": [0, 0, 0]}},
        {"type": "Image", "fields": {"color": colour, "cornerRadius": 0}}]}


def canvas(children):
    # Above the Haram's own canvas, which the recording hides anyway.
    return {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas", "fields": {"sortOrder": 50}}],
            "children": children}


def camera(fov=60):
    return {"name": "Camera", "components": [{"type": "Camera", "fields": {
        "backgroundColor": SKY, "depth": 5, "fieldOfView": fov, "farClipPlane": 400}}]}


def pilgrim(name="Pilgrim"):
    return {"template": MALE, "name": name}


def set_prefab(name, file, where, yaw, children):
    return {"version": 1, "root": {"name": name, "position": [r(x) for x in where], "rotation": [0, yaw, 0], "components": [
        {"type": "TimelinePlayer", "fields": {"timeline": f"timelines/{file}"}}], "children": children}}


def miqat_ground():
    """Open ground at a Miqat: sand to the horizon and the station's mosque behind the pilgrim."""
    return [
        box("Sand", (0, -0.05, 0), (600, 0.1, 600), "#D9C29A"),
        box("Mosque", (0, 3.0, 26), (22, 6, 12), "#F2EEE4"),
        box("Dome", (0, 6.6, 26), (7, 5, 7), "#EDE7D8", mesh="Sphere"),
        box("Minaret", (13, 9, 24), (2.2, 18, 2.2), "#F2EEE4", mesh="Cylinder"),
        box("MinaretTop", (13, 18.6, 24), (2.6, 2.6, 2.6), "#CFC6B2", mesh="Sphere"),
        box("Arcade", (0, 1.5, 19.8), (22, 3, 0.4), "#E3DCCB"),
        box("Palm1", (-16, 4, 18), (0.6, 8, 0.6), "#7A5A3A", mesh="Cylinder"),
        box("Palm1Leaves", (-16, 8.3, 18), (4.5, 1.4, 4.5), "#4E7A3A", mesh="Sphere"),
        box("Palm2", (19, 3.5, 12), (0.6, 7, 0.6), "#7A5A3A", mesh="Cylinder"),
        box("Palm2Leaves", (19, 7.3, 12), (4.2, 1.3, 4.2), "#4E7A3A", mesh="Sphere"),
    ]


# The timelines of the clips that must never show the bare right shoulder run this much past
# their recording: an activation track needs a span, and the bare-shouldered Ihram gets its span
# there, where no frame is taken.
TAIL = 1.0


def covered(seconds):
    """Both shoulders under the rida', as from the Ihram on; Idtiba' is for the Tawaf only."""
    return [shown("Pilgrim/Body/IhramCovered", [(0, seconds + TAIL)]),
            shown("Pilgrim/Body/Ihram", [(seconds + TAIL / 2, seconds + TAIL)])]


# ---------------------------------------------------------------------------------------------
# 0: the five Miqat stations round Makkah, on a map seen from above.

# Map units east (x) and north (z) of the Kaaba, about 25 km each; the north is drawn closer than
# it is (Dhu al-Hulayfah lies some 420 km away by road) so that all five fit above the subtitle,
# which covers the lowest quarter of the picture.
MIQATS = [
    # name, where, the land its pilgrims come from, where they come from, where the land's name
    # goes from there (canvas units)
    ("ذو الحليفة", (-1.0, 7.4), "المدينة المنورة", (-1.3, 9.4), (150, -8)),
    ("الجحفة", (-2.4, 4.4), "الشام ومصر والمغرب", (-4.2, 8.8), (-210, 0)),
    ("ذات عرق", (3.0, 3.0), "العراق", (7.0, 7.4), (0, 44)),
    ("قرن المنازل", (3.5, 0.5), "نجد", (9.0, 1.4), (0, 44)),
    ("يلملم", (0.9, -3.0), "اليمن", (1.9, -4.9), (130, 0)),
]
MAP_CENTRE = (0.9, -0.3)
MAP_HEIGHT = 19.0
MAP_FOV = 60
MAP_SECONDS = 36
FIRST_STATION, STATION_SECONDS = 2.5, 5.6


def on_screen(p):
    """Where a map point shows, as a fraction of the screen from its lower left."""
    half_h = MAP_HEIGHT * math.tan(math.radians(MAP_FOV / 2))
    half_w = half_h * WIDTH / HEIGHT
    return (0.5 + (p[0] - MAP_CENTRE[0]) / (2 * half_w), 0.5 + (p[1] - MAP_CENTRE[1]) / (2 * half_h))


def crossing_point(p0, p1, q0, q1):
    """How far along p0-p1 (0 to 1) it crosses the line through q0 and q1."""
    d, e = sub(p1, p0), sub(q1, q0)
    den = d[0] * e[1] - d[1] * e[0]
    w = sub(q0, p0)
    return (w[0] * e[1] - w[1] * e[0]) / den


def aircraft(name, where, yaw, height, colour):
    """An aircraft seen from above: fuselage, wings and tail, pointing along +Z."""
    parts = [("Fuselage", (0, 0, 0), (0.26, 0.1, 1.6)), ("Wings", (0, 0, 0.12), (1.6, 0.05, 0.32)),
             ("Tail", (0, 0, -0.66), (0.66, 0.05, 0.2))]
    return {"name": name, "active": False, "position": [r(where[0]), r(height), r(where[1])], "rotation": [0, r(yaw, 2), 0],
            "children": [box(n, c, sz, colour, lit=False) for n, c, sz in parts]}


def coast_x(z):
    return -3.4 - 0.16 * z


def miqat_map():
    ground = 0.0
    props = [
        box("Land", (0, ground - 0.05, 0), (80, 0.1, 80), "#E3CFA3", lit=False),
        # The Red Sea, west of a coast that runs north-north-west past Jeddah.
        box("Sea", (coast_x(0) - 20 * math.cos(math.atan(0.16)), ground + 0.005, -20 * math.sin(math.atan(0.16))),
            (40, 0.02, 90), "#6FA8C9", yaw=-math.degrees(math.atan(0.16)), lit=False),
        disc("Haram", (0, 0), 1.1, ground + 0.02, "#FFFFFF"),
        box("Kaaba", (0, ground + 0.2, 0), (0.42, 0.3, 0.42), "#141414", yaw=20, lit=False),
    ]
    words = [label("Makkah", "مكة المكرمة", on_screen((0, 0)), (420, 76), 48, "#1E1E1E", offset=(0, -66))]
    activations = [shown("Canvas/Makkah", [(0.8, MAP_SECONDS)])]
    transforms = []
    for i, (name, where, land, origin, land_offset) in enumerate(MIQATS):
        t0 = FIRST_STATION + i * STATION_SECONDS
        arrive, leave, done = t0 + 2.4, t0 + 3.0, t0 + 4.8
        tag = f"Station{i}"
        props += [
            strip(f"Route{i}", origin, where, 0.1, ground + 0.01, "#B48A55", active=False),
            strip(f"RouteIn{i}", where, (0, 0), 0.1, ground + 0.011, "#F7F7F2", active=False),
            disc(f"{tag}Ring", where, 1.5, ground + 0.012, "#F4C542", active=False),
            disc(tag, where, 0.62, ground + 0.03, "#2F8F4E", active=False, thick=0.05),
            # The traveller: in his own clothes up to the Miqat, in white Ihram after it.
            box(f"Traveller{i}", (origin[0], ground + 0.15, origin[1]), (0.62, 0.3, 0.62), "#3B6FB6", lit=False,
                mesh="Cylinder", active=False),
            box(f"Pilgrim{i}", (where[0], ground + 0.15, where[1]), (0.62, 0.3, 0.62), "#FFFFFF", lit=False,
                mesh="Cylinder", active=False),
        ]
        anchor = on_screen(where)
        side = 1 if where[0] >= 0 else -1
        words += [
            label(f"Name{i}", name, anchor, (420, 76), 52, "#14532D", offset=(side * 215 + side * 24, 0),
                  alignment="MiddleLeft" if side > 0 else "MiddleRight"),
            label(f"Land{i}", land, on_screen(origin), (520, 64), 42, "#4A3826", offset=land_offset),
        ]
        activations += [
            shown(f"Route{i}", [(t0, MAP_SECONDS)]), shown(f"RouteIn{i}", [(leave, MAP_SECONDS)]),
            shown(f"{tag}Ring", [(t0, t0 + STATION_SECONDS)]), shown(tag, [(t0 + 0.3, MAP_SECONDS)]),
            shown(f"Traveller{i}", [(t0, leave)]), shown(f"Pilgrim{i}", [(leave, done + 0.4)]),
            shown(f"Canvas/Name{i}", [(t0 + 0.3, MAP_SECONDS)]), shown(f"Canvas/Land{i}", [(t0, MAP_SECONDS)]),
        ]
        near_makkah = scale(unit(where), 0.6)
        transforms += [
            {"target": f"Traveller{i}", "keys": [
                {"time": r(t0), "position": [origin[0], ground + 0.15, origin[1]]},
                {"time": r(arrive), "position": [where[0], ground + 0.15, where[1]]}]},
            {"target": f"Pilgrim{i}", "keys": [
                {"time": r(leave), "position": [where[0], ground + 0.15, where[1]]},
                {"time": r(done), "position": [r(near_makkah[0]), ground + 0.15, r(near_makkah[1])]}]},
        ]
    # Last, the line that the stations draw round Makkah, and a flight that crosses it: a pilgrim
    # who flies in is in Ihram before the aircraft passes over that line.
    # On the west the line is left open: there it follows the coast, close by Makkah.
    boundary_from = FIRST_STATION + len(MIQATS) * STATION_SECONDS
    for k, (a, b) in enumerate(((1, 0), (0, 2), (2, 3), (3, 4))):
        props.append(strip(f"Boundary{k}", MIQATS[a][1], MIQATS[b][1], 0.07, ground + 0.013, "#2F8F4E", active=False))
        activations.append(shown(f"Boundary{k}", [(boundary_from, MAP_SECONDS)]))
    start, end = (9.5, 3.6), (1.2, 0.6)
    crossing = crossing_point(start, end, MIQATS[2][1], MIQATS[3][1])
    fly_from, fly_to = boundary_from + 0.3, MAP_SECONDS - 0.2
    crossed = fly_from + (fly_to - fly_from) * crossing
    heading = yaw_towards(sub(end, start))
    for plane, colour, span in (("Flight", "#3B6FB6", (fly_from, crossed)), ("FlightInIhram", "#FFFFFF", (crossed, MAP_SECONDS))):
        props.append(aircraft(plane, start, heading, ground + 0.3, colour))
        activations.append(shown(plane, [span]))
        transforms.append({"target": plane, "keys": [
            {"time": r(fly_from), "position": [start[0], ground + 0.3, start[1]], "rotation": [0, r(heading, 2), 0]},
            {"time": r(fly_to), "position": [end[0], ground + 0.3, end[1]], "rotation": [0, r(heading, 2), 0]}]})
    eye = (MAP_CENTRE[0], ground + MAP_HEIGHT, MAP_CENTRE[1])
    transforms.append({"target": "Camera", "keys": [
        {"time": 0, "position": [r(x) for x in eye], "rotation": [r(x, 3) for x in look(eye, (eye[0], 0, eye[2] + 1e-4))]}]})
    data = timeline(MAP_SECONDS, transforms, [], activations)
    children = [camera(MAP_FOV)] + props + [canvas(words)]
    return data, children


# ---------------------------------------------------------------------------------------------
# 1: the intention for Umrah and the Talbiyah, said at the Miqat.

INTENTION = "لَبَّيْكَ اللَّهُمَّ عُمْرَةً"
TALBIYAH = [
    "لَبَّيْكَ اللَّهُمَّ لَبَّيْكَ",
    "لَبَّيْكَ لَا شَرِيكَ لَكَ لَبَّيْكَ",
    "إِنَّ الْحَمْدَ وَالنِّعْمَةَ لَكَ وَالْمُلْكَ",
    "لَا شَرِيكَ لَكَ",
]
INTENTION_SECONDS = 32


def intention():
    where, facing = (0.0, 0.0), 180.0
    # The camera looks a little down on him from in front, drifting from side to side; the words
    # sit above his head, clear of the subtitle at the bottom.
    chest = (0, 1.5, 0)
    shots = [(0, (1.9, 1.8, -4.4), chest), (8, (0.7, 1.7, -3.0), chest), (16, (-0.8, 1.7, -2.9), chest),
             (24, (-1.4, 1.75, -3.3), chest), (INTENTION_SECONDS, (0.3, 1.75, -3.5), chest)]
    phases = [Stand(0, INTENTION_SECONDS, where, facing, turn=0)]
    words = [panel("Band", (0.1, 0.6), (0.9, 0.97), "#00000073"),
             label("Intention", INTENTION, (0.5, 0.80), (1500, 200), 100)]
    lines = [label(f"Talbiyah{i}", text, (0.5, 0.915 - 0.085 * i), (1500, 96), 58) for i, text in enumerate(TALBIYAH)]
    activations = [shown("Canvas/Band", [(1.0, INTENTION_SECONDS)]), shown("Canvas/Intention", [(1.5, 11.0)])]
    for i in range(len(TALBIYAH)):
        activations.append(shown(f"Canvas/Talbiyah{i}", [(12.0 + 3.2 * i, INTENTION_SECONDS)]))
    data = timeline(INTENTION_SECONDS + TAIL, [figure_track("Pilgrim", phases, INTENTION_SECONDS), camera_track(shots, INTENTION_SECONDS)],
                    [clips("Pilgrim", [(0, "idle", INTENTION_SECONDS, True)])],
                    activations + covered(INTENTION_SECONDS))
    return data, [camera(fov=42)] + miqat_ground() + [pilgrim(), canvas(words + lines)]


# ---------------------------------------------------------------------------------------------
# 2: the man's Ihram clothing: two unstitched white sheets and sandals, the head bare.

CLOTHING_SECONDS = 30


def clothing():
    where, facing = (0.0, 0.0), 180.0
    bench = (2.2, -0.4)
    folded = [
        box("Bench", (bench[0], 0.22, bench[1]), (1.3, 0.44, 0.6), "#8B6B4A"),
        box("Izar", (bench[0] - 0.3, 0.49, bench[1]), (0.5, 0.1, 0.42), "#FAFAF6"),
        box("Rida", (bench[0] + 0.3, 0.49, bench[1]), (0.5, 0.1, 0.42), "#FAFAF6"),
        box("SandalLeft", (bench[0] - 0.15, 0.015, bench[1] - 0.55), (0.11, 0.03, 0.27), "#5A3E2B"),
        box("SandalRight", (bench[0] + 0.05, 0.015, bench[1] - 0.55), (0.11, 0.03, 0.27), "#5A3E2B"),
    ]
    sheets = (bench[0], 0.5, bench[1])

    # From his left across the front to his right: the side that the sun lights.
    def orbit(t):
        a = math.radians(70 + 220 * smoothstep((t - 8) / 14))
        return (math.sin(a) * 3.3, 1.45, math.cos(a) * 3.3)

    chest, head, feet = (0, 1.2, 0), (0, 1.62, 0), (0, 0.15, 0)
    shots = [(0, (bench[0] + 0.2, 1.5, bench[1] - 1.9), sheets), (5, (bench[0] - 0.1, 1.3, bench[1] - 1.5), sheets),
             (7.5, orbit(8), chest), (8, orbit, chest), (22, orbit, chest),
             (24, (0.5, 1.75, -1.25), head), (26.5, (0.35, 0.45, -1.1), feet), (28.5, (0.9, 1.5, -4.2), chest),
             (CLOTHING_SECONDS, (0.9, 1.5, -4.2), chest)]
    phases = [Stand(0, CLOTHING_SECONDS, where, facing, turn=0)]
    data = timeline(CLOTHING_SECONDS + TAIL, [figure_track("Pilgrim", phases, CLOTHING_SECONDS), camera_track(shots, CLOTHING_SECONDS)],
                    [clips("Pilgrim", [(0, "idle", CLOTHING_SECONDS, True)])],
                    [shown("Pilgrim", [(7.0, CLOTHING_SECONDS)]), shown("Izar", [(0, 7.0)]), shown("Rida", [(0, 7.0)]),
                     shown("SandalLeft", [(0, 7.0)]), shown("SandalRight", [(0, 7.0)])] + covered(CLOTHING_SECONDS))
    return data, [camera(fov=45)] + miqat_ground() + folded + [pilgrim()]


# ---------------------------------------------------------------------------------------------
# 3: Idtiba' at the start of the Tawaf, in the Haram: the rida' drawn under the right arm and
# over the left shoulder, then the first steps of the lap with the Kaaba on the left.

BLACK_STONE_CORNER = (5.5, -6.45)
IDTIBA_SECONDS = 28
ROUND = [(8.8, -9.0), (10.2, -2.0), (10.0, 5.0), (8.0, 11.0), (4.5, 17.2)]


def idtiba():
    away = unit(BLACK_STONE_CORNER)
    where = add(BLACK_STONE_CORNER, scale(away, 4.5))
    facing = yaw_towards(scale(away, -1))
    forward = (math.sin(math.radians(facing)), math.cos(math.radians(facing)))
    right = (forward[1], -forward[0])

    def around(angle, distance, height):
        a = math.radians(angle)
        return (where[0] + distance * (forward[0] * math.cos(a) + right[0] * math.sin(a)), height,
                where[1] + distance * (forward[1] * math.cos(a) + right[1] * math.sin(a)))

    chest = (where[0], 1.35, where[1])
    walk = Walk(17.0, IDTIBA_SECONDS, [where] + ROUND, ease_in=1.0)
    phases = [Stand(0, 15.5, where, facing, turn=0), Stand(15.5, 17.0, where, facing, walk.at(17.2)[1], turn=1.2), walk]

    def behind(t):
        here, yaw = walk.at(t)
        back = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
        side = (back[1], -back[0])
        return (here[0] - back[0] * 3.6 + side[0] * 1.6, 2.2, here[1] - back[1] * 3.6 + side[1] * 1.6)

    def ahead(t):
        here, _ = walk.at(t)
        return (here[0], 1.2, here[1])

    shots = [(0, around(10, 3.2, 1.6), chest), (5.5, around(30, 2.6, 1.6), chest), (7.5, around(45, 2.3, 1.55), chest),
             (11, around(120, 2.4, 1.6), chest), (14.5, around(230, 2.5, 1.6), chest),
             (17.0, behind, ahead), (IDTIBA_SECONDS, behind, ahead)]
    data = timeline(IDTIBA_SECONDS, [figure_track("Pilgrim", phases, IDTIBA_SECONDS), camera_track(shots, IDTIBA_SECONDS)],
                    [clips("Pilgrim", [(0, "idle", 17.0, True), (17.0, "walk", IDTIBA_SECONDS - 17.0, True)])],
                    [shown("Pilgrim/Body/IhramCovered", [(0, 6.5)]),
                     shown("Pilgrim/Body/Ihram", [(6.5, IDTIBA_SECONDS)])])
    return data, [camera()] + [pilgrim()]


# ---------------------------------------------------------------------------------------------

# file (data/media/video/<file>.mp4), set object, how it is made, where the set stands and how
# it is turned (the sets at a Miqat face the scene's sun, which shines from +Z), the seconds
# recorded.
VIDEOS = [
    ("miqat", "Miqat", miqat_map, (-3000, 0, 0), 0, MAP_SECONDS),
    ("intention", "Intention", intention, (3000, 0, 0), 180, INTENTION_SECONDS),
    ("ihram_clothing", "IhramClothing", clothing, (3000, 0, 3000), 180, CLOTHING_SECONDS),
    ("idtiba", "Idtiba", idtiba, (0, 0, 0), 0, IDTIBA_SECONDS),
]
