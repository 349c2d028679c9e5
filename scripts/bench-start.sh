#!/usr/bin/env bash
# Start-up of the editor against two floors, on one display, alternating in one run:
#  - first frame and peak memory against a minimal Qt window with one label;
#  - the work until every page is built (instructions of the whole process, which stay put
#    on a loaded machine where wall times do not) against a plain Qt window with as many
#    standard widgets as the editor builds.
# Without a display it runs under Xvfb. Prints the instruction ratio last.
# Usage: bench-start.sh [RUNS]   (COUNT_RUNS: runs of each instruction count, 3; the median)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" vantrel-en start_bench minimal_window plain_widgets_window >/dev/null
editor=${EDITOR_PROGRAM:-$build/app/vantrel-en}
plain=$build/bench/plain_widgets_window
runs=${1:-11}
count_runs=${COUNT_RUNS:-3}

if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
fi

"$build/bench/start_bench" "$editor" "$build/bench/minimal_window" "$runs" "$plain"

# Instructions in user space from the start to the exit the probe asks for once every page is
# built. perf counts them at full speed where the processor's counters can be read; callgrind
# (in a virtual machine, where they cannot) counts the same, about fifty times slower.
count() {
    if perf stat -x, -e instructions:u true 2>&1 | grep -q '^[0-9]'; then
        VANTREL_FIRST_FRAME_PROBE=1 perf stat -x, -e instructions:u "$1" 2>&1 >/dev/null |
            awk -F, '/instructions/ {print $1}'
    else
        local out
        out=$(mktemp)
        # The port search's first tick comes a second after the start, which under callgrind
        # falls before or after the last page by chance: it is left out of the count.
        VANTREL_FIRST_FRAME_PROBE=1 valgrind --tool=callgrind \
            --toggle-collect='vantrel::Connection::SearchTimerTick()' --collect-atstart=yes \
            --callgrind-out-file="$out" "$1" >/dev/null 2>&1
        awk '/^summary:/ {print $2}' "$out"
        rm -f "$out"
    fi
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

e=() p=()
for _ in $(seq "$count_runs"); do
    e+=("$(count "$editor")")
    p+=("$(count "$plain")")
done
em=$(printf '%s\n' "${e[@]}" | median)
pm=$(printf '%s\n' "${p[@]}" | median)
awk -v e="$em" -v p="$pm" 'BEGIN {
    printf "instructions until every page is built: editor %.1f M, plain widget window %.1f M\n", e / 1e6, p / 1e6
    printf "ratio: all pages %.2f (goal <= 1.0)\n", e / p }'
