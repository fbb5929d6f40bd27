"""The objects pieces are made of: boxes, cylinders, triggers, with the solids and floors they
add for the course's checks."""
from .runner import MIN_RAISED


def r3(v):
    return [round(float(x), 3) for x in v]


class Shapes:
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

    def thorn_strip(self, name, foot, width, length, height, zone, from_near_edge=False):
        """A trigger of thorns: a dark bed with pale spikes standing up from it, so a strip reads as
        something sharp. `foot` is the middle of its near edge (or of its centre line) on the
        surface it stands on."""
        x, y, z = foot
        zc = z + length / 2 if from_near_edge else z
        bed = 0.12
        children = [self.obj("Bed", (0, -height / 2 + bed / 2, 0), (width, bed, length),
                             components=[self.mesh("box", "hazard")])]
        size = min(0.26, height / 1.7)
        across = max(2, int(round(width / 0.3)))
        rows = max(1, int(round(length / 0.28)))
        for r in range(rows):
            for c in range(across):
                sx = -width / 2 + (c + 0.5 + (0.25 if r % 2 else -0.25) * 0.5) * width / across
                sz = -length / 2 + (r + 0.5) * length / rows
                # A cube stood on a corner: its far corner points straight up.
                children.append(self.obj("Spike%d_%d" % (r, c),
                                         (sx, -height / 2 + bed + 0.35 * size, sz),
                                         (size, size, size), (-35.264, 0, 45),
                                         components=[self.mesh("box", "spike")]))
        # The zone's object is unscaled so that its children keep their own sizes.
        return self.obj(name, (x, y + height / 2, zc), components=[
            {"type": "Collider", "shape": "box", "size": r3((width, height, length)),
             "isTrigger": True}, zone], children=children)

    def path_of(self, *names):
        return "/".join((self.name,) + names)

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

    def fix_solids(self, label, x, z0, count):
        """The last `count` solids were made in a piece's own space: move them to the course."""
        for i in range(len(self.solids) - count, len(self.solids)):
            lab, lo, hi = self.solids[i]
            self.solids[i] = (lab, [lo[0] + x, lo[1], lo[2] + z0], [hi[0] + x, hi[1], hi[2] + z0])
