#!/usr/bin/env python3
"""Bad course files are refused, each with one line naming the file and the piece (or route
point, or field) at fault, and nothing is written for them, anywhere; a good file beside them is
still built."""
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
    ("thorns too soon after a rope",
     course(START, {"kind": "platform", "at": [0, 1, 3], "length": 3},
            {"kind": "rope", "length": 4},
            {"kind": "platform", "name": "Landing", "length": 6, "thorns": [2.0]},
            {"kind": "goal"}),
     ["piece 4 \"Landing\"", "thorns at 2.0", "3.0 m of run-up off the rope"]),
    ("rope lands short of the floor",
     course(START, {"kind": "platform", "at": [0, 1, 3], "length": 3},
            {"kind": "rope", "length": 4}, {"kind": "platform", "name": "Far", "gap": 1.0},
            {"kind": "goal"}),
     ["piece 4 \"Far\"", "not on this floor"]),
    # Values of the wrong type or out of range: one line naming the field, never a crash that
    # stops the run, never a template the game would refuse.
    ("template up and out", dict(course(START, GOAL), template="../../Escape"),
     ["\"template\"", "not a plain file name"]),
    ("template an absolute path", dict(course(START, GOAL), template="{tmp}/Escape"),
     ["\"template\"", "not a plain file name"]),
    ("template not a string", dict(course(START, GOAL), template=["A"]), ["\"template\""]),
    ("palette a string", dict(course(START, GOAL), palette="red"), ["\"palette\""]),
    ("palette colour a number", dict(course(START, GOAL), palette={"deck": 12}),
     ["\"palette\" \"deck\"", "not a colour"]),
    ("palette colour not hex", dict(course(START, GOAL), palette={"deck": "#12345g"}),
     ["\"palette\" \"deck\"", "not a colour"]),
    ("look a list", dict(course(START, GOAL), look=["forest"]), ["\"look\"", "unknown look"]),
    ("free not a boolean", dict(course(START), free="yes"), ["\"free\""]),
    ("length a string", course(START, {"kind": "platform", "name": "S", "at": [0, 1, 3],
                                       "length": "5"}, dict(GOAL, at=[0, 1, 9])),
     ["piece 2 \"S\"", "\"length\" must be a finite number"]),
    ("length out of range", course(START, {"kind": "platform", "name": "S", "at": [0, 1, 3],
                                           "length": 1e9}, dict(GOAL, at=[0, 1, 9])),
     ["piece 2 \"S\"", "\"length\"", "at most"]),
    ("position a huge integer", course(START, {"kind": "platform", "at": [0, 1, 10 ** 400]},
                                       GOAL),
     ["piece 2", "three finite numbers"]),
    ("damage true", course(START, {"kind": "hazard", "name": "T", "at": [0, 1, 1],
                                   "damage": True}, GOAL),
     ["piece 2 \"T\"", "\"damage\""]),
    ("piece look a list", course(START, {"kind": "platform", "name": "P", "at": [0, 1, 3],
                                         "look": ["deck"]}, dict(GOAL, at=[0, 1, 8])),
     ["piece 2 \"P\"", "\"look\""]),
    ("piece look not a colour", course(START, {"kind": "platform", "name": "P", "at": [0, 1, 3],
                                               "look": "decks"}, dict(GOAL, at=[0, 1, 8])),
     ["piece 2 \"P\"", "\"look\""]),
    ("piece name with a slash", course(START, {"kind": "platform", "name": "A/B",
                                               "at": [0, 1, 3]}, dict(GOAL, at=[0, 1, 8])),
     ["piece 2 \"name\"", "not a plain object name"]),
    ("piece kind a list", course(START, {"kind": ["platform"], "at": [0, 1, 3]}, GOAL),
     ["piece 2", "unknown kind"]),
    ("first piece not an object", course("start", GOAL), ["piece 1", "is an object"]),
    ("via point with a string", course(START, {"kind": "platform", "at": [0, 1, 3],
                                               "via": [[0, "up", 4, "run"]]},
                                       dict(GOAL, at=[0, 1, 8])),
     ["piece 2", "\"via\""]),
    ("thorns true", course(START, {"kind": "platform", "at": [0, 1, 3], "length": 8,
                                   "thorns": [True]}, dict(GOAL, at=[0, 1, 12])),
     ["piece 2", "thorns at"]),
    ("a piece of another look", course(START, {"kind": "sinking", "name": "Slab", "at": [0, 1, 3]},
                                       dict(GOAL, at=[0, 1, 7])),
     ["piece 2 \"Slab\"", "belongs to the desert courses, not the forest"]),
    ("a belt standing still", dict(course(START, {"kind": "belt", "name": "B", "at": [0, 1, 3],
                                                  "speed": 0}, dict(GOAL, at=[0, 1, 10])),
                                   look="warehouse"),
     ["piece 2 \"B\"", "\"speed\" 0"]),
    ("a shuttle travelling off its own crate",
     dict(course(START, {"kind": "shuttle", "name": "S", "at": [0, 1, 3], "travel": 2.5},
                 dict(GOAL, at=[0, 1, 7])), look="warehouse"),
     ["piece 2 \"S\"", "\"travel\""]),
    ("nested too deep", b'{"pieces": ' + b"[" * 100000 + b"]" * 100000 + b"}",
     ["nested too deep"]),
    ("not UTF-8", b'{"pieces": [], "look": "\xff\xfe"}', ["not UTF-8"]),
]


