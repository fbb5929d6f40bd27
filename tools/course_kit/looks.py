"""The looks a course can take: the colour of each part of its pieces."""

PALETTES = {
    "forest": {
        "start": "#7d9b52", "deck": "#9c6b3c", "log": "#6e4523", "stone": "#8d8f87",
        "post": "#5a3b22", "bars": "#5b6770", "roof": "#4f7d3a", "tunnel": "#7a5a3a",
        "ladder": "#c49a5a", "rope": "#d8c08a", "wall": "#8a7d66", "hazard": "#a3332b",
        "coin": "#ffd23f", "goal": "#ffd23f", "flag": "#e8483b", "water": "#2f86c4",
        "trunk": "#6b4428", "crown": "#3f8f45", "spike": "#efe6d2", "glint": "#e6f4ffb3",
    },
}
PALETTES["desert"] = dict(PALETTES["forest"], start="#d9b77a", deck="#b98a52", log="#9a6a3a",
                          stone="#c9a77a", roof="#c4884a", water="#2aa3b8", crown="#6f9a3f")
PALETTES["warehouse"] = dict(PALETTES["forest"], start="#8a93a3", deck="#b0793f", log="#6d747f",
                             stone="#9aa2ad", roof="#59616d", water="#2b6fa3", crown="#5f6b7a",
                             spike="#d7dde6")
