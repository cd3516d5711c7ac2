#!/bin/sh
# Builds the rigged pilgrims and the Ihram garments with Blender and checks what it wrote.
# One thread: Blender's threaded normal sums otherwise differ in their last bits from run to run,
# and the committed files are meant to come out byte for byte the same.
set -e
here=$(dirname "$0")
run() { blender -b --factory-startup -t 1 -P "$here/blender/$1" -- "$2" 2>&1 | grep -E "^(wrote|Error)|Traceback" || true; }
run make_pilgrims.py male
run make_pilgrims.py female
run make_garments.py
"$here/check_glb.py" --quiet
