"""The pilgrims' animation clips: key poses and the motions between them, keyed on every frame.

A pose gives, for each joint that moves, (rx, ry, rz[, twist]) in degrees: a rotation about the
figure's axes (X to its left, Y to its back, Z up) relative to the parent joint, applied X first,
after `twist` about the vertical (the long axis of a hanging arm). Signs: a positive rx bends the
spine forward, swings a leg back, bends a knee, points the toes down; a negative rx raises an arm
forward and bends an elbow. A positive rz turns to the figure's left. "lift" is not a joint
but metres (dx, dy, dz) that the whole body moves. Left-side values are written once and mirrored
for the right (ry, rz and twist change sign).

Walk and Ramal step on the spot, the body rising and falling so that the lower foot stands on
the floor; the scene moves the figure forward. In the other clips the toes stay where they
stand: the body moves over them as it bows, kneels and prostrates.
"""

import math

import bpy
from mathutils import Euler, Quaternion, Vector

from figure import FPS, JOINT_ORDER

STAND = {"upper_arm_L": (0, 4, 0), "upper_arm_R": (0, -4, 0), "forearm_L": (-8, 0, 0), "forearm_R": (-8, 0, 0)}


def mirrored(pose):
    """The pose with its _L values copied to _R mirrored (values given for _R stay)."""
    out = dict(pose)
    for name, value in pose.items():
        if name.endswith("_L") and name[:-2] + "_R" not in pose:
            v = list(value) + [0] * (4 - len(value))
            out[name[:-2] + "_R"] = (v[0], -v[1], -v[2], -v[3])
    return out


def full(value):
    return list(value) + [0.0] * (4 - len(value))


def blend(a, b, s):
    """Pose between a (s = 0) and b (s = 1), joint by joint."""
    out = {}
    for name in set(a) | set(b):
        va, vb = full(a.get(name, (0, 0, 0))), full(b.get(name, (0, 0, 0)))
        out[name] = tuple(x + (y - x) * s for x, y in zip(va, vb))
    return out


def smooth(s):
    s = min(1.0, max(0.0, s))
    return s * s * (3 - 2 * s)


def with_stand(pose):
    out = dict(STAND)
    out.update(pose)
    return out


def sequence(keys):
    """A motion through (time, pose) keys that eases in and out of each; holds at the ends."""
    def at(t):
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                return blend(p0, p1, smooth((t - t0) / (t1 - t0)) if t1 > t0 else 1.0)
        return keys[-1][1]
    return at


# --- the poses of the prayer and the rites ---------------------------------------------------------

HANDS_AT_EARS = mirrored({"upper_arm_L": (-22, -38, 0), "forearm_L": (-135, 0, 0), "hand_L": (10, 0, 0, -90)})
HANDS_ON_CHEST = mirrored({"upper_arm_L": (-16, 4, 0), "forearm_L": (-100, 0, -48), "hand_L": (0, 0, 10),
                           "forearm_R": (-104, 0, 52), "hand_R": (0, 0, -10)})
RUKU = mirrored({"hips": (60, 0, 0), "spine": (15, 0, 0), "chest": (11, 0, 0), "neck": (-6, 0, 0), "head": (-4, 0, 0),
                 "thigh_L": (-64, 0, 0), "shin_L": (-2, 0, 0), "foot_L": (6, 0, 0),
                 "upper_arm_L": (-40, 22, 0), "forearm_L": (0, 0, 0), "hand_L": (-20, 0, 0)})
SUJUD = mirrored({"hips": (66, 0, 0), "lift": (0, 0, -0.505), "spine": (40, 0, 0), "chest": (40, 0, 0),
                  "neck": (16, 0, 0), "head": (-28, 0, 0),
                  "thigh_L": (-92, -4, 0), "shin_L": (126, 0, 0), "foot_L": (-10, 0, 0),
                  "upper_arm_L": (-110, -18, 0), "forearm_L": (-89, 0, 0), "hand_L": (-100, 0, 0)})
# Half-way down to the floor or up from it, knees bent and the back leaning forward, so that the
# move between standing and prostrating does not tip the figure backwards.
DOWN = mirrored({"hips": (35, 0, 0), "lift": (0, 0.0, -0.36), "spine": (22, 0, 0), "chest": (14, 0, 0),
                 "thigh_L": (-95, -3, 0), "shin_L": (110, 0, 0), "foot_L": (-50, 0, 0),
                 "upper_arm_L": (-75, -6, 0), "forearm_L": (-15, 0, 0), "hand_L": (-20, 0, 0)})
JALSA = mirrored({"hips": (0, 0, 0), "lift": (0, 0.10, -0.70), "spine": (4, 0, 0), "chest": (0, 0, 0),
                  "head": (6, 0, 0),
                  "thigh_L": (-72, -3, 0), "shin_L": (160, 0, 0), "foot_L": (60, 0, 0),
                  "upper_arm_L": (-12, 22, 0), "forearm_L": (-30, 0, 0), "hand_L": (-10, 0, 0)})
