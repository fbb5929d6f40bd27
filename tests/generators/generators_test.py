#!/usr/bin/env python3
"""Each generator writes the files it makes into the folder it is given (from any working
directory, touching nothing else), makes exactly the committed files, and its --check fails,
naming the file, once one of them differs."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# (generator, the committed folder it makes, the files of that folder it makes)
GENERATORS = [
    ("tools/make_range_layouts.py", "assets/templates",
     ["ShootingLayout%d.json" % i for i in range(1, 11)] +
     ["WoodEffect.json", "GlassEffect.json", "DirtEffect.json", "FloatingPoints.json"]),
    ("tools/gen_promo_icons.py", "assets/promo/icons",
     ["rooftop_runner.png", "canyon_climb.png", "wall_jump.png", "sky_glide.png",
      "parkour_course.png"]),
]


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder)
                  for d, _, names in os.walk(folder) for f in names)


class Generators(unittest.TestCase):
    def test_writes_the_committed_files_into_the_given_folder_only(self):
        for tool, committed, names in GENERATORS:
            with self.subTest(tool), tempfile.TemporaryDirectory() as tmp:
                out = os.path.join(tmp, "out")
                run = subprocess.run([sys.executable, os.path.join(ROOT, tool), "--out", out],
                                     cwd=tmp, capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(files_under(tmp), sorted("out/" + n for n in names))
                for n in names:
                    with open(os.path.join(out, n), "rb") as made, \
                            open(os.path.join(ROOT, committed, n), "rb") as shipped:
                        self.assertEqual(made.read(), shipped.read(), n)

    def test_check_names_a_changed_file_and_writes_nothing(self):
        for tool, _, names in GENERATORS:
            with self.subTest(tool), tempfile.TemporaryDirectory() as tmp:
                args = [sys.executable, os.path.join(ROOT, tool), "--out", tmp]
                self.assertEqual(subprocess.run(args, capture_output=True).returncode, 0)
                changed = os.path.join(tmp, names[-1])
                with open(changed, "ab") as f:
                    f.write(b" ")
                os.remove(os.path.join(tmp, names[0]))
                run = subprocess.run(args + ["--check"], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(names[-1], run.stderr)
                self.assertIn(names[0], run.stderr)
                self.assertFalse(os.path.exists(os.path.join(tmp, names[0])))
                self.assertEqual(subprocess.run(args, capture_output=True).returncode, 0)
                self.assertEqual(subprocess.run(args + ["--check"],
                                                capture_output=True).returncode, 0)


if __name__ == "__main__":
    unittest.main()
