"""The pieces off the way: pick-ups, hazards, trees."""


class SidePieces:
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
        """Thorns: each touch costs `damage` health; or a kill block, which ends the run."""
        x, y, z0 = at
        length, width = self.span(label, p, 0.6)
        height = float(p.get("height", 0.45))
        damage = p.get("damage", 35)
        if damage == "kill":
            # A kill block: striped in the colours of danger, unlike anything else on a course.
            zone = {"type": "CourseZone", "effect": "kill", "cause": "killBlock"}
            self.objects.append(self.obj(name, (x, y + height / 2, z0 + length / 2),
                                         (width, height, length), components=[
                {"type": "MeshRenderer", "mesh": "box", "color": "#ffffff",
                 "texture": "stripes"},
                {"type": "Collider", "shape": "box", "isTrigger": True}, zone]))
            return None
        if not isinstance(damage, int) or damage <= 0:
            self.fail(label, "\"damage\" must be a whole number above 0 or \"kill\"")
        zone = {"type": "CourseZone", "effect": "damage", "damage": damage, "cause": "thorns"}
        self.objects.append(self.thorn_strip(name, (x, y, z0), width, length, height, zone,
                                             from_near_edge=True))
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
