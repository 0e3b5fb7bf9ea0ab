#!/usr/bin/env python3
"""The ground and the text colour of a region of a screenshot, and their WCAG contrast ratio.

The ground is the region's most frequent colour. The text is the colour of the strokes' cores:
taking the pixels from the one that stands out most from the ground on, the colour at which they
first cover a few pixels. A stray pixel does not count, nor do the fainter shades at the smoothed
edges of a stroke. A region with nothing on its ground has a ratio of 1.

Usage: contrast.py SHOT X Y WIDTH HEIGHT
Prints: GROUND TEXT RATIO, the colours as #rrggbb, the ratio with two decimals.
"""
import re
import subprocess
import sys

# Fewer pixels than this are a stray dot, not a stroke.
MIN_STROKE_PIXELS = 4


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first), luminance(second)), reverse=True)
    return (a + 0.05) / (b + 0.05)


def histogram(shot, x, y, width, height):
    out = subprocess.run(
        ["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
         "-format", "%c", "histogram:info:-"],
        check=True, capture_output=True, text=True).stdout
    counts = {}
    for line in out.splitlines():
        match = re.match(r"\s*(\d+):\s*\(\s*(\d+),\s*(\d+),\s*(\d+)", line)
        if match:
            count, *rgb = (int(v) for v in match.groups())
            counts[tuple(rgb)] = counts.get(tuple(rgb), 0) + count
    return counts


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def main():
    shot = sys.argv[1]
    x, y, width, height = (int(v) for v in sys.argv[2:6])
    counts = histogram(shot, x, y, width, height)
    if not counts:
        sys.exit(f"the region {width}x{height}+{x}+{y} lies outside {shot}")
    ground = max(counts, key=counts.get)
    text, covered = ground, 0
    for rgb in sorted(counts, key=lambda rgb: contrast(rgb, ground), reverse=True):
        text, covered = rgb, covered + counts[rgb]
        if covered >= MIN_STROKE_PIXELS:
            break
    print(hex_colour(ground), hex_colour(text), "%.2f" % contrast(ground, text))


if __name__ == "__main__":
    main()
