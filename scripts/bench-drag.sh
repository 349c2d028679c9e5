#!/usr/bin/env bash
# A drag step on the EQ graph at the design size and maximised on 3840 x 1600, beside an
# empty paint of the same picture, on the offscreen platform. Prints the ratios last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/bench/drag_bench" "$@"
