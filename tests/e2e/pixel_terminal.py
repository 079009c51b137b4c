"""A pseudo-terminal that answers as a graphics terminal does, and decoders
for what quince draws there: kitty graphics commands (images, in-place edits
of their frame, placements with a source rectangle, deletes) and sixel
images, composed into the picture the terminal would show.

    with PixelTerminal([quince, "art.ans"], answers=KITTY) as term:
        term.answer_questions()
        picture = term.kitty_picture()   # PIL image of what is placed, or None
"""
import re
import time
import types
import zlib

from PIL import Image

from quince_pty import QuincePty

CELL_WIDTH = 10    # pixels of a cell that the pseudo-terminal reports
CELL_HEIGHT = 20

# What each kind of terminal answers: kitty's query (a=q) and the device attributes.
KITTY = {"kitty": b"\x1b_Gi=31;OK\x1b\\", "attributes": b"\x1b[?62;c"}
SIXEL = {"kitty": None, "attributes": b"\x1b[?63;1;2;4;6;9;15;22c"}
PLAIN = {"kitty": None, "attributes": b"\x1b[?62;c"}
SILENT = {"kitty": None, "attributes": None}

_APC = re.compile(rb"\x1b_G([^;\x1b]*)(?:;([^\x1b]*))?\x1b\\")
_CURSOR = re.compile(rb"\x1b\[(\d+);(\d+)H")


class PixelTerminal(QuincePty):
    """QuincePty with pixels in its window size, answering questions as told;
    its output is kept raw, not drawn through pyte."""

    def __init__(self, argv, answers, **options):
        self.answers = answers
        super().__init__(argv, **options)
        self.stream = types.SimpleNamespace(feed=lambda chunk: None)
        self.answered = 0

    @staticmethod
    def _set_size(fd, columns, lines):
        import fcntl, struct, termios
        fcntl.ioctl(fd, termios.TIOCSWINSZ,
                    struct.pack("HHHH", lines, columns, columns * CELL_WIDTH, lines * CELL_HEIGHT))

    def key(self, name):
        """As QuincePty.key, in the application cursor mode quince sets (the
        mode is not tracked here, the output not being drawn)."""
        application = {"up": "\x1bOA", "down": "\x1bOB", "home": "\x1bOH", "end": "\x1bOF"}
        if name in application:
            self.send(application[name])
        else:
            super().key(name)

    def answer_when_asked(self):
        """Answers the questions once they have come; always True, for use
        inside a wait_until predicate."""
        if not self.answered and b"\x1b[c" in self.output:
            self.answered = 1
            if self.answers["kitty"] and b"a=q" in self.output:
                self.send(self.answers["kitty"])
            if self.answers["attributes"]:
                self.send(self.answers["attributes"])
        return True

    def answer_questions(self, timeout=5.0):
        """Waits for the questions and answers them as the terminal would;
        True when they came (the device attributes request was seen)."""
        if not self.wait_until(lambda t: b"\x1b[c" in t.output, timeout):
            return False
        if self.answers["kitty"] and b"a=q" in self.output:
            self.send(self.answers["kitty"])
        if self.answers["attributes"]:
            self.send(self.answers["attributes"])
        return True

    def kitty_commands(self, start=0):
        """(keys dict, payload bytes, cursor (row, column) from 1) of every
        graphics command from output offset `start`."""
        commands = []
        cursor = (1, 1)
        position = start
        for match in _APC.finditer(self.output, start):
            for move in _CURSOR.finditer(self.output, position, match.start()):
                cursor = (int(move.group(1)), int(move.group(2)))
            position = match.end()
            keys = dict(pair.split(b"=", 1) for pair in match.group(1).split(b",") if pair)
            keys = {k.decode(): v.decode() for k, v in keys.items()}
            commands.append((keys, match.group(2) or b"", cursor))
        return commands

    def kitty_picture(self):
        """The picture the last placement shows, as kitty would compose it,
        with the placement's cell; (None, None) when no image is placed."""
        import base64
        images = {}
        placed = None
        loading = None
        for keys, payload, cursor in self.kitty_commands():
            if loading is not None:
                loading["data"] += payload
                if keys.get("m", "0") == "0":
                    finish(images, loading)
                    loading = None
                continue
            action = keys.get("a", "t")
            if action in ("t", "T", "f"):
                loading = {"keys": keys, "data": payload}
                if keys.get("m", "0") == "0":
                    finish(images, loading)
                    loading = None
            elif action == "p":
                placed = (int(keys["i"]), keys, cursor)
            elif action == "d":
                what = keys.get("d", "a")
                if what in ("A", "a"):
                    placed = None
                    if what == "A":
                        images.clear()
                elif what == "i" and placed is not None and placed[0] == int(keys["i"]):
                    placed = None
        if placed is None or placed[0] not in images:
            return None, None
        image = images[placed[0]]
        keys = placed[1]
        x, y = int(keys.get("x", 0)), int(keys.get("y", 0))
        w, h = int(keys.get("w", image.width)), int(keys.get("h", image.height))
        return image.crop((x, y, x + w, y + h)), placed[2]


