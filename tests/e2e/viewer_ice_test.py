"""A file whose SAUCE record asks for bright backgrounds, viewed in a real
terminal: bright background and no blink, b for blink and back, i for the
SAUCE box and any key to close it, and blink again in the panel.
Run: python3 viewer_ice_test.py path/to/quince"""

import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"

# The nearest xterm 256-colour values, as pyte names them: light red FF5555
# and red AA0000.
LIGHT_RED, RED = "ff5f5f", "af0000"


def ice_file():
    """Blinking white on red, and a record in non-blink mode titled 'Orchard'."""
    art = b"\x1b[5;37;41mICE\x1b[0m rest\r\n"
    record = (b"SAUCE00" + b"Orchard".ljust(35) + b"quince".ljust(20) + b"tarvok".ljust(20)
              + b"20240101" + struct.pack("<IBB4HBB", len(art), 1, 1, 80, 1, 0, 0, 0, 1)
              + b"\0" * 22)
    return art + b"\x1a" + record


class ViewIceColours(unittest.TestCase):
    def test_bright_backgrounds_toggle_and_box(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "ice.ans"), "wb") as file:
                file.write(ice_file())
            with QuincePty([QUINCE], cwd=folder) as term:
                self.assertTrue(term.wait_until(lambda t: "ice" in t.display_text(), 30),
                                term.display_text())
                term.key("end")
                self.assertTrue(term.wait_quiet())
                term.key("enter")
                self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("ICE rest"), 30),
                                term.display_text())
                self.assertTrue(term.wait_quiet())
                self.assertEqual((term.bg(0, 0), term.blink(0, 0)), (LIGHT_RED, False))

                term.send(b"b")
                self.assertTrue(term.wait_until(lambda t: t.bg(0, 0) == RED, 30), term.bg(0, 0))
                self.assertTrue(term.blink(0, 0))
                term.send(b"B")   # the capital is no key here
                term.send(b"b")
                self.assertTrue(term.wait_until(lambda t: t.bg(0, 0) == LIGHT_RED, 30), term.bg(0, 0))
                self.assertFalse(term.blink(0, 0))

                term.send(b"i")
                # The box may arrive in more than one write: wait for all of it.
                self.assertTrue(term.wait_until(lambda t: "Orchard" in t.display_text()
                                                and "Date    2024-01-01" in t.display_text(), 30),
                                term.display_text())
                term.send(b"x")
                self.assertTrue(term.wait_until(lambda t: "Orchard" not in t.display_text()
                                                and t.line(0)[:8] == "ICE rest", 30),
                                term.display_text())

                term.key("esc")
                self.assertTrue(term.wait_until(lambda t: "ice" in t.display_text()
                                                and "ICE rest" not in t.display_text(), 30),
                                term.display_text())
                term.key("esc")
                self.assertEqual(term.wait_exit(30), 0, term.stderr_text())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
