#!/usr/bin/env bash
# Time from the start of `vantrel-cli backup` to its end against the simulated unit at
# 57600 baud, beside the floor the protocol sets: two one-second search ticks (hello, then
# start linking) and one 100 ms transfer tick for each of the 42 download requests.
# Usage: scripts/bench-cli.sh [RUNS]   (default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-5}
bash "$root/scripts/build.sh" >/dev/null

work=$(mktemp -d)
sim_pid=
cleanup() {
    if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

"$build/sim/vantrel-unit-sim" --link "$work/unit" >"$work/sim.out" &
sim_pid=$!
for _ in $(seq 50); do [ -e "$work/unit" ] && break; sleep 0.1; done

floor_ms=$((2 * 1000 + 42 * 100))
times=()
for i in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/cli/vantrel-cli" --quiet --port "$work/unit" backup "$work/run$i.Nddt"
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "backup runs (ms): ${times[*]}"
echo "median_ms=$median floor_ms=$floor_ms ratio=$(awk -v m="$median" -v f="$floor_ms" 'BEGIN {printf "%.3f", m/f}')"
