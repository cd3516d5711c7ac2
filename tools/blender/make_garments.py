"""Builds the two Ihram sheets of the clothing sequence with the stages of putting them on as
shape keys, and writes data/media/models/redda.glb (the rida', upper) and ezar.glb (the izar,
lower).

    blender -b --factory-startup -P tools/blender/make_garments.py

Each sheet is one grid of cloth. Its rest shape is the sheet as worn (the rida' over both
shoulders, the izar wrapped from the waist to below the knees), fitted to pilgrim_male.glb in its
rest pose at the same origin. Each shape key holds the whole sheet at one earlier stage, so a
key at full weight shows that stage and a falling sweep of it (100 down to 0) shows the sheet
going from that stage to being worn; two keys that cross-fade go from one stage to the next.

    rida'   0 rida_open_behind     held open across the back, the ends out at the sides
            1 rida_idtiba          drawn under the right arm, the right shoulder bare (the Tawaf)
            2 rida_folded          folded, held in front of the chest
    izar    0..4 izar_sway_*       the worn izar with its hem swung a little (for wind or steps)
            5 izar_rolled          wrapped, the top edge rolled over once more to hold it
            6 izar_first_end       one end wrapped round to the front, the other still out
            7 izar_open_behind     held open behind the back at the waist
            8 izar_folded          folded, held in front of the waist
"""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import bpy  # noqa: E402
import numpy as np  # noqa: E402

import figure as fg  # noqa: E402
import make_pilgrims as mp  # noqa: E402

OUT = mp.OUT
SECTORS = 48


def angle_of(s):
    return -math.pi + 2 * math.pi * (s + 0.5) / SECTORS


def sheet(name, rings, keep, shapes):
    """A mesh whose vertices are the rings' (ring-major); `shapes` name -> positions of the same."""
    ring_count = rings.shape[0]
    faces = [tuple(reversed(f)) for f in fg.tube_faces(ring_count, SECTORS, keep)]
    obj = fg.mesh_object(name, rings.reshape(-1, 3), faces)
    obj.shape_key_add(name="Basis", from_mix=False)
    for key_name, positions in shapes:
        key = obj.shape_key_add(name=key_name, from_mix=False)
        key.data.foreach_set("co", np.asarray(positions, float).reshape(-1))
    return obj


def seam_order(s, front):
    """Where sector s lies along the sheet, 0..1, starting at the seam facing `front`."""
    return ((angle_of(s) - front) % (2 * math.pi)) / (2 * math.pi)


def folded(rings, centre, width, height, folds_u=6, folds_v=3):
    """The sheet folded as a packet: zigzags in both directions, the layers a few mm apart."""
    ring_count = rings.shape[0]
    out = np.zeros_like(rings)
    for i in range(ring_count):
        v = i / (ring_count - 1)
        fv = min(int(v * folds_v), folds_v - 1)
        local_v = v * folds_v - fv
        zv = local_v if fv % 2 == 0 else 1 - local_v
        for s in range(SECTORS):
            u = seam_order(s, -math.pi / 2)
            fu = min(int(u * folds_u), folds_u - 1)
            local_u = u * folds_u - fu
            xu = local_u if fu % 2 == 0 else 1 - local_u
            layer = fu * folds_v + fv
            out[i, s] = (centre[0] + (xu - 0.5) * width, centre[1] - 0.004 * layer, centre[2] + (0.5 - zv) * height)
    return out


def held_open(rings, y, half_width, bow=0.35):
    """The sheet spread flat behind the back at its worn heights, bowed a little round the body."""
    out = np.zeros_like(rings)
    for i in range(rings.shape[0]):
        z = rings[i, :, 2].mean()
        for s in range(SECTORS):
            u = seam_order(s, -math.pi / 2)
            x = (u - 0.5) * 2 * half_width
            out[i, s] = (x, y + bow * (1 - (x / half_width) ** 2) * 0.3, z)
    return out


