"""How quince leaves the terminal: after Esc, after a signal, and when there is
no terminal to use. Run: python3 terminal_exit_test.py path/to/quince"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import termios
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quince_pty import QuincePty  # noqa: E402

QUINCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/quince"

CREDITS = ["quince viewer v0.2", "code: tarvok", "panel: tevu", "quince'2001"]
PROMPT = "$ quince"
ENTER_ALTERNATE = b"\x1b[?1049h"
LEAVE_ALTERNATE = b"\x1b[?1049l"
SHOW_CURSOR = b"\x1b[?25h"
HIDE_CURSOR = b"\x1b[?25l"


def start(folder, columns=80, lines=25, term="xterm-256color"):
    # A shell line before quince stands for the user's normal screen, which
    # must be back in view when quince has ended; no core files from crashes.
    script = 'ulimit -c 0; printf "%s\\n"; exec "$0"' % PROMPT
    return QuincePty(["sh", "-c", script, QUINCE], cwd=folder,
                     columns=columns, lines=lines, term=term)


def taken_over(term):
    # Full screen entered and the program's hidden cursor presented.
    _, _, visible = term.cursor()
    return term.in_alternate_screen() and not visible


class TerminalRestored:
    """Checks shared by every way of ending."""

    def assert_terminal_given_back(self, term):
        output = term.output
        self.assertFalse(term.in_alternate_screen())
        self.assertGreater(output.rfind(LEAVE_ALTERNATE), output.rfind(ENTER_ALTERNATE))
        self.assertGreater(output.rfind(SHOW_CURSOR), output.rfind(HIDE_CURSOR))
        self.assertTrue(term.cursor()[2])
        self.assertEqual(term.line(0).rstrip(), PROMPT)
        # The line discipline is as the shell left it: echo and line editing.
        mode = termios.tcgetattr(term.master)
        self.assertTrue(mode[3] & termios.ECHO)
        self.assertTrue(mode[3] & termios.ICANON)


class EscapeAtOnce(unittest.TestCase, TerminalRestored):
    def test_credits_stay_on_the_normal_screen(self):
        with tempfile.TemporaryDirectory() as folder, start(folder) as term:
            self.assertTrue(term.wait_until(taken_over), term.output[-400:])
            # Nothing reached the terminal before the full screen was entered
            # but the graphics questions, which erase what a terminal that
            # does not know them may have printed.
            questions = (b"\x1b7\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[c"
                         b"\x1b8\x1b[K")
            self.assertTrue(term.output.startswith(PROMPT.encode() + b"\r\n" + questions + ENTER_ALTERNATE),
                            term.output[:200])
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0, term.stderr_text())
            self.assert_terminal_given_back(term)
            self.assertEqual([term.line(row).rstrip() for row in range(1, 5)], CREDITS)
            self.assertEqual(term.cursor()[:2], (0, 5))
            # Printed on the normal screen, as text with no trailing blanks.
            tail = term.output[term.output.rfind(LEAVE_ALTERNATE):]
            self.assertIn("\r\n".join(CREDITS).encode() + b"\r\n", tail)


    def test_credits_at_the_top_of_a_terminal_without_alternate_screen(self):
        with tempfile.TemporaryDirectory() as folder, start(folder, term="linux") as term:
            self.assertTrue(term.wait_until(lambda t: not t.cursor()[2]), term.output[-400:])
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0, term.stderr_text())
            self.assertEqual([term.line(row).rstrip() for row in range(4)], CREDITS)
            self.assertEqual(term.cursor(), (0, 4, True))


class EndedBySignal(unittest.TestCase, TerminalRestored):
    def test_every_fatal_signal_restores_the_terminal(self):
        cases = [
            ("SIGTERM", lambda term: term.signal(signal.SIGTERM), -signal.SIGTERM),
            ("Ctrl+C", lambda term: term.send(b"\x03"), -signal.SIGINT),
            ("SIGHUP", lambda term: term.signal(signal.SIGHUP), -signal.SIGHUP),
            ("SIGSEGV", lambda term: term.signal(signal.SIGSEGV), -signal.SIGSEGV),
        ]
        for name, end, status in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder, \
                    start(folder) as term:
                self.assertTrue(term.wait_until(taken_over), term.output[-400:])
                end(term)
                self.assertEqual(term.wait_exit(), status, term.stderr_text())
                self.assert_terminal_given_back(term)
                self.assertNotIn(CREDITS[0], term.display_text())


class TerminalGone(unittest.TestCase):
    def test_a_view_ends_when_the_terminal_hangs_up_and_sighup_is_ignored(self):
        # As under nohup: no signal tells of the hang-up, only the reads do,
        # and a view reads only without waiting.
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "art.txt"), "wb") as art:
                art.write(b"quince reads on\r\n")
            script = 'trap "" HUP; exec "$0"'
            with QuincePty(["sh", "-c", script, QUINCE], cwd=folder) as term:
                self.assertTrue(term.wait_until(taken_over), term.output[-400:])
                term.keys("down", "enter")
                self.assertTrue(term.wait_until(lambda t: "quince reads on" in t.line(0)),
                                term.display_text())
                term.hang_up()
                try:
                    status = term.process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    status = None
                self.assertEqual(status, 0, "quince went on after its terminal was gone")


class EndedWhileOutputIsStopped(unittest.TestCase, TerminalRestored):
    def test_sigterm_ends_quince_after_ctrl_s(self):
        # Ctrl+S stops the terminal's output; a frame drawn then blocks in its
        # write, and the restoring bytes of the handler would block as well.
        with tempfile.TemporaryDirectory() as folder:
            for name in ("a.txt", "b.txt"):
                with open(os.path.join(folder, name), "wb") as art:
                    art.write(b"x")
            with start(folder) as term:
                self.assertTrue(term.wait_until(taken_over), term.output[-400:])
                term.send(b"\x13")
                term.key("down")   # the bar moves: a frame that cannot be sent
                self.assertTrue(term.wait_quiet())
                term.signal(signal.SIGTERM)
                self.assertEqual(term.wait_exit(20), -signal.SIGTERM, term.stderr_text())
                self.assert_terminal_given_back(term)


class Suspend(unittest.TestCase):
    def test_ctrl_z_gives_the_terminal_back_and_takes_it_again(self):
        # Started in a session of its own, the program is not stopped for
        # real (the system drops stop signals there), so both halves of the
        # suspension show in one stream: the terminal given back, then taken
        # again and redrawn.
        with tempfile.TemporaryDirectory() as folder, start(folder) as term:
            self.assertTrue(term.wait_until(taken_over), term.output[-400:])
            before = len(term.output)

            def given_back_and_taken_again(t):
                tail = t.output[before:]
                left = tail.find(LEAVE_ALTERNATE)
                return (left >= 0 and tail.find(SHOW_CURSOR) >= 0
                        and tail.find(ENTER_ALTERNATE, left) > 0
                        and tail.find(b"\x1b[2J", left) > 0 and taken_over(t))
            term.signal(signal.SIGTSTP)
            self.assertTrue(term.wait_until(given_back_and_taken_again),
                            term.output[before:])
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0)
            self.assertEqual([term.line(row).rstrip() for row in range(1, 5)], CREDITS)


class SuspendedInAShell(unittest.TestCase):
    def test_ctrl_z_then_kill_ends_the_stopped_quince(self):
        # bash with job control: Ctrl+Z stops quince and gives the shell the
        # terminal; `kill %1` sends SIGTERM and SIGCONT to the stopped job.
        with tempfile.TemporaryDirectory() as folder, \
                QuincePty(["bash", "--norc", "--noprofile", "-i"], cwd=folder,
                          env={"PS1": "$ ", "HISTFILE": "/dev/null"},
                          stderr_to_terminal=True) as term:
            self.assertTrue(term.wait_until(lambda t: "$" in t.display_text()), term.output)
            term.send('"%s"\r' % QUINCE)
            self.assertTrue(term.wait_until(taken_over), term.output[-400:])
            term.send(b"\x1a")
            self.assertTrue(term.wait_until(
                lambda t: not t.in_alternate_screen() and "Stopped" in t.display_text()),
                term.output[-400:])
            term.send('echo "pid=$(jobs -p %1)"\r')
            self.assertTrue(term.wait_until(lambda t: re.search(r"pid=\d+", t.display_text())))
            pid = int(re.search(r"pid=(\d+)", term.display_text()).group(1))
            term.send("kill %1\r")

            def ended(t):
                try:
                    with open("/proc/%d/stat" % pid) as stat:
                        return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
                except (FileNotFoundError, ProcessLookupError):
                    return True
            self.assertTrue(term.wait_until(ended, timeout=20), "quince is still stopped")
            # It ended without taking the terminal from the shell again.
            term.send("echo shell-has-it\r")
            self.assertTrue(term.wait_until(
                lambda t: "shell-has-it" in [t.line(row).rstrip() for row in range(t.lines)]),
                term.display_text())
            self.assertFalse(term.in_alternate_screen())
            term.send("exit\r")


class AbsurdSize(unittest.TestCase):
    def test_a_huge_terminal_shows_a_notice_within_bounded_memory(self):
        # 65,535 by 65,535 cells would cost the terminal library gigabytes;
        # quince runs under a memory limit here, so taking it on would end it.
        with open(QUINCE, "rb") as program:
            sanitized = b"__asan_init" in program.read()
        env = {}
        script = 'ulimit -v 2000000; exec "$0"'
        if sanitized:   # AddressSanitizer needs its address space: limit what it holds instead
            env["ASAN_OPTIONS"] = "detect_leaks=0:hard_rss_limit_mb=2000"
            script = 'exec "$0"'
        with tempfile.TemporaryDirectory() as folder, \
                QuincePty(["sh", "-c", script, QUINCE], cwd=folder, env=env) as term:
            self.assertTrue(term.wait_until(taken_over), term.output[-400:])
            before = len(term.output)
            term.resize(65535, 65535)
            # The screen is far too large to read back whole: look at the bytes.
            self.assertTrue(term.wait_until(lambda t: b"too large" in t.output[before:]),
                            term.output[before:][-400:])
            term.resize(80, 25)
            self.assertTrue(term.wait_until(lambda t: t.bg(0, 0) != "default"
                                            and t.bg(79, 24) != "default"))
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0, term.stderr_text())


class NoTerminal(unittest.TestCase):
    def test_pipes_instead_of_a_terminal(self):
        result = subprocess.run([QUINCE], stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=60, env=dict(os.environ, TERM="xterm-256color"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertIn(b"terminal", result.stderr)

    def test_terminal_that_cannot_be_set_up(self):
        # TERM is printed as names are: no byte of it acts on the terminal.
        cases = [("no-such-terminal", "no-such-terminal"), ("dumb", "dumb"),
                 ("no-such\x1b]0;owned\x07", "no-such?]0;owned?")]
        for term_type, shown in cases:
            with self.subTest(term_type), tempfile.TemporaryDirectory() as folder, \
                    QuincePty([QUINCE], cwd=folder, term=term_type) as term:
                self.assertEqual(term.wait_exit(), 1)
                # Nothing reached the display; the reason is one line.
                self.assertEqual(term.output, b"")
                self.assertEqual(term.stderr_text().count("\n"), 1, term.stderr_text())
                self.assertIn('"%s"' % shown, term.stderr_text())

    def test_an_unknown_xterm_or_colour_terminal_is_drawn_as_xterm(self):
        cases = [("xterm-quince-unknown", {}, b"\x1b[38;5;248m"),
                 ("no-such-terminal", {"COLORTERM": "truecolor"}, b"\x1b[38:2::170:170:170m")]
        for term_type, env, sequence in cases:
            with self.subTest(term_type, **env), tempfile.TemporaryDirectory() as folder, \
                    QuincePty([QUINCE], cwd=folder, term=term_type, env=env) as term:
                self.assertTrue(term.wait_until(lambda t: sequence in t.output),
                                term.stderr_text())
                # The warning waits until the terminal is given back.
                self.assertEqual(term.stderr_text(), "")
                term.key("esc")
                self.assertEqual(term.wait_exit(), 0)
                self.assertEqual(term.stderr_text(),
                                 'quince: terminal type "%s" is not installed here; '
                                 'drew as xterm-256color\n' % term_type)


class Colours(unittest.TestCase):
    def test_colour_depth_follows_the_terminal(self):
        # The blank screen's light grey on black, as each terminal is told it.
        cases = [
            ("xterm-256color", {}, b"\x1b[38;5;248m"),
            ("xterm-256color", {"COLORTERM": "truecolor"}, b"\x1b[38:2::170:170:170m"),
            ("xterm-direct", {}, b"\x1b[38:2::170:170:170m"),
            ("linux", {}, b"\x1b[37m"),
        ]
        for term_type, env, sequence in cases:
            with self.subTest(term_type, **env), tempfile.TemporaryDirectory() as folder, \
                    QuincePty([QUINCE], cwd=folder, term=term_type, env=env) as term:
                self.assertTrue(term.wait_until(lambda t: sequence in t.output),
                                term.output[-300:])
                term.key("esc")
                self.assertEqual(term.wait_exit(), 0)


class Placement(unittest.TestCase):
    def test_centred_when_large_a_notice_when_too_small_clipped_when_short(self):
        with tempfile.TemporaryDirectory() as folder, \
                start(folder, columns=100, lines=31) as term:
            # Every cell of the picture has a colour of its own (the cleared
            # screen's black, or the panel's); around it, the terminal's default.
            def picture_at(left, top, right, bottom):
                def check(t):
                    return (t.bg(left, top) != "default" and t.bg(right, bottom) != "default"
                            and t.bg(left - 1, top) == "default"
                            and t.bg(right + 1, bottom) == "default"
                            and t.bg(left, top - 1) == "default"
                            and t.bg(left, bottom + 1) == "default")
                return check
            self.assertTrue(term.wait_until(taken_over))
            self.assertTrue(term.wait_until(picture_at(10, 3, 89, 27)), term.display_text())
            # Too narrow, and too short for the list: the size needed instead.
            term.resize(60, 20)
            notice = "quince needs 80x21 cells, this terminal is 60x20"
            self.assertTrue(term.wait_until(lambda t: notice in t.line(10)), term.display_text())
            self.assertEqual(term.display_text().strip(), notice)
            # Tall enough for the list: the panel's top rows, from the top-left.
            term.resize(80, 22)
            self.assertTrue(term.wait_until(
                lambda t: t.bg(0, 0) != "default" and t.bg(79, 21) != "default"
                and "qUINCE" in t.line(0)), term.display_text())
            term.key("esc")
            self.assertEqual(term.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
