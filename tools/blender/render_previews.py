"""Renders still pictures of a model written by the other tools, read back from its .glb, for a
person to look at (Workbench, no GPU needed).

    blender -b --factory-startup -P tools/blender/render_previews.py -- OUT_DIR MODEL.glb [MODEL.glb ...] \
        [VIEW:CLIP:SECONDS[:KEY=W,...] ...] [--show MESH,MESH]

The models are read into one scene at the same origin (a figure and a garment, say). VIEW is
front, side (the figure's right), back, left or three (a three-quarter view from the front
right); CLIP is an animation name or "rest"; KEY=W sets a shape key's weight (0..1) for that
picture, the others are 0. Each picture is OUT_DIR/NN_VIEW_CLIP_T.png. --show keeps only the
named meshes.
"""

import pathlib
import sys

import bpy
import numpy
from mathutils import Vector

# The glTF importer of Blender 3.4 still names numpy's removed alias; numpy 1.24 dropped it.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

SCALE = int(__import__("os").environ.get("PREVIEW_SCALE", "1"))  # 2 or 3 for a closer look
VIEWS = {"front": (0, -1), "side": (-1, 0), "back": (0, 1), "left": (1, 0), "three": (-0.7, -0.7)}


def setup(models):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for model in models:
        bpy.ops.import_scene.gltf(filepath=str(model))
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "MATERIAL"
    scene.display.shading.show_shadows = True
    scene.display.shading.show_cavity = True
    scene.render.resolution_x, scene.render.resolution_y = 360 * SCALE, 540 * SCALE
    scene.render.film_transparent = False
    scene.world = bpy.data.worlds.new("w")
    scene.world.color = (0.35, 0.4, 0.45)
    bpy.ops.mesh.primitive_plane_add(size=6, location=(0, 0, 0))
    floor = bpy.context.active_object
    mat = bpy.data.materials.new("floor")
    mat.diffuse_color = (0.55, 0.53, 0.5, 1)
    floor.data.materials.append(mat)
    cam_data = bpy.data.cameras.new("cam")
    cam_data.type = "ORTHO"
    cam_data.ortho_scale = 2.1
    cam = bpy.data.objects.new("cam", cam_data)
    scene.collection.objects.link(cam)
    scene.camera = cam
    return scene, cam


def aim(cam, view, height=0.92, ahead=0.0):
    """Looks at the figure from `view`, at `height` and `ahead` metres in front of it."""
    dx, dy = VIEWS[view]
    target = Vector((0, -ahead, height))
    cam.location = target + Vector((dx * 5, dy * 5, 0.35))
    direction = target - cam.location
    cam.rotation_euler = direction.to_track_quat("-Z", "Y").to_euler()


def main():
    args = sys.argv[sys.argv.index("--") + 1:]
    out = pathlib.Path(args[0])
    out.mkdir(parents=True, exist_ok=True)
    models = [a for a in args[1:] if a.endswith(".glb")]
    rest = [a for a in args[1:] if not a.endswith(".glb")]
    show = None
    if "--show" in rest:
        k = rest.index("--show")
        show = rest[k + 1].split(",")
        del rest[k:k + 2]
    scene, cam = setup(models)
    meshes = [o for o in scene.objects if o.type == "MESH" and o.name != "Plane"]
    for obj in meshes:
        if show is not None and obj.name not in show:
            obj.hide_render = True
    rigs = [o for o in scene.objects if o.type == "ARMATURE"]
    for n, shot in enumerate(rest or ["front:rest:0", "side:rest:0"]):
        view, clip, seconds, *keys = shot.split(":")
        weights = dict((k, float(w)) for k, w in (pair.split("=") for pair in keys[0].split(","))) if keys else {}
        for obj in meshes:
            if obj.data.shape_keys:
                for block in obj.data.shape_keys.key_blocks[1:]:
                    block.value = weights.get(block.name, 0.0)
        for rig in rigs:
            if rig.animation_data:
                for track in rig.animation_data.nla_tracks:
                    track.mute = True
                rig.animation_data.action = None
            if clip != "rest":
                action = next(a for a in bpy.data.actions if a.name == clip or a.name.startswith(clip + "_"))
                rig.animation_data_create()
                rig.animation_data.action = action
            else:
                for bone in rig.pose.bones:
                    bone.matrix_basis.identity()
        scene.frame_set(int(round(float(seconds) * scene.render.fps)))
        low = clip == "two_rakahs"  # kneeling and prostrate: lower and further forward
        aim(cam, view, 0.7 if low else 0.92, 0.45 if low else 0.0)
        scene.render.filepath = str(out / f"{n:02d}_{view}_{clip}_{seconds}.png")
        bpy.ops.render.render(write_still=True)


main()