TASLIM_RIGHT = dict(JALSA, neck=(0, 0, -30), head=(6, 0, -40))
TASLIM_LEFT = dict(JALSA, neck=(0, 0, 30), head=(6, 0, 40))
POINT_AT_STONE = {"upper_arm_R": (-76, -4, 0), "forearm_R": (-44, 0, 0), "hand_R": (8, 0, 0, 90),
                  "head": (-4, 0, 0)}
TOUCH_CORNER = {"upper_arm_R": (-80, -6, 0), "forearm_R": (-14, 0, 0), "hand_R": (-30, 0, 0, 90),
                "spine": (6, 0, 0), "chest": (4, 0, 0), "head": (6, 0, 0)}


def two_rakahs(t):
    """Takbir, standing, ruku', standing, sujud, sitting, sujud; again; then sitting and the
    salam to the right and to the left. Unhurried holds, brisk moves between them."""
    stand, ears, chest = STAND, with_stand(HANDS_AT_EARS), with_stand(HANDS_ON_CHEST)
    keys = [(0.0, stand), (0.6, ears), (1.0, ears), (1.5, chest), (2.4, chest)]

    def rakah(start, last):
        k = [(start + 0.7, RUKU), (start + 1.5, RUKU), (start + 2.1, stand), (start + 2.4, stand),
             (start + 2.9, DOWN), (start + 3.4, SUJUD), (start + 4.1, SUJUD), (start + 4.7, JALSA), (start + 5.2, JALSA),
             (start + 5.8, SUJUD), (start + 6.6, SUJUD)]
        if last:
            k += [(start + 7.2, JALSA), (start + 8.0, JALSA), (start + 8.5, TASLIM_RIGHT), (start + 8.9, TASLIM_RIGHT),
                  (start + 9.5, TASLIM_LEFT), (start + 9.9, TASLIM_LEFT), (start + 10.4, JALSA)]
        else:
            k += [(start + 7.1, DOWN), (start + 7.6, stand), (start + 8.0, chest), (start + 8.6, chest)]
        return k

    first = rakah(keys[-1][0], False)
    keys += first
    keys += rakah(first[-1][0], True)
    return sequence(keys)(t), keys[-1][0]


RAKAH_LENGTH = two_rakahs(0)[1]


def idle(t):
    """Breathing and a slight look round, on a 4 s loop."""
    breath = math.sin(2 * math.pi * t / 4.0)
    look = math.sin(2 * math.pi * t / 4.0 + 0.6)
    return dict(STAND) | {"chest": (0.8 * breath, 0, 0), "spine": (0.4 * breath, 0, 0),
                          "head": (0.5, 0, 2.5 * look), "hips": (0, 0.6 * breath, 0),
                          "upper_arm_L": (0.6 * breath, 4, 0), "upper_arm_R": (0.6 * breath, -4, 0)}


def gait(phase, stride, knee_lift, lean, arm_swing, elbow, twist):
    """One step cycle (phase 0..1, the left heel down at 0)."""
    pose = {}
    for side, offset in (("L", 0.0), ("R", 0.5)):
        p = (phase + offset) % 1.0
        c = math.cos(2 * math.pi * p)
        thigh = -stride * 0.15 - stride * 0.85 * c
        swing = max(0.0, math.sin(math.pi * (p - 0.55) / 0.45)) if p > 0.55 else 0.0
        knee = 6 + 10 * max(0.0, math.sin(math.pi * p / 0.4)) * (p < 0.4) + knee_lift * swing
        foot = -8 * (p < 0.08) + 18 * max(0.0, math.sin(math.pi * (p - 0.45) / 0.25)) * (0.45 < p < 0.7)
        sign = 1 if side == "L" else -1
        pose["thigh_" + side] = (thigh, 0, 0)
        pose["shin_" + side] = (knee, 0, 0)
        pose["foot_" + side] = (foot - (thigh + knee) * 0.15, 0, 0)
        pose["upper_arm_" + side] = (arm_swing * c, 4 * sign, 0)
        pose["forearm_" + side] = (-elbow - arm_swing * 0.4 * max(0.0, -c), 0, 0)
    c = math.cos(2 * math.pi * phase)
    pose["hips"] = (0, 1.5 * math.cos(4 * math.pi * phase), -twist * c)
    pose["spine"] = (lean * 0.5, 0, twist * 0.6 * c)
    pose["chest"] = (lean * 0.5, 0, twist * 0.8 * c)
    pose["head"] = (-lean * 0.6, 0, -twist * 0.3 * c)
    return pose


def walk(t):
    return gait((t / 1.1) % 1.0, stride=21, knee_lift=52, lean=3, arm_swing=16, elbow=10, twist=4)


