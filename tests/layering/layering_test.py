"""Each folder reaches the headers of the folders beneath it and of no other.

Usage: layering_test.py COMPILE_COMMANDS_JSON SOURCE_DIR QUINCE_RENDER [WEB_COMPILE_COMMANDS_JSON]

For one source file of each library, the compiler is run with the flags the
build gave that file, on a line that includes a header of every folder in
turn: the folders beneath must be found, every other folder must not be.
And the render tool, which has no screen, needs no screen library.
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile
import unittest

# Each folder and the folders it builds on, all the way down.
BENEATH = {
    "art": [],
    "archive": ["art"],
    "pixels": ["art"],
    "screen": ["art"],
    "screen/terminal": ["screen", "pixels", "art"],
    "screen/window": ["screen", "pixels", "art"],
    "screen/test_host": ["screen", "art"],
    "viewer": ["screen", "art"],
    "browser": ["viewer", "archive", "screen", "art"],
    "render": ["pixels", "archive", "art"],
    "app": ["browser", "viewer", "archive", "screen", "art"],
    "screen/web": ["screen", "pixels", "art"],
    "web": ["viewer", "screen/web", "screen", "pixels", "art"],
}# screen/web and web are built only by emscripten (make web): their flags
# come from that build's commands.


def include_flags(command):
    """The compiler and the flags that decide which headers it finds."""
    words = shlex.split(command)
    flags = [words[0]]
    for i, word in enumerate(words):
        if word in ("-I", "-isystem"):
            flags += [word, words[i + 1]]
        elif word.startswith(("-I", "-isystem")) or word.startswith("-std="):
            flags.append(word)
    return flags


class Layering(unittest.TestCase):
    def test_each_folder_reaches_only_what_lies_beneath_it(self):
        with open(sys.argv[1]) as listing:
            commands = json.load(listing)
        with open(sys.argv[4]) as listing:
            commands += json.load(listing)
        source_dir = os.path.realpath(sys.argv[2])
        flags_of = {}
        for entry in commands:
            folder = os.path.dirname(os.path.relpath(os.path.realpath(entry["file"]), source_dir))
            if folder in BENEATH and folder not in flags_of:
                flags_of[folder] = include_flags(entry["command"])
        self.assertEqual(sorted(flags_of), sorted(BENEATH), "a library without a compiled source")
        header_of = {}
        for folder in BENEATH:
            headers = sorted(name for name in os.listdir(os.path.join(source_dir, folder))
                             if name.endswith(".h"))
            if headers:   # the page's module (web/) has none: others cannot reach it anyway
                header_of[folder] = folder + "/" + headers[0]
        with tempfile.TemporaryDirectory() as scratch:
            probe = os.path.join(scratch, "probe.cpp")
            for folder, flags in sorted(flags_of.items()):
                for other, header in sorted(header_of.items()):
                    with open(probe, "w") as out:
                        out.write('#include "%s"\n' % header)
                    found = subprocess.run([*flags, "-fsyntax-only", probe],
                                           capture_output=True).returncode == 0
                    expected = other == folder or other in BENEATH[folder]
                    with self.subTest(folder=folder, include=header):
                        self.assertEqual(found, expected,
                                         "%s %s %s" % (folder, "cannot reach" if expected else "reaches", header))


    def test_the_render_tool_needs_no_screen_library(self):
        dynamic = subprocess.run(["readelf", "--dynamic", sys.argv[3]], capture_output=True,
                                 text=True, check=True).stdout
        needed = [line.split("[")[1].split("]")[0] for line in dynamic.splitlines()
                  if "(NEEDED)" in line]
        self.assertIn("libarchive.so.13", needed)
        for screen_library in ("ncurses", "tinfo", "SDL"):
            self.assertEqual([name for name in needed if screen_library in name], [], needed)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
