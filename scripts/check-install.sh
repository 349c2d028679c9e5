#!/usr/bin/env bash
# Installs the built programs into a scratch DESTDIR and checks what a desktop and a package
# manager read: every file in its place, the desktop entry (desktop-file-validate), the
# AppStream data (appstreamcli), manual pages and a program that answers without a display.
# Then packs the same tree as a .deb with CPack and checks the package: lintian, and the
# window's captions drawn with only the fonts a clean system has with the package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
stage=$build/install-check
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

id=$(sed -n 's/.*DesktopId\[\] = "\(.*\)";/\1/p' "$build/generated/program_info.h")
[[ -n "$id" ]] || { echo "install: no desktop id in program_info.h" >&2; exit 1; }
programs=(vantrel-en vantrel-unit-sim vantrel-cli)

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
expect "share/bash-completion/completions/vantrel-cli"
expect "share/doc/vantrel-en/copyright"
expect "share/doc/vantrel-en/changelog.gz"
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

# Every program the package holds is one the software centre can find.
for program in "${programs[@]}"; do
    grep -q "<binary>$program</binary>" "$usr/share/metainfo/$id.metainfo.xml" ||
        { echo "install: the AppStream data does not provide $program" >&2; exit 1; }
done

for program in "${programs[@]}"; do
    zcat "$usr/share/man/man1/$program.1.gz" | grep -q '^\.SH NAME' ||
        { echo "install: $program.1.gz is no manual page" >&2; exit 1; }
done
# The editor's page: the window, its keys, the ports' permissions, and the command line.
page=$(zcat "$usr/share/man/man1/vantrel-en.1.gz")
for wanted in '^\.SH KEYBOARD' 'Ctrl+Tab' 'Alt+1' '^\.SH "SERIAL PORTS"' 'dialout' \
    '^\.BR vantrel-cli (1)'; do
    grep -q -- "$wanted" <<<"$page" ||
        { echo "install: vantrel-en.1 has no \"$wanted\"" >&2; exit 1; }
done
zcat "$usr/share/doc/vantrel-en/changelog.gz" | head -n 1 | grep -q "^vantrel-en (" ||
    { echo "install: changelog.gz is no Debian changelog" >&2; exit 1; }
for program in "${programs[@]}"; do
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --version) ||
        { echo "install: $program --version failed" >&2; exit 1; }
    echo "install: $version from $usr/bin/$program"
done

# The Debian package: the same files, and dependencies found from the libraries.
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
deb=$(find "$build/package" -maxdepth 1 -name '*.deb' | head -n 1)
[[ -n "$deb" ]] || { echo "install: cpack made no .deb" >&2; exit 1; }
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/vantrel-en usr/bin/vantrel-unit-sim usr/bin/vantrel-cli \
    usr/share/bash-completion/completions/vantrel-cli "usr/share/applications/$id.desktop"; do
    grep -q "\./$file\$" <<<"$contents" || { echo "install: $file not in $deb" >&2; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" ||
    { echo "install: $deb does not depend on Qt Widgets" >&2; exit 1; }

# Debian's own checks of the package; warnings are shown, errors fail.
lintian --fail-on error --tag-display-limit 0 "$deb"

# The captions with the fonts a clean system has: those that come with Qt's fontconfig
# (DejaVu) and those of the font packages the package depends on, in a fontconfig of its
# own so that this machine's other fonts cannot stand in.
fonts=$build/install-check-fonts
rm -rf "$fonts"
mkdir -p "$fonts/files"
mkdir -m 700 "$fonts/runtime"
font_packages=(fonts-dejavu-core)
for package in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | grep '^fonts-' || true); do
    font_packages+=("$package")
done
for package in "${font_packages[@]}"; do
    files=$(dpkg -L "$package" 2>/dev/null | grep -E '\.(ttf|otf|ttc)$' || true)
    [[ -n "$files" ]] || { echo "install: font package $package is not installed here" >&2; exit 1; }
    while read -r file; do ln -sf "$file" "$fonts/files/"; done <<<"$files"
done
cat >"$fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$fonts/files</dir>
  <cachedir>$fonts/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
echo "install: captions with ${font_packages[*]}"
for locale in C en_US.UTF-8 zh_CN.UTF-8; do
    if ! env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
        LANG="$locale" QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$fonts/fonts.conf" \
        VANTREL_CHECK_CAPTIONS=1 XDG_CONFIG_HOME="$fonts/config" XDG_RUNTIME_DIR="$fonts/runtime" \
        "$usr/bin/vantrel-en" --port /nonexistent >"$fonts/captions-$locale.txt" 2>&1; then
        echo "install: captions under $locale:" >&2
        grep -v '^QStandardPaths' "$fonts/captions-$locale.txt" >&2
        failed=1
    fi
done
((failed == 0)) || exit 1
echo "install: tree and $(basename "$deb") check out"
