#!/usr/bin/env python3
"""Reads back the glTF binaries the Blender tools write and checks what the engine relies on.

    tools/check_glb.py                      every .glb in data/media/models
    tools/check_glb.py FILE.glb ...         the named files
    tools/check_glb.py --quiet              only problems

For each file: the header and chunks, nodes and meshes, the skin's joints (named, with inverse
bind matrices, at most four weights a vertex), each mesh's morph targets (count and names), the
animations (names, lengths; keys in time order; the looping clips ending where they begin), and
the extent of the model at rest. The pilgrims must carry the
joints and clips of EXPECTED_*; the garments their shape keys. Exits 1 on any problem.
"""

import json
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODELS = ROOT / "data/media/models"

EXPECTED_JOINTS = ["hips", "spine", "chest", "neck", "head",
                   "shoulder_L", "upper_arm_L", "forearm_L", "hand_L",
                   "shoulder_R", "upper_arm_R", "forearm_R", "hand_R",
                   "thigh_L", "shin_L", "foot_L", "thigh_R", "shin_R", "foot_R"]
EXPECTED_CLIPS = ["idle", "walk", "ramal", "raise_hand", "touch_yamani", "two_rakahs"]
LOOPS = {"idle", "walk", "ramal"}
EXPECTED_MESHES = {
    "pilgrim_male.glb": ["Body", "Hair", "Sandals", "Izar", "Rida_Covered", "Rida_Idtiba"],
    "pilgrim_female.glb": ["Body", "Hair", "Sandals", "Abaya", "Hijab"],
}
# The least number of morph targets each garment needs: the draping sweeps index them.
EXPECTED_SHAPES = {"redda.glb": 3, "ezar.glb": 9}
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
FORMATS = {5126: "f", 5125: "I", 5123: "H", 5121: "B"}


def read(path):
    data = path.read_bytes()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise ValueError(f"not a glTF 2 binary of its own length (header {magic!r} v{version}, {length} bytes)")
    offset, doc, binary = 12, None, b""
    while offset < len(data):
        size, kind = struct.unpack_from("<II", data, offset)
        chunk = data[offset + 8:offset + 8 + size]
        if kind == 0x4E4F534A:
            doc = json.loads(chunk)
        elif kind == 0x004E4942:
            binary = chunk
        offset += 8 + size
    if doc is None:
        raise ValueError("no JSON chunk")
    return doc, binary


def accessor_values(doc, binary, index):
    acc = doc["accessors"][index]
    view = doc["bufferViews"][acc["bufferView"]]
    width = COMPONENTS[acc["type"]]
    fmt = FORMATS[acc["componentType"]]
    size = struct.calcsize(fmt)
    stride = view.get("byteStride", size * width)
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    out = []
    for i in range(acc["count"]):
        out.append(struct.unpack_from("<" + fmt * width, binary, start + i * stride))
    return out


