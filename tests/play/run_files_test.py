#!/usr/bin/env python3
"""Runs shared as files, through the game's command line: the bot's run of forest 3 is stored,
exported with --export-run and imported back with --import-run; a damaged file, a run of
another course, one with NaN and one of an absurd length are each refused with one line, and
the level still plays afterwards; --replay watches the stored run reach the goal at its time.

    run_files_test.py PARKOUR_EXECUTABLE
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

GAME = sys.argv[1] if len(sys.argv) > 1 else "build/app/parkour"
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")

# Offsets in the run file's header (play/run_track.h) for a run of mode "forest".
MODE_END = 4 + 1 + 1 + len("forest")
HASH_AT = MODE_END + 1
SECONDS_AT = HASH_AT + 8
COUNT_AT = SECONDS_AT + 4 + 4


def fnv1a32(data):
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def resealed(data):
    """The bytes with their checksum made right again: the file is whole, only its content lies."""
    body = bytes(data[:-4])
    return body + struct.pack("<I", fnv1a32(body))


class RunFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="pk_run_files_")
        cls.data = os.path.join(cls.dir, "data")
        out = cls.game("--headless", "--autoplay", "forest:3")
        assert out.returncode == 0, out.stdout
        cls.exported = os.path.join(cls.dir, "forest3.run")
        out = cls.game("--export-run", "forest:3", cls.exported)
        assert out.returncode == 0, out.stdout + out.stderr
        with open(cls.exported, "rb") as f:
            cls.good = f.read()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    @classmethod
    def game(cls, *args):
        return subprocess.run([GAME, "--data-dir", cls.data] + list(args), env=ENV,
                              capture_output=True, text=True, timeout=300)

    def write(self, name, data):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_the_exported_run_imports_back(self):
        self.assertEqual(self.good[:4], b"PKRN")
        out = self.game("--import-run", self.exported)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertIn("kept the run of forest level 3", out.stdout)

    def test_bad_files_are_refused_with_one_line_each_and_the_level_plays(self):
        damaged = bytearray(self.good)
        damaged[len(damaged) // 2] ^= 0x20
        other = bytearray(self.good)
        other[HASH_AT] ^= 0xFF
        nan = bytearray(self.good)
        nan[SECONDS_AT:SECONDS_AT + 4] = struct.pack("<f", float("nan"))
        long_run = bytearray(self.good)
        long_run[COUNT_AT:COUNT_AT + 4] = struct.pack("<I", 50_000_000)
        cases = [
            ("damaged", bytes(damaged), "damaged"),
            ("another course", resealed(other), "another course"),
            ("NaN", resealed(nan), "not finite"),
            ("absurd length", resealed(long_run), "samples"),
            ("far too big", self.good * 10, "over the cap"),
        ]
        for what, data, says in cases:
            with self.subTest(what):
                out = self.game("--import-run", self.write(what.replace(" ", "_") + ".run", data))
                self.assertEqual(out.returncode, 1, out.stdout)
                lines = out.stdout.strip().splitlines()
                self.assertEqual(len(lines), 1, out.stdout)
                self.assertIn("refused", lines[0])
                self.assertIn(says, lines[0])
        out = self.game("--headless", "--autoplay", "forest:3")
        self.assertEqual(out.returncode, 0, out.stdout)
        self.assertIn("goal reached", out.stdout)

    def test_the_stored_run_replays_to_the_goal_at_its_time(self):
        out = self.game("--headless", "--replay", "forest:3")
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertRegex(out.stdout, r"reached the goal at (\d+\.\d\d) s \(recorded \1 s\)")
        out = self.game("--headless", "--replay", "forest:4")
        self.assertEqual(out.returncode, 1)
        self.assertIn("no stored run of forest level 4", out.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
