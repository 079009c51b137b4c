"""The scene's other formats in the terminal: an XBin picture in its own
palette (the nearest of xterm's 256 colours), a PCBoard and an Avatar file
laid out by their codes, and a RIPscrip file listed but refused with its
notice. Run: python3 formats_test.py path/to/quince"""

import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402
from browser_panel_test import QUINCE, make_file  # noqa: E402


class Formats(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def start(self, *arguments):
        term = QuincePty([QUINCE, *arguments], cwd=self.folder.name)
        self.addCleanup(term.close)
        return term

    def leave(self, term):
        """Back to the panel, then out."""
        term.key("esc")
        self.assertTrue(term.wait_until(lambda t: "qUINCE" in t.line(0)), term.display_text())
        term.key("esc")
        self.assertEqual(term.wait_exit(), 0)

    def test_xbin_in_its_own_palette(self):
        # Colour 1 is (63, 0, 32): FF0082h, whose nearest xterm colour is 198 (FF0087h).
        palette = bytes([0, 0, 0, 63, 0, 32]) + bytes(14 * 3)
        cells = b"Q\x01u\x01"
        make_file(self.path("own.xb"), b"XBIN\x1a" + struct.pack("<HHBB", 2, 1, 16, 1) + palette + cells)
        term = self.start("own.xb")
        self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("Qu")), term.display_text())
        self.assertEqual(term.fg(0, 0), "ff0087")
        self.leave(term)

    def test_pcboard_and_avatar_codes(self):
        for name, content, shown in [
            ("board.pcb", b"@X0Fhello @POS:20@there@X1E", "hello" + " " * 14 + "there"),
            ("menu.avt", b"ab\x19z\x03\x16\x08\x01\x0a!", "abzzz    !"),
        ]:
            with self.subTest(name=name):
                make_file(self.path(name), content)
                term = self.start(name)
                self.assertTrue(term.wait_until(lambda t: t.line(0).rstrip() == shown), term.display_text())
                self.leave(term)

    def test_ripscrip_is_listed_and_refused_with_its_notice(self):
        make_file(self.path("vector.rip"), b"!|1K|c0F")
        term = self.start("vector.rip")
        notice = "RIPscrip pictures are not supported"
        self.assertTrue(term.wait_until(lambda t: notice in t.line(24)), term.display_text())
        self.assertIn("vector", term.display_text())
        term.key("esc")
        self.assertEqual(term.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
