#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor with the given options
# (the README uses --demo). Without a display it runs under Xvfb, leaves a screenshot of
# the window and says where.
set -euo pipefail
# Started with an empty environment, bash searches a default path but hands none on, and
# CMake, given none, cannot find its own modules.
export PATH
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# Only what it runs: the editor and the simulated unit, not the suites.
bash "$root/scripts/build.sh" vantrel-en vantrel-unit-sim
build=${BUILD_DIR:-$root/build}
editor="$build/app/vantrel-en"

if [[ -n "${DISPLAY:-}" ]] && [[ -z "${CI:-}" ]]; then
    exec "$editor" "$@"
fi

shot=${SCREENSHOT:-$root/out/vantrel-en.png}
mkdir -p "$(dirname "$shot")"
seconds=${SCREENSHOT_AFTER:-10}  # the demo unit's download is done by then
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" "${@:4}" &
    pid=$!
    sleep "$3"
    bash "$(dirname "$0")/screenshot.sh" "$2"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' "$root/scripts/run.sh" "$editor" "$shot" "$seconds" "$@"
echo "No display: the editor ran under Xvfb; its window is in $shot"
