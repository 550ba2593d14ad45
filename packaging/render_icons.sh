#!/usr/bin/env bash
# Renders the PNG sizes of the icon from tamberclips.svg into icons/ (rsvg-convert, Debian
# package librsvg2-bin). Run it after changing the drawing and commit the results, so that a
# build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p icons
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" tamberclips.svg --output "icons/tamberclips-$size.png"
done
