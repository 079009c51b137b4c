"""Runs a program in a pseudo-terminal and reads its screen back through pyte.

Use it from an end-to-end test run by /usr/bin/python3 (which sees Debian's
python3-pyte):

    from quince_pty import QuincePty
    with QuincePty([quince_path], cwd=folder, columns=80, lines=25) as term:
        assert term.wait_until(lambda t: "quince" in t.display_text())
        term.key("down"); term.key("enter"); term.send(b"H")
        term.key("esc")
        assert term.wait_exit() == 0
        print(term.line(0), term.cell(0, 0).fg, term.blink(3, 2), term.output)

The program gets a terminal of the given size, TERM (xterm-256color unless told
otherwise), a UTF-8 locale and ASAN_OPTIONS=detect_leaks=0; `env` adds to or
overrides that environment; `run_as` names a user to run the program as (root
can test what permissions refuse). Standard error goes to a file (`stderr_text()`),
or to the terminal with stderr_to_terminal=True (for an interactive shell). Everything the program writes is kept in `output`
(raw bytes) and fed to a pyte screen that also models the alternate screen and
the blink attribute, which plain pyte ignores. Named keys are sent as an xterm
sends them (cursor keys follow the application-cursor mode the program chose).
Never assert after a fixed sleep: poll with `wait_until(predicate, timeout)`,
which pumps output until the predicate (given this object) holds, and returns
False on timeout; `wait_quiet()` waits until output pauses. `wait_exit()`
returns the exit status, negative for a signal, as subprocess does; `resize`,
`signal`, `hang_up` and `stderr_text()` do what they say. Cells are `cell(x, y)` with x the column and y the row,
both from 0; colours are pyte's names ("default", "red", ...) or six hex digits
("aa5500") for 256-colour and direct-colour values.
"""

import collections
import fcntl
import os
import pwd
import select
import signal
import struct
import subprocess
import tempfile
import termios
import time

import pyte
import pyte.modes


_ALTERNATE_SCREEN_MODES = (47, 1047, 1049)

# Keys by name, as xterm sends them; the pair is (normal, application cursor mode).
_CURSOR_KEYS = {
    "up": ("\x1b[A", "\x1bOA"),
    "down": ("\x1b[B", "\x1bOB"),
    "right": ("\x1b[C", "\x1bOC"),
    "left": ("\x1b[D", "\x1bOD"),
    "home": ("\x1b[H", "\x1bOH"),
    "end": ("\x1b[F", "\x1bOF"),
}
_OTHER_KEYS = {
    "pgup": "\x1b[5~",
    "pgdn": "\x1b[6~",
    "insert": "\x1b[2~",
    "delete": "\x1b[3~",
    "enter": "\r",
    "kp_enter": "\x1bOM",
    "esc": "\x1b",
    "tab": "\t",
    "backspace": "\x7f",
    "f1": "\x1bOP",
    "f2": "\x1bOQ",
    "f3": "\x1bOR",
    "f4": "\x1bOS",
    "f5": "\x1b[15~",
    "f10": "\x1b[21~",
    "f12": "\x1b[24~",
}
_APPLICATION_CURSOR = 1 << 5   # private mode 1, shifted as pyte stores private modes


class Char(collections.namedtuple("Char", pyte.screens.Char._fields + ("blink",))):
    """A pyte cell with the blink attribute as well."""
    __slots__ = ()

    def __new__(cls, data=" ", fg="default", bg="default", bold=False,
                italics=False, underscore=False, strikethrough=False,
                reverse=False, blink=False):
        return super().__new__(cls, data, fg, bg, bold, italics, underscore,
                               strikethrough, reverse, blink)