def write_course(path, data, tmp):
    if isinstance(data, bytes):
        with open(path, "wb") as f:
            f.write(data)
        return
    text = json.dumps(data).replace("{tmp}", tmp.replace("\\", "/"))
    with open(path, "w") as f:
        f.write(text)


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder)
                  for d, _, names in os.walk(folder) for f in names)


class CourseErrors(unittest.TestCase):
    def test_bad_course_files_name_file_and_piece(self):
        for what, data, words in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                # The templates folder lies two levels down, so a name that climbs out of it
                # still lands inside tmp, where the test sees it.
                courses, templates = os.path.join(tmp, "c"), os.path.join(tmp, "a", "b", "t")
                os.makedirs(courses)
                os.makedirs(templates)
                write_course(os.path.join(courses, "Bad.json"), data, tmp)
                with open(os.path.join(courses, "Good.json"), "w") as f:
                    json.dump(course(START, GOAL), f)
                run = subprocess.run([sys.executable, TOOL, "--courses", courses,
                                      "--templates", templates],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 1, run.stderr)
                lines = run.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertTrue(lines[0].startswith("course error: "), lines[0])
                self.assertIn("Bad.json", lines[0])
                for w in words:
                    self.assertIn(w, lines[0])
                self.assertEqual(files_under(tmp), ["a/b/t/Good.json", "c/Bad.json",
                                                    "c/Good.json"])

    def test_two_courses_making_one_template_the_second_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            courses, templates = os.path.join(tmp, "c"), os.path.join(tmp, "t")
            os.makedirs(courses)
            os.makedirs(templates)
            for name in ("A", "B"):
                write_course(os.path.join(courses, name + ".json"),
                             dict(course(START, GOAL), template="Same"), tmp)
            run = subprocess.run([sys.executable, TOOL, "--courses", courses,
                                  "--templates", templates], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stderr)
            lines = run.stderr.strip().splitlines()
            self.assertEqual(len(lines), 1, run.stderr)
            self.assertIn("B.json", lines[0])
            self.assertIn("made by A.json", lines[0])
            self.assertEqual(files_under(templates), ["Same.json"])

    def test_a_level_opening_as_another_does_is_refused_naming_it(self):
        plat = {"kind": "platform", "gap": 1.0, "y": 1.0, "length": 3}
        beam = {"kind": "beam", "length": 4}
        with tempfile.TemporaryDirectory() as tmp:
            courses, templates = os.path.join(tmp, "c"), os.path.join(tmp, "t")
            os.makedirs(courses)
            os.makedirs(templates)
            # A and B open platform, beam, platform (B with other sizes); C platform, platform, beam.
            files = {"A": course(START, plat, beam, plat, {"kind": "goal"}),
                     "B": course(START, dict(plat, length=5), dict(beam, length=6), plat,
                                 {"kind": "goal"}),
                     "C": course(START, plat, plat, beam, plat, {"kind": "goal"})}
            for name, data in files.items():
                write_course(os.path.join(courses, name + ".json"), data, tmp)
            run = subprocess.run([sys.executable, TOOL, "--courses", courses,
                                  "--templates", templates], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stderr)
            lines = run.stderr.strip().splitlines()
            self.assertEqual(len(lines), 1, run.stderr)
            self.assertIn("B.json: opens as A.json does (platform, beam, platform)", lines[0])
            self.assertEqual(files_under(templates), ["A.json", "C.json"])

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
