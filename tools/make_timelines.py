#!/usr/bin/env python3
"""Writes the timelines of the six scripted animations of the Tawaf.

    data/assets/timelines/how_start_tawaf.json   0  walk to the Black Stone line, face the stone,
                                                     raise the right hand (takbir), set off with
                                                     the Kaaba on the left
    data/assets/timelines/black_stone.json       1  istilam on a lap: stop on the line, point at
                                                     the stone with the right hand, walk on
    data/assets/timelines/rukn_yamani.json       2  touch the Rukn Yamani with the right hand in
                                                     passing, no kiss, then on towards the stone
    data/assets/timelines/ramal.json             3  Ramal: brisk short steps near the Kaaba (men,
                                                     the first three laps) beside a woman walking
    data/assets/timelines/idtiba.json            4  Idtiba': the rida' drawn from over both
                                                     shoulders to under the right arm, over the
                                                     left one; the camera goes round the pilgrim
    data/assets/timelines/maqam_ibrahim.json     5  the shoulder covered again, two rak'ahs
                                                     behind Maqam Ibrahim, facing the Kaaba

Each animation is a template, data/prefabs/animation_<name>.json, also written here, whose
object holds the timeline player, a camera ("Camera"), the pilgrim ("Pilgrim", its body
"Pilgrim/Body" for the bob of the steps) and the markers the timeline shows. Positions are the scene's (+Y up, +Z forward, +X right; the
Kaaba's centre at the origin, its Black Stone corner at +X -Z) because the animation objects
stand at the origin. Motions are worked out here and written as linear keys every few tenths
of a second, so that the engine plays exactly what this file describes; the bob of the steps
is written as smooth keys at each half step. The clips named on the pilgrim (walk, idle,
raise_hand, touch_yamani, ramal, two_rakahs) are the figure's; the stand-in figure of today has
none, and its player says so once. Running it again writes the same bytes.
"""

import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data/assets/timelines"
PREFABS = ROOT / "data/prefabs"

STEP = 0.2  # seconds between written keys

# The Kaaba's corners on the floor, the Black Stone in its corner, Maqam Ibrahim.
BLACK_STONE_CORNER = (5.5, -6.45)
YAMANI_CORNER = (-5.5, -6.45)
STONE = (5.67, 1.5, -6.62)
MAQAM = (16.3, -3.0)
# The Black Stone line runs from its corner to the green light on the mosque's wall.
LIGHT = (33.0, -33.0)


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def scale(a, s):
    return tuple(x * s for x in a)


def unit(a):
    n = math.hypot(*a)
    return tuple(x / n for x in a)


def lerp(a, b, u):
    return tuple(x + (y - x) * u for x, y in zip(a, b))


def smoothstep(u):
    u = min(max(u, 0.0), 1.0)
    return u * u * (3 - 2 * u)


def yaw_towards(d):
    """The yaw (degrees) that turns +Z to face the floor direction d = (dx, dz)."""
    return math.degrees(math.atan2(d[0], d[1]))


def look(eye, at):
    """The Euler angles [pitch, yaw, 0] of a camera at `eye` looking at `at`."""
    d = sub(at, eye)
    return [math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2]))), yaw_towards((d[0], d[2])), 0.0]


LINE = unit(sub(LIGHT, BLACK_STONE_CORNER))


def on_line(distance):
    return add(BLACK_STONE_CORNER, scale(LINE, distance))


# --- motion of a figure on the floor ---------------------------------------------------------------