def check(path):
    problems, lines = [], []
    doc, binary = read(path)
    nodes, meshes = doc.get("nodes", []), doc.get("meshes", [])
    lines.append(f"{path.name}: {path.stat().st_size} bytes, {len(nodes)} nodes, {len(meshes)} meshes, "
                 f"{len(doc.get('accessors', []))} accessors, {len(doc.get('materials', []))} materials")
    low, high = [1e9] * 3, [-1e9] * 3
    for mesh in meshes:
        prims = mesh["primitives"]
        counts = [doc["accessors"][p["attributes"]["POSITION"]]["count"] for p in prims]
        targets = len(prims[0].get("targets", []))
        names = mesh.get("extras", {}).get("targetNames", [])
        lines.append(f"  mesh {mesh['name']}: {sum(counts)} vertices, {targets} morph targets"
                     + (f" {names}" if names else ""))
        for p in prims:
            acc = doc["accessors"][p["attributes"]["POSITION"]]
            low = [min(a, b) for a, b in zip(low, acc["min"])]
            high = [max(a, b) for a, b in zip(high, acc["max"])]
            if "JOINTS_1" in p["attributes"]:
                problems.append(f"mesh {mesh['name']} has more than four weights a vertex")
            if "WEIGHTS_0" in p["attributes"]:
                for w in accessor_values(doc, binary, p["attributes"]["WEIGHTS_0"]):
                    if abs(sum(w) - 1) > 0.01:
                        problems.append(f"mesh {mesh['name']}: weights that add to {sum(w):.3f}")
                        break
            if len(p.get("targets", [])) != targets:
                problems.append(f"mesh {mesh['name']}: primitives with different morph target counts")
        if names and len(names) != targets:
            problems.append(f"mesh {mesh['name']}: {len(names)} target names for {targets} targets")
    lines.append(f"  extent: x {low[0]:.3f}..{high[0]:.3f}, y {low[1]:.3f}..{high[1]:.3f}, z {low[2]:.3f}..{high[2]:.3f}")
    for skin in doc.get("skins", []):
        joints = [nodes[j]["name"] for j in skin["joints"]]
        lines.append(f"  skin: {len(joints)} joints {joints}")
        if "inverseBindMatrices" not in skin or doc["accessors"][skin["inverseBindMatrices"]]["count"] != len(joints):
            problems.append("skin without one inverse bind matrix a joint")
        if path.name in EXPECTED_MESHES and sorted(joints) != sorted(EXPECTED_JOINTS):
            problems.append(f"joints {sorted(set(EXPECTED_JOINTS) ^ set(joints))} differ from the documented set")
    clips = {}
    for anim in doc.get("animations", []):
        length = max(doc["accessors"][s["input"]]["max"][0] for s in anim["samplers"])
        clips[anim["name"]] = length
        for channel in anim["channels"]:
            sampler = anim["samplers"][channel["sampler"]]
            times = accessor_values(doc, binary, sampler["input"])
            values = accessor_values(doc, binary, sampler["output"])
            target = nodes[channel["target"]["node"]]["name"]
            if len(times) != len(values) or any(b <= a for (a,), (b,) in zip(times, times[1:])):
                problems.append(f"clip {anim['name']}: the keys of {target} are out of step with their times")
                break
            # A looping clip ends where it began, or the loop jumps.
            if anim["name"] in LOOPS and max(abs(abs(a) - abs(b)) for a, b in zip(values[0], values[-1])) > 1e-3:
                problems.append(f"clip {anim['name']}: {target} {channel['target']['path']} does not close the loop")
                break
    if clips:
        lines.append("  animations: " + ", ".join(f"{n} {t:.2f} s" for n, t in clips.items()))
    if path.name in EXPECTED_MESHES:
        missing = [c for c in EXPECTED_CLIPS if c not in clips]
        if missing:
            problems.append(f"clips missing: {missing}")
        if not doc.get("skins"):
            problems.append("no skin")
        mesh_names = [m["name"] for m in meshes]
        for name in EXPECTED_MESHES[path.name]:
            if name not in mesh_names:
                problems.append(f"mesh {name} missing")
        if not 1.6 <= high[1] - low[1] <= 1.85:
            problems.append(f"height {high[1] - low[1]:.3f} m outside 1.60..1.85")
        if abs(low[1]) > 0.02:
            problems.append(f"the soles are {low[1]:.3f} m off the origin")
    if path.name in EXPECTED_SHAPES:
        most = max((len(m["primitives"][0].get("targets", [])) for m in meshes), default=0)
        if most < EXPECTED_SHAPES[path.name]:
            problems.append(f"{most} morph targets, the draping needs {EXPECTED_SHAPES[path.name]}")
    return lines, problems


def main(argv):
    quiet = "--quiet" in argv
    files = [pathlib.Path(a) for a in argv if not a.startswith("--")] or sorted(MODELS.glob("*.glb"))
    failed = False
    for path in files:
        try:
            lines, problems = check(path)
        except (OSError, ValueError, KeyError, struct.error) as error:
            lines, problems = [f"{path.name}:"], [f"cannot be read: {error}"]
        if not quiet:
            print("\n".join(lines))
        for problem in problems:
            print(f"{path.name}: {problem}")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
