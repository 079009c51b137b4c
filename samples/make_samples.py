#!/usr/bin/env python3
"""Makes quince's sample art: the files `make run` opens the viewer on.

    python3 samples/make_samples.py          # rewrites the files beside this script
    python3 samples/make_samples.py FOLDER   # writes them into FOLDER instead

Every piece is drawn here from code, so the samples are ours to ship:
palette.ans (the sixteen colours), orchard.ans (a tall scene to scroll
through), diagram.asc (line graphics) and quince.nfo (an info file). Output
is code page 437; the ANSI files use only colour settings (ESC[...m), cursor
forward (ESC[nC) and line ends, and stay well below the 50,016 bytes that
the viewer once read of a file. Standard library only; the same run gives the same bytes.
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH = 80
LOAD_LIMIT = 50016

# Colour numbers as the text screen uses them.
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = range(8, 16)
COLOUR_NAMES = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "grey",
                "dark grey", "lt blue", "lt green", "lt cyan", "lt red",
                "lt magenta", "yellow", "white"]
# ANSI colour order (30 + n) for each text-screen colour 0 to 7.
ANSI_OF = [0, 4, 2, 6, 1, 5, 3, 7]

FULL, LOWER, UPPER, LEFT, RIGHT = "█", "▄", "▀", "▌", "▐"
LIGHT, MEDIUM, DARK = "░", "▒", "▓"


# Glyphs of the low codes, which Python's cp437 codec keeps as control codes.
LOW_GLYPHS = {"☺": 0x01, "♥": 0x03, "♦": 0x04, "♣": 0x05, "♠": 0x06, "♪": 0x0D,
              "►": 0x10, "◄": 0x11, "↕": 0x12, "↑": 0x18, "↓": 0x19, "→": 0x1A,
              "←": 0x1B, "▲": 0x1E, "▼": 0x1F}


def cp437(text):
    out = bytearray()
    for char in text:
        if char in LOW_GLYPHS:
            out.append(LOW_GLYPHS[char])
        else:
            out += char.encode("cp437")
    return bytes(out)


def attr(fg, bg=BLACK, blink=False):
    return (0x80 if blink else 0) | (bg & 7) << 4 | (fg & 15)


class Picture:
    """Rows of 80 cells, each a (character, attribute) pair."""

    def __init__(self, rows, fill=(" ", 0x07)):
        self.rows = [[fill] * WIDTH for _ in range(rows)]

    @property
    def height(self):
        return len(self.rows)

    def put(self, x, y, char, attribute):
        if 0 <= y < self.height and 0 <= x < WIDTH:
            self.rows[y][x] = (char, attribute)

    def text(self, x, y, string, attribute):
        for i, char in enumerate(string):
            self.put(x + i, y, char, attribute)

    def centre(self, y, string, attribute):
        self.text((WIDTH - len(string)) // 2, y, string, attribute)

    def fill(self, x0, y0, x1, y1, char, attribute):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, char, attribute)

    def get(self, x, y):
        return self.rows[y][x]


def is_blank(cell):
    char, attribute = cell
    return char in (" ", "\0") and attribute & 0x70 == 0


def sgr(old, new):
    """The shortest colour setting that turns attribute `old` into `new`."""
    if old == new:
        return ""
    parts = []
    old_bold, new_bold = old & 8, new & 8
    old_blink, new_blink = old & 0x80, new & 0x80
    if (old_bold and not new_bold) or (old_blink and not new_blink):
        parts.append("0")
        old = 0x07
        old_bold = old_blink = 0
    if new_bold and not old_bold:
        parts.append("1")
    if new_blink and not old_blink:
        parts.append("5")
    if new & 7 != old & 7:
        parts.append(str(30 + ANSI_OF[new & 7]))
    if (new >> 4) & 7 != (old >> 4) & 7:
        parts.append(str(40 + ANSI_OF[(new >> 4) & 7]))
    return "\x1b[" + ";".join(parts) + "m"


def to_ansi(picture):
    """ANSI bytes: blank runs skipped with ESC[nC, short rows ended by CR LF,
    full rows left to wrap; the file ends with a reset and a line end so that
    no art cell is the last one written."""
    out = ["\x1b[0m"]
    current = 0x07
    for row in picture.rows:
        end = WIDTH
        while end > 0 and is_blank(row[end - 1]):
            end -= 1
        x = 0
        while x < end:
            if is_blank(row[x]):
                run = x
                while run < end and is_blank(row[run]):
                    run += 1
                if run - x >= 4:
                    out.append("\x1b[%dC" % (run - x))
                    x = run
                    continue
            char, attribute = row[x]
            if is_blank(row[x]):
                # A blank between art: only its black background counts.
                char, attribute = " ", current & 0x8F
            out.append(sgr(current, attribute))
            current = attribute
            out.append(char)
            x += 1
        if end < WIDTH:
            out.append("\r\n")
    out.append("\x1b[0m\r\n")
    return cp437("".join(out))


def to_text(lines):
    return cp437("".join(line.rstrip() + "\r\n" for line in lines))


# ---------------------------------------------------------------------------
# palette.ans: every foreground on every background, with names.

def palette():
    p = Picture(25, (" ", 0x00))
    title = " the sixteen colours of the text screen "
    p.fill(0, 0, WIDTH, 1, " ", attr(WHITE, BLUE))
    p.centre(0, title, attr(WHITE, BLUE))
    p.text(2, 0, "quince", attr(YELLOW, BLUE))
    p.text(WIDTH - 12, 0, "palette.ans", attr(LIGHT_CYAN, BLUE))

    # Header: the backgrounds by name.
    left = 16
    p.text(1, 2, "fg    bg:", attr(DARK_GREY))
    for bg in range(8):
        p.text(left + bg * 8, 2, COLOUR_NAMES[bg].center(8), attr(GREY))
    for fg in range(16):
        y = 3 + fg
        p.text(1, y, "%2d %-10s" % (fg, COLOUR_NAMES[fg]), attr(fg if fg else DARK_GREY))
        for bg in range(8):
            p.text(left + bg * 8, y, " quince ", attr(fg, bg))

    # Each colour as a swatch over its shading steps, numbered.
    p.text(1, 20, "swatches", attr(DARK_GREY))
    p.text(1, 21, "shades", attr(DARK_GREY))
    for colour in range(16):
        x = left + colour * 4
        p.text(x, 20, FULL * 3, attr(colour))
        p.text(x, 21, DARK + MEDIUM + LIGHT, attr(colour))
        p.text(x, 22, "%2d" % colour, attr(DARK_GREY))

    # Blink: bit 7 of the attribute.
    p.text(1, 23, "blink", attr(DARK_GREY))
    for bg in range(8):
        p.text(left + bg * 8, 23, " quince ", attr(WHITE if bg != GREY else BLACK, bg, blink=True))
    p.centre(24, "attribute = blink x 128 + background x 16 + foreground", attr(DARK_GREY))
    return p


# ---------------------------------------------------------------------------
# orchard.ans: night sky, dawn, mountains, a quince orchard, the soil and an
# underground stream, a few hundred rows tall.

LETTERS = {
    "Q": [" ### ", "#   #", "#   #", "#  ##", " ####"],
    "U": ["#   #", "#   #", "#   #", "#   #", " ### "],
    "I": ["###", " # ", " # ", " # ", "###"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #"],
    "C": [" ####", "#    ", "#    ", "#    ", " ####"],
    "E": ["####", "#   ", "### ", "#   ", "####"],
}


def logo(p, top, word, colours, shadow):
    """Letters of a 5-row pixel font, each pixel two cells wide, with a shadow."""
    glyphs = [LETTERS[c] for c in word]
    width = sum(len(g[0]) * 2 + 2 for g in glyphs) - 2
    left = (WIDTH - width) // 2
    lit = set()
    x = left
    for glyph in glyphs:
        for dy, line in enumerate(glyph):
            for dx, char in enumerate(line):
                if char == "#":
                    lit.update({(x + dx * 2, top + dy), (x + dx * 2 + 1, top + dy)})
        x += len(glyph[0]) * 2 + 2
    for (x, y) in lit:
        if (x + 1, y + 1) not in lit:
            p.put(x + 1, y + 1, DARK, shadow)
    for (x, y) in lit:
        p.put(x, y, FULL, colours[y - top])


def orchard():
    rng = random.Random(2001)
    p = Picture(300, (" ", 0x00))

    # Night sky with stars, rows 0 to 59.
    for y in range(0, 60):
        for x in range(WIDTH):
            roll = rng.random()
            density = 0.06 - y * 0.0007
            if roll < density * 0.15:
                p.put(x, y, "*", attr(WHITE))
            elif roll < density * 0.5:
                p.put(x, y, "·", attr(GREY))
            elif roll < density:
                p.put(x, y, "∙", attr(rng.choice([DARK_GREY, LIGHT_BLUE, GREY])))
    # The moon: a disc of halves and shades.
    cx, cy, radius = 62, 12, 6.0
    for y in range(cy - 7, cy + 8):
        for x in range(cx - 14, cx + 15):
            d = math.hypot((x - cx) / 2.0, y - cy)
            if d < radius - 0.6:
                crater = (x - cx, y - cy) in ((-4, -2), (-3, -2), (3, 1), (4, 1), (5, 1), (-1, 3))
                p.put(x, y, MEDIUM if crater else FULL, attr(YELLOW, BROWN))
            elif d < radius + 0.2:
                p.put(x, y, DARK, attr(YELLOW))
            elif d < radius + 1.2 and p.get(x, y)[0] == " ":
                p.put(x, y, LIGHT, attr(BROWN))
    logo(p, 24, "QUINCE",
         [attr(WHITE), attr(YELLOW), attr(YELLOW), attr(BROWN), attr(RED)], attr(DARK_GREY))
    p.centre(31, "a viewer for text-mode art", attr(LIGHT_CYAN))
    p.centre(33, "Up and Down glide a row, Page Up and Page Down roll a screen", attr(DARK_GREY))
    p.centre(34, "Esc or Enter returns to the list", attr(DARK_GREY))

    # Dawn: bands of colour blended through the shading glyphs, rows 60 to 99.
    bands = [(BLACK, BLUE), (BLUE, MAGENTA), (MAGENTA, RED), (RED, BROWN)]
    y = 60
    for lower, upper in bands:
        for step, shade in enumerate([LIGHT, LIGHT, MEDIUM, MEDIUM, DARK, DARK, FULL, FULL, FULL, FULL]):
            for x in range(WIDTH):
                wobble = math.sin(x / 6.0 + y) > 0.7
                char = shade if not wobble or shade == FULL else (MEDIUM if shade == LIGHT else DARK)
                p.put(x, y, char, attr(upper, lower))
            y += 1
    sky_bottom = y   # 100

    # Mountains against the dawn: a far blue range and a near grey one.
    def ridge(x, scale, phase, height):
        return height * (0.55 + 0.25 * math.sin(x / scale + phase)
                         + 0.15 * math.sin(x / (scale / 2.7) + phase * 2)
                         + 0.05 * math.sin(x / 2.1))

    for x in range(WIDTH):
        far = int(ridge(x, 9.0, 1.0, 22))
        near = int(ridge(x, 13.0, 4.0, 16))
        for y in range(sky_bottom - far, sky_bottom + 10):
            p.put(x, y, FULL, attr(BLUE, BROWN))
        top = sky_bottom - far
        p.put(x, top, LOWER, attr(LIGHT_BLUE, BROWN))
        if far > 17:
            p.put(x, top, LOWER, attr(WHITE, BROWN))
            p.put(x, top + 1, DARK, attr(WHITE, BLUE))
        # Green foothills in front, their tops in half blocks.
        for y in range(sky_bottom + 10 - near, sky_bottom + 16):
            depth = y - (sky_bottom + 10 - near)
            if depth == 0:
                p.put(x, y, LOWER, attr(GREEN, BLUE))
            else:
                p.put(x, y, [FULL, DARK, DARK, MEDIUM][min(depth - 1, 3)] if (x + y) % 7 else LIGHT,
                      attr(GREEN, BLACK))
    # Hills down to the orchard's grass, rows 116 to 125.
    grass_top = sky_bottom + 16
    for y in range(grass_top, grass_top + 10):
        for x in range(WIDTH):
            roll = rng.random()
            step = y - grass_top
            p.put(x, y, [MEDIUM, MEDIUM, DARK, DARK, FULL][min(step // 2, 4)] if roll > 0.1 else DARK,
                  attr(GREEN, BLACK))

    # The orchard: quince trees on grass, rows 126 to 185.
    ground = grass_top + 10
    p.fill(0, ground, WIDTH, ground + 60, LIGHT, attr(GREEN, GREEN))
    for y in range(ground, ground + 60):
        for x in range(WIDTH):
            roll = rng.random()
            if roll < 0.05:
                p.put(x, y, '"', attr(LIGHT_GREEN, GREEN))
            elif roll < 0.065:
                p.put(x, y, ",", attr(LIGHT_GREEN, GREEN))
            elif roll < 0.07:
                p.put(x, y, "*", attr(rng.choice([YELLOW, LIGHT_MAGENTA, WHITE]), GREEN))
    for tree, (tx, ty, size) in enumerate([(14, ground + 4, 9), (44, ground + 2, 11),
                                             (70, ground + 8, 8), (27, ground + 30, 10),
                                             (58, ground + 32, 9)]):
        # Trunk and branches.
        for y in range(ty + size // 2, ty + size + 6):
            p.put(tx, y, FULL, attr(BROWN, BROWN))
            p.put(tx + 1, y, RIGHT if y % 3 else DARK, attr(BROWN, GREEN))
        p.put(tx - 1, ty + size + 5, LOWER, attr(BROWN, GREEN))
        p.put(tx + 2, ty + size + 5, LOWER, attr(BROWN, GREEN))
        # Canopy: an oval of leaves, darker at the edges, with fruit.
        for y in range(ty - size // 2, ty + size // 2 + 2):
            for x in range(tx - size, tx + size + 2):
                d = math.hypot((x - tx) / (size * 1.0), (y - ty) / (size / 2.0 + 0.5))
                if d < 1.0:
                    edge = d > 0.8
                    roll = rng.random()
                    if roll < 0.06 and not edge:
                        p.put(x, y, "o", attr(YELLOW, GREEN))
                    elif roll < 0.08 and not edge:
                        p.put(x, y, "°", attr(WHITE, GREEN))
                    else:
                        p.put(x, y, MEDIUM if edge else rng.choice([DARK, DARK, MEDIUM, FULL]),
                              attr(GREEN if edge else LIGHT_GREEN, BLACK if edge else GREEN))
        # Fallen fruit under the tree.
        for _ in range(3):
            p.put(tx + rng.randint(-size, size), ty + size + 6, "o", attr(YELLOW, GREEN))
    p.centre(ground + 50, " ~ the quince orchard at dawn ~ ", attr(WHITE, GREEN))

    # Soil, stones and roots, rows 186 to 255.
    soil = ground + 60
    layers = [(8, BROWN, BLACK, DARK), (14, BROWN, RED, MEDIUM), (16, RED, BLACK, LIGHT),
              (14, DARK_GREY, BLACK, MEDIUM), (18, DARK_GREY, BLACK, LIGHT)]
    y = soil
    for rows, fg, bg, shade in layers:
        for _ in range(rows):
            for x in range(WIDTH):
                roll = rng.random()
                if roll < 0.03:
                    p.put(x, y, rng.choice([UPPER, LOWER, "■"]), attr(GREY, bg))
                else:
                    p.put(x, y, shade, attr(fg, bg))
            y += 1
    roots_bottom = y
    for tx, depth in [(14, 30), (44, 40), (70, 26), (27, 36), (58, 34)]:
        x = tx
        for ry in range(soil, soil + depth):
            step = rng.choice([-1, 0, 0, 1])
            if step:
                p.put(x, ry, "┘" if step < 0 else "└", attr(YELLOW, p.get(x, ry)[1] >> 4 & 7))
                x += step
                p.put(x, ry, "┌" if step < 0 else "┐", attr(YELLOW, p.get(x, ry)[1] >> 4 & 7))
            else:
                p.put(x, ry, "│", attr(YELLOW, p.get(x, ry)[1] >> 4 & 7))
            if rng.random() < 0.15:
                side = rng.choice([-1, 1])
                p.put(x + side, ry, "─", attr(BROWN, p.get(x + side, ry)[1] >> 4 & 7))
    # A buried box of old disks.
    bx, by = 34, soil + 46
    p.fill(bx, by, bx + 14, by + 5, " ", attr(BLACK, BROWN))
    p.text(bx, by, "╔" + "═" * 12 + "╗", attr(YELLOW, BROWN))
    for dy in range(1, 4):
        p.put(bx, by + dy, "║", attr(YELLOW, BROWN))
        p.put(bx + 13, by + dy, "║", attr(YELLOW, BROWN))
    p.text(bx, by + 4, "╚" + "═" * 12 + "╝", attr(YELLOW, BROWN))
    p.text(bx + 2, by + 2, "1.44 MB x 7", attr(WHITE, BROWN))

    # The underground stream, rows 256 to 289.
    water = roots_bottom
    for y in range(water, water + 34):
        for x in range(WIDTH):
            wave = math.sin(x / 5.0 + y * 0.9) + math.sin(x / 11.0 - y * 0.4)
            if y < water + 2:
                p.put(x, y, UPPER, attr(DARK_GREY, BLUE))
            elif wave > 1.7:
                p.put(x, y, "≈", attr(WHITE, BLUE))
            elif wave > 1.2:
                p.put(x, y, "~", attr(LIGHT_CYAN, BLUE))
            elif wave < -1.6:
                p.put(x, y, LIGHT, attr(CYAN, BLUE))
            else:
                p.put(x, y, " ", attr(GREY, BLUE))
    for fish in range(6):
        fx, fy = rng.randint(4, 70), rng.randint(water + 4, water + 30)
        p.text(fx, fy, "><>" if fish % 2 else "<><", attr(YELLOW if fish % 3 else LIGHT_RED, BLUE))

    end = water + 34
    p.centre(end + 2, "made for quince, drawn by samples/make_samples.py", attr(DARK_GREY))
    p.centre(end + 3, "- the end -", attr(GREY))
    p.rows = p.rows[:end + 4]
    return p


# ---------------------------------------------------------------------------
# diagram.asc: line graphics, how quince is put together.

DIAGRAM = r"""
 ╔══════════════════════════════════════════════════════════════════════════╗
 ║                       q u i n c e   ·   the  parts                       ║
 ╚══════════════════════════════════════════════════════════════════════════╝

                        ┌────────────────────────────┐
                        │  app          program run  │
                        │  start-up ─ browse ─ exit  │
                        └─────────────┬──────────────┘
                                      │
                ┌─────────────────────┴───────────────────────┐
                │                                             │
   ┌────────────┴────────────┐                   ┌────────────┴────────────┐
   │  browser                │                   │  viewer                 │
   │ ┌─────────┐ ┌─────────┐ │     Enter on a    │ ┌───────┐   ┌─────────┐ │
   │ │ catalog ├─┤  panel  │ ├──────────────────►│ │ load  ├─┬─┤  text   │ │
   │ └─────────┘ └────┬────┘ │       file        │ └───────┘ │ └─────────┘ │
   │        ┌─────────┴────┐ │                   │           │ ┌─────────┐ │
   │        │ browse loop  │ │◄──────────────────┤           └─┤  ansi   │ │
   │        └──────────────┘ │   Esc or Enter    │             └────┬────┘ │
   └────────────┬────────────┘                   │     ┌────────────┴────┐ │
                │                                │     │ smooth  scroll  │ │
                │                                │     └─────────────────┘ │
                │                                └────────────┬────────────┘
                └──────────────────────┬──────────────────────┘
                                       │
              ╔════════════════════════╧═════════════════════════╗
              ║  screen     80 x 25 cells · row scan · 70 Hz     ║
              ╟──────────────────┬───────────────────┬───────────╢
              ║  terminal host   │   window host     │ test host ║
              ╚══════════════════╧═══════════════════╧═══════════╝

   ┌─ keys ──────────────────────────────────────────────────────────────┐
   │  ↑ ↓        move the bar, or glide the art by one row               │
   │  PgUp PgDn  a page of the list, or roll the art by a screen         │
   │  Home End   first and last entry of the list                        │
   │  Enter      open a directory or a file; back to the list            │
   │  Esc        back to the list; in the list, leave quince             │
   └─────────────────────────────────────────────────────────────────────┘

   ░░▒▒▓▓██  shading  ██▓▓▒▒░░    ▀▄▀▄ halves ▄▀▄▀    ■ ∙ · ° ≈ ± ÷ √ ∞ π Σ
"""


# ---------------------------------------------------------------------------
# quince.nfo: an info file in the old style.

NFO = r"""
              ▄▄▄▄▄   ▄▄   ▄▄  ▄▄▄▄▄  ▄▄▄  ▄▄   ▄▄▄▄▄  ▄▄▄▄▄▄
             ██▀ ▀██  ██   ██   ███   ███▄ ██  ██▀ ▀▀  ██▄▄
             ██▄ ▄██  ██▄ ▄██   ███   ██ ▀███  ██▄ ▄▄  ██
              ▀▀▀▀█▄   ▀▀▀▀▀   ▀▀▀▀▀  ▀▀   ▀▀   ▀▀▀▀▀  ▀▀▀▀▀▀
        ░░▒▒▓▓████████████████████████████████████████████████▓▓▒▒░░

   ╔═════════════════════════════════════════════════════════════════╗
   ║  quince · sample art                                            ║
   ╟─────────────────────────────────────────────────────────────────╢
   ║  palette.ans   the sixteen colours on the eight backgrounds     ║
   ║  orchard.ans   night to dawn, an orchard, the soil, a stream    ║
   ║  diagram.asc   line graphics: how quince is put together        ║
   ║  quince.nfo    this file                                        ║
   ╚═════════════════════════════════════════════════════════════════╝

   ┌─ about ─────────────────────────────────────────────────────────┐
   │                                                                 │
   │  quince shows ANSI art, ASCII art and info files as a colour    │
   │  VGA text screen showed them: code page 437 glyphs, the         │
   │  sixteen colours with brown where brown belongs, and smooth     │
   │  scrolling by scan lines.                                       │
   │                                                                 │
   │  Every sample in this folder was drawn by a small program,      │
   │  make_samples.py, which writes the same bytes on every run.     │
   │  Put your own art beside them, or start quince in a folder      │
   │  of art: it lists the folder and its sub-folders.               │
   │                                                                 │
   └─────────────────────────────────────────────────────────────────┘

   ┌─ files quince lists ────────────────────────────────────────────┐
   │  .ans              ANSI art: colours and cursor moves           │
   │  .asc .nfo .txt    text: lines of up to 80 characters           │
   │  folders           entered with Enter, left through ..          │
   └─────────────────────────────────────────────────────────────────┘

                          ·  ∙  ■  quince  ■  ∙  ·
"""


def write(folder, name, data):
    assert len(data) < LOAD_LIMIT, (name, len(data))
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
    print("%-12s %6d bytes" % (name, len(data)))


def text_lines(text):
    lines = text.strip("\n").split("\n")
    assert all(len(line.rstrip()) < WIDTH for line in lines), "a line reaches the row end"
    return lines


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    write(folder, "palette.ans", to_ansi(palette()))
    write(folder, "orchard.ans", to_ansi(orchard()))
    write(folder, "diagram.asc", to_text(text_lines(DIAGRAM)))
    write(folder, "quince.nfo", to_text(text_lines(NFO)))


if __name__ == "__main__":
    main()