class Walk:
    """A walk through floor points (a Catmull-Rom curve) from t0 to t1, speeding up over `ease_in`
    seconds and slowing down over `ease_out` (0: already walking / still walking)."""

    def __init__(self, t0, t1, points, ease_in=0.0, ease_out=0.0):
        self.t0, self.t1, self.ease_in, self.ease_out = t0, t1, ease_in, ease_out
        pts = [points[0]] + list(points) + [points[-1]]
        self.samples = []
        for i in range(1, len(pts) - 2):
            p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
            for k in range(100):
                u = k / 100
                self.samples.append(tuple(
                    0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u + (-a + 3 * b - 3 * c + d) * u ** 3)
                    for a, b, c, d in zip(p0, p1, p2, p3)))
        self.samples.append(points[-1])
        self.lengths = [0.0]
        for a, b in zip(self.samples, self.samples[1:]):
            self.lengths.append(self.lengths[-1] + math.hypot(*sub(b, a)))
        self.length = self.lengths[-1]
        cruise = (t1 - t0) - ease_in / 2 - ease_out / 2
        self.speed = self.length / cruise

    def distance(self, t):
        t = min(max(t - self.t0, 0.0), self.t1 - self.t0)
        v, a, d, total = self.speed, self.ease_in, self.ease_out, self.t1 - self.t0
        if a > 0 and t < a:
            return v * t * t / (2 * a)
        if d > 0 and t > total - d:
            return self.length - v * (total - t) ** 2 / (2 * d)
        return v * (t - a / 2)

    def point(self, s):
        s = min(max(s, 0.0), self.length)
        i = max(0, min(len(self.lengths) - 2, next((k for k, x in enumerate(self.lengths) if x > s), len(self.lengths)) - 1))
        span = self.lengths[i + 1] - self.lengths[i]
        return lerp(self.samples[i], self.samples[i + 1], 0.0 if span == 0 else (s - self.lengths[i]) / span)

    def at(self, t):
        s = self.distance(t)
        here = self.point(s)
        ahead = self.point(s + 0.3) if s + 0.3 <= self.length else None
        behind = self.point(s - 0.3)
        heading = sub(ahead, here) if ahead else sub(here, behind)
        return here, yaw_towards(heading)


class Circle:
    """A walk counter-clockwise (seen from above) round the Kaaba at `radius`, from angle `start`
    (degrees from +X towards +Z) at `speed` m/s, speeding up over `ease_in` seconds."""

    def __init__(self, t0, t1, radius, start, speed, ease_in=0.0):
        self.t0, self.t1, self.radius, self.start, self.speed, self.ease_in = t0, t1, radius, start, speed, ease_in

    def at(self, t):
        t = min(max(t - self.t0, 0.0), self.t1 - self.t0)
        a = self.ease_in
        s = self.speed * t * t / (2 * a) if a > 0 and t < a else self.speed * (t - a / 2)
        angle = math.radians(self.start) + s / self.radius
        # The way round runs along the tangent, the Kaaba on the walker's left.
        return (self.radius * math.cos(angle), self.radius * math.sin(angle)), -math.degrees(angle)


class Stand:
    def __init__(self, t0, t1, where, yaw_from, yaw_to=None, turn=0.8):
        self.t0, self.t1, self.where, self.yaw_from = t0, t1, where, yaw_from
        self.yaw_to = yaw_from if yaw_to is None else yaw_to
        self.turn = turn

    def at(self, t):
        u = smoothstep((t - self.t0) / self.turn) if self.turn > 0 else 1.0
        return self.where, self.yaw_from + (self.yaw_to - self.yaw_from) * u


def unwrap(yaw, previous):
    while yaw - previous > 180:
        yaw -= 360
    while yaw - previous < -180:
        yaw += 360
    return yaw


def times(t0, t1, step=STEP):
    n = max(1, round((t1 - t0) / step))
    return [t0 + (t1 - t0) * k / n for k in range(n + 1)]


def r(x, digits=3):
    v = round(x, digits)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def key(t, position, rotation, smooth=False):
    k = {"time": r(t), "position": [r(x) for x in position], "rotation": [r(x, 2) for x in rotation]}
    if smooth:
        k["interpolation"] = "Smooth"
    return k


def figure_track(target, phases, duration):
    """Keys of a figure that goes through `phases` one after another (each ends where the next begins)."""
    keys, yaw = [], None
    for t in times(0, duration):
        phase = next((p for p in phases if p.t0 <= t <= p.t1 + 1e-9), phases[-1])
        (x, z), y = phase.at(t)
        yaw = y if yaw is None else unwrap(y, yaw)
        keys.append(key(t, (x, 0, z), (0, yaw, 0)))
    return {"target": target, "keys": simplify(keys)}


def bob_track(target, spans, duration):
    """The body's rise and fall at each step, in (start, end, steps per second, height) spans."""
    keys = [key(0, (0, 0, 0), (0, 0, 0), smooth=True)]

    def rest(t):
        if t > keys[-1]["time"]:
            keys.append(key(t, (0, 0, 0), (0, 0, 0), smooth=True))
        else:
            keys[-1]["position"][1] = 0

    for start, end, rate, height in spans:
        rest(start)
        for k in range(1, int((end - start) * rate * 2) + 1):
            keys.append(key(start + k / (2 * rate), (0, height if k % 2 else 0, 0), (0, 0, 0), smooth=True))
        rest(end)
    rest(duration)
    return {"target": target, "keys": keys}