class Screen(pyte.Screen):
    """pyte's screen plus blink (SGR 5 and 25), the alternate screen and the
    scrolls SU and SD."""

    @property
    def default_char(self):
        return Char(reverse=pyte.modes.DECSCNM in self.mode)

    def reset(self):
        super().reset()
        self.cursor.attrs = self.default_char
        self.in_alternate = False
        self.saved_normal = None

    def select_graphic_rendition(self, *attrs):
        blink = self.cursor.attrs.blink
        values = list(attrs) or [0]
        i = 0
        while i < len(values):
            value = values[i]
            if value in (38, 48):
                # Skip the colour's arguments: 5;n or 2;r;g;b.
                if i + 1 < len(values):
                    i += 2 if values[i + 1] == 5 else 4 if values[i + 1] == 2 else 0
            elif value == 0:
                blink = False
            elif value in (5, 6):
                blink = True
            elif value == 25:
                blink = False
            i += 1
        super().select_graphic_rendition(*attrs)
        self.cursor.attrs = self.cursor.attrs._replace(blink=blink)

    def set_mode(self, *modes, **kwargs):
        if kwargs.get("private") and any(m in _ALTERNATE_SCREEN_MODES for m in modes):
            if not self.in_alternate:
                self.saved_normal = (
                    {y: dict(self.buffer[y]) for y in range(self.lines)},
                    self.cursor.x, self.cursor.y)
                self.in_alternate = True
                self.erase_in_display(2)
        super().set_mode(*modes, **kwargs)

    def reset_mode(self, *modes, **kwargs):
        if kwargs.get("private") and any(m in _ALTERNATE_SCREEN_MODES for m in modes):
            if self.in_alternate and self.saved_normal is not None:
                lines, x, y = self.saved_normal
                for row in range(self.lines):
                    self.buffer[row].clear()
                    self.buffer[row].update(lines.get(row, {}))
                self.cursor.x, self.cursor.y = x, y
                self.dirty.update(range(self.lines))
            self.in_alternate = False
        super().reset_mode(*modes, **kwargs)


    def scroll_up(self, count=None):
        """SU (CSI n S), which pyte lacks: the lines within the margins move
        up, blank ones come in at the bottom. ncurses sends it for scrolls of
        several lines."""
        self._at_top_margin(self.delete_lines, count)

    def scroll_down(self, count=None):
        """SD (CSI n T): the lines within the margins move down."""
        self._at_top_margin(self.insert_lines, count)

    def _at_top_margin(self, operation, count):
        x, y = self.cursor.x, self.cursor.y
        self.cursor.y = self.margins.top if self.margins else 0
        operation(count)
        self.cursor.x, self.cursor.y = x, y


class _Stream(pyte.ByteStream):
    """pyte's byte stream that also passes SU and SD on to the screen."""
    csi = dict(pyte.ByteStream.csi, S="scroll_up", T="scroll_down")


