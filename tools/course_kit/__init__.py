"""The course kit: course files (tools/courses/*.json) expanded into the level templates the
game loads. tools/make_courses.py runs it; docs/courses.md describes the format."""
