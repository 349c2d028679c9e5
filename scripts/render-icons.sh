#!/usr/bin/env bash
# Renders the program's icon, dist/icons/vantrel-en.svg, into the PNG sizes that ship
# (VANTREL_ICON_SIZES in dist/CMakeLists.txt). Run after changing the SVG; commit the PNGs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons=$root/dist/icons
sizes=$(sed -n 's/^set(VANTREL_ICON_SIZES \(.*\))$/\1/p' "$root/dist/CMakeLists.txt")
for size in $sizes; do
    rsvg-convert -w "$size" -h "$size" "$icons/vantrel-en.svg" -o "$icons/vantrel-en-$size.png"
done
echo "Rendered: $sizes"
