#!/usr/bin/env bash
# What the window's 144 spin pairs cost against as many bare widgets: instructions to make,
# show (polish and first paint) and destroy them (callgrind), and the heap they hold.
# Usage: bench-spin-pairs.sh   (SPIN_PAIR_BENCH: another build of bench/spin_pair_bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
[[ -n "${SPIN_PAIR_BENCH:-}" ]] || bash "$root/scripts/build.sh" spin_pair_bench >/dev/null
bench=${SPIN_PAIR_BENCH:-$build/bench/spin_pair_bench}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind in pairs plain; do
    "$bench" "$kind" 2>/dev/null
    valgrind --tool=callgrind --callgrind-out-file="$work/$kind.%p" \
        "$bench" "$kind" >/dev/null 2>&1 || true
    for f in "$work/$kind".*.[0-9]; do
        step=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
        printf '%s %s %s\n' "$kind" "$step" "$(awk '/^summary:/ {print $2}' "$f")"
    done >"$work/$kind.txt"
done
awk '{v[$1 " " $2] = $3; steps[$2] = 1}
     END {
        for (s in steps)
            printf "%-8s pairs %6.2f M, bare widgets %6.2f M: %.1f k a pair over a bare widget\n",
                s, v["pairs " s] / 1e6, v["plain " s] / 1e6, (v["pairs " s] - v["plain " s]) / 144e3
     }' "$work/pairs.txt" "$work/plain.txt" | sort
awk '{t[$1] += $3} END {printf "ratio: pairs against bare widgets, all three steps %.2f\n", t["pairs"] / t["plain"]}' \
    "$work/pairs.txt" "$work/plain.txt"
