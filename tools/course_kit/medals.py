"""A course's time trial: the medal times made from the bot's measured time and the level's
clock, and the course's content hash that a stored run carries.

The course file holds the bot's time (`"medals": {"bot": 25.7}`, written by
scripts/measure_bot_times); the clock is the level's `LevelTime` in GamePlay's `LevelBriefs`:
    gold    the bot's time plus a tenth and half a second, up to the next half second
    bronze  the level's clock
    silver  halfway between, to the half second
"""
import json
import math
import os
import re

NAME = re.compile(r"^(Forest|Desert|Warehouse)Level([0-9]+)$")


def half_up(v):
    return math.ceil(v * 2 - 1e-9) / 2


def level_clock(root, name):
    """The level's clock in seconds from GamePlay's LevelBriefs, or None for a course that is
    no level of a mode (a test course)."""
    m = NAME.match(name)
    if not m:
        return None
    mode, level = m.group(1).lower(), int(m.group(2))
    scene = os.path.join(root, "assets", "scenes", "GamePlay.json")
    if not os.path.exists(scene):
        return None
    with open(scene, encoding="utf-8") as f:
        data = json.load(f)
    stack = list(data.get("objects", []))
    while stack:
        o = stack.pop()
        stack.extend(o.get("children", []))
        for c in o.get("components", []):
            if c.get("type") == "LevelBriefs" and c.get("modeName") == mode:
                times = c.get("LevelTime", [])
                return float(times[level - 1]) if 0 < level <= len(times) else None
    return None


def fnv1a64(text):
    h = 0xcbf29ce484222325
    for b in text.encode("utf-8"):
        h ^= b
        h = (h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


class Medals:
    def medal_component(self, root, content):
        """The CourseMedals component of the template whose content (without it) is `content`;
        None for a course without a measured bot time."""
        spec = self.data.get("medals")
        if spec is None:
            return None
        bot = spec.get("bot") if isinstance(spec, dict) else None
        if not isinstance(bot, (int, float)) or isinstance(bot, bool) or not (0 < bot < 3600):
            self.fail("medals", "\"bot\" is the bot's measured time in seconds, above zero")
        gold = half_up(bot * 1.1 + 0.5)
        clock = level_clock(root, self.name)
        bronze = float(clock) if clock else half_up(gold * 1.6)
        if bronze <= gold + 1.0:
            self.fail("medals", "the bot's %.1f s leaves no room under the level's clock of %.1f s "
                      "(gold would be %.1f s)" % (bot, bronze, gold))
        silver = half_up((gold + bronze) / 2)
        return {"type": "CourseMedals", "gold": gold, "silver": silver, "bronze": bronze,
                "botSeconds": float(bot), "contentHash": fnv1a64(content)}
