#!/usr/bin/env bash
# Renders the program's icon (packaging/icons/pellumo.svg) to the PNG sizes that the package
# installs. The PNGs are committed, so the build needs no SVG renderer; run this after changing
# the drawing. Needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" pellumo.svg -o "pellumo-$size.png"
done
