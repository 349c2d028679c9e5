#!/usr/bin/env bash
# Installs what the build, the tests and the headless run need, from Debian's packages.
# The one list of packages lives here.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-tidy-14
    llvm-14  # llvm-symbolizer: function names and lines in the fuzz targets' reports
    ser2net  # the serial device server the network-port tests run in front of the unit
    xvfb xauth x11-apps imagemagick
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11  # the screen reader's view, over AT-SPI
    fonts-dejavu-core fonts-liberation fonts-liberation2 fonts-wqy-microhei
    help2man desktop-file-utils appstream librsvg2-bin lintian
    file  # CPack reads the programs with it for the .deb's dependencies
    g++-mingw-w64-x86-64 wine64
)

missing=()
for package in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
