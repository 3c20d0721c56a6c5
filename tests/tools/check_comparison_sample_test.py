#!/usr/bin/env python3
"""The comparison-sample check on a made-up catalogue and made-up comparison prints: rows
of the catalogue's fans with their article numbers, operating points and sound sides pass;
an invented article number, a fan type the catalogue does not hold, a row without its
operating point, a sound side the catalogue does not name ("LwA Ausblas"), a table
without the units row under its titles and a table without rows fail, naming the file and
the row.

    python3 tests/tools/check_comparison_sample_test.py [path/to/check_comparison_sample.py]
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_datasheets_test import write_pdf  # noqa: E402  (the made-up PDFs' writer)

CHECKER = os.path.join(HERE, "..", "..", "tools", "check_comparison_sample.py")

# The cells' left edges (pt): fan, article, voltage, qV, pfs, sound.
COLUMNS = (0, 150, 230, 320, 370, 420)
HEADER = ["Fan", "Article no.", "Rated voltage", "qV", "pfs", "LWA"]
UNITS = ["", "", "", "m³/h", "Pa", "dB(A)"]
ROW = ["WAX 250-4E", "1000001", "1x230V 50Hz", "954", "55", "69 LwA IN"]


def line(cells):
    return [(x, cell) for x, cell in zip(COLUMNS, cells) if cell]


def changed(column, text):
    cells = list(ROW)
    cells[column] = text
    return cells


class CheckComparisonSample(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.catalogue = os.path.join(self.dir, "catalogue")
        self.samples = os.path.join(self.dir, "samples")
        os.mkdir(self.catalogue)
        os.mkdir(self.samples)
        db = sqlite3.connect(os.path.join(self.catalogue, "ZephraDB.db"))
        db.execute("CREATE TABLE Typdaten (vTyp TEXT, vTypAnzeige TEXT)")
        db.execute("CREATE TABLE Varianten (vtyp TEXT, Bezeichnung TEXT, Artikel_Nr TEXT)")
        db.execute("CREATE TABLE Schalldaten (MainType TEXT)")
        db.executemany("INSERT INTO Typdaten VALUES (?, ?)",
                       [("WAX 250-4E", "WAX 250-4E"), ("TAX 250-EC", "TAX 250-EC")])
        db.executemany("INSERT INTO Varianten VALUES (?, ?, ?)",
                       [("WAX 250-4E", "WAX 250-4E", "1000001"),
                        ("TAX 250-EC", "TAX 250-EC 3~400V", "1000007")])
        db.executemany("INSERT INTO Schalldaten VALUES (?)", [("IN",), ("OUT",)])
        db.commit()
        db.close()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def check(self, rows, units=True):
        head = [line(HEADER)] + ([line(UNITS)] if units else [])
        write_pdf(os.path.join(self.samples, "comparison.pdf"),
                  [["Fans:"] + head + [line(r) for r in rows] + ["Remarks:", "x"]])
        run = subprocess.run([sys.executable, CHECKER, self.catalogue, self.samples],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_catalogue_fans_pass(self):
        other = ["TAX 250-EC 3~400V", "1000007", "3x400V 50Hz", "1000", "60", "70 LwA OUT"]
        self.assertEqual(self.check([ROW, other]), (0, ""))

    def test_invented_rows_are_named(self):
        cases = {
            "an invented article number": (changed(1, "A-WAX 250-4E"),
                                           "no article number of WAX 250-4E"),
            "another type's article number": (changed(1, "1000007"),
                                              "no article number of WAX 250-4E"),
            "a fan type not in the catalogue": (changed(0, "Fan 1"), "no fan type"),
            "no operating point": (changed(3, ""), "no operating point"),
            "a German sound side": (changed(5, "70 LwA Ausblas"), "no sound side"),
        }
        for name, (row, fault) in cases.items():
            with self.subTest(name):
                status, output = self.check([row])
                self.assertEqual(status, 1)
                self.assertIn("comparison.pdf: " + fault, output)
                self.assertEqual(len(output.strip().splitlines()), 1, output)

    def test_table_without_units_row_fails(self):
        status, output = self.check([ROW], units=False)
        self.assertEqual(status, 1)
        self.assertEqual(output.strip(),
                         os.path.join(self.samples, "comparison.pdf")
                         + ": no units row under the column titles")

    def test_table_without_rows_fails(self):
        status, output = self.check([])
        self.assertEqual(status, 1)
        self.assertIn("no fan rows", output)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        CHECKER = sys.argv.pop(1)
    unittest.main()
