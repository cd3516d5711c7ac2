#!/usr/bin/env python3
"""Makes the low-poly stand-in models of the gameplay scene as Wavefront OBJ files.

    data/media/models/male_pilgrim_*.obj     a man in Ihram during the Tawaf: the izar from the
                                              waist to below the knees, the rida' under the right
                                              arm and over the left shoulder (idtiba'), sandals;
                                              _ihram_covered: the rida' over both shoulders, as
                                              before the Tawaf and for the prayer after it
    data/media/models/female_pilgrim_*.obj   a woman in a loose abaya with a hijab; face and hands
                                              uncovered (no niqab or gloves in Ihram)
    data/media/models/pilgrim_sandals.obj    the sandals both figures stand in
    data/media/models/hijr_ismail.obj        the low semicircular wall on the Kaaba's north-west side
    data/media/models/maqam_*.obj            the gilded enclosure of Maqam Ibrahim and its glass
    data/media/models/colonnade*.obj         the old portico round the Mataf, a four-sided arcade
                                              with rounded corners, and the small domes over its bays
    data/media/models/haram_halls*.obj       the two-storey halls of the mosque behind the arcades
    data/media/models/haram_floor.obj        the paving from the Mataf's edge to the horizon
    data/media/models/minaret*.obj           one minaret and its gold finial, placed several times
    data/media/models/clock_tower*.obj       the clock tower on its podium south of the mosque, and
                                              its clock faces
    data/media/models/black_stone_frame.obj  the oval silver frame round the Black Stone (unit size,
                                              scaled where it is placed)
    data/media/models/floor_arrow.obj        a double chevron painted on the Mataf, pointing +Z

The scene draws one colour per mesh, so a figure is several files that share an origin (the
soles, or the foot of a building) and are placed together. Sizes are metres; the pilgrims face
forward and stand about 1.75 m tall. Shapes are built here in the scene's axes (+Y up, +Z
forward, +X right), each face turned away from the inside of its solid, and written the way
modelling tools write OBJ (right-handed, -Z forward). Faces that nothing can see (where an
arch meets its roof) are left out. The output depends on nothing but this file: running it again
writes the same bytes.
"""

import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data/media/models"


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def unit(a):
    length = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if length == 0 else (a[0] / length, a[1] / length, a[2] / length)


class Model:
    """Triangles with per-vertex normals: shared vertices are smooth, separate ones are flat."""

    def __init__(self, name):
        self.name = name
        self.positions = []
        self.flat = set()  # vertices of flat faces: the reader gives those their face's normal
        self.triangles = []

    def vertex(self, p, flat=False):
        self.positions.append(tuple(float(c) for c in p))
        if flat:
            self.flat.add(len(self.positions) - 1)
        return len(self.positions) - 1

    def triangle(self, a, b, c, inside):
        # `inside` is a point inside the solid: the triangle is turned to face away from it, so
        # that callers list corners in whatever order is natural to them.
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        normal = cross(sub(pb, pa), sub(pc, pa))
        if dot(normal, normal) < 1e-18:
            return
        centre = tuple((pa[i] + pb[i] + pc[i]) / 3 for i in range(3))
        if dot(normal, sub(centre, inside)) < 0:
            b, c = c, b
        self.triangles.append((a, b, c))

    def flat_polygon(self, points, inside):
        ids = [self.vertex(p, flat=True) for p in points]
        for i in range(1, len(ids) - 1):
            self.triangle(ids[0], ids[i], ids[i + 1], inside)

    def normals(self):
        sums = [[0.0, 0.0, 0.0] for _ in self.positions]
        for a, b, c in self.triangles:
            pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
            n = cross(sub(pb, pa), sub(pc, pa))  # area-weighted
            for v in (a, b, c):
                for i in range(3):
                    sums[v][i] += n[i]
        return [unit(s) for s in sums]

    def obj_text(self):
        lines = [f"# {self.name}: made by tools/make_models.py; metres, -Z forward"]
        normals = self.normals()
        # Scene +Z is the file's -Z; mirroring one axis also turns the winding round. Equal
        # numbers are written once, so a flat face shares its corners with its neighbours.
        position_ids, normal_ids, corner = {}, {}, []
        for v, (x, y, z) in enumerate(self.positions):
            key = f"v {x:.4f} {y:.4f} {-z:.4f}".replace("-0.0000", "0.0000")
            if key not in position_ids:
                position_ids[key] = len(position_ids) + 1
                lines.append(key)
            ref = str(position_ids[key])
            if v not in self.flat:
                nx, ny, nz = normals[v]
                nkey = f"vn {nx:.4f} {ny:.4f} {-nz:.4f}".replace("-0.0000", "0.0000")
                if nkey not in normal_ids:
                    normal_ids[nkey] = len(normal_ids) + 1
                    lines.append(nkey)
                ref += f"//{normal_ids[nkey]}"
            corner.append(ref)
        for a, b, c in self.triangles:
            lines.append(f"f {corner[a]} {corner[c]} {corner[b]}")
        return "\n".join(lines) + "\n"


