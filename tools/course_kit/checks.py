"""The type and range of each value a course file gives, checked before anything is built from it:
a course file is outside input, and a value of the wrong kind must end as one error naming the
field, never as a crash or as a template the game refuses."""
import math
import re

# A template's name is a plain file name inside the templates folder (the game loads
# assets/templates/<name>.json): no folders, no leading dot.
TEMPLATE_NAME = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_-]{0,63}\Z")
# A piece's name is an object name in the template: object paths join names with "/".
PIECE_NAME = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_ -]{0,63}\Z")
# Colours as the game reads them from text: "#rrggbb", "#rrggbbaa", or one of its names.
HEX_COLOUR = re.compile(r"#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})\Z")
COLOUR_NAMES = {"white", "black", "red", "green", "blue", "yellow", "clear", "gray", "grey"}

MAX_COORD = 10000.0  # metres from the course's origin
MAX_SIZE = 500.0  # a piece's length, width, height
MAX_DAMAGE = 1000


def number(v, limit=MAX_COORD):
    """A finite number within +-limit (true and false are not numbers here)."""
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        return False
    try:
        f = float(v)
    except OverflowError:
        return False
    return math.isfinite(f) and abs(f) <= limit


def colour(v):
    return isinstance(v, str) and (HEX_COLOUR.match(v) is not None or v in COLOUR_NAMES)


def quoted(v):
    """A value for an error line: short, one line."""
    text = repr(v)
    return text if len(text) <= 40 else text[:37] + "..."
