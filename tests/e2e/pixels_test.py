"""Pixel mode in a pseudo-terminal that answers as kitty (or as a sixel
terminal) does: what quince sends is decoded and compared with
quince-render --png of the same rows at the same scale, before and after
gliding. And terminals that cannot show pixels keep text cells within the
start-up wait, with nothing stray on screen.
Run: python3 pixels_test.py path/to/quince path/to/quince-render"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel_terminal import (CELL_HEIGHT, CELL_WIDTH, KITTY, PLAIN, SILENT, SIXEL,  # noqa: E402
                            PixelTerminal, reference_lines, sixel_screen)
from quince_pty import QuincePty  # noqa: E402

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"
RENDER = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "build/quince-render"
SAMPLES = os.environ.get("QUINCE_SAMPLES_DIR", "samples")
ART = os.path.join(SAMPLES, "orchard.ans")
# 160 by 50 cells of 10 by 20 pixels: 1600 by 1000, scale 2 (1440 by 800).
COLUMNS, LINES, SCALE = 160, 50, 2
GLIDE_WAIT = 30
# The panel shows after the bounded wait for answers (half a second), never
# later than this, even under the sanitizers on a busy machine.
START_LIMIT = 5.0


def render_png(folder):
    path = os.path.join(folder, "orchard.png")
    subprocess.run([RENDER, "--png", path, ART], check=True)
    return path


def close_enough(a, b, levels=0):
    """Equal pictures, or within `levels` a channel."""
    if a.size != b.size:
        return False
    if levels == 0:
        return a.tobytes() == b.tobytes()
    return all(abs(p - q) <= levels for p, q in zip(a.tobytes(), b.tobytes()))


class Kitty(unittest.TestCase):
    def test_picture_glides_by_scan_lines_and_goes_at_the_end(self):
        with tempfile.TemporaryDirectory() as folder:
            png = render_png(folder)
            with PixelTerminal([QUINCE, ART], answers=KITTY, columns=COLUMNS, lines=LINES) as term:
                self.assertTrue(term.answer_questions(), term.output[-200:])

                def shows(first_line):
                    def check(t):
                        picture, _ = t.kitty_picture()
                        return picture is not None and picture.tobytes() == \
                            reference_lines(png, first_line, SCALE).tobytes()
                    return check
                self.assertTrue(term.wait_until(shows(0), GLIDE_WAIT), term.stderr_text())
                _, cursor = term.kitty_picture()
                # Centred: 144 of 160 columns, 40 of 50 rows.
                self.assertEqual(cursor, (6, 9))
                # The view takes the last of the keys that came in a frame:
                # one at a time.
                for row in (1, 2, 3):
                    term.key("down")
                    self.assertTrue(term.wait_until(shows(row * 16), GLIDE_WAIT))
                self.assertTrue(term.wait_quiet())

                # One more row: the band is edited in place, never sent whole.
                before = len(term.output)
                term.key("down")
                self.assertTrue(term.wait_until(shows(4 * 16), GLIDE_WAIT))
                self.assertTrue(term.wait_quiet())
                actions = [keys.get("a") for keys, _, _ in term.kitty_commands(before)]
                self.assertNotIn("t", actions)
                self.assertIn("f", actions)
                self.assertGreaterEqual(actions.count("p"), 4)   # scan line by scan line

                # Idle: nothing is sent.
                before = len(term.output)
                term.pump(0.5)
                self.assertEqual(term.output[before:], b"")

                term.key("esc")
                self.assertTrue(term.wait_quiet())
                term.key("esc")
                self.assertEqual(term.wait_exit(30), 0, term.stderr_text())
                last_place = term.output.rfind(b"a=p,")
                self.assertGreater(term.output.rfind(b"\x1b_Ga=d,d=A"), last_place)


class Sixel(unittest.TestCase):
    def test_picture_within_one_level_before_and_after_gliding(self):
        with tempfile.TemporaryDirectory() as folder:
            png = render_png(folder)
            with PixelTerminal([QUINCE, ART], answers=SIXEL, columns=COLUMNS, lines=LINES) as term:
                self.assertTrue(term.answer_questions())
                # Scale 2 leaves the bottom row free: 800 pixels in 49 rows of 20.
                top, left = (49 - 40) // 2, (160 - 144) // 2

                def shows(first_line):
                    # Decoding sixel here is slow: once the output has settled,
                    # the view's position note in the corner gone (a second).
                    self.assertTrue(term.wait_quiet(1.5, GLIDE_WAIT))
                    screen = sixel_screen(term, COLUMNS * CELL_WIDTH, LINES * CELL_HEIGHT)
                    shown = screen.crop((left * CELL_WIDTH, top * CELL_HEIGHT,
                                         left * CELL_WIDTH + 1440, top * CELL_HEIGHT + 800))
                    return close_enough(shown, reference_lines(png, first_line, SCALE), 1)
                self.assertTrue(shows(0))
                for row in (1, 2):
                    term.key("down")
                    self.assertTrue(shows(row * 16))
                term.key("esc")
                self.assertTrue(term.wait_quiet())
                term.key("esc")
                self.assertEqual(term.wait_exit(30), 0, term.stderr_text())


class TextWhereNoPixels(unittest.TestCase):
    """Each terminal keeps the text screen of today: the first frame comes
    within the wait, and no answer or question shows on it."""

    def run_case(self, answers, env, wait_limit):
        with PixelTerminal([QUINCE], answers=answers, cwd=SAMPLES, columns=80, lines=25,
                           env=env) as term:
            self.assertTrue(term.wait_until(
                lambda t: t.answer_when_asked() and b"orchard" in t.output, wait_limit))
            self.assertNotIn(b"\x1b_G", term.output.split(b"\x1b[c")[-1])
            self.assertNotIn(b"\x1bP", term.output)
            term.key("esc")
            self.assertEqual(term.wait_exit(30), 0, term.stderr_text())
            return term.output

    def test_text_screens(self):
        cases = [
            ("no answer", SILENT, {}, START_LIMIT),
            ("attributes without sixel", PLAIN, {}, START_LIMIT),
            ("tmux", KITTY, {"TMUX": "/tmp/tmux-0/default,1,0"}, START_LIMIT),
            ("linux console", KITTY, {"TERM": "linux"}, START_LIMIT),
            ("--pixels=off", KITTY, {"QUINCE_PIXELS": "off"}, START_LIMIT),
        ]
        for name, answers, env, limit in cases:
            with self.subTest(name):
                output = self.run_case(answers, env, limit)
                if name in ("tmux", "linux console", "--pixels=off"):
                    self.assertNotIn(b"\x1b[c", output)   # never asked

    def test_answers_never_show(self):
        # A terminal answering as kitty but too small in pixels keeps text,
        # and its answers leave no trace on the screen.
        with QuincePty([QUINCE], cwd=SAMPLES, columns=80, lines=25) as term:
            self.assertTrue(term.wait_until(lambda t: b"\x1b[c" in t.output, 10))
            term.send(KITTY["kitty"] + KITTY["attributes"])
            self.assertTrue(term.wait_until(lambda t: "orchard" in t.display_text(), 10))
            self.assertTrue(term.wait_quiet())
            text = term.display_text()
            self.assertNotIn("i=31", text)
            self.assertNotIn("62;c", text)
            term.key("esc")
            self.assertEqual(term.wait_exit(30), 0, term.stderr_text())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
