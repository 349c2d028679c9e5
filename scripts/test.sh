#!/usr/bin/env bash
# Installs what is missing, builds, runs the fuzz targets for a bounded time where clang is
# present, every test through CTest, the check of the install tree and the .deb, and the
# pure library's suites built for Windows and run under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/fuzz.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300
bash "$root/scripts/check-install.sh"
bash "$root/scripts/test-windows.sh"
