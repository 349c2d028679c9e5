#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ (pure library only, no Qt) and runs each
# for a bounded time. Exits non-zero when a target finds a crash; without clang it says so
# and succeeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
cxx=${FUZZ_CXX:-clang++-14}
targets=(receiver_fuzz backup_fuzz eq_text_fuzz readable_settings_fuzz)

if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "fuzz: $cxx not found, fuzz targets skipped"
    exit 0
fi

if [[ ! -f "$build/build.ninja" ]]; then
    CXX=$cxx cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTREL_CORE_ONLY=ON -DVANTREL_BUILD_FUZZ=ON -DVANTREL_WERROR=ON
fi
cmake --build "$build" --parallel "${FUZZ_JOBS:-${JOBS:-4}}" --target "${targets[@]}"

# clang's runtime names functions and lines in a report only with LLVM's symbolizer.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [[ -x "$symbolizer" && -z "${ASAN_SYMBOLIZER_PATH:-}" ]]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer
fi

for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus" "$build/artifacts"
    echo "fuzz: $target for ${seconds}s"
    seeds=("$root/fuzz/seeds/$target")
    # The EQ reader also starts from the outside tools' files of the suite.
    [[ $target == eq_text_fuzz ]] && seeds+=("$root/tests/exchange/fixtures")
    # New inputs go into the corpus under build-fuzz; the seeds are only read.
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$corpus" "${seeds[@]}"
done
