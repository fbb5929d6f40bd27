"""The pieces the runner runs along or onto: the start, decks, beams, climbable walls, the goal."""
from .checks import colour, number, quoted
from .runner import MIN_RAISED

# The pieces the runner leaves at a standstill onto the next floor.
STANDSTILL_EXITS = ("ladder", "bars", "rope", "crawl")


class FloorPieces:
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
        if not (isinstance(look, str) and (look in self.colors or colour(look))):
            self.fail(label, "\"look\" names a part of the palette or a colour, got %s"
                      % quoted(look))
        self.objects.append(self.floor_box(label, name, x, y, z0, length, width, look))
        self.objects.extend(self.stilts(name, x, y, z0, length, width))
        self.floor(label, x, y, z0, length, width)
        points = []
        # Thorn strips across the deck, jumped over: `thorns` lists where (metres from its start).
        thorns = p.get("thorns", [])
        if not isinstance(thorns, list):
            self.fail(label, "\"thorns\" lists distances from the start of the piece")
        # Off a ladder, the bars, a rope or a crawl the runner sets off from a standstill close
        # to the deck's start: a strip there left a player's jump a few hundredths of a second.
        standstill = getattr(self, "before", None) in STANDSTILL_EXITS
        run_up = 3.0 if standstill else 1.5
        for i, t in enumerate(thorns):
            if not number(t) or t < run_up or t + 2.9 > length:
                self.fail(label, "thorns at %s: a strip needs %.1f m of run-up%s and 2.9 m to "
                          "land on the %.1f m deck" % (t, run_up, " off the %s before it" %
                                                       self.before if standstill else "", length))
            self.objects.append(self.thorn_strip("%sThorns%d" % (name, i + 1),
                                                 (x, y, z0 + t), width, 0.5, 0.45, {
                "type": "CourseZone", "effect": "damage", "damage": 35, "cause": "thorns"}))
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