def ramal(t):
    return gait((t / 0.7) % 1.0, stride=14, knee_lift=58, lean=7, arm_swing=18, elbow=55, twist=6)


def raise_hand(t):
    return sequence([(0.0, STAND), (0.9, with_stand(POINT_AT_STONE)), (2.6, with_stand(POINT_AT_STONE)),
                     (3.5, STAND)])(t)


def touch_yamani(t):
    return sequence([(0.0, STAND), (0.8, with_stand(TOUCH_CORNER)), (1.6, with_stand(TOUCH_CORNER)),
                     (2.4, STAND)])(t)


# name -> (pose of time, length in seconds, loops)
CLIPS = {
    "idle": (idle, 4.0, True),
    "walk": (walk, 1.1, True),
    "ramal": (ramal, 0.7, True),
    "raise_hand": (raise_hand, 3.5, False),
    "touch_yamani": (touch_yamani, 2.4, False),
    "two_rakahs": (lambda t: two_rakahs(t)[0], RAKAH_LENGTH, False),
}


STEPPING = {"walk", "ramal"}


# --- writing the keys -----------------------------------------------------------------------------

def rotation_of(value):
    rx, ry, rz, tw = (float(x) for x in full(value)[:4])
    q = Euler((math.radians(rx), math.radians(ry), math.radians(rz)), "XYZ").to_quaternion()
    return q @ Quaternion((0, 0, 1), math.radians(tw))


def soles(arm):
    """Points under each heel and each toe in the rest pose, as (foot joint, point)."""
    out = []
    for side in "LR":
        bone = arm.data.bones["foot_" + side]
        ankle, toe = bone.head_local, bone.tail_local
        out.append((bone.name, Vector((ankle.x, ankle.y + 0.025, 0.004))))
        out.append((bone.name, Vector((toe.x, toe.y, 0.0))))
    return out


def sole_points(arm, pose):
    """Where the sole points of soles() are in `pose`, worked out down the skeleton."""
    turned, place = {}, {}
    for name in JOINT_ORDER:
        bone = arm.data.bones[name]
        q = rotation_of(pose.get(name, (0, 0, 0))).to_matrix()
        if bone.parent is None:
            turned[name] = q
            place[name] = bone.head_local + Vector(full(pose.get("lift", (0, 0, 0)))[:3])
        else:
            parent = bone.parent.name
            turned[name] = turned[parent] @ q
            place[name] = place[parent] + turned[parent] @ (bone.head_local - bone.parent.head_local)
    return [place[name] + turned[name] @ (point - arm.data.bones[name].head_local) for name, point in soles(arm)]


def planted(arm, pose, stepping):
    """The pose moved so that its feet stand where they should: on a stepping clip the lower sole
    on the floor; on a clip that stays in its place the toes where they are at rest, so that
    bowing and kneeling do not slide the feet."""
    lift = list(full(pose.get("lift", (0, 0, 0)))[:3])
    points = sole_points(arm, pose)
    if stepping:
        lift[2] -= min(p.z for p in points)
    else:
        rest = [point for _, point in soles(arm)]
        toes = [(p - r) for p, r in zip(points, rest)][1::2]
        lift[0] -= sum(t.x for t in toes) / len(toes)
        lift[1] -= sum(t.y for t in toes) / len(toes)
    out = dict(pose)
    out["lift"] = tuple(lift)
    return out


def apply_pose(arm, pose, frame, previous):
    for name in JOINT_ORDER:
        bone = arm.pose.bones[name]
        rest = bone.bone.matrix_local.to_3x3()
        value = pose.get(name, (0, 0, 0))
        world = rotation_of(value)
        q = (rest.inverted() @ world.to_matrix() @ rest).to_quaternion()
        # Keep each key on the same side of the quaternion sphere as the one before.
        if name in previous and previous[name].dot(q) < 0:
            q.negate()
        previous[name] = q
        bone.rotation_quaternion = q
        bone.keyframe_insert("rotation_quaternion", frame=frame)
        if name == "hips":
            bone.location = rest.inverted() @ Vector(full(pose.get("lift", (0, 0, 0)))[:3])
            bone.keyframe_insert("location", frame=frame)


def make_actions(arm, clips=CLIPS):
    """One action a clip, each on its own NLA track so that the exporter writes them all."""
    arm.animation_data_create()
    for name, (pose_of, length, loops) in clips.items():
        action = bpy.data.actions.new(name)
        arm.animation_data.action = action
        frames = int(round(length * FPS))
        previous = {}
        for frame in range(frames + 1):
            t = frame / FPS
            if loops and frame == frames:
                t = 0.0  # the last key repeats the first, so the loop closes without a jump
            apply_pose(arm, planted(arm, mirrored(pose_of(t)), name in STEPPING), frame, previous)
        for curve in action.fcurves:
            for point in curve.keyframe_points:
                point.interpolation = "LINEAR"
        track = arm.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 0, action)
        arm.animation_data.action = None
