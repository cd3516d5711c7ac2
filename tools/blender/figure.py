"""The pieces the Blender tools share: an empty scene, the pilgrims' skeleton, a body grown by the
skin modifier, meshes and materials, skin weights, and the glTF export (the garments' fitting
is fit.py).

Everything here is built in Blender's axes (+Z up, the figure facing -Y, its left hand at +X);
the glTF exporter turns that into glTF's (+Y up, facing +Z, left hand at +X). Sizes are metres,
the origin is between the soles. Nothing depends on the clock or on a random seed, so the same
Blender writes the same bytes.
"""

import math

import bpy
import numpy as np
from mathutils import Vector

FPS = 30

# Joint name -> (parent, head, tail) of the male figure in its rest pose: standing, arms hanging a
# little away from the body so that skin and sleeves keep apart.
MALE_JOINTS = {
    "hips": (None, (0, 0, 0.95), (0, 0, 1.05)),
    "spine": ("hips", (0, 0, 1.05), (0, 0, 1.22)),
    "chest": ("spine", (0, 0, 1.22), (0, 0, 1.42)),
    "neck": ("chest", (0, 0.005, 1.45), (0, 0.0, 1.55)),
    "head": ("neck", (0, 0.0, 1.55), (0, 0.0, 1.76)),
    "shoulder_L": ("chest", (0.03, 0, 1.40), (0.17, 0.01, 1.42)),
    "upper_arm_L": ("shoulder_L", (0.19, 0.01, 1.415), (0.245, 0.01, 1.145)),
    "forearm_L": ("upper_arm_L", (0.245, 0.01, 1.145), (0.28, -0.025, 0.905)),
    "hand_L": ("forearm_L", (0.28, -0.025, 0.905), (0.295, -0.035, 0.75)),
    "thigh_L": ("hips", (0.09, 0, 0.91), (0.1, -0.01, 0.5)),
    "shin_L": ("thigh_L", (0.1, -0.01, 0.5), (0.1, 0.015, 0.085)),
    "foot_L": ("shin_L", (0.1, 0.015, 0.085), (0.1, -0.13, 0.02)),
}
for _name in list(MALE_JOINTS):
    if _name.endswith("_L"):
        _p, _h, _t = MALE_JOINTS[_name]
        MALE_JOINTS[_name[:-2] + "_R"] = (_p[:-2] + "_R" if _p.endswith("_L") else _p,
                                          (-_h[0], _h[1], _h[2]), (-_t[0], _t[1], _t[2]))

JOINT_ORDER = ["hips", "spine", "chest", "neck", "head",
               "shoulder_L", "upper_arm_L", "forearm_L", "hand_L",
               "shoulder_R", "upper_arm_R", "forearm_R", "hand_R",
               "thigh_L", "shin_L", "foot_L", "thigh_R", "shin_R", "foot_R"]


def empty_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    return scene


def scaled_joints(joints, height_scale, width_scale):
    """The same skeleton, taller or shorter, narrower or wider across."""
    out = {}
    for name, (parent, head, tail) in joints.items():
        out[name] = (parent, (head[0] * width_scale, head[1] * height_scale, head[2] * height_scale),
                     (tail[0] * width_scale, tail[1] * height_scale, tail[2] * height_scale))
    return out


def link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj


def armature(name, joints):
    data = bpy.data.armatures.new(name)
    obj = link(bpy.data.objects.new(name, data))
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for joint in JOINT_ORDER:
        parent, head, tail = joints[joint]
        bone = data.edit_bones.new(joint)
        bone.head, bone.tail = Vector(head), Vector(tail)
        # Rolls that keep every bone's X axis to the figure's left, so a bend is one axis.
        bone.align_roll(Vector((0, -1, 0)) if abs(tail[2] - head[2]) > abs(tail[1] - head[1]) else Vector((0, 0, 1)))
        if parent:
            bone.parent = data.edit_bones[parent]
            bone.use_connect = (Vector(data.edit_bones[parent].tail) - Vector(head)).length < 1e-4
    bpy.ops.object.mode_set(mode="OBJECT")
    for pose_bone in obj.pose.bones:
        pose_bone.rotation_mode = "QUATERNION"
    return obj


