"""Which piece a course file entry is, its checked common fields, and where it goes when it gives
no "at"."""
from .checks import MAX_COORD, MAX_DAMAGE, MAX_SIZE, number, quoted


class Placing:
    def piece(self, index, p):
        kind = p.get("kind")
        if not isinstance(kind, str):
            kind = None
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
        if not (isinstance(at, list) and len(at) == 3 and all(number(v) for v in at)):
            self.fail(label, "\"at\" must be three finite numbers [x, y, z]")
        for key in ("length", "width", "height", "rise"):
            v = p.get(key)
            if v is not None and not number(v):
                self.fail(label, "\"%s\" must be a finite number, at most %g either way, got %s"
                          % (key, MAX_COORD, quoted(v)))
        for key in ("length", "width", "height"):
            if key in p and not 0 < p[key] <= MAX_SIZE:
                self.fail(label, "\"%s\" must be above zero and at most %g m, got %s"
                          % (key, MAX_SIZE, p[key]))
        damage = p.get("damage")
        if damage is not None and damage != "kill" and not (
                number(damage) and isinstance(damage, int) and 0 < damage <= MAX_DAMAGE):
            self.fail(label, "\"damage\" must be a whole number from 1 to %d or \"kill\", got %s"
                      % (MAX_DAMAGE, quoted(damage)))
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
            if not number(v):
                self.fail(label, "\"%s\" must be a finite number, at most %g either way, got %s"
                          % (key, MAX_COORD, quoted(v)))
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
