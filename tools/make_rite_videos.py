#!/usr/bin/env python3
"""Renders the four rite videos with the app itself and encodes them with ffmpeg.

    data/media/video/miqat.mp4            video 0, the five Miqat stations round Makkah
    data/media/video/intention.mp4        video 1, the intention and the Talbiyah
    data/media/video/ihram_clothing.mp4   video 2, the man's Ihram clothing
    data/media/video/idtiba.mp4           video 3, Idtiba'

    tools/make_rite_videos.py [--binary PATH] [--only NAME ...] [--keep]

The sets and their timelines are in rite_video_sets.py. The script builds the qorvath binary of
build/default (configuring it first if needed) unless --binary names one, then, per video:
writes a data root beside the build that is the checkout's data/ with the video sets added to
the Haram scene (the checkout's scene and prefabs are not changed: they are linked, and only the
scene file is copied with one more object), runs the app offscreen on the simulated clock
(1/30 s a frame, so a frame costs what it costs and the clip is the same every run) with a
scenario that opens the Haram, hides its UI, shows the set and records it, and pipes the raw
frames into ffmpeg: H.264, 1280x720, 30 fps, no sound, one encoder thread and no metadata, so
that the same tools write the same bytes. The pilgrims are the scene's pilgrim prefabs, so a
change to those (rigged models) shows in the clips when this is run again.
"""

import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import rite_video_sets as sets  # noqa: E402
from timeline_motion import pretty, write  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
OUT = DATA / "media/video"
BUILD = ROOT / "build/default"
WORK = ROOT / "build/rite_videos"
FRAME_TIME = "0.0333333333"
SCENE = "scenes/Makka.json"
SETS = "RiteVideoSets"


def build_binary():
    if not (BUILD / "build.ninja").exists() and not (BUILD / "Makefile").exists():
        subprocess.run(["cmake", "--preset", "default"], cwd=ROOT, check=True)
    subprocess.run(["cmake", "--build", str(BUILD), "-j4", "--target", "qorvath"], cwd=ROOT, check=True)
    return BUILD / "src/main/qorvath"


def mirror(source, target, own):
    """`target` as a tree of links to `source`, except the folders on the way to the files in
    `own` (paths relative to both), which are made as real folders so those files can be added."""
    folders = {pathlib.PurePosixPath(p).parents[i].as_posix() for p in own
               for i in range(len(pathlib.PurePosixPath(p).parents) - 1)}

    def fill(src, dst, rel):
        dst.mkdir(parents=True, exist_ok=True)
        for entry in sorted(src.iterdir()):
            sub_rel = f"{rel}/{entry.name}" if rel else entry.name
            if sub_rel in own:
                continue
            if entry.is_dir() and sub_rel in folders:
                fill(entry, dst / entry.name, sub_rel)
            else:
                (dst / entry.name).symlink_to(entry.resolve())

    fill(source, target, "")


def data_root(root):
    """The checkout's data with the sets in the Haram scene, each inactive until shown."""
    files = {SCENE} | {f"prefabs/video_{file}.json" for file, *_ in sets.VIDEOS} | \
            {f"assets/timelines/video_{file}.json" for file, *_ in sets.VIDEOS}
    if root.exists():
        shutil.rmtree(root)
    mirror(DATA, root, files)
    scene = json.loads((DATA / SCENE).read_text(encoding="utf-8"))
    scene["objects"].append({"name": SETS, "children": [
        {"template": f"prefabs/video_{file}.json", "name": name, "active": False}
        for file, name, *_ in sets.VIDEOS]})
    (root / SCENE).write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    for file, name, make, where, yaw, _ in sets.VIDEOS:
        data, children = make()
        write(root / f"assets/timelines/video_{file}.json", data)
        prefab = sets.set_prefab(name, f"video_{file}", where, yaw, children)
        (root / f"prefabs/video_{file}.json").write_text(pretty(prefab) + "\n", encoding="utf-8")


