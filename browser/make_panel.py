#!/usr/bin/env python3
"""Writes the panel image, browser/panel.bin: 80 by 25 cells of two bytes each
(code page 437 character, VGA attribute), 4,000 bytes.

    python3 browser/make_panel.py          writes browser/panel.bin
    python3 browser/make_panel.py --show   prints the image in a terminal
    python3 browser/make_panel.py --check  fails unless panel.bin is what this writes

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


# The picture: a quince on a table under a night-blue spotlight, drawn with
# shade and block characters. Coordinates are in columns; a row is two columns
# tall, so circles come out round.
ART_FIRST_COLUMN = 32
HORIZON = 19.2            # the table's back edge, in rows

# Tones from dark to light, each a (character, attribute) pair.
SKY = [(FULL_BLOCK, attribute(BLACK)), (LIGHT_SHADE, attribute(BLUE)),
       (MEDIUM_SHADE, attribute(BLUE)), (DARK_SHADE, attribute(BLUE)),
       (FULL_BLOCK, attribute(BLUE)), (LIGHT_SHADE, attribute(LIGHT_BLUE, BLUE)),
       (MEDIUM_SHADE, attribute(LIGHT_BLUE, BLUE))]
FRUIT = [(MEDIUM_SHADE, attribute(BROWN)), (DARK_SHADE, attribute(BROWN)),
         (FULL_BLOCK, attribute(BROWN)), (LIGHT_SHADE, attribute(YELLOW, BROWN)),
         (MEDIUM_SHADE, attribute(YELLOW, BROWN)), (DARK_SHADE, attribute(YELLOW, BROWN)),
         (FULL_BLOCK, attribute(YELLOW)), (DARK_SHADE, attribute(YELLOW, LIGHT_GREY)),
         (MEDIUM_SHADE, attribute(WHITE, LIGHT_GREY)), (FULL_BLOCK, attribute(WHITE))]
LEAF = [(MEDIUM_SHADE, attribute(GREEN)), (FULL_BLOCK, attribute(GREEN)),
        (MEDIUM_SHADE, attribute(LIGHT_GREEN, GREEN)), (DARK_SHADE, attribute(LIGHT_GREEN, GREEN)),
        (FULL_BLOCK, attribute(LIGHT_GREEN))]
STEM = [(FULL_BLOCK, attribute(BROWN)), (DARK_SHADE, attribute(BROWN))]
TABLE = [(MEDIUM_SHADE, attribute(RED)), (DARK_SHADE, attribute(RED)),
         (FULL_BLOCK, attribute(RED)), (LIGHT_SHADE, attribute(MAGENTA, RED)),
         (LIGHT_SHADE, attribute(LIGHT_RED, RED))]
SHADOW = [(MEDIUM_SHADE, attribute(RED)), (DARK_SHADE, attribute(RED))]
# The solid colour each tone reads as where a half block has to stand for it.
SOLID = {}
for ramp in (SKY, FRUIT, LEAF, STEM, TABLE, SHADOW):
    for character, attr in ramp:
        foreground, background = attr & 15, attr >> 4
        SOLID[(character, attr)] = {LIGHT_SHADE: background, MEDIUM_SHADE: foreground,
                                    DARK_SHADE: foreground}.get(character, foreground)


def pick(ramp, level):
    level = min(max(level, 0.0), 0.999)
    return ramp[int(level * len(ramp))]


def smooth_min(a, b, k):
    h = min(max(0.5 + 0.5 * (b - a) / k, 0.0), 1.0)
    return b + (a - b) * h - k * h * (1 - h), h


BODY = (55.0, 28.6, 10.6)     # centre x, centre y, radius
NECK = (53.4, 17.0, 6.4)


def fruit(x, y):
    """Distance outside the fruit's outline, and its light there."""
    def circle(c):
        cx, cy, r = c
        angle = math.atan2(y - cy, x - cx)
        lumpy = r * (1 + 0.035 * math.sin(3 * angle + 0.7))
        return math.hypot(x - cx, y - cy) - lumpy
    distance, body_share = smooth_min(circle(BODY), circle(NECK), 5.0)
    # The surface leans as the nearer of the two balls does.
    normal = [0.0, 0.0, 0.0]
    for (cx, cy, r), share in ((BODY, body_share), (NECK, 1 - body_share)):
        nx, ny = (x - cx) / (r + 2.5), (y - cy) / (r + 2.5)
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        normal = [normal[0] + share * nx, normal[1] + share * ny, normal[2] + share * nz]
    length = math.sqrt(sum(n * n for n in normal)) or 1
    nx, ny, nz = (n / length for n in normal)
    lx, ly, lz = -0.55, -0.62, 0.56
    diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
    hx, hy, hz = lx, ly, lz + 1
    hl = math.sqrt(hx * hx + hy * hy + hz * hz)
    specular = max(0.0, (nx * hx + ny * hy + nz * hz) / hl) ** 60
    # Only the big ball catches the lamp's reflection.
    return distance, 0.1 + 0.72 * diffuse + 0.38 * specular * body_share


