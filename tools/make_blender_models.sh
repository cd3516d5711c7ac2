#!/bin/sh
# Builds the rigged pilgrims and the Ihram garments with Blender and checks what it wrote.
# One thread: Blender's threaded normal sums otherwise differ in their last bits from run to run,
# and the committed files are meant to come out byte for byte the same.
set -e
here=$(dirname "$0")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run() {
    if ! blender -b --factory-startup -t 1 --python-exit-code 1 -P "$here/blender/$1" -- $2 >"$log" 2>&1; then
        grep -v -i draco "$log" | grep -A20 -E "Traceback|Error" >&2 || tail -20 "$log" >&2
        echo "make_blender_models: $1 $2 failed" >&2
        exit 1
    fi
    grep "^wrote" "$log" || true
}
run make_pilgrims.py male
run make_pilgrims.py female
run make_garments.py
"$here/check_glb.py" --quiet