# --- shapes ------------------------------------------------------------------------------------

def ring_points(y, cx, cz, rx, rz, segments, turn=0.0):
    return [(cx + rx * math.cos(turn + 2 * math.pi * j / segments), y,
             cz + rz * math.sin(turn + 2 * math.pi * j / segments)) for j in range(segments)]


def loft(m, rings, segments=12, flat=False, turn=0.0):
    """A tube through horizontal ellipses (y, cx, cz, rx, rz), bottom to top, capped flat."""
    loops = [ring_points(y, cx, cz, rx, rz, segments, turn) for y, cx, cz, rx, rz in rings]
    for k in range(len(loops) - 1):
        lo, hi = loops[k], loops[k + 1]
        y0, cx0, cz0 = rings[k][:3]
        y1, cx1, cz1 = rings[k + 1][:3]
        inside = ((cx0 + cx1) / 2, (y0 + y1) / 2, (cz0 + cz1) / 2)
        if flat:
            for j in range(segments):
                n = (j + 1) % segments
                m.flat_polygon([lo[j], lo[n], hi[n], hi[j]], inside)
        else:
            ids_lo = [m.vertex(p) for p in lo] if k == 0 else ids_hi
            ids_hi = [m.vertex(p) for p in hi]
            for j in range(segments):
                n = (j + 1) % segments
                m.triangle(ids_lo[j], ids_lo[n], ids_hi[n], inside)
                m.triangle(ids_lo[j], ids_hi[n], ids_hi[j], inside)
    # The ends face down and up: away from a point just inside each.
    y, cx, cz = rings[0][:3]
    m.flat_polygon(loops[0], (cx, y + 1.0, cz))
    y, cx, cz = rings[-1][:3]
    m.flat_polygon(loops[-1], (cx, y - 1.0, cz))


def ellipsoid(m, centre, radii, segments=12, rings=8, top_only=False):
    cx, cy, cz = centre
    rx, ry, rz = radii
    first = 0 if top_only else 1
    bands = []
    for i in range(first, rings):
        a = -math.pi / 2 + math.pi * i / rings if not top_only else math.pi / 2 * i / rings
        bands.append([m.vertex(p) for p in ring_points(cy + ry * math.sin(a), cx, cz,
                                                       rx * math.cos(a), rz * math.cos(a), segments)])
    top = m.vertex((cx, cy + ry, cz))
    for k in range(len(bands) - 1):
        for j in range(segments):
            n = (j + 1) % segments
            m.triangle(bands[k][j], bands[k][n], bands[k + 1][n], centre)
            m.triangle(bands[k][j], bands[k + 1][n], bands[k + 1][j], centre)
    for j in range(segments):
        m.triangle(bands[-1][j], bands[-1][(j + 1) % segments], top, centre)
    if top_only:
        # A dome stands on its rim: the base closes the solid.
        m.flat_polygon([m.positions[v] for v in bands[0]], (cx, cy + ry / 2, cz))
    else:
        bottom = m.vertex((cx, cy - ry, cz))
        for j in range(segments):
            m.triangle(bands[0][j], bands[0][(j + 1) % segments], bottom, centre)


