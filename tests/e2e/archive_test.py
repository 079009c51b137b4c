"""A pack of art browsed in a real terminal: enter a zip, its folder and a
member, view the member, and come back out by ".." and by Backspace and
Left, which leave the bar on what was left. Member names with control
bytes show as glyphs and never act on the terminal. A zip that cannot be
read says so in a notice. Esc leaves a slow pack at once.
Run: python3 archive_test.py path/to/quince"""

import os
import signal
import sys
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"
LIST_TOP = 6       # the panel's first list row
NAME_COLUMN = 5
BAR = "aaaaaa"     # the bar's light grey background


def make_folder(folder):
    with open(os.path.join(folder, "beside.txt"), "wb") as file:
        file.write(b"not in the pack\r\n")
    with zipfile.ZipFile(os.path.join(folder, "Pack.zip"), "w", zipfile.ZIP_DEFLATED) as pack:
        pack.writestr("FILE_ID.DIZ", b"The pack's own words\r\n")
        pack.writestr("ART/HELLO.ANS", b"\x1b[1;33;44mPACKED ART\x1b[0m\r\nsecond row\r\n")
        # ESC [ 2 J in a name: shown as glyphs, never a clear of the screen.
        pack.writestr("ART/x\x1b[2Jy.ans", b"escape")
    with open(os.path.join(folder, "broken.zip"), "wb") as file:
        file.write(b"PK\x03\x04 and nothing a zip needs")


def bar_row(term):
    for row in range(LIST_TOP, LIST_TOP + 15):
        if term.bg(NAME_COLUMN, row) in (BAR, "a8a8a8"):
            return row - LIST_TOP
    return -1


def list_rows(term):
    return [term.line(LIST_TOP + p)[NAME_COLUMN:28].rstrip() for p in range(15)]


def shows_rows(*rows):
    """A wait condition: the list's first rows are these, all drawn."""
    return lambda term: list_rows(term)[:len(rows)] == list(rows)


class PackInTheTerminal(unittest.TestCase):
    def test_enter_view_and_leave_a_zip(self):
        with tempfile.TemporaryDirectory() as folder:
            make_folder(folder)
            with QuincePty([QUINCE], cwd=folder) as term:
                self.assertTrue(term.wait_until(shows_rows(
                    "..                  <D>", "BROKEN.ZIP          <D>", "PACK.ZIP            <D>",
                    "beside              txt", ""), 30), term.display_text())

                # The broken one: only "..", and a notice on the bottom row.
                term.key("down")
                term.key("enter")
                self.assertTrue(term.wait_until(lambda t: "Archive cannot be read" in t.line(24), 30),
                                term.display_text())
                self.assertTrue(term.wait_until(shows_rows("..                  <D>", ""), 30))
                term.key("left")
                self.assertTrue(term.wait_until(
                    lambda t: "PACK.ZIP" in t.display_text() and "cannot be read" not in t.line(24)
                    and bar_row(t) == 1, 30), term.display_text())

                term.key("down")
                term.key("enter")
                self.assertTrue(term.wait_until(shows_rows(
                    "..                  <D>", "ART                 <D>", "file_id             diz", ""),
                    30), term.display_text())

                term.key("down")
                term.key("enter")
                # x ESC [2J y, folded as file names are: the ESC drawn as its glyph.
                self.assertTrue(term.wait_until(shows_rows(
                    "..                  <D>", "hello               ans", "x\u2190[2jy              ans", ""),
                    30), term.display_text())

                term.key("down")
                term.key("enter")
                self.assertTrue(term.wait_until(
                    lambda t: t.line(0).startswith("PACKED ART") and t.line(1).rstrip() == "second row"
                    and t.line(2).strip() == "", 30), term.display_text())
                term.key("esc")
                self.assertTrue(term.wait_until(
                    lambda t: "hello" in t.display_text() and bar_row(t) == 1, 30), term.display_text())

                # Backspace out of ART: the bar on ART; Left out of the pack: on the pack.
                term.key("backspace")
                self.assertTrue(term.wait_until(
                    lambda t: shows_rows("..                  <D>", "ART                 <D>")(t)
                    and bar_row(t) == 1, 30), term.display_text())
                term.key("left")
                self.assertTrue(term.wait_until(
                    lambda t: "beside" in t.display_text() and bar_row(t) == 2, 30), term.display_text())
                self.assertEqual(list_rows(term)[2], "PACK.ZIP            <D>")

                # ".." twice, in and out again: each list starts at its top.
                term.key("enter")
                term.key("down")
                term.key("enter")
                self.assertTrue(term.wait_until(lambda t: "hello" in t.display_text(), 30),
                                term.display_text())
                term.key("enter")
                self.assertTrue(term.wait_until(lambda t: "file_id" in t.display_text(), 30),
                                term.display_text())
                term.key("enter")
                self.assertTrue(term.wait_until(
                    lambda t: "beside" in t.display_text() and bar_row(t) == 0, 30), term.display_text())

                term.key("esc")
                self.assertEqual(term.wait_exit(30), 0, term.stderr_text())

    def test_a_zip_named_on_the_command_line_is_entered(self):
        with tempfile.TemporaryDirectory() as folder:
            make_folder(folder)
            with QuincePty([QUINCE, os.path.join(folder, "Pack.zip")], cwd="/") as term:
                self.assertTrue(term.wait_until(shows_rows(
                    "..                  <D>", "ART                 <D>", "file_id             diz", ""),
                    30), term.display_text())
                term.key("backspace")
                self.assertTrue(term.wait_until(
                    lambda t: "beside" in t.display_text() and bar_row(t) == 2, 30), term.display_text())
                term.key("esc")
                self.assertEqual(term.wait_exit(30), 0, term.stderr_text())


