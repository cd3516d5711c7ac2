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
"Pilgrim/Body" for the bob of the steps) and the markers the timeline shows. Positions are the
scene's (+Y up, +Z forward, +X right; the Kaaba's centre at the origin, its Black Stone corner
at +X -Z) because the animation objects stand at the origin. The motions are worked out by
timeline_motion.py and written as linear keys every few tenths of a second, so that the engine
plays exactly what is described here; the bob of the steps is written as smooth keys at each
half step. The clips named on the pilgrim (walk, idle, raise_hand, touch_yamani, ramal,
two_rakahs) are the rigged figure's own (data/media/models/pilgrim_*.glb): its right hand rises
to the stone and reaches for the corner in them.
Running it again writes the same bytes.
"""

import math
import pathlib

from timeline_motion import (Stand, Walk, add, bob_track, camera_track, chest, clips, figure_track, lerp, pretty, r,
                             scale, shown, smoothstep, sub, timeline, unit, write, yaw_towards)

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data/assets/timelines"
PREFABS = ROOT / "data/prefabs"

# The Kaaba's corners on the floor, the Black Stone in its corner, Maqam Ibrahim.
BLACK_STONE_CORNER = (5.5, -6.45)
YAMANI_CORNER = (-5.5, -6.45)
STONE = (5.67, 1.5, -6.62)
MAQAM = (16.3, -3.0)
# The Black Stone line runs from its corner to the green light on the mosque's wall.
LIGHT = (33.0, -33.0)
LINE = unit(sub(LIGHT, BLACK_STONE_CORNER))


def on_line(distance):
    return add(BLACK_STONE_CORNER, scale(LINE, distance))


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
                    [shown("BlackStoneLine", [(1.5, 14.5)])])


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
                    [])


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
                    [])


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
    phases = [approach, Stand(7.5, 32.0, behind, approach.at(7.5)[1], facing, turn=1.0)]
    figure = (behind[0], 0.9, behind[1])
    shots = [(0, (27.0, 6.5, -6.5), (15.0, 1.0, -4.5)),
             (7.0, (23.8, 3.0, -2.0), (15.5, 1.0, -3.2)),
             (13.0, (23.8, 3.0, -2.0), (15.5, 1.0, -3.2)),
             (17.0, (19.6, 1.6, -7.9), figure),
             (24.0, (20.6, 1.8, -8.4), figure),
             (32.0, (21.2, 2.0, -8.8), figure)]
    return timeline(32, [figure_track("Pilgrim", phases, 32), bob_track("Pilgrim/Body", [(0, 7.5, 1.8, 0.015)], 32),
                         camera_track(shots, 32)],
                    [clips("Pilgrim", [(0, "walk", 7.5, True), (7.5, "idle", 1.5, True), (9.0, "two_rakahs", 21.5, False),
                                       (30.5, "idle", 1.5, True)])],
                    # The right shoulder is covered again before the prayer.
                    [shown("PrayerMat", [(8.0, 32.0)]), shown("Pilgrim/Body/Ihram", [(0, 8.0)]),
                     shown("Pilgrim/Body/IhramCovered", [(8.0, 32.0)])])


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
