"""quince-render --png-dir as a user runs it over a collection: folders, a zip
with folders and a zip inside, a member that cannot be read and a PNG that
cannot be written among good files, a second run that skips what is up to
date, --force, the same PNGs whatever the number of workers, output that
never leaves the output folder, and a progress line on a terminal only.

Usage: batch_export_test.py QUINCE_RENDER
"""
import io
import os
import pty
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
import zlib

TOOL = sys.argv[1]


def export(*arguments, **options):
    return subprocess.run([TOOL, "--png-dir", *arguments], capture_output=True, timeout=120,
                          **options)


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


def first_pixel(path):
    """The colour of the top-left pixel of a 4-bit indexed PNG without filters."""
    data = open(path, "rb").read()
    at, palette, idat = 8, b"", b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"PLTE":
            palette = data[at + 8:at + 8 + length]
        elif kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    index = zlib.decompress(idat)[1] >> 4
    return tuple(palette[index * 3:index * 3 + 3])


def inner_zip():
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as inner:
        inner.writestr("IN.ANS", b"\x1b[32minside")
    return data.getvalue()


def damaged_member_zip(path):
    """A deflated member whose compressed bytes are spoilt: neither reader gets
    it back whole."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as pack:
        pack.writestr("good.ans", b"\x1b[33mgood " * 50)
        pack.writestr("spoilt.ans", bytes(range(256)) * 40)
    data = bytearray(open(path, "rb").read())
    start = data.index(b"spoilt.ans") + len(b"spoilt.ans")
    for at in range(start + 10, start + 200):
        data[at] ^= 0x5A
    open(path, "wb").write(bytes(data))


class BatchExport(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)
        root = self.work.name
        self.art = os.path.join(root, "art")
        self.out = os.path.join(root, "out")
        os.makedirs(os.path.join(self.art, "sub"))
        self.write("art/one.ans", b"\x1b[1;31mONE\x1b[0m\r\n")
        self.write("art/sub/two.txt", b"two\r\n")
        self.write("art/sub/FILE_ID.DIZ", b"a pack's words\r\n")
        self.write("art/.hidden.ans", b"never")
        self.write("art/notes.dat", b"not art")
        with zipfile.ZipFile(os.path.join(self.art, "pack.zip"), "w") as pack:
            pack.writestr("GFX/LOGO.ANS", b"\x1b[34mlogo")
            pack.writestr("../../evil\x1b[2J.nfo", b"climbs out")
            pack.writestr("/abs/root.asc", b"absolute")
            pack.writestr("inner.zip", inner_zip())
            pack.writestr("readme.exe", b"MZ")
            pack.writestr(".hidden/skip.ans", b"hidden")
            pack.writestr("GFX/.hidden/skip.ans", b"hidden below a folder shown")
        damaged_member_zip(os.path.join(self.art, "damaged.zip"))
        # Where one PNG should go, a folder stands: that one cannot be written.
        os.makedirs(os.path.join(self.out, "art", "sub", "two.txt.png"))

    def write(self, name, data):
        with open(os.path.join(self.work.name, name), "wb") as file:
            file.write(data)

    def pngs(self):
        found = {}
        for folder, _, names in os.walk(self.out):
            for name in names:
                path = os.path.join(folder, name)
                found[os.path.relpath(path, self.out)] = os.stat(path).st_mtime_ns
        return found

    expected = {
        "art/one.ans.png", "art/sub/FILE_ID.DIZ.png", "art/pack.zip/GFX/LOGO.ANS.png",
        "art/pack.zip/evil_[2J.nfo.png", "art/pack.zip/abs/root.asc.png",
        "art/pack.zip/inner.zip/IN.ANS.png", "art/damaged.zip/good.ans.png",
    }

    def test_collection_then_up_to_date_then_forced(self):
        first = export(self.out, self.art)
        self.assertEqual(first.returncode, 1, first.stderr)
        self.assertEqual(first.stdout.decode().split(" (")[0], "7 converted, 0 up to date, 2 failed")
        errors = first.stderr.decode()
        self.assertIn("spoilt.ans: cannot be read from its archive", errors)
        self.assertIn("two.txt: its PNG cannot be written", errors)
        self.assertNotIn("\x1b", errors)
        self.assertNotIn("\r", errors, "no progress line when standard error is not a terminal")
        made = self.pngs()
        self.assertEqual(set(made), self.expected)
        for name in made:
            width, height = png_size(os.path.join(self.out, name))
            self.assertEqual(width, 720, name)
            self.assertEqual(height % 16, 0, name)
        # Nothing was written beside the output folder.
        self.assertEqual(sorted(os.listdir(self.work.name)), ["art", "out"])

        second = export(self.out, self.art)
        self.assertEqual(second.returncode, 1)
        self.assertEqual(second.stdout.decode().split(" (")[0], "0 converted, 7 up to date, 2 failed")
        self.assertEqual(self.pngs(), made)

        # A source newer than its PNG is converted again; so is everything with --force.
        later = made["art/one.ans.png"] + 5 * 10**9
        os.utime(os.path.join(self.art, "one.ans"), ns=(later, later))
        third = export(self.out, self.art)
        self.assertEqual(third.stdout.decode().split(" (")[0], "1 converted, 6 up to date, 2 failed")
        forced = export(self.out, "--force", self.art)
        self.assertEqual(forced.stdout.decode().split(" (")[0], "7 converted, 0 up to date, 2 failed")

    def test_same_pngs_with_one_worker_or_many(self):
        os.rmdir(os.path.join(self.out, "art", "sub", "two.txt.png"))
        images = []
        for jobs in ("1", "4"):
            result = export(self.out, "--force", "--jobs", jobs, self.art)
            self.assertEqual(result.stdout.decode().split(" (")[0], "8 converted, 0 up to date, 1 failed")
            images.append({name: open(os.path.join(self.out, name), "rb").read() for name in self.pngs()})
        self.assertEqual(images[0], images[1])
        # The picture is the file's: an ANSI member decodes to 720 by 16 pixels.
        logo = images[0]["art/pack.zip/GFX/LOGO.ANS.png"]
        self.assertEqual(struct.unpack(">II", logo[16:24]), (720, 16))
        self.assertTrue(zlib.decompressobj().decompress(logo[logo.index(b"IDAT") + 4:]))

    def test_files_and_archives_given_by_name_and_paths_that_are_none(self):
        result = export(self.out, os.path.join(self.art, "one.ans"), os.path.join(self.art, "pack.zip"),
                        os.path.join(self.art, "notes.dat"), os.path.join(self.art, "missing.ans"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("notes.dat: neither art", result.stderr.decode())
        self.assertIn("missing.ans: cannot be read", result.stderr.decode())
        self.assertTrue(os.path.isfile(os.path.join(self.out, "one.ans.png")))
        self.assertTrue(os.path.isfile(os.path.join(self.out, "pack.zip", "inner.zip", "IN.ANS.png")))

    def test_progress_line_on_a_terminal(self):
        main, secondary = pty.openpty()
        result = subprocess.run([TOOL, "--png-dir", self.out, self.art], stdout=subprocess.PIPE,
                                stderr=secondary, timeout=120)
        os.close(secondary)
        shown = b""
        while True:
            try:
                chunk = os.read(main, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        os.close(main)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"of 9 files done", shown)
        # The share done and the time left at the pace so far.
        self.assertRegex(shown, rb"\d of 9 files done \(\d+%\), about \d+ s left")

    def test_the_summary_counts_art_files_and_a_damaged_archive_once(self):
        # Cut in the middle of its second member: the first is read, the
        # second is an art file that failed, and the archive is counted once
        # as damaged.
        with zipfile.ZipFile(os.path.join(self.work.name, "whole.zip"), "w") as pack:
            pack.writestr("first.ans", b"\x1b[31mfirst" * 20)
            pack.writestr("second.ans", b"\x1b[32msecond" * 2000)
        with open(os.path.join(self.work.name, "whole.zip"), "rb") as whole:
            data = whole.read()
        cut = os.path.join(self.work.name, "cut.zip")
        self.write("cut.zip", data[:data.index(b"second.ans") + 100])
        result = export(self.out, os.path.join(self.art, "one.ans"), cut, os.path.join(self.art, "notes.bin"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode().split(" (")[0],
                         "2 converted, 0 up to date, 1 failed; 1 damaged archive; 1 path not read")
        self.assertEqual(result.stderr.decode().count("cut.zip: damaged"), 1, result.stderr)

    def test_bit_seven_as_chosen(self):
        # ESC[5;41m: blink on a red background, or, as iCE colours, a light red one
        # (the top scan line of an X is all background).
        self.write("art/blinking.ans", b"\x1b[5;41mX\x1b[0m\r\n")
        for option, colour in (("--ice", (0xFF, 0x55, 0x55)), ("--blink", (0xAA, 0x00, 0x00))):
            result = export(self.out, "--force", option, os.path.join(self.art, "blinking.ans"))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(first_pixel(os.path.join(self.out, "blinking.ans.png")), colour, option)

    def test_bad_command_lines(self):
        for arguments in (["--jobs", "0", self.art], ["--jobs", "x", self.art], []):
            result = subprocess.run([TOOL, "--png-dir", self.out, *arguments], capture_output=True,
                                    timeout=60)
            self.assertEqual(result.returncode, 2, arguments)


def processes_in_session(session):
    """The live processes of a session (zombies left out)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[3]) == session and fields[0] != "Z":
            found.append(int(entry))
    return found


