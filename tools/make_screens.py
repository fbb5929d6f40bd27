#!/usr/bin/env python3
"""Builds the scenes whose repeated parts are written once, from their screen files.

    tools/make_screens.py            writes assets/scenes/<Name>.json for every screen file
    tools/make_screens.py --check    writes nothing; fails when a scene is not what its screen
                                     file makes (run by ctest)
    --screens DIR / --out DIR        other folders (tests)

A screen file (tools/screens/<SceneName>.json) is the scene as the game loads it, except that an
entry of a children list may name a part of the kit instead (e.g. {"outfitPanel": {...}}), which
is expanded into the objects it stands for; docs/screens.md describes the parts.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing of the kit is cached beside the sources

from generated_files import GeneratedFiles, option  # noqa: E402
from screen_kit.scene import ROOT, ScreenError, render  # noqa: E402


def main(argv):
    screens = option(argv, "--screens", os.path.join(ROOT, "tools", "screens"))
    out = GeneratedFiles.from_argv(argv, os.path.join(ROOT, "assets", "scenes"))
    failed = False
    for f in sorted(os.listdir(screens)):
        if not f.endswith(".json"):
            continue
        try:
            name, text = render(os.path.join(screens, f))
        except ScreenError as e:
            print("screen error: %s" % e, file=sys.stderr)
            failed = True
            continue
        out.put(name + ".json", text)
    return 1 if out.finish("tools/make_screens.py") or failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
