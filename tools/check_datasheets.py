#!/usr/bin/env python3
"""Checks the printed data sheets among the sample files (the data sheets and the project
print, which holds them) page by page, as text (pdftotext -layout of poppler-utils):

- no page holds rows of a table without that table's header above them (a table broken
  over a page repeats its header, or moves to the next page whole);
- the header of the nominal-data table (the line with "U [V]" and "f [Hz]") has no gap
  wider than a column between two titles (a left-out column leaves no empty room);
- each row of the sound table gives as its total (the first level) the energy sum of the
  octave levels it prints, to the whole decibel (a total cut to its whole number, or one
  of another spectrum, shows a fan quieter than its bands add up to);
- each row of the sound table prints its levels under the table's headings: a table
  whose heading leaves the 63 Hz band out (no spectrum has a level there) has no row
  with a "-" in that column (a column under no heading);
- each axis title of a chart stands once (not once in the chart and again, spelt the
  same or otherwise, below it); a chart ends at the line under it that names the air
  density, so two charts on a page may each carry the same titles;
- each chart of the curve pages shows the curves of the value it is titled with: its
  scale is not the bare 0 to 1 of a chart without a curve, and reaches the value the
  sheet's operating-point table prints for its symbol (input power, shaft power, speed,
  efficiency, current).

Prints one line per fault, naming the file, the page and the table or title, and fails
when there is one.

    python3 tools/check_datasheets.py <samples-folder>...
"""

import glob
import html
import math
import os
import re
import subprocess
import sys

# The tables of the data sheet: a header line and the lines that are its rows, in
# both languages of the samples.
TABLES = {
    "sound data": (re.compile(r"125\s*Hz.*8\s*kHz"),
                   re.compile(r"^\s*[^\W\d]\w*(\s+(?:\d+|-)){8}(?!\S)")),
    "intersections": (re.compile(r"qV \[.*pfs \[.*Pe \["),
                      re.compile(r"^\s*[^\W\d]\S*(\s+-?[\d.,]+){5,}\s*$")),
    "article": (re.compile(r"^\s*(Art\. no\.|Art\.-Nr\.)\s{2,}\S"),
                re.compile(r"^\s*\d{7}\s{2,}\S")),
}
# An axis title: a symbol (of one or two words) and its unit in brackets, alone on its line, beside the
# scale's numbers or on the line under the chart beside the other axis's title and the
# air density.
AXIS_TITLE = re.compile(r"(?<!\S)((?:\S{1,12} )?\S{1,12} \[[^\]\d]+\])")
NUMBERS_ONLY = re.compile(r"^[\s\d.,-]*$")
# The air density under a chart ("ρ: 1.15 kg/m³ ; Data @ 400 V"): the chart ends there.
DENSITY = re.compile(r"(?<!\S)\S{1,4}:\s*[\d.,]+\s*kg/m³.*$")
# The files that hold data sheets: the project print holds its article list and the
# data sheets of its positions.
FILES = ("datasheet_*.pdf", "project_print.pdf")


