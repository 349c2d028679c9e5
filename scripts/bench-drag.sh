#!/usr/bin/env bash
# A drag step on the EQ graph at the design size and maximised on 3840 x 1600, beside a copy
# of the same picture's cached grid, on the offscreen platform. Prints the ratios last.
# COUNT=1 also counts the instructions of one step at each size with callgrind (the
# difference between a drag of 2N and of N steps, over N), which a loaded machine does not
# move. Usage: bench-drag.sh [drag_bench options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" drag_bench >/dev/null
bench=${DRAG_BENCH:-$build/bench/drag_bench}
export QT_QPA_PLATFORM=offscreen
if [[ "${COUNT:-0}" == 1 ]]; then
    n=200
    count() {
        local out
        out=$(mktemp)
        valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" --size "$1" \
            --steps "$2" --floor-steps 0 >/dev/null 2>&1
        awk '/^summary:/ {print $2}' "$out"
        rm -f "$out"
    }
    for size in design maximised; do
        a=$(count "$size" "$n")
        b=$(count "$size" $((2 * n)))
        awk -v a="$a" -v b="$b" -v n="$n" -v s="$size" \
            'BEGIN { printf "%s: %.0f k instructions a drag step\n", s, (b - a) / n / 1e3 }'
    done
fi
"$bench" "$@"
