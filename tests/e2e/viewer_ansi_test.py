"""Viewing ANSI art from the panel in a real terminal: glyphs and colours of a
few cells, Page Down, and Esc back to the same page of the panel.
Run: python3 viewer_ansi_test.py path/to/quince"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyte  # noqa: E402
import quince_pty  # noqa: E402
from quince_pty import QuincePty  # noqa: E402


# ncurses moves the panel's list with the scroll commands CSI S and CSI T,
# which pyte 0.8 ignores; without them the screen read back would keep rows
# the terminal itself has scrolled away.
def _scroll_up(screen, count=None):
    x, y = screen.cursor.x, screen.cursor.y
    screen.cursor.y = screen.margins.bottom if screen.margins else screen.lines - 1
    for _ in range(count or 1):
        screen.index()
    screen.cursor.x, screen.cursor.y = x, y


def _scroll_down(screen, count=None):
    x, y = screen.cursor.x, screen.cursor.y
    screen.cursor.y = screen.margins.top if screen.margins else 0
    for _ in range(count or 1):
        screen.reverse_index()
    screen.cursor.x, screen.cursor.y = x, y


quince_pty.Screen.scroll_up = _scroll_up
quince_pty.Screen.scroll_down = _scroll_down
pyte.Stream.csi = dict(pyte.Stream.csi, S="scroll_up", T="scroll_down")

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"

# The nearest xterm 256-colour values of the VGA colours used below, as pyte
# names them: yellow FFFF55, blue 0000AA, red AA0000, light grey AAAAAA.
YELLOW, BLUE, RED, GREY = "ffff5f", "0000af", "af0000", "a8a8a8"


def picture():
    """60 rows of our own art: bright yellow on blue at the top, a red full
    block pair on row 30, every other row named by its number."""
    rows = [b"\x1b[1;33;44mTOP\x1b[0m"]
    for row in range(1, 60):
        text = b"line %02d" % row
        if row == 30:
            text += b" \x1b[31m\xdb\xdb\x1b[0m"
        rows.append(text)
    return b"\r\n".join(rows) + b"\x1b[H"


def make_folder(folder):
    # Enough text files before the art that it lies on the panel's second page.
    for number in range(1, 21):
        with open(os.path.join(folder, "a%02d.txt" % number), "wb") as file:
            file.write(b"text %d\r\n" % number)
    with open(os.path.join(folder, "viewme.ans"), "wb") as file:
        file.write(picture())


def screen_state(term):
    """Glyphs and colours of every cell; the terminal's default colours count as
    the light grey on black that a cleared text screen has, since the host may
    clear with either."""
    def look(cell):
        return (cell.data,
                GREY if cell.fg == "default" else cell.fg,
                "000000" if cell.bg == "default" else cell.bg)
    return [[look(term.cell(x, y)) for x in range(80)] for y in range(25)]


class ViewAnsiFromThePanel(unittest.TestCase):
    def test_open_page_down_and_back(self):
        with tempfile.TemporaryDirectory() as folder:
            make_folder(folder)
            with QuincePty([QUINCE], cwd=folder) as term:
                self.assertTrue(term.wait_until(lambda t: "a01" in t.display_text(), 30),
                                term.display_text())
                term.key("end")
                self.assertTrue(term.wait_until(lambda t: "viewme" in t.display_text(), 30),
                                term.display_text())
                self.assertFalse("a01" in term.display_text())   # a later page
                self.assertTrue(term.wait_quiet())
                panel = screen_state(term)

                term.key("enter")
                # The whole first screen, not just its first rows, has arrived.
                self.assertTrue(term.wait_until(
                    lambda t: t.line(0).startswith("TOP") and t.line(24).startswith("line 24"),
                    30), term.display_text())
                for x, glyph in enumerate("TOP"):
                    self.assertEqual(term.char(x, 0), glyph)
                    self.assertEqual(term.fg(x, 0), YELLOW)
                    self.assertEqual(term.bg(x, 0), BLUE)
                self.assertEqual(term.line(1).rstrip(), "line 01")
                self.assertEqual(term.fg(0, 1), GREY)

                term.key("pgdn")
                self.assertTrue(term.wait_until(
                    lambda t: t.line(0).startswith("line 25") and t.line(24).startswith("line 49"),
                    30), term.display_text())
                # Where the view stands shows in the top-right corner for a second.
                self.assertEqual(term.line(0)[:60].rstrip(), "line 25")
                self.assertTrue(term.line(0).endswith(" rows 26-50 of 60 "), term.line(0))
                self.assertEqual(term.line(5)[:10], "line 30 \u2588\u2588")
                self.assertEqual(term.fg(8, 5), RED)
                self.assertEqual(term.line(24).rstrip(), "line 49")

                term.key("esc")
                self.assertTrue(term.wait_until(lambda t: screen_state(t) == panel, 30),
                                term.display_text())
                term.key("esc")
                self.assertEqual(term.wait_exit(30), 0, term.stderr_text())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
