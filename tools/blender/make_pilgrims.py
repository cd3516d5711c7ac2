"""Builds the two rigged pilgrims and writes data/media/models/pilgrim_male.glb and
pilgrim_female.glb.

    blender -b --factory-startup -P tools/blender/make_pilgrims.py [-- male|female]

The man wears the Ihram: the izar from the waist to below the knees and the rida' in both of its
states, as two meshes the scene switches between ("Rida_Covered", both shoulders covered, from
the Ihram on and for the prayer; "Rida_Idtiba", under the right arm and over the left shoulder,
the right shoulder bare, during the Tawaf only). The woman wears a loose abaya and a hijab that
leaves the face and the hands uncovered. Both carry the clips of clips.py.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import numpy as np  # noqa: E402

import clips  # noqa: E402
import figure as fg  # noqa: E402
import fit  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "data/media/models"


class Build:
    """Proportions of one figure: a skeleton and the widths of its body."""

    def __init__(self, name, height, width, hips=1.0, chest=1.0, skin="#B98060"):
        self.name, self.h, self.w, self.hips_w, self.chest_w, self.skin = name, height, width, hips, chest, skin
        self.joints = fg.scaled_joints(fg.MALE_JOINTS, height, width)

    def p(self, x, y, z, rx, ry=None):
        return (x * self.w, y * self.h, z * self.h, rx * self.w, (ry if ry is not None else rx) * self.h)

    def radii(self):
        """Bone capsule radii (at head, at tail) used for the skin weights."""
        r = {"hips": (0.14, 0.13), "spine": (0.13, 0.14), "chest": (0.15, 0.15), "neck": (0.055, 0.055),
             "head": (0.09, 0.08)}
        for s in "LR":
            r.update({"shoulder_" + s: (0.07, 0.055), "upper_arm_" + s: (0.052, 0.042),
                      "forearm_" + s: (0.042, 0.032), "hand_" + s: (0.032, 0.025),
                      "thigh_" + s: (0.085, 0.055), "shin_" + s: (0.055, 0.04), "foot_" + s: (0.038, 0.03)})
        return {k: (a * self.w, b * self.w) for k, (a, b) in r.items()}


def body(b):
    hw, cw = b.hips_w, b.chest_w
    # Radii across and deep; the subdivision takes a fifth or so off them.
    pts = [b.p(0, 0.005, 0.95, 0.155 * hw, 0.135), b.p(0, 0, 1.08, 0.14, 0.125), b.p(0, -0.008, 1.26, 0.16 * cw, 0.14),
           b.p(0, 0, 1.38, 0.17 * cw, 0.13), b.p(0, 0.005, 1.46, 0.062), b.p(0, 0.005, 1.56, 0.054)]
    edges = [(0, 1), (1, 2), (2, 3), (3, 4), (4, 5)]

    def chain(start, points):
        """Adds points joined one after another from the existing point `start`; their indices."""
        out = []
        for p in points:
            pts.append(b.p(*p))
            edges.append((start if not out else out[-1], len(pts) - 1))
            out.append(len(pts) - 1)
        return out

    for s in (1, -1):
        arm = chain(3, [(0.19 * s, 0.01, 1.415, 0.06), (0.218 * s, 0.012, 1.28, 0.052), (0.245 * s, 0.01, 1.145, 0.043),
                        (0.262 * s, -0.005, 1.03, 0.041), (0.28 * s, -0.025, 0.905, 0.03),
                        (0.295 * s, -0.035, 0.79, 0.033)])
        chain(arm[4], [(0.268 * s, -0.068, 0.845, 0.013)])  # thumb
        leg = chain(0, [(0.09 * s * hw, 0, 0.9, 0.092), (0.095 * s, -0.008, 0.7, 0.08), (0.1 * s, -0.01, 0.5, 0.057),
                        (0.1 * s, 0.014, 0.36, 0.059), (0.1 * s, 0.015, 0.085, 0.039)])
        chain(leg[-1], [(0.1 * s, -0.14, 0.028, 0.03)])  # toes
        chain(leg[-1], [(0.1 * s, 0.04, 0.042, 0.036)])  # heel
    obj = fg.skin_body(b.name + "_body", pts, edges, root=0, levels=2)
    head = [fg.ellipsoid("head", (0, 0.005 * b.h, 1.645 * b.h), (0.085 * b.w, 0.1 * b.h, 0.112 * b.h)),
            fg.ellipsoid("nose", (0, -0.093 * b.h, 1.632 * b.h), (0.012, 0.018, 0.023), 8, 12)]
    for s in (1, -1):
        head.append(fg.ellipsoid("ear", (0.084 * s * b.w, 0.012 * b.h, 1.64 * b.h), (0.011, 0.02, 0.027), 8, 12))
    skin = fg.join([obj] + head, "Body")
    fg.set_material(skin, fg.material(b.name + "_skin", b.skin, 0.7))
    return skin


def features(b, hair=True):
    """Eyes and brows, and the man's short hair: one dark mesh."""
    parts = []
    for s in (1, -1):
        parts.append(fg.ellipsoid("eye", (0.032 * s * b.w, -0.083 * b.h, 1.662 * b.h), (0.012, 0.008, 0.009), 8, 12))
        parts.append(fg.ellipsoid("brow", (0.031 * s * b.w, -0.082 * b.h, 1.684 * b.h), (0.017, 0.007, 0.0045), 6, 12))
    if hair:
        parts.append(fg.ellipsoid("hair", (0, 0.012 * b.h, 1.652 * b.h), (0.09 * b.w, 0.103 * b.h, 0.117 * b.h),
                                  12, 32, top_only=True, lowest=0.25))
    obj = fg.join(parts, "Hair")
    fg.set_material(obj, fg.material(b.name + "_hair", "#2A211C", 0.9))
    return obj


