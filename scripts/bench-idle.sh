#!/usr/bin/env bash
# Wake-ups a second and CPU of the editor connected to the simulated unit and left alone,
# beside the minimal window with one label, idle as long on the same display (Xvfb when
# there is none). SECONDS_EACH (30) sets the length of each measurement.
#
# Wake-ups are counted as the context switches of every thread of the process over the
# interval (/proc/PID/task/*/status): a thread that sleeps in poll and wakes switches out
# once per wake-up (voluntary), and what the load of the machine takes from it shows as
# nonvoluntary. This needs no privileges and no hardware counters, which perf and strace
# need here (a container, a virtual machine). CPU is user + system time from
# /proc/PID/task/*/stat, in clock ticks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" vantrel-en vantrel-unit-sim minimal_window >/dev/null
editor=${EDITOR_PROGRAM:-$build/app/vantrel-en}
each=${SECONDS_EACH:-30}

if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
fi

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# voluntary nonvoluntary cpu-ticks, summed over the threads of $1
sample() {
    local v=0 n=0 c=0 t
    for t in /proc/"$1"/task/*; do
        v=$((v + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)))
        n=$((n + $(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)))
        c=$((c + $(awk '{print $14 + $15}' "$t/stat" 2>/dev/null || echo 0)))
    done
    echo "$v $n $c"
}

# measure NAME PID: prints NAME, wake-ups a second (voluntary, nonvoluntary) and CPU %.
measure() {
    local a b
    a=($(sample "$2"))
    sleep "$each"
    b=($(sample "$2"))
    awk -v name="$1" -v s="$each" -v hz="$(getconf CLK_TCK)" \
        -v v=$((b[0] - a[0])) -v n=$((b[1] - a[1])) -v c=$((b[2] - a[2])) 'BEGIN {
        printf "%s: %.1f wake-ups a second (%.1f voluntary, %.1f nonvoluntary), CPU %.2f %%\n",
            name, (v + n) / s, v / s, n / s, 100 * c / hz / s }' | tee -a "$work/figures"
}

"$build/sim/vantrel-unit-sim" --link "$work/unit" </dev/null >/dev/null &
pids+=($!)
for _ in $(seq 50); do [[ -e "$work/unit" ]] && break; sleep 0.1; done
# The trace mode reads commands from its input: keep it open and quiet.
mkfifo "$work/input"
VANTREL_LINK_TRACE="$work/trace" "$editor" --port "$work/unit" <"$work/input" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
exec 3>"$work/input"
for _ in $(seq 600); do
    grep -q "status Device is Connected" "$work/trace" 2>/dev/null && break
    sleep 0.1
done
grep -q "status Device is Connected" "$work/trace" || {
    echo "the editor did not connect: $(tail -1 "$work/trace" 2>/dev/null)" >&2
    exit 1
}
sleep 2
measure "editor connected and idle" "$pid"

"$build/bench/minimal_window" >/dev/null 2>&1 &
minimal=$!
pids+=("$minimal")
sleep 2
measure "minimal window idle" "$minimal"
kill "$minimal"

awk '{ w[NR] = $0; sub(/^[^:]*: /, "", w[NR]); split(w[NR], f, " "); r[NR] = f[1] }
     END { printf "wake-ups a second above the minimal window: %.1f (goal <= 5)\n", r[1] - r[2] }' \
    "$work/figures"
