#!/usr/bin/env python3
"""File-type filters of the file choosers in both languages.

    check_file_filters.py <source-folder> <catalogue-folder>

Finds every filter of a file chooser in the program's sources (a string literal of the
form "name|*.ext|name|*.ext", base/prompts.h) and checks that the catalogue's
translation table holds each file kind's name (without a " (*.ext)" after it) with a
German and an English text: the file chooser shows the name translated, so a name
without a row shows the same words in both languages. Exit code 1 naming each name
that has no row.
"""

import os
import re
import sqlite3
import sys

PRODUCT = ("app", "base", "blackbox", "calc", "engine", "project", "search", "viewer")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*\|\*\.(?:[^"\\]|\\.)*)"')
PATTERNS = re.compile(r"\s*\([^()]*\)$")


def filter_names(sources):
    """(file, name) of every file kind named in a filter literal."""
    for folder in PRODUCT:
        for root, _, files in os.walk(os.path.join(sources, folder)):
            for file in sorted(files):
                if not file.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, file)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for literal in LITERAL.findall(text):
                    parts = literal.split("|")
                    for name in parts[0::2]:
                        name = PATTERNS.sub("", name.strip())
                        # a piece of a composed filter, or the "..." of a comment
                        if name and not name.startswith((")", "(")) and name != "...":
                            yield os.path.relpath(path, sources), name


def translated(catalogue):
    names = {}
    db = sqlite3.connect(os.path.join(catalogue, "ZephraDB.db"))
    for key, de, en in db.execute("SELECT ID, de, en FROM Translations"):
        if key and de and en:
            names[key.lower()] = (de, en)
    db.close()
    return names


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    names = translated(sys.argv[2])
    missing = 0
    checked = 0
    for file, name in filter_names(sys.argv[1]):
        checked += 1
        if name.lower() not in names:
            print("file-type filter without translation in %s: \"%s\"" % (file, name))
            missing += 1
    if checked == 0:
        sys.exit("no file-type filters found in %s" % sys.argv[1])
    print("%d file-type filter names checked, %d without translation" % (checked, missing))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
