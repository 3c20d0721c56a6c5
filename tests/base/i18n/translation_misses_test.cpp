/*
 * Checks the record of missed translations: which lookups it notes, under which key and place, and
 * what it writes to its file. The fixture builds a SQLite catalogue, starts the record and loads
 * the languages, after which TranslateText, TranslateTextTo and GetLangText report to the list
 * that TranslationMisses returns. A parameterised suite makes one lookup per case and expects one
 * miss or none; the plain tests cover the other routes, the places and the stopped record. Record
 * and place source are program-wide, so TearDown takes both away again.
 */
#include "base/i18n/translation_misses.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

using test::TempFolder;

// A catalogue with German and English, a few translations, a text table and two fan
// types; its languages loaded as the program loads them, with the record on.
class TranslationMissesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((tmp_.Dir() + "ZephraDB.db").c_str(), &db), SQLITE_OK);
    // The rows differ in how English is lacking: $T_File has an empty text, $T_GermanOnly has
    // NULL, and $T_ART_1 repeats the German words. $T_OK, KW and $T_ART_2 repeat the German text
    // too, but are exempt. In Typdaten the second type's display name differs from its key, so
    // that both columns can be told apart.
    const char* sql =
        "CREATE TABLE Releases (IDPos INTEGER, LangID INTEGER, Released INTEGER, LangName TEXT,"
        " ShortCut TEXT);"
        "INSERT INTO Releases VALUES (1, 1031, 1, 'Deutsch', 'de'), (2, 1033, 1, 'English', 'en');"
        "CREATE TABLE Translations (ID TEXT, de TEXT, de_Date TEXT, en TEXT, en_Date TEXT);"
        "INSERT INTO Translations VALUES ('$T_Save', 'Speichern', NULL, 'Save', NULL),"
        " ('$T_File', 'Datei', NULL, '', NULL),"
        " ('$T_GermanOnly', 'Nur deutsch', NULL, NULL, NULL),"
        " ('$T_ART_1', 'WAX 250 mit Schalter', NULL, 'WAX 250 mit Schalter', NULL),"
        " ('$T_OK', 'OK', NULL, 'OK', NULL),"
        " ('$T_ART_2', 'WAX 250-4E 80-4 0.75kW', NULL, 'WAX 250-4E 80-4 0.75kW', NULL),"
        " ('KW', 'kW', NULL, 'kW', NULL);"
        "CREATE TABLE TexteKB (Kennung TEXT, de TEXT, en TEXT);"
        "INSERT INTO TexteKB VALUES ('full', 'Text', 'Text en'), ('half', 'Nur de', NULL),"
        " ('copy', 'Gleich', 'Gleich');"
        "CREATE TABLE Typdaten (vTyp TEXT, vTypAnzeige TEXT);"
        "INSERT INTO Typdaten VALUES ('WAX 250-4E', 'WAX 250-4E'), ('PLGN 400', 'PLGN 400 "
        "(Gitter)');";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    StartTranslationMisses(tmp_.Dir() + "misses.txt");
    languages_ = std::make_unique<TCatalogueLanguages>(
        TCatalogueLanguages::TSource{kProviderJet, tmp_.Dir(), "ZephraDB.mdb", ""});
  }
  void TearDown() override {
    languages_.reset();
    StopTranslationMisses();
    // An empty source removes the one a test installed; left in place, it would go on naming
    // places for later tests in the same process.
    SetMissPlaceSource({});
    ResetGlobals();
  }
  void SetLanguage(int langID) {
    // The cases hold the language as int while the translator takes 16 bits; the IDs used here,
    // 1031 and 1033, fit.
    languages_->Translator().SetLangID(static_cast<std::uint16_t>(langID));
  }
  // Keeps the order in which the misses were noted and drops language and place, so a test that
  // cares about those compares the full records instead.
  std::vector<std::string> MissedKeys() const {
    std::vector<std::string> keys;
    for (const TTranslationMiss& m : TranslationMisses()) keys.push_back(m.Key);
    return keys;
  }

  TempFolder tmp_;
  std::unique_ptr<TCatalogueLanguages> languages_;
};