def mesh_object(name, verts, faces, smooth=True):
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([tuple(v) for v in verts], [], [tuple(f) for f in faces])
    mesh.update()
    if smooth:
        mesh.polygons.foreach_set("use_smooth", [True] * len(mesh.polygons))
    return link(bpy.data.objects.new(name, mesh))


def apply_modifiers(obj):
    bpy.context.view_layer.objects.active = obj
    for obj_ in bpy.context.view_layer.objects:
        obj_.select_set(obj_ == obj)
    for modifier in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=modifier.name)


def skin_body(name, points, edges, root=0, levels=2):
    """A smooth body grown round a stick figure: points are (x, y, z, radius across, radius deep)."""
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([p[:3] for p in points], edges, [])
    obj = link(bpy.data.objects.new(name, mesh))
    obj.modifiers.new("skin", "SKIN")
    for i, p in enumerate(points):
        vertex = mesh.skin_vertices[0].data[i]
        vertex.radius = (p[3], p[4])
        vertex.use_root = i == root
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = sub.render_levels = levels
    apply_modifiers(obj)
    obj.data.polygons.foreach_set("use_smooth", [True] * len(obj.data.polygons))
    return obj


def ellipsoid(name, centre, radii, rings=16, segments=24, top_only=False, lowest=-1.0):
    """A UV ellipsoid; `top_only` keeps the part above `lowest` (-1 bottom, 1 top, in its own units)."""
    verts, faces = [], []
    start = math.asin(max(-1.0, min(1.0, lowest))) if top_only else -math.pi / 2
    ring_count = rings + 1
    for i in range(ring_count):
        lat = start + (math.pi / 2 - start) * i / rings
        for j in range(segments):
            lon = 2 * math.pi * j / segments
            verts.append((centre[0] + radii[0] * math.cos(lat) * math.cos(lon),
                          centre[1] + radii[1] * math.cos(lat) * math.sin(lon),
                          centre[2] + radii[2] * math.sin(lat)))
    for i in range(rings):
        for j in range(segments):
            a, b = i * segments + j, i * segments + (j + 1) % segments
            faces.append((a, b, b + segments, a + segments))
    obj = mesh_object(name, verts, faces)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.mesh.remove_doubles(threshold=1e-5)
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def join(objects, name):
    for obj in bpy.context.view_layer.objects:
        obj.select_set(obj in objects)
    bpy.context.view_layer.objects.active = objects[0]
    bpy.ops.object.join()
    objects[0].name = objects[0].data.name = name
    return objects[0]


