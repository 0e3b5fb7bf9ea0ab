#!/usr/bin/env bash
# Renders the committed PNG icons from their SVG sources (run it after changing an SVG): the 16 px
# one from its own pixel-grid drawing, the larger ones from sarovin.svg.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert sarovin-16.svg -o sarovin-16.png
for size in 32 48 256; do
  rsvg-convert -w "$size" -h "$size" sarovin.svg -o "sarovin-$size.png"
done
# Drop the text chunks (dates) so that a render of unchanged art is byte for byte the same file.
for png in sarovin-*.png; do
  convert "$png" -define png:exclude-chunks=date,time "$png"
done
