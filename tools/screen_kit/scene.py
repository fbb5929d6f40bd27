"""One screen file expanded into its scene: every entry of a "children" (or "objects") list that
is an object with one key naming a part of the kit is replaced by the object that part makes;
everything else is copied as written."""
import json
import os

from .outfit_panel import outfit_panel

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The parts a screen file can use, by the key that names them.
PARTS = {"outfitPanel": outfit_panel}


class ScreenError(Exception):
    pass


def expand(where, objects, parent_path):
    out = []
    for i, o in enumerate(objects):
        if isinstance(o, dict) and len(o) == 1 and next(iter(o)) in PARTS:
            key = next(iter(o))

            def fail(why, key=key, i=i):
                raise ScreenError("%s: %s under \"%s\" (entry %d): %s"
                                  % (where, key, parent_path or "the scene", i + 1, why))

            o = PARTS[key](fail, parent_path, o[key])
        if isinstance(o, dict) and isinstance(o.get("children"), list):
            path = (parent_path + "/" if parent_path else "") + str(o.get("name", "Object"))
            o = dict(o, children=expand(where, o["children"], path))
        out.append(o)
    return out


def render(path):
    """(scene name, the scene file's text) for the screen file at `path`."""
    where = os.path.relpath(path, ROOT)
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError, RecursionError) as e:
        raise ScreenError("%s: cannot be read as JSON: %s" % (where, e))
    if not isinstance(data, dict) or not isinstance(data.get("objects"), list):
        raise ScreenError("%s: a screen file is a scene: an object with an \"objects\" list" % where)
    scene = dict(data, objects=expand(where, data["objects"], ""))
    name = os.path.splitext(os.path.basename(path))[0]
    return name, json.dumps(scene, indent=1) + "\n"
