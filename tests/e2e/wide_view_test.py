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
            # The panel takes the 60 rows too: its list grows, its frame's
            # last rows stand on the terminal's last (the first key's hint
            # over the very last).
            self.assertTrue(term.wait_until(lambda t: "________________________" in t.line(58)),
                            term.display_text())
            self.assertIn("wide", term.line(6) + term.line(7))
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

    def test_a_pan_moves_every_cell_with_its_colour(self):
        # Each cell its own mark and background by row and column: after the
        # terminal moves rows sideways (delete and insert character), every
        # shown cell is the picture's, colour and all.
        path = os.path.join(self.folder.name, "tiles.ans")
        columns, rows = 120, 40
        cells = []
        for row in range(rows):
            cells.append(b"\x1b[%d;1H" % (row + 1))
            for column in range(columns):
                cells.append(b"\x1b[4%dm%s" % ((column // 3 + row) % 8, column_mark(column + row).encode()))
        record = (b"SAUCE00" + b"tiles".ljust(35) + b"".ljust(20) + b"".ljust(20) + b"20240101"
                  + struct.pack("<IBB4HBB", 0, 1, 1, columns, rows, 0, 0, 0, 0) + b"IBM VGA".ljust(22, b"\0"))
        with open(path, "wb") as file:
            file.write(b"".join(cells) + b"\x1a" + record)

        def shows(term, left):
            return all(term.line(y)[x] == column_mark(left + x + y) for y in range(24) for x in range(90))

        def colour_index(left, x, y):
            return ((left + x) // 3 + y) % 8

        with QuincePty([QUINCE, path], columns=90, lines=24) as term:
            self.assertTrue(term.wait_until(lambda t: shows(t, 0)), term.display_text())
            term.wait_quiet()
            # The terminal's name for each of the eight backgrounds, as first drawn.
            names = {}
            for y in range(24):
                for x in range(90):
                    names.setdefault(colour_index(0, x, y), set()).add(term.bg(x, y))
            self.assertEqual(len(names), 8)
            self.assertTrue(all(len(shown) == 1 for shown in names.values()), names)
            names = {index: shown.pop() for index, shown in names.items()}
            for key, left in [("right", 1), ("right", 2), ("right", 3), ("left", 2), ("left", 1)]:
                term.key(key)
                self.assertTrue(term.wait_until(lambda t: shows(t, left)), (key, left, term.display_text()))
                term.wait_quiet()
                self.assertTrue(shows(term, left), (key, left, term.display_text()))
                wrong = [(x, y) for y in range(24) for x in range(90)
                         if term.bg(x, y) != names[colour_index(left, x, y)]]
                self.assertEqual(wrong, [], (key, left))
            term.key("esc")
            term.wait_until(lambda t: "quince" in t.display_text().lower())
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
