"""quince-render as scripts use it: exit statuses and error lines, the size
and bytes of a dump, and colour text in which no byte of the file acts as a
control character.

Usage: render_tool_test.py QUINCE_RENDER CORPUS_DIR
"""
import os
import re
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

TOOL = sys.argv[1]
CORPUS = sys.argv[2]
COLOUR = re.compile(rb"\x1b\[[0-9;]*m")
ROW_BYTES = 160


def render(*arguments):
    return subprocess.run([TOOL, *arguments], capture_output=True, timeout=60)


def with_record(art, title=b"", author=b"", group=b"", date=b"", size=0, data_type=1,
                file_type=1, tinfo=(80, 25, 0, 0), flags=0, font=b"IBM VGA", comments=()):
    """The art, an end-of-file mark, a comment block and a SAUCE record."""
    block = b"COMNT" + b"".join(line.ljust(64) for line in comments) if comments else b""
    record = (b"SAUCE00" + title.ljust(35) + author.ljust(20) + group.ljust(20) + date.ljust(8)
              + struct.pack("<IBB4HBB", size, data_type, file_type, *tinfo, len(comments), flags)
              + font.ljust(22, b"\0"))
    assert len(record) == 128
    return art + b"\x1a" + block + record


def picture_width(info):
    """The width --info names, or 80 when it names none."""
    found = re.search(rb"^width: (\d+) \((SAUCE|--columns)\)$", info, re.M)
    return int(found.group(1)) if found else 80


def corpus_files():
    for folder in ("ans", "txt"):
        path = os.path.join(CORPUS, folder)
        for name in sorted(os.listdir(path)):
            yield os.path.join(path, name)


