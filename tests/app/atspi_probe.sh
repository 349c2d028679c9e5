#!/usr/bin/env bash
# Runs the editor under Xvfb with an accessibility bus of its own and reads it as a screen
# reader does (atspi_probe.py). Skips (77) where the bus, Xvfb or the Python bindings are
# missing. Usage: atspi_probe.sh EDITOR [later]
# later: the bus (and so the reader) comes only once the editor has built its pages, so the
# names it finds are the ones the window gives when a reader becomes active.
set -euo pipefail
editor=${1:?usage: atspi_probe.sh EDITOR [later]}
later=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skip: no $tool"; exit 77; }
done
[[ -x "$launcher" ]] || { echo "skip: no $launcher"; exit 77; }
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "skip: no Atspi bindings for $python"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work
export EDITOR_BINARY=$editor PROBE=$here/atspi_probe.py PYTHON=$python LAUNCHER=$launcher
export LATER=$later
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
    if [[ -z $LATER ]]; then
        "$LAUNCHER" --launch-immediately &
        bus=$!
        sleep 1
    fi
    LANG=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
        "$EDITOR_BINARY" --port /nonexistent 2>/dev/null &
    editor=$!
    if [[ -n $LATER ]]; then
        sleep 4
        "$LAUNCHER" --launch-immediately &
        bus=$!
    fi
    status=0
    "$PYTHON" "$PROBE" "Vantrel En" || status=$?
    kill "$editor" "$bus" 2>/dev/null || true
    wait "$editor" 2>/dev/null || true
    exit $status
' 2> >(grep -v -e "^dbus-daemon" -e "^SpiRegistry" >&2)
