"""Draws the pictures the project shows of itself from our own sample art,
through quince-render: the icon of the desktop entry (the moon of
samples/orchard.ans, 128 by 128) and the picture at the top of the README
(the first screen of the same file).
Run: /usr/bin/python3 app/pictures/make_pictures.py build/quince-render
(Debian's python3 for PIL); commit what it writes beside itself."""

import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ORCHARD = os.path.join(HERE, "..", "..", "samples", "orchard.ans")
MOON = (436, 68, 692, 324)        # a 256-pixel square around the moon, in VGA pixels
FIRST_SCREEN = (0, 0, 720, 592)   # the sky, the moon and the name: 37 rows of 16 lines
ICON_SIZE = 128


def main():
    render = sys.argv[1] if len(sys.argv) > 1 else "build/quince-render"
    with tempfile.TemporaryDirectory() as folder:
        drawn = os.path.join(folder, "orchard.png")
        subprocess.run([render, "--png", drawn, ORCHARD], check=True)
        with Image.open(drawn) as picture:
            picture = picture.convert("RGB")
            icon = picture.crop(MOON).resize((ICON_SIZE, ICON_SIZE), Image.LANCZOS)
            icon.save(os.path.join(HERE, "quince-vga.png"), optimize=True)
            picture.crop(FIRST_SCREEN).save(os.path.join(HERE, "orchard.png"), optimize=True)


if __name__ == "__main__":
    main()
