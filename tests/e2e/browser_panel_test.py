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


def shows(bar, *rows):
    """The bar is on list row `bar` and the list begins with `rows`. The
    frame arrives in pieces, so a test waits for all it looks at."""
    def check(term):
        return (bar_row(term) == bar
                and all(list_row(term, p) == row for p, row in enumerate(rows)))
    return check


START_HINT = "F1 help \u00b7 Enter open"


def panel_drawn(term):
    """The panel with its bottom row: the credits, or the hint the first key
    takes away."""
    return ("qUINCE aSCII/aNSI vIEWER" in term.line(0)
            and ("tARVOK" in term.line(24) or START_HINT in term.line(24)))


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

        self.assertTrue(term.wait_until(
            lambda t: panel_drawn(t) and shows(0, ".. <D>", "SUB <D>", "f00 ans")(t)),
            term.display_text())
        self.assertEqual(term.line(3)[5:9], "name")
        self.assertNotIn("program", term.display_text())
        self.assertNotIn("hidden", term.display_text())

        page_from_f13 = ["f%02d ans" % i for i in range(13, 28)]
        last_page = ["f%02d ans" % i for i in range(25, 40)]
        first_page = [".. <D>", "SUB <D>"] + ["f%02d ans" % i for i in range(13)]
        steps = [
            ("down", 1, first_page),
            ("pgdn", 1, page_from_f13),    # top 15, bar on entry 16
            ("end", 14, last_page),        # the last full page, bar on f39
            ("home", 0, first_page),
            ("down", 1, first_page),
        ]
        for key, bar, rows in steps:
            term.key(key)
            self.assertTrue(term.wait_until(shows(bar, *rows)),
                            "after %s:\n%s" % (key, term.display_text()))

        # Into SUB: its list from the top; back through "..", from the top too.
        term.key("enter")
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "inner nfo", "")), term.display_text())
        term.key("enter")
        self.assertTrue(term.wait_until(shows(0, *first_page)), term.display_text())

        term.key("esc")
        self.assertEqual(term.wait_exit(), 0, term.stderr_text())

    def test_control_bytes_in_a_name_show_as_glyphs(self):
        # A title change, a screen clear, leaving the alternate screen and a
        # C1 control introducer, all inside file names.
        names = [b"a\x1b]0;pwned\x07.ans", b"b\x1b[2J\x1b[?1049l.txt", b"c\xc2\x9b31m.nfo"]
        for name in names:
            make_file(os.path.join(os.fsencode(self.folder.name), name))
        term = self.start()
        self.assertTrue(term.wait_until(
            lambda t: panel_drawn(t) and list_row(t, 3).startswith("c")), term.display_text())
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