def box(name, centre, size):
    cx, cy, cz = centre
    sx, sy, sz = (s / 2 for s in size)
    verts = [(cx + x * sx, cy + y * sy, cz + z * sz) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return fg.mesh_object(name, verts, faces, smooth=False)


def sandals(b):
    parts = []
    for s in (1, -1):
        parts.append(box("sole", (0.1 * s * b.w, -0.05 * b.h, 0.009), (0.1 * b.w, 0.27 * b.h, 0.018)))
        parts.append(box("strap", (0.1 * s * b.w, -0.085 * b.h, 0.045), (0.108 * b.w, 0.045, 0.018)))
    obj = fg.join(parts, "Sandals")
    fg.set_material(obj, fg.material("sandals", "#5A3E2B", 0.9))
    return obj


def nearest_bones(points, b):
    return np.array(fg.JOINT_ORDER)[np.argmin(fg.bone_distances(points, b.joints, b.radii()), axis=1)]


def pick(points, names, b, z_range=(-1, 9)):
    near = nearest_bones(points, b)
    mask = np.isin(near, names) & (points[:, 2] >= z_range[0]) & (points[:, 2] <= z_range[1])
    return points[mask]


def centre_line(b, z0, z1, count):
    return fit.line((0, 0, z0 * b.h), (0, 0, z1 * b.h), count)


TORSO = ["hips", "spine", "chest"]
ARMS = [f"{j}_{s}" for j in ("shoulder", "upper_arm") for s in "LR"]
LEGS = [f"{j}_{s}" for j in ("thigh", "shin") for s in "LR"]


def izar(b, pts, name="Izar"):
    src = pick(pts, ["hips", "spine"] + LEGS, b, (0.3 * b.h, 1.1 * b.h))
    path = centre_line(b, 1.05, 0.42, 22)
    rings = fit.fitted_tube(src, path, offset=0.014, grow=lambda i: 0.03 * (i / 21) ** 1.5)
    return fit.tube_object(name, rings)


def rida_parts(b, pts):
    """The sheet over the shoulders and upper arms, its front and back hanging to the waist, and
    the wrap round the chest beneath it that shows under the arms."""
    upper = pick(pts, ["chest", "neck"] + ARMS, b, (1.15 * b.h, 1.53 * b.h))
    lower = pick(pts, TORSO, b, (0.9 * b.h, 1.15 * b.h))
    path = centre_line(b, 0.98, 1.505, 27)
    cape = fit.fitted_tube(np.concatenate([upper, lower]), path, offset=0.018,
                          slab=0.018, grow=lambda i: 0.008 * max(0.0, 1 - i / 26))
    wrap_src = pick(pts, TORSO, b, (0.9 * b.h, 1.36 * b.h))
    wrap = fit.fitted_tube(wrap_src, centre_line(b, 0.97, 1.3, 14), offset=0.012)
    return cape, path, wrap


def quad_centre(rings, i, s):
    sectors = rings.shape[1]
    return rings[i:i + 2, [s, (s + 1) % sectors]].reshape(-1, 3).mean(axis=0)


def hem_at_arms(b):
    """The sheet's lower edge: at the waist in front and behind, rising under the arms so that
    they come out of it."""
    return lambda x, y: b.h * (0.98 + 0.21 * (abs(x) / max(1e-6, np.hypot(x, y))) ** 3)


def rida_covered(b, pts):
    cape, path, wrap = rida_parts(b, pts)
    cape = fit.trim(cape, path, low=hem_at_arms(b))
    return fg.join([fit.tube_object("cape", cape), fit.tube_object("wrap", wrap)], "Rida_Covered")


def idtiba_line(b):
    """The upper edge of the rida' in Idtiba': from under the right arm across the chest and the
    back up over the left shoulder."""
    return lambda x, y: b.h * (1.27 + (x / b.w + 0.17) * 0.95)


def rida_idtiba(b, pts):
    cape, path, wrap = rida_parts(b, pts)
    cape = fit.trim(cape, path, low=hem_at_arms(b), high=idtiba_line(b))

    def keep(i, s):
        # The right arm comes out of the cloth altogether.
        return quad_centre(cape, i, s)[0] / b.w > -0.15

    return fg.join([fit.tube_object("cape", cape, keep=keep), fit.tube_object("wrap", wrap)], "Rida_Idtiba")


def abaya(b, pts):
    src = pick(pts, TORSO + LEGS + ["shoulder_L", "shoulder_R", "foot_L", "foot_R"], b, (0.0, 1.5 * b.h))
    path = centre_line(b, 1.45, 0.035, 40)
    flare = lambda i: 0.004 + 0.07 * max(0.0, (i - 16) / 23) ** 1.2
    dress = fit.fitted_tube(src, path, offset=0.014, slab=0.02, grow=flare)
    parts = [fit.tube_object("dress", dress)]
    for s in "LR":
        _, head, _ = b.joints["upper_arm_" + s]
        _, wrist, _ = b.joints["hand_" + s]
        arm_src = pick(pts, ["upper_arm_" + s, "forearm_" + s, "shoulder_" + s], b)
        start = np.array(head) + np.array([(-0.04 if s == "L" else 0.04) * b.w, 0, 0.02])
        sleeve = fit.fitted_tube(arm_src, fit.line(start, wrist, 16), offset=0.016, slab=0.02,
                                grow=lambda i: 0.012 * (i / 15))
        parts.append(fit.tube_object("sleeve", sleeve))
    # What the hijab falls over: the dress, not the sleeves, so that it hangs from the shoulders
    # and does not stand out over the arms when they move.
    return fg.join(parts, "Abaya"), dress.reshape(-1, 3)


def hijab(b, pts, abaya_pts):
    """Round the head, drawn back from the face, falling over the shoulders to the chest."""
    src = np.concatenate([pick(pts, ["head", "neck", "chest", "shoulder_L", "shoulder_R"], b, (1.08 * b.h, 2.0 * b.h)),
                          abaya_pts[abaya_pts[:, 2] > 1.08 * b.h]])
    path = centre_line(b, 1.12, 1.745, 32)
    rings = fit.fitted_tube(src, path, offset=0.012, slab=0.016, fallback=0.01,
                           grow=lambda i: 0.014 * max(0.0, 1 - i / 14))
    # Longer over the chest and the back than over the arms.
    rings = fit.trim(rings, path, low=lambda x, y: b.h * (1.12 + 0.24 * (abs(x) / max(1e-6, np.hypot(x, y))) ** 2))

    def keep(i, s):
        x, y, z = quad_centre(rings, i, s)
        front = abs(np.arctan2(y, x) + np.pi / 2) < np.radians(48)
        return not (front and 1.545 < z / b.h < 1.7)

    obj = fit.tube_object("Hijab", rings, keep=keep, drop=False)
    sectors = rings.shape[1]
    top = len(rings) - 1
    fg.cap(obj, [top * sectors + s for s in range(sectors)], tuple(path[-1] + np.array([0, 0.006, 0.024])))
    fg.drop_loose(obj)
    return obj


def hide_covered(skin, b):
    """Drops the skin that the abaya and the hijab always cover, so that no pose can push it
    through them. (The man keeps his whole body: the clothing sequence shows him before the
    izar is on.)"""
    pts = fg.verts_of(skin)
    near = nearest_bones(pts, b)
    z = pts[:, 2] / b.h
    wrist = {s: np.array(b.joints["hand_" + s][1]) for s in "LR"}
    shown = np.isin(near, ["head", "hand_L", "hand_R", "foot_L", "foot_R"])
    for s in "LR":
        shown |= (near == "forearm_" + s) & (np.linalg.norm(pts - wrist[s], axis=1) < 0.05)
    shown |= np.isin(near, ["shin_L", "shin_R"]) & (z < 0.14)
    covered = ~shown
    fg.delete_vertices(skin, covered)


# The joints each garment may follow: cloth near a hand must not be carried off by it.
FOLLOWS = {
    "Izar": ["hips", "spine"] + LEGS,
    "Rida_Covered": TORSO + ["neck"] + ARMS,
    "Rida_Idtiba": TORSO + ["neck"] + ARMS,
    "Hijab": ["spine", "chest", "neck", "head", "shoulder_L", "shoulder_R"],
    "Sandals": ["foot_L", "foot_R"],
}


def build(kind):
    fg.empty_scene()
    if kind == "male":
        b = Build("pilgrim_male", 1.0, 1.0)
    else:
        b = Build("pilgrim_female", 0.93, 0.9, hips=1.12, chest=0.98, skin="#C48E6A")
    arm = fg.armature("Skeleton", b.joints)
    arm.name = "Pilgrim"
    skin = body(b)
    pts = fg.verts_of(skin)
    meshes = [skin, features(b, hair=kind == "male"), sandals(b)]
    if kind == "female":
        hide_covered(skin, b)
    if kind == "male":
        white = fg.material("ihram", "#F7F6F0", 0.9)
        for garment in (izar(b, pts), rida_covered(b, pts), rida_idtiba(b, pts)):
            fg.smooth_object(garment)
            fg.set_material(garment, white)
            meshes.append(garment)
    else:
        dress, dress_pts = abaya(b, pts)
        scarf = hijab(b, pts, dress_pts)
        for garment, colour in ((dress, "#24242B"), (scarf, "#33333D")):
            fg.smooth_object(garment)
            fg.set_material(garment, fg.material(garment.name.lower(), colour, 0.9))
            meshes.append(garment)
    for mesh in meshes:
        fg.skin_to(mesh, arm, b.joints, b.radii(), softness=0.03 if mesh.name in ("Abaya", "Izar") else 0.02,
                   only=FOLLOWS.get(mesh.name))
    clips.make_actions(arm)
    return arm, meshes


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    kinds = args or ["male", "female"]
    for kind in kinds:
        arm, meshes = build(kind)
        path = OUT / f"pilgrim_{kind}.glb"
        fg.export(path, [arm] + meshes)
        print("wrote", path)


if __name__ == "__main__":
    main()