// The text serves twice: it is what gets looked up and, when missed is true, also the key expected
// in the record.
struct TMissCase {
  const char* name;
  int langID;
  const char* text;
  bool missed;
};

// The fixture is a plain Test so that TEST_F can use it as well; the parameter therefore comes
// from WithParamInterface, as TestWithParam would bring in a second Test base.
class TranslationMissCases : public TranslationMissesTest,
                             public ::testing::WithParamInterface<TMissCase> {};

// A text is missed when it has no entry, an empty one, or an English entry that is the
// German text; the exemption rule lets article numbers, unit symbols, type names and
// words spelt alike pass. The fallback hides no miss.
TEST_P(TranslationMissCases, NotedOrNot) {
  const TMissCase& c = GetParam();
  SetLanguage(c.langID);
  // The returned text is ignored, since a fallback may give a usable text for a lookup that still
  // counts as missed.
  TranslateText(c.text);
  const std::vector<std::string> expected =
      c.missed ? std::vector<std::string>{c.text} : std::vector<std::string>{};
  // Comparing the whole list also catches a second entry for the same lookup, or one left over
  // from loading the languages.
  EXPECT_EQ(MissedKeys(), expected);
  if (c.missed) {
    EXPECT_EQ(TranslationMisses().front().LangID, c.langID);
  }
}

// Pairs of cases mark the edges of the exemptions. "1004711" has digits only and passes, while
// "A1004711" is missed. "WAX 250-4E 80-4 0.75kW" is a type name followed by a motor designation
// and passes although both languages are alike, while "WAX 250-4E mit Schalter" has words after
// the type and is missed.
INSTANTIATE_TEST_SUITE_P(
    Texts, TranslationMissCases,
    ::testing::Values(TMissCase{"KeyInEnglish", 1033, "$T_Save", false},
                      TMissCase{"GermanSourceTextInEnglish", 1033, "Speichern", false},
                      TMissCase{"KeyInGerman", 1031, "$T_Save", false},
                      TMissCase{"UnknownKeyInEnglish", 1033, "$T_Nowhere", true},
                      TMissCase{"UnknownKeyInGerman", 1031, "$T_Nowhere", true},
                      TMissCase{"EmptyEnglishEntry", 1033, "$T_File", true},
                      TMissCase{"NoEnglishEntryFallsBackToGerman", 1033, "$T_GermanOnly", true},
                      TMissCase{"EnglishCopyOfGerman", 1033, "$T_ART_1", true},
                      TMissCase{"CopyIsFineInGerman", 1031, "$T_ART_1", false},
                      TMissCase{"WordSpeltAlike", 1033, "$T_OK", false},
                      TMissCase{"UnitSymbolAsText", 1033, "kW", false},
                      TMissCase{"KeyWithUnitSymbolText", 1033, "KW", false},
                      TMissCase{"UnitSymbolWithoutRow", 1033, "m³/h", false},
                      TMissCase{"DigitOnlyArticleNumber", 1033, "1004711", false},
                      TMissCase{"ArticleNumberWithLetters", 1033, "A1004711", true},
                      TMissCase{"TypeKey", 1033, "WAX 250-4E", false},
                      TMissCase{"TypeWithMotorDesignation", 1033, "$T_ART_2", false},
                      TMissCase{"TypeWithWordsAfter", 1033, "WAX 250-4E mit Schalter", true},
                      TMissCase{"TypeDisplayName", 1031, "PLGN 400 (Gitter)", false},
                      TMissCase{"NoTextAsked", 1033, "", false}),
    [](const ::testing::TestParamInfo<TMissCase>& info) { return std::string(info.param.name); });

