#!/usr/bin/env bash
# The README's three scripts, taken from the README as they stand, run against simulated
# units with vantrel-cli on PATH: each does its work when every step succeeds and fails with
# the failing step's status when one does not.
# Usage: readme_scripts_test.sh VANTREL_CLI VANTREL_UNIT_SIM README
set -euo pipefail
cli=$(realpath "$1")
sim=$(realpath "$2")
readme=$3
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/bin" "$work/run"
ln -s "$cli" "$work/bin/vantrel-cli"
export PATH=$work/bin:$PATH
export XDG_CONFIG_HOME=$work/config
unset VANTREL_SYSTEM_PASSWORD VANTREL_KEY_LOCK_PASSWORD

# The scripts: the README's indented blocks that start with "#!".
awk -v out="$work/script" '
    /^    #!/ { n++; file = out n; inblock = 1 }
    inblock && /^[^ ]/ { inblock = 0 }
    inblock && /^    / { sub(/^    /, ""); print > file; next }
    inblock && /^$/ { print "" > file }
' "$readme"
for n in 1 2 3; do
    [[ -s $work/script$n ]] || { echo "FAIL: the README has no script $n" >&2; exit 1; }
    chmod +x "$work/script$n"
done

for unit in u1 u2; do
    "$sim" --unpaced --link "$work/$unit" >/dev/null 2>&1 &
    pids+=($!)
done
for unit in u1 u2; do
    for _ in $(seq 100); do [[ -e $work/$unit ]] && break; sleep 0.1; done
    [[ -e $work/$unit ]] || { echo "FAIL: the simulated unit $unit did not start" >&2; exit 1; }
done

failed=0
# runs WANT SCRIPT ARGS...: the script's exit status is WANT ("nonzero": any but 0).
runs() {
    local want=$1 script=$2 status=0
    shift 2
    (cd "$work/run" && "$work/$script" "$@" </dev/null >"$work/out" 2>"$work/err") || status=$?
    if [[ $want == nonzero && $status -ne 0 ]] || [[ $want == "$status" ]]; then return 0; fi
    echo "FAIL: $script $* exited $status, not $want" >&2
    sed 's/^/  /' "$work/out" "$work/err" >&2
    failed=1
}
check() {
    if ! eval "$1"; then
        echo "FAIL: $2" >&2
        failed=1
    fi
}

u1=$work/u1
u2=$work/u2
code2=$(vantrel-cli --port "$u2" probe </dev/null | cut -f2)

# 1: back up every unit.
runs 0 script1 --port "$u1" --port "$u2"
check '[[ $(ls "$work/run" | grep -c "\.Nddt$") == 2 ]]' "script 1 wrote no backup for each unit"
# A backup that cannot be written: the script fails with its status, 4.
rm -f "$work/run"/*.Nddt
mkdir "$work/run/site-u2-$code2.Nddt"
runs 4 script1 --port "$u1" --port "$u2"
rmdir "$work/run/site-u2-$code2.Nddt"
rm -f "$work/run"/*.Nddt
# No unit at all: the search's status, 2, and no file.
runs 2 script1 --port "$work/missing"
check '! ls "$work/run" | grep -q "\.Nddt$"' "script 1 wrote a file without a unit"

# 2: restore one backup to both units.
vantrel-cli --quiet --port "$u1" set "Main output music level=20%" </dev/null
vantrel-cli --quiet --port "$u2" backup "$work/run/hall.Nddt" </dev/null
runs 0 script2 hall.Nddt "$u1" "$u2"
check 'vantrel-cli --port "$u1" diff unit "$work/run/hall.Nddt" --exit-code >/dev/null </dev/null' \
    "script 2 did not restore the backup to the first unit"
runs 4 script2 gone.Nddt "$u1" "$u2"
runs 2 script2 hall.Nddt "$work/missing"

# 3: one setting on every unit.
vantrel-cli --quiet --port "$u1" set "Main output music level=20%" </dev/null
runs 0 script3 --port "$u1" --port "$u2"
for unit in "$u1" "$u2"; do
    level=$(vantrel-cli --quiet --port "$unit" get "Main output music level" </dev/null)
    check '[[ $level == "84 %" ]]' "script 3 left $unit at $level"
done
runs 2 script3 --port "$work/missing"

((failed == 0)) && echo "readme scripts: each works and each fails with its step"
exit "$failed"