def leaf(x, y):
    cx, cy, angle = 59.5, 8.6, math.radians(-18)
    u = (x - cx) * math.cos(angle) + (y - cy) * math.sin(angle)
    v = -(x - cx) * math.sin(angle) + (y - cy) * math.cos(angle)
    half_width = 2.6 * math.sqrt(max(0.0, 1 - (u / 6.2) ** 2)) * (1 - 0.25 * u / 6.2)
    inside = abs(v) <= half_width
    # Light from the upper left, darker along the midrib and toward the tip.
    light = 0.55 - 0.35 * v / 2.6 - 0.04 * u - (0.25 if abs(v) < 0.35 else 0)
    return inside, light


def stem(x, y):
    t = (y - 6.0) / (12.4 - 6.0)
    return 0 <= t <= 1 and abs(x - (52.2 + 1.4 * t)) < 0.75


def material(x, y):
    """The tone at a point of the picture."""
    if stem(x, y):
        return "stem", pick(STEM, 0.2 if x < 52.8 else 0.7)
    inside_leaf, leaf_light = leaf(x, y)
    if inside_leaf:
        return "leaf", pick(LEAF, leaf_light)
    distance, light = fruit(x, y)
    if distance <= 0:
        return "fruit", pick(FRUIT, light)
    if y >= HORIZON * 2:
        depth = (y - HORIZON * 2) / ((ROWS - HORIZON) * 2)
        shadow = ((x - 60.5) / 12.0) ** 2 + ((y - 40.6) / 2.6) ** 2
        if shadow < 1:
            return "shadow", pick(SHADOW, shadow)
        grain = 0.12 * math.sin(x * 0.7 + y * 2.3) + 0.08 * math.sin(x * 0.19 - y)
        return "table", pick(TABLE, 0.15 + 0.75 * depth + grain)
    glow = math.hypot(x - 55, (y - 24) * 1.15)
    return "sky", pick(SKY, 1.05 - glow / 26)


def draw_picture(screen):
    for row in range(ROWS):
        for column in range(ART_FIRST_COLUMN, COLUMNS):
            x = column + 0.5
            top_kind, top = material(x, row * 2 + 0.5)
            bottom_kind, bottom = material(x, row * 2 + 1.5)
            middle = material(x, row * 2 + 1.0)[1]
            if top_kind == bottom_kind:
                screen.put(row, column, *middle)
                continue
            # Two tones meet inside the cell: each half in its solid colour.
            upper, lower = SOLID[top], SOLID[bottom]
            if upper == lower:
                screen.put(row, column, *middle)
            elif lower < 8:
                screen.put(row, column, UPPER_HALF, attribute(upper, lower))
            elif upper < 8:
                screen.put(row, column, LOWER_HALF, attribute(lower, upper))
            else:
                screen.put(row, column, UPPER_HALF, attribute(upper, lower - 8))


# The bars beside the panel: a spectrum from top to bottom.
SPECTRUM = [(LIGHT_MAGENTA, MAGENTA), (LIGHT_RED, RED), (YELLOW, BROWN), (LIGHT_GREEN, GREEN),
            (LIGHT_CYAN, CYAN), (LIGHT_BLUE, BLUE), (LIGHT_MAGENTA, MAGENTA)]


def draw_bars(screen):
    for row in range(ROWS):
        position = row / (ROWS - 1) * (len(SPECTRUM) - 1)
        band = min(int(position), len(SPECTRUM) - 2)
        blend = position - band
        bright, dark = SPECTRUM[band]
        next_bright, next_dark = SPECTRUM[band + 1]
        # The left bar turns from one colour to the next through the shades.
        shade = [FULL_BLOCK, DARK_SHADE, MEDIUM_SHADE, LIGHT_SHADE][min(int(blend * 4), 3)]
        screen.put(row, 0, shade, attribute(dark, next_dark) if shade != FULL_BLOCK else attribute(dark))
        screen.put(row, 1, shade, attribute(bright, next_dark) if shade != FULL_BLOCK else attribute(bright))
        screen.put(row, 31, RIGHT_HALF, attribute(bright if blend < 0.5 else next_bright))


def main():
    screen = Screen()
    frame(screen)
    draw_bars(screen)
    draw_picture(screen)
    image = screen.image()
    assert len(image) == COLUMNS * ROWS * 2
    if "--show" in sys.argv:
        show(image)
        return
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "panel.bin")
    if "--check" in sys.argv:
        with open(path, "rb") as stored:
            if stored.read() != image:
                sys.exit("panel.bin is not what make_panel.py makes: run it again")
        return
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
