#!/usr/bin/env python3
"""Writes the shooting range's ten layouts (assets/templates/ShootingLayout1..10.json) and the
hit effects and floating points they use. Run it after changing a layout; the JSON is what the
game ships.

    tools/make_range_layouts.py              writes the templates into assets/templates
    tools/make_range_layouts.py --check      writes nothing; fails when a template is not what
                                             this file makes (run by ctest)
    --out DIR                                another folder
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # nothing cached beside the sources

from generated_files import GeneratedFiles  # noqa: E402

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates")

# Per level: (spare bullets, targets). The target score leaves out the best target's points: any
# one target may stay standing, so the hits a level needs are its targets less one (the count the
# HUD shows). A target is (kind, x, y, z, points, size,
# motion...): a "swing" board rocks on a rod under a frame (motion: swing in degrees, degrees per
# second), a "drone" hovers until the countdown starts and then flies off for good (motion: its
# velocity); boards and bottles stand still. Difficulty rises: fewer spare bullets, smaller and
# farther targets, more of them moving and faster.
LEVELS = [
    (3, [("board", -3, 1.6, 11, 20, 1.0), ("board", -1, 1.6, 11, 20, 1.0),
             ("board", 1, 1.6, 11, 20, 1.0), ("board", 3, 1.6, 11, 20, 1.0)]),
    (3, [("board", -3.5, 1.5, 11, 20, 0.9), ("swing", -1.2, 1.9, 12, 20, 0.9, 40, 30),
             ("board", 1.2, 1.4, 11, 20, 0.9), ("board", 3.5, 2.0, 12, 20, 0.9),
             ("bottle", 0, 1.2, 9, 20, 1.0)]),
    (2, [("board", -4, 1.8, 12, 20, 0.85), ("board", -2, 1.3, 12, 20, 0.85),
             ("swing", 0, 2.0, 13, 30, 0.8, 40, 35), ("board", 2, 1.3, 12, 20, 0.85),
             ("bottle", 4, 1.2, 10, 20, 1.0)]),
    (2, [("board", -4, 1.4, 12, 20, 0.85), ("bottle", -2, 1.1, 10, 20, 0.9),
             ("swing", 0, 2.0, 13, 30, 0.75, 50, 40), ("bottle", 2, 1.1, 10, 20, 0.9),
             ("board", 4, 1.4, 12, 20, 0.85), ("drone", 0.5, 3.2, 12, 30, 0.9, 0.6, 0.1, 0.3)]),
    (2, [("swing", -4.5, 1.8, 13, 20, 0.7, 50, 40), ("board", -2.5, 1.3, 12, 20, 0.7),
             ("drone", -1, 3.2, 13, 30, 0.8, -0.7, 0.1, 0.3),
             ("swing", 1, 2.1, 14, 30, 0.65, 50, 45),
             ("bottle", 2.5, 1.0, 10, 20, 0.8), ("board", 4.5, 1.6, 13, 20, 0.7)]),
    (1, [("bottle", -4, 1.0, 10, 20, 0.8), ("swing", -2.5, 2.1, 14, 30, 0.7, 50, 45),
             ("board", -0.8, 1.4, 13, 20, 0.7), ("drone", 1, 3.3, 14, 30, 0.8, 0.8, 0.1, 0.3),
             ("swing", 2.6, 2.0, 14, 30, 0.7, 50, 50), ("bottle", 4, 1.0, 10, 20, 0.8),
             ("drone", -3, 3.4, 15, 30, 0.8, -0.8, 0.1, 0.3)]),
    (1, [("swing", -5, 1.6, 14, 20, 0.65, 50, 50), ("bottle", -3, 1.0, 11, 20, 0.75),
             ("drone", -1.5, 3.3, 15, 30, 0.75, -0.9, 0.1, 0.3),
             ("swing", 0, 2.3, 15, 30, 0.6, 55, 50),
             ("drone", 1.8, 3.4, 15, 30, 0.75, 0.9, 0.1, 0.3),
             ("bottle", 3, 1.0, 11, 20, 0.75), ("swing", 5, 1.8, 14, 20, 0.65, 50, 55)]),
    (1, [("swing", -5, 2.1, 15, 30, 0.6, 55, 55), ("board", -3, 1.3, 14, 20, 0.6),
             ("bottle", -1.2, 1.0, 12, 20, 0.7), ("drone", 0.4, 3.4, 15, 30, 0.7, 1.0, 0.1, 0.4),
             ("bottle", 1.6, 1.0, 12, 20, 0.7), ("swing", 3, 2.3, 15, 30, 0.55, 55, 55),
             ("swing", 5, 1.6, 14, 20, 0.6, 50, 60),
             ("drone", -2.4, 3.6, 15, 30, 0.7, -1.0, 0.1, 0.4)]),
    (0, [("drone", -4.5, 3.3, 15, 30, 0.65, -1.1, 0.1, 0.4),
             ("swing", -3.5, 1.8, 15, 30, 0.55, 55, 60),
             ("bottle", -1.8, 1.0, 12, 20, 0.65), ("swing", -0.3, 2.5, 15, 30, 0.5, 55, 60),
             ("bottle", 1.2, 1.0, 12, 20, 0.65), ("drone", 2.5, 3.5, 15, 30, 0.65, 1.1, 0.1, 0.4),
             ("swing", 3.6, 1.8, 15, 30, 0.55, 60, 60), ("swing", 5.2, 2.3, 15, 30, 0.5, 60, 65)]),
    (0, [("drone", -5, 3.4, 15, 30, 0.6, -1.2, 0.1, 0.4),
            ("swing", -4, 1.7, 15, 30, 0.5, 60, 65),
            ("bottle", -2.4, 1.0, 12, 20, 0.6), ("drone", -1, 3.6, 15, 30, 0.6, -0.6, 0.1, 0.5),
            ("swing", 0.2, 2.4, 15, 30, 0.45, 60, 65), ("bottle", 1.6, 1.0, 12, 20, 0.6),
            ("swing", 2.8, 1.7, 15, 30, 0.45, 60, 70),
            ("drone", 3.8, 3.4, 15, 30, 0.6, 1.2, 0.1, 0.4),
            ("swing", 5.4, 2.3, 15, 30, 0.5, 60, 70)]),
]

ROD = 1.2  # a swing board hangs this far below its pivot
WOOD = "#c8874a"


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if tag:
        o["tag"] = tag
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(shape, color):
    return {"type": "MeshRenderer", "mesh": shape, "color": color}


def pieces(size, colors, count, spread):
    # Fragments of the target, in its own colours, about where it stood; ShatterPieces throws
    # them apart and drops them to the floor when they are shown.
    import math
    out = []
    for i in range(count):
        a = (i / count) * 6.283
        x = math.cos(a) * spread * size
        y = math.sin(a) * spread * size - 0.15 * size
        out.append(obj("Piece%d" % i, pos=[x, y, 0.05 * (i % 2)],
                       rot=[15 * (i + 1), 25 * i, 35 + 40 * i],
                       scale=[0.32 * size, 0.22 * size, 0.06],
                       comps=[mesh("box", colors[i % len(colors)])]))
    return out


def shards(size, colors, count, spread, pos=None):
    return obj("Shards", pos=pos, comps=[{"type": "ShatterPieces"}],
               children=pieces(size, colors, count, spread))


FACE = ["#e94f4f", "#ffffff", "#e94f4f", WOOD, "#ffffff"]
GLASS = ["#3fae6a", "#6fd39a", "#2f8a52"]
DRONE = ["#30343c", "#9aa7bd", "#30343c", "#ff5252"]


def board_face(base, size, points, broken_path, moving):
    d = 0.8 * size
    return obj("Face", rot=[90, 0, 0], scale=[d, 0.05, d], tag="Target", comps=[
        mesh("cylinder", "#e94f4f"),
        {"type": "Collider", "shape": "box", "kinematic": moving},
        {"type": "ScoreScript", "Score": points, "parent": base, "BrokenObj": broken_path}],
        children=[obj("Ring", pos=[0, 0.6, 0], scale=[0.6, 0.4, 0.6], comps=[mesh("cylinder", "#ffffff")]),
                  obj("Bull", pos=[0, 1.2, 0], scale=[0.25, 0.4, 0.25], comps=[mesh("cylinder", "#e94f4f")])])


def shootable(root, index, kind, x, y, z, points, size, *motion):
    """The target's own object (its ScoreScript's `parent`) and, for a swing, its frame, which
    stays when the board is shot away."""
    name = "%s%d" % (kind.capitalize(), index)
    base = "%s/%s" % (root, name)
    if kind == "swing":
        swing, speed = motion
        broken_path = base + "/Arm/Broken"
        face = board_face(base, size, points, broken_path, True)
        face["position"] = [0, -ROD, 0]
        rod = obj("Rod", pos=[0, -ROD / 2, 0], scale=[0.05, ROD / 2, 0.05],
                  comps=[mesh("cylinder", "#6b7a93")])
        broken = obj("Broken", active=False, children=[
            obj("RodStub", pos=[0, -ROD / 4, 0], scale=[0.05, ROD / 4, 0.05],
                comps=[mesh("cylinder", "#6b7a93")]),
            shards(size, FACE, 5, 0.35, pos=[0, -ROD, 0])])
        arm = obj("Arm", rot=[0, 0, -swing / 2.0], children=[rod, face, broken])
        target = obj(name, pos=[x, y + ROD, z], comps=[
            {"type": "PingPong", "rotateSpeed": speed, "rotationLimit": swing}], children=[arm])
        import math
        half = ROD * math.sin(math.radians(swing / 2.0)) + 0.4 * size + 0.35
        top = y + ROD + 0.05
        frame = obj("Frame%d" % index, pos=[x, 0, z], children=[
            obj("PostL", pos=[-half, top / 2, 0], scale=[0.07, top / 2, 0.07],
                comps=[mesh("cylinder", "#6b7a93")]),
            obj("PostR", pos=[half, top / 2, 0], scale=[0.07, top / 2, 0.07],
                comps=[mesh("cylinder", "#6b7a93")]),
            obj("Bar", pos=[0, top, 0], scale=[2 * half + 0.07, 0.07, 0.07],
                comps=[mesh("box", "#6b7a93")])])
        return target, frame
    if kind == "board":
        face = board_face(base, size, points, base + "/Broken", False)
        extra = [obj("Stand", pos=[0, -(y - 0.0) / 2 - 0.05, 0.05], scale=[0.08, y / 2, 0.08],
                     comps=[mesh("cylinder", "#6b7a93")])]
        broken = obj("Broken", active=False, children=[shards(size, FACE, 5, 0.35)] +
                     [obj("Stump", pos=[0, -(y / 2) - 0.05, 0.05], scale=[0.08, y / 2, 0.08],
                          comps=[mesh("cylinder", "#6b7a93")])])
        return obj(name, pos=[x, y, z], children=[face] + extra + [broken]), None
    if kind == "bottle":
        tag = "TargetBottle"
        face = obj("Face", scale=[0.22 * size, 0.5 * size, 0.22 * size], tag=tag, comps=[
            mesh("cylinder", "#3fae6a"),
            {"type": "Collider", "shape": "box"},
            {"type": "ScoreScript", "Score": points, "parent": base, "BrokenObj": base + "/Broken"}],
            children=[obj("Neck", pos=[0, 0.75, 0], scale=[0.4, 0.5, 0.4], comps=[mesh("cylinder", "#3fae6a")])])
        extra = [obj("Crate", pos=[0, -0.25 * size - (y - 0.25 * size) / 2, 0],
                     scale=[0.5, y - 0.25 * size, 0.5], comps=[mesh("box", WOOD)])]
        broken = obj("Broken", active=False, children=[shards(size * 0.5, GLASS, 5, 0.3)] +
                     [obj("Crate", pos=[0, -0.25 * size - (y - 0.25 * size) / 2, 0],
                          scale=[0.5, y - 0.25 * size, 0.5], comps=[mesh("box", WOOD)])])
        return obj(name, pos=[x, y, z], children=[face] + extra + [broken]), None
    # A drone: hovers (its group is shown when the countdown starts), then flies off and is gone
    # four seconds later.
    vx, vy, vz = motion
    base = "%s/Drones/%s" % (root, name)
    face = obj("Face", scale=[0.7 * size, 0.2 * size, 0.5 * size], tag="TargetDrone", comps=[
        mesh("box", "#30343c"),
        {"type": "Collider", "shape": "box", "kinematic": True},
        {"type": "ScoreScript", "Score": points, "parent": base, "BrokenObj": base + "/Broken"}],
        children=[obj("Rotor%d" % i, pos=[sx * 0.6, 0.7, sz * 0.6], scale=[0.45, 0.15, 0.6],
                      comps=[mesh("cylinder", "#9aa7bd")]) for i, (sx, sz) in
                  enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])] +
        [obj("Eye", pos=[0, 0, -0.52], scale=[0.25, 0.5, 0.05], comps=[mesh("sphere", "#ff5252")])])
    broken = obj("Broken", active=False, children=[shards(size * 0.8, DRONE, 4, 0.4)])
    return obj(name, pos=[x, y, z], comps=[
        {"type": "Animator"},
        {"type": "ActiveDroneFlying", "droneanim": base},
        {"type": "DroneFlight", "droneanim": base, "velocity": [vx, vy, vz],
         "acceleration": [0.3 * vx, 0.0, 0.2]}], children=[face, broken]), "drone"


def dirt(i, x, z):
    return obj("Dirt%d" % i, pos=[x, 0.02, z], scale=[1.6, 0.04, 1.0], tag="Dirt", comps=[
        mesh("box", "#7a5a3a"), {"type": "Collider", "shape": "box"}])


def write(name, o):
    OUT.put(name + ".json", json.dumps(o, indent=1) + "\n")


def effect(name, color, count, lifetime, speed, size, spread, gravity):
    return obj(name, comps=[{"type": "ParticleEffect", "count": count, "lifetime": lifetime,
                             "speed": speed, "size": size, "spread": spread, "gravity": gravity,
                             "color": color, "playOnAwake": True}])


def main():
    for k, (spare, targets) in enumerate(LEVELS, start=1):
        root = "ShootingLayout%d" % k
        total = sum(t[4] for t in targets)
        slack = max(t[4] for t in targets)
        kids, frames, drones = [], [], []
        for i, t in enumerate(targets):
            target, extra = shootable(root, i, *t)
            if extra == "drone":
                drones.append(target)
            else:
                kids.append(target)
                if extra:
                    frames.append(extra)
        kids += frames
        kids += [dirt(0, -1.5, 5 + k * 0.2), dirt(1, 2.0, 7)]
        comps = [{"type": "LevelScript", "name1": "Range %d" % k, "score": total - slack,
                  "bullets": len(targets) + spare, "time": 60 + 5 * (k - 1),
                  "TargetCount": len(targets)}]
        if drones:
            kids.append(obj("Drones", active=False, children=drones))
            comps.append({"type": "ActiveOnGameStart", "obj": root + "/Drones"})
        write(root, obj(root, comps=comps, children=kids))
        moving = sum(1 for t in targets if t[0] in ("swing", "drone"))
        width = {"board": 0.8, "swing": 0.8, "bottle": 0.22, "drone": 0.7}
        mean = sum(width[t[0]] * t[5] for t in targets) / len(targets)
        if not OUT.check:
            print("%s: %d targets, %d moving, %d spare, mean width %.3f, score %d of %d" %
                  (root, len(targets), moving, spare, mean, total - slack, total))
    write("WoodEffect", effect("WoodEffect", "#d9a45b", 16, 0.2, 4.0, 0.12, 1.0, 6.0))
    write("GlassEffect", effect("GlassEffect", "#b8ffe0", 18, 1.0, 3.0, 0.1, 1.0, 9.0))
    write("DirtEffect", effect("DirtEffect", "#7a5a3a", 16, 0.2, 3.0, 0.14, 0.6, 8.0))
    write("FloatingPoints", obj("FloatingPoints", children=[obj("Label", pos=[0, 0.6, 0], comps=[
        {"type": "WorldText", "text": "0", "color": "#ffd23f", "size": 0.6, "bold": True}])]))


if __name__ == "__main__":
    OUT = GeneratedFiles.from_argv(sys.argv, TEMPLATES)
    main()
    sys.exit(OUT.finish("tools/make_range_layouts.py"))