def hexahedron(m, corners, faces="xXyYzZ"):
    """Eight corners, bottom four then top four, each four going round; `faces` picks the sides
    (x: 0-3 side, X: 1-2 side, y: bottom, Y: top, z: 0-1 side, Z: 2-3 side)."""
    inside = tuple(sum(c[i] for c in corners) / 8 for i in range(3))
    b0, b1, b2, b3, t0, t1, t2, t3 = corners
    sides = {"y": [b0, b1, b2, b3], "Y": [t0, t1, t2, t3], "z": [b0, b1, t1, t0],
             "X": [b1, b2, t2, t1], "Z": [b2, b3, t3, t2], "x": [b3, b0, t0, t3]}
    for f in faces:
        m.flat_polygon(sides[f], inside)


def box(m, centre, size, roll=0.0, faces="xXyYzZ"):
    """An axis box, turned by `roll` degrees about the forward axis (a sash across the chest)."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    c, s = math.cos(math.radians(roll)), math.sin(math.radians(roll))

    def at(x, y, z):
        return (cx + x * c - y * s, cy + x * s + y * c, cz + z)

    corners = [at(-hx, -hy, -hz), at(hx, -hy, -hz), at(hx, -hy, hz), at(-hx, -hy, hz),
               at(-hx, hy, -hz), at(hx, hy, -hz), at(hx, hy, hz), at(-hx, hy, hz)]
    hexahedron(m, corners, faces)


def polar(angle, radius, y):
    return (radius * math.cos(angle), y, radius * math.sin(angle))


def squared(angle, radius, y, power=8.0):
    """A point of the rounded square (a superellipse) that meets the circle of `radius` in the
    middle of each side: the old portico and the halls run straight along the Kaaba's faces and
    turn round at the corners."""
    c, s = math.cos(angle), math.sin(angle)
    r = radius / (abs(c) ** power + abs(s) ** power) ** (1.0 / power)
    return (r * c, y, r * s)


# --- the pilgrims --------------------------------------------------------------------------------

def limb(m, points, segments=8):
    """A limb through (x, y, z, radius) points, top to bottom."""
    loft(m, [(y, x, z, r, r) for x, y, z, r in reversed(points)], segments)


def male_pilgrim():
    skin, ihram, hair = Model("male pilgrim, skin"), Model("male pilgrim, Ihram"), Model("male pilgrim, hair")
    covered = Model("male pilgrim, Ihram over both shoulders")
    for side in (-1, 1):
        x = 0.1 * side
        ellipsoid(skin, (x, 0.055, 0.06), (0.045, 0.035, 0.11), 8, 4)        # foot
        limb(skin, [(x, 0.48, 0, 0.058), (x, 0.3, -0.01, 0.052), (x, 0.07, 0, 0.04)])  # shin
    # The body under the cloth: what shows of it is the bare right shoulder and chest.
    loft(skin, [(0.95, 0, 0, 0.15, 0.1), (1.2, 0, 0, 0.16, 0.105), (1.36, 0, 0, 0.19, 0.11),
                (1.44, 0, 0, 0.13, 0.085)], 12)
    loft(skin, [(1.4, 0, 0, 0.05, 0.05), (1.56, 0, 0.01, 0.048, 0.048)], 8)                # neck
    ellipsoid(skin, (0, 1.645, 0.012), (0.085, 0.105, 0.1), 12, 8)                         # head
    ellipsoid(skin, (0, 1.63, 0.11), (0.015, 0.025, 0.02), 6, 4)                           # nose
    for side in (-1, 1):
        x = 0.21 * side
        limb(skin, [(x, 1.4, 0, 0.052), (x + 0.02 * side, 1.12, -0.01, 0.042),
                    (x + 0.03 * side, 0.88, 0.01, 0.033)])
        ellipsoid(skin, (x + 0.035 * side, 0.82, 0.015), (0.028, 0.07, 0.045), 8, 4)      # hand
    ellipsoid(hair, (0, 1.675, -0.012), (0.09, 0.085, 0.1), 12, 6, top_only=True)

    # Izar: wrapped from the waist to below the knees, a little wider at the hem.
    for garment in (ihram, covered):
        loft(garment, [(0.42, 0, 0.005, 0.21, 0.15), (0.7, 0, 0, 0.215, 0.15), (0.92, 0, 0, 0.2, 0.14),
                       (1.02, 0, 0, 0.175, 0.125)], 14)
    # Rida' as worn from the Ihram on and for the prayer: round the back and the chest, over
    # both shoulders and the upper arms.
    loft(covered, [(0.96, 0, 0, 0.17, 0.118), (1.16, 0, 0, 0.175, 0.122), (1.36, 0, 0, 0.205, 0.128),
                   (1.45, 0, 0, 0.15, 0.1)], 14)
    for side in (-1, 1):
        ellipsoid(covered, (0.13 * side, 1.385, 0), (0.1, 0.08, 0.125), 10, 6)
        limb(covered, [(0.215 * side, 1.42, 0, 0.07), (0.225 * side, 1.2, -0.005, 0.062)])
    # Rida' in Idtiba', during the Tawaf: round the chest under the right arm, one end drawn up
    # over the left shoulder.
    loft(ihram, [(0.96, 0, 0, 0.17, 0.118), (1.16, 0, 0, 0.175, 0.122), (1.24, -0.01, 0, 0.18, 0.125)], 14)
    box(ihram, (-0.03, 1.31, 0), (0.46, 0.19, 0.25), roll=-32)
    ellipsoid(ihram, (-0.13, 1.38, 0), (0.1, 0.08, 0.125), 10, 6)                          # on the shoulder
    limb(ihram, [(-0.215, 1.42, 0, 0.07), (-0.225, 1.2, -0.005, 0.062)])                  # over the upper arm
    box(ihram, (-0.1, 1.0, -0.12), (0.16, 0.5, 0.03), roll=8)                             # end falling behind
    return {"male_pilgrim_skin": skin, "male_pilgrim_ihram": ihram, "male_pilgrim_ihram_covered": covered,
            "male_pilgrim_hair": hair}


def female_pilgrim():
    skin, abaya, hijab = Model("female pilgrim, skin"), Model("female pilgrim, abaya"), Model("female pilgrim, hijab")
    # A loose dress to the ankles: the feet show only at the front of the hem.
    loft(abaya, [(0.05, 0, 0.01, 0.26, 0.21), (0.5, 0, 0, 0.23, 0.18), (0.95, 0, 0, 0.195, 0.145),
                 (1.2, 0, 0, 0.185, 0.125), (1.36, 0, 0, 0.2, 0.12), (1.44, 0, 0, 0.1, 0.08)], 16)
    for side in (-1, 1):
        x = 0.205 * side
        limb(abaya, [(x, 1.36, 0, 0.068), (x + 0.02 * side, 1.1, 0.0, 0.065), (x + 0.03 * side, 0.87, 0.01, 0.06)])
        ellipsoid(skin, (x + 0.035 * side, 0.8, 0.015), (0.026, 0.065, 0.042), 8, 4)      # hand
        ellipsoid(skin, (0.09 * side, 0.035, 0.14), (0.04, 0.03, 0.06), 8, 4)             # toes under the hem
    ellipsoid(skin, (0, 1.575, 0.012), (0.08, 0.1, 0.095), 12, 8)                         # head: the face shows
    # The hijab round the head, drawn back from the face, and falling over shoulders and chest.
    ellipsoid(hijab, (0, 1.592, -0.026), (0.097, 0.114, 0.104), 14, 8)
    loft(hijab, [(1.2, 0, -0.005, 0.23, 0.155), (1.3, 0, -0.01, 0.235, 0.15), (1.42, 0, -0.02, 0.16, 0.12),
                 (1.52, 0, -0.025, 0.09, 0.088)], 16)
    return {"female_pilgrim_skin": skin, "female_pilgrim_abaya": abaya, "female_pilgrim_hijab": hijab}


def sandals():
    m = Model("pilgrim sandals")
    for side in (-1, 1):
        box(m, (0.1 * side, 0.0125, 0.065), (0.11, 0.025, 0.28))
        box(m, (0.1 * side, 0.05, 0.09), (0.115, 0.02, 0.05))                             # strap
    return {"pilgrim_sandals": m}


# --- the Haram -----------------------------------------------------------------------------------

# Half the Kaaba's 12.9 m along Z: its north-west face, towards Hijr Ismail, stands at +Z this far
# from the middle (the directions are in docs/content.md).
KAABA_HALF_DEPTH = 6.45


def hijr_ismail():
    """A U of marble, 1.3 m high and 1.5 m thick: a half circle 8.4 m out from the middle of the
    face at its farthest (inside), and straight ends that stop 2.3 m short of the Kaaba, where
    the pilgrims' openings are."""
    m = Model("Hijr Ismail")
    height, inner, outer = 1.3, 4.25, 5.75
    centre_z = KAABA_HALF_DEPTH + 8.4 - inner
    end_z = KAABA_HALF_DEPTH + 2.3
    steps = 16
    for k in range(steps):
        a0, a1 = math.pi * k / steps, math.pi * (k + 1) / steps
        pts = [(r * math.cos(a), 0, centre_z + r * math.sin(a)) for r, a in
               ((inner, a0), (outer, a0), (outer, a1), (inner, a1))]
        hexahedron(m, pts + [(x, height, z) for x, _, z in pts], "xXYzZ")
    for side in (-1, 1):
        xs = (inner * side, outer * side)
        pts = [(xs[0], 0, end_z), (xs[1], 0, end_z), (xs[1], 0, centre_z), (xs[0], 0, centre_z)]
        hexahedron(m, pts + [(x, height, z) for x, _, z in pts], "xXYzZ")
    return {"hijr_ismail": m}


