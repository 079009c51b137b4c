"""The window host end to end under Xvfb: the real quince-vga opens its window
at the right scale, moves art one row with Down, and ends with its credits
when the window is closed, from the panel or from a view; a probe program on
the window host shows each row-scan shift of a step as the VGA would and
bright backgrounds with blink disabled, turns X key events into the program's
key values, and ends through Esc when the window is closed. Without a display
quince-vga says so and exits 1."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77
SCREEN = "1600x1200x24"   # room for the 2x window: 1440 by 800
SCALE = 2
BLACK, BLUE, GREEN, RED, LIGHT_BLUE = 0x000000, 0x0000AA, 0x00AA00, 0xAA0000, 0x5555FF

PROBE = X_WINDOW = QUINCE_VGA = SAMPLES = None


def spawn_env():
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    env["TERM"] = "xterm-256color"
    return env


def wait_for(condition, what, timeout=30.0):
    # Each look is a new X connection; Xvfb refuses connections (EAGAIN) when
    # they come in a storm, so look at a gentle pace.
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def end_process(process):
    """Kills a program still running after a failed check, and closes its pipes."""
    if process.poll() is None:
        process.kill()
        process.wait()
    process.stdout.close()
    process.stderr.close()


class Ppm:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        parts = data.split(b"\n", 3)
        self.width, self.height = map(int, parts[1].split())
        self.pixels = parts[3]

    def rows(self, first, end):
        """The window's pixel rows first to end - 1, as bytes."""
        return self.pixels[first * self.width * 3:end * self.width * 3]

    def colour(self, x, y):
        """The colour at a pixel of the 720 by 400 screen, read from the middle
        of its square in the window."""
        i = ((y * SCALE + SCALE // 2) * self.width + x * SCALE + SCALE // 2) * 3
        p = self.pixels[i:i + 3]
        return p[0] << 16 | p[1] << 8 | p[2]


class Window:
    def __init__(self, process):
        self.process = process
        self.id = wait_for(self.find, "the window", timeout=90.0)
        self.grab_path = tempfile.mktemp(suffix=".ppm")

    def find(self):
        if self.process.poll() is not None:
            raise AssertionError("ended with status %d before showing a window: %s"
                                 % (self.process.returncode, self.process.stderr.read()))
        # "quince" until the program names what it shows: "NAME - quince-vga".
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "quince"],
                               capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[0] if ids else None

    def grab(self):
        if subprocess.run([X_WINDOW, "grab", self.id, self.grab_path]).returncode != 0:
            return None
        return Ppm(self.grab_path)

    def stable_grab(self, differing_from):
        """A grab that a second grab a moment later repeats and that is not
        the given picture; None otherwise."""
        first = self.grab()
        time.sleep(0.2)
        second = self.grab()
        if first and second and first.pixels == second.pixels and first.pixels != differing_from.pixels:
            return second
        return None

    def wait_picture(self, expected, what):
        """Polls grabs until every (x, y) -> colour probe matches."""
        last = {}

        def matches():
            image = self.grab()
            if image is None:
                return False
            last.clear()
            last.update({probe: image.colour(*probe) for probe in expected})
            return all(last[probe] == colour for probe, colour in expected.items())
        try:
            wait_for(matches, what)
        except AssertionError:
            raise AssertionError("%s: saw %s, wanted %s" % (
                what, {k: hex(v) for k, v in last.items()}, {k: hex(v) for k, v in expected.items()}))

    def key(self, name):
        x_command(["xdotool", "key", "--window", self.id, name])

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.id], capture_output=True,
                              text=True).stdout.strip()


    def close(self):
        x_command([X_WINDOW, "close", self.id])


def x_command(command):
    """Runs an X client, again if the server refused its connection."""
    wait_for(lambda: subprocess.run(command, stderr=subprocess.DEVNULL).returncode == 0,
             " ".join(command))


