"""How well the text in regions of a screenshot reads on its background.

    contrast.py SCREENSHOT NAME=X,Y,WIDTH,HEIGHT ...

For each region: its background (the colour most of its pixels have), its text (the pixel
that stands out most from that background: the core of the glyphs has the text's full
colour, their edges blend into the background) and the contrast ratio of the two (WCAG's
measure: 1 for the same colour, 21 for black on white; text reads well from 4.5 on). One
line for each region; exit status 1 when a region reads below 4.5:1. Reads the screenshot
through ImageMagick's convert.
"""

import subprocess
import sys
from collections import Counter

READABLE = 4.5


class Screenshot:
    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
        self.width, self.height = (int(n) for n in size.stdout.split()[:2])
        self.pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                                     check=True).stdout

    def region(self, x, y, width, height):
        """The colours of the region's pixels, clipped to the picture."""
        colours = []
        for row in range(max(y, 0), min(y + height, self.height)):
            start = (row * self.width + max(x, 0)) * 3
            end = (row * self.width + min(x + width, self.width)) * 3
            line = self.pixels[start:end]
            colours.extend(tuple(line[i:i + 3]) for i in range(0, len(line), 3))
        return colours


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.03928 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def ratio(a, b):
    lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def measure(colours):
    """(background, text, ratio) of a region's colours; the text is the background when the
    region is of one colour."""
    if not colours:
        raise ValueError("an empty region")
    background = Counter(colours).most_common(1)[0][0]
    text = max(set(colours), key=lambda colour: ratio(colour, background))
    return background, text, ratio(background, text)


def describe(name, background, text, contrast):
    verdict = "ok" if contrast >= READABLE else "POOR"
    return f"{name}: text {hex_colour(text)} on {hex_colour(background)}, {contrast:.2f}:1 {verdict}"


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    shot = Screenshot(arguments[0])
    poor = 0
    for argument in arguments[1:]:
        name, _, box = argument.partition("=")
        x, y, width, height = (int(n) for n in box.split(","))
        background, text, contrast = measure(shot.region(x, y, width, height))
        print(describe(name, background, text, contrast))
        poor += contrast < READABLE
    return 1 if poor else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