def maqam_ibrahim():
    """The gilded cage on its plinth, round the glass that holds the stone: 1.3 m across, 3 m high,
    standing on the floor at its origin."""
    glass, frame = Model("Maqam Ibrahim, glass"), Model("Maqam Ibrahim, frame")
    loft(glass, [(0.45, 0, 0, 0.56, 0.56), (1.55, 0, 0, 0.56, 0.56), (1.95, 0, 0, 0.42, 0.42)], 8, flat=True,
         turn=math.pi / 8)
    loft(frame, [(0.3, 0, 0, 0.68, 0.68), (0.45, 0, 0, 0.66, 0.66)], 8, flat=True, turn=math.pi / 8)
    loft(frame, [(1.55, 0, 0, 0.63, 0.63), (1.65, 0, 0, 0.63, 0.63)], 8, flat=True, turn=math.pi / 8)
    loft(frame, [(1.95, 0, 0, 0.5, 0.5), (2.05, 0, 0, 0.5, 0.5), (2.5, 0, 0, 0.3, 0.3),
                 (2.75, 0, 0, 0.06, 0.06)], 8, flat=True, turn=math.pi / 8)
    for j in range(8):
        a = 2 * math.pi * j / 8 + math.pi / 8
        x, z = 0.575 * math.cos(a), 0.575 * math.sin(a)
        loft(frame, [(0.45, x, z, 0.035, 0.035), (1.55, x, z, 0.035, 0.035)], 4, flat=True)
    ellipsoid(frame, (0, 2.85, 0), (0.08, 0.1, 0.08), 6, 4)
    return {"maqam_glass": glass, "maqam_frame": frame}


