#!/usr/bin/env python3
"""Builds the level templates of the adventure courses from their course files.

    tools/make_courses.py            writes assets/templates/<name>.json for every course file
    tools/make_courses.py --check    writes nothing; fails when a template is not what its course
                                     file makes (run by ctest)
    --courses DIR / --templates DIR  other folders (tests)

A course file (tools/courses/<TemplateName>.json) lists pieces along the course (+z is forward)
and gets the route the bot and a player follow from them; docs/courses.md describes the format.
Every error names the course file and the piece (or route point) it is about.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
COURSES = os.path.join(ROOT, "tools", "courses")
TEMPLATES = os.path.join(ROOT, "assets", "templates")

# The runner as the character templates make it (ThirdPersonController defaults): used to judge
# whether a jump can be made at all.
RUN_SPEED = 5.0
GRAVITY = 20.0
JUMP_HEIGHT = 1.2
TAKE_OFF = 0.35  # the route's take-off point before an edge
LANDING = 0.6  # the route's landing point past the far edge
MIN_RAISED = 0.8  # floors after the start stand at least this high above the water

PALETTES = {
    "forest": {
        "start": "#7d9b52", "deck": "#9c6b3c", "log": "#6e4523", "stone": "#8d8f87",
        "post": "#5a3b22", "bars": "#5b6770", "roof": "#4f7d3a", "tunnel": "#7a5a3a",
        "ladder": "#c49a5a", "rope": "#d8c08a", "wall": "#8a7d66", "hazard": "#a3332b",
        "coin": "#ffd23f", "goal": "#ffd23f", "flag": "#e8483b", "water": "#3f6b5c",
        "trunk": "#6b4428", "crown": "#3f8f45",
    },
}
PALETTES["desert"] = dict(PALETTES["forest"], start="#d9b77a", deck="#b98a52", log="#9a6a3a",
                          stone="#c9a77a", roof="#c4884a", water="#8a5a2a", crown="#6f9a3f")
PALETTES["warehouse"] = dict(PALETTES["forest"], start="#8a93a3", deck="#b0793f", log="#6d747f",
                             stone="#9aa2ad", roof="#59616d", water="#2d3440", crown="#5f6b7a")


class CourseError(Exception):
    pass


def r3(v):
    return [round(float(x), 3) for x in v]


class Builder:
    def __init__(self, path, data):
        self.path = os.path.relpath(path, ROOT)
        self.data = data
        self.name = data.get("template") or os.path.splitext(os.path.basename(path))[0]
        look = data.get("look", "forest")
        if look not in PALETTES:
            self.fail("course", "unknown look \"%s\" (one of %s)" % (look, ", ".join(PALETTES)))
        self.colors = dict(PALETTES[look], **data.get("palette", {}))
        self.objects = []
        self.route = []
        self.solids = []  # (piece label, min, max) of everything a runner cannot stand inside
        self.floors = []  # (label, x, y, z0, z1, width) of the raised floors, for the water
        self.names = set()

    def fail(self, where, why):
        raise CourseError("%s: %s: %s" % (self.path, where, why))

    # ---------------------------------------------------------------- objects

    def unique(self, label, name):
        if name in self.names:
            self.fail(label, "a second piece named \"%s\"" % name)
        self.names.add(name)

    def obj(self, name, pos, scale=None, rot=None, components=None, children=None, tag=None):
        o = {"name": name, "position": r3(pos)}
        if scale is not None:
            o["scale"] = r3(scale)
        if rot is not None:
            o["rotation"] = r3(rot)
        if tag:
            o["tag"] = tag
        o["components"] = components or []
        if children:
            o["children"] = children
        return o

    def mesh(self, mesh, color):
        return {"type": "MeshRenderer", "mesh": mesh, "color": self.colors.get(color, color)}

    def solid_box(self, label, name, center, size, color, mesh="box", climbable=False):
        """A visible box the runner stands on or bumps into."""
        lo = [c - s / 2 for c, s in zip(center, size)]
        hi = [c + s / 2 for c, s in zip(center, size)]
        self.solids.append((label, lo, hi))
        collider = {"type": "Collider", "shape": "box"}
        if climbable:
            collider["climbable"] = True
        return self.obj(name, center, size, components=[self.mesh(mesh, color), collider])

    def slatted_roof(self, label, name, center, size, color):
        """A roof the runner cannot stand up through that the camera behind it sees through: one
        solid collider under planks laid across it with gaps between, so a runner crouching or
        crawling underneath stays in sight."""
        lo = [c - s / 2 for c, s in zip(center, size)]
        hi = [c + s / 2 for c, s in zip(center, size)]
        self.solids.append((label, lo, hi))
        width, thick, length = size
        # Thin planks far apart: the camera looks along the roof at a shallow angle, and thick
        # or close planks close the gaps from there.
        count = max(2, int(length / 0.7))
        step = length / count
        plank = 0.1
        at_y = -thick / 2 + plank / 2
        parts = [self.obj("Plank%d" % (i + 1), (0, at_y, -length / 2 + step * (i + 0.5)),
                          (width, plank, step * 0.3), components=[self.mesh("box", color)])
                 for i in range(count)]
        for side in (-1, 1):
            parts.append(self.obj("Edge%s" % ("L" if side < 0 else "R"),
                                  (side * (width / 2 - 0.06), 0, 0), (0.12, thick, length),
                                  components=[self.mesh("box", color)]))
        return self.obj(name, center, components=[
            {"type": "Collider", "shape": "box", "size": r3(size)}], children=parts)

    def trigger(self, name, center, size, components, tag=None):
        return self.obj(name, center, components=[
            {"type": "Collider", "shape": "box", "size": r3(size), "isTrigger": True}] + components,
            tag=tag)

    def path_of(self, *names):
        return "/".join((self.name,) + names)

    # ---------------------------------------------------------------- pieces

    def piece(self, index, p):
        kind = p.get("kind")
        label = "piece %d (%s)" % (index + 1, kind)
        build = getattr(self, "piece_" + str(kind), None)
        if build is None or kind is None:
            self.fail(label, "unknown kind; one of " + ", ".join(
                sorted(n[6:] for n in dir(self) if n.startswith("piece_"))))
        name = p.get("name") or "%s%d" % (kind.capitalize(), index + 1)
        label = "piece %d \"%s\"" % (index + 1, name)
        self.unique(label, name)
        at = p.get("at")
        if at is None:
            at = self.place(label, kind, p)
        if not (isinstance(at, list) and len(at) == 3 and all(
                isinstance(v, (int, float)) and math.isfinite(v) for v in at)):
            self.fail(label, "\"at\" must be three finite numbers [x, y, z]")
        for key in ("length", "width", "height", "rise", "damage"):
            v = p.get(key)
            if v is not None and not isinstance(v, str) and not (
                    isinstance(v, (int, float)) and math.isfinite(v)):
                self.fail(label, "\"%s\" must be a finite number" % key)
        for key in ("length", "width", "height"):
            if key in p and not p[key] > 0:
                self.fail(label, "\"%s\" must be above zero, got %s" % (key, p[key]))
        return build(label, name, [float(v) for v in at], p)

    def place(self, label, kind, p):
        """A piece without "at" follows the previous piece of the way: `gap` metres after its end,
        `shift` to the side, `rise` up (or at height `y`); a pick-up, hazard or tree sits `along`
        metres from that piece's start and `side` metres to its side, on its top."""
        if self.cursor is None:
            self.fail(label, "needs \"at\": no piece of the way comes before it")
        x, y, z0, z1 = self.cursor
        for key in ("gap", "shift", "rise", "y", "along", "side"):
            v = p.get(key, 0)
            if not (isinstance(v, (int, float)) and math.isfinite(v)):
                self.fail(label, "\"%s\" must be a finite number" % key)
        if kind in ("pickup", "hazard", "tree"):
            if kind == "tree":
                return [x + p.get("side", 0), 0, z0 + p.get("along", 0)]
            return [x + p.get("side", 0), y, z0 + p.get("along", 0)]
        rise = 0 if kind == "rope" else p.get("rise", 0)  # a rope's rise is its far side's
        return [x + p.get("shift", 0), p["y"] if "y" in p else y + rise, z1 + p.get("gap", 0)]

    def span(self, label, p, default_length):
        length = float(p.get("length", default_length))
        width = float(p.get("width", 3.0))
        return length, width

    def floor_box(self, label, name, x, y, z0, length, width, color, thick=0.5):
        box = self.solid_box(label, name, (x, y - thick / 2, z0 + length / 2),
                             (width, thick, length), color)
        return box

    def stilts(self, name, x, y, z0, length, width):
        """Posts from the forest floor up to a raised floor (looks only)."""
        if y < MIN_RAISED:
            return []
        out = []
        zs = [z0 + 0.4, z0 + length - 0.4] if length > 2.5 else [z0 + length / 2]
        for i, z in enumerate(zs):
            out.append(self.cylinder("%sPost%d" % (name, i + 1), (x, 0, z), y - 0.5, 0.3, "post"))
        return out

    def cylinder(self, name, foot, height, diameter, color):
        """An upright cylinder standing on `foot` (the mesh is 2 units tall)."""
        height = max(height, 0.05)
        return self.obj(name, (foot[0], foot[1] + height / 2, foot[2]),
                        (diameter, height / 2, diameter), components=[self.mesh("cylinder", color)])

    def floor(self, label, x, y, z0, length, width):
        self.floors.append((label, x, y, z0, z0 + length, width))

    def piece_start(self, label, name, at, p):
        x, y, z0 = at
        length, width = self.span(label, p, 6.0)
        if z0 > -0.5 or z0 + length < 1.0:
            self.fail(label, "the start must reach from behind the runner (z 0) to 1 m past it")
        self.start_end = z0 + length
        self.objects.append(self.floor_box(label, name, x, y, z0, length, width, "start"))
        return {"floor": (x, y, z0, z0 + length), "points": [("run", (x, y, z0 + length - 0.3))]}

    def piece_platform(self, label, name, at, p):
        x, y, z0 = at
        length, width = self.span(label, p, 4.0)
        look = p.get("look", "deck")
        self.objects.append(self.floor_box(label, name, x, y, z0, length, width, look))
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        self.floor(label, x, y, z0, length, width)
        points = []
        # Thorn strips across the deck, jumped over: `thorns` lists where (metres from its start).
        thorns = p.get("thorns", [])
        if not isinstance(thorns, list):
            self.fail(label, "\"thorns\" lists distances from the start of the piece")
        for i, t in enumerate(thorns):
            if not isinstance(t, (int, float)) or t < 1.5 or t + 2.9 > length:
                self.fail(label, "thorns at %s: a strip needs 1.5 m of run-up and 2.9 m to land "
                          "on the %.1f m deck" % (t, length))
            self.objects.append(self.obj("%sThorns%d" % (name, i + 1), (x, y + 0.225, z0 + t),
                                         (width, 0.45, 0.5), components=[
                self.mesh("box", "hazard"), {"type": "Collider", "shape": "box", "isTrigger": True},
                {"type": "CourseZone", "effect": "damage", "damage": 35}]))
            if i and t - thorns[i - 1] < 3.6:
                self.fail(label, "thorns at %s: 3.6 m after the strip before it at the least, to "
                          "land and run up again" % t)
            points.append(("jump", (x, y, z0 + t - 0.9)))
        points.append(("run", (x, y, z0 + length - 0.3)))
        return {"floor": (x, y, z0, z0 + length), "points": points}

    def piece_beam(self, label, name, at, p):
        """A balance beam: narrow, and the runner wobbles ("unbalanced") while on it."""
        x, y, z0 = at
        length = float(p.get("length", 5.0))
        width = float(p.get("width", 0.35))
        beam = self.floor_box(label, "Beam", 0, y, 0, length, width, "log", thick=0.3)
        self.fix_solids(label, x, z0, 1)
        zone_path = self.path_of(name, "Balance")
        balance = self.trigger("Balance", (0, y + 0.9, length / 2), (width + 0.6, 1.8, length), [
            {"type": "PositionAndRotation", "ShowActionBtn": False},
            {"type": "CourseZone",
             "onPlayerEnter": [{"target": zone_path, "type": "PositionAndRotation",
                                "op": "UnbalancedState", "arg": True}],
             "onPlayerExit": [{"target": zone_path, "type": "PositionAndRotation",
                               "op": "UnbalancedState", "arg": False}]}])
        posts = [self.cylinder("Post%d" % (i + 1), (0, 0, z), y - 0.3, 0.25, "post")
                 for i, z in enumerate((0.3, length - 0.3))] if y >= MIN_RAISED else []
        self.objects.append(self.obj(name, (x, 0, z0), children=[beam, balance] + posts))
        self.floor(label, x, y, z0, length, width)
        return {"floor": (x, y, z0, z0 + length),
                "points": [("run", (x, y, z0 + 0.4)), ("run", (x, y, z0 + length - 0.3))]}

    def piece_bars(self, label, name, at, p):
        """Monkey bars over the water: the runner hangs from them (HangZone) and swings forward
        at half the stick's push while it is pushed ahead (the "monkeyMove" zone)."""
        x, y, z0 = at
        length = float(p.get("length", 5.0))
        top = y + 2.25
        # Rails and posts stand at the sides, so the camera behind the runner sees it between them.
        children = [
            self.trigger("Swing", (0, y + 1.1, length / 2), (1.0, 2.2, length),
                         [{"type": "HangZone"}], tag="monkeyMove"),
        ]
        for side in (-1, 1):
            children.append(self.obj("Rail%s" % ("L" if side < 0 else "R"),
                                     (side * 0.45, top, length / 2), (0.1, 0.1, length),
                                     components=[self.mesh("box", "bars")]))
        rungs = max(2, int(length / 0.8))
        for i in range(rungs + 1):
            children.append(self.obj("Rung%d" % (i + 1), (0, top, length * i / rungs),
                                     (0.9, 0.06, 0.06), components=[self.mesh("box", "bars")]))
        for i, z in enumerate((0.0, length)):
            for side in (-1, 1):
                children.append(self.obj("Frame%d%s" % (i + 1, "L" if side < 0 else "R"),
                                         (side * 0.5, top / 2, z), (0.1, top, 0.1),
                                         components=[self.mesh("box", "bars")]))
        self.objects.append(self.obj(name, (x, 0, z0), children=children))
        self.floor(label, x, y, z0, length, 0.7)
        return {"floor": (x, y, z0, z0 + length),
                "points": [("run", (x, y, z0 + 0.3)), ("run", (x, y, z0 + length - 0.3))]}

    def piece_crouch(self, label, name, at, p):
        """A low passage: the runner must crouch under the roof; leaving it stands it up."""
        x, y, z0 = at
        length, width = self.span(label, p, 5.0)
        if length < 3.0:
            self.fail(label, "a crouch passage needs at least 3 m (aprons of 0.8 m each side)")
        roof0, roof1 = 0.8, length - 0.8
        under = 1.35
        children = [
            self.floor_box(label, "Floor", 0, y, 0, length, width, "deck"),
            self.slatted_roof(label, "Roof", (0, y + under + 0.2, (roof0 + roof1) / 2),
                              (width, 0.4, roof1 - roof0), "roof"),
            self.trigger("Crouch", (0, y + 0.6, (0.3 + roof1) / 2), (width, 1.2, roof1 - 0.3),
                         [{"type": "CrouchZone"}]),
            self.trigger("StandUp", (0, y + 0.9, roof1 + 0.35), (width, 1.8, 0.5),
                         [{"type": "ExitCrouch"}]),
        ]
        for side in (-1, 1):
            children.append(self.obj("Side%s" % ("L" if side < 0 else "R"),
                                     (side * (width / 2 - 0.1), y + under / 2, (roof0 + roof1) / 2),
                                     (0.2, under, roof1 - roof0),
                                     components=[self.mesh("box", "tunnel")]))
        self.fix_solids(label, x, z0, 2)
        self.objects.append(self.obj(name, (x, 0, z0), children=children))
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        self.floor(label, x, y, z0, length, width)
        return {"floor": (x, y, z0, z0 + length),
                "points": [("crouch", (x, y, z0 + 0.3)), ("run", (x, y, z0 + length - 0.3))]}

    def piece_crawl(self, label, name, at, p):
        """A tunnel too low to crouch through: the action button crawls it."""
        x, y, z0 = at
        length, width = self.span(label, p, 5.0)
        if length < 3.5:
            self.fail(label, "a crawl tunnel needs at least 3.5 m (aprons of 1 m each side)")
        roof0, roof1 = 1.0, length - 1.0
        children = [
            self.floor_box(label, "Floor", 0, y, 0, length, width, "deck"),
            self.slatted_roof(label, "Roof", (0, y + 0.85, (roof0 + roof1) / 2),
                              (width, 0.3, roof1 - roof0), "tunnel"),
            self.trigger("Way", (0, y + 0.6, 0.5), (1.4, 1.2, 1.0), [
                {"type": "CrawlZone", "end": self.path_of(name, "Way", "End"), "speed": 2.5}]),
            self.trigger("Out", (0, y + 0.6, length - 0.5), (1.4, 1.2, 1.0),
                         [{"type": "CrawlZone", "exitEnd": True}]),
        ]
        children[2]["children"] = [self.obj("End", (0, -0.58, length - 0.5 - 0.5))]
        self.fix_solids(label, x, z0, 2)
        self.objects.append(self.obj(name, (x, 0, z0), children=children))
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        self.floor(label, x, y, z0, length, width)
        return {"floor": (x, y, z0, z0 + length),
                "points": [("action", (x, y, z0 + 0.5)), ("run", (x, y, z0 + length - 0.3))]}

    def fix_solids(self, label, x, z0, count):
        """The last `count` solids were made in a piece's own space: move them to the course."""
        for i in range(len(self.solids) - count, len(self.solids)):
            lab, lo, hi = self.solids[i]
            self.solids[i] = (lab, [lo[0] + x, lo[1], lo[2] + z0], [hi[0] + x, hi[1], hi[2] + z0])

    def piece_wall(self, label, name, at, p):
        """A climbable block: the runner climbs its face and over the top."""
        x, y, z0 = at
        height = float(p.get("height", 2.5))
        length, width = self.span(label, p, 2.0)
        top = y + height
        block = self.solid_box(label, name, (x, y + height / 2 - 0.25, z0 + length / 2),
                               (width, height + 0.5, length), "wall", climbable=True)
        self.objects.append(block)
        self.floor(label, x, top, z0, length, width)
        return {"floor": (x, top, z0, z0 + length), "entry_y": y, "connector": True,
                "points": [("climb", (x, y, z0 - 0.35)), ("run", (x, top, z0 + 0.8)),
                           ("run", (x, top, z0 + length - 0.3))]}

    def piece_ladder(self, label, name, at, p):
        """A ladder up the near face of the next floor (at: its foot, z at that face)."""
        x, y, z0 = at
        height = float(p.get("height", 2.5))
        top = y + height
        children = [
            self.trigger("Foot", (0, y + 0.9, -0.45), (1.2, 1.8, 0.9), [
                {"type": "LadderZone", "end": self.path_of(name, "Foot", "Top"), "speed": 2.0}]),
            self.trigger("Head", (0, top + 0.9, 0.7), (1.2, 1.8, 0.8),
                         [{"type": "LadderZone", "exitEnd": True}]),
        ]
        children[0]["children"] = [self.obj("Top", (0, height + 0.05 - 0.9, 1.15))]
        for side in (-1, 1):
            children.append(self.obj("Rail%s" % ("L" if side < 0 else "R"),
                                     (side * 0.3, y + (height + 0.9) / 2, -0.08),
                                     (0.07, height + 0.9, 0.07),
                                     components=[self.mesh("box", "ladder")]))
        for i in range(int(height / 0.4)):
            children.append(self.obj("Step%d" % (i + 1), (0, y + 0.3 + i * 0.4, -0.08),
                                     (0.6, 0.05, 0.05), components=[self.mesh("box", "ladder")]))
        self.objects.append(self.obj(name, (x, 0, z0), children=children))
        return {"exit": (x, top, z0 + 0.7), "entry_y": y, "connector": True,
                "cursor": (x, top, z0, z0),
                "points": [("action", (x, y, z0 - 0.45))]}

    def piece_rope(self, label, name, at, p):
        """A rope across a gap (at: the near edge); the action button swings the runner over."""
        x, y, z0 = at
        length = float(p.get("length", 4.0))
        rise = float(p.get("rise", 0.0))
        high = y + 2.4
        children = [
            self.trigger("Grab", (0, y + 0.9, -0.45), (1.2, 1.8, 0.9), [
                {"type": "RopeZone", "end": self.path_of(name, "Grab", "Land"), "speed": 3.0}]),
            self.trigger("Let", (0, y + rise + 0.9, length + 0.6), (1.2, 1.8, 0.8),
                         [{"type": "RopeZone", "exitEnd": True}]),
            self.obj("Line", (0, high, length / 2), (0.06, 0.06, length + 1.0),
                     components=[self.mesh("box", "rope")]),
        ]
        children[0]["children"] = [self.obj("Land", (0, rise + 0.05 - 0.9, length + 0.6 + 0.45))]
        for i, z in enumerate((-0.5, length + 0.5)):
            children.append(self.cylinder("Pole%d" % (i + 1), (0.7, 0, z), high + 0.2, 0.15, "post"))
        self.objects.append(self.obj(name, (x, 0, z0), children=children))
        return {"exit": (x, y + rise, z0 + length + 0.6), "entry_y": y, "connector": True,
                "cursor": (x, y + rise, z0 + length, z0 + length),
                "points": [("action", (x, y, z0 - 0.45))]}

    def piece_goal(self, label, name, at, p):
        x, y, z0 = at
        length, width = self.span(label, p, 4.0)
        pad = self.floor_box(label, "Pad", 0, y, 0, length, width, "stone")
        children = [
            pad,
            self.cylinder("Ring", (0, y, length / 2), 0.06, 2.2, "goal"),
            self.cylinder("Pole", (width / 2 - 0.3, y, length / 2), 3.0, 0.12, "post"),
            self.obj("Flag", (width / 2 - 0.75, y + 2.6, length / 2), (0.8, 0.5, 0.05),
                     components=[self.mesh("box", "flag")]),
            self.trigger("Finish", (0, y + 1.0, length / 2), (2.0, 2.0, 2.0),
                         [{"type": "CourseZone", "effect": "goal"}]),
        ]
        self.fix_solids(label, x, z0, 1)
        self.objects.append(self.obj(name, (x, 0, z0), children=children))
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        self.floor(label, x, y, z0, length, width)
        self.goal_count += 1
        return {"floor": (x, y, z0, z0 + length), "points": [("run", (x, y, z0 + length / 2))]}

    def piece_pickup(self, label, name, at, p):
        """A point pick-up (+50), floating at a runner's chest above `at`."""
        x, y, z = at
        coin = self.obj("Coin", (0, 0, 0), (0.55, 0.04, 0.55), (90, 0, 0),
                        components=[self.mesh("cylinder", "coin")])
        self.objects.append(self.obj(name, (x, y + 1.0, z), tag="point", components=[
            {"type": "Collider", "shape": "sphere", "radius": 0.45, "isTrigger": True},
            {"type": "Spin", "axis": [0, 1, 0], "degreesPerSecond": 120}], children=[coin]))
        return None

    def piece_hazard(self, label, name, at, p):
        """Thorns: each touch costs `damage` health, or ends the run ("kill")."""
        x, y, z0 = at
        length, width = self.span(label, p, 0.6)
        height = float(p.get("height", 0.45))
        damage = p.get("damage", 35)
        zone = {"type": "CourseZone", "effect": "kill"} if damage == "kill" else None
        if zone is None:
            if not isinstance(damage, int) or damage <= 0:
                self.fail(label, "\"damage\" must be a whole number above 0 or \"kill\"")
            zone = {"type": "CourseZone", "effect": "damage", "damage": damage}
        self.objects.append(self.obj(name, (x, y + height / 2, z0 + length / 2),
                                     (width, height, length), components=[
            self.mesh("box", "hazard"),
            {"type": "Collider", "shape": "box", "isTrigger": True}, zone]))
        return None

    def piece_tree(self, label, name, at, p):
        """A tree beside the course (looks only)."""
        x, y, z = at
        h = float(p.get("height", 3.0))
        self.objects.append(self.obj(name, (x, y, z), children=[
            self.cylinder("Trunk", (0, 0, 0), h, 0.45, "trunk"),
            self.obj("Crown", (0, h + 0.6, 0), (2.2, 2.0, 2.2),
                     components=[self.mesh("sphere", "crown")])]))
        return None

    # ---------------------------------------------------------------- route

    def jump_reach(self, dy):
        v0 = math.sqrt(2 * GRAVITY * JUMP_HEIGHT)
        disc = v0 * v0 - 2 * GRAVITY * dy
        if disc < 0:
            return 0.0
        return RUN_SPEED * (v0 + math.sqrt(disc)) / GRAVITY

    def link(self, label, prev, nxt, nxt_label):
        """The move from one floor to the next: walk on, drop, or jump (checked to be makeable)."""
        px, py, _, pz1 = prev["floor"]
        nx, ny, nz0, _ = nxt["floor"]
        gap = nz0 - pz1
        dy = ny - py
        if gap < -0.05:
            self.fail(nxt_label, "starts %.2f m before the previous floor ends" % -gap)
        if gap <= 0.05 and abs(dy) <= 0.25 and abs(nx - px) < 0.3:
            return []  # one floor runs on into the next
        if gap <= 0.05 and dy < 0:
            return [("run", (nx, ny, nz0 + LANDING))]
        need = math.hypot(gap + TAKE_OFF + LANDING * 0.5, nx - px)
        reach = self.jump_reach(dy)
        if need > 0.9 * reach:
            self.fail(nxt_label, "a jump of %.2f m ahead, %.2f m aside and %.2f m up cannot be "
                      "made (%.2f m of flight needed, %.2f m within reach)"
                      % (gap, nx - px, dy, need, 0.9 * reach))
        return None  # jump

    def check_landing(self, label, exit_point, floor, width):
        """A ladder or rope sets the runner down where it ends: that spot must be on the next
        floor, or the runner drops into the water with nothing a player could do about it."""
        if width is None:
            return
        ex, ey, ez = exit_point
        nx, ny, nz0, nz1 = floor
        if abs(ex - nx) <= width / 2 and nz0 - 0.05 <= ez <= nz1 and ey >= ny - 0.05:
            return
        self.fail(label, "the ladder or rope before it sets the runner down at %s, not on this "
                  "floor (x %.2f +- %.2f, z %.2f to %.2f, top %.2f)"
                  % (r3(exit_point), nx, width / 2, nz0, nz1, ny))

    def build_route(self, steps):
        route = []
        prev = None
        widths = {label: w for label, _, _, _, _, w in self.floors}
        for label, step in steps:
            if step is None:
                continue
            if prev is not None and prev.get("lands") and "floor" in step and not step.get(
                    "connector"):
                self.check_landing(label, prev["exit"], step["floor"], widths.get(label))
            if prev is not None and "floor" in prev and not step.get("connector") and not prev.get(
                    "lands"):
                move = self.link(label, prev, step, label)
                if move is None:
                    action, pt = route[-1]
                    px, py, _, pz1 = prev["floor"]
                    route[-1] = ("jump", (px, py, pz1 - TAKE_OFF))
                    nx, ny, nz0, _ = step["floor"]
                    route.append(("run", (nx, ny, nz0 + LANDING)))
                else:
                    route.extend(move)
            for via in step.get("via", []):
                route.append(via)
            first = step["points"][0]
            if route and route[-1][0] == "run" and math.hypot(
                    route[-1][1][0] - first[1][0], route[-1][1][2] - first[1][2]) < 0.6:
                route.pop()  # the next move starts where this run ends
            route.extend(step["points"])
            if "exit" in step:
                # a ladder or rope sets the runner down on the next floor itself
                step = dict(step, lands=True, floor=(step["exit"][0], step["exit"][1],
                                                     step["exit"][2], step["exit"][2]))
            prev = step
        return route

    def check_route(self, route):
        """A runner standing at a route point (knees, waist, head) is inside no solid."""
        for i, (action, pt) in enumerate(route):
            for lift in (0.3, 0.9, 1.5):
                body = (pt[0], pt[1] + lift, pt[2])
                for label, lo, hi in self.solids:
                    if all(lo[k] + 0.05 < body[k] < hi[k] - 0.05 for k in range(3)):
                        self.fail("route point %d (%s at %s)" % (i + 1, action, r3(pt)),
                                  "lies inside %s" % label)

    # ---------------------------------------------------------------- the whole course

    def build(self):
        pieces = self.data.get("pieces")
        if not isinstance(pieces, list) or not pieces:
            self.fail("course", "\"pieces\" must be a non-empty list")
        if pieces[0].get("kind") != "start":
            self.fail("piece 1", "a course begins with its \"start\"")
        self.goal_count = 0
        self.cursor = None
        steps = []
        for i, p in enumerate(pieces):
            if not isinstance(p, dict):
                self.fail("piece %d" % (i + 1), "a piece is an object with a \"kind\"")
            step = self.piece(i, p)
            if step is not None:
                self.cursor = step.get("cursor", step.get("floor"))
                for v in p.get("via", []):
                    if not (isinstance(v, list) and len(v) == 4 and v[3] in (
                            "run", "jump", "crouch", "action", "climb")):
                        self.fail("piece %d" % (i + 1),
                                  "each \"via\" point is [x, y, z, action]")
                step["via"] = [(v[3], tuple(float(c) for c in v[:3])) for v in p.get("via", [])]
            name = p.get("name") or "%s%d" % (p["kind"].capitalize(), i + 1)
            steps.append(("piece %d \"%s\"" % (i + 1, name), step))
        self.free = bool(self.data.get("free", False))
        if self.free:
            if self.goal_count:
                self.fail("course", "a free run has no goal")
        elif self.goal_count != 1:
            self.fail("course", "a course has exactly one goal (found %d)" % self.goal_count)
        way = [p.get("kind") for p, (_, s) in zip(pieces, steps) if s is not None]
        if not self.free and way[-1] != "goal":
            self.fail("course", "the goal is the last piece of the way (pick-ups, hazards and "
                      "trees may follow it in the file)")
        for label, x, y, z0, z1, w in self.floors:
            if y < MIN_RAISED:
                self.fail(label, "stands %.2f m high: floors after the start stand at least "
                          "%.1f m over the water" % (y, MIN_RAISED))
        route = self.build_route(steps)
        self.check_route(route)
        self.add_water()
        root = {"name": self.name, "components": [{"type": "CourseRoute", "points": [
            {"to": r3(pt), "action": action} for action, pt in route]}],
            "children": self.objects}
        return root

    def add_water(self):
        xs = [x for _, x, _, _, _, _ in self.floors] or [0.0]
        z1 = max([f[4] for f in self.floors] or [self.start_end + 5])
        x0, x1 = min(xs) - 10, max(xs) + 10
        z0 = self.start_end
        cx, cz = (x0 + x1) / 2, (z0 + z1 + 6) / 2
        sx, sz = x1 - x0, z1 + 6 - z0
        # The plane mesh is 10 m across at scale 1.
        self.objects.append(self.obj("Water", (cx, 0.04, cz), (sx / 10, 1, sz / 10),
                                     components=[self.mesh("plane", "water")]))
        if self.free:
            # The free run has no level to fail: a fall puts the runner back at the start.
            self.objects.append(self.obj("Spawn", (0, 0, 0)))
            fall = {"type": "CourseZone", "effect": "respawn",
                    "respawnAt": self.path_of("Spawn")}
        else:
            fall = {"type": "CourseZone", "effect": "kill"}
        # Its top lies under the start's, so a runner at the start's edge stands clear of it.
        self.objects.append(self.trigger("WaterKill", (cx, -1.0, cz), (sx, 1.4, sz), [fall]))
        # The pit's bottom, under the water: a runner that falls in comes to rest there, so the
        # camera behind it stays above the surface while the level fails.
        self.objects.append(self.obj("PitFloor", (cx, -1.7, cz), components=[
            {"type": "Collider", "shape": "box", "size": r3((sx, 1.0, sz))}]))
        # Anything that still falls (off the side of the start) ends below the forest floor.
        self.objects.append(self.trigger("DeepKill", (cx, -8, cz), (sx + 60, 4, sz + 60),
                                         [dict(fall)]))


def course_files(folder):
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".json"))


def render(path):
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f)
        except json.JSONDecodeError as e:
            raise CourseError("%s: not JSON: %s" % (os.path.relpath(path, ROOT), e))
    if not isinstance(data, dict):
        raise CourseError("%s: a course file is one JSON object" % os.path.relpath(path, ROOT))
    b = Builder(path, data)
    return b.name, json.dumps(b.build(), indent=1) + "\n"


def option(argv, name, default):
    if name in argv:
        i = argv.index(name)
        if i + 1 < len(argv):
            return argv[i + 1]
    return default


def main(argv):
    check = "--check" in argv[1:]
    courses = option(argv, "--courses", COURSES)
    templates = option(argv, "--templates", TEMPLATES)
    stale, failed = [], False
    for path in course_files(courses):
        try:
            name, text = render(path)
        except CourseError as e:
            print("course error: %s" % e, file=sys.stderr)
            failed = True
            continue
        out = os.path.join(templates, name + ".json")
        old = None
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(os.path.relpath(out, ROOT))
        else:
            with open(out, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote " + os.path.relpath(out, ROOT))
    for s in stale:
        print("out of date: %s (run tools/make_courses.py)" % s, file=sys.stderr)
    return 1 if failed or stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
