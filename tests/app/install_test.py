"""What `make install`, `make uninstall` and `make deb` deliver, from the
build tree the tests use: the files installed into a scratch DESTDIR, the
manual pages lint-free, the desktop entry valid with its icon and MIME types,
the bash completion in step with the programs' options and offering only
what each program takes, an uninstall that removes exactly those files, and
a Debian package that runs from a scratch root and that lintian accepts.
Run: python3 install_test.py BUILD_TREE SOURCE_TREE"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/check"
SOURCE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "."

INSTALLED = sorted([
    "bin/quince",
    "bin/quince-render",
    "bin/quince-vga",
    "share/applications/quince-vga.desktop",
    "share/bash-completion/completions/quince",
    "share/bash-completion/completions/quince-render",
    "share/bash-completion/completions/quince-vga",
    "share/doc/quince/changelog.gz",
    "share/doc/quince/copyright",
    "share/icons/hicolor/128x128/apps/quince-vga.png",
    "share/man/man1/quince-render.1.gz",
    "share/man/man1/quince-vga.1.gz",
    "share/man/man1/quince.1.gz",
    "share/mime/packages/quince.xml",
])
ENVIRONMENT = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", LC_ALL="C.UTF-8")


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(found)


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=300,
                          env=dict(ENVIRONMENT, **options.pop("env", {})), **options)


def long_options(program):
    """The long options a program's --help names, at the start of its lines."""
    help_text = run(program, "--help").stdout
    return sorted(set(re.findall(r"^\s+(?:-\w, )?(--[a-z0-9-]+)", help_text, re.M)))


def completions(completion_file, *words, cwd=None):
    script = ('source "$0"; COMP_WORDS=("${@:1}"); COMP_CWORD=$(($# - 1)); '
              'complete -p "$1" | grep -q -- "-F" || exit 3; '
              '$(complete -p "$1" | sed "s/.*-F \\([^ ]*\\) .*/\\1/"); '
              'printf "%s\\n" "${COMPREPLY[@]}"')
    result = run("bash", "-c", script, completion_file, *words, cwd=cwd)
    assert result.returncode == 0, result.stderr
    return sorted(line for line in result.stdout.split("\n") if line)


