#!/usr/bin/env bash
# The window's full refresh and the EQ reset of every block, on the offscreen platform.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" refresh_bench >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/bench/refresh_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
