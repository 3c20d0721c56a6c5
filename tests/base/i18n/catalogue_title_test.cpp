/*
 * Checks which title CatalogueTitle gives an article from its designation, its translation key and
 * a language. SetUp writes a small SQLite catalogue into a temporary folder and loads it through
 * TCatalogueLanguages, which installs itself as the program's languages. The cases then call a
 * free function that is handed no translator, so its result depends on that program-wide state.
 * Each case runs on a fresh catalogue with English as the current language.
 */
#include "base/i18n/catalogue_title.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

struct TTitleCase {
  const char* name;
  const char* designation;
  const char* key;
  int langID;  // 0: the current language, English
  const char* expected;
};

class CatalogueTitleTest : public ::testing::TestWithParam<TTitleCase> {
 protected:
  void SetUp() override {
    ResetGlobals();
    sqlite3* db = nullptr;
    // The file ends in .db although the source below names ZephraDB.mdb; the load has to find the
    // SQLite file by the same stem.
    ASSERT_EQ(sqlite3_open((tmp_.Dir() + "ZephraDB.db").c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE Releases (IDPos INTEGER, LangID INTEGER, Released INTEGER, LangName TEXT,"
        " ShortCut TEXT);"
        "INSERT INTO Releases VALUES (1, 1031, 1, 'Deutsch', 'de'), (2, 1033, 1, 'English', 'en');"
        "CREATE TABLE Translations (ID TEXT, de TEXT, de_Date TEXT, en TEXT, en_Date TEXT);"
        "INSERT INTO Translations VALUES ('$T_ART_1', 'TLS 100 ohne Heizung', NULL,"
        " 'TLS 100 without heating', NULL), ('IEC Motor', 'IEC-Motor', NULL, 'IEC motor', NULL);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    languages_ = std::make_unique<TCatalogueLanguages>(
        TCatalogueLanguages::TSource{kProviderJet, tmp_.Dir(), "ZephraDB.mdb", ""});
    languages_->Translator().SetLangID(1033);
  }
  void TearDown() override {
    // The languages go first because on destruction they put the earlier global pointers back,
    // which would undo part of a reset made before. After a failed SetUp the pointer is still null
    // and this does nothing.
    languages_.reset();
    ResetGlobals();
  }

  test::TempFolder tmp_;
  std::unique_ptr<TCatalogueLanguages> languages_;
};

// The catalogue's German designation gives way to the key's translation; a designation
// the user changed, a motor's own designation and a custom article's name stay.
TEST_P(CatalogueTitleTest, TitleInTheLanguage) {
  const TTitleCase& c = GetParam();
  EXPECT_EQ(CatalogueTitle(c.designation, c.key, c.langID), c.expected);
}

// With the key $T_ART_1, "TLS 100 ohne Heizung" equals the German text, so 0 gives the English
// text and 1031 the German one; "TLS 100 Halle 2" differs from it and stays.
INSTANTIATE_TEST_SUITE_P(
    Articles, CatalogueTitleTest,
    ::testing::Values(TTitleCase{"CatalogueTextInEnglish", "TLS 100 ohne Heizung", "$T_ART_1", 0,
                                 "TLS 100 without heating"},
                      TTitleCase{"CatalogueTextInGerman", "TLS 100 ohne Heizung", "$T_ART_1", 1031,
                                 "TLS 100 ohne Heizung"},
                      TTitleCase{"NoDesignation", "", "$T_ART_1", 0, "TLS 100 without heating"},
                      TTitleCase{"ChangedByTheUser", "TLS 100 Halle 2", "$T_ART_1", 0,
                                 "TLS 100 Halle 2"},
                      TTitleCase{"MotorDesignationBeforeCaption", "Normmotor 132S-2", "IEC Motor",
                                 0, "Normmotor 132S-2"},
                      TTitleCase{"CaptionWithoutDesignation", "", "IEC Motor", 0, "IEC motor"},
                      TTitleCase{"CustomArticle", "Own bracket", "", 0, "Own bracket"}),
    [](const ::testing::TestParamInfo<TTitleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zephra
