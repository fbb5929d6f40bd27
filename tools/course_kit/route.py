"""The route the bot and a player follow, made from the pieces' floors and points, with the checks
that every move on it can be made."""
import math

from .runner import GRAVITY, JUMP_HEIGHT, LANDING, RUN_SPEED, TAKE_OFF
from .shapes import r3


class Route:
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
        # A floor that sinks or bobs may be that much lower when the runner takes off from it.
        dy = ny - (py - prev.get("sinks", 0.0))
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
