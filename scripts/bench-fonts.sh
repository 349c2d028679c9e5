#!/usr/bin/env bash
# Font work until the first frame, editor against the one-label window (callgrind; the
# counts stay put on a loaded machine): font engines made, glyphs loaded, and the
# instructions spent finding fonts, making engines, loading glyphs and shaping text.
# The font database's first use is shown apart: any window that draws text pays it once.
# Without a display it runs under Xvfb. Usage: bench-fonts.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" vantrel-en minimal_window >/dev/null
editor=${EDITOR_PROGRAM:-$build/app/vantrel-en}
minimal=$build/bench/minimal_window

if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
fi

work=$(mktemp -d)
[[ -n ${KEEP:-} ]] || trap 'rm -rf "$work"' EXIT

# The editor's counts run until the hidden channel pages are begun (the first frame and the
# window's icon); the one-label window's until it ends, right after its first frame.
profile() {
    # --toggle-collect switches collection off at the start unless told after it.
    VANTREL_FIRST_FRAME_PROBE=1 valgrind --tool=callgrind \
        --toggle-collect='vantrel::Connection::SearchTimerTick()' --collect-atstart=yes \
        --dump-before='vantrel::MainWindow::EnsureChannelPages*' \
        --callgrind-out-file="$work/$2.%p" "$1" >/dev/null 2>&1
    local first
    first=$(ls "$work/$2".*.1 2>/dev/null || ls "$work/$2".*)
    callgrind_annotate --inclusive=yes --tree=caller --threshold=100 "$first" >"$work/$2.tree" 2>/dev/null
    awk '/^summary:/ {print $2}' "$first" >"$work/$2.total"
}

# Inclusive instructions and calls of the first function whose name starts with $2.
figure() {
    awk -v fn="$2" '
        /^ *$/ { calls = 0; next }
        /^ *[0-9,]+ .*< / {
            if (match($0, /\([0-9,]+x\)/)) {
                c = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", c); calls += c }
            next }
        /^ *[0-9,]+ .*\*  / {
            name = $0; sub(/^.*\*  [^:]*:/, "", name)
            if (index(name, fn) == 1 && !done) { v = $1; gsub(",", "", v); print v, calls; done = 1 }
            calls = 0 }
        END { if (!done) print 0, 0 }' "$work/$1.tree"
}

profile "$editor" editor
profile "$minimal" minimal

row() {  # label, function, what to print (instructions|calls)
    local e m
    e=$(figure editor "$2") m=$(figure minimal "$2")
    if [[ $3 == calls ]]; then
        printf '%-44s %10s %10s\n' "$1" "${e#* }" "${m#* }"
    else
        awk -v l="$1" -v e="${e% *}" -v m="${m% *}" 'BEGIN { printf "%-44s %9.1fM %9.1fM\n", l, e / 1e6, m / 1e6 }'
    fi
}
printf '%-44s %10s %10s\n' "" "editor" "one label"
awk -v e="$(cat "$work/editor.total")" -v m="$(cat "$work/minimal.total")" \
    'BEGIN { printf "%-44s %9.1fM %9.1fM\n", "instructions", e / 1e6, m / 1e6 }'
row "font engines made" "QFontconfigDatabase::fontEngine(QFontDef const&, void*)" calls
row "glyphs loaded" "QFontEngineFT::loadGlyph(" calls
row "finding fonts (with the database's first use)" "QFontDatabasePrivate::load(" instructions
row "  the font database's first use" "QFontDatabasePrivate::ensureFontDatabase(" instructions
row "  making engines" "QFontDatabasePrivate::loadEngine(" instructions
row "loading glyphs" "QFontEngineFT::loadGlyph(" instructions
row "shaping text" "QTextEngine::shapeText(" instructions
e=$(figure editor "QFontconfigDatabase::fontEngine(QFontDef const&, void*)")
m=$(figure minimal "QFontconfigDatabase::fontEngine(QFontDef const&, void*)")
eg=$(figure editor "QFontEngineFT::loadGlyph(")
mg=$(figure minimal "QFontEngineFT::loadGlyph(")
awk -v e="${e#* }" -v m="${m#* }" -v eg="${eg#* }" -v mg="${mg#* }" \
    'BEGIN { printf "ratio: font engines %.1f, glyphs loaded %.1f\n", e / m, eg / mg }'
