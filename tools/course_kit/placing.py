"""Which piece a course file entry is, its checked common fields, and where it goes when it gives
no "at"."""
import math


class Placing:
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
