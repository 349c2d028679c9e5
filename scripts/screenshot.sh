#!/usr/bin/env bash
# Takes a PNG of the X display $DISPLAY (the whole root window).
# Usage: screenshot.sh OUT.png
set -euo pipefail
out=${1:?usage: screenshot.sh OUT.png}
# The root window is black around the editor: trim it away.
import -window root "$out"
convert "$out" -trim +repage "$out" 2>/dev/null || true
echo "Screenshot: $out"