// The other routes: a text in a given language, and a text table's row.
TEST_F(TranslationMissesTest, EveryRouteReports) {
  SetLanguage(1031);
  // The miss belongs to the language asked for, 1033, and not to the current one, 1031: the
  // English text is empty, so the German fallback is returned and the key is still noted.
  EXPECT_EQ(TranslateTextTo("$T_File", 1033), "Datei");
  Globals().ProgramLanguage = 1033;
  TDBConnection conn;
  ASSERT_TRUE(OpenDBConnection(
      &conn, TDBConn{kProviderJet, tmp_.Dir(), "ZephraDB.mdb", "", TDBmode::dbmRead, "", ""}));
  EXPECT_EQ(GetLangText(&conn, "TexteKB", "Kennung", "full", 1033), "Text en");
  // Unlike TranslateText, a table text has no fallback here: the NULL English column gives an
  // empty string although the German one holds "Nur de".
  EXPECT_EQ(GetLangText(&conn, "TexteKB", "Kennung", "half", 1033), "");
  EXPECT_EQ(GetLangText(&conn, "TexteKB", "Kennung", "copy", 1033), "Gleich");
  EXPECT_EQ(GetLangText(&conn, "TexteKB", "Kennung", "none", 1033), "");
  EXPECT_EQ(GetLangText(&conn, "TexteKB", "Kennung", "copy", 1031), "Gleich");
  // Table texts are noted as table name, colon and row key. The German lookup of "copy" adds
  // nothing, because a text equal to the German one is a miss in another language only.
  EXPECT_EQ(MissedKeys(),
            (std::vector<std::string>{"$T_File", "TexteKB:half", "TexteKB:copy", "TexteKB:none"}));
}

// The place: the innermost open place under the name it has when it closes, else the
// installed source; each miss once per place, appended to the file as it is noted.
TEST_F(TranslationMissesTest, PlacesAndFile) {
  SetLanguage(1033);
  SetMissPlaceSource([] { return std::string("TFormMain"); });
  TranslateText("$T_Nowhere");
  // Same key, language and place as the line before, so the record still holds one entry.
  TranslateText("$T_Nowhere");
  {
    TMissPlace outer("project.csv");
    {
      TMissPlace inner("[screen]");
      TranslateText("$T_File");
      EXPECT_TRUE(TranslationMisses().size() == 1) << "held until the place closes";
      // The rename has to come before the closing brace, since the miss held by this place is
      // filed under the name valid at that moment.
      inner.Rename("TFormProject [screen]");
    }
    // The key was already noted inside the inner place, but the place is now project.csv, which
    // makes it a new entry.
    TranslateText("$T_File");
    TranslateText("$T_Nowhere");
  }
  // The inner place closes first, so its entry stands before the two of the outer one.
  const std::vector<TTranslationMiss> expected{{"$T_Nowhere", 1033, "TFormMain"},
                                               {"$T_File", 1033, "TFormProject [screen]"},
                                               {"$T_File", 1033, "project.csv"},
                                               {"$T_Nowhere", 1033, "project.csv"}};
  EXPECT_EQ(TranslationMisses(), expected);
  std::ifstream file(tmp_.Dir() + "misses.txt");
  std::stringstream lines;
  lines << file.rdbuf();
  // One line per miss: key, language and place, parted by tabs. The file is read while the record
  // is still running, so the lines must have reached it without a stop.
  EXPECT_EQ(lines.str(),
            "$T_Nowhere\t1033\tTFormMain\n$T_File\t1033\tTFormProject [screen]\n"
            "$T_File\t1033\tproject.csv\n$T_Nowhere\t1033\tproject.csv\n");
}

TEST_F(TranslationMissesTest, NothingNotedWhenOff) {
  // TearDown stops the record once more, so a second stop has to be harmless.
  StopTranslationMisses();
  SetLanguage(1033);
  EXPECT_EQ(TranslateText("$T_File"), "Datei");
  EXPECT_TRUE(TranslationMisses().empty());
}

}  // namespace
}  // namespace zephra
