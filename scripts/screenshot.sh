#!/usr/bin/env bash
# Takes a PNG of the X display $DISPLAY (the whole root window).
# Usage: screenshot.sh OUT.png
set -euo pipefail
out=${1:?usage: screenshot.sh OUT.png}
import -window root "$out"
echo "Screenshot: $out"
