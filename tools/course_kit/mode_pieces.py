"""The pieces each look has of its own: the desert's sinking and crumbling slabs, the warehouse's
belts and shuttling crates, the forest's stumps and rafts. A piece of one look in a course of
another is refused."""
from .checks import number, quoted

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
        """A slab in the oasis that sinks while stood on and rises once left."""
        self.own_piece(label, "sinking")
        x, y, z0 = at
        length, width = self.span(label, p, 2.5)
        depth = self.field(label, p, "depth", 0.5, 0.1, max(0.1, y - 0.3))
        deck = self.floor_box(label, name, x, y, z0, length, width, "stone")
        deck["components"][1]["kinematic"] = True
        deck["children"] = [self.sensor({
            "type": "SinkingPlatform", "depth": depth, "sinkSpeed": 0.35, "riseSpeed": 0.5})]
        self.objects.append(deck)
        return self.deck_floor(label, x, y, z0, length, width, sinks=depth)

    def piece_crumbling(self, label, name, at, p):
        """A cracked slab that gives way a moment after it is first stood on, then comes back."""
        self.own_piece(label, "crumbling")
        x, y, z0 = at
        length, width = self.span(label, p, 2.2)
        delay = self.field(label, p, "delay", 0.9, 0.5, 5)
        deck = self.floor_box(label, name, x, y, z0, length, width, "#a0764a")
        deck["children"] = [self.sensor(
            {"type": "CrumblingPlatform", "delay": delay, "returnAfter": 3.0})]
        self.objects.append(deck)
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        return self.deck_floor(label, x, y, z0, length, width)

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