class Install(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.destdir = scratch.name
        self.prefix = os.path.join(self.destdir, "usr", "local")
        result = run("cmake", "--install", BUILD, "--prefix", "/usr/local",
                     env={"DESTDIR": self.destdir})
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_installs_exactly_the_programs_pages_desktop_entry_and_completion(self):
        self.assertEqual(files_under(self.destdir),
                         ["usr/local/" + path for path in INSTALLED])
        version = run(os.path.join(self.prefix, "bin", "quince"), "--version")
        self.assertEqual(version.stdout, "quince 0.2\n")

    def test_manual_pages_have_no_warnings(self):
        # quince-vga's page is quince's.
        self.assertEqual(os.readlink(os.path.join(self.prefix, "share", "man", "man1", "quince-vga.1.gz")),
                         "quince.1.gz")
        for page in ("quince.1.gz", "quince-render.1.gz", "quince-vga.1.gz"):
            with self.subTest(page):
                path = os.path.join(self.prefix, "share", "man", "man1", page)
                result = run("man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", path)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr, "")
                # Bold comes as overstrikes: a character, a backspace, the character.
                self.assertIn("EXIT STATUS", re.sub(".\x08", "", result.stdout))

    def test_the_desktop_entry_is_valid_with_its_icon_and_mime_types(self):
        path = os.path.join(self.prefix, "share", "applications", "quince-vga.desktop")
        result = run("desktop-file-validate", path)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        with open(path) as entry:
            fields = dict(line.split("=", 1) for line in entry.read().splitlines() if "=" in line)
        icon = os.path.join(self.prefix, "share", "icons", "hicolor", "128x128", "apps", fields["Icon"] + ".png")
        with open(icon, "rb") as png:
            header = png.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(header[16:24], (128).to_bytes(4, "big") * 2)
        # Every type is one shared-mime-info knows or one we install; ours build.
        mime = os.path.join(self.destdir, "mime")
        os.makedirs(os.path.join(mime, "packages"))
        shutil.copy(os.path.join(self.prefix, "share", "mime", "packages", "quince.xml"),
                    os.path.join(mime, "packages"))
        system = os.path.join("/usr", "share", "mime", "packages", "freedesktop.org.xml")
        shutil.copy(system, os.path.join(mime, "packages"))
        result = run("update-mime-database", mime)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(mime, "types")) as known:
            types = set(known.read().split())
        self.assertIn("text/x-ansi-art", types)
        unknown = [name for name in fields["MimeType"].rstrip(";").split(";") if name not in types]
        self.assertEqual(unknown, [])
        with open(os.path.join(mime, "globs")) as globs:
            self.assertIn("text/x-ansi-art:*.ans", globs.read().split())

    def test_completion_offers_each_program_its_options_and_the_files(self):
        folder = os.path.join(self.destdir, "art")
        os.makedirs(os.path.join(folder, "sub"))
        names = ["a.ans", "B.NFO", "logo.XB", "notes.dat", "pack.ZIP", "song.mp3"]
        for name in names:
            open(os.path.join(folder, name), "w").close()
        completion_folder = os.path.join(self.prefix, "share", "bash-completion", "completions")
        # quince lists folders, art and archives only; quince-render takes any file.
        cases = [("quince", ["B.NFO", "a.ans", "logo.XB", "pack.ZIP", "sub"], ["--slide-limit"]),
                 ("quince-vga", ["B.NFO", "a.ans", "logo.XB", "pack.ZIP", "sub"], ["--slide-limit"]),
                 ("quince-render", sorted(names + ["sub"]), ["--bps", "--jobs"])]
        for program, shown, number_options in cases:
            with self.subTest(program):
                completion = os.path.join(completion_folder, program)
                installed = os.path.join(self.prefix, "bin", program)
                self.assertEqual(completions(completion, program, "--"), long_options(installed))
                self.assertEqual(completions(completion, program, "-"),
                                 sorted(long_options(installed) + ["-h", "-V"]))
                self.assertEqual(completions(completion, program, "", cwd=folder), shown)
                for option in number_options:
                    self.assertEqual(completions(completion, program, option, "", cwd=folder), [])

    def test_uninstall_removes_exactly_what_was_installed(self):
        other = os.path.join(self.prefix, "bin", "other-program")
        with open(other, "w") as file:
            file.write("not ours")
        result = run("sh", os.path.join(SOURCE, "scripts", "uninstall"), BUILD,
                     env={"DESTDIR": self.destdir})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(files_under(self.destdir), ["usr/local/bin/other-program"])
        # Folders stay, shared as they are with other programs.
        self.assertTrue(os.path.isdir(os.path.join(self.prefix, "share", "man", "man1")))


class DebianPackage(unittest.TestCase):
    def test_the_package_names_its_dependencies_and_runs_from_a_scratch_root(self):
        with tempfile.TemporaryDirectory() as scratch:
            result = run("cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                         "-B", os.path.join(scratch, "out"), cwd=BUILD)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            packages = [name for name in os.listdir(os.path.join(scratch, "out"))
                        if name.endswith(".deb")]
            self.assertEqual(packages, ["quince_0.2_%s.deb" % run("dpkg", "--print-architecture")
                                        .stdout.strip()])
            package = os.path.join(scratch, "out", packages[0])
            depends = run("dpkg-deb", "-f", package, "Depends").stdout
            for needed in ("console-data", "libncursesw6", "libsdl2-2.0-0", "libdeflate0"):
                self.assertIn(needed, depends)
            root = os.path.join(scratch, "root")
            self.assertEqual(run("dpkg", "-x", package, root).returncode, 0)
            self.assertEqual(files_under(root), ["usr/" + path for path in INSTALLED])
            version = run(os.path.join(root, "usr", "bin", "quince"), "--version")
            self.assertEqual((version.returncode, version.stdout), (0, "quince 0.2\n"))
            # Debian's checker: no errors and no warnings (the notes it gives
            # at the level of information are in the README).
            checked = run("lintian", "--fail-on", "error,warning", package)
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
            self.assertNotRegex(checked.stdout, r"(?m)^[EW]: ")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