class Output:
    """The lines a spawned program prints, read as they come."""

    def __init__(self, process):
        self.process = process
        self.lines = []

    def wait_line(self, text):
        while text not in self.lines:
            line = self.process.stdout.readline()
            if line == "":
                raise AssertionError("program ended before printing %r; got %r" % (text, self.lines))
            self.lines.append(line.rstrip("\n"))

    def next_line(self):
        line = self.process.stdout.readline().rstrip("\n")
        self.lines.append(line)
        return line


def shifted_picture(scan):
    """Probes of the probe program's picture moved up by `scan` lines: row r
    has background r % 8, the row below the screen is red."""
    probes = {(20, 0): BLACK, (20, 15 - scan): BLACK, (20, 16 - scan): BLUE,
              (700, 399 - scan): BLACK}
    if scan:
        probes[(700, 400 - scan)] = RED
        probes[(700, 399)] = RED
    return probes


class ProbeProgram(unittest.TestCase):
    def test_shifted_frames_keys_and_close(self):
        process = subprocess.Popen([PROBE], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True, env=spawn_env())
        try:
            output = Output(process)
            output.wait_line("showing scan 0")
            window = Window(process)
            window.wait_picture(shifted_picture(0), "the unshifted picture")
            # Each shifted frame of a step, held by the probe until the next key,
            # which also shows how the key arrived.
            keys = [("Down", "key 336"), ("Up", "key 328"), ("KP_Enter", "key 13"),
                    ("H", "key 72"), ("F1", "key 315")]
            for scan, (key, value) in zip([3, 6, 9, 12, 15], keys):
                window.key(key)
                self.assertEqual(output.next_line(), value)
                output.wait_line("showing scan %d" % scan)
                window.wait_picture(shifted_picture(scan), "the picture shifted %d lines" % scan)
            window.key("h")
            self.assertEqual(output.next_line(), "key 104")
            # After the whole step the picture is one row further down: row 1 on top.
            output.wait_line("showing row 1")
            window.wait_picture({(20, 0): BLUE, (20, 15): BLUE, (20, 16): GREEN, (700, 399): BLUE},
                                "the picture one row down")
            window.key("b")
            self.assertEqual(output.next_line(), "key 98")
            output.wait_line("showing bright backgrounds")
            window.wait_picture({(20, 0): LIGHT_BLUE, (20, 15): LIGHT_BLUE, (20, 16): GREEN},
                                "bit 7 as a bright background")
            for key, value in [("Return", "key 13"), ("Page_Down", "key 337"), ("e", "key 101")]:
                window.key(key)
                self.assertEqual(output.next_line(), value)
            window.close()
            self.assertEqual(output.next_line(), "key 27")
            self.assertEqual(output.next_line(), "after close drained 0 waiting 1 key 27")
            # Read on from the same buffered stream the lines above came from.
            rest = process.stdout.read()
            process.wait(timeout=60)
            self.assertEqual(process.returncode, 0, process.stderr.read())
            self.assertEqual(rest.split("\n"), ["probe line one", "probe ét─", "", "last", ""])
        finally:
            end_process(process)

    def test_missing_font_names_the_package(self):
        result = subprocess.run([PROBE, "missing-font"], capture_output=True, text=True,
                                env=spawn_env(), timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        self.assertIn("console-data", result.stderr)


class QuinceVga(unittest.TestCase):
    def run_until_closed(self, close, folder=None):
        with tempfile.TemporaryDirectory() as empty:
            process = subprocess.Popen([QUINCE_VGA], cwd=folder or empty, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True, env=spawn_env())
            try:
                window = Window(process)
                image = wait_for(window.grab, "a grab of the window")
                self.assertEqual((image.width, image.height), (720 * SCALE, 400 * SCALE))
                close(window)
                out, errors = process.communicate(timeout=60)
            finally:
                end_process(process)
        self.assertEqual(process.returncode, 0, errors)
        lines = out.split("\n")
        self.assertEqual(len(lines), 5, out)
        self.assertEqual(lines[4], "")
        self.assertTrue(lines[0].startswith("quince"), out)

    def test_closing_the_window_ends_with_the_credits(self):
        self.run_until_closed(lambda window: window.close())

    def test_esc_ends_with_the_credits(self):
        self.run_until_closed(lambda window: window.key("Escape"))

    def test_down_moves_the_art_one_row(self):
        def open_art_step_and_close(window):
            panel = wait_for(lambda: (lambda image: image if image and image.colour(2, 100) != BLACK else None)(
                window.grab()), "the panel")
            for key in ["Down", "Down", "Return"]:   # "..", diagram.asc, orchard.ans
                window.key(key)
            before = wait_for(lambda: window.stable_grab(differing_from=panel), "the art")
            window.key("Down")
            # The step ends with the picture one row (16 lines, 32 at 2x) higher.
            moved = wait_for(lambda: (lambda image: image if image and image.rows(0, 800 - 32) ==
                                      before.rows(32, 800) else None)(window.grab()),
                             "the art one row down")
            self.assertNotEqual(moved.rows(0, 800), before.rows(0, 800))
            window.close()
        self.run_until_closed(open_art_step_and_close, SAMPLES)

    def test_title_names_what_is_shown_and_f11_alt_enter_are_no_keys(self):
        # Full screen itself needs a window manager, which Xvfb lacks: here
        # the window keeps its size. What shows is that neither key reaches
        # the program: Alt+Enter is no Enter, which would leave the view.
        folder_title = SAMPLES.rstrip("/") + " - quince-vga"

        def look_around(window):
            wait_for(lambda: window.title() == folder_title, "the folder in the title")
            for key in ["Down", "Down", "Return"]:   # "..", diagram.asc, orchard.ans
                window.key(key)
            wait_for(lambda: window.title() == "orchard.ans - quince-vga", "the file in the title")
            window.key("F11")
            window.key("alt+Return")
            window.key("F11")
            window.key("alt+KP_Enter")
            # A key that did act would have changed the title within a second.
            time.sleep(1)
            self.assertEqual(window.title(), "orchard.ans - quince-vga")
            window.key("Escape")
            wait_for(lambda: window.title() == folder_title, "the folder in the title again")
            window.close()
        self.run_until_closed(look_around, SAMPLES)

    def test_closing_during_a_view_ends_the_view_and_the_program(self):
        def open_art_and_close(window):
            # The panel's coloured left edge, then the text art's black.
            wait_for(lambda: (lambda image: image and image.colour(2, 100) != BLACK)(window.grab()),
                     "the panel")
            window.key("Down")
            window.key("Return")
            window.wait_picture({(2, 100): BLACK}, "the art")
            window.key("Down")
            window.close()
        self.run_until_closed(open_art_and_close, SAMPLES)


def main():
    global PROBE, X_WINDOW, QUINCE_VGA, SAMPLES
    if len(sys.argv) >= 2 and sys.argv[1] == "--inside":
        PROBE, X_WINDOW, QUINCE_VGA, SAMPLES = sys.argv[2:6]
        unittest.main(argv=[sys.argv[0], "-v"])
        return
    PROBE, X_WINDOW, QUINCE_VGA, SAMPLES = sys.argv[1:5]

    # No display at all: one line on standard error, status 1.
    env = {k: v for k, v in spawn_env().items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run([QUINCE_VGA], cwd=folder, capture_output=True, text=True,
                                env=env, timeout=60)
    if result.returncode != 1 or len(result.stderr.splitlines()) != 1 or result.stdout:
        print("without a display: status %d, stderr %r, stdout %r"
              % (result.returncode, result.stderr, result.stdout))
        sys.exit(1)

    if shutil.which("xvfb-run") is None or shutil.which("xdotool") is None:
        print("xvfb-run or xdotool missing: window tests skipped")
        sys.exit(SKIP)
    inside = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 " + SCREEN, sys.executable,
                             os.path.abspath(__file__), "--inside", PROBE, X_WINDOW, QUINCE_VGA, SAMPLES])
    sys.exit(inside.returncode)


if __name__ == "__main__":
    main()
