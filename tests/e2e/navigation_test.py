"""Getting around as users expect: a path on the command line, the keys people
try, short terminals, the help box and the notices of the panel.
Run: python3 navigation_test.py path/to/quince"""

import os
import pwd
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402
from browser_panel_test import QUINCE, bar_row, list_row, make_file, shows  # noqa: E402

CREDITS = b"quince viewer v0.2"
HELP_TITLE = "quince keys"


def numbered_lines(count):
    """Rows "line 001" on; no line end after the last, so that it is the last row."""
    return b"\r\n".join(b"line %03d" % i for i in range(1, count + 1))


def bar_on(name):
    """The bar is on the entry shown as `name` (name column, extension column).
    bar_row needs two entries beside the bar's to tell it, so the folders of
    these tests hold a few files more than they look at."""
    def check(term):
        row = bar_row(term)
        return "qUINCE" in term.line(0) and row is not None and list_row(term, row) == name
    return check


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        for name in ("zz1.nfo", "zz2.nfo"):
            make_file(self.path(name))

    def path(self, *parts):
        return os.path.join(self.folder.name, *parts)

    def start(self, *arguments, **options):
        term = QuincePty([QUINCE, *arguments], cwd=self.folder.name, **options)
        self.addCleanup(term.close)
        return term


class CommandLine(Folder):
    def test_help_version_and_bad_options(self):
        # No terminal at all: these answer before one is needed.
        cases = [
            (["--help"], 0, ["usage: quince [--columns N] [FOLDER | FILE]", "Backspace Left", "man quince",
                              "man -l app/man/quince.1", "--slide-limit SECONDS"]),
            (["--slide-limit", "-1"], 2, []),
            (["--slide-limit", "86401"], 2, []),
            (["--slide-limit", "1x"], 2, []),
            (["-h"], 0, ["usage: quince"]),
            (["--version"], 0, ["quince 0.2\n"]),
            (["-V"], 0, ["quince 0.2\n"]),
            (["-x"], 2, []),
            (["--no-such-option"], 2, []),
            ([".", "."], 2, []),
        ]
        for arguments, status, shown in cases:
            with self.subTest(arguments=arguments):
                result = subprocess.run([QUINCE, *arguments], stdin=subprocess.DEVNULL,
                                        capture_output=True, timeout=60, text=True)
                self.assertEqual(result.returncode, status, result.stderr)
                for text in shown:
                    self.assertIn(text, result.stdout)
                if status == 0:
                    self.assertEqual(result.stderr, "")
                else:
                    self.assertEqual(result.stdout, "")
                    self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                    self.assertTrue(result.stderr.endswith("; try 'quince --help'\n"))

    def test_a_bad_path_leaves_the_terminal_untouched(self):
        os.mkfifo(self.path("pipe.ans"))
        make_file(self.path("picture.dat"))
        cases = [("missing.ans", "no such file or folder"),
                 ("pipe.ans", "neither a folder nor an art file"),
                 ("picture.dat", "not an art file"),
                 ("picture.dat/x.ans", "not a folder"),
                 ("evil\x1b[2J.ans", "evil?[2J.ans: no such file")]
        for path, reason in cases:
            with self.subTest(path=path):
                term = self.start(path)
                self.assertEqual(term.wait_exit(), 2)
                self.assertEqual(term.output, b"")
                self.assertEqual(term.stderr_text().count("\n"), 1, term.stderr_text())
                self.assertTrue(term.stderr_text().startswith("quince: "), term.stderr_text())
                self.assertIn(reason, term.stderr_text())

    def test_a_folder_starts_the_panel_there(self):
        os.makedirs(self.path("art", "old"))
        make_file(self.path("art", "first.ans"))
        make_file(self.path("here.ans"))
        term = self.start("art")
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "OLD <D>", "first ans")),
                        term.display_text())
        term.key("esc")
        self.assertEqual(term.wait_exit(), 0)
        self.assertIn(CREDITS, term.output)

    def test_a_file_is_shown_then_the_bar_stands_on_it(self):
        os.mkdir(self.path("art"))
        for i in range(30):
            make_file(self.path("art", "f%02d.asc" % i), b"this is f%02d" % i)
        for leave in ("esc", "enter"):
            with self.subTest(leave=leave):
                term = self.start("art/f22.asc")
                self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("this is f22")),
                                term.display_text())
                term.key(leave)
                self.assertTrue(term.wait_until(bar_on("f22 asc")), term.display_text())
                term.key("esc")
                self.assertEqual(term.wait_exit(), 0)


