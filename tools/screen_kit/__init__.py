"""The screen kit: scene files written with their repeated parts given once (tools/screens/*.json)
expanded into the scenes the game loads. tools/make_screens.py runs it; docs/screens.md
describes the format."""
