#!/usr/bin/env python3
"""The comparison sample is a comparison of fans of the catalogue, as the program prints
one from its open fan views.

    check_comparison_sample.py <catalogue-folder> <samples-folder>...

Reads the fan table of comparison.pdf in each samples folder (pdftotext -layout of
poppler-utils): the lines under its header (the line with the article number's title)
up to the remark. The first of them is the units row under the column titles: units
only, no figure, a sound unit ("dB(A)") last. Each further row names a fan of the catalogue (Typdaten's vTyp or vTypAnzeige,
or the designation of one of its articles, Varianten's Bezeichnung) with an article
number of it (Varianten's Artikel_Nr), shows the operating point's airflow and pressure,
and closes with the sound power of a side the catalogue's sound data name (Schalldaten's
MainType: "69 LwA IN"). Prints one line per fault, naming the file and the row, and fails
when there is one or no row at all.
"""

import os
import re
import sqlite3
import subprocess
import sys

HEADER = re.compile(r"^\s*\S.*\s{2,}(Article no\.|Artikel-Nr\.)\s")
END = re.compile(r"^\s*(Remarks|Bemerkungen):")
CELLS = re.compile(r"\s{2,}")
# The sound cell: the level, the sound symbol and the side ("69 LwA IN").
SOUND = re.compile(r"^\d+ \S+ (\S+)$")
NUMBER = re.compile(r"^[\d.,]+$")
SOUND_UNIT = re.compile(r"^dB")


def catalogue(folder):
    """(type name -> article numbers, sound sides) of the catalogue."""
    db = sqlite3.connect(os.path.join(folder, "ZephraDB.db"))
    articles = {}
    for vtyp, shown, designation, article in db.execute(
            "SELECT Typdaten.vTyp, Typdaten.vTypAnzeige, Varianten.Bezeichnung, "
            "Varianten.Artikel_Nr FROM Typdaten INNER JOIN Varianten ON "
            "Typdaten.vTyp = Varianten.vtyp"):
        for name in (vtyp, shown, designation):
            if name:
                articles.setdefault(name, set()).add(article)
    sides = {side for (side,) in db.execute("SELECT DISTINCT MainType FROM Schalldaten") if side}
    db.close()
    return articles, sides


def rows(pdf):
    """The rows of the comparison's fan table, each as its cells."""
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    in_table = False
    for line in text.splitlines():
        if HEADER.match(line):
            in_table = True
            continue
        if in_table and END.match(line):
            break
        if in_table and line.strip():
            yield CELLS.split(line.strip())


def is_units_row(cells):
    return SOUND_UNIT.match(cells[-1]) is not None and not any(NUMBER.match(c) for c in cells)


def faults(pdf, articles, sides):
    found = 0
    table = list(rows(pdf))
    if not table or not is_units_row(table[0]):
        yield "no units row under the column titles"
    else:
        table = table[1:]
    for cells in table:
        found += 1
        row = " | ".join(cells)
        fan, article = cells[0], cells[1] if len(cells) > 1 else ""
        if fan not in articles:
            yield f"no fan type of the catalogue: \"{row}\""
        elif article not in articles[fan]:
            yield f"no article number of {fan} in the catalogue: \"{row}\""
        if len(cells) < 5 or not NUMBER.match(cells[3]) or not NUMBER.match(cells[4]):
            yield f"no operating point: \"{row}\""
        sound = SOUND.match(cells[-1])
        if not sound or sound.group(1) not in sides:
            yield f"no sound side of the catalogue: \"{row}\""
    if found == 0:
        yield "no fan rows"


def main(args):
    if len(args) < 2:
        sys.exit(__doc__)
    articles, sides = catalogue(args[0])
    status = 0
    for folder in args[1:]:
        pdf = os.path.join(folder, "comparison.pdf")
        if not os.path.exists(pdf):
            print(f"{folder}: no comparison.pdf")
            status = 1
            continue
        for fault in faults(pdf, articles, sides):
            print(f"{pdf}: {fault}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
