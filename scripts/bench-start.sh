#!/usr/bin/env bash
# Start-up to the first frame shown and peak memory of the editor beside a minimal Qt
# window built in the tree, alternating the two in one run. Without a display it runs under
# Xvfb. Prints the ratios last. Usage: bench-start.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" >/dev/null
run=("$build/bench/start_bench" "$build/app/vantrel-en" "$build/bench/minimal_window" "${1:-11}")
if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    xvfb-run -a -s "-screen 0 1400x900x24" "${run[@]}"
else
    "${run[@]}"
fi
