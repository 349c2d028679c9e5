#!/usr/bin/env bash
# A screenshot of each of the eight tabs of the editor connected to its demo unit, under
# Xvfb: OUT/tab-0.png .. OUT/tab-7.png. With a second folder it compares the two sets pixel
# by pixel (ImageMagick's compare -metric AE: the number of pixels that differ).
# Usage: screenshot-tabs.sh OUT [BEFORE]   (EDITOR_PROGRAM: another build of the editor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:?usage: screenshot-tabs.sh OUT [BEFORE]}
before=${2:-}
editor=${EDITOR_PROGRAM:-$build/app/vantrel-en}
[[ -n "${EDITOR_PROGRAM:-}" ]] || bash "$root/scripts/build.sh" vantrel-en >/dev/null
mkdir -p "$out"
for tab in 0 1 2 3 4 5 6 7; do
    trace=$(mktemp)
    xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
        VANTREL_OPEN_TAB=$4 VANTREL_LINK_TRACE=$3 "$1" --demo </dev/null >/dev/null 2>&1 &
        pid=$!
        for _ in $(seq 300); do
            grep -q "status Device is Connected" "$3" 2>/dev/null && break
            sleep 0.1
        done
        sleep 1
        import -window root "$2"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$editor" "$out/tab-$tab.png" "$trace" "$tab"
    rm -f "$trace"
done
if [[ -n "$before" ]]; then
    for tab in 0 1 2 3 4 5 6 7; do
        differ=$(compare -metric AE "$before/tab-$tab.png" "$out/tab-$tab.png" null: 2>&1 || true)
        echo "tab $tab: $differ pixels differ"
    done
fi
