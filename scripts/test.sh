#!/usr/bin/env bash
# Installs what is missing, then builds and checks everything, with warnings as errors:
# - the plain build (build/ or $BUILD_DIR): the programs, their manual pages and the
#   benchmarks; the check of the install tree and the .deb run on it;
# - the sanitizer build (build-asan/ or $SANITIZE_BUILD_DIR: AddressSanitizer with leak
#   checking, UndefinedBehaviorSanitizer): every test through CTest, end-to-end cases included;
#   a sanitizer report from any process of the suites fails the run;
# - clang-tidy on the project's sources, the fuzz targets for a bounded time where clang is
#   present, and the pure library's suites built for Windows and run under Wine.
# The suites that keep the processors busy run first. Then the whole-program suites (label
# whole-program), which mostly wait for the paced unit, run side by side, while the rest runs
# beside them at the lowest priority, so that the protocol's time-outs do not starve; a probe
# measures how late a sleeping process wakes meanwhile and fails the run past a bound.
# JOBS: processes at once (one per core by default).
set -euo pipefail
# Started with an empty environment, bash searches a default path but hands none on, and
# CMake, given none, cannot find its own modules.
export PATH
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
sanitize_build=${SANITIZE_BUILD_DIR:-$root/build-asan}
export JOBS=${JOBS:-$(nproc)}
# Whole-program cases at once (each counts as two of CTest's slots): one per core, at most
# four. Their time-outs are the protocol's, and a slow editor or unit misses them.
whole_program_runs=${WHOLE_PROGRAM_RUNS:-$((JOBS < 4 ? JOBS : 4))}
# A wake-up later than this (ms) means the side-by-side work starved the suites' timers.
wake_bound_ms=${WAKE_BOUND_MS:-500}
started=$SECONDS
stage() { printf '== %s (at %d s)\n' "$1" "$((SECONDS - started))"; }

stage "packages"
bash "$root/scripts/install-deps.sh"

# configure DIR OPTIONS...: a new tree with the project's defaults, an existing one keeps its
# own settings and takes the options.
configure() {
    local dir=$1
    shift
    if [[ -f "$dir/build.ninja" ]]; then
        cmake -S "$root" -B "$dir" "$@" >/dev/null
    else
        cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    fi
}

stage "plain build: programs and benchmarks"
configure "$build" -DVANTREL_WERROR=ON
cmake --build "$build" --parallel "$JOBS" --target programs_and_bench

stage "sanitizer build"
configure "$sanitize_build" -DVANTREL_WERROR=ON -DVANTREL_SANITIZE=address,undefined \
    -DVANTREL_BUILD_BENCH=OFF
cmake --build "$sanitize_build" --parallel "$JOBS"

# Reports go to files, so that one from a program a suite starts (the editor, the unit, the
# command line) is seen even where the suite does not read its output.
reports=$sanitize_build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
sanitized_ctest() {
    env QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan" \
        LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan" \
        ctest --test-dir "$sanitize_build" --output-on-failure --timeout 300 "$@"
}
failed=()

stage "suites, sanitized: the busy ones"
sanitized_ctest -LE whole-program --parallel "$JOBS" || failed+=("suites")

stage "side by side: whole-program suites; clang-tidy, fuzzing, Windows, install check"
logs=$sanitize_build/side-logs
rm -rf "$logs"
mkdir -p "$logs"
declare -A side=()
beside() {  # beside NAME NICENESS COMMAND...: in the background, below the suites' priority
    local name=$1 niceness=$2
    shift 2
    nice -n "$niceness" "$@" >"$logs/$name.log" 2>&1 &
    side[$name]=$!
}
beside tidy 19 bash "$root/scripts/tidy.sh" "$sanitize_build"
# The fuzz targets run for a fixed time: above the other work, so that time is spent fuzzing.
beside fuzz 10 bash "$root/scripts/fuzz.sh"
beside windows 19 bash "$root/scripts/test-windows.sh"
beside install 19 bash "$root/scripts/check-install.sh"

# The probe: 100 ms sleeps at the suites' own priority, the latest wake-up kept.
wake_file=$logs/latest-wake-ms
(
    latest=0
    while true; do
        before=${EPOCHREALTIME/[.,]/}
        sleep 0.1
        late=$(((${EPOCHREALTIME/[.,]/} - before) / 1000 - 100))
        if ((late > latest)); then
            latest=$late
            echo "$latest" >"$wake_file"
        fi
    done
) &
probe=$!
trap 'kill "$probe" 2>/dev/null || true' EXIT  # also when the script stops early
echo 0 >"$wake_file"

# A whole-program case that misses the protocol's one-second search tick on a loaded machine
# runs once more; a real fault fails both times, and the log shows the first failure.
sanitized_ctest -L whole-program --parallel "$((2 * whole_program_runs))" --repeat until-pass:2 ||
    failed+=("whole-program suites")
kill "$probe" 2>/dev/null || true
wait "$probe" 2>/dev/null || true
latest_wake=$(cat "$wake_file")
echo "side by side: the latest wake-up of a 100 ms sleep was $latest_wake ms late (bound $wake_bound_ms ms)"
if ((latest_wake > wake_bound_ms)); then
    failed+=("wake-ups (${latest_wake} ms late: the whole-program suites were starved)")
fi

for name in tidy fuzz windows install; do
    status=0
    wait "${side[$name]}" || status=$?
    stage "$name (exit $status)"
    cat "$logs/$name.log"
    ((status == 0)) || failed+=("$name")
done

shopt -s nullglob
report_files=("$reports"/*)
if ((${#report_files[@]} > 0)); then
    for file in "${report_files[@]}"; do
        echo "== sanitizer report $(basename "$file")"
        cat "$file"
    done
    failed+=("sanitizer reports (${#report_files[@]})")
fi

stage "done"
if ((${#failed[@]} > 0)); then
    printf 'failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "test: everything passed"
