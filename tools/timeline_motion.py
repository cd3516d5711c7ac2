"""Motions of the figures and the camera of a scripted animation, and the timeline data they
become; used by make_timelines.py.

Positions are the scene's (+Y up, +Z forward, +X right), yaws turn +Z about +Y in degrees, and
a camera looks along its +Z. Every motion is a function of time that the track builders sample
every STEP seconds into linear keys (the engine then plays exactly what is described here),
dropping the keys that lie on the line between their neighbours.
"""

import json
import math

STEP = 0.2  # seconds between written keys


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
    def place(where, t):
        return where(t) if callable(where) else where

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
