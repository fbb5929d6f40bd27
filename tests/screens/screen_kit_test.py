#!/usr/bin/env python3
"""The screen kit expands each part into objects whose references all resolve within the scene,
refuses a malformed part with one line naming the file and the part (the other screen files are
still built), and writes only into the folder it is given."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOL = os.path.join(ROOT, "tools", "make_screens.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.dont_write_bytecode = True

from screen_kit.scene import render  # noqa: E402

PANEL = {"name": "Skin0", "character": "Ace", "model": "Models/Char0", "skins": "SkinSelection",
         "outfits": [{"price": 0, "shirt": "#ff8a1f", "shorts": "#2d3a5a"},
                     {"price": 500, "shirt": "#2f9be0", "shorts": "#1f2a3c"}]}


def screen(panel):
    return {"objects": [{"name": "Canvas", "children": [
        {"name": "TexturesPanel", "children": [{"outfitPanel": panel}]}]}]}


def paths(objects, parent=""):
    for o in objects:
        path = (parent + "/" if parent else "") + o.get("name", "Object")
        yield path
        yield from paths(o.get("children", []), path)


def references(o):
    """Every string of the panel's components that names an object of the canvas."""
    for c in o.get("components", []):
        for v in c.values():
            for s in (v if isinstance(v, list) else [v]):
                if isinstance(s, str) and s.startswith("Canvas/"):
                    yield s
                if isinstance(s, dict) and str(s.get("target", "")).startswith("Canvas/"):
                    yield s["target"]
    for child in o.get("children", []):
        yield from references(child)


def run(screens, out, *extra):
    return subprocess.run([sys.executable, TOOL, "--screens", screens, "--out", out] +
                          list(extra), capture_output=True, text=True)


class ScreenKit(unittest.TestCase):
    def test_every_reference_of_the_character_screen_resolves(self):
        _, text = render(os.path.join(ROOT, "tools", "screens", "CharacterSelection.json"))
        scene = json.loads(text)
        known = set(paths(scene["objects"]))
        canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
        panel = next(o for o in canvas["children"] if o["name"] == "TexturesPanel")
        refs = [r for skin in panel["children"] for r in references(skin)]
        # Each of the 31 slots is named by its lock, select, label, price and button target.
        self.assertEqual(len(refs), 31 * 5)
        self.assertEqual([r for r in refs if r not in known], [])

    def test_slots_follow_the_outfits(self):
        _, text = render_one(PANEL)
        skin = json.loads(text)["objects"][0]["children"][0]["children"][0]
        selection, dress = skin["components"]
        self.assertEqual(selection["Prices"], [0, 500])
        self.assertEqual(dress["_shirtMaterials"], ["#ff8a1f", "#2f9be0"])
        self.assertEqual(dress["pentMesh"], "Models/Char0/Shorts")
        slots = skin["children"][1]["children"]
        self.assertEqual([s["rect"]["pos"][0] for s in slots], [-48.0, 48.0])
        self.assertEqual(slots[1]["components"][1]["onClick"][0]["arg"], 1)
        swap = json.loads(render_one(dict(PANEL, skins="SkinSelection1"))[1])
        dress = swap["objects"][0]["children"][0]["children"][0]["components"][1]
        self.assertEqual(dress, {"type": "SkinSelection1",
                                 "Skins": ["Models/Char0/Outfit0", "Models/Char0/Outfit1"]})

    def test_a_malformed_part_is_one_error_and_the_others_are_built(self):
        cases = [
            ("no outfits", dict(PANEL, outfits=[]), "at least one outfit"),
            ("price a string", dict(PANEL, outfits=[{"price": "5", "shirt": "#fff",
                                                     "shorts": "#000"}]), "outfit 1"),
            ("unknown skins", dict(PANEL, skins="Paint"), "\"skins\""),
            ("name missing", {k: v for k, v in PANEL.items() if k != "name"}, "\"name\""),
        ]
        for what, panel, words in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                screens, out = os.path.join(tmp, "s"), os.path.join(tmp, "o")
                os.makedirs(screens)
                for name, data in (("Bad", screen(panel)), ("Good", screen(PANEL))):
                    with open(os.path.join(screens, name + ".json"), "w") as f:
                        json.dump(data, f)
                r = run(screens, out)
                self.assertEqual(r.returncode, 1, r.stderr)
                lines = r.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, r.stderr)
                self.assertTrue(lines[0].startswith("screen error: "), lines[0])
                self.assertIn("Bad.json", lines[0])
                self.assertIn("outfitPanel under \"Canvas/TexturesPanel\"", lines[0])
                self.assertIn(words, lines[0])
                self.assertEqual(sorted(os.listdir(out)), ["Good.json"])

    def test_check_fails_on_a_stale_scene_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            screens, out = os.path.join(tmp, "s"), os.path.join(tmp, "o")
            os.makedirs(screens)
            with open(os.path.join(screens, "One.json"), "w") as f:
                json.dump(screen(PANEL), f)
            r = run(screens, out, "--check")
            self.assertEqual(r.returncode, 1)
            self.assertIn("One.json", r.stderr)
            self.assertFalse(os.path.exists(out))
            self.assertEqual(run(screens, out).returncode, 0)
            self.assertEqual(run(screens, out, "--check").returncode, 0)


def render_one(panel):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "One.json")
        with open(path, "w") as f:
            json.dump(screen(panel), f)
        return render(path)


if __name__ == "__main__":
    unittest.main()
