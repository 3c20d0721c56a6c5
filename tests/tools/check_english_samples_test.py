#!/usr/bin/env python3
"""The check for German in English sample files on a made-up catalogue and made-up
samples: English texts, a fan type's name, a field name in capitals and the motor
protection printed as its English text pass; a German word of the translation tables, the
German unit symbol and a motor-protection code of the catalogue printed as stored ("KL",
"TK": German abbreviations, though in capitals) fail, naming the file and the word.

    python3 tests/tools/check_english_samples_test.py [path/to/check_english_samples.py]
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "tools", "check_english_samples.py")

TRANSLATIONS = [("Kaltleiter", "PTC thermistor"), ("Thermokontakt", "Thermal contact"),
                ("Motorschutz", "Motor protection"), ("Hersteller", "Manufacturer")]


def write_catalogue(folder):
    for name in ("ZephraDB.db", "LangStr.db"):
        db = sqlite3.connect(os.path.join(folder, name))
        db.execute("CREATE TABLE Translations (de TEXT, en TEXT)")
        db.executemany("INSERT INTO Translations VALUES (?, ?)", TRANSLATIONS)
        if name == "ZephraDB.db":
            db.execute("CREATE TABLE Typdaten (vTyp TEXT, vTypAnzeige TEXT)")
            db.execute("INSERT INTO Typdaten VALUES ('PLGN 400', 'PLGN 400')")
        db.commit()
        db.close()


class CheckEnglishSamples(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.catalogue = os.path.join(self.dir, "catalogue")
        self.samples = os.path.join(self.dir, "samples")
        os.mkdir(self.catalogue)
        os.mkdir(self.samples)
        write_catalogue(self.catalogue)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def check(self, text):
        with open(os.path.join(self.samples, "sheet.txt"), "w", encoding="utf-8") as f:
            f.write(text)
        run = subprocess.run([sys.executable, CHECKER, self.samples, self.catalogue],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_english_passes(self):
        status, output = self.check(
            "PLGN 400  Manufacturer Kelvara  Motor protection PTC thermistor  IEC  ARTNO\n"
            "Thermal contact 1450 rpm\n")
        self.assertEqual(status, 0, output)

    def test_german_words_and_codes_are_named(self):
        cases = {
            "a German word": ("Hersteller Kelvara", "sheet.txt: Hersteller"),
            "the German unit symbol": ("1450 U/min", "sheet.txt: U/min"),
            "the PTC thermistor's code": ("Mot. protection  KL  90.1",
                                          "sheet.txt: KL (the code of \"Kaltleiter\")"),
            "the thermal contact's code": ("B3 TK 77.1",
                                           "sheet.txt: TK (the code of \"Thermokontakt\")"),
        }
        for name, (text, fault) in cases.items():
            with self.subTest(name):
                status, output = self.check(text)
                self.assertEqual(status, 1, output)
                self.assertIn("German word in English sample " + fault, output)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        CHECKER = sys.argv.pop(1)
    unittest.main()
