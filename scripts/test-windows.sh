#!/usr/bin/env bash
# Cross-compiles the pure library and its suites for 64-bit Windows with mingw-w64, into
# build-windows/ (or $WINDOWS_BUILD_DIR), with GoogleTest built from Debian's sources, and
# runs the suites under Wine: quiet, without a display, in a Wine prefix inside that folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
jobs=${JOBS:-$(nproc)}
# Debian's wine64 keeps its programs in /usr/lib/wine.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DVANTREL_CORE_ONLY=ON -DVANTREL_CORE_TESTS=ON -DVANTREL_WERROR=ON \
        -DVANTREL_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
fi
cmake --build "$build" --parallel "$jobs"

# The same settings as the suites' emulator in tests/CMakeLists.txt.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# Wine maps file names through the Unix locale: without a UTF-8 one (an empty environment,
# as on a fresh machine) a name such as "直播" never reaches the program.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
# One server for the whole run, and Wine's own services started here, away from CTest: a
# service started by a suite keeps that suite's output open, so CTest would wait for it.
mkdir -p "$WINEPREFIX"
"$wineserver" --persistent </dev/null >/dev/null 2>&1
trap '"$wineserver" --kill >/dev/null 2>&1 || true' EXIT
"$wine" wineboot --init </dev/null >/dev/null 2>&1  # also makes the prefix, once
# Now and then Wine's loader ends a suite at once with no output at all; such a case runs once
# more, and a real failure fails both times.
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 \
    --repeat until-pass:2
