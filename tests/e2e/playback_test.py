"""Playback in a real terminal: p in the view plays a file that scrolls the
80 by 25 screen and the view comes back after a key; s in the panel plays
every art file of the folder in turn and lands the bar on the file shown
last, whether the show ran out or a key stopped it, in a folder and in an
archive.
Run: python3 playback_test.py path/to/quince"""

import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"
LIST_FIRST_ROW = 6
LIST_ROWS = 15


def make_file(path, content):
    with open(path, "wb") as out:
        out.write(content)


def bar_row(term):
    """The list row whose name column stands out from every other row's."""
    backgrounds = [term.bg(5, LIST_FIRST_ROW + p) for p in range(LIST_ROWS)]
    odd = [p for p in range(LIST_ROWS) if backgrounds.count(backgrounds[p]) == 1]
    return odd[0] if len(odd) == 1 else None


def panel_with_bar_on(row):
    def check(term):
        return "qUINCE aSCII/aNSI vIEWER" in term.line(0) and bar_row(term) == row
    return check


def top_line_is(text):
    return lambda term: term.line(0).rstrip() == text


class Playback(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        folder = self.folder.name
        os.mkdir(os.path.join(folder, "SUB"))
        # Listed as .., SUB, one.ans, tall.ans, three.ans, two.txt: played in
        # that order.
        make_file(os.path.join(folder, "one.ans"), b"\x1b[1;31mFIRST\x1b[0m")
        make_file(os.path.join(folder, "three.ans"), b"THIRD")
        make_file(os.path.join(folder, "two.txt"), b"SECOND\r\n")
        # 30 lines: the layout shows lines 0 to 24, playback ends scrolled
        # to lines 5 to 29.
        make_file(os.path.join(folder, "tall.ans"),
                  b"\r\n".join(b"line %02d" % n for n in range(30)))

    def start(self):
        term = QuincePty([QUINCE], cwd=self.folder.name, columns=80, lines=25)
        self.addCleanup(term.close)
        self.assertTrue(term.wait_until(panel_with_bar_on(0), 30), term.display_text())
        return term

    def test_p_plays_the_file_in_the_view(self):
        term = self.start()
        term.keys("down", "down", "down", "enter")   # .., SUB, one, tall
        self.assertTrue(term.wait_until(top_line_is("line 00"), 30), term.display_text())
        term.send("p")
        self.assertTrue(term.wait_until(
            lambda t: top_line_is("line 05")(t) and t.line(24).rstrip() == "line 29", 30),
            term.display_text())
        x, y, visible = term.cursor()
        self.assertEqual((x, y, visible), (7, 24, True))
        term.send("x")
        self.assertTrue(term.wait_until(top_line_is("line 00"), 30), term.display_text())
        self.assertFalse(term.cursor()[2])
        term.key("esc")
        self.assertTrue(term.wait_until(panel_with_bar_on(3), 30), term.display_text())
        term.key("esc")
        self.assertEqual(term.wait_exit(30), 0, term.stderr_text())

    def test_slideshow_plays_every_file_and_ends_on_the_last(self):
        term = self.start()
        term.send("s")
        seen = []
        for text in ("FIRST", "line 05", "THIRD", "SECOND"):
            self.assertTrue(term.wait_until(lambda t: t.line(0).startswith(text) or
                                            t.line(24).startswith(text), 30),
                            (seen, term.display_text()))
            seen.append(text)
        self.assertTrue(term.wait_until(panel_with_bar_on(5), 30), term.display_text())
        term.key("esc")
        self.assertEqual(term.wait_exit(30), 0, term.stderr_text())

    def test_a_key_stops_the_slideshow_on_the_file_shown(self):
        term = self.start()
        term.send("s")
        self.assertTrue(term.wait_until(lambda t: t.line(24).startswith("line 29"), 30),
                        term.display_text())
        term.send("x")
        self.assertTrue(term.wait_until(panel_with_bar_on(3), 30), term.display_text())
        # The panel answers keys again.
        term.key("up")
        self.assertTrue(term.wait_until(panel_with_bar_on(2), 30), term.display_text())
        term.key("esc")
        self.assertEqual(term.wait_exit(30), 0, term.stderr_text())

    def test_slideshow_in_an_archive(self):
        with zipfile.ZipFile(os.path.join(self.folder.name, "pack.zip"), "w") as pack:
            pack.writestr("A.ANS", b"\x1b[32mPACKED ONE")
            pack.writestr("B.TXT", b"PACKED TWO\r\n")
        term = self.start()
        term.key("down")   # .., PACK.ZIP, SUB, ...
        self.assertTrue(term.wait_until(panel_with_bar_on(1), 30), term.display_text())
        term.key("enter")
        self.assertTrue(term.wait_until(lambda t: "PACKED" not in t.display_text() and
                                        "b" in t.line(LIST_FIRST_ROW + 2), 30), term.display_text())
        term.send("s")
        for text in ("PACKED ONE", "PACKED TWO"):
            self.assertTrue(term.wait_until(lambda t: t.line(0).startswith(text), 30),
                            term.display_text())
        self.assertTrue(term.wait_until(panel_with_bar_on(2), 30), term.display_text())
        term.key("esc")
        self.assertEqual(term.wait_exit(30), 0, term.stderr_text())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
