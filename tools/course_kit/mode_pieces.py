"""The pieces each look has of its own: the desert's sinking and crumbling slabs, the warehouse's
belts and shuttling crates, the forest's stumps and rafts. A piece of one look in a course of
another is refused."""
import math

from .checks import number, quoted

SINKING_TOP = "#8c9878"      # mossy, wet stone: not the dry stone of the decks round it
SINKING_PONTOON = "#4f5a48"
CRUMBLING_TOP = "#b07a48"
CRUMBLING_CHIP = "#7d5230"
CRACK = "#2e1d10"
# A crack across a crumbling slab, (across, along) of the deck, with two branches folded in (it
# doubles back along them), and the chips lying loose beside it.
CRACK_PATH = [(-0.5, -0.12), (-0.36, 0.02), (-0.2, -0.04), (-0.12, 0.22), (-0.16, 0.42),
              (-0.12, 0.22), (-0.2, -0.04), (0.02, 0.06), (0.14, -0.18), (0.08, -0.5),
              (0.14, -0.18), (0.02, 0.06), (0.22, 0.14), (0.36, 0.04), (0.5, 0.1)]
CHIPS = [(-0.3, 0.12, 0.09), (0.2, -0.02, 0.07), (0.3, 0.24, 0.06)]

OWN = {
    "sinking": "desert", "crumbling": "desert",
    "belt": "warehouse", "shuttle": "warehouse",
    "stump": "forest", "raft": "forest",
}


