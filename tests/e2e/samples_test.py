"""The sample art in samples/ is what samples/make_samples.py draws: the
committed files match a fresh run, so edits to the drawing are not lost."""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples")
NAMES = ["palette.ans", "orchard.ans", "diagram.asc", "quince.nfo"]


class Samples(unittest.TestCase):
    def test_committed_samples_match_the_generator(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, os.path.join(SAMPLES, "make_samples.py"), folder],
                           check=True, capture_output=True, timeout=120)
            for name in NAMES:
                with self.subTest(name):
                    self.assertTrue(filecmp.cmp(os.path.join(folder, name),
                                                os.path.join(SAMPLES, name), shallow=False),
                                    "run samples/make_samples.py and commit its output")


if __name__ == "__main__":
    unittest.main()
