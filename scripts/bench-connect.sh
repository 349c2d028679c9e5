#!/usr/bin/env bash
# Connect-and-download time against the simulated unit at line rate, beside the floor the
# protocol sets (two search ticks and one 100 ms transfer tick per request).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" connect_bench >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/bench/connect_bench" --benchmark_counters_tabular=true "$@"