class QuincePty:
    """A program running in a pseudo-terminal, read back through pyte."""

    def __init__(self, argv, cwd=None, env=None, columns=80, lines=25,
                 term="xterm-256color", stderr_to_terminal=False, run_as=None):
        self.columns = columns
        self.lines = lines
        self.screen = Screen(columns, lines)
        self.stream = _Stream(self.screen)
        self.output = b""
        self.status = None

        environment = {k: v for k, v in os.environ.items()
                       if k not in ("TERM", "COLORTERM", "LINES", "COLUMNS",
                                    "LANG", "LANGUAGE", "TMUX", "STY")
                       and not k.startswith("LC_")}
        environment["TERM"] = term
        environment["LC_ALL"] = "C.UTF-8"
        environment.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        if env:
            environment.update(env)

        self.master, slave = os.openpty()
        self._set_size(slave, columns, lines)
        self._stderr = tempfile.TemporaryFile()
        user = pwd.getpwnam(run_as) if run_as else None

        def in_child():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
            if user:
                os.setgroups([])
                os.setgid(user.pw_gid)
                os.setuid(user.pw_uid)

        try:
            self.process = subprocess.Popen(
                argv, cwd=cwd, env=environment, stdin=slave, stdout=slave,
                stderr=slave if stderr_to_terminal else self._stderr,
                start_new_session=True, preexec_fn=in_child)
        finally:
            os.close(slave)
        os.set_blocking(self.master, False)
        self._open = True

    # Lifetime -------------------------------------------------------------

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        """Kills the program if it still runs and releases the terminal."""
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.status = self.process.returncode
        if self._open:
            os.close(self.master)
            self._open = False
        self._stderr.close()

    # Input ----------------------------------------------------------------

    def send(self, data):
        """Types raw bytes (or a str, sent as UTF-8)."""
        if isinstance(data, str):
            data = data.encode("utf-8")
        while data:
            try:
                written = os.write(self.master, data)
                data = data[written:]
            except BlockingIOError:
                self.pump(0.01)

    def key(self, name):
        """Presses a named key: up, down, left, right, home, end, pgup, pgdn,
        insert, delete, enter, kp_enter, esc, tab, backspace, f1-f5, f10, f12."""
        if name in _CURSOR_KEYS:
            application = _APPLICATION_CURSOR in self.screen.mode
            self.send(_CURSOR_KEYS[name][1 if application else 0])
        else:
            self.send(_OTHER_KEYS[name])

    def keys(self, *names):
        for name in names:
            self.key(name)

    def resize(self, columns, lines):
        """Changes the terminal size; the program gets SIGWINCH."""
        self.columns, self.lines = columns, lines
        self.screen.resize(lines, columns)
        self._set_size(self.master, columns, lines)
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGWINCH)
            except ProcessLookupError:
                pass

    def signal(self, number):
        """Sends a signal to the program."""
        self.process.send_signal(number)

    def hang_up(self):
        """Closes the terminal on the user's side, as closing its window or
        losing the connection does: the program's reads then find it gone."""
        if self._open:
            os.close(self.master)
            self._open = False

    # Output ---------------------------------------------------------------

    def pump(self, timeout=0.05):
        """Reads what the program wrote within `timeout` seconds; False once
        the terminal is closed on the program's side."""
        if not self._open:
            return False
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return True
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except BlockingIOError:
                return True
            except OSError:
                return False   # EIO: every copy of the slave side is closed
            if not chunk:
                return False
            self.output += chunk
            self.stream.feed(chunk)

    def wait_until(self, predicate, timeout=10.0):
        """Pumps output until predicate(self) holds; False after `timeout` s."""
        deadline = time.monotonic() + timeout
        while True:
            if predicate(self):
                return True
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return False
            if not self.pump(min(remaining, 0.05)):
                # Nothing more will come; a last look before giving up.
                if predicate(self):
                    return True
                if self.process.poll() is not None:
                    return predicate(self)
                time.sleep(min(remaining, 0.05))

    def wait_quiet(self, quiet=0.3, timeout=10.0):
        """Pumps output until the program has written nothing for `quiet`
        seconds; False if it was still writing after `timeout` s. For looking
        at a settled screen; prefer wait_until for a known condition."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            before = len(self.output)
            start = time.monotonic()
            while time.monotonic() - start < quiet:
                if not self.pump(0.05):
                    return True
            if len(self.output) == before:
                return True
        return False

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end, reading all it wrote; its exit status
        (negative: killed by that signal), or None if it still runs."""
        deadline = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < deadline:
            self.pump(0.05)
        while self.pump(0.05) and time.monotonic() < deadline:
            pass
        self.status = self.process.poll()
        return self.status

    def stderr_text(self):
        """What the program wrote to standard error so far."""
        self._stderr.seek(0)
        return self._stderr.read().decode("utf-8", "replace")

    # The screen -----------------------------------------------------------

    def cell(self, x, y):
        return self.screen.buffer[y][x]

    def char(self, x, y):
        return self.cell(x, y).data

    def fg(self, x, y):
        return self.cell(x, y).fg

    def bg(self, x, y):
        return self.cell(x, y).bg

    def bold(self, x, y):
        return self.cell(x, y).bold

    def blink(self, x, y):
        return self.cell(x, y).blink

    def line(self, y):
        """Row y as text, trailing blanks kept."""
        return self.screen.display[y]

    def display_text(self):
        """The whole screen as one string, rows joined by newlines."""
        return "\n".join(self.screen.display)

    def cursor(self):
        """(x, y, visible) of the terminal's cursor."""
        c = self.screen.cursor
        return c.x, c.y, not c.hidden

    def in_alternate_screen(self):
        return self.screen.in_alternate

    @staticmethod
    def _set_size(fd, columns, lines):
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))