def finish(images, loading):
    import base64
    keys = loading["keys"]
    data = base64.b64decode(loading["data"], validate=True)
    if keys.get("o") == "z":
        data = zlib.decompress(data)
    width, height = int(keys["s"]), int(keys["v"])
    assert keys.get("f") == "24" and len(data) == width * height * 3, keys
    piece = Image.frombytes("RGB", (width, height), data)
    image_id = int(keys["i"])
    if keys.get("a") == "f":
        # An edit of the root frame: the data is drawn over it at x, y.
        assert keys.get("r") == "1", keys
        images[image_id].paste(piece, (int(keys.get("x", 0)), int(keys.get("y", 0))))
    else:
        images[image_id] = piece


def reference_lines(png_path, first_line, scale, lines=400):
    """Lines of a quince-render --png picture, each pixel scale by scale."""
    picture = Image.open(png_path).convert("RGB")
    part = picture.crop((0, first_line, picture.width, first_line + lines))
    return part.resize((part.width * scale, part.height * scale), Image.NEAREST)


def sixel_picture(data, width, height, into=None, origin=(0, 0)):
    """Draws one sixel image (the bytes between ESC P ... q and ESC \\) into
    `into` (a new black image of width x height when None) at `origin`."""
    image = into if into is not None else Image.new("RGB", (width, height))
    pixels = image.load()
    registers = {}
    colour = (0, 0, 0)
    x, band = 0, 0
    i = 0
    ox, oy = origin
    while i < len(data):
        c = data[i:i + 1]
        if c == b"#":
            m = re.match(rb"#(\d+)(?:;(\d+);(\d+);(\d+);(\d+))?", data[i:])
            number = int(m.group(1))
            if m.group(2):
                r, g, b = (round(int(v) * 255 / 100) for v in m.group(3, 4, 5))
                registers[number] = (r, g, b)
            colour = registers.get(number, (0, 0, 0))
            i += m.end()
            continue
        if c == b'"':
            m = re.match(rb'"(\d+);(\d+);(\d+);(\d+)', data[i:])
            i += m.end()
            continue
        count = 1
        if c == b"!":
            m = re.match(rb"!(\d+)(.)", data[i:], re.S)
            count, c = int(m.group(1)), m.group(2)
            i += m.end() - 1
        if c == b"$":
            x = 0
        elif c == b"-":
            x, band = 0, band + 6
        elif b"?" <= c <= b"~":
            bits = c[0] - 63
            for dx in range(count):
                for bit in range(6):
                    if bits & (1 << bit):
                        px, py = ox + x + dx, oy + band + bit
                        if 0 <= px < image.width and 0 <= py < image.height:
                            pixels[px, py] = colour
            x += count
        i += 1
    return image


def sixel_screen(term, width, height):
    """Every sixel image the program sent, drawn where the cursor stood, onto
    a black screen of width x height pixels; kept on `term` and drawn on from
    where the last call stopped."""
    if not hasattr(term, "sixel_image"):
        term.sixel_image, term.sixel_read = Image.new("RGB", (width, height)), 0
    pattern = re.compile(rb"\x1b\[(\d+);(\d+)H\x1bP[0-9;]*q(.*?)\x1b\\", re.S)
    for match in pattern.finditer(term.output, term.sixel_read):
        row, column = int(match.group(1)) - 1, int(match.group(2)) - 1
        sixel_picture(match.group(3), width, height, term.sixel_image,
                      (column * CELL_WIDTH, row * CELL_HEIGHT))
        term.sixel_read = match.end()
    return term.sixel_image


def wait_for(predicate, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.02)
    return False