class HostileOutput(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)
        self.art = os.path.join(self.work.name, "art")
        self.out = os.path.join(self.work.name, "out")
        self.elsewhere = os.path.join(self.work.name, "elsewhere")
        for folder in (self.art, self.out, self.elsewhere):
            os.makedirs(folder)

    def write(self, path, data):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(data)

    def test_no_link_inside_the_output_folder_is_followed(self):
        self.write(os.path.join(self.art, "a", "x.ans"), b"\x1b[31mx")
        self.write(os.path.join(self.art, "b", "y.ans"), b"\x1b[32my")
        victim = os.path.join(self.elsewhere, "victim.png")
        self.write(victim, b"not to be touched")
        later = os.stat(os.path.join(self.art, "b", "y.ans")).st_mtime_ns + 10 * 10**9
        os.utime(victim, ns=(later, later))
        # A folder of the output that leads elsewhere, and a PNG that is a
        # newer file elsewhere.
        os.makedirs(os.path.join(self.out, "art", "b"))
        os.symlink(self.elsewhere, os.path.join(self.out, "art", "a"))
        png = os.path.join(self.out, "art", "b", "y.ans.png")
        os.symlink(victim, png)
        result = export(self.out, self.art)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout.decode().split(" (")[0], "1 converted, 0 up to date, 1 failed")
        self.assertIn("x.ans: a symbolic link or a file stands where the folder for its PNG goes",
                      result.stderr.decode())
        self.assertEqual(sorted(os.listdir(self.elsewhere)), ["victim.png"])
        with open(victim, "rb") as file:
            self.assertEqual(file.read(), b"not to be touched")
        self.assertFalse(os.path.islink(png))
        png_size(png)

    def test_output_names_have_no_invisible_format_characters(self):
        with zipfile.ZipFile(os.path.join(self.art, "pack.zip"), "w") as pack:
            pack.writestr("evil\u202egpj.ans", b"x")
            pack.writestr("zero\u200bwidth\u2067.nfo", b"y")
            pack.writestr("caf\u00e9.ans", b"z")
        result = export(self.out, self.art)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(os.path.join(self.out, "art", "pack.zip"))),
                         ["caf\u00e9.ans.png", "evil_gpj.ans.png", "zero_width_.nfo.png"])

    def test_a_long_name_is_shortened_in_messages(self):
        missing = os.path.join(self.art, *(["d" * 200] * 50)) + "/gone.ans"
        result = export(self.out, missing)
        self.assertEqual(result.returncode, 1)
        line = result.stderr.decode()
        self.assertEqual(line.count("\n"), 1, line)
        self.assertLess(len(line), 300, line)
        self.assertIn("...", line)
        self.assertIn("dd/gone.ans: cannot be read", line)

    def test_a_signal_to_the_parent_ends_every_worker_and_leaves_no_part(self):
        """A worker busy reading a member through a slow 7-Zip (a fake one that
        lists at once and reads for ever) while others convert files."""
        bin_folder = os.path.join(self.work.name, "bin")
        reading = os.path.join(self.work.name, "reading")
        self.write(os.path.join(bin_folder, "7zz"), (
            "#!/bin/sh\nif [ \"$1\" = l ]; then\n"
            "printf -- '----------\\nPath = SLOW.ANS\\nSize = 10\\nFolder = -\\n\\n'\nexit 0\nfi\n"
            "echo $$ >> '%s'\nexec /bin/sleep 60\n" % reading).encode())
        os.chmod(os.path.join(bin_folder, "7zz"), 0o755)
        environment = dict(os.environ, PATH=bin_folder + ":" + os.environ.get("PATH", "/bin"))
        self.write(os.path.join(self.art, "slow.arj"), b"no reader of ours knows this")
        rows = b"".join(b"\x1b[1;3%dmrow %d of colour\r\n" % (row % 8, row) for row in range(400))
        for number in range(10):
            self.write(os.path.join(self.art, "f%03d.ans" % number), rows)
        for ending in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=ending):
                if os.path.exists(reading):
                    os.unlink(reading)
                export_run = subprocess.Popen([TOOL, "--png-dir", self.out, "--force", "--jobs", "2", self.art],
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                              env=environment, start_new_session=True)
                deadline = time.monotonic() + 60
                while time.monotonic() < deadline and not os.path.exists(reading):
                    time.sleep(0.01)
                os.kill(export_run.pid, ending)
                export_run.wait(30)
                time.sleep(1.0)
                left = processes_in_session(export_run.pid)
                for pid in left:
                    os.kill(pid, signal.SIGKILL)
                self.assertEqual(left, [], "workers live on")
                files = [os.path.join(folder, name) for folder, _, names in os.walk(self.out) for name in names]
                self.assertEqual([f for f in files if not f.endswith(".png")], [])
                for name in files:
                    with open(name, "rb") as file:
                        self.assertTrue(file.read().endswith(b"IEND\xaeB`\x82"), name)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