def redda():
    b = mp.Build("pilgrim_male", 1.0, 1.0)
    body = mp.body(b)
    pts = fg.verts_of(body)
    cape, _ = mp.rida_parts(b, pts)
    keep = mp.open_at_arms(b, cape)
    # The sheet opens at the front, where its two ends meet on the chest.
    seam = int(round((-math.pi / 2 + math.pi) / (2 * math.pi) * SECTORS - 0.5)) % SECTORS

    def keep_sheet(i, s):
        return keep(i, s) and s != seam

    open_behind = held_open(cape, 0.16, 0.95)
    open_behind[:, :, 2] += 0.02
    packet = folded(cape, (0, -0.3, 1.12), 0.32, 0.2)
    idtiba = cape.copy()
    for i in range(cape.shape[0]):
        for s in range(SECTORS):
            x, y, z = cape[i, s]
            line = 1.27 + (x + 0.17) * 0.95
            if x < -0.15 or z > line:
                # Drawn down under the right arm: the cloth gathers along the edge of the Idtiba'.
                nx = max(x, -0.165)
                idtiba[i, s] = (nx, y * 0.9, min(z, 1.27 + (nx + 0.17) * 0.95) - 0.01 * (i % 3))
    bpy.data.objects.remove(body)
    obj = sheet("Redda", cape, keep_sheet, [("rida_open_behind", open_behind), ("rida_idtiba", idtiba),
                                            ("rida_folded", packet)])
    return obj


def ezar():
    b = mp.Build("pilgrim_male", 1.0, 1.0)
    body = mp.body(b)
    pts = fg.verts_of(body)
    src = mp.pick(pts, ["hips", "spine"] + mp.LEGS, b, (0.3, 1.1))
    path = mp.centre_line(b, 1.05, 0.42, 22)
    worn = fg.fitted_tube(src, path, offset=0.016, grow=lambda i: 0.03 * (i / 21) ** 1.5)
    rings = worn.copy()
    ring_count = rings.shape[0]
    seam = int(round((-math.pi / 2 + math.pi) / (2 * math.pi) * SECTORS - 0.5)) % SECTORS
    centre = np.array(path)[:, None, :]

    def radial(shape, amount):
        rel = shape - centre
        rel[:, :, :2] *= (1 + amount)
        return centre + rel

    sways = []
    for k, (dx, dy) in enumerate([(0, -0.03), (0, 0.03), (0.03, 0), (-0.03, 0), (0, 0)]):
        shape = worn.copy()
        fall = (np.arange(ring_count) / (ring_count - 1)) ** 2
        shape[:, :, 0] += dx * fall[:, None]
        shape[:, :, 1] += dy * fall[:, None]
        if k == 4:
            shape = radial(shape, 0.06 * fall[:, None, None])
        sways.append(shape)
    rolled = worn.copy()
    for i in range(4):
        rolled[i] = radial(worn[i:i + 1], 0.05 * (4 - i) / 4)[0]
        rolled[i, :, 2] -= 0.012 * (4 - i) / 4
    # One end wrapped: the half of the sheet from the seam round the back stays; the rest runs
    # straight on from where the wrap ends, out to the figure's left.
    first_end = worn.copy()
    edge = max(range(SECTORS), key=lambda s: (seam_order(s, -math.pi / 2) <= 0.62, seam_order(s, -math.pi / 2)))
    out_left = np.array([0.35, -0.85, 0]) / np.linalg.norm([0.35, -0.85, 0])
    for s in range(SECTORS):
        u = seam_order(s, -math.pi / 2)
        if u > 0.62:
            first_end[:, s] = worn[:, edge] + out_left * (u - 0.62) * 2 * math.pi * 0.22
    open_behind = held_open(worn, 0.2, 0.72)
    packet = folded(worn, (0, -0.28, 0.98), 0.3, 0.18)
    bpy.data.objects.remove(body)
    shapes = [(f"izar_sway_{n}", s) for n, s in zip(("front", "back", "left", "right", "loose"), sways)]
    shapes += [("izar_rolled", rolled), ("izar_first_end", first_end), ("izar_open_behind", open_behind),
               ("izar_folded", packet)]
    return sheet("Ezar", rings, lambda i, s: s != seam, shapes)


def main():
    for make, file in ((redda, "redda.glb"), (ezar, "ezar.glb")):
        fg.empty_scene()
        obj = make()
        fg.set_material(obj, fg.material("ihram", "#F7F6F0", 0.9))
        fg.export(OUT / file, [obj])
        print("wrote", OUT / file)


if __name__ == "__main__":
    main()
