#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest, then the fuzz
# targets for a bounded time where clang is present.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
if [[ -x "$root/scripts/fuzz.sh" ]] || [[ -f "$root/scripts/fuzz.sh" ]]; then
    bash "$root/scripts/fuzz.sh"
fi
