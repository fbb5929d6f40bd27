"""The pieces that take the runner across or through in a move of their own: monkey bars, crouch
passages, crawl tunnels, ladders, ropes."""


class PassagePieces:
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
            # Deep and wide, reaching back over the floor before the mouth: the action button
            # works from a step away, not only on the spot.
            self.trigger("Way", (0, y + 0.6, 0.5), (2.2, 1.2, 1.8), [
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

    def piece_ladder(self, label, name, at, p):
        """A ladder up the near face of the next floor (at: its foot, z at that face)."""
        x, y, z0 = at
        height = float(p.get("height", 2.5))
        top = y + height
        children = [
            # A grab from a step back or aside: the move first comes to the ladder's foot.
            self.trigger("Foot", (0, y + 1.0, -0.45), (2.2, 2.0, 2.0), [
                {"type": "LadderZone", "end": self.path_of(name, "Foot", "Top"), "speed": 2.0}]),
            self.trigger("Head", (0, top + 0.9, 0.7), (1.2, 1.8, 0.8),
                         [{"type": "LadderZone", "exitEnd": True}]),
        ]
        children[0]["children"] = [self.obj("Top", (0, height + 0.05 - 1.0, 1.15))]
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
            # From a step back or aside, and for a moment past the edge (a runner that ran off
            # it reaches for the rope as it falls).
            self.trigger("Grab", (0, y + 0.6, -0.45), (2.2, 2.4, 2.0), [
                {"type": "RopeZone", "end": self.path_of(name, "Grab", "Land"), "speed": 3.0}]),
            self.trigger("Let", (0, y + rise + 0.9, length + 0.6), (1.2, 1.8, 0.8),
                         [{"type": "RopeZone", "exitEnd": True}]),
            # Solid, though thin and high over the gap: the camera's sphere keeps out of it.
            self.obj("Line", (0, high, length / 2), (0.06, 0.06, length + 1.0),
                     components=[self.mesh("box", "rope"), {"type": "Collider", "shape": "box"}]),
        ]
        children[0]["children"] = [self.obj("Land", (0, rise + 0.05 - 0.6, length + 0.6 + 0.45))]
        for i, z in enumerate((-0.5, length + 0.5)):
            children.append(self.cylinder("Pole%d" % (i + 1), (0.7, 0, z), high + 0.2, 0.15, "post"))
        self.objects.append(self.obj(name, (x, 0, z0), children=children))
        return {"exit": (x, y + rise, z0 + length + 0.6), "entry_y": y, "connector": True,
                "cursor": (x, y + rise, z0 + length, z0 + length),
                "points": [("action", (x, y, z0 - 0.45))]}
