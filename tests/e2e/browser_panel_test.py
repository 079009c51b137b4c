"""The panel in a real terminal: a real folder listed, the keys moving the bar
and the page, a directory entered and left, and file names that hold terminal
control bytes. Run: python3 browser_panel_test.py path/to/quince"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"
LIST_FIRST_ROW = 6
LIST_ROWS = 15


def make_file(path, content=b"x"):
    with open(path, "wb") as out:
        out.write(content)


def list_row(term, p):
    """List row p as the panel shows it: name column, then extension column."""
    line = term.line(LIST_FIRST_ROW + p)
    return (line[5:25].rstrip() + " " + line[25:28].rstrip()).strip()


def bar_row(term):
    """The list row whose name column stands out from every other row's."""
    backgrounds = [term.bg(5, LIST_FIRST_ROW + p) for p in range(LIST_ROWS)]
    odd = [p for p in range(LIST_ROWS) if backgrounds.count(backgrounds[p]) == 1]
    return odd[0] if len(odd) == 1 else None


def shows(first_row, bar):
    """The page begins with `first_row` and the bar is on list row `bar`."""
    return lambda term: list_row(term, 0) == first_row and bar_row(term) == bar


class PanelInATerminal(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def start(self):
        term = QuincePty([QUINCE], cwd=self.folder.name, columns=80, lines=25)
        self.addCleanup(term.close)
        return term

    def test_lists_a_real_folder_and_moves_through_it(self):
        # "..", "SUB", then f00.ans to f39.ans: 42 entries.
        os.mkdir(os.path.join(self.folder.name, "sub"))
        make_file(os.path.join(self.folder.name, "sub", "inner.nfo"))
        for i in range(40):
            make_file(os.path.join(self.folder.name, "f%02d.ans" % i))
        make_file(os.path.join(self.folder.name, "program.exe"))
        make_file(os.path.join(self.folder.name, ".hidden.ans"))
        term = self.start()

        self.assertTrue(term.wait_until(shows(".. <D>", 0)), term.display_text())
        self.assertIn("qUINCE aSCII/aNSI vIEWER", term.line(0))
        self.assertIn("tARVOK", term.line(24))
        self.assertEqual(term.line(3)[5:9], "name")
        self.assertEqual(list_row(term, 1), "SUB <D>")
        self.assertEqual(list_row(term, 2), "f00 ans")
        self.assertNotIn("program", term.display_text())
        self.assertNotIn("hidden", term.display_text())

        steps = [
            ("down", ".. <D>", 1),
            ("pgdn", "f13 ans", 1),        # top 15, bar on entry 16
            ("end", "f25 ans", 14),        # the last full page, bar on f39
            ("home", ".. <D>", 0),
            ("down", ".. <D>", 1),
        ]
        for key, first_row, bar in steps:
            term.key(key)
            self.assertTrue(term.wait_until(shows(first_row, bar)),
                            "after %s:\n%s" % (key, term.display_text()))
        self.assertEqual(list_row(term, 14), "f12 ans")

        # Into SUB: its list from the top; back through "..", from the top too.
        term.key("enter")
        self.assertTrue(term.wait_until(shows(".. <D>", 0)), term.display_text())
        self.assertTrue(term.wait_until(lambda t: list_row(t, 1) == "inner nfo"),
                        term.display_text())
        self.assertEqual(list_row(term, 2), "")
        term.key("enter")
        self.assertTrue(term.wait_until(lambda t: list_row(t, 1) == "SUB <D>"),
                        term.display_text())
        self.assertEqual(bar_row(term), 0)

        term.key("esc")
        self.assertEqual(term.wait_exit(), 0, term.stderr_text())

    def test_control_bytes_in_a_name_show_as_glyphs(self):
        # A title change, a screen clear, leaving the alternate screen and a
        # C1 control introducer, all inside file names.
        names = [b"a\x1b]0;pwned\x07.ans", b"b\x1b[2J\x1b[?1049l.txt", b"c\xc2\x9b31m.nfo"]
        for name in names:
            make_file(os.path.join(os.fsencode(self.folder.name), name))
        term = self.start()
        self.assertTrue(term.wait_until(lambda t: list_row(t, 3).startswith("c")),
                        term.display_text())
        term.wait_quiet()
        # Folded like any file name. ESC shows as the arrow of code page 437,
        # BEL as its bullet, the C1 character (no code page 437 glyph) as the
        # placeholder square.
        self.assertEqual(list_row(term, 1), "a\u2190]0;pwned\u2022 ans")
        self.assertEqual(list_row(term, 2), "b\u2190[2j\u2190[?1049l txt")
        self.assertEqual(list_row(term, 3), "c\u25a031m nfo")
        self.assertEqual(term.screen.title, "")
        self.assertTrue(term.in_alternate_screen())
        self.assertIn("qUINCE", term.line(0))
        for name in names:
            self.assertNotIn(name, term.output)
        term.key("esc")
        self.assertEqual(term.wait_exit(), 0, term.stderr_text())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
