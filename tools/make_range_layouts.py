#!/usr/bin/env python3
"""Writes the shooting range's ten layouts (assets/templates/ShootingLayout1..10.json) and the
hit effects and floating points they use. Run from the repository root after changing a layout;
the JSON is what the game ships."""
import json
import os

OUT = os.path.join("assets", "templates")

# Per level: (spare bullets, slack in points, targets). A target is (kind, x, y, z, points, size).
# Difficulty rises: fewer spare bullets, less slack, smaller and farther targets, bottles and drones.
LEVELS = [
    (3, 20, [("board", -3, 1.6, 11, 20, 1.0), ("board", -1, 1.6, 11, 20, 1.0),
             ("board", 1, 1.6, 11, 20, 1.0), ("board", 3, 1.6, 11, 20, 1.0)]),
    (3, 20, [("board", -3.5, 1.5, 11, 20, 0.9), ("board", -1.2, 2.2, 12, 20, 0.9),
             ("board", 1.2, 1.4, 11, 20, 0.9), ("board", 3.5, 2.0, 12, 20, 0.9),
             ("bottle", 0, 1.2, 9, 20, 1.0)]),
    (2, 20, [("board", -4, 1.8, 12, 20, 0.85), ("board", -2, 1.3, 12, 20, 0.85),
             ("board", 0, 2.3, 13, 30, 0.8), ("board", 2, 1.3, 12, 20, 0.85),
             ("bottle", 4, 1.2, 10, 20, 1.0)]),
    (2, 10, [("board", -4, 1.4, 12, 20, 0.8), ("bottle", -2, 1.1, 10, 20, 0.9),
             ("board", 0, 2.0, 13, 30, 0.75), ("bottle", 2, 1.1, 10, 20, 0.9),
             ("board", 4, 1.4, 12, 20, 0.8), ("drone", 0, 3.6, 12, 30, 1.0)]),
    (2, 10, [("board", -4.5, 2.0, 13, 20, 0.75), ("board", -2.5, 1.3, 12, 20, 0.75),
             ("drone", -1, 3.8, 13, 30, 0.9), ("board", 1, 2.3, 14, 30, 0.7),
             ("bottle", 2.5, 1.0, 10, 20, 0.85), ("board", 4.5, 1.6, 13, 20, 0.75)]),
    (1, 10, [("bottle", -4, 1.0, 10, 20, 0.8), ("board", -2.5, 2.4, 14, 30, 0.7),
             ("board", -0.8, 1.4, 13, 20, 0.7), ("drone", 1, 3.9, 14, 30, 0.85),
             ("board", 2.6, 2.2, 14, 30, 0.7), ("bottle", 4, 1.0, 10, 20, 0.8),
             ("drone", -3, 4.2, 15, 30, 0.85)]),
    (1, 10, [("board", -5, 1.6, 14, 20, 0.65), ("bottle", -3, 1.0, 11, 20, 0.75),
             ("drone", -1.5, 4.0, 15, 30, 0.8), ("board", 0, 2.6, 15, 30, 0.6),
             ("drone", 1.8, 4.3, 15, 30, 0.8), ("bottle", 3, 1.0, 11, 20, 0.75),
             ("board", 5, 1.8, 14, 20, 0.65)]),
    (1, 0, [("board", -5, 2.4, 15, 30, 0.6), ("board", -3, 1.3, 14, 20, 0.6),
            ("bottle", -1.2, 1.0, 12, 20, 0.7), ("drone", 0.4, 4.2, 15, 30, 0.75),
            ("bottle", 1.6, 1.0, 12, 20, 0.7), ("board", 3, 2.6, 15, 30, 0.55),
            ("board", 5, 1.4, 14, 20, 0.6), ("drone", -2.4, 4.6, 15, 30, 0.75)]),
    (0, 10, [("drone", -4.5, 4.0, 15, 30, 0.7), ("board", -3.5, 1.6, 15, 30, 0.55),
             ("bottle", -1.8, 1.0, 12, 20, 0.65), ("board", -0.3, 2.8, 15, 30, 0.5),
             ("bottle", 1.2, 1.0, 12, 20, 0.65), ("drone", 2.5, 4.4, 15, 30, 0.7),
             ("board", 3.6, 1.8, 15, 30, 0.55), ("board", 5.2, 2.6, 15, 30, 0.5)]),
    (0, 0, [("drone", -5, 4.4, 15, 30, 0.65), ("board", -4, 1.5, 15, 30, 0.5),
            ("bottle", -2.4, 1.0, 12, 20, 0.6), ("drone", -1, 4.8, 15, 30, 0.65),
            ("board", 0.2, 2.6, 15, 30, 0.45), ("bottle", 1.6, 1.0, 12, 20, 0.6),
            ("board", 2.8, 1.6, 15, 30, 0.45), ("drone", 3.8, 4.2, 15, 30, 0.65),
            ("board", 5.4, 2.4, 15, 30, 0.5)]),
]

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


def pieces(size, color, count, spread):
    # Fragments scattered and tilted about where the target stood: plainly broken.
    out = []
    for i in range(count):
        a = (i / count) * 6.283
        import math
        x = math.cos(a) * spread * size
        y = math.sin(a) * spread * size - 0.15 * size
        out.append(obj("Piece%d" % i, pos=[x, y, 0.05 * (i % 2)],
                       rot=[15 * (i + 1), 25 * i, 35 + 40 * i],
                       scale=[0.32 * size, 0.22 * size, 0.06],
                       comps=[mesh("box", color)]))
    return out


