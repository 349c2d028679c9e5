#!/usr/bin/env bash
# A site in one call: `vantrel-cli restore` to 1, 2, 4 and 8 simulated units at 57600 baud
# (one --port each, all side by side), then `probe --all` over the 8. Prints each median and,
# last, the ratio of each restore to the one of a single unit.
# Usage: scripts/bench-site.sh [RUNS]   (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-3}
bash "$root/scripts/build.sh" vantrel-cli vantrel-unit-sim >/dev/null
cli=$build/cli/vantrel-cli

work=$(mktemp -d)
sim_pids=()
cleanup() {
    for pid in "${sim_pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

for k in $(seq 8); do
    "$build/sim/vantrel-unit-sim" --link "$work/unit$k" >"$work/sim$k.out" 2>&1 &
    sim_pids+=($!)
done
for k in $(seq 8); do
    for _ in $(seq 50); do [ -e "$work/unit$k" ] && break; sleep 0.1; done
done
"$cli" --quiet --port "$work/unit1" backup "$work/site.Nddt"

median() {
    printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'
}
# Milliseconds of one call; the call must succeed.
timed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

declare -A restore_ms
for units in 1 2 4 8; do
    ports=()
    for k in $(seq "$units"); do ports+=(--port "$work/unit$k"); done
    times=()
    for _ in $(seq "$runs"); do times+=("$(timed "$cli" --quiet "${ports[@]}" restore "$work/site.Nddt" --yes)"); done
    restore_ms[$units]=$(median "${times[@]}")
    echo "restore to $units: ${times[*]} ms, median ${restore_ms[$units]} ms"
done

ports=()
for k in $(seq 8); do ports+=(--port "$work/unit$k"); done
times=()
for _ in $(seq "$runs"); do times+=("$(timed "$cli" "${ports[@]}" probe --all)"); done
probe_ms=$(median "${times[@]}")
found=$("$cli" "${ports[@]}" probe --all | wc -l)
echo "probe --all over 8: ${times[*]} ms, median $probe_ms ms, $found units found"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
echo "ratios to one unit: 2 units $(ratio "${restore_ms[2]}" "${restore_ms[1]}")," \
    "4 units $(ratio "${restore_ms[4]}" "${restore_ms[1]}")," \
    "8 units $(ratio "${restore_ms[8]}" "${restore_ms[1]}"); probe --all over 8 ${probe_ms} ms"