def arcade(walls, inner, outer, bays, base, spring, beam, roof, pier_width, steps, domes=None, polar=polar):
    """One storey of pointed arches on piers round the Kaaba, the ring's centre, with a flat roof;
    each arch is drawn in `steps` straight pieces, and `domes` gets a small dome over each bay, as
    on the old porticoes of the mosque. The scene draws these rings whole every frame, on phones
    and software renderers too: every triangle here counts."""
    pier = pier_width / inner  # angle
    lean = 0.35  # each half of an arch is a circle centred this far (in half-openings) past the middle
    for b in range(bays):
        a0 = 2 * math.pi * b / bays
        a1 = 2 * math.pi * (b + 1) / bays
        # The pier, seen from the Mataf and through the arches beside it.
        p = [polar(a0, inner, base), polar(a0 + pier, inner, base), polar(a0 + pier, outer, base), polar(a0, outer, base)]
        hexahedron(walls, p + [(x, beam, z) for x, _, z in p], "xXzZ")
        half = (a1 - a0 - pier) / 2 * inner

        def arch_height(t):
            s = abs(2 * t - 1)  # 1 at the piers, 0 at the crown
            return spring + half * math.sqrt(max((1 + lean) ** 2 - (s + lean) ** 2, 0.0))

        for k in range(steps):
            g0 = a0 + pier + (a1 - a0 - pier) * k / steps
            g1 = a0 + pier + (a1 - a0 - pier) * (k + 1) / steps
            h0, h1 = arch_height(k / steps), arch_height((k + 1) / steps)
            bottom = [polar(g0, inner, h0), polar(g1, inner, h1), polar(g1, outer, h1), polar(g0, outer, h0)]
            top = [polar(g0, inner, beam), polar(g1, inner, beam), polar(g1, outer, beam), polar(g0, outer, beam)]
            hexahedron(walls, bottom + top, "yzZ")
        # The roof over the bay, with a cornice standing out over the arches.
        r = [polar(a0, inner - 0.4, beam), polar(a1, inner - 0.4, beam), polar(a1, outer, beam), polar(a0, outer, beam)]
        hexahedron(walls, r + [(x, roof, z) for x, _, z in r], "yYzZ")
        if domes is not None:
            cx, _, cz = polar((a0 + a1) / 2, (inner + outer) / 2, 0)
            ellipsoid(domes, (cx, roof, cz), (2.1, 2.0, 2.1), 8, 3, top_only=True)
            # The finial on each dome.
            loft(domes, [(roof + 1.9, cx, cz, 0.12, 0.12), (roof + 2.7, cx, cz, 0.04, 0.04)], 4, flat=True)


