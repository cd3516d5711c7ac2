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
import fit  # noqa: E402
import make_pilgrims as mp  # noqa: E402

OUT = mp.OUT
SECTORS = 48


def smooth(x):
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


class Sheet:
    """A rectangle of cloth, `rows` from its top edge down, `cols` along its length, worn round
    the fitted rings: column c lies at angle start + c * (one sector), so columns past a whole
    turn lie again over the first ones, one layer further out."""

    def __init__(self, rings, centres, start, overlap):
        self.rings, self.centres = rings, np.asarray(centres, float)
        self.rows, self.cols = rings.shape[0], SECTORS + overlap
        self.start = start
        rel = rings - self.centres[:, None, :]
        self.radius = np.hypot(rel[:, :, 0], rel[:, :, 1])

    def angle(self, c):
        return self.start + 2 * math.pi * c / SECTORS

    def radius_at(self, i, angle):
        f = ((angle + math.pi) / (2 * math.pi) * SECTORS - 0.5) % SECTORS
        a = int(math.floor(f))
        w = f - a
        return self.radius[i, a % SECTORS] * (1 - w) + self.radius[i, (a + 1) % SECTORS] * w

    def worn(self, layer=0.009):
        out = np.zeros((self.rows, self.cols, 3))
        for i in range(self.rows):
            for c in range(self.cols):
                a = self.angle(c)
                r = self.radius_at(i, a) + layer * smooth((c - SECTORS + 5) / 5)
                out[i, c] = self.centres[i] + (r * math.cos(a), r * math.sin(a), 0)
        return out

    def length(self):
        return self.cols / SECTORS * 2 * math.pi * float(self.radius.mean())

    def held_open(self, y, bow, lift=0.0):
        """Spread flat behind the back at its worn heights, bowed a little round the body."""
        out = np.zeros((self.rows, self.cols, 3))
        half = self.length() / 2
        for i in range(self.rows):
            for c in range(self.cols):
                x = (c / (self.cols - 1) - 0.5) * 2 * half
                out[i, c] = (x, y + bow * (1 - (x / half) ** 2), self.centres[i][2] + lift)
        return out

    def folded(self, centre, width, height, folds_u=6, folds_v=3):
        """Folded as a packet: zigzags both ways, the layers a few millimetres apart."""
        out = np.zeros((self.rows, self.cols, 3))
        for i in range(self.rows):
            v = i / (self.rows - 1)
            fv = min(int(v * folds_v), folds_v - 1)
            zv = v * folds_v - fv
            zv = zv if fv % 2 == 0 else 1 - zv
            for c in range(self.cols):
                u = c / (self.cols - 1)
                fu = min(int(u * folds_u), folds_u - 1)
                xu = u * folds_u - fu
                xu = xu if fu % 2 == 0 else 1 - xu
                layer = fu * folds_v + fv
                out[i, c] = (centre[0] + (xu - 0.5) * width, centre[1] - 0.004 * layer,
                             centre[2] + (0.5 - zv) * height)
        return out

    def mesh(self, name, basis, shapes, keep=lambda i, c: True):
        faces = []
        for i in range(self.rows - 1):
            for c in range(self.cols - 1):
                if keep(i, c):
                    a, b = i * self.cols + c, i * self.cols + c + 1
                    faces.append((a, b, b + self.cols, a + self.cols))
        obj = fg.mesh_object(name, basis.reshape(-1, 3), faces)
        obj.shape_key_add(name="Basis", from_mix=False)
        for key_name, positions in shapes:
            key = obj.shape_key_add(name=key_name, from_mix=False)
            key.data.foreach_set("co", np.asarray(positions, float).reshape(-1))
        return obj


def body_points():
    b = mp.Build("pilgrim_male", 1.0, 1.0)
    body = mp.body(b)
    pts = fg.verts_of(body)
    bpy.data.objects.remove(body)
    return b, pts


FRONT = -math.pi / 2  # the figure faces -Y