def simplify(keys):
    """Drops the linear keys that lie on the line between their neighbours."""
    def between(a, b, t):
        u = (t - a["time"]) / (b["time"] - a["time"])
        return ([x + (y - x) * u for x, y in zip(a["position"], b["position"])],
                [x + (y - x) * u for x, y in zip(a["rotation"], b["rotation"])])

    kept = [keys[0]]
    for here, after in zip(keys[1:], keys[2:]):
        position, rotation = between(kept[-1], after, here["time"])
        if (max(abs(x - y) for x, y in zip(position, here["position"])) > 2e-3 or
                max(abs(x - y) for x, y in zip(rotation, here["rotation"])) > 0.05):
            kept.append(here)
    kept.append(keys[-1])
    return kept


def camera_track(shots, duration, target="Camera"):
    """A camera moving from shot to shot: (time, eye, looked-at point) with either a point or a
    function of time; eye and point ease from one shot to the next."""
    def place(spec, t):
        return spec(t) if callable(spec) else spec

    keys, yaw = [], None
    for t in times(0, duration):
        i = max(k for k, s in enumerate(shots) if s[0] <= t + 1e-9)
        if i + 1 < len(shots):
            (t0, eye0, at0), (t1, eye1, at1) = shots[i], shots[i + 1]
            u = smoothstep((t - t0) / (t1 - t0))
            eye, at = lerp(place(eye0, t), place(eye1, t), u), lerp(place(at0, t), place(at1, t), u)
        else:
            eye, at = place(shots[i][1], t), place(shots[i][2], t)
        rotation = look(eye, at)
        yaw = rotation[1] if yaw is None else unwrap(rotation[1], yaw)
        rotation[1] = yaw
        keys.append(key(t, eye, rotation))
    return {"target": target, "keys": simplify(keys)}


def chest(phase_list, t, height=1.3):
    phase = next((p for p in phase_list if p.t0 <= t <= p.t1 + 1e-9), phase_list[-1])
    (x, z), _ = phase.at(t)
    return (x, height, z)


def clips(target, spans):
    out = []
    for start, clip, duration, loop in spans:
        span = {"start": r(start), "clip": clip, "duration": r(duration)}
        if loop:
            span["loop"] = True
        if out:
            span["fadeIn"] = 0.3
        out.append(span)
    return {"target": target, "clips": out}


def shown(target, spans):
    return {"target": target, "spans": [{"start": r(a), "end": r(b)} for a, b in spans]}


def timeline(duration, transforms, animations, activations):
    fields = {"duration": duration, "transformTracks": transforms, "animationTracks": animations}
    if activations:
        fields["activationTracks"] = activations
    return {"version": 1, "type": "Timeline", "fields": fields}


# --- the six animations ---------------------------------------------------------------------------

def how_start_tawaf():
    line = on_line(4.5)
    facing = yaw_towards(sub((STONE[0], STONE[2]), line))
    approach = Walk(0, 7.5, [(-2.5, -11.0), (3.0, -11.0), (7.0, -10.3), line], ease_in=1.0, ease_out=1.2)
    arrive = approach.at(7.5)[1]
    phases = [approach,
              Stand(7.5, 14.0, line, arrive, facing),
              Stand(14.0, 15.0, line, facing, 0.0),
              Walk(15.0, 20.0, [line, (9.0, -7.0), (8.6, -3.0)], ease_in=1.0)]
    shots = [(0, (3.0, 5.5, -25.0), (6.0, 1.0, -9.5)),
             (6.5, (14.5, 2.4, -12.5), (7.4, 1.3, -8.4)),
             (9.0, (11.6, 1.85, -11.6), (6.6, 1.4, -7.4)),
             (13.5, (11.6, 1.85, -11.6), (6.6, 1.4, -7.4)),
             (17.0, (15.5, 3.4, -11.0), (8.8, 1.0, -4.5)),
             (20.0, (15.5, 3.4, -9.5), (8.6, 1.0, -3.0))]
    return timeline(20, [figure_track("Pilgrim", phases, 20), bob_track("Pilgrim/Body", [(0, 7.5, 1.8, 0.015), (15, 20, 1.8, 0.015)], 20),
                         camera_track(shots, 20)],
                    [clips("Pilgrim", [(0, "walk", 7.5, True), (7.5, "idle", 1.5, True), (9.0, "raise_hand", 4.0, False),
                                       (13.0, "idle", 2.0, True), (15.0, "walk", 5.0, True)])],
                    [shown("BlackStoneLine", [(1.5, 14.5)]), shown("Pilgrim/Body/RaisedHand", [(9.0, 13.0)])])


