#!/usr/bin/env bash
# Installs the built programs into a scratch DESTDIR and checks what a desktop and a package
# manager read: every file in its place, the desktop entry (desktop-file-validate), the
# AppStream data (appstreamcli), manual pages and a program that answers without a display.
# Then packs the same tree as a .deb with CPack and checks the package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
stage=$build/install-check
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

id=$(sed -n 's/.*DesktopId\[\] = "\(.*\)";/\1/p' "$build/generated/program_info.h")
[[ -n "$id" ]] || { echo "install: no desktop id in program_info.h" >&2; exit 1; }
programs=(vantrel-en vantrel-unit-sim)

failed=0
expect() {
    if [[ ! -s "$usr/$1" ]]; then
        echo "install: missing $1" >&2
        failed=1
    fi
}
for program in "${programs[@]}"; do
    expect "bin/$program"
    expect "share/man/man1/$program.1.gz"
done
expect "share/applications/$id.desktop"
expect "share/metainfo/$id.metainfo.xml"
expect "share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 24 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/$id.png"
done
((failed == 0)) || exit 1

# Some of its errors do not yet change its exit code: any message fails the check.
report=$(desktop-file-validate "$usr/share/applications/$id.desktop" 2>&1) || true
if [[ -n "$report" ]]; then
    echo "$report" >&2
    exit 1
fi
appstreamcli validate --no-net --strict "$usr/share/metainfo/$id.metainfo.xml"
# The whole tree: the component, its desktop entry and its icon found together.
appstreamcli validate-tree --no-net --strict "$usr"

for program in "${programs[@]}"; do
    zcat "$usr/share/man/man1/$program.1.gz" | grep -q '^\.SH NAME' ||
        { echo "install: $program.1.gz is no manual page" >&2; exit 1; }
done
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/vantrel-en" --version)
echo "install: $version from $usr/bin/vantrel-en"

# The Debian package: the same files, and dependencies found from the libraries.
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
deb=$(find "$build/package" -maxdepth 1 -name '*.deb' | head -n 1)
[[ -n "$deb" ]] || { echo "install: cpack made no .deb" >&2; exit 1; }
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/vantrel-en usr/bin/vantrel-unit-sim "usr/share/applications/$id.desktop"; do
    grep -q "\./$file\$" <<<"$contents" || { echo "install: $file not in $deb" >&2; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 ||
    { echo "install: $deb does not depend on Qt Widgets" >&2; exit 1; }
echo "install: tree and $(basename "$deb") check out"