def colonnade():
    """The old portico round the Mataf: one storey of pointed arches with a small dome over each
    bay, running straight along the four sides and turning round at the corners, 47 m out from
    the Kaaba's middle at the middle of each side."""
    walls, domes = Model("colonnade"), Model("colonnade domes")
    arcade(walls, 47.0, 53.0, 64, 0.0, 5.0, 8.6, 9.4, 1.3, 6, domes, polar=squared)
    return {"colonnade": walls, "colonnade_domes": domes}


def haram_halls():
    """The halls of the later expansions behind the porticoes: two storeys of arcades, and the
    shaded inside of the halls seen through them (a file of its own, for its darker colour)."""
    halls, inside = Model("Haram halls"), Model("Haram halls, inside")
    inner, outer, bays = 66.0, 74.0, 56
    arcade(halls, inner, outer, bays, 0.0, 6.5, 10.5, 11.3, 1.8, 4, polar=squared)
    arcade(halls, inner, outer, bays, 11.3, 16.8, 20.2, 21.6, 1.8, 4, polar=squared)
    # A parapet along the roof's edge, broken by a taller block over every fourth pier.
    for b in range(bays):
        a0, a1 = 2 * math.pi * b / bays, 2 * math.pi * (b + 1) / bays
        top = 23.6 if b % 4 == 0 else 22.6
        p = [squared(a0, inner - 0.2, 21.6), squared(a1, inner - 0.2, 21.6), squared(a1, inner + 0.6, 21.6),
             squared(a0, inner + 0.6, 21.6)]
        hexahedron(halls, p + [(x, top, z) for x, _, z in p], "xXYzZ")
    # A wall round the back, whose inward faces show through the arches.
    segments = 56
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        p = [squared(a0, outer, 0), squared(a1, outer, 0), squared(a1, outer + 1.0, 0), squared(a0, outer + 1.0, 0)]
        hexahedron(inside, p + [(x, 21.6, z) for x, _, z in p])
    return {"haram_halls": halls, "haram_halls_inside": inside}