def scenario(name, seconds):
    # Free play opens the Haram with nothing to do; its panels, the walking pilgrim and the
    # information points' markers are hidden, so that only the set is recorded.
    return "\n".join([
        "pref-set GL int 3",
        "pref-set CI int 0",
        "wait-until UIMainMenueReferene != none 5",
        "frames 1",
        "click /MainCanvas/MainMenuePanel/freePlayButton",
        "wait-until GamePlayManager != none 5",
        "frames 3",
        "set /HaramCanvas.activeSelf false",
        "set /Pilgrims/TpsCharacter/MalePilgrim.activeSelf false",
        "set /Tawaf/InfoPoints.activeSelf false",
        f"set /{SETS}/{name}.activeSelf true",
        f"record frames.rgba {seconds}",
        "",
    ])


def encode_command(source, target):
    return ["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba", "-s", f"{sets.WIDTH}x{sets.HEIGHT}",
            "-r", str(sets.RATE), "-i", str(source), "-an", "-c:v", "libx264", "-preset", "slow", "-crf", "25",
            "-tune", "animation", "-pix_fmt", "yuv420p", "-threads", "1", "-fflags", "+bitexact",
            "-flags", "+bitexact", "-map_metadata", "-1", "-movflags", "+faststart", str(target)]


def render(binary, root, file, name, seconds, keep):
    run = WORK / file
    if run.exists():
        shutil.rmtree(run)
    (run / "data").mkdir(parents=True)
    steps = run / "record.scenario"
    steps.write_text(scenario(name, seconds), encoding="utf-8")
    pipe = run / "data/frames.rgba"
    os.mkfifo(pipe)
    target = run / f"{file}.mp4"
    encoder = subprocess.Popen(encode_command(pipe, target))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", QORVATH_DATA=str(root))
    started = time.monotonic()
    with open(run / "app.log", "w", encoding="utf-8") as log:
        # No crowd: each clip shows one pilgrim doing the act, and a crowd in front of him hides it.
        app = subprocess.run([str(binary), "--scenario", str(steps), "--data-dir", str(run / "data"),
                              "--frame-time", FRAME_TIME, "--crowd", "0"], env=env, stdout=log,
                             stderr=subprocess.STDOUT)
    if app.returncode != 0:
        # ffmpeg may still wait for a writer to open the pipe: open and close it so that it ends.
        try:
            os.close(os.open(pipe, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
        encoder.kill()
        encoder.wait()
        sys.exit(f"make_rite_videos: the app could not record {file}; see {run / 'app.log'}")
    if encoder.wait() != 0:
        sys.exit(f"make_rite_videos: ffmpeg could not encode {file}")
    shutil.move(target, OUT / f"{file}.mp4")
    if not keep:
        shutil.rmtree(run)
    return time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description="Renders and encodes the rite videos.")
    parser.add_argument("--binary", help="a qorvath binary to use instead of building build/default's")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="only these videos (miqat, intention, ...)")
    parser.add_argument("--keep", action="store_true", help="keep the run folders under build/rite_videos")
    args = parser.parse_args()
    known = [file for file, *_ in sets.VIDEOS]
    if args.only and any(n not in known for n in args.only):
        sys.exit(f"make_rite_videos: the videos are {', '.join(known)}")
    if shutil.which("ffmpeg") is None:
        sys.exit("make_rite_videos: ffmpeg is not installed (scripts/setup installs it)")
    binary = pathlib.Path(args.binary).resolve() if args.binary else build_binary()
    root = WORK / "data"
    data_root(root)
    OUT.mkdir(parents=True, exist_ok=True)
    for file, name, *_, seconds in sets.VIDEOS:
        if args.only and file not in args.only:
            continue
        spent = render(binary, root, file, name, seconds, args.keep)
        size = (OUT / f"{file}.mp4").stat().st_size
        print(f"{file}.mp4: {seconds} s, {size} bytes, rendered and encoded in {spent:.0f} s")


if __name__ == "__main__":
    main()
