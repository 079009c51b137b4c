"""What a newcomer meets first, in a real terminal: the hint on the panel,
finding a name among thousands, the notices that say why nothing happened,
no keys acting on a screen too small to see, the pagers' keys in the view with
the rows shown in a corner, and a slideshow driven by Right, Left and the
slide limit.
Run: python3 newcomer_test.py path/to/quince"""

import os
import pwd
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_panel_test import QUINCE, START_HINT, bar_row, list_row, make_file, shows  # noqa: E402
import navigation_test  # noqa: E402
from navigation_test import bar_on, numbered_lines  # noqa: E402


class Folder(navigation_test.Folder):
    """A scratch folder that holds only what each test puts in it."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def quit(self, term):
        term.key("esc")
        self.assertEqual(term.wait_exit(), 0, term.stderr_text())


class Panel(Folder):
    def test_the_hint_goes_with_the_first_key_and_a_name_is_found_among_5000(self):
        for i in range(5000):
            make_file(self.path("f%04d.nfo" % i))
        make_file(self.path("Big-Orchard.ans"))
        term = self.start()
        self.assertTrue(term.wait_until(lambda t: START_HINT in t.line(24) and "F1 help" in t.line(24)),
                        term.display_text())
        term.key("down")
        self.assertTrue(term.wait_until(lambda t: "tARVOK" in t.line(24) and bar_row(t) == 1),
                        term.display_text())

        # Typed in any case, the bar follows the first name that holds the text.
        term.send("/ORCH")
        self.assertTrue(term.wait_until(lambda t: t.line(24).startswith("     Find: ORCH_")
                                        and "1 name" in t.line(24)
                                        and list_row(t, bar_row(t) or 0) == "big-orchard ans"),
                        term.display_text())
        term.key("enter")
        self.assertTrue(term.wait_until(lambda t: "tARVOK" in t.line(24)
                                        and bar_on("big-orchard ans")(t)), term.display_text())
        # Esc puts the bar back where it was.
        term.send("/f123")
        self.assertTrue(term.wait_until(lambda t: "10 names" in t.line(24) and bar_on("f1230 nfo")(t)),
                        term.display_text())
        term.send("x")
        self.assertTrue(term.wait_until(lambda t: "no name holds it" in t.line(24)
                                        and bar_on("big-orchard ans")(t)), term.display_text())
        term.key("esc")
        self.assertTrue(term.wait_until(lambda t: "tARVOK" in t.line(24)
                                        and bar_on("big-orchard ans")(t)), term.display_text())
        # Enter keeps the find, and n goes on to the next name that holds it.
        term.send("/f123")
        term.key("enter")
        self.assertTrue(term.wait_until(bar_on("f1230 nfo")), term.display_text())
        for name in ("f1231 nfo", "f1232 nfo"):
            term.send("n")
            self.assertTrue(term.wait_until(bar_on(name)), (name, term.display_text()))
        # A text no name holds: the bar stays, and n says so.
        term.send("/zzz")
        term.key("enter")
        term.send("n")
        self.assertTrue(term.wait_until(lambda t: 'No name here holds "zzz"' in t.line(24)
                                        and bar_on("f1232 nfo")(t)), term.display_text())
        self.quit(term)

    def test_notices_for_a_slideshow_without_art_and_a_folder_that_cannot_be_opened(self):
        os.mkdir(self.path("locked"))
        os.mkdir(self.path("open"))
        os.chmod(self.path("locked"), 0)
        self.addCleanup(os.chmod, self.path("locked"), stat.S_IRWXU)
        run_as = None
        if os.geteuid() == 0:
            # Permission bits do not stop root: an unprivileged user runs quince.
            try:
                pwd.getpwnam("nobody")
            except KeyError:
                self.skipTest("no unprivileged user to run as")
            os.chmod(self.folder.name, 0o755)
            run_as = "nobody"
        term = self.start(run_as=run_as)
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "LOCKED <D>", "OPEN <D>")), term.display_text())
        term.send("s")
        self.assertTrue(term.wait_until(lambda t: "No art here to play" in t.line(24)), term.display_text())
        term.keys("down", "enter")
        self.assertTrue(term.wait_until(lambda t: "Cannot open this folder: permission denied" in t.line(24)
                                        and bar_on("LOCKED <D>")(t)), term.display_text())
        term.key("down")
        self.assertTrue(term.wait_until(lambda t: "tARVOK" in t.line(24) and bar_on("OPEN <D>")(t)),
                        term.display_text())
        self.quit(term)

    def test_keys_do_nothing_while_the_terminal_is_too_small(self):
        for name in ("a.asc", "b.asc", "c.asc"):
            make_file(self.path(name), b"the art of " + name.encode())
        term = self.start(lines=15)
        notice = "quince needs 80x21 cells, this terminal is 80x15"
        self.assertTrue(term.wait_until(lambda t: notice in t.display_text()), term.display_text())
        # End then Enter would open a file nobody saw.
        term.keys("end", "enter")
        term.wait_quiet()
        term.resize(80, 25)
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "a asc")), term.display_text())
        self.assertNotIn("the art of", term.display_text())
        self.quit(term)


class View(Folder):
    def test_the_pagers_keys_and_the_rows_in_the_corner(self):
        make_file(self.path("tall.asc"), numbered_lines(100))
        term = self.start("tall.asc")
        self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("line 001")), term.display_text())
        steps = [(" ", 26, "rows 26-50 of 100"), ("f", 51, "rows 51-75 of 100"),
                 ("k", 50, "rows 50-74 of 100"), ("j", 51, "rows 51-75 of 100"),
                 ("G", 76, "rows 76-100 of 100"), ("g", 1, "rows 1-25 of 100")]
        for key, top, corner in steps:
            term.send(key)
            self.assertTrue(term.wait_until(lambda t: t.line(0).startswith("line %03d" % top)
                                            and t.line(0).endswith(" %s " % corner)),
                            (key, term.display_text()))
        # The corner empties again after a second.
        self.assertTrue(term.wait_until(lambda t: t.line(0).rstrip() == "line 001"), term.display_text())
        term.send("b")
        self.assertTrue(term.wait_until(lambda t: t.line(0).endswith(" iCE colours ")), term.display_text())
        term.send("b")
        self.assertTrue(term.wait_until(lambda t: t.line(0).endswith(" blink ")), term.display_text())
        term.key("esc")
        self.assertTrue(term.wait_until(bar_on("tall asc")), term.display_text())
        self.quit(term)


class Slideshow(Folder):
    def test_right_space_and_left_move_through_the_show(self):
        for name, text in (("a.txt", b"AAA"), ("b.txt", b"BBB"), ("c.txt", b"CCC")):
            make_file(self.path(name), text)
        term = self.start()
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "a txt")), term.display_text())
        term.send("s")
        for key, text in ((None, "AAA"), ("right", "BBB"), ("left", "AAA"), ("left", "AAA"),
                          (" ", "BBB"), (" ", "CCC")):
            if key == " ":
                term.send(key)
            elif key:
                term.key(key)
            self.assertTrue(term.wait_until(lambda t: t.line(0).startswith(text)), (key, term.display_text()))
        term.key("esc")
        self.assertTrue(term.wait_until(bar_on("c txt")), term.display_text())
        self.quit(term)

    def test_a_file_longer_than_the_limit_is_skipped_to_its_last_screen(self):
        # Some 40,000 bytes: 14 seconds at 28,800 bps.
        make_file(self.path("long.asc"), numbered_lines(4000) + b"\r\nTHE END")
        make_file(self.path("more.txt"))
        make_file(self.path("zz.txt"))
        term = self.start("--slide-limit", "1")
        self.assertTrue(term.wait_until(shows(0, ".. <D>", "long asc")), term.display_text())
        term.send("s")
        self.assertTrue(term.wait_until(lambda t: t.line(24).startswith("THE END"), 8), term.display_text())
        term.key("esc")
        self.assertTrue(term.wait_until(bar_on("long asc")), term.display_text())
        self.quit(term)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
