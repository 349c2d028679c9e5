#!/usr/bin/env bash
# CPU time of the editor while its serial adapter is unplugged, against the same editor idle
# and connected: 30 s each (SECONDS_EACH to change). The simulated unit takes its terminal
# away at the 40th keep-alive and stays away for the rest of the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" >/dev/null
each=${SECONDS_EACH:-30}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

sleep 1000 | "$build/sim/vantrel-unit-sim" --link "$work/unit" \
    --strike-at "0930=102#40" --unplug-for 1000 >/dev/null &
for _ in $(seq 50); do [[ -e "$work/unit" ]] && break; sleep 0.1; done
sleep 1000 | QT_QPA_PLATFORM=offscreen VANTREL_LINK_TRACE="$work/trace" \
    "$build/app/vantrel-en" --port "$work/unit" &
sleep 1
editor=$(pgrep -n -f "vantrel-en --port $work/unit")
for _ in $(seq 200); do grep -q "status Device is Connected" "$work/trace" 2>/dev/null && break; sleep 0.1; done
sleep 2

a=$(cpu_ticks "$editor"); sleep "$each"; b=$(cpu_ticks "$editor")
idle=$((b - a))
for _ in $(seq 600); do [[ -e "$work/unit" ]] || break; sleep 0.1; done
sleep 1
a=$(cpu_ticks "$editor"); sleep "$each"; b=$(cpu_ticks "$editor")
unplugged=$((b - a))
hz=$(getconf CLK_TCK)
echo "idle connected: $idle ticks of 1/$hz s in $each s"
echo "unplugged:      $unplugged ticks of 1/$hz s in $each s"
awk -v u="$unplugged" -v i="$idle" 'BEGIN {
    if (i == 0) i = 1;
    printf "ratio unplugged / idle connected: %.2f\n", u / i }'
