#!/usr/bin/env python3
"""German words in English sample files.

    check_english_samples.py <samples-folder> <catalogue-folder>

Reads the text of every sample file in the folder (PDF through pdftotext, DOCX, ZIP
members, and the plain-text files: CSV, XML, IFC, RTF, text, business cards) and
reports each word that the catalogue's translation tables (Translations of
ZephraDB.db and LangStr.db) hold in their German column and in no English column.
Exempt are names: the fan-type keys and display names of Typdaten and the maker's name
in its logo (a motor maker's name is no exemption: a maker named by a German word of
the tables reads as German in an English file); the unit symbols and the words spelt
alike in both languages of the translation layer's fixed tables
(base/i18n/translation_misses.cpp), but for the German unit symbol "U/min"; and words in capitals only (field names of the
export formats, abbreviations), but for the catalogue's codes that the program shows as
German words (the motor protection's "KL" for "Kaltleiter": the table kMotorProtections
of viewer/core/tech_data.cpp), which printed as stored are German abbreviations. Numbers
are no words, and XML element names are no text. Exit code 1 when a word is found,
naming the file and the word.
"""

import io
import os
import re
import sqlite3
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
WORD = re.compile(r"[A-Za-zÄÖÜäöüß]+")
TEXT_FILES = {".csv", ".ifc", ".txt", ".rtf", ".zbc", ".json"}
# The maker's name as its logo on every printed page shows it.
MAKER_LOGO = "Kelvara Ventilatoren"
# Unit symbols of German only, which the word check cannot see: their letters are
# words of both languages ("U", "min").
GERMAN_SYMBOLS = re.compile(r"(?<![A-Za-z])U/min(?![A-Za-z])")


def words(text):
    return WORD.findall(text)


def fixed_tables():
    """The unit symbols and the words spelt alike of the translation layer."""
    with open(os.path.join(HERE, "..", "base", "i18n", "translation_misses.cpp"),
              encoding="utf-8") as f:
        source = f.read()
    exempt = set()
    for table in ("UnitSymbols", "SameInBothLanguages"):
        block = re.search(table + r"\(\) \{.*?\{(.*?)\};", source, re.S)
        if block is None:
            sys.exit("no table %s in translation_misses.cpp" % table)
        for text in re.findall(r'"((?:[^"\\]|\\.)*)"', block.group(1)):
            exempt.update(w.lower() for w in words(text))
    return exempt


def german_codes():
    """The catalogue's codes the program shows as German words, by code."""
    with open(os.path.join(HERE, "..", "viewer", "core", "tech_data.cpp"),
              encoding="utf-8") as f:
        source = f.read()
    block = re.search(r"kMotorProtections\[\] = \{(.*?)\};", source, re.S)
    if block is None:
        sys.exit("no table kMotorProtections in tech_data.cpp")
    codes = dict(re.findall(r'\{"([^"]+)", "([^"]+)"\}', block.group(1)))
    if not codes:
        sys.exit("no codes in the table kMotorProtections of tech_data.cpp")
    return codes


def catalogue_words(folder):
    """German-only words of the translation tables, and the exempt type names."""
    german, english, exempt = set(), set(), set()
    for name in ("ZephraDB.db", "LangStr.db"):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            sys.exit("no %s in %s" % (name, folder))
        db = sqlite3.connect(path)
        for de, en in db.execute("SELECT de, en FROM Translations"):
            german.update(w.lower() for w in words(de or ""))
            english.update(w.lower() for w in words(en or ""))
        if name == "ZephraDB.db":
            names = db.execute("SELECT vTyp, vTypAnzeige FROM Typdaten")
            for row in names:
                for text in row:
                    exempt.update(w.lower() for w in words(text or ""))
        db.close()
    return german - english, exempt


def rtf_text(data):
    text = data.decode("latin-1")
    text = re.sub(r"\\'([0-9a-fA-F]{2})", lambda m: bytes([int(m.group(1), 16)]).decode("cp1252"),
                  text)
    text = re.sub(r"\\u(-?\d+)\??", lambda m: chr(int(m.group(1)) % 65536), text)
    return re.sub(r"\\[a-z]+-?\d* ?", " ", text)


def decoded(data):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="replace")


def texts_of(name, data):
    """(part name, text) of one file given by name and contents."""
    ext = os.path.splitext(name)[1].lower()
    if ext == ".pdf":
        out = subprocess.run(["pdftotext", "-q", "-", "-"], input=data, capture_output=True)
        yield name, out.stdout.decode("utf-8", errors="replace")
    elif ext == ".docx":
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            xml = z.read("word/document.xml").decode("utf-8")
        yield name, re.sub(r"<[^>]+>", " ", xml)
    elif ext == ".zip":
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            for info in z.infolist():
                if info.is_dir() or info.flag_bits & 1:  # encrypted members stay closed
                    continue
                yield from texts_of(name + "/" + info.filename, z.read(info))
    elif ext in (".xml", ".html"):
        yield name, re.sub(r"<[^>]+>", " ", decoded(data))
    elif ext == ".rtf":
        yield name, rtf_text(data)
    elif ext == ".ifc":
        # The model's global ids (22 characters of a base-64 alphabet, random per file)
        # are no words.
        yield name, re.sub(r"'[0-9A-Za-z_$]{22}'", " ", decoded(data))
    elif ext in TEXT_FILES:
        yield name, decoded(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    samples, catalogue = sys.argv[1], sys.argv[2]
    german_only, type_words = catalogue_words(catalogue)
    exempt = type_words | fixed_tables()
    codes = {code: text for code, text in german_codes().items()
             if code.lower() not in type_words}
    logo = re.compile(r"\s+".join(map(re.escape, MAKER_LOGO.split())))
    found = 0
    checked = 0
    for root, _, files in os.walk(samples):
        for file in sorted(files):
            path = os.path.join(root, file)
            with open(path, "rb") as f:
                data = f.read()
            for part, text in texts_of(os.path.relpath(path, samples), data):
                checked += 1
                text = logo.sub(" ", text)
                hits = sorted({w for w in words(text)
                               if w.lower() in german_only and w.lower() not in exempt
                               and not w.isupper()})
                hits += sorted(set(GERMAN_SYMBOLS.findall(text)))
                hits += ["%s (the code of \"%s\")" % (w, codes[w])
                         for w in sorted(set(words(text)) & codes.keys())]
                for word in hits:
                    print("German word in English sample %s: %s" % (part, word))
                found += len(hits)
    if checked == 0:
        sys.exit("no sample files in %s" % samples)
    print("%d sample texts checked, %d German words" % (checked, found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