def shootable(root, index, kind, x, y, z, points, size):
    name = "%s%d" % (kind.capitalize(), index)
    base = "%s/%s" % (root, name)
    if kind == "board":
        tag, d = "Target", 0.8 * size
        face = obj("Face", rot=[90, 0, 0], scale=[d, 0.05, d], tag=tag, comps=[
            mesh("cylinder", "#e94f4f"),
            {"type": "Collider", "shape": "box"},
            {"type": "ScoreScript", "Score": points, "parent": base, "BrokenObj": base + "/Broken"}],
            children=[obj("Ring", pos=[0, 0.6, 0], scale=[0.6, 0.4, 0.6], comps=[mesh("cylinder", "#ffffff")]),
                      obj("Bull", pos=[0, 1.2, 0], scale=[0.25, 0.4, 0.25], comps=[mesh("cylinder", "#e94f4f")])])
        extra = [obj("Stand", pos=[0, -(y - 0.0) / 2 - 0.05, 0.05], scale=[0.08, y / 2, 0.08],
                     comps=[mesh("cylinder", "#6b7a93")])]
        broken = obj("Broken", active=False, children=pieces(size, WOOD, 5, 0.35) +
                     [obj("Stump", pos=[0, -(y / 2) - 0.05, 0.05], scale=[0.08, y / 2, 0.08],
                          comps=[mesh("cylinder", "#6b7a93")])])
    elif kind == "bottle":
        tag = "TargetBottle"
        face = obj("Face", scale=[0.22 * size, 0.5 * size, 0.22 * size], tag=tag, comps=[
            mesh("cylinder", "#3fae6a"),
            {"type": "Collider", "shape": "box"},
            {"type": "ScoreScript", "Score": points, "parent": base, "BrokenObj": base + "/Broken"}],
            children=[obj("Neck", pos=[0, 0.75, 0], scale=[0.4, 0.5, 0.4], comps=[mesh("cylinder", "#3fae6a")])])
        extra = [obj("Crate", pos=[0, -0.25 * size - (y - 0.25 * size) / 2, 0],
                     scale=[0.5, y - 0.25 * size, 0.5], comps=[mesh("box", WOOD)])]
        broken = obj("Broken", active=False, children=pieces(size * 0.5, "#6fd39a", 4, 0.3) +
                     [obj("Crate", pos=[0, -0.25 * size - (y - 0.25 * size) / 2, 0],
                          scale=[0.5, y - 0.25 * size, 0.5], comps=[mesh("box", WOOD)])])
    else:
        tag = "TargetDrone"
        face = obj("Face", scale=[0.7 * size, 0.2 * size, 0.5 * size], tag=tag, comps=[
            mesh("box", "#30343c"),
            {"type": "Collider", "shape": "box"},
            {"type": "ScoreScript", "Score": points, "parent": base, "BrokenObj": base + "/Broken"}],
            children=[obj("Rotor%d" % i, pos=[sx * 0.6, 0.7, sz * 0.6], scale=[0.45, 0.15, 0.6],
                          comps=[mesh("cylinder", "#9aa7bd")]) for i, (sx, sz) in
                      enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])] +
            [obj("Eye", pos=[0, 0, -0.52], scale=[0.25, 0.5, 0.05], comps=[mesh("sphere", "#ff5252")])])
        extra = []
        broken = obj("Broken", active=False, children=pieces(size * 0.8, "#30343c", 4, 0.4))
    return obj(name, pos=[x, y, z], children=[face] + extra + [broken])


def dirt(i, x, z):
    return obj("Dirt%d" % i, pos=[x, 0.02, z], scale=[1.6, 0.04, 1.0], tag="Dirt", comps=[
        mesh("box", "#7a5a3a"), {"type": "Collider", "shape": "box"}])


def write(name, o):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(o, f, indent=1)
        f.write("\n")


def effect(name, color, count, lifetime, speed, size, spread, gravity):
    return obj(name, comps=[{"type": "ParticleEffect", "count": count, "lifetime": lifetime,
                             "speed": speed, "size": size, "spread": spread, "gravity": gravity,
                             "color": color, "playOnAwake": True}])


def main():
    for k, (spare, slack, targets) in enumerate(LEVELS, start=1):
        root = "ShootingLayout%d" % k
        total = sum(t[4] for t in targets)
        kids = [shootable(root, i, *t) for i, t in enumerate(targets)]
        kids += [dirt(0, -1.5, 5 + k * 0.2), dirt(1, 2.0, 7)]
        write(root, obj(root, comps=[{
            "type": "LevelScript", "name1": "Range %d" % k, "score": total - slack,
            "bullets": len(targets) + spare, "time": 60 + 5 * (k - 1),
            "TargetCount": len(targets)}], children=kids))
    write("WoodEffect", effect("WoodEffect", "#d9a45b", 14, 0.2, 4.0, 0.08, 1.0, 6.0))
    write("GlassEffect", effect("GlassEffect", "#bff5d6", 18, 1.0, 3.0, 0.06, 1.0, 9.0))
    write("DirtEffect", effect("DirtEffect", "#7a5a3a", 16, 0.2, 3.0, 0.1, 0.6, 8.0))
    write("FloatingPoints", obj("FloatingPoints", children=[obj("Label", pos=[0, 0.6, 0], comps=[
        {"type": "WorldText", "text": "0", "color": "#ffd23f", "size": 0.6, "bold": True}])]))


main()
