#!/usr/bin/env python3
"""Writes the panel image, browser/panel.bin: 80 by 25 cells of two bytes each
(code page 437 character, VGA attribute), 4,000 bytes.

    python3 browser/make_panel.py          writes browser/panel.bin
    python3 browser/make_panel.py --show   prints the image in a terminal

The list area (rows 6 to 20, columns 3 to 27) is left blank: the program
draws the catalogue there. Everything else is shown as it is stored.
"""
import math
import os
import sys

COLUMNS, ROWS = 80, 25
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = range(8, 16)

LIGHT_SHADE, MEDIUM_SHADE, DARK_SHADE = 0xB0, 0xB1, 0xB2
FULL_BLOCK, LOWER_HALF, LEFT_HALF, RIGHT_HALF, UPPER_HALF = 0xDB, 0xDC, 0xDD, 0xDE, 0xDF


def attribute(foreground, background=BLACK):
    return background << 4 | foreground


class Screen:
    def __init__(self):
        self.cells = [[(0x20, attribute(LIGHT_GREY)) for _ in range(COLUMNS)] for _ in range(ROWS)]

    def put(self, row, column, character, attr):
        self.cells[row][column] = (character, attr)

    def text(self, row, column, text, attr):
        for i, character in enumerate(text):
            self.put(row, column + i, ord(character), attr)

    def image(self):
        return bytes(byte for row in self.cells for cell in row for byte in cell)


def lettering(screen, row, column, words, first_colour, rest_colour, gap_colour):
    """Scene lettering: each word's first letter small, the rest capitals."""
    for word in words:
        for i, character in enumerate(word):
            if not character.isalpha():
                screen.put(row, column, ord(character), attribute(gap_colour))
            elif i == 0 or not word[i - 1].isalpha():
                screen.put(row, column, ord(character.lower()), attribute(first_colour))
            else:
                screen.put(row, column, ord(character.upper()), attribute(rest_colour))
            column += 1
        column += 1


def frame(screen):
    # Title and credits between box corners, rules and the column headings.
    screen.put(0, 3, 0xDA, attribute(DARK_GREY))
    screen.put(0, 30, 0xBF, attribute(DARK_GREY))
    lettering(screen, 0, 5, ["quince", "ASCII/ANSI", "viewer"], LIGHT_GREEN, GREEN, GREEN)
    screen.text(1, 5, "^" * 24, attribute(GREEN))
    screen.text(3, 5, "name", attribute(LIGHT_GREY))
    screen.text(3, 25, "ext", attribute(LIGHT_GREY))
    for column in (5, 6, 7, 25, 26, 27):
        screen.put(5, column, 0x1E, attribute(LIGHT_GREY))
        screen.put(21, column, 0x1F, attribute(LIGHT_GREY))
    for row in range(6, 21):
        for column in range(3, 28):
            screen.put(row, column, 0, attribute(LIGHT_GREY))
    screen.text(23, 5, "_" * 24, attribute(LIGHT_RED))
    screen.put(24, 3, 0xC0, attribute(DARK_GREY))
    screen.put(24, 30, 0xD9, attribute(DARK_GREY))
    lettering(screen, 24, 6, ["code", "tarvok", "panel", "tevu"], LIGHT_RED, RED, RED)


def main():
    screen = Screen()
    frame(screen)
    image = screen.image()
    assert len(image) == COLUMNS * ROWS * 2
    if "--show" in sys.argv:
        show(image)
        return
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "panel.bin")
    with open(path, "wb") as out:
        out.write(image)


ANSI_COLOUR = [0, 4, 2, 6, 1, 5, 3, 7]   # VGA colour order to ANSI order
CONTROL_GLYPHS = {0: " ", 0x1E: "\u25b2", 0x1F: "\u25bc"}


def show(image):
    """The image in true colours as a terminal shows them, one line a row."""
    out = []
    for row in range(ROWS):
        for column in range(COLUMNS):
            character, attr = image[(row * COLUMNS + column) * 2:(row * COLUMNS + column) * 2 + 2]
            foreground, background = attr & 15, attr >> 4 & 7
            code = 30 + ANSI_COLOUR[foreground & 7] + (60 if foreground > 7 else 0)
            glyph = CONTROL_GLYPHS.get(character, bytes([character]).decode("cp437"))
            out.append("\x1b[%d;%dm%s" % (code, 40 + ANSI_COLOUR[background], glyph))
        out.append("\x1b[0m\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
