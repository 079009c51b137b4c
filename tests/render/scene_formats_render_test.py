"""quince-render on the scene's other formats and on colours beyond the 16,
end to end from small files written here: the picture's own palette and
font in the PNG, exact 24-bit colours in an 8-bit PNG beside a dump that
keeps the nearest VGA attributes, --dump-rgb, a RIPscrip file refused with
its notice, and every sample of the corpus drawn."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

RENDER = CORPUS = None


def xbin(columns, rows, font_height, flags, body):
    return b"XBIN\x1a" + struct.pack("<HHBB", columns, rows, font_height, flags) + body


def png_depth(path):
    with open(path, "rb") as f:
        data = f.read(33)
    return data[24]   # IHDR's bit depth


class SceneFormats(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name, data):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def render(self, *arguments):
        return subprocess.run([RENDER, *arguments], capture_output=True, timeout=60)

    def test_xbin_draws_in_its_own_palette_and_font(self):
        # Colour 1 is (63, 0, 32) in 6-bit levels; glyph 'a' is a full block
        # 8 lines high; two cells: 'a' in colour 1 on colour 0, then a space.
        palette = bytes([0, 0, 0, 63, 0, 32]) + bytes(14 * 3)
        font = bytearray(256 * 8)
        font[ord("a") * 8:ord("a") * 8 + 8] = b"\xff" * 8
        art = self.path("two.xb", xbin(2, 1, 8, 0x03, palette + bytes(font) + b"a\x01 \x01"))
        out = os.path.join(self.folder.name, "two.png")
        self.assertEqual(self.render("--png", out, art).returncode, 0)
        image = Image.open(out).convert("RGB")
        self.assertEqual(image.size, (16, 8))
        self.assertEqual(image.getpixel((0, 0)), (255, 0, 130))   # 63 -> 255, 32 -> 130
        self.assertEqual(image.getpixel((12, 4)), (0, 0, 0))
        rgb = self.render("--dump-rgb", art).stdout
        self.assertEqual(rgb[:8], b"a\x01\xff\x00\x82\x00\x00\x00")

    def test_bright_foregrounds_choose_the_second_half_of_512_characters(self):
        # One-line glyphs: 'a' is blank in the first half, full in the second.
        font = bytearray(512)
        font[256 + ord("a")] = 0xFF
        art = self.path("wide.xb", xbin(2, 1, 1, 0x12, bytes(font) + b"a\x0fa\x07"))
        out = os.path.join(self.folder.name, "wide.png")
        self.assertEqual(self.render("--png", out, art).returncode, 0)
        image = Image.open(out).convert("RGB")
        self.assertEqual(image.size, (16, 1))
        # Bright white takes the second half, drawn in its dark form (light grey).
        self.assertEqual([image.getpixel((x, 0)) for x in (0, 7)], [(170, 170, 170)] * 2)
        self.assertEqual([image.getpixel((x, 0)) for x in (8, 15)], [(0, 0, 0)] * 2)

    def test_true_colour_in_the_png_and_the_rgb_dump_the_nearest_in_the_dump(self):
        art = self.path("teal.ans", b"\x1b[38;2;0;128;128;48;2;16;32;48m\xdb \x1b[0mx")
        out = os.path.join(self.folder.name, "teal.png")
        self.assertEqual(self.render("--png", out, art).returncode, 0)
        self.assertEqual(png_depth(out), 8)
        image = Image.open(out).convert("RGB")
        self.assertEqual(image.getpixel((4, 8)), (0, 128, 128))     # the full block's foreground
        self.assertEqual(image.getpixel((13, 8)), (16, 32, 48))     # the space's background
        dump = self.render("--dump", art).stdout
        self.assertEqual(dump[:6], b"\xdb\x03 \x03x\x07")            # cyan on black, the nearest
        rgb = self.render("--dump-rgb", art).stdout
        self.assertEqual(rgb[:8], b"\xdb\x03\x00\x80\x80\x10\x20\x30")
        self.assertEqual(rgb[16:24], b"x\x07\xaa\xaa\xaa\x00\x00\x00")

    def test_sixteen_colours_keep_four_bits(self):
        art = self.path("plain.ans", b"\x1b[1;31mred\x1b[38;2;170;0;0mdark red by rgb")
        out = os.path.join(self.folder.name, "plain.png")
        self.assertEqual(self.render("--png", out, art).returncode, 0)
        self.assertEqual(png_depth(out), 4)

    def test_ripscrip_is_listed_but_not_shown(self):
        art = self.path("vector.rip", b"!|1K|c0F")
        result = self.render("--png", os.path.join(self.folder.name, "v.png"), art)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"RIPscrip pictures are not supported", result.stderr)

    def test_batch_export_converts_the_formats_and_names_ripscrip(self):
        pack = os.path.join(self.folder.name, "pack")
        os.mkdir(pack)
        self.path("pack/one.xb", xbin(1, 1, 16, 0, b"a\x1f"))
        self.path("pack/two.PCB", b"@X1Fhi")
        self.path("pack/three.avt", b"\x16\x01\x1eyo")
        self.path("pack/vector.rip", b"!|1K")
        out = os.path.join(self.folder.name, "out")
        result = self.render("--png-dir", out, pack)
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stdout.decode().startswith("3 converted, 0 up to date, 1 failed"), result.stdout)
        self.assertIn(b"vector.rip: RIPscrip pictures are not supported", result.stderr)
        for name in ("one.xb.png", "two.PCB.png", "three.avt.png"):
            self.assertTrue(os.path.exists(os.path.join(out, "pack", name)), name)

    def test_images_show_at_once_in_playback(self):
        art = self.path("one.xb", xbin(1, 1, 16, 0, b"a\x1f"))
        out = os.path.join(self.folder.name, "one.gif")
        self.assertEqual(self.render("--play", out, "--bps", "300", art).returncode, 0)
        self.assertEqual(Image.open(out).n_frames, 1)

    def test_every_sample_is_drawn(self):
        folder = os.path.join(CORPUS, "formats")
        if not os.path.isdir(folder):
            self.skipTest("no art corpus at " + CORPUS)
        for name in sorted(os.listdir(folder)):
            with self.subTest(name=name):
                out = os.path.join(self.folder.name, name + ".png")
                result = self.render("--png", out, os.path.join(folder, name))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertGreater(Image.open(out).size[1], 0)


if __name__ == "__main__":
    RENDER, CORPUS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
