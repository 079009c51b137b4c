"""quince-render --play end to end, decoded with Pillow: the animation has one
image for each 2 hundredths of playback in which the screen changed, the
VGA palette, the right delays, and its last image is the picture that
--png draws for a file that never scrolls; a file that cannot be written
gives one line, status 1 and no file."""
import os
import random
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

RENDER = None
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
FINAL_DELAY_MS = 3000


def render(*arguments):
    return subprocess.run([RENDER, *arguments], capture_output=True, timeout=300)


class PlaybackGif(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, content):
        with open(self.path(name), "wb") as out:
            out.write(content)
        return self.path(name)

    def play(self, art, *options):
        gif = self.path("out.gif")
        result = render("--play", gif, *options, art)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        return Image.open(gif)

    def durations(self, image):
        found = []
        for index in range(image.n_frames):
            image.seek(index)
            found.append(image.info["duration"])
        return found

    def test_one_image_per_tick_in_which_the_screen_changed(self):
        art = self.write("letters.txt", b"X" * 200)
        # 2,400 bps: 4.8 bytes a tick, so every tick changes the screen, and
        # the 200th byte arrives in tick 42.
        image = self.play(art, "--bps", "2400")
        self.assertEqual(image.size, (720, 400))
        self.assertEqual(image.n_frames, 42)
        self.assertEqual(self.durations(image), [20] * 41 + [FINAL_DELAY_MS])
        # 300 bps: 0.6 bytes a tick; ticks without a new byte give no image
        # and lengthen the one before.
        # The first tick brings none: its image is the empty screen.
        image = self.play(art, "--bps", "300")
        self.assertEqual(image.n_frames, 1 + 200)
        durations = self.durations(image)
        self.assertEqual(set(durations[:-1]), {20, 40})
        # The 200th byte arrives at tick ceil(200 / 0.6) = 334.
        self.assertEqual(sum(durations[:-1]), (334 - 1) * 20)
        # Unlimited: the whole art at once.
        self.assertEqual(self.play(art, "--bps", "unlimited").n_frames, 1)

    def test_vga_palette_and_the_last_image_is_the_picture(self):
        art = self.write("picture.ans",
                         b"\x1b[1;33;44mquince\x1b[0m \xdb\xb1\r\n\x1b[31mred\x1b[5;42m blink \x1b[0m\r\n"
                         b"\x1b[3;10H\x1b[36mcyan at row 3")
        image = self.play(art)
        palette = image.getpalette()[:48]
        self.assertEqual([palette[i] << 16 | palette[i + 1] << 8 | palette[i + 2]
                          for i in range(0, 48, 3)], PALETTE)
        image.seek(image.n_frames - 1)
        last = image.convert("RGB")

        png = self.path("picture.png")
        result = render("--png", png, art)
        self.assertEqual(result.returncode, 0, result.stderr)
        picture = Image.open(png).convert("RGB")
        self.assertLessEqual(picture.height, 400)
        shown = list(last.crop((0, 0, 720, picture.height)).getdata())
        drawn = list(picture.getdata())
        differing = [i for i in range(len(drawn)) if shown[i] != drawn[i]]
        self.assertEqual(len(differing), 0,
                         "first at x %d, y %d" % (differing[0] % 720, differing[0] // 720)
                         if differing else "")
        below = set(last.crop((0, picture.height, 720, 400)).getdata())
        self.assertLessEqual(below, {(0, 0, 0)})

    def test_bit_seven_as_blink_or_bright_background(self):
        # A blinking space on red: red as blink has it; with --ice bit 7
        # brightens the background to light red.
        art = self.write("blink.ans", b"\x1b[5;37;41m \x1b[0m")
        cell_background = (4, 8)   # a pixel of the space's cell
        image = self.play(art).convert("RGB")
        self.assertEqual(image.getpixel(cell_background), (0xAA, 0x00, 0x00))
        image = self.play(art, "--ice").convert("RGB")
        self.assertEqual(image.getpixel(cell_background), (0xFF, 0x55, 0x55))

    def test_an_empty_file_is_one_empty_screen(self):
        image = self.play(self.write("empty.ans", b""))
        self.assertEqual(image.n_frames, 1)
        self.assertEqual(set(image.convert("RGB").getdata()), {(0, 0, 0)})

    def test_bad_speeds_and_unwritable_files(self):
        art = self.write("a.ans", b"a")
        for speed in ("0", "-5", "fast", "", "100000001"):
            result = render("--play", self.path("x.gif"), "--bps", speed, art)
            self.assertEqual(result.returncode, 2, speed)
            self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        result = render("--bps", "2400", art)
        self.assertEqual(result.returncode, 2)
        self.assertFalse(os.path.exists(self.path("x.gif")))

        target = os.path.join(self.path("no-such-folder"), "out.gif")
        result = render("--play", target, art)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertEqual(os.listdir(self.folder.name), ["a.ans"])

        self.assertIn(b"no such file or directory", result.stderr.lower(), "the line says why")

    def test_an_animation_past_the_ceiling_writes_nothing_and_says_so(self):
        # A screen of coloured noise, then two far corners changed in every
        # tick: each image covers the whole screen, some 60 KB, so 2,500
        # ticks pass the 128 MiB ceiling.
        noise = random.Random(22)
        art = bytearray(b"\x1b[1;1H")
        for _ in range(80 * 25 - 1):
            art += b"\x1b[%d;%dm%c" % (30 + noise.randrange(8), 40 + noise.randrange(8),
                                       noise.choice(b"\xb0\xb1\xb2\xdb\xdc\xdf#%"))
        for tick in range(2500):
            art += b"\x1b[1;80H%c\x1b[25;1H%c" % (65 + tick % 26, 97 + tick % 26)
        gif = self.path("huge.gif")
        # 8,000 bps: 16 bytes a tick, as long as the two changes.
        result = render("--play", gif, "--bps", "8000", self.write("noise.ans", bytes(art)))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertIn(b"would pass 128 MiB", result.stderr)
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["noise.ans"], "nothing left behind")


if __name__ == "__main__":
    RENDER = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=1)