def black_stone():
    line = on_line(4.5)
    facing = yaw_towards(sub((STONE[0], STONE[2]), line))
    approach = Walk(0, 5.5, [(-1.5, -10.6), (4.0, -10.6), line], ease_out=1.0)
    onwards = Walk(11.8, 16.0, [line, (9.2, -6.5), (8.8, -2.0)], ease_in=0.8)
    phases = [approach,
              Stand(5.5, 11.0, line, approach.at(5.5)[1], facing),
              Stand(11.0, 11.8, line, facing, onwards.at(11.9)[1]),
              onwards]
    shots = [(0, (12.5, 2.0, -2.5), lambda t: chest(phases, t, 1.2)),
             (5.0, (11.3, 1.75, -5.9), (7.2, 1.45, -8.1)),
             (10.6, (11.3, 1.75, -5.9), (7.2, 1.45, -8.1)),
             (13.0, (13.0, 2.3, -1.5), lambda t: chest(phases, t, 1.2)),
             (16.0, (12.5, 2.3, 0.5), lambda t: chest(phases, t, 1.2))]
    return timeline(16, [figure_track("Pilgrim", phases, 16), bob_track("Pilgrim/Body", [(0, 5.5, 1.8, 0.015), (11.8, 16, 1.8, 0.015)], 16),
                         camera_track(shots, 16)],
                    [clips("Pilgrim", [(0, "walk", 5.5, True), (5.5, "idle", 1.1, True), (6.6, "raise_hand", 3.6, False),
                                       (10.2, "idle", 1.6, True), (11.8, "walk", 4.2, True)])],
                    [shown("Pilgrim/Body/RaisedHand", [(6.6, 10.2)])])


def rukn_yamani():
    stop = (-6.45, -6.1)
    facing = yaw_towards(sub(YAMANI_CORNER, stop))
    approach = Walk(0, 6.0, [(-7.2, 4.5), (-7.0, -1.0), stop], ease_out=1.0)
    onwards = Walk(10.8, 16.0, [stop, (-6.3, -8.0), (-3.0, -8.7), (1.5, -8.9)], ease_in=0.8)
    phases = [approach,
              Stand(6.0, 10.0, stop, approach.at(6.0)[1], facing),
              Stand(10.0, 10.8, stop, facing, onwards.at(10.9)[1]),
              onwards]
    # The touch seen from the pilgrim's right, the corner and both of its faces in view.
    forward = (math.sin(math.radians(facing)), math.cos(math.radians(facing)))
    right = (forward[1], -forward[0])
    eye = add(add(stop, scale(right, 2.6)), scale(forward, 0.6))
    touch = ((stop[0] + YAMANI_CORNER[0]) / 2, 1.25, (stop[1] + YAMANI_CORNER[1]) / 2)
    shots = [(0, (-11.5, 2.2, -9.5), lambda t: chest(phases, t, 1.2)),
             (5.5, (eye[0], 1.6, eye[1]), touch),
             (9.8, (eye[0], 1.6, eye[1]), touch),
             (12.5, (-7.5, 2.6, -13.5), lambda t: chest(phases, t, 1.2)),
             (16.0, (-3.5, 2.6, -15.0), lambda t: chest(phases, t, 1.2))]
    return timeline(16, [figure_track("Pilgrim", phases, 16), bob_track("Pilgrim/Body", [(0, 6.0, 1.8, 0.015), (10.8, 16, 1.8, 0.015)], 16),
                         camera_track(shots, 16)],
                    [clips("Pilgrim", [(0, "walk", 6.0, True), (6.0, "idle", 1.0, True), (7.0, "touch_yamani", 2.5, False),
                                       (9.5, "idle", 1.3, True), (10.8, "walk", 5.2, True)])],
                    [shown("Pilgrim/Body/ReachingHand", [(7.0, 9.5)])])


# Round the Kaaba from the Black Stone line, counter-clockwise seen from above, outside Hijr
# Ismail (the half circle of 5.75 m round (0, 10.6) on the north-west face).
ROUND = [(8.8, -9.0), (10.2, -2.0), (10.0, 5.0), (8.0, 11.0), (4.5, 17.2), (-4.5, 17.2), (-8.0, 11.0),
         (-9.8, 3.0), (-10.3, -4.0)]


