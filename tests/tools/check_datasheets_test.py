#!/usr/bin/env python3
"""The data-sheet check on small made-up data sheets: whole tables, a long one with its
header repeated, single axis titles and a chart that reaches its point's value pass; a
table's rest on a page without its header, a sound total that is not the energy sum of
its bands, a sound row with a column its heading leaves out, an axis title printed twice and a chart without a curve or below its point's
value fail, naming the file, the page and the table, title or chart.

    python3 tests/tools/check_datasheets_test.py [path/to/check_datasheets.py]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "tools", "check_datasheets.py")

SOUND_HEADER = "Frequency      63Hz   125Hz  250Hz  500Hz  1kHz  2kHz  4kHz  8kHz   Distance"
SOUND_IN = "IN      69     55     58     62     63    62    59    55    49     free"
SOUND_OUT = "OUT     67     43     59     59     61    60    57    53    47     free"
# A table of spectra without a 63 Hz level: the heading leaves the band out, and so do
# its rows.
SOUND_HEADER_NO_63 = "Frequency      125 Hz  250 Hz  500 Hz  1 kHz  2 kHz  4 kHz  8 kHz   Distance"
SOUND_IN_NO_63 = "IN      93     85     85     87     86    83    79    73     duct    86    75"
ARTICLE_HEADER = "Art. no.      Designation          Quantity     Unit price"
ARTICLE_ROW = "2000001       Protective grille    1            41.00"
# The line under a chart of the curve page: both axis titles and the air density.
CHART_LINE = "Pe [kW]            qV [m\xb3/h]            p: 1.15 kg/m\xb3 ; Data @ 400 V"
OCTAVE_SCALE = "Total      63     125     250     500     1000    2000    4000    8000"
# A page with the operating-point table's input power, and a curve page's chart of it by
# its left scale (top down) and the line under it.
POINT_PAGE = ["Operating point:", [(0, "Pe"), (100, "3.39 kW")]]


def power_chart(*scale):
    return ["Input power"] + [str(tick) for tick in scale] + ["0    1000    2000", CHART_LINE]


def nominal_header(*lefts_cm):
    """A nominal-data header line: its titles at the given left edges (cm)."""
    titles = ["U [V]", "f [Hz]", "P [kW]", "nN [rpm]", "k10 [m\xb2s/h]", "m [kg]"]
    return [(left * 72 / 2.54, title) for left, title in zip(lefts_cm, titles)]


NOMINAL_CLOSED = nominal_header(0.0, 1.65, 2.7, 4.15, 5.9, 7.55)
NOMINAL_GAP = nominal_header(0.0, 1.65, 2.7, 4.15, 7.69, 9.34)


def write_pdf(path, pages):
    """A PDF of A4 pages, each a list of text lines top down (Helvetica, 10 pt); a line is
    a text, or a list of (left in pt, text) cells."""
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", None,
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
               "/Encoding /WinAnsiEncoding >>"]
    kids = []
    for lines in pages:
        text = "".join(
            "BT /F1 10 Tf {} {} Td ({}) Tj ET\n".format(
                50 + x, 800 - 14 * i,
                cell.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)"))
            for i, line in enumerate(lines)
            for x, cell in ([(0, line)] if isinstance(line, str) else line))
        stream = text.encode("latin-1")
        objects.append("<< /Length {} >>\nstream\n".format(len(stream)).encode() + stream
                       + b"endstream")
        content = len(objects)
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents {} 0 R "
                       "/Resources << /Font << /F1 3 0 R >> >> >>".format(content))
        kids.append("{} 0 R".format(len(objects)))
    objects[1] = "<< /Type /Pages /Kids [{}] /Count {} >>".format(" ".join(kids), len(kids))
    out, offsets = bytearray(b"%PDF-1.4\n"), []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        body = body if isinstance(body, bytes) else body.encode("latin-1")
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(bytes(out))


class CheckDatasheets(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def check(self, pages, name="datasheet_test.pdf"):
        write_pdf(os.path.join(self.dir, name), pages)
        run = subprocess.run([sys.executable, CHECKER, self.dir], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_whole_tables_and_single_titles_pass(self):
        cases = {
            "tables on one page": [["Sound data:", SOUND_HEADER, SOUND_IN, SOUND_OUT,
                                    ARTICLE_HEADER, ARTICLE_ROW, "qV [m\xb3/h]",
                                    "pfs [Pa]"]],
            "a long table repeats its header": [[ARTICLE_HEADER] + [ARTICLE_ROW] * 3,
                                                ["Article list", ARTICLE_HEADER, ARTICLE_ROW]],
            "a short table moved whole": [["Curve:", "qV [m\xb3/h]"],
                                          [SOUND_HEADER, SOUND_IN, SOUND_OUT]],
            "a table without the 63 Hz band": [[SOUND_HEADER_NO_63, SOUND_IN_NO_63]],
            "two charts titled under each": [["Input power", "0    200    400", CHART_LINE,
                                              "Speed", "0    200    400", CHART_LINE]],
            "the octave chart's band scale": [["LwA(in)", "0    25    50", OCTAVE_SCALE,
                                               "[dB(A)]", "[Hz]"]],
            "a closed nominal-data header": [["Nominal data:", NOMINAL_CLOSED]],
            "a chart up to its point's value": [POINT_PAGE, power_chart(4, 3, 2, 1, 0)],
        }
        for name, pages in cases.items():
            with self.subTest(name):
                status, output = self.check(pages)
                self.assertEqual((status, output), (0, ""))

    def test_planted_faults_are_named(self):
        cases = {
            "sound table's last row alone": (
                [[SOUND_HEADER, SOUND_IN], ["Data sheet", SOUND_OUT]],
                "page 2: rows of the sound data table without its header"),
            "article rows before the header": (
                [[ARTICLE_ROW, ARTICLE_HEADER]],
                "page 1: rows of the article table without its header"),
            "axis title in the chart and below it": (
                [["qV [m\xb3/h]", "0    200    400    600", "qv [m\xb3/h]"]],
                "page 1: axis title \"qV [m\xb3/h]\" and \"qv [m\xb3/h]\""),
            "axis titles in the chart and on the line under it": (
                [["Input power", "Pe [kW]", "0    200    400", CHART_LINE]],
                "page 1: axis title \"Pe [kW]\" and \"Pe [kW]\""),
            "a sound total cut below the sum of its bands": (
                [[SOUND_HEADER, SOUND_IN.replace("IN      69", "IN      68")]],
                "page 1: a sound total of 68 against the energy sum 68.6 of its bands"),
            "a 63 Hz column under a heading without it": (
                [[SOUND_HEADER_NO_63, SOUND_IN_NO_63.replace("93     85", "93     -     85")]],
                "page 1: a sound row with a level under no heading"),
            "a left-out column's room in the nominal-data header": (
                [["Nominal data:", NOMINAL_GAP]],
                "page 1: a gap of 2.2 cm in the nominal-data header between \"[rpm]\" and "
                "\"k10\""),
            "a chart without a curve": (
                [POINT_PAGE, power_chart(1, 0)],
                "page 2: the chart of \"Pe\" shows no curve (a bare scale of 0 to 1)"),
            "a chart below its point's value": (
                [POINT_PAGE, power_chart(2, 1.5, 1, 0.5, 0)],
                "page 2: the chart of \"Pe\" ends at 2, below the operating point's 3.39"),
        }
        for name, (pages, fault) in cases.items():
            with self.subTest(name):
                status, output = self.check(pages)
                self.assertEqual(status, 1)
                self.assertIn("datasheet_test.pdf, " + fault, output)
                self.assertEqual(len(output.strip().splitlines()), 1, output)

    def test_folder_without_data_sheets_fails(self):
        status, output = self.check([["Shortcuts"]], name="shortcuts.pdf")
        self.assertEqual(status, 1)
        self.assertIn("no data sheets", output)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        CHECKER = sys.argv.pop(1)
    unittest.main()