def material(name, colour, rough=0.8):
    mat = bpy.data.materials.get(name) or bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    rgb = tuple(int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    linear = tuple(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb)
    bsdf.inputs["Base Color"].default_value = (*linear, 1.0)
    bsdf.inputs["Roughness"].default_value = rough
    # glTF's defaults, so that the file needs no material extensions.
    bsdf.inputs["Specular"].default_value = 0.5
    bsdf.inputs["IOR"].default_value = 1.5
    mat.diffuse_color = (*linear, 1.0)
    mat.use_backface_culling = False
    return mat


def set_material(obj, mat):
    obj.data.materials.clear()
    obj.data.materials.append(mat)


def verts_of(obj):
    co = np.zeros(len(obj.data.vertices) * 3)
    obj.data.vertices.foreach_get("co", co)
    return co.reshape(-1, 3)


# --- skin weights ---------------------------------------------------------------------------------

def segment_distance(points, a, b):
    """Distance of each point to the segment a-b, and where along it (0..1) the nearest point is."""
    ab = np.asarray(b) - np.asarray(a)
    t = np.clip(((points - a) @ ab) / max(ab @ ab, 1e-12), 0.0, 1.0)
    nearest = np.asarray(a) + t[:, None] * ab
    return np.linalg.norm(points - nearest, axis=1), t


def bone_distances(points, joints, radii):
    """Distance of each point to each bone's surface (the bone as a tapered capsule)."""
    out = np.zeros((len(points), len(JOINT_ORDER)))
    for k, name in enumerate(JOINT_ORDER):
        _, head, tail = joints[name]
        d, t = segment_distance(points, np.array(head), np.array(tail))
        r0, r1 = radii[name]
        out[:, k] = d - (r0 + (r1 - r0) * t)
    return out


def skin_to(obj, arm, joints, radii, softness=0.02, only=None, bias=None):
    """Weights that fall off with the distance to each bone's surface: a point well inside one limb
    follows that limb alone, one near a joint shares between the bones that meet there. `only`
    limits the bones a garment may follow; `bias` adds metres of distance to some bones."""
    points = verts_of(obj)
    dist = bone_distances(points, joints, radii)
    for k, name in enumerate(JOINT_ORDER):
        if only is not None and name not in only:
            dist[:, k] = 1e3
        if bias and name in bias:
            dist[:, k] += bias[name]
    nearest = dist.min(axis=1, keepdims=True)
    weights = np.exp(-(dist - nearest) / softness)
    order = np.argsort(-weights, axis=1, kind="stable")[:, :4]
    obj.vertex_groups.clear()
    groups = [obj.vertex_groups.new(name=name) for name in JOINT_ORDER]
    for v in range(len(points)):
        top = [k for k in order[v] if weights[v, k] > 0.02]
        total = sum(weights[v, k] for k in top)
        for k in top:
            groups[k].add([v], float(round(weights[v, k] / total, 4)), "REPLACE")
    modifier = obj.modifiers.new("armature", "ARMATURE")
    modifier.object = arm
    obj.parent = arm


def drop_loose(obj):
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="DESELECT")
    bpy.ops.mesh.select_loose()
    bpy.ops.mesh.delete(type="VERT")
    bpy.ops.object.mode_set(mode="OBJECT")


def delete_vertices(obj, mask):
    import bmesh
    mesh = bmesh.new()
    mesh.from_mesh(obj.data)
    mesh.verts.ensure_lookup_table()
    bmesh.ops.delete(mesh, geom=[mesh.verts[i] for i in np.nonzero(mask)[0]], context="VERTS")
    mesh.to_mesh(obj.data)
    mesh.free()


def cap(obj, ring, tip):
    """Closes the open end `ring` (vertex indices in order) with a fan round a new vertex `tip`."""
    import bmesh
    mesh = bmesh.new()
    mesh.from_mesh(obj.data)
    mesh.verts.ensure_lookup_table()
    around = [mesh.verts[i] for i in ring]
    centre = mesh.verts.new(tip)
    for a, b in zip(around, around[1:] + around[:1]):
        mesh.faces.new((b, a, centre))
    mesh.to_mesh(obj.data)
    mesh.free()
    obj.data.polygons.foreach_set("use_smooth", [True] * len(obj.data.polygons))


def smooth_object(obj, levels=1):
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = sub.render_levels = levels
    apply_modifiers(obj)
    obj.data.polygons.foreach_set("use_smooth", [True] * len(obj.data.polygons))


# --- export ---------------------------------------------------------------------------------------

def export(path, objects):
    for obj in bpy.context.view_layer.objects:
        obj.select_set(obj in objects)
    bpy.ops.export_scene.gltf(
        filepath=str(path), export_format="GLB", use_selection=True, export_yup=True,
        export_apply=False, export_texcoords=False, export_normals=True, export_tangents=False,
        export_materials="EXPORT", export_colors=False, export_skins=True, export_all_influences=False,
        export_morph=True, export_morph_normal=True, export_animations=True, export_frame_range=False,
        export_force_sampling=True, export_nla_strips=True, export_def_bones=False,
        export_current_frame=False, export_extras=False, export_cameras=False, export_lights=False)
