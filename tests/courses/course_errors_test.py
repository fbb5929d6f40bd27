#!/usr/bin/env python3
"""Bad course files are refused, each with one line naming the file and the piece (or route
point) at fault, and nothing is written for them; a good file beside them is still built."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "make_courses.py")

START = {"kind": "start", "at": [0, 0, -3], "length": 6}
GOAL = {"kind": "goal", "at": [0, 1, 4], "length": 4}


def course(*pieces):
    return {"pieces": list(pieces)}


CASES = [
    # (what, course, words the message must hold)
    ("unknown kind", course(START, {"kind": "slide", "at": [0, 1, 3]}, GOAL),
     ["piece 2 (slide)", "unknown kind"]),
    ("no start first", course(GOAL), ["piece 1", "begins with its \"start\""]),
    ("no goal", course(START, {"kind": "platform", "at": [0, 1, 3]}), ["exactly one goal"]),
    ("position not numbers", course(START, {"kind": "platform", "at": [0, "up", 3]}, GOAL),
     ["piece 2 \"Platform2\"", "three finite numbers"]),
    ("zero length", course(START, {"kind": "platform", "name": "Flat", "at": [0, 1, 3],
                                   "length": 0}, GOAL),
     ["piece 2 \"Flat\"", "\"length\" must be above zero"]),
    ("floor in the water", course(START, {"kind": "platform", "name": "Low", "at": [0, 0.3, 3]},
                                  dict(GOAL, at=[0, 1, 8])),
     ["piece 2 \"Low\"", "over the water"]),
    ("jump too long", course(START, {"kind": "platform", "name": "Far", "at": [0, 1, 9]},
                             dict(GOAL, at=[0, 1, 13])),
     ["piece 2 \"Far\"", "cannot be made"]),
    ("overlapping floors", course(START, {"kind": "platform", "name": "Back", "at": [0, 1, 1]},
                                  GOAL),
     ["piece 2 \"Back\"", "before the previous floor ends"]),
    ("same name twice", course(START, {"kind": "platform", "name": "A", "at": [0, 1, 3]},
                               {"kind": "platform", "name": "A", "at": [0, 1, 7]},
                               dict(GOAL, at=[0, 1, 11])),
     ["piece 3 \"A\"", "second piece named"]),
    ("bad damage", course(START, {"kind": "hazard", "name": "Thorns", "at": [0, 1, 4],
                                  "damage": -5}, GOAL),
     ["piece 2 \"Thorns\"", "\"damage\""]),
    ("route through a solid", course(START, {"kind": "platform", "at": [0, 1, 3], "length": 6,
                                             "via": [[0, 0, 5, "run"]]},
                                     dict(GOAL, at=[0, 1, 9])),
     ["route point", "inside piece 2"]),
    ("goal not last", course(START, GOAL, {"kind": "platform", "at": [0, 1, 8]}),
     ["goal is the last piece"]),
    ("rope lands beside the beam",
     course(START, {"kind": "platform", "at": [0, 1, 3], "length": 3},
            {"kind": "rope", "length": 4}, {"kind": "beam", "name": "Aside", "shift": 0.5},
            {"kind": "goal"}),
     ["piece 4 \"Aside\"", "sets the runner down at", "not on this floor"]),
    ("rope lands short of the floor",
     course(START, {"kind": "platform", "at": [0, 1, 3], "length": 3},
            {"kind": "rope", "length": 4}, {"kind": "platform", "name": "Far", "gap": 1.0},
            {"kind": "goal"}),
     ["piece 4 \"Far\"", "not on this floor"]),
]


class CourseErrors(unittest.TestCase):
    def test_bad_course_files_name_file_and_piece(self):
        for what, data, words in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                courses, templates = os.path.join(tmp, "c"), os.path.join(tmp, "t")
                os.makedirs(courses)
                os.makedirs(templates)
                with open(os.path.join(courses, "Bad.json"), "w") as f:
                    json.dump(data, f)
                with open(os.path.join(courses, "Good.json"), "w") as f:
                    json.dump(course(START, GOAL), f)
                run = subprocess.run([sys.executable, TOOL, "--courses", courses,
                                      "--templates", templates],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 1, run.stderr)
                lines = run.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertIn("Bad.json", lines[0])
                for w in words:
                    self.assertIn(w, lines[0])
                self.assertFalse(os.path.exists(os.path.join(templates, "Bad.json")))
                self.assertTrue(os.path.exists(os.path.join(templates, "Good.json")))

    def test_a_stale_template_fails_the_check_and_a_fresh_one_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            courses, templates = os.path.join(tmp, "c"), os.path.join(tmp, "t")
            os.makedirs(courses)
            os.makedirs(templates)
            with open(os.path.join(courses, "One.json"), "w") as f:
                json.dump(course(START, GOAL), f)
            args = [sys.executable, TOOL, "--courses", courses, "--templates", templates]
            self.assertEqual(subprocess.run(args + ["--check"], capture_output=True).returncode, 1)
            self.assertEqual(subprocess.run(args, capture_output=True).returncode, 0)
            self.assertEqual(subprocess.run(args + ["--check"], capture_output=True).returncode, 0)
            with open(os.path.join(courses, "One.json"), "w") as f:
                json.dump(course(START, dict(GOAL, length=5)), f)
            run = subprocess.run(args + ["--check"], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("One.json", run.stderr)


if __name__ == "__main__":
    unittest.main()