class ScratchFolder(unittest.TestCase):
    """Test files made in a folder of their own, removed afterwards."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def make(self, name, data=b"X"):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as file:
            file.write(data)
        return path


class Arguments(ScratchFolder):

    def test_exit_statuses_and_error_lines(self):
        art = self.make("art.ans")
        text = self.make("NOTES.TXT")
        other = self.make("picture.dat")
        fifo = os.path.join(self.folder.name, "pipe.ans")
        os.mkfifo(fifo)
        folder = os.path.join(self.folder.name, "folder.ans")
        os.mkdir(folder)
        cases = [
            ([art], 0),
            ([text], 0),
            (["--dump", "--text", art], 0),
            (["--ansi", other], 0),
            ([], 2),
            (["--bogus", art], 2),
            ([art, text], 2),
            ([other], 2),
            ([os.path.join(self.folder.name, "missing.ans")], 1),
            ([fifo], 1),
            ([folder], 1),
        ]
        for arguments, status in cases:
            with self.subTest(arguments=arguments):
                result = render(*arguments)
                self.assertEqual(result.returncode, status, result.stderr)
                if status == 0:
                    self.assertEqual(result.stderr, b"")
                else:
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                    self.assertTrue(result.stderr.startswith(b"quince-render: "))

    def test_only_a_regular_file_is_replaced_by_an_image(self):
        """A FIFO, a socket, a device or a folder at the output name, itself or
        at the end of a symbolic link, stays as it was: one line, status 1. A
        link to a regular file is written through and stays a link."""
        art = self.make("art.ans", b"\x1b[31mart\r\n")
        here = self.folder.name
        os.mkfifo(os.path.join(here, "fifo"))
        listener = socket.socket(socket.AF_UNIX)
        self.addCleanup(listener.close)
        listener.bind(os.path.join(here, "socket"))
        os.mkdir(os.path.join(here, "folder"))
        refused = ["fifo", "socket", "folder", "to_fifo", "to_nothing"]
        if os.geteuid() == 0:
            # /dev/full's numbers, made here: a fault replaces only this node.
            os.mknod(os.path.join(here, "device"), 0o666 | stat.S_IFCHR, os.makedev(1, 7))
            refused.append("device")
        os.symlink("fifo", os.path.join(here, "to_fifo"))
        os.symlink("nowhere", os.path.join(here, "to_nothing"))
        for option in ("--png", "--play"):
            for name in refused:
                with self.subTest(option=option, name=name):
                    output = os.path.join(here, name)
                    kind = os.lstat(output).st_mode
                    result = render(option, output, art)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                    self.assertIn(b"nothing written", result.stderr)
                    self.assertEqual(os.lstat(output).st_mode, kind)
            with self.subTest(option=option, name="link to a file"):
                target = self.make("target.img", b"old")
                link = os.path.join(here, "link.img")
                os.symlink("target.img", link)
                result = render(option, link, art)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(os.path.islink(link))
                with open(target, "rb") as image:
                    self.assertIn(image.read(4), (b"\x89PNG", b"GIF8"))
                os.unlink(link)
        self.assertEqual([n for n in os.listdir(here) if n.startswith(".quince-")], [])

    def test_control_bytes_of_a_name_do_not_reach_the_error_line(self):
        name = self.make("evil\x1b[31m\x07.dat")
        result = render(name)
        self.assertEqual(result.returncode, 2)
        self.assertNotIn(b"\x1b", result.stderr)
        self.assertNotIn(b"\x07", result.stderr)

    def test_kind_comes_from_the_name_unless_forced(self):
        data = b"a\nb"
        # As text: LF breaks the line, 2 rows of spaces in grey.
        # As ANSI: LF breaks the line too, but unwritten cells are zero.
        as_text = b"a\x07" + b" \x07" * 79 + b"b\x07" + b" \x07" * 79
        as_ansi = b"a\x07" + b"\x00" * 158 + b"b\x07" + b"\x00" * 158
        for name, arguments, expected in [
            ("x.asc", [], as_text),
            ("x.nfo", [], as_text),
            ("x.ans", [], as_ansi),
            ("x.ans.txt", [], as_text),
            ("x.ans", ["--text"], as_text),
            ("x.txt", ["--ansi"], as_ansi),
        ]:
            with self.subTest(name=name, arguments=arguments):
                result = render("--dump", *arguments, self.make(name, data))
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stdout, expected)

    def test_colours_are_the_vga_palette(self):
        # Bright red on blue, blinking; then grey on black.
        path = self.make("c.ans", b"\x1b[1;5;31;44mA\x1b[0mB\x1b[H")
        result = render(path)
        self.assertEqual(result.returncode, 0)
        line = result.stdout.split(b"\n")[0]
        self.assertTrue(line.startswith(b"\x1b[0;38;2;255;85;85;48;2;0;0;170;5mA"
                                        b"\x1b[0;38;2;170;170;170;48;2;0;0;0mB"), line)
        self.assertTrue(line.endswith(b"\x1b[0m"))

    def test_the_dump_is_prepared_as_the_viewer_prepares_it(self):
        record = (b"SAUCE00" + b"T".ljust(35) + b"A".ljust(20) + b"G".ljust(20) + b"20240101"
                  + bytes(4) + bytes([1, 1]) + bytes(8) + bytes([0, 1]) + bytes(22))
        self.assertEqual(len(record), 128)
        cases = [
            # The record and the 1Ah before it are not art.
            ("end.ans", [], b"AB\x1b[H\x1a" + record, b"A\x07B\x07" + b"\x00" * 156),
            # A text name with a colour sequence is ANSI art, unless asked for as text.
            ("colour.txt", [], b"\x1b[31mX\x1b[H", b"X\x04" + b"\x00" * 158),
            ("colour.txt", ["--text"], b"\x1b[31mX",
             b"\x1b\x07[\x07" + b"3\x071\x07m\x07X\x07" + b" \x07" * 74),
            # UTF-8 art in code page 437: an arrow left is a glyph, not an ESC.
            ("utf8.nfo", [], "\u2190\u2554".encode(), b"\x1b\x07\xc9\x07" + b" \x07" * 78),
        ]
        for name, arguments, data, expected in cases:
            with self.subTest(name=name, arguments=arguments):
                result = render("--dump", *arguments, self.make(name, data))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, expected)


class Sauce(ScratchFolder):
    def test_info_prints_every_field_in_utf8(self):
        path = self.make("a.ans", with_record(
            b"x", title=b"Caf\x82 \x01\x1b[31m", author=b"quince", group=b"tarvok",
            date=b"19960704", size=1234, tinfo=(80, 125, 0, 0), flags=1,
            comments=[b"one", b"", b"\xdb\xdb three"]))
        result = render("--info", path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.stdout.decode("utf-8").split("\n"), [
            "title: Café ☺←[31m",
            "author: quince",
            "group: tarvok",
            "date: 19960704",
            "size: 1234",
            "data type: 1",
            "file type: 1",
            "tinfo1: 80",
            "tinfo2: 125",
            "tinfo3: 0",
            "tinfo4: 0",
            "flags: 1",
            "font: IBM VGA",
            "comment: one",
            "comment: ",
            "comment: ██ three",
            "",
        ])

    def test_info_without_a_record_prints_nothing_and_says_so(self):
        # No fields on standard output, for scripts; one line for the user.
        for name, data in [("plain.ans", b"x\x1b[31my"), ("any-name.dat", b"x"), ("empty.txt", b""),
                           ("damaged.ans", with_record(b"x")[:-1])]:
            with self.subTest(name=name):
                path = self.make(name, data)
                result = render("--info", path)
                self.assertEqual((result.returncode, result.stdout), (0, b""))
                self.assertEqual(result.stderr.decode(), "quince-render: %s: no SAUCE record\n" % path)
        result = render("--info", os.path.join(self.folder.name, "missing.ans"))
        self.assertEqual(result.returncode, 1)

    def test_bit_seven_follows_the_record_unless_told(self):
        # Blinking white on red: blink, or white on light red.
        art = b"\x1b[5;37;41mXY"
        blink = b"\x1b[0;38;2;170;170;170;48;2;170;0;0;5mX"
        ice = b"\x1b[0;38;2;170;170;170;48;2;255;85;85mX"
        for data, options, expected in [
            (art, [], blink),
            (with_record(art), [], blink),
            (with_record(art, flags=1), [], ice),
            (with_record(art, flags=1), ["--blink"], blink),
            (with_record(art), ["--ice"], ice),
            (art, ["--ice"], ice),
            (with_record(art, flags=1, data_type=2), [], blink),
        ]:
            with self.subTest(options=options, record=data != art, expected=expected):
                result = render(*options, self.make("c.ans", data))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith(expected), result.stdout[:80])
                # The dump is the Canvas itself, the same either way.
                self.assertEqual(render("--dump", *options, self.make("c.ans", data)).stdout,
                                 render("--dump", self.make("c.ans", art)).stdout)

    def test_a_corpus_file_that_asks_for_bright_backgrounds(self):
        if not os.path.isdir(CORPUS):
            self.skipTest(f"no art corpus at {CORPUS} (set the CMake cache variable QUINCE_CORPUS_DIR)")
        path = os.path.join(CORPUS, "ans", "bt__BYM_FOREVER.ans")
        shown = render(path).stdout
        self.assertNotIn(b";5m", shown)
        bright_background = re.compile(rb"48;2;(85|255);(85|255);(85|255)m")
        self.assertTrue(bright_background.search(shown))
        self.assertIn(b";5m", render("--blink", path).stdout)


class Width(ScratchFolder):
    """The picture's width from --columns, the SAUCE record or 80, as the dump,
    --info and the PNG show it."""

    def test_width_rules_reach_the_dump_and_info(self):
        def art(width):
            # A full row, then one character on the next: the wrap shows the width.
            return b"X" * width + b"Y"
        cases = [
            # name, SAUCE (data type, file type, TInfo1) or None, arguments, width, info line
            ("plain.ans", None, [], 80, None),
            ("wide.ans", (1, 1, 132), [], 132, b"width: 132 (SAUCE)"),
            ("wide.asc", (1, 0, 100), [], 100, b"width: 100 (SAUCE)"),
            ("rip.ans", (1, 3, 640), [], 80, None),
            ("zero.ans", (1, 1, 0), [], 80, None),
            ("huge.ans", (1, 1, 65535), [], 1024, b"width: 1024 (SAUCE)"),
            ("asked.ans", (1, 1, 132), ["--columns", "40"], 40, b"width: 40 (--columns)"),
            ("asked.nfo", None, ["--columns=200"], 200, b"width: 200 (--columns)"),
        ]
        for name, sauce, arguments, width, info_line in cases:
            with self.subTest(name=name, arguments=arguments):
                data = art(width)
                if sauce is not None:
                    data_type, file_type, tinfo1 = sauce
                    data = with_record(data, data_type=data_type, file_type=file_type,
                                       tinfo=(tinfo1, 25, 0, 0))
                path = self.make(name, data)
                dump = render("--dump", *arguments, path)
                self.assertEqual(dump.returncode, 0, dump.stderr)
                self.assertEqual(len(dump.stdout), 2 * 2 * width)
                self.assertEqual(dump.stdout[2 * width - 2], ord("X"))
                self.assertEqual(dump.stdout[2 * width], ord("Y"))
                info = render("--info", *arguments, path)
                self.assertEqual(info.returncode, 0, info.stderr)
                if info_line is None:
                    self.assertNotIn(b"width:", info.stdout)
                else:
                    self.assertEqual(info.stdout.splitlines()[-1], info_line)
                    self.assertEqual(picture_width(info.stdout), width)
                shown = render(*arguments, path).stdout.split(b"\n")[0]
                self.assertEqual(len(COLOUR.sub(b"", shown).decode("utf-8")), width)

    def test_png_and_gif_are_as_wide_as_the_picture(self):
        path = self.make("wide.ans", with_record(b"\x1b[44m" + b"\xdb" * 133, tinfo=(133, 25, 0, 0)))
        png = os.path.join(self.folder.name, "wide.png")
        gif = os.path.join(self.folder.name, "wide.gif")
        result = render("--png", png, path)
        if result.returncode == 1 and b"font" in result.stderr:
            self.skipTest("no VGA font")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(png, "rb") as file:
            header = file.read(24)
        # An odd width in pixels: 133 columns of 9.
        self.assertEqual(struct.unpack(">II", header[16:24]), (133 * 9, 16))
        result = render("--play", gif, "--bps", "unlimited", path)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(gif, "rb") as file:
            header = file.read(10)
        self.assertEqual(struct.unpack("<HH", header[6:10]), (133 * 9, 25 * 16))

    def test_bad_widths_are_refused(self):
        path = self.make("art.ans", b"X")
        for value in ("0", "1025", "abc", "", "-3"):
            with self.subTest(value=value):
                result = render("--columns", value, path)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(b"--columns takes 1 to 1024", result.stderr)


class Corpus(unittest.TestCase):
    def setUp(self):
        if not os.path.isdir(CORPUS):
            self.skipTest(f"no art corpus at {CORPUS} (set the CMake cache variable QUINCE_CORPUS_DIR)")

    def test_every_file_in_both_modes(self):
        for path in corpus_files():
            for kind in ("--text", "--ansi"):
                with self.subTest(path=os.path.basename(path), kind=kind):
                    width = picture_width(render("--info", kind, path).stdout)
                    dump = render("--dump", kind, path)
                    self.assertEqual(dump.returncode, 0, dump.stderr)
                    self.assertEqual(len(dump.stdout) % (2 * width), 0)
                    rows = len(dump.stdout) // (2 * width)
                    self.assertLessEqual(rows, 100000)

                    shown = render(kind, path)
                    self.assertEqual(shown.returncode, 0, shown.stderr)
                    lines = shown.stdout.split(b"\n")
                    self.assertEqual(lines.pop(), b"")
                    self.assertEqual(len(lines), rows)
                    for line in lines:
                        self.assertTrue(line.endswith(b"\x1b[0m"))
                        glyphs = COLOUR.sub(b"", line).decode("utf-8")
                        self.assertEqual(len(glyphs), width)
                        for glyph in glyphs:
                            code = ord(glyph)
                            self.assertFalse(code < 0x20 or 0x7F <= code < 0xA0,
                                             f"control U+{code:04X}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
