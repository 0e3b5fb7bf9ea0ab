#!/usr/bin/env python3
"""How far a control's caption keeps from its frame, on a screenshot: the columns of bare ground
between the frame's side and the caption's first stroke, on the left and on the right.

The region is the control's whole rectangle. Each row's ground is its most frequent colour (a face
shaded from top to bottom has a colour a row); a pixel is ink where it stands out from its row's
ground (contrast at least 1.5 : 1, so that a theme's gentle shading does not count, nor the faintest
smoothed edge of a stroke). The band between the frame's rounded corners is read: from each edge in,
past the ground around the frame, a column inked across nearly all of the band is the frame's side
(its line, its highlight, its shadow); the caption's strokes come after it. A caption that touches
its frame leaves no bare column.

Usage: clearance.py SHOT X Y WIDTH HEIGHT
Prints: LEFT RIGHT, the bare columns on each side; exits 1 where no caption shows.
"""
import subprocess
import sys

from contrast import contrast

# Rows left out at the top and the bottom: the frame's rounded corners and its straight edges.
CORNER_ROWS = 5
# The part of the band a frame's side covers; a caption's stroke never covers so much.
SIDE_PART = 0.9
INK_CONTRAST = 1.15


def pixels(shot, x, y, width, height):
    raw = subprocess.run(
        ["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
        check=True, capture_output=True).stdout
    if len(raw) != width * height * 3:
        sys.exit(f"the region {width}x{height}+{x}+{y} lies outside {shot}")
    return [[tuple(raw[(row * width + column) * 3:(row * width + column) * 3 + 3]) for column in range(width)]
            for row in range(height)]


def bare_columns(inked, columns):
    """The bare columns between the frame's side and the caption, reading the columns in the given
    order from the region's edge: past the ground outside the frame, then past the frame's side."""
    band = len(inked)
    ink = [sum(row[column] for row in inked) for column in columns]
    at = 0
    while at < len(ink) and ink[at] == 0:
        at += 1
    while at < len(ink) and ink[at] >= SIDE_PART * band:
        at += 1
    bare = 0
    while at < len(ink) and ink[at] == 0:
        at, bare = at + 1, bare + 1
    return bare if at < len(ink) else None


def main():
    shot = sys.argv[1]
    x, y, width, height = (int(v) for v in sys.argv[2:6])
    band = pixels(shot, x, y, width, height)[CORNER_ROWS:height - CORNER_ROWS]
    inked = []
    for row in band:
        ground = max(set(row), key=row.count)
        inked.append([contrast(rgb, ground) >= INK_CONTRAST for rgb in row])
    left = bare_columns(inked, range(width))
    right = bare_columns(inked, range(width - 1, -1, -1))
    if left is None or right is None:
        sys.exit(f"no caption shows in {width}x{height}+{x}+{y} of {shot}")
    print(left, right)


if __name__ == "__main__":
    main()