def haram_floor():
    """The paving round the Mataf out to the horizon, a ring that leaves the Mataf's disc to the
    Mataf: on a software renderer every pixel drawn twice is paid for twice."""
    m = Model("Haram floor")
    segments, inner, outer = 48, 43.5, 400.0
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        p = [polar(a0, inner, -0.05), polar(a1, inner, -0.05), polar(a1, outer, -0.05), polar(a0, outer, -0.05)]
        hexahedron(m, p + [(x, 0.0, z) for x, _, z in p], "yYzZ")
    return {"haram_floor": m}


def minaret():
    """A minaret about 95 m high on a square base, with three balconies and a pointed cap; the
    gold finial with its crescent is a file of its own."""
    body, finial = Model("minaret"), Model("minaret finial")
    # A square shaft a seventh as wide as it is tall below the first balcony, then octagonal
    # stages, each narrower, as the mosque's minarets stand.
    loft(body, [(0, 0, 0, 7.4, 7.4), (2.0, 0, 0, 7.4, 7.4), (2.4, 0, 0, 6.6, 6.6), (30, 0, 0, 6.6, 6.6)], 4,
         flat=True, turn=math.pi / 4)
    sections = [(30, 6.6, 32.0, 4.4, 55, 4.1), (55, 5.6, 57.0, 3.8, 75, 3.5), (75, 4.8, 76.8, 3.2, 84, 3.0)]
    for y0, balcony, y1, r0, y2, r2 in sections:
        loft(body, [(y0 - 1.2, 0, 0, r0 * 0.98, r0 * 0.98), (y0, 0, 0, balcony, balcony), (y1, 0, 0, balcony, balcony)],
             8, flat=True, turn=math.pi / 8)
        loft(body, [(y1, 0, 0, r0, r0), (y2, 0, 0, r2, r2)], 8, flat=True, turn=math.pi / 8)
    loft(body, [(84, 0, 0, 3.4, 3.4), (85.5, 0, 0, 3.4, 3.4), (86, 0, 0, 3.0, 3.0), (94, 0, 0, 0.25, 0.25)],
         8, flat=True, turn=math.pi / 8)
    ellipsoid(finial, (0, 94.6, 0), (0.55, 0.6, 0.55), 8, 4)
    loft(finial, [(94.0, 0, 0, 0.15, 0.15), (97.6, 0, 0, 0.12, 0.12)], 6, flat=True)
    # The crescent opens upwards, facing the same way from every side: a half ring of short bars.
    steps = 7
    for k in range(steps):
        a0 = math.pi + math.pi * k / steps
        a1 = math.pi + math.pi * (k + 1) / steps
        cy = 98.6
        outer, inner = 0.9, 0.65 + 0.2 * abs(math.sin((a0 + a1) / 2))
        pts = [(outer * math.cos(a0), cy + outer * math.sin(a0)), (outer * math.cos(a1), cy + outer * math.sin(a1)),
               (inner * math.cos(a1), cy + inner * math.sin(a1)), (inner * math.cos(a0), cy + inner * math.sin(a0))]
        hexahedron(finial, [(x, y, -0.1) for x, y in pts] + [(x, y, 0.1) for x, y in pts])
    return {"minaret": body, "minaret_finial": finial}