def ramal():
    man = [Walk(0, 22, ROUND, ease_in=1.0)]
    # She walks at her usual pace a little further out, and falls behind.
    woman = [Walk(0, 22, [scale(p, 1.2) for p in ROUND[:4]], ease_in=1.4)]

    def beside(t):
        # Level with him, out to his right (away from the Kaaba) and a little ahead.
        (x, z), yaw = man[0].at(t)
        ahead = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
        out = (ahead[1], -ahead[0])
        return (x + 6.5 * out[0] + 1.5 * ahead[0], 2.2, z + 6.5 * out[1] + 1.5 * ahead[1])

    def both(t):
        return lerp(chest(man, t, 1.0), chest(woman, t, 1.0), 0.5)

    shots = [(0, (20.0, 5.5, -20.0), both),
             (4.0, beside, lambda t: chest(man, t, 1.0)),
             (22.0, beside, lambda t: chest(man, t, 1.0))]
    return timeline(22, [figure_track("Pilgrim", man, 22), bob_track("Pilgrim/Body", [(0, 22, 2.8, 0.04)], 22),
                         figure_track("Companion", woman, 22), bob_track("Companion/Body", [(0, 22, 1.8, 0.015)], 22),
                         camera_track(shots, 22)],
                    [clips("Pilgrim", [(0, "ramal", 22, True)]), clips("Companion", [(0, "walk", 22, True)])], [])


def idtiba():
    where = (9.6, -11.2)
    yaw = -40.0
    forward = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
    right = (forward[1], -forward[0])
    chest_point = (where[0], 1.3, where[1])

    # Round the pilgrim, seen from in front and to his right (the bare shoulder) first, then his
    # back, where the rida' crosses it, then his left shoulder under the cloth.
    def around(angle, distance, height):
        a = math.radians(angle)
        return (where[0] + distance * (forward[0] * math.cos(a) + right[0] * math.sin(a)), height,
                where[1] + distance * (forward[1] * math.cos(a) + right[1] * math.sin(a)))

    def orbit(t):
        stops = [(0, 0, 2.9, 1.5), (4.5, 15, 2.7, 1.5), (8.0, 100, 2.4, 1.5), (11.5, 180, 2.5, 1.55),
                 (14.5, 265, 2.4, 1.5), (18, 345, 2.8, 1.5)]
        i = max(k for k, s in enumerate(stops) if s[0] <= t + 1e-9)
        if i + 1 == len(stops):
            return around(*stops[i][1:])
        (t0, a0, d0, h0), (t1, a1, d1, h1) = stops[i], stops[i + 1]
        u = smoothstep((t - t0) / (t1 - t0))
        return around(a0 + (a1 - a0) * u, d0 + (d1 - d0) * u, h0 + (h1 - h0) * u)

    # Seen from in front with the rida' over both shoulders, then drawn under the right arm, and
    # from all sides: the bare right shoulder, the back, the covered left shoulder.
    phases = [Stand(0, 18, where, yaw)]
    shots = [(0, orbit, chest_point), (18, orbit, chest_point)]
    return timeline(18, [figure_track("Pilgrim", phases, 18), camera_track(shots, 18)],
                    [clips("Pilgrim", [(0, "idle", 18, True)])],
                    [shown("Pilgrim/Body/IhramCovered", [(0, 3.5)]), shown("Pilgrim/Body/Ihram", [(3.5, 18)])])


def maqam_ibrahim():
    away = unit(MAQAM)
    behind = add(MAQAM, scale(away, 2.2))
    facing = yaw_towards(scale(away, -1))
    approach = Walk(0, 7.5, [(11.5, -10.0), (15.5, -8.4), (19.3, -5.8), behind], ease_out=1.2)
    phases = [approach, Stand(7.5, 24.0, behind, approach.at(7.5)[1], facing, turn=1.0)]
    figure = (behind[0], 0.9, behind[1])
    shots = [(0, (27.0, 6.5, -6.5), (15.0, 1.0, -4.5)),
             (7.0, (23.8, 3.0, -2.0), (15.5, 1.0, -3.2)),
             (13.0, (23.8, 3.0, -2.0), (15.5, 1.0, -3.2)),
             (17.0, (19.6, 1.6, -7.9), figure),
             (24.0, (20.6, 1.8, -8.4), figure)]
    return timeline(24, [figure_track("Pilgrim", phases, 24), bob_track("Pilgrim/Body", [(0, 7.5, 1.8, 0.015)], 24),
                         camera_track(shots, 24)],
                    [clips("Pilgrim", [(0, "walk", 7.5, True), (7.5, "idle", 1.5, True), (9.0, "two_rakahs", 14.0, False),
                                       (23.0, "idle", 1.0, True)])],
                    # The right shoulder is covered again before the prayer.
                    [shown("PrayerMat", [(8.0, 24.0)]), shown("Pilgrim/Body/Ihram", [(0, 8.0)]),
                     shown("Pilgrim/Body/IhramCovered", [(8.0, 24.0)])])


