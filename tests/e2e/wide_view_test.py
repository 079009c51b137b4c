"""A picture wider than 80 columns in terminals of several sizes: laid out at
its SAUCE width, shown with every row of the terminal, panned with Left,
Right, < and >.
Run: python3 wide_view_test.py path/to/quince"""

import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402

QUINCE = sys.argv[1]
WIDTH = 160
ROWS = 100


def column_mark(column):
    """The character at `column` of every row: digits and letters in turn."""
    return "0123456789ABCDEFGHIJ"[column % 20]


def wide_picture():
    """ROWS rows of WIDTH cells, each cell its column's mark; a SAUCE record
    gives the width."""
    rows = []
    for row in range(ROWS):
        cells = "".join(column_mark(c) for c in range(WIDTH))
        rows.append(b"\x1b[%d;1H" % (row + 1) + cells.encode())
    record = (b"SAUCE00" + b"wide".ljust(35) + b"".ljust(20) + b"".ljust(20) + b"20240101"
              + struct.pack("<IBB4HBB", 0, 1, 1, WIDTH, ROWS, 0, 0, 0, 0) + b"IBM VGA".ljust(22, b"\0"))
    return b"".join(rows) + b"\x1a" + record


class WideView(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.path = os.path.join(self.folder.name, "wide.ans")
        with open(self.path, "wb") as file:
            file.write(wide_picture())

    def test_a_large_terminal_shows_the_whole_width_and_every_row(self):
        with QuincePty([QUINCE, self.path], columns=200, lines=60) as term:
            marks = "".join(column_mark(c) for c in range(WIDTH))
            # Centred: 20 blank columns either side; all 60 rows of the picture.
            self.assertTrue(term.wait_until(lambda t: t.line(59)[20:180] == marks), term.display_text())
            self.assertEqual(term.line(0)[20:180], marks)
            self.assertEqual(term.line(0)[:20].strip(), "")
            term.key("esc")
            term.wait_until(lambda t: "quince" in t.display_text().lower())
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0)

    def test_a_small_terminal_pans(self):
        with QuincePty([QUINCE, self.path], columns=100, lines=30) as term:
            first = lambda left: column_mark(left) + column_mark(left + 1) + column_mark(left + 2)  # noqa: E731
            self.assertTrue(term.wait_until(lambda t: t.line(29)[:3] == first(0)), term.display_text())
            term.key("right")
            self.assertTrue(term.wait_until(lambda t: t.line(29)[:3] == first(1)), term.display_text())
            self.assertTrue(term.wait_until(lambda t: "columns 2-101 of 160" in t.line(0)), term.line(0))
            term.send(b">")
            self.assertTrue(term.wait_until(lambda t: t.line(29)[:3] == first(51)), term.display_text())
            term.send(b">")   # stops at the right end: columns 61 to 160
            # The corner may show before the last row is redrawn: wait for both.
            self.assertTrue(term.wait_until(lambda t: "columns 61-160 of 160" in t.line(0)
                                            and t.line(29)[99] == column_mark(159)),
                            term.display_text())
            term.send(b"<")
            self.assertTrue(term.wait_until(lambda t: t.line(29)[:3] == first(10)), term.display_text())
            term.key("left")
            self.assertTrue(term.wait_until(lambda t: t.line(29)[:3] == first(9)), term.display_text())
            term.key("esc")
            term.wait_until(lambda t: "quince" in t.display_text().lower())
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
