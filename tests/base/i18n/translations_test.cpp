/*
 * Checks the translation layer against SQLite files made for each test: lookup with fallbacks, the
 * list of languages, texts from a table's row, and the saving of changes. LoadAll fills one list
 * and one translator, first from ZephraDB and then from LangStr, and puts both into Globals() as
 * bare pointers, where free functions such as TranslateText find them. The fixture owns the two
 * objects, so TearDown resets the globals before they are destroyed. Tests of the writing side
 * load a second object from the same file to see what was stored and not what is still in memory.
 */
#include "base/i18n/translations.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/text/date_time.h"
#include "base/text/format_settings.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

using test::TempFolder;

// A catalogue database with languages and translations, and a second translation
// database, made by the test.
class TranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    // Releases is filled out of IDPos order, and Italian is neither released nor given a column in
    // Translations. The string literals are broken after a hex escape wherever a letter from a to
    // f follows, because the compiler would read that letter as part of the escape.
    Run("ZephraDB",
        "CREATE TABLE Releases (IDPos INTEGER, LangID INTEGER, Released INTEGER, LangName TEXT,"
        " ShortCut TEXT);"
        "INSERT INTO Releases VALUES (2, 1033, 1, 'English', 'EN'), (1, 1031, 1, 'Deutsch', 'DE'),"
        " (3, 1036, 1, 'Fran\xc3\xa7"
        "ais', 'FR'), (4, 1040, 0, 'Italiano', 'IT');"
        "CREATE TABLE Translations (ID TEXT COLLATE NOCASE, DE TEXT, DE_Date TEXT, EN TEXT,"
        " EN_Date TEXT, FR TEXT, FR_Date TEXT);"
        "INSERT INTO Translations VALUES"
        " ('$T_Save', 'Speichern', NULL, 'Save', '2024-03-05 12:47', 'Enregistrer', NULL),"
        " ('K2', 'Schlie\xc3\x9f"
        "en', NULL, 'Close', NULL, 'Fermer', NULL),"
        " ('Schlie\xc3\x9f"
        "en', 'x', NULL, 'Close (by key)', NULL, NULL, NULL),"
        " ('K4', 'Hilfe', NULL, 'Help', NULL, '', NULL),"
        " ('K5', 'Datei', NULL, '', NULL, NULL, NULL),"
        " ('K6', 'Datei', NULL, 'File', NULL, NULL, NULL),"
        " ('$T_Gr\xc3\xb6\xc3\x9f"
        "e', 'Gr\xc3\xb6\xc3\x9f"
        "e', NULL, 'Size', NULL, NULL, NULL),"
        " ('$T_BadDate', 'Datum', NULL, 'Date', '2024-13-45 99:99', NULL, NULL);"
        "CREATE TABLE TxtDesc (Kennung TEXT, DE TEXT, EN TEXT);"
        "INSERT INTO TxtDesc VALUES ('O''Brien', 'Text DE', 'Text EN'), ('X', 'x', 'y');");
    // The second database repeats $T_Save with another text, to show which one wins, and has
    // $T_Only2 for itself.
    Run("LangStr",
        "CREATE TABLE Translations (ID TEXT, DE TEXT, DE_Date TEXT, EN TEXT, EN_Date TEXT);"
        "INSERT INTO Translations VALUES ('$T_Only2', 'Nur zwei', NULL, 'Only in second', NULL),"
        " ('$T_Save', 'Speichern', NULL, 'Save (second)', NULL);");
  }
  void TearDown() override { ResetGlobals(); }

  // Creates the database file and runs the statements on it.
  void Run(const std::string& stem, const std::string& sql) {
    // The statements must end with a semicolon, as COMMIT is appended directly. A failed assertion
    // here leaves this helper but not its caller.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((tmp_.Dir() + stem + ".db").c_str(), &db), SQLITE_OK);
    const std::string fast = "PRAGMA synchronous=OFF; BEGIN;" + sql + "COMMIT;";
    // A non-fatal check, so that the database is closed even when a statement fails.
    EXPECT_EQ(sqlite3_exec(db, fast.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  TDBConn Params(const std::string& catalog, TDBmode mode = TDBmode::dbmRead) const {
    return TDBConn{kProviderJet, tmp_.Dir(), catalog, "", mode, "", ""};
  }
  // A template because the list and the translator both have these two fields; it names the
  // database and leaves opening it to the load.
  template <class T>
  void Describe(T& db, const std::string& catalog) const {
    db.Source = tmp_.Dir();
    db.Catalog = catalog;
  }

  // The program's start-up order: list, translator, fallbacks, both databases.
  void LoadAll(std::uint16_t langID) {
    list_ = std::make_unique<TQmListOfLanguages>();
    Describe(*list_, "ZephraDB.mdb");
    ASSERT_TRUE(list_->LoadFromDB());
    language_ = std::make_unique<TQmLanguage>();
    Describe(*language_, "ZephraDB.mdb");
    // Installed before LoadLanguages runs, because this translator is given no list of its own;
    // WriteSideRoundTrip passes one with SetLoL instead.
    Globals().AppLangList = list_.get();
    Globals().AppLanguage = language_.get();
    language_->SetFallBack1(1033);
    language_->SetFallBack2(1031);
    language_->SetLangID(langID);
    ASSERT_TRUE(language_->LoadLanguages());
    // The same translator loads again, which adds the second database's rows behind the first's.
    // Catalog stays on LangStr.mdb afterwards, so a test that writes to ZephraDB has to set it
    // back.
    language_->Catalog = "LangStr.mdb";
    ASSERT_TRUE(language_->LoadLanguages());
  }

  TempFolder tmp_;
  std::unique_ptr<TQmListOfLanguages> list_;
  std::unique_ptr<TQmLanguage> language_;
};

TEST_F(TranslationsTest, LookupTable) {
  LoadAll(1033);
  struct Case {
    int current;
    std::string text, expected;
  };
  const std::string umlautKey =
      "$T_Gr\xc3\xb6\xc3\x9f"
      "e";
  // "Datei" is the German text of both K5 and K6. K5 comes first and its English text is empty, so
  // the lookup goes on to the fallbacks of K5, English and then German, and never reaches "File"
  // in K6.
  const Case cases[] = {
      {1033, "$T_Save", "Save"},           // by key
      {1033, "Speichern", "Save"},         // by German text
      {1033, "sPEICHERN", "Save"},         // A-Z folded
      {1036, "Speichern", "Enregistrer"},  // current language
      {1031, "$T_Save", "Speichern"},      // German itself
      {1033,
       "Schlie\xc3\x9f"
       "en",
       "Close (by key)"},        // the key before the German text
      {1036, "Hilfe", "Help"},   // empty translation: first fallback
      {1033, "Datei", "Datei"},  // first entry wins although empty; German fallback
      {1033,
       "$t_gr\xc3\xb6\xc3\x9f"
       "e",
       "Size"},  // a-z folded, umlauts kept
      {1033,
       "$T_GR\xc3\x96\xc3\x9f"
       "E",
       "$T_GR\xc3\x96\xc3\x9f"
       "E"},                                 // umlauts not folded
      {1033, "$T_Only2", "Only in second"},  // the second database
      {1036, "$T_Only2", "Only in second"},  // ... with fallback
      {1033, "Unbekannt", "Unbekannt"},      // the text itself
      {1033, "", ""},
      {2057, "Speichern", "Save"},  // a language not loaded falls through to the fallbacks
      {1040, "Hilfe", "Help"},      // loaded, but without a column
  };
  for (const Case& c : cases) {
    language_->SetLangID(c.current);
    EXPECT_EQ(TranslateText(c.text), c.expected) << c.current << ": " << c.text;
  }
  // The loop's last case left 1040 as the current language, which the next check relies on.
  EXPECT_EQ(TranslateTextTo("Speichern", 1036), "Enregistrer");
  EXPECT_EQ(language_->LangID(), 1040) << "TranslateTextTo leaves the language as it is";
}

TEST_F(TranslationsTest, FirstDatabaseWinsAndFallbacksSetBeforeLoading) {
  LoadAll(1033);
  EXPECT_EQ(TranslateText("$T_Save"), "Save") << "not the second database's text";
  EXPECT_EQ(language_->FallBack1(), 1033);
  // Eight rows from ZephraDB and two from LangStr; the repeated $T_Save counts twice, and rows
  // with an empty English text count as well.
  EXPECT_EQ(language_->Find(1033)->Translations.Count(), 10);
  // Each load is ordered by key and appended as a block: $T_BadDate is 0, the umlaut key 1 and
  // $T_Save 2, while $T_Only2 from the second database comes only after the first eight.
  const TQmTranslate* saved = language_->Find(1033)->Translations.getItem(2);
  EXPECT_EQ(saved->TransID, "$T_Save");
  EXPECT_EQ(saved->ChangeDate, ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(12, 47, 0, 0)));
  const TQmTranslate* bad = language_->Find(1033)->Translations.getItem(0);
  EXPECT_EQ(bad->TransID, "$T_BadDate");
  EXPECT_EQ(bad->ChangeDate, 0) << "an impossible date reads as none";
}

TEST_F(TranslationsTest, ConstantToday) {
  // A copy, compared at the end: formatting the date with "/" or "." must not leave the
  // program-wide separator changed.
  const TFormatSettings before = FormatSettings();
  EXPECT_EQ(TranslateText("$CN_TODAY"), "$CN_TODAY") << "no translator: unchanged";
  // With the language given, the constant is resolved even though no translator is installed.
  EXPECT_EQ(TranslateTextTo("$CN_TODAY", 1033), DateToStrLayout(2, "/", Today()));
  LoadAll(1033);
  struct Case {
    int current;
    std::string text, expected;
  };
  // The prefix $CN_ must match in case, while the name after it is folded: "$CN_today" gives the
  // date and "$cn_TODAY" comes back as it is.
  const Case cases[] = {
      {1033, "$CN_TODAY", DateToStrLayout(2, "/", Today())},
      {1031, "$CN_TODAY", DateToStrLayout(0, ".", Today())},
      {1036, "$CN_today", DateToStrLayout(0, ".", Today())},
      {1033, "$cn_TODAY", "$cn_TODAY"},
      {1033, "$CN_OTHER", "$CN_OTHER"},
  };
  for (const Case& c : cases) {
    language_->SetLangID(c.current);
    EXPECT_EQ(TranslateText(c.text), c.expected) << c.current << ": " << c.text;
  }
  EXPECT_EQ(FormatSettings().DateSeparator, before.DateSeparator);
}

TEST_F(TranslationsTest, LanguageList) {
  TQmListOfLanguages list;
  EXPECT_FALSE(list.LoadFromDB()) << "no database described";
  Describe(list, "Missing.mdb");
  EXPECT_FALSE(list.LoadFromDB());
  Describe(list, "LangStr.mdb");
  EXPECT_FALSE(list.LoadFromDB()) << "no table Releases";
  EXPECT_TRUE(list.Connected()) << "left open; new parameters need a new connection";
  // A failed load leaves the connection open on LangStr.mdb, so it is closed by hand before the
  // list is pointed at another file.
  list.SetConnected(false);
  Describe(list, "ZephraDB.mdb");
  ASSERT_TRUE(list.LoadFromDB());
  EXPECT_FALSE(list.Connected()) << "closed again as it was";
  // Italian has Released 0 and is therefore missing here, but appears in AllLanguages.
  EXPECT_EQ(list.Languages(), "1031;1033;1036");
  EXPECT_EQ(list.AllLanguages(), "1031;1033;1036;1040");
  // The result is the stored IDPos and not the index in the list, which would be 2 for French; an
  // unknown language gives -1.
  EXPECT_EQ(list.PosOf(1036), 3);
  EXPECT_EQ(list.PosOf(9), -1);
  EXPECT_FALSE(list.ReleaseOf(1040));
  EXPECT_EQ(list.getItem(0)->TransCode, "$T_Lang1031");
  // The short code is stored as "EN", so the search ignores case; an unknown code gives 0.
  EXPECT_EQ(list.LangIDofSC("en"), 1033);
  EXPECT_EQ(list.LangIDofSC("XX"), 0);
  EXPECT_EQ(GetLangColumnOf(1036, &list), "FR");
  EXPECT_EQ(GetLangColumn(1036), "") << "no program-wide list";
  EXPECT_EQ(GetLangDateColumn(1036), "");
  // The global now points at a local object that ends with the test body; TearDown resets it right
  // after.
  Globals().AppLangList = &list;
  EXPECT_EQ(GetLangShortCut(1036), "FR");
  EXPECT_EQ(GetLangDateColumn(1036), "FR_Date");
  // For an unknown language the column name is empty but the suffix is still added, so a caller
  // cannot detect the failure by testing this result for empty.
  EXPECT_EQ(GetLangDateColumn(9999), "_Date");
  ASSERT_TRUE(list.LoadFromDB());
  // Four rows from each of the two successful loads; the list does not clear itself first.
  EXPECT_EQ(list.Count(), 8) << "a second load appends";
}

TEST_F(TranslationsTest, LanguageListSavesItsRows) {
  TQmListOfLanguages list;
  Describe(list, "ZephraDB.mdb");
  ASSERT_TRUE(list.LoadFromDB());
  list.Find(1040)->Released = true;
  list.Find(1040)->ShortCut = "";
  // The new item belongs to the list and is filled in through the pointer. Released is not set,
  // which is why 1053 shows up below in AllLanguages but not in Languages.
  TQmLoLItem* added = list.AddItem();
  added->IDPos = 5;
  added->LangID = 1053;
  added->LangName = "Svenska";
  added->ShortCut = "SV";
  list.SaveToDB();
  // A second list reads the file anew, so the checks cover the changed row, the emptied short code
  // and the inserted row as stored.
  TQmListOfLanguages again;
  Describe(again, "ZephraDB.mdb");
  ASSERT_TRUE(again.LoadFromDB());
  EXPECT_EQ(again.Languages(), "1031;1033;1036;1040");
  EXPECT_EQ(again.AllLanguages(), "1031;1033;1036;1040;1053");
  EXPECT_EQ(again.ShortCutOf(1040), "");
  EXPECT_EQ(again.LangNameOf(1053), "Svenska");
}

TEST_F(TranslationsTest, TextOfARowInALanguage) {
  LoadAll(1033);
  TDBConnection conn;
  ASSERT_TRUE(OpenDBConnection(&conn, Params("ZephraDB.mdb")));
  // The key is matched as a plain value, quotes included: "O'Brien" finds its row, and the next
  // key, made of quotes and OR, finds none.
  EXPECT_EQ(GetLangText(&conn, "TxtDesc", "Kennung", "O'Brien", 1033), "Text EN");
  EXPECT_EQ(GetLangText(&conn, "TxtDesc", "Kennung", "' OR '1'='1", 1033), "");
  // From here on each failure gives an empty string: no language, no key, no table, and a language
  // whose column the table lacks.
  EXPECT_EQ(GetLangText(&conn, "TxtDesc", "Kennung", "X", 0), "");
  EXPECT_EQ(GetLangText(&conn, "TxtDesc", "Kennung", "", 1033), "");
  EXPECT_EQ(GetLangText(&conn, "NoTable", "Kennung", "X", 1033), "");
  EXPECT_EQ(GetLangText(&conn, "TxtDesc", "Kennung", "X", 1040), "") << "no such column";
}

TEST_F(TranslationsTest, WriteSideRoundTrip) {
  LoadAll(1033);
  // LoadAll left Catalog on LangStr.mdb; without this line the changes would not go to the
  // database that is read back below.
  language_->Catalog = "ZephraDB.mdb";
  const int position = language_->NewTranslation(1033, "$T_New", "New text");
  // The ten loaded rows take positions 0 to 9, so the new one gets 10.
  EXPECT_EQ(position, 10);
  EXPECT_EQ(TranslateText("$T_New"), "New text");

  language_->Find(1036)->Translations.SetTranslation("Hilfe", "Aide");
  language_->Find(1033)->Translations.SetTranslation("$T_Save", "");
  // The Italian text has no column to go to yet; the save has to add it to the table.
  language_->Find(1040)->Translations.SetTranslation("Hilfe", "Aiuto");
  // One call with 0 stores the changes made in all three languages above.
  language_->SaveTranslations(0);

  // This comes after the save, yet the fresh translator no longer finds the key, so the deletion
  // reaches the database by itself.
  language_->DeleteTranslation(0);  // "$T_BadDate" (rows are ordered by key)
  // German had ten rows as well: the new key, given for English, added an eleventh in German too,
  // and the deletion took one away.
  EXPECT_EQ(language_->Find(1031)->Translations.Count(), 10);

  TQmLanguage fresh;
  Describe(fresh, "ZephraDB.mdb");
  fresh.SetLoL(list_.get());
  fresh.SetFallBack1(1033);
  fresh.SetFallBack2(1031);
  ASSERT_TRUE(fresh.LoadLanguages());
  fresh.SetLangID(1036);
  EXPECT_EQ(fresh.T("Hilfe"), "Aide");
  fresh.SetLangID(1040);
  EXPECT_EQ(fresh.T("Hilfe"), "Aiuto") << "the missing columns were added";
  fresh.SetLangID(1033);
  EXPECT_EQ(fresh.T("$T_New"), "New text");
  // SetUp leaves FR_Date NULL in each row, so a date found here was written along with the
  // changes.
  EXPECT_NE(fresh.Find(1036)->Translations.getItem(4)->ChangeDate, 0);
  // The English text is gone and English is also the first fallback, so the second fallback,
  // German, answers.
  EXPECT_EQ(fresh.T("$T_Save"), "Speichern") << "an emptied translation is NULL";
  EXPECT_EQ(fresh.T("$T_BadDate"), "$T_BadDate") << "deleted";
}

TEST_F(TranslationsTest, KeysChangedInMemory) {
  LoadAll(1033);
  // The row keeps its texts and changes its key: $T_Help now gives "Help", and K4, no longer
  // known, comes back as it is.
  language_->SetTransID("K4", "$T_Help");
  EXPECT_EQ(TranslateText("$T_Help"), "Help");
  EXPECT_EQ(TranslateText("K4"), "K4");
  language_->DeleteID("$T_Help");
  EXPECT_EQ(TranslateText("$T_Help"), "$T_Help");
  // The German text was the other way to find this row, so it has to fail along with the key.
  EXPECT_EQ(TranslateText("Hilfe"), "Hilfe");
}

// A catalogue's languages installed while others are (a window's start-up inside a
// running tool) give the earlier ones back when they go.
TEST(CatalogueLanguagesTest, NestedLanguagesGiveTheEarlierOnesBack) {
  // No fixture and no reset here: the pointers found at the start, null or not, are remembered and
  // must be back at the end.
  TGlobals& g = Globals();
  auto* const list = g.AppLangList;
  auto* const language = g.AppLanguage;
  {
    // The folder does not exist, so no languages can be loaded; the objects are installed in the
    // globals all the same.
    TCatalogueLanguages outer({kProviderJet, "/nonexistent/", "ZephraDB.mdb", ""});
    {
      TCatalogueLanguages inner({kProviderJet, "/nonexistent/", "ZephraDB.mdb", ""});
      EXPECT_EQ(g.AppLanguage, &inner.Translator());
    }
    // The inner object has just been destroyed and must have restored the outer pair. This works
    // because such objects end in reverse order of their creation, which scopes guarantee.
    EXPECT_EQ(g.AppLanguage, &outer.Translator());
    EXPECT_EQ(g.AppLangList, &outer.List());
  }
  EXPECT_EQ(g.AppLanguage, language);
  EXPECT_EQ(g.AppLangList, list);
}

}  // namespace
}  // namespace zephra