# What each animation object holds besides its timeline: the figures (a track name and the
# figure's prefab) and the markers that its activation tracks show.
def marker(name, centre, yaw, size, colour, lit=True):
    material = {"color": colour} if lit else {"color": colour, "lit": False}
    return {"name": name, "active": False, "position": [r(x) for x in centre], "rotation": [0, r(yaw, 2), 0],
            "scale": size, "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": material}}]}


def black_stone_line():
    # From two metres out to the arcades, a strip on the floor under the line of the green light.
    centre = on_line(14.5)
    return marker("BlackStoneLine", (centre[0], 0.05, centre[1]), yaw_towards(LINE), [0.14, 0.02, 25], "#2EE86B", lit=False)


def prayer_mat():
    away = unit(MAQAM)
    centre = add(MAQAM, scale(away, 2.2 - 0.45))
    return marker("PrayerMat", (centre[0], 0.05, centre[1]), yaw_towards(scale(away, -1)), [0.75, 0.012, 1.25], "#1F5D45")


MALE, FEMALE = "prefabs/pilgrim_male.json", "prefabs/pilgrim_female.json"
ANIMATIONS = [
    ("how_start_tawaf", "HowToStartTawaf", how_start_tawaf, [("Pilgrim", MALE)], [black_stone_line]),
    ("black_stone", "BlackStone", black_stone, [("Pilgrim", MALE)], []),
    ("rukn_yamani", "RuknYamani", rukn_yamani, [("Pilgrim", MALE)], []),
    ("ramal", "Ramal", ramal, [("Pilgrim", MALE), ("Companion", FEMALE)], []),
    ("idtiba", "Idtiba", idtiba, [("Pilgrim", MALE)], []),
    ("maqam_ibrahim", "MaqamIbrahim", maqam_ibrahim, [("Pilgrim", MALE)], [prayer_mat]),
]


def prefab(name, file, figures, markers):
    children = [{"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": "#87CEEB", "depth": 1}}]}]
    children += [{"template": template, "name": track} for track, template in figures]
    children += [make() for make in markers]
    return {"version": 1, "root": {"name": name, "components": [
        {"type": "TimelinePlayer", "fields": {"timeline": f"timelines/{file}"}}], "children": children}}


def pretty(value, indent=0):
    """JSON with what fits in a line of 110 characters on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        inner = ",\n".join(pad + json.dumps(k) + ": " + pretty(v, indent + 2) for k, v in value.items())
        return "{\n" + inner + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + pretty(v, indent + 2) for v in value) + "\n" + " " * indent + "]"


def write(path, data):
    """One key, clip or span a line, so that a change shows as a few lines in a diff."""
    def block(items, indent):
        return ("[\n" + ",\n".join(" " * indent + json.dumps(i, ensure_ascii=False) for i in items) + "\n" +
                " " * (indent - 2) + "]")

    fields = data["fields"]
    lines = [f'    "duration": {fields["duration"]}']
    for name in ("transformTracks", "animationTracks", "activationTracks"):
        if name not in fields:
            continue
        tracks = []
        for track in fields[name]:
            inner = "keys" if "keys" in track else "clips" if "clips" in track else "spans"
            tracks.append(f'      {{"target": {json.dumps(track["target"])}, "{inner}": {block(track[inner], 10)}}}')
        lines.append(f'    "{name}": [\n' + ",\n".join(tracks) + "\n    ]")
    text = '{\n  "version": 1,\n  "type": "Timeline",\n  "fields": {\n' + ",\n".join(lines) + "\n  }\n}\n"
    json.loads(text)
    path.write_text(text, encoding="utf-8")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    PREFABS.mkdir(parents=True, exist_ok=True)
    for file, name, make, figures, markers in ANIMATIONS:
        data = make()
        write(OUT / f"{file}.json", data)
        (PREFABS / f"animation_{file}.json").write_text(pretty(prefab(name, file, figures, markers)) + "\n", encoding="utf-8")
        keys = sum(len(t["keys"]) for t in data["fields"]["transformTracks"])
        print(f"{file}: {data['fields']['duration']} s, {keys} keys")


if __name__ == "__main__":
    main()
