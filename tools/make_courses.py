#!/usr/bin/env python3
"""Builds the level templates of the adventure courses from their course files.

    tools/make_courses.py            writes assets/templates/<name>.json for every course file
    tools/make_courses.py --check    writes nothing; fails when a template is not what its course
                                     file makes (run by ctest)
    --courses DIR / --templates DIR  other folders (tests)

A course file (tools/courses/<TemplateName>.json) lists pieces along the course (+z is forward)
and gets the route the bot and a player follow from them; docs/courses.md describes the format.
Every error names the course file and the piece (or route point) it is about.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing of the kit is cached beside the sources

import json  # noqa: E402

from course_kit.course import ROOT, CourseError, course_files, opening, render  # noqa: E402

COURSES = os.path.join(ROOT, "tools", "courses")
TEMPLATES = os.path.join(ROOT, "assets", "templates")


def option(argv, name, default):
    if name in argv:
        i = argv.index(name)
        if i + 1 < len(argv):
            return argv[i + 1]
    return default


def build_one(path):
    """The template a course file makes, or one error line: a malformed course never stops the
    run for the other files."""
    try:
        return render(path)
    except CourseError:
        raise
    except Exception as e:  # a value the checks missed: still one line for this file
        raise CourseError("%s: cannot be built (%s: %s)"
                          % (os.path.relpath(path, ROOT), type(e).__name__, e))


def main(argv):
    check = "--check" in argv[1:]
    courses = option(argv, "--courses", COURSES)
    templates = option(argv, "--templates", TEMPLATES)
    stale, failed = [], False
    made_by = {}
    opened_by = {}
    for path in course_files(courses):
        try:
            name, text = build_one(path)
            if name in made_by:
                raise CourseError("%s: \"template\": %s is made by %s already"
                                  % (os.path.relpath(path, ROOT), name, made_by[name]))
            with open(path, encoding="utf-8") as f:
                first = opening(json.load(f))
            if first is not None and first in opened_by:
                raise CourseError("%s: opens as %s does (%s): make the first three pieces of the "
                                  "way after the start differ"
                                  % (os.path.relpath(path, ROOT), opened_by[first], ", ".join(first)))
        except CourseError as e:
            print("course error: %s" % e, file=sys.stderr)
            failed = True
            continue
        made_by[name] = os.path.basename(path)
        if first is not None:
            opened_by[first] = os.path.basename(path)
        # The name is a plain file name (checked), so this stays inside the templates folder.
        out = os.path.join(templates, name + ".json")
        old = None
        if os.path.isfile(out):
            with open(out, encoding="utf-8", errors="replace") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(os.path.relpath(out, ROOT))
        else:
            with open(out, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote " + os.path.relpath(out, ROOT))
    for s in stale:
        print("out of date: %s (run tools/make_courses.py)" % s, file=sys.stderr)
    return 1 if failed or stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
