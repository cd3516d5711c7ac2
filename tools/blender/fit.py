"""Cloth fitted round a body: rings along a straight path that a sheet pulled round the body's
points would take (their convex hull, widened and shared out between neighbouring rings), cut
to hems, and turned into meshes. Used for every garment of the pilgrims and the Ihram sheets.
"""

import math

import numpy as np

from figure import drop_loose, mesh_object


def frame_of(tangent):
    t = np.asarray(tangent, float)
    t = t / np.linalg.norm(t)
    # `u` points to the figure's left (+X) where the path goes up or down; (u, v, t) is right-handed.
    ref = np.array([1.0, 0, 0]) if abs(t[0]) < 0.9 else np.array([0, 0, 1.0])
    u = ref - (ref @ t) * t
    u /= np.linalg.norm(u)
    v = np.cross(t, u)
    return t, u, v


def convex_hull(points):
    """The corners of the 2D convex hull, anticlockwise (monotone chain)."""
    pts = sorted(set(map(tuple, np.round(points, 6))))
    if len(pts) < 3:
        return np.array(pts)

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (p[1] - out[-2][1])
                                     - (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(p)
        return out

    lower, upper = half(pts), half(reversed(pts))
    return np.array(lower[:-1] + upper[:-1])


def hull_reach(hull, angles, fallback):
    """How far a ray from the origin at each angle runs before it leaves the hull."""
    if len(hull) < 3:
        return np.full(len(angles), fallback)
    out = np.zeros(len(angles))
    a, b = hull, np.roll(hull, -1, axis=0)
    for k, angle in enumerate(angles):
        d = np.array([math.cos(angle), math.sin(angle)])
        e = b - a
        denom = d[0] * e[:, 1] - d[1] * e[:, 0]
        with np.errstate(divide="ignore", invalid="ignore"):
            t = (a[:, 0] * e[:, 1] - a[:, 1] * e[:, 0]) / denom
            w = (a[:, 0] * d[1] - a[:, 1] * d[0]) / denom
        ok = (np.abs(denom) > 1e-12) & (t > 0) & (w >= -1e-9) & (w <= 1 + 1e-9)
        out[k] = t[ok].max() if ok.any() else fallback
    return out


def fitted_tube(body_points, path, sectors=48, slab=0.02, offset=0.012, grow=None, fallback=0.05, passes=6):
    """Rings round the body along the straight `path` (centres): each ring is the outline of the
    body points near its plane as a cloth pulled round them would take it (their convex hull),
    plus `offset` and `grow(i)` metres. Returns the ring vertices (rings x sectors x 3)."""
    path = np.array([np.asarray(p, float) for p in path])
    t, u, v = frame_of(path[-1] - path[0])
    angles = -math.pi + 2 * math.pi * (np.arange(sectors) + 0.5) / sectors
    fit = []
    for c in path:
        rel = body_points - c
        near = np.abs(rel @ t) < slab
        flat = np.stack([rel[near] @ u, rel[near] @ v], axis=1)
        fit.append(hull_reach(convex_hull(flat), angles, fallback) if len(flat) >= 3 else np.full(sectors, fallback))
    fit = np.array(fit)
    # Neighbouring rings share out their widths so that the cloth falls rather than steps; a
    # ring only ever grows, so nothing of the body comes through.
    floor = fit.copy()
    for _ in range(passes):
        fit[1:-1] = np.maximum(floor[1:-1], (fit[:-2] + 2 * fit[1:-1] + fit[2:]) / 4)
    fit += offset
    if grow:
        fit += np.array([grow(i) for i in range(len(path))])[:, None]
    return path[:, None, :] + fit[:, :, None] * (np.cos(angles)[None, :, None] * u + np.sin(angles)[None, :, None] * v)


def trim(rings, path, low=None, high=None):
    """The tube of upright `rings` cut to run, round each column, from the height low(x, y) to
    high(x, y) (functions of where the column stands): each column's rings are spaced again over
    that span and take the tube's width there, so the edges are smooth curves, not steps."""
    path = np.asarray(path, float)
    z = path[:, 2]
    order = np.argsort(z)
    out = rings.copy()
    for s in range(rings.shape[1]):
        rel = rings[order, s, :2] - path[order, None, :2].reshape(-1, 2)
        x, y = rings[:, s, 0].mean(), rings[:, s, 1].mean()
        z0 = max(z.min(), low(x, y)) if low else z.min()
        z1 = min(z.max(), high(x, y)) if high else z.max()
        z1 = max(z1, z0 + 0.01)
        new_z = np.linspace(z0, z1, len(z))[np.argsort(order)]
        for k in range(2):
            out[:, s, k] = np.interp(new_z, z[order], rel[:, k]) + np.interp(new_z, z[order], path[order, k])
        out[:, s, 2] = new_z
    return out


def tube_faces(ring_count, sectors, keep=None):
    faces = []
    for i in range(ring_count - 1):
        for s in range(sectors):
            if keep and not keep(i, s):
                continue
            a, b = i * sectors + s, i * sectors + (s + 1) % sectors
            faces.append((a, a + sectors, b + sectors, b))
    return faces


def tube_object(name, rings, keep=None, flip=True, drop=True):
    ring_count, sectors = rings.shape[0], rings.shape[1]
    faces = tube_faces(ring_count, sectors, keep)
    if flip:  # the faces as tube_faces makes them look inwards
        faces = [tuple(reversed(f)) for f in faces]
    obj = mesh_object(name, rings.reshape(-1, 3), faces)
    if drop:
        drop_loose(obj)
    return obj


def line(a, b, count):
    a, b = np.asarray(a, float), np.asarray(b, float)
    return [a + (b - a) * i / (count - 1) for i in range(count)]
