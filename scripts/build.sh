#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): the given targets, or everything.
# Usage: build.sh [TARGET...]; JOBS sets the number of compile jobs (one per core by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
if (($# > 0)); then targets=(--target "$@"); fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