def clock_tower():
    """The clock tower south of the mosque: a wide podium of hotel towers, the tower rising from
    it to the clock, the clock's stage and the spire with its crescent, about 600 m in all. Far
    off and hazy, so a few boxes do."""
    tower, faces = Model("clock tower"), Model("clock tower faces")
    box(tower, (0, 40, 0), (150, 80, 90))
    for x, z, h in ((-55, -20, 190), (55, -20, 170), (-50, 30, 150), (52, 28, 160)):
        box(tower, (x, h / 2, z), (30, h, 30))
        box(tower, (x, h + 4, z), (24, 8, 24))
    box(tower, (0, 200, 0), (52, 400, 52))
    box(tower, (0, 405, 0), (58, 10, 58))
    box(tower, (0, 455, 0), (48, 90, 48))
    loft(tower, [(500, 0, 0, 22, 22), (540, 0, 0, 12, 12), (560, 0, 0, 8, 8)], 8, flat=True, turn=math.pi / 8)
    loft(tower, [(560, 0, 0, 3, 3), (590, 0, 0, 1.2, 1.2)], 6, flat=True)
    loft(tower, [(500, 0, 0, 24, 24), (500.5, 0, 0, 24, 24)], 4, flat=True, turn=math.pi / 4)
    # A clock on each of the four sides, standing a little out from the stage.
    for angle in (0, 90, 180, 270):
        a = math.radians(angle)
        cx, cz = 24.2 * math.sin(a), 24.2 * math.cos(a)
        size = (40, 40, 0.6) if angle % 180 == 0 else (0.6, 40, 40)
        box(faces, (cx, 455, cz), size)
    ellipsoid(faces, (0, 594, 0), (4, 4, 4), 8, 4)
    return {"clock_tower": tower, "clock_tower_faces": faces}


def black_stone_frame():
    """The silver frame round the Black Stone: an oval ring, wider below than above, its hole
    showing the stone. Unit size, its front at +Z; the scene scales it to the frame's size."""
    m = Model("Black Stone frame")
    steps = 24
    for k in range(steps):
        a0, a1 = 2 * math.pi * k / steps, 2 * math.pi * (k + 1) / steps

        def ring(a, outer):
            # The lower half of the oval hangs lower, as the frame's does.
            ry = (0.5 if math.sin(a) < 0 else 0.46) if outer else (0.27 if math.sin(a) < 0 else 0.25)
            rx = 0.5 if outer else 0.27
            return rx * math.cos(a), ry * math.sin(a) + (0.0 if outer else -0.02)

        pts = []
        for a, outer in ((a0, False), (a0, True), (a1, True), (a1, False)):
            x, y = ring(a, outer)
            pts.append((x, y))
        back = [(x, y, -0.5) for x, y in pts]
        front = [(x * (0.94 if i in (1, 2) else 1.06), y * (0.94 if i in (1, 2) else 1.06), 0.5)
                 for i, (x, y) in enumerate(pts)]
        # Corners go bottom (back) then top (front): the hexahedron's "bottom" is the back face.
        hexahedron(m, back + front)
    return {"black_stone_frame": m}


def floor_arrow():
    """Two chevrons one behind the other, 2 cm proud of the floor, pointing along +Z."""
    m = Model("floor arrow")
    for z0 in (-0.45, 0.25):
        for side in (-1, 1):
            a, b = (side * 0.55, -0.2 + z0), (0.0, 0.35 + z0)
            w = 0.13
            pts = [(a[0], 0, a[1] - w), (b[0], 0, b[1] - w), (b[0], 0, b[1] + w), (a[0], 0, a[1] + w)]
            hexahedron(m, pts + [(x, 0.02, z) for x, _, z in pts])
    return {"floor_arrow": m}


def signed_volume(m):
    total = 0.0
    for a, b, c in m.triangles:
        total += dot(m.positions[a], cross(m.positions[b], m.positions[c]))
    return total / 6


def main():
    models = {}
    for make in (male_pilgrim, female_pilgrim, sandals, hijr_ismail, maqam_ibrahim, colonnade,
                 haram_halls, haram_floor, minaret, clock_tower, black_stone_frame, floor_arrow):
        models.update(make())
    OUT.mkdir(parents=True, exist_ok=True)
    for name, model in sorted(models.items()):
        # Faces turned outward enclose a positive volume; a negative one means a shape built
        # inside out.
        if signed_volume(model) <= 0:
            sys.exit(f"make_models: {name} is turned inside out")
        (OUT / f"{name}.obj").write_text(model.obj_text(), encoding="utf-8")
        print(f"{name}.obj: {len(model.triangles)} triangles")


if __name__ == "__main__":
    main()
