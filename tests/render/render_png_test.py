"""quince-render --png end to end: the image of a real ANSI file agrees with the
tool's own dump of the laid-out rows, cell by cell, in the exact VGA colours;
bright backgrounds where the file's SAUCE record asks for them; a file that
cannot be written gives one line, status 1 and no file."""
import os
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

RENDER = CORPUS = None
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


def decode_png(path):
    """Width, height and a function giving the colour at (x, y); any bit depth
    of an indexed image, every filter type."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, idat, palette = 8, b"", []
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            assert colour_type == 3, "an indexed image"
        elif kind == b"PLTE":
            palette = [body[i] << 16 | body[i + 1] << 8 | body[i + 2] for i in range(0, length, 3)]
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[offset], bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - 1] if i else 0
            up, corner = previous[i], previous[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line

    def colour(x, y):
        bit = x * depth
        index = (rows[y][bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
        return palette[index]
    return width, height, colour


def run(*arguments):
    return subprocess.run([RENDER, *arguments], capture_output=True,
                          env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"), timeout=120)


class RenderPng(unittest.TestCase):
    def check_against_dump(self, art):
        if not os.path.isdir(CORPUS):
            self.skipTest(f"no art corpus at {CORPUS} (set the CMake cache variable QUINCE_CORPUS_DIR)")
        with tempfile.TemporaryDirectory() as folder:
            image_path = os.path.join(folder, "art.png")
            # Nine pixels a letter whatever the record asks: the ninth column is checked below.
            result = run("--9px", "--png", image_path, art)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout, b"")
            self.assertEqual(os.listdir(folder), ["art.png"])
            dump = run("--dump", art).stdout
            width, height, colour = decode_png(image_path)
        rows = len(dump) // 160
        self.assertGreater(rows, 25)
        self.assertEqual((width, height), (720, rows * 16))
        blocks = backgrounds = 0
        for row in range(rows):
            for column in range(80):
                character, attribute = dump[row * 160 + column * 2], dump[row * 160 + column * 2 + 1]
                x, y = column * 9, row * 16
                if not 0xC0 <= character <= 0xDF:
                    # The ninth column of all but line graphics is background.
                    self.assertEqual(colour(x + 8, y + 8), PALETTE[attribute >> 4 & 7], (row, column))
                    backgrounds += 1
                if character == 0xDB:
                    # A full block shows its foreground, blinking or not.
                    self.assertEqual(colour(x + 3, y + 8), PALETTE[attribute & 15], (row, column))
                    self.assertEqual(colour(x + 8, y + 15), PALETTE[attribute & 15], (row, column))
                    blocks += 1
        self.assertGreater(blocks, 100)
        self.assertGreater(backgrounds, 1000)

    def test_long_ansi_file_with_blink(self):
        self.check_against_dump(os.path.join(CORPUS, "ans", "bt___006_BLOCKTRONICS_ACiD_Trip.ANS"))

    def test_ansi_file_with_tabs(self):
        self.check_against_dump(os.path.join(CORPUS, "ans", "bt__die-already.ans"))

    def test_unwritable_targets(self):
        with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as folder:
            art = os.path.join(source, "art.ans")
            with open(art, "wb") as file:
                file.write(b"\x1b[1;31mquince\r\n")
            taken = os.path.join(folder, "taken.png")
            os.mkdir(taken)
            # Each line gives the reason: the C library's for a write that
            # failed, our own for a folder in the way, refused before anything
            # is written.
            for target, reason in [(os.path.join(folder, "missing", "out.png"),
                                    "cannot write %s: no such file or directory"),
                                   (taken, "%s: is a folder: nothing written")]:
                result = run("--png", target, art)
                self.assertEqual(result.returncode, 1, target)
                self.assertEqual(result.stderr.decode(), "quince-render: %s\n" % (reason % target))
            self.assertEqual(os.listdir(folder), ["taken.png"])
            self.assertEqual(os.listdir(taken), [])

    def test_bright_backgrounds_as_the_record_asks(self):
        # Blinking white on red, in a file whose record says non-blink mode
        # (flags bit 0 of character art), and in one without a record.
        art = b"\x1b[5;37;41mXYZ"
        record = (b"SAUCE00" + b" " * 83 + struct.pack("<IBB4HBB", 0, 1, 1, 80, 1, 0, 0, 0, 1)
                  + b"\0" * 22)
        with tempfile.TemporaryDirectory() as folder:
            for data, options, background in [
                (art + b"\x1a" + record, [], 0xFF5555),
                (art + b"\x1a" + record, ["--blink"], 0xAA0000),
                (art, [], 0xAA0000),
                (art, ["--ice"], 0xFF5555),
            ]:
                with self.subTest(record=data != art, options=options):
                    art_path = os.path.join(folder, "ice.ans")
                    with open(art_path, "wb") as f:
                        f.write(data)
                    image_path = os.path.join(folder, "ice.png")
                    result = run("--png", image_path, *options, art_path)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    width, height, colour = decode_png(image_path)
                    self.assertEqual(height, 16)
                    self.assertEqual(colour(0, 0), background)
                    self.assertEqual(colour(9 + 8, 8), background)

    def test_a_full_disk_gives_one_line_and_leaves_nothing(self):
        def small_disk():
            # A file size limit stops the write as a full disk would.
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as folder:
            art = os.path.join(source, "art.txt")
            with open(art, "wb") as file:
                file.write(bytes(range(32, 127)) * 100)
            result = subprocess.run([RENDER, "--png", os.path.join(folder, "art.png"), art],
                                    capture_output=True, preexec_fn=small_disk, timeout=120,
                                    env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
            self.assertIn(b"cannot write", result.stderr)
            self.assertEqual(os.listdir(folder), [])

    def test_png_needs_a_name(self):
        result = run("--png")
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    RENDER, CORPUS = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"])