def redda():
    b, pts = body_points()
    # Worn over both shoulders with the arms inside, the ends meeting on the chest, the left
    # one over the right.
    src = mp.pick(pts, ["spine", "chest", "neck"] + mp.ARMS + ["forearm_L", "forearm_R"], b, (0.96, 1.53))
    path = mp.centre_line(b, 0.98, 1.505, 27)
    rings = fit.fitted_tube(src, path, offset=0.018, slab=0.018)
    sheet = Sheet(rings, path, FRONT + 0.12, 5)
    worn = sheet.worn()
    open_behind = sheet.held_open(0.17, 0.1, lift=0.03)
    packet = sheet.folded((0, -0.3, 1.12), 0.32, 0.2)
    idtiba = worn.copy()
    for i in range(sheet.rows):
        for c in range(sheet.cols):
            x, y, z = worn[i, c]
            line = 1.27 + (x + 0.17) * 0.95
            if x < -0.15 or z > line:
                # Drawn down under the right arm: the cloth gathers along the edge of the Idtiba'.
                nx = max(x, -0.165)
                idtiba[i, c] = (nx, y * 0.92, min(z, 1.27 + (nx + 0.17) * 0.95) - 0.008 * (i % 3))
    return sheet.mesh("Redda", worn, [("rida_open_behind", open_behind), ("rida_idtiba", idtiba),
                                      ("rida_folded", packet)])


def ezar():
    b, pts = body_points()
    src = mp.pick(pts, ["hips", "spine"] + mp.LEGS, b, (0.3, 1.1))
    path = mp.centre_line(b, 1.05, 0.42, 22)
    rings = fit.fitted_tube(src, path, offset=0.016, grow=lambda i: 0.03 * (i / 21) ** 1.5)
    # Wrapped once round from the front and a quarter more: the outer end lies over the front.
    sheet = Sheet(rings, path, FRONT - 0.35, 12)
    worn = sheet.worn()
    fall = (np.arange(sheet.rows) / (sheet.rows - 1)) ** 2
    centre = np.asarray(path)[:, None, :]
    sways = []
    for k, (dx, dy) in enumerate([(0, -0.03), (0, 0.03), (0.03, 0), (-0.03, 0), (0, 0)]):
        shape = worn.copy()
        shape[:, :, 0] += dx * fall[:, None]
        shape[:, :, 1] += dy * fall[:, None]
        if k == 4:
            rel = shape - centre
            rel[:, :, :2] *= 1 + 0.06 * fall[:, None, None]
            shape = centre + rel
        sways.append(shape)
    rolled = worn.copy()
    for i in range(4):
        rel = worn[i] - centre[i]
        rel[:, :2] *= 1 + 0.05 * (4 - i) / 4
        rolled[i] = centre[i] + rel
        rolled[i, :, 2] -= 0.012 * (4 - i) / 4
    # One end wrapped all the way round; the other end, past a whole turn, still held out to the
    # figure's left front.
    first_end = worn.copy()
    turn = SECTORS - 2
    for c in range(turn + 1, sheet.cols):
        for i in range(sheet.rows):
            a = sheet.angle(turn)
            tangent = np.array([-math.sin(a), math.cos(a), 0])
            outward = np.array([math.cos(a), math.sin(a), 0])
            d = (c - turn) / SECTORS * 2 * math.pi * float(sheet.radius[i].mean())
            held = tangent + 0.45 * outward
            first_end[i, c] = worn[i, turn] + held / np.linalg.norm(held) * d
    open_behind = sheet.held_open(0.2, 0.12)
    packet = sheet.folded((0, -0.28, 0.98), 0.3, 0.18)
    shapes = [(f"izar_sway_{n}", s) for n, s in zip(("front", "back", "left", "right", "loose"), sways)]
    shapes += [("izar_rolled", rolled), ("izar_first_end", first_end), ("izar_open_behind", open_behind),
               ("izar_folded", packet)]
    return sheet.mesh("Ezar", worn, shapes)


def main():
    for make, file in ((redda, "redda.glb"), (ezar, "ezar.glb")):
        fg.empty_scene()
        obj = make()
        fg.set_material(obj, fg.material("ihram", "#F7F6F0", 0.9))
        fg.export(OUT / file, [obj])
        print("wrote", OUT / file)


if __name__ == "__main__":
    main()
