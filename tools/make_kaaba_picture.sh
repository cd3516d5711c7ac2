#!/usr/bin/env bash
# Renders the main menu's picture of the Kaaba with the engine: the Haram scene drawn offscreen
# by tools/pictures/kaaba.scenario, the frame cropped round the Kaaba and written to
# data/media/ui/kaaba.png (720x540). Run it again whenever the Haram's look changes.
#   tools/make_kaaba_picture.sh [BUILD_DIR]   (default: build/default, which must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/default}"
RUN="$(mktemp -d)"
trap 'rm -rf "$RUN"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$BUILD/src/main/qorvath" --scenario tools/pictures/kaaba.scenario --data-dir "$RUN" > "$RUN/log.txt" 2>&1 ||
  { cat "$RUN/log.txt" >&2; echo "make_kaaba_picture: the scenario failed" >&2; exit 1; }
# The window is 1280x720; the Kaaba stands right of its middle.
ffmpeg -loglevel error -y -i "$RUN/shots/kaaba_frame.png" -vf "crop=760:570:470:20,scale=720:540" \
  data/media/ui/kaaba.png
echo "wrote data/media/ui/kaaba.png"
