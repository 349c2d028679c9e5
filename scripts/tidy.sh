#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top) on the project's own sources, in parallel, from
# the compile database of a configured and built tree: the sanitizer build by default, whose
# generated sources (moc) the suites need; the fuzz targets from build-fuzz when it is there.
# Any finding fails.
# Usage: tidy.sh [BUILD_DIR]; JOBS sets the number of clang-tidy processes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${SANITIZE_BUILD_DIR:-$root/build-asan}}
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}
tidy=${CLANG_TIDY:-clang-tidy-14}
runner=${RUN_CLANG_TIDY:-run-clang-tidy-14}
folders='admin|admin_view|app|bench|channels|cli|eq|eq_view|exchange|fuzz|link|link_qt|params|presets|presets_view|sim|tests|widgets|window'
# The file pattern is a regular expression: the root's own characters are taken literally.
literal_root=$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')

# run DATABASE FOLDERS: the files of those folders that the database compiles.
run() {
    local database=$1 pattern=$2
    [[ -f "$database/compile_commands.json" ]] ||
        { echo "tidy: no compile_commands.json in $database (configure and build it first)" >&2; return 1; }
    # A GCC build's database holds options clang does not know (-Wno-maybe-uninitialized).
    # Without colours, each file's command line and its count of (system header) warnings.
    "$runner" -clang-tidy-binary "$(command -v "$tidy")" -p "$database" -j "$jobs" -quiet \
        -extra-arg=-Wno-unknown-warning-option "^$literal_root/($pattern)/" 2>&1 |
        sed -E 's/\x1b\[[0-9;]*m//g; /^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/d; /^Suppressed [0-9]+ warnings/d; /^Use -header-filter/d; /clang-tidy-14 .*-p=/d; /^Enabled checks:/,/^$/d'
}

status=0
run "$build" "$folders" || status=1
# The fuzz targets build only with clang, in their own tree; their library is checked above.
if [[ -f "$fuzz_build/compile_commands.json" ]]; then
    run "$fuzz_build" fuzz || status=1
fi
if ((status != 0)); then
    echo "tidy: findings above" >&2
else
    echo "tidy: no findings"
fi
exit "$status"