class ModePieces:
    def field(self, label, p, key, default, lo, hi):
        v = p.get(key, default)
        if not (number(v) and lo <= v <= hi):
            self.fail(label, "\"%s\" must be a number from %g to %g, got %s" % (key, lo, hi, quoted(v)))
        return float(v)

    def own_piece(self, label, kind):
        if self.look != OWN[kind]:
            self.fail(label, "a %s piece belongs to the %s courses, not the %s" %
                      (kind, OWN[kind], self.look))

    def deck_floor(self, label, x, y, z0, length, width, sinks=0.0, points=None):
        self.floor(label, x, y, z0, length, width)
        step = {"floor": (x, y, z0, z0 + length),
                "points": points or [("run", (x, y, z0 + length - 0.3))]}
        if sinks:
            step["sinks"] = sinks
        return step

    def sensor(self, component):
        """A trigger just over a deck's top that tells `component` when the runner stands on it:
        a child of the deck, in its scaled space (the deck's box is 1 across there, its top at
        0.5, and the deck is 0.5 m thick)."""
        return self.obj("Sensor", (0, 1.2, 0), components=[
            {"type": "Collider", "shape": "box", "size": [1, 1.0, 1], "isTrigger": True},
            component])

    def piece_sinking(self, label, name, at, p):
        """A slab in the oasis that sinks while stood on and rises once left. It looks afloat
        before anyone steps on it: mossy wet stone on a dark pontoon that goes down into the
        water, with ripples round it on the surface."""
        self.own_piece(label, "sinking")
        x, y, z0 = at
        length, width = self.span(label, p, 2.5)
        depth = self.field(label, p, "depth", 0.5, 0.1, max(0.1, y - 0.3))
        deck = self.floor_box(label, name, x, y, z0, length, width, SINKING_TOP)
        deck["components"][1]["kinematic"] = True
        # The pontoon hangs from the slab (in its scaled space: 1 across, its bottom at -0.5, the
        # slab 0.5 m thick) down past the water, so it sinks with it and never shows its foot.
        drop = (y - 0.5) + 0.4
        pontoon = self.obj("Pontoon", (0, -0.5 - drop, 0), (0.86, drop * 2, 0.86),
                           components=[self.mesh("box", SINKING_PONTOON)])
        deck["children"] = [self.sensor({
            "type": "SinkingPlatform", "depth": depth, "sinkSpeed": 0.35, "riseSpeed": 0.5}),
            pontoon]
        self.objects.append(deck)
        self.objects.extend(self.ripples(name, x, z0 + length / 2, width * 0.86, length * 0.86))
        return self.deck_floor(label, x, y, z0, length, width, sinks=depth)

    def ripples(self, name, x, z, width, length):
        """Two broken pale rings on the water round a floating thing (looks only): dashes with
        gaps, the outer ring's shifted along, so they read as ripples rather than an outline."""
        out = []
        band = 0.07
        for ring, gap in enumerate((0.18, 0.5)):
            w, l = width + 2 * gap, length + 2 * gap
            sides = [("N", (x, z + l / 2), w, True), ("S", (x, z - l / 2), w, True),
                     ("E", (x + w / 2, z), l, False), ("W", (x - w / 2, z), l, False)]
            for side, (cx, cz), span, across in sides:
                count = max(2, int(span / 0.8))
                step = span / count
                shift = 0.5 * step * ring
                for i in range(count):
                    at = -span / 2 + (i + 0.5) * step + shift
                    if at > span / 2:
                        at -= span
                    dash = step * 0.6
                    px, pz = (cx + at, cz) if across else (cx, cz + at)
                    sx, sz = (dash, band) if across else (band, dash)
                    # The plane mesh is 10 m across at scale 1.
                    out.append(self.obj("%sRipple%d%s%d" % (name, ring + 1, side, i + 1),
                                        (px, 0.065, pz), (sx / 10, 1, sz / 10),
                                        components=[self.mesh("plane", "glint")]))
        return out

    def piece_crumbling(self, label, name, at, p):
        """A cracked slab that gives way a moment after it is first stood on, then comes back.
        Its cracks and loose chips show from the first sight of it, and go with it."""
        self.own_piece(label, "crumbling")
        x, y, z0 = at
        length, width = self.span(label, p, 2.2)
        delay = self.field(label, p, "delay", 0.9, 0.5, 5)
        deck = self.floor_box(label, name, x, y, z0, length, width, CRUMBLING_TOP)
        deck["children"] = [self.sensor(
            {"type": "CrumblingPlatform", "delay": delay, "returnAfter": 3.0})]
        deck["children"].extend(self.cracks(width, length))
        self.objects.append(deck)
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        return self.deck_floor(label, x, y, z0, length, width)

    def cracks(self, width, length, thick=0.5):
        """Dark cracks across a deck's top and down its near face, and chips lying loose by them:
        children of the deck, in its scaled space (1 across, its top at 0.5)."""
        out = []
        line = 0.05  # metres wide
        for i, (a, b) in enumerate(zip(CRACK_PATH[:-1], CRACK_PATH[1:])):
            out.append(self.crack(i, a, b, width, length, line, thick))
        for i, (u, v, size) in enumerate(CHIPS):
            out.append(self.obj("Chip%d" % (i + 1), (u, 0.5 + size / thick / 2, v),
                                (size / width, size / thick, size / length),
                                components=[self.mesh("box", CRUMBLING_CHIP)]))
        # Down the near face from where the crack's branch meets it: the slab split through.
        for i, (u, top, bottom) in enumerate(((0.08, 0.5, 0.0), (0.12, 0.0, -0.5))):
            out.append(self.obj("FaceCrack%d" % (i + 1), (u, (top + bottom) / 2, -0.5),
                                (line / width, top - bottom, 0.02 / length),
                                components=[self.mesh("box", CRACK)]))
        return out

    def crack(self, i, a, b, width, length, line, thick):
        """One straight stretch of a crack from a to b ((across, along), each -0.5..0.5 of the
        deck): turned in the deck's scaled space so that in the world it runs from a to b."""
        (u0, v0), (u1, v1) = a, b
        du, dv = (u1 - u0) * width, (v1 - v0) * length  # metres
        reach = math.hypot(du, dv)
        # In the scaled space a direction (du, dv) in metres is (du / width, dv / length).
        su, sv = du / width, dv / length
        turn = math.degrees(math.atan2(su, sv))
        span = math.hypot(su, sv)
        # The scaled space shears a turned box into a parallelogram; its width square to the run
        # is width * length * across * span / reach metres, which is to be `line`.
        across = line * reach / (width * length * span)
        return self.obj("Crack%d" % (i + 1), ((u0 + u1) / 2, 0.5 + 0.01 / thick, (v0 + v1) / 2),
                        (across, 0.02 / thick, span), rot=(0, turn, 0),
                        components=[self.mesh("box", CRACK)])

    def piece_belt(self, label, name, at, p):
        """A conveyor belt that carries whoever stands on it along the course at `speed` m/s
        (against the runner when negative)."""
        self.own_piece(label, "belt")
        x, y, z0 = at
        length, width = self.span(label, p, 6.0)
        speed = self.field(label, p, "speed", 1.2, -2.5, 2.5)
        if speed == 0:
            self.fail(label, "a belt with \"speed\" 0 is a platform")
        deck = self.floor_box(label, name, x, y, z0, length, width, "#30343a")
        deck["components"][1]["surfaceVelocity"] = [0, 0, speed]
        # Yellow stripes across the dark belt, so a player reads it as a belt before stepping on.
        marks = []
        count = max(2, int(length / 1.2))
        for i in range(count):
            marks.append(self.obj("%sStripe%d" % (name, i + 1),
                                  (x, y + 0.01, z0 + (i + 0.5) * length / count),
                                  (width * 0.6, 0.02, 0.12),
                                  components=[self.mesh("box", "#e8c21e")]))
        self.objects.append(deck)
        self.objects.extend(marks)
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        return self.deck_floor(label, x, y, z0, length, width)

    def piece_shuttle(self, label, name, at, p):
        """A crate riding a mover to and fro across the way (`travel` metres along x, every
        `period` seconds); the runner lands on it and is carried while it stands there."""
        self.own_piece(label, "shuttle")
        x, y, z0 = at
        length, width = self.span(label, p, 2.2)
        travel = self.field(label, p, "travel", 1.2, 0.2, max(0.2, width - 1.0))
        period = self.field(label, p, "period", 3.0, 1.5, 10)
        deck = self.floor_box(label, name, x - travel / 2, y, z0, length, width, "deck")
        deck["components"][1]["kinematic"] = True
        deck["components"].append({"type": "SlidingMover", "travel": [travel, 0, 0],
                                   "period": period})
        self.objects.append(deck)
        # The landing spot stays on the crate wherever it is: the route's checks see only the
        # part of it that never moves off the way.
        return self.deck_floor(label, x, y, z0, length, width - travel)

    def piece_stump(self, label, name, at, p):
        """A round tree stump to hop onto."""
        self.own_piece(label, "stump")
        x, y, z0 = at
        diameter = self.field(label, p, "diameter", 1.4, 0.7, 3)
        c = (x, y / 2, z0 + diameter / 2)
        self.solids.append((label, [x - diameter / 2, 0, z0], [x + diameter / 2, y, z0 + diameter]))
        self.objects.append(self.obj(name, c, (diameter, y / 2, diameter), components=[
            self.mesh("cylinder", "trunk"),
            {"type": "Collider", "shape": "cylinder", "radius": 0.5, "height": 2.0}],
            children=[self.obj("Rings", (0, 1.0, 0), (0.8, 0.01, 0.8),
                               components=[self.mesh("cylinder", "#c49a5a")])]))
        return self.deck_floor(label, x, y, z0, diameter, diameter,
                               points=[("run", (x, y, z0 + diameter / 2))])

    def piece_raft(self, label, name, at, p):
        """A log raft on the river, bobbing up and down (`bob` metres every 2.6 s)."""
        self.own_piece(label, "raft")
        x, y, z0 = at
        length, width = self.span(label, p, 3.0)
        bob = self.field(label, p, "bob", 0.25, 0.05, max(0.05, y - 0.3))
        deck = self.floor_box(label, name, x, y, z0, length, width, "log")
        deck["components"][1]["kinematic"] = True
        deck["components"].append({"type": "SlidingMover", "travel": [0, -bob, 0],
                                   "period": 2.6})
        logs = [self.obj("Log%d" % (i + 1), (-0.5 + (i + 0.5) / 4, 0.5, 0), (0.22, 0.12, 1.0),
                         components=[self.mesh("box", "#5a3b22")]) for i in range(4)]
        deck["children"] = logs
        self.objects.append(deck)
        return self.deck_floor(label, x, y, z0, length, width, sinks=bob)
