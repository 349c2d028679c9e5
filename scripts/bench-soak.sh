#!/usr/bin/env bash
# Edits through the window's handlers at three rates against the simulated unit at line rate
# (the line carries about 50 frames a second): edits, frames sent, time to drain, and the
# words where the unit and the editor differ at the end. Rates and edit count can be given:
#   scripts/bench-soak.sh [EDITS] [RATE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" >/dev/null
export QT_QPA_PLATFORM=offscreen
edits=${1:-3000}
shift || true
rates=("$@")
((${#rates[@]})) || rates=(40 340 2000)
for rate in "${rates[@]}"; do
    VANTREL_SOAK_EDITS=$edits VANTREL_SOAK_RATE=$rate "$build/tests/app/write_soak_test" 2>/dev/null |
        grep '^soak:' || echo "soak at $rate/s: FAILED"
done