def pages(pdf):
    """The text of each page of a PDF, laid out as printed."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    count = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    for page in range(1, count + 1):
        yield page, subprocess.run(
            ["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
            capture_output=True, text=True, check=True).stdout


# The octave chart's band scale ("Total  63  125 ... 8000"), which looks like a table row.
OCTAVE_SCALE = re.compile(r"\b63\s+125\s+250\s+500\s+1000\s+2000\s+4000\s+8000\b")


def table_faults(lines):
    """The tables whose rows stand on the page before (or without) their header."""
    for name, (header, row) in TABLES.items():
        for i, line in enumerate(lines):
            if header.search(line):
                break
            if row.search(line) and not OCTAVE_SCALE.search(line):
                yield f"rows of the {name} table without its header (\"{line.strip()}\")"
                break


# A row of the sound table: its caption, the total and the octave levels of its heading
# (eight, "-" for a 63 Hz band the catalogue has no level for; seven when the heading
# leaves the 63 Hz band out), then the sound pressures or nothing.
HEADING_63HZ = re.compile(r"63\s*Hz")


def sound_row(bands):
    return re.compile(r"^\s*[^\W\d]\S*\s+(\d+)((?:\s+(?:\d+|-)){%d})(?:\s|$)" % bands)


SOUND_ROWS = {True: sound_row(8), False: sound_row(7)}


def sound_sum_faults(lines):
    """Sound-table rows whose total is not the energy sum of the printed bands, or that
    print a level under no heading."""
    header = TABLES["sound data"][0]
    in_table = with_63hz = False
    for line in lines:
        if header.search(line):
            in_table = True
            with_63hz = bool(HEADING_63HZ.search(line))
            continue
        row = SOUND_ROWS[with_63hz].match(line) if in_table else None
        if not row or OCTAVE_SCALE.search(line):
            continue
        if not with_63hz and row.group(2).split()[0] == "-":
            yield f"a sound row with a level under no heading (\"{line.strip()}\")"
            continue
        total = int(row.group(1))
        bands = [int(b) for b in row.group(2).split() if b != "-"]
        if total == 0 or not bands:
            continue
        energy = 10 * math.log10(sum(10 ** (b / 10) for b in bands))
        if abs(total - energy) > 0.5:
            yield (f"a sound total of {total} against the energy sum {energy:.1f} of its bands "
                   f"(\"{line.strip()}\")")


def axis_title_faults(lines):
    """Axis titles that stand more than once in one chart, in any spelling."""
    seen = {}

    def repeated():
        for spellings in seen.values():
            if len(spellings) > 1:
                yield "axis title " + " and ".join(f"\"{s}\"" for s in spellings)
        seen.clear()

    for line in lines:
        density = DENSITY.search(line)
        rest = DENSITY.sub("", line)
        titles = AXIS_TITLE.findall(rest)
        if titles and NUMBERS_ONLY.match(AXIS_TITLE.sub("", rest)):
            for title in titles:
                seen.setdefault(title.lower(), []).append(title)
        # else a table's header, or text
        if density:
            yield from repeated()
    yield from repeated()


# The nominal-data header and the widest room allowed between two of its titles: no
# column is this wide beyond its title (the current rise's short "ΔI" leaves 1.6 cm of
# its column), a left-out column's room with its neighbour's rest is.
NOMINAL_HEADER = ("[V]", "[Hz]")
HEADER_GAP_CM = 1.9
POINTS_PER_CM = 72 / 2.54
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                  r"([^<]*)</word>")


def header_gap_faults(pdf, page):
    """Gaps wider than a column between two titles of a nominal-data header."""
    text = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout
    words = [(float(x0), float(y0), float(x1), float(y1), html.unescape(w))
             for x0, y0, x1, y1, w in WORD.findall(text)]
    done = set()
    for anchor in words:
        if anchor[4] != NOMINAL_HEADER[1] or round(anchor[1]) in done:
            continue
        done.add(round(anchor[1]))
        # the titles of the line, their indices written lower included
        row = sorted((w for w in words if anchor[1] - 1 <= (w[1] + w[3]) / 2 <= anchor[3] + 1),
                     key=lambda w: w[0])
        if NOMINAL_HEADER[0] not in (w[4] for w in row):
            continue
        for left, right in zip(row, row[1:]):
            gap = (right[0] - left[2]) / POINTS_PER_CM
            if gap > HEADER_GAP_CM:
                yield (f"a gap of {gap:.1f} cm in the nominal-data header between "
                       f"\"{left[4]}\" and \"{right[4]}\"")


# A row of the operating-point table ("Po   2.97 kW", the ErP block beside it on the same
# line): the symbols the curve pages' charts are titled with.
OP_ROW = re.compile(r"^\s*(Pe|Ped|Po|P|n|ηe,fs|ηed,fs|I)\s{2,}(-?[\d.,]+)\s")
OP_TITLE = re.compile(r"^\s*(Operating point|Betriebspunkt):")
# The line under a chart of the curve pages: its left axis's title, the airflow's and
# the air density.
CHART_FOOT = re.compile(r"^\s*(\S+) \[[^\]]+\]\s{2,}qV \[[^\]]+\]\s{2,}\S{1,4}:\s*[\d.,]+\s*kg/m³")
SCALE_NUMBER = re.compile(r"^\s*(-?[\d.,]+)\s*$")


def number(text, german):
    """A printed number in the sheet's language (German: decimal comma, thousands points)."""
    if german:
        text = text.replace(".", "").replace(",", ".")
    else:
        text = text.replace(",", "")
    return float(text)


def operating_point(lines, german):
    """The values of the operating-point table on a page, by symbol; empty without one."""
    values = {}
    if not any(OP_TITLE.match(line) for line in lines):
        return values
    for line in lines:
        row = OP_ROW.match(line)
        if row and row.group(1) not in values:
            values[row.group(1)] = number(row.group(2), german)
    return values


def chart_faults(lines, point, german):
    """Charts of a curve page that show no curve, or none that reaches the point's value of
    the symbol they are titled with."""
    scale = []
    for line in lines:
        number_only = SCALE_NUMBER.match(line)
        if number_only:
            scale.append(number(number_only.group(1), german))
            continue
        foot = CHART_FOOT.match(line)
        if not foot:
            continue
        symbol, ticks, scale = foot.group(1), scale, []
        if not ticks:
            continue
        if sorted(set(ticks)) == [0, 1]:
            yield f"the chart of \"{symbol}\" shows no curve (a bare scale of 0 to 1)"
        elif symbol in point and max(ticks) < point[symbol] * 0.999:
            yield (f"the chart of \"{symbol}\" ends at {max(ticks):g}, below the operating "
                   f"point's {point[symbol]:g}")


def check(folder):
    faults = []
    files = sorted(f for pattern in FILES for f in glob.glob(os.path.join(folder, pattern)))
    for pdf in files:
        point = {}  # the operating point of the data sheet being read
        for page, text in pages(pdf):
            lines = text.splitlines()
            german = re.search(r"\bSeite\s+\d+\s+von\b", text) is not None
            point = operating_point(lines, german) or point
            for fault in (list(table_faults(lines)) + list(sound_sum_faults(lines)) +
                          list(axis_title_faults(lines)) + list(header_gap_faults(pdf, page)) +
                          list(chart_faults(lines, point, german))):
                faults.append(f"{pdf}, page {page}: {fault}")
    return files, faults


def main(folders):
    if not folders:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    status = 0
    for folder in folders:
        files, faults = check(folder)
        if not files:
            print(f"{folder}: no data sheets", file=sys.stderr)
            status = 1
        for fault in faults:
            print(fault)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
