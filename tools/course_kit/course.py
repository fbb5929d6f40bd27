"""One course file made into its level template: the pieces in order, the route through them, the
water under them."""
import json
import os

from .checks import PIECE_NAME, TEMPLATE_NAME, colour, number, quoted
from .floor_pieces import FloorPieces
from .looks import PALETTES
from .medals import Medals
from .mode_pieces import ModePieces
from .passage_pieces import PassagePieces
from .placing import Placing
from .route import Route
from .runner import MIN_RAISED
from .shapes import Shapes, r3
from .side_pieces import SidePieces

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class CourseError(Exception):
    pass


class Builder(Shapes, Placing, FloorPieces, PassagePieces, SidePieces, ModePieces, Route, Medals):
    def __init__(self, path, data):
        self.path = os.path.relpath(path, ROOT)
        self.data = data
        self.name = data.get("template") or os.path.splitext(os.path.basename(path))[0]
        if not isinstance(self.name, str) or not TEMPLATE_NAME.match(self.name):
            self.fail("\"template\"" if "template" in data else "course",
                      "the template name %s is not a plain file name (letters, digits, _ and -)"
                      % quoted(self.name))
        look = data.get("look", "forest")
        if not isinstance(look, str) or look not in PALETTES:
            self.fail("\"look\"", "unknown look %s (one of %s)" % (quoted(look), ", ".join(PALETTES)))
        palette = data.get("palette", {})
        if not isinstance(palette, dict):
            self.fail("\"palette\"", "an object of part names and colours")
        for part, value in palette.items():
            if not colour(value):
                self.fail("\"palette\" \"%s\"" % part, "%s is not a colour (\"#rrggbb\")"
                          % quoted(value))
        free = data.get("free", False)
        if not isinstance(free, bool):
            self.fail("\"free\"", "true or false, got %s" % quoted(free))
        self.look = look
        self.colors = dict(PALETTES[look], **palette)
        self.objects = []
        self.route = []
        self.solids = []  # (piece label, min, max) of everything a runner cannot stand inside
        self.floors = []  # (label, x, y, z0, z1, width) of the raised floors, for the water
        self.names = set()

    def fail(self, where, why):
        raise CourseError("%s: %s: %s" % (self.path, where, why))

    def build(self):
        pieces = self.data.get("pieces")
        if not isinstance(pieces, list) or not pieces:
            self.fail("course", "\"pieces\" must be a non-empty list")
        for i, p in enumerate(pieces):
            if not isinstance(p, dict):
                self.fail("piece %d" % (i + 1), "a piece is an object with a \"kind\"")
            name = p.get("name")
            if name is not None and (not isinstance(name, str) or not PIECE_NAME.match(name)):
                self.fail("piece %d \"name\"" % (i + 1), "%s is not a plain object name (letters, "
                          "digits, spaces, _ and -)" % quoted(name))
        if pieces[0].get("kind") != "start":
            self.fail("piece 1", "a course begins with its \"start\"")
        self.goal_count = 0
        self.cursor = None
        self.before = None  # the kind of the previous piece of the way
        steps = []
        for i, p in enumerate(pieces):
            if not isinstance(p, dict):
                self.fail("piece %d" % (i + 1), "a piece is an object with a \"kind\"")
            step = self.piece(i, p)
            if step is not None:
                self.before = p.get("kind")
                self.cursor = step.get("cursor", step.get("floor"))
                via = p.get("via", [])
                if not isinstance(via, list):
                    self.fail("piece %d" % (i + 1), "\"via\" lists points [x, y, z, action]")
                for v in via:
                    if not (isinstance(v, list) and len(v) == 4 and all(
                            number(c) for c in v[:3]) and v[3] in (
                            "run", "jump", "crouch", "action", "climb")):
                        self.fail("piece %d" % (i + 1),
                                  "each \"via\" point is [x, y, z, action]")
                step["via"] = [(v[3], tuple(float(c) for c in v[:3])) for v in p.get("via", [])]
            name = p.get("name") or "%s%d" % (p["kind"].capitalize(), i + 1)
            steps.append(("piece %d \"%s\"" % (i + 1, name), step))
        self.free = self.data.get("free", False)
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
        # The hash covers everything the course is made of; the medal times are not part of it.
        medals = self.medal_component(ROOT, json.dumps(root, indent=1))
        if medals is not None:
            root["components"].append(medals)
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
            fall = {"type": "CourseZone", "effect": "kill", "cause": "water"}
        self.objects.extend(self.glints(x0, x1, z0, z0 + sz))
        # Its top lies under the start's, so a runner at the start's edge stands clear of it.
        self.objects.append(self.trigger("WaterKill", (cx, -1.0, cz), (sx, 1.4, sz), [fall]))
        # The pit's bottom, under the water: a runner that falls in comes to rest there, so the
        # camera behind it stays above the surface while the level fails.
        self.objects.append(self.obj("PitFloor", (cx, -1.7, cz), components=[
            {"type": "Collider", "shape": "box", "size": r3((sx, 1.0, sz))}]))
        # Anything that still falls (off the side of the start) ends below the forest floor.
        deep = dict(fall)
        if not self.free:
            deep["cause"] = "fall"
        self.objects.append(self.trigger("DeepKill", (cx, -8, cz), (sx + 60, 4, sz + 60),
                                         [deep]))

    def glints(self, x0, x1, z0, z1):
        """Pale streaks of light on the water, so its surface reads as water, not as ground."""
        out = []
        rows = max(1, int((z1 - z0) / 7.0))
        cols = max(1, int((x1 - x0) / 6.0))
        for i in range(rows):
            for j in range(cols):
                # A fixed scatter (no random numbers: the templates are rebuilt identically).
                k = (i * 7 + j * 13) % 11
                x = x0 + (j + 0.2 + 0.06 * k) * (x1 - x0) / cols
                z = z0 + (i + 0.1 + 0.07 * ((k * 5) % 11)) * (z1 - z0) / rows
                length = 1.4 + 0.25 * (k % 5)
                out.append(self.obj("Glint%d_%d" % (i, j), (x, 0.06, z), (length / 10, 1, 0.018),
                                    components=[self.mesh("plane", "glint")]))
        return out


OFF_THE_WAY = ("pickup", "hazard", "tree")


def opening(data):
    """What a player meets first: the kinds of the first three pieces of the way after the start
    (None for a free run, which is no level). No two levels may open alike."""
    if not isinstance(data, dict) or data.get("free"):
        return None
    pieces = data.get("pieces")
    if not isinstance(pieces, list):
        return None
    way = [p.get("kind") for p in pieces if isinstance(p, dict) and p.get("kind") not in OFF_THE_WAY]
    return tuple(way[1:4])


def course_files(folder):
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".json"))


def render(path):
    where = os.path.relpath(path, ROOT)
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        raise CourseError("%s: cannot be read: %s" % (where, e.strerror or e))
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        raise CourseError("%s: not UTF-8 text (byte %d)" % (where, e.start))
    try:
        data = json.loads(text)
    except json.JSONDecodeError as e:
        raise CourseError("%s: not JSON: %s" % (where, e))
    except RecursionError:
        raise CourseError("%s: not JSON this kit reads: nested too deep" % where)
    if not isinstance(data, dict):
        raise CourseError("%s: a course file is one JSON object" % where)
    b = Builder(path, data)
    return b.name, json.dumps(b.build(), indent=1) + "\n"
