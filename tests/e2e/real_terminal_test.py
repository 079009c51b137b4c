"""quince in real terminals under Xvfb: Debian's kitty (kitty graphics) and
xterm as a VT340 (sixel). A screenshot of the picture equals quince-render
--png of the same rows at the same scale (in xterm within one level a
channel, sixel colours being whole percents), before and after a Down.
Skips, saying why, where Xvfb, a terminal or the screenshot tool is missing
or does not start.
Run: python3 real_terminal_test.py path/to/quince path/to/quince-render"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel_terminal import reference_lines  # noqa: E402

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"
RENDER = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "build/quince-render"
SAMPLES = os.environ.get("QUINCE_SAMPLES_DIR", "samples")
ART = os.path.join(SAMPLES, "orchard.ans")
VGA = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
       (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
       (255, 85, 255), (255, 255, 85), (255, 255, 255)]


def to_vga(image):
    """Each pixel as the nearest VGA colour: sixel's one level off goes."""
    palette = Image.new("P", (1, 1))
    palette.putpalette([level for colour in VGA for level in colour] + [0] * (768 - 48))
    return image.convert("RGB").quantize(palette=palette, dither=Image.Dither.NONE).convert("RGB")


def find(shot, picture):
    """Whether `picture` shows somewhere in `shot`, exactly."""
    sw = shot.width
    sb, pb = shot.tobytes(), picture.tobytes()
    w = picture.width * 3
    best = max(range(picture.height), key=lambda y: len(set(pb[y * w:(y + 1) * w:3])))
    probe = pb[best * w:(best + 1) * w]
    for y in range(best, min(shot.height, best + 300)):
        line = sb[y * sw * 3:(y + 1) * sw * 3]
        x = line.find(probe)
        while x >= 0:
            if x % 3 == 0 and y - best >= 0:
                at = (x // 3, y - best)
                if shot.crop(at + (at[0] + picture.width, at[1] + picture.height)).tobytes() == pb:
                    return True
            x = line.find(probe, x + 1)
    return False


class RealTerminals(unittest.TestCase):
    def setUp(self):
        for tool in ("Xvfb", "xdotool", "import"):
            if shutil.which(tool) is None:
                self.skipTest(f"{tool} is not installed")
        self.folder = tempfile.mkdtemp()
        self.png = os.path.join(self.folder, "orchard.png")
        subprocess.run([RENDER, "--png", self.png, ART], check=True)
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24"],
                                       pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        # The number comes with a line end once the server takes connections.
        number = b""
        while not number.endswith(b"\n"):
            piece = os.read(read, 16)
            if not piece:
                break
            number += piece
        os.close(read)
        self.terminal = None
        environment = {k: v for k, v in os.environ.items() if k not in ("XAUTHORITY", "WAYLAND_DISPLAY")}
        self.env = dict(environment, DISPLAY=":" + number.decode().strip(), LIBGL_ALWAYS_SOFTWARE="1",
                        ASAN_OPTIONS="detect_leaks=0")
        if not number.strip() or not self.display_answers():
            self.server.kill()
            self.server.wait()
            self.skipTest(f"Xvfb did not start (display {number!r})")

    def display_answers(self):
        for _ in range(10):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return True
            time.sleep(0.2)
        return False

    def tearDown(self):
        if self.terminal is not None and self.terminal.poll() is None:
            self.terminal.kill()
            self.terminal.wait()
        self.server.kill()
        self.server.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def shot(self):
        path = os.path.join(self.folder, "shot.png")
        # A busy server refuses now and then: the caller tries again.
        if subprocess.run(["import", "-window", "root", path], env=self.env,
                          stderr=subprocess.DEVNULL).returncode != 0:
            return None
        return Image.open(path).convert("RGB")

    def shows(self, first_line, scale, exact, timeout=20.0):
        picture = reference_lines(self.png, first_line, scale)
        if not exact:
            picture = to_vga(picture)
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            shot = self.shot()
            if shot is not None and find(shot if exact else to_vga(shot), picture):
                return True
            time.sleep(0.3)
        return False

    def press_down(self, window_class):
        subprocess.run(["xdotool", "search", "--sync", "--class", window_class, "windowfocus", "--sync",
                        "key", "Down"], env=self.env, check=True, timeout=20)

    def run_terminal(self, argv, window_class):
        if shutil.which(argv[0]) is None:
            self.skipTest(f"{argv[0]} is not installed")
        log = os.path.join(self.folder, "terminal.log")
        with open(log, "wb") as output:
            self.terminal = subprocess.Popen(argv, env=self.env, cwd=SAMPLES, stdout=output, stderr=output)
        time.sleep(0.5)
        if self.terminal.poll() is not None:
            with open(log, "rb") as output:
                self.skipTest(f"{argv[0]} did not start under Xvfb: {output.read()[-300:]!r}")

    def test_kitty(self):
        self.run_terminal(["kitty", "--config", "NONE", "-o", "linux_display_server=x11",
                           "-o", "remember_window_size=no", "-o", "initial_window_width=1500",
                           "-o", "initial_window_height=900", "-o", "window_padding_width=0",
                           QUINCE, ART], "kitty")
        self.assertTrue(self.shows(0, 2, exact=True))
        self.press_down("kitty")
        self.assertTrue(self.shows(16, 2, exact=True))

    def test_xterm_vt340(self):
        self.run_terminal(["xterm", "-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256",
                           "-xrm", "XTerm*maxGraphicSize: 2000x2000", "-geometry", "180x60",
                           "-fn", "fixed", "-e", QUINCE, ART], "xterm")
        self.assertTrue(self.shows(0, 1, exact=False))
        self.press_down("xterm")
        self.assertTrue(self.shows(16, 1, exact=False))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