def process_ended(pid, timeout=5.0):
    """Gone, or a zombie waiting for whoever adopted it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with open("/proc/%d/stat" % pid) as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return True
        except FileNotFoundError:
            return True
        time.sleep(0.02)
    return False


class SlowPack(unittest.TestCase):
    """A pack only 7-Zip would read, and a 7-Zip that takes its time and
    starts a child of its own: Esc leaves it at once, and an end by a signal
    takes both along."""

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)
        self.folder = os.path.join(self.work.name, "art")
        os.makedirs(self.folder)
        with open(os.path.join(self.folder, "slow.arj"), "wb") as file:
            file.write(b"no reader of ours knows this")
        bin_folder = os.path.join(self.work.name, "bin")
        os.makedirs(bin_folder)
        self.pids = os.path.join(self.work.name, "pids")
        fake = os.path.join(bin_folder, "7zz")
        with open(fake, "w") as file:
            file.write("#!/bin/sh\n/bin/sleep 60 </dev/null >/dev/null 2>&1 &\n"
                       "echo $$ $! >> '%s'\nexec /bin/sleep 60\n" % self.pids)
        os.chmod(fake, 0o755)
        self.env = {"PATH": bin_folder + ":" + os.environ.get("PATH", "/usr/bin:/bin")}

    def started(self, count):
        """The pids of the fake 7-Zip's run number `count` and of its child."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if os.path.exists(self.pids):
                with open(self.pids) as file:
                    runs = file.read().split("\n")
                if len(runs) > count:
                    return [int(pid) for pid in runs[count - 1].split()]
            time.sleep(0.02)
        self.fail("the fake 7-Zip did not start")

    def test_escape_leaves_a_slow_pack_and_a_signal_ends_its_reader(self):
        with QuincePty([QUINCE], cwd=self.folder, env=self.env) as term:
            self.assertTrue(term.wait_until(lambda t: "SLOW.ARJ" in t.display_text(), 30),
                            term.display_text())
            term.key("down")
            term.key("enter")
            first = self.started(1)
            term.key("esc")
            # 7-Zip and its child end well before its 15 s; quince goes on, in
            # the folder again with the bar on the pack, not in the pack.
            for pid in first:
                self.assertTrue(process_ended(pid, 5), pid)
            term.wait_quiet()
            self.assertIsNone(term.process.poll())
            self.assertEqual(bar_row(term), 1, term.display_text())
            self.assertIn("SLOW.ARJ", list_rows(term)[1])

            term.key("enter")
            second = self.started(2)
            term.signal(signal.SIGTERM)
            term.wait_exit(30)
            for pid in second:
                self.assertTrue(process_ended(pid), pid)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