class Keys(Folder):
    def test_backspace_and_left_land_on_the_folder_just_left(self):
        for name in ("aaa", "bbb", "ccc"):
            os.mkdir(self.path(name))
            make_file(self.path(name, "inside.nfo"))
        make_file(self.path("zzz.ans"))
        term = self.start()
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "AAA <D>")), term.display_text())
        term.keys("down", "down", "down", "enter")
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "inside nfo")), term.display_text())
        term.key("backspace")
        self.assertTrue(term.wait_until(bar_on("CCC <D>")), term.display_text())
        term.keys("up", "right")
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "inside nfo")), term.display_text())
        term.key("left")
        self.assertTrue(term.wait_until(bar_on("BBB <D>")), term.display_text())
        term.send("q")
        self.assertEqual(term.wait_exit(), 0)

    def test_right_opens_and_q_leaves_the_view(self):
        make_file(self.path("one.asc"), b"the picture")
        term = self.start()
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "one asc")))
        term.keys("down", "right")
        self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("the picture")))
        term.send("q")
        self.assertTrue(term.wait_until(bar_on("one asc")), term.display_text())

    def test_f1_and_question_mark_open_the_help_and_any_key_closes_it(self):
        make_file(self.path("one.asc"), b"the picture")
        term = self.start()
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "one asc")))
        term.key("f1")
        # The box may arrive in more than one write: wait for its last lines too.
        self.assertTrue(term.wait_until(
            lambda t: HELP_TITLE in t.display_text() and "Backspace Left" in t.display_text()))
        term.send("x")
        self.assertTrue(term.wait_until(
            lambda t: HELP_TITLE not in t.display_text() and shows(0, ".. <D>", "one asc")(t)))
        # In the view the box covers the picture, and the key that closes it
        # does nothing else.
        term.keys("down", "enter")
        self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("the picture")))
        term.send("?")
        self.assertTrue(term.wait_until(lambda t: HELP_TITLE in t.display_text()))
        term.key("esc")
        self.assertTrue(term.wait_until(lambda t: HELP_TITLE not in t.display_text()))
        self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("the picture")))
        term.key("esc")
        self.assertTrue(term.wait_until(bar_on("one asc")))
        self.assertIsNone(term.process.poll())

    def test_a_split_escape_sequence_is_still_its_key(self):
        for name in ("a.ans", "b.ans", "c.ans"):
            make_file(self.path(name))
        term = self.start()
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "a ans")))
        # Down as a slow link delivers it: the Esc alone, the rest 40 ms later.
        for first, rest in ((b"\x1b", b"[B"), (b"\x1b[", b"B")):
            row = bar_row(term)
            term.send(first)
            time.sleep(0.04)
            term.send(rest)
            self.assertTrue(term.wait_until(lambda t: bar_row(t) == row + 1), term.display_text())
            self.assertIsNone(term.process.poll())
        term.key("esc")
        self.assertEqual(term.wait_exit(), 0)


class ShortTerminals(Folder):
    def test_every_row_of_a_tall_picture_can_be_reached(self):
        make_file(self.path("tall.asc"), numbered_lines(60))
        for lines in (24, 20):
            with self.subTest(lines=lines):
                term = self.start("tall.asc", lines=lines)
                self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("line 001")))
                last_top = 60 - lines + 1
                steps = [("pgdn", lines + 1), ("pgdn", min(2 * lines + 1, last_top)),
                         ("pgdn", last_top), ("home", 1), ("end", last_top), ("pgup", last_top - lines)]
                for key, top in steps:
                    term.key(key)
                    self.assertTrue(term.wait_until(
                        lambda t: t.line(0).startswith("line %03d" % top)), (key, term.display_text()))
                term.key("end")
                self.assertTrue(term.wait_until(
                    lambda t: t.line(lines - 1).startswith("line 060")), term.display_text())
                if lines < 25:
                    # Grown to 25 rows, the view keeps to the new bottom.
                    term.resize(80, 25)
                    self.assertTrue(term.wait_until(
                        lambda t: t.line(0).startswith("line 036")
                        and t.line(24).startswith("line 060")), term.display_text())
                term.key("esc")
                self.assertTrue(term.wait_until(bar_on("tall asc")), term.display_text())
                # Too short for the panel's list: the size it needs instead,
                # until the terminal is resized.
                term.resize(80, 20)
                notice = "quince needs 80x21 cells, this terminal is 80x20"
                self.assertTrue(term.wait_until(lambda t: t.display_text().strip() == notice),
                                term.display_text())
                term.resize(80, 25)
                self.assertTrue(term.wait_until(bar_on("tall asc")), term.display_text())
                term.key("esc")
                self.assertEqual(term.wait_exit(), 0)


class Notices(Folder):
    def notice_until_the_next_key(self, name, words, run_as=None):
        term = self.start(run_as=run_as)
        entry = name.replace(".", " ")
        self.assertTrue(term.wait_until(shows(0, ".. <D>", entry)), term.display_text())
        # The first screen may still be arriving line by line: take it whole.
        term.wait_quiet()
        before = [term.line(y) for y in range(24)]
        if name == "gone.ans":
            os.remove(self.path(name))
        term.keys("down", "enter")
        notice = "Cannot show this file: " + words
        def rest_unchanged(t):
            after = [t.line(y) for y in range(24)]
            after[7] = before[7]   # the bar moved there
            return after == before

        # The screen may arrive in more than one write: wait for all of it.
        self.assertTrue(term.wait_until(lambda t: notice in t.line(24) and rest_unchanged(t)),
                        term.display_text())
        term.key("up")
        self.assertTrue(term.wait_until(
            lambda t: notice not in t.line(24) and "tARVOK" in t.line(24) and bar_row(t) == 0))
        term.key("esc")
        self.assertEqual(term.wait_exit(), 0)

    def test_an_empty_file(self):
        make_file(self.path("empty.ans"), b"")
        self.notice_until_the_next_key("empty.ans", "empty file")

    def test_a_file_gone_since_the_listing(self):
        make_file(self.path("gone.ans"))
        self.notice_until_the_next_key("gone.ans", "file gone")

    def test_a_file_that_may_not_be_read(self):
        make_file(self.path("locked.ans"))
        os.chmod(self.path("locked.ans"), 0)
        if os.geteuid() != 0:
            self.notice_until_the_next_key("locked.ans", "permission denied")
            return
        # Permission bits do not stop root: an unprivileged user runs quince.
        try:
            pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("no unprivileged user to run as")
        os.chmod(self.folder.name, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP
                 | stat.S_IROTH | stat.S_IXOTH)
        self.notice_until_the_next_key("locked.ans", "permission denied", run_as="nobody")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
