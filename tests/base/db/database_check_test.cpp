#include "base/db/database_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/db_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Entries(const test::TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    names.insert(entry.path().filename().string());
  return names;
}

// Each database of the sample catalogue passes the check of its kind: every table a kind
// names is one its readers find there.
TEST(DatabaseCheck, EverySampleDatabasePassesTheCheckOfItsKind) {
  for (const TDatabaseKind& kind : DatabaseKinds()) {
    SCOPED_TRACE(kind.File);
    const TDatabaseFileFault fault =
        UsableDatabaseFault(test::SampleCatalogueFile(kind.File), kind);
    EXPECT_FALSE(fault) << fault.File << ": " << fault.WhyText();
  }
  EXPECT_EQ(DatabaseKindOf("zephradb.db"), nullptr);
}

// A database file as a database of a kind, with what stands beside it, and what the check
// finds: the file it names (by its ending after the database's name), why and the table.
struct TCheckCase {
  const char* Name;
  const char* File;  // the kind's file name
  std::function<std::string()> Bytes;
  // Puts something beside the database (its path given); none when null.
  std::function<void(const std::string&)> Beside;
  const char* Named;  // "" for the database itself, else the side file's ending
  const char* Why;    // "" when it passes
  const char* Detail;
};

void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.Name; }

class DatabaseCheckCase : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(DatabaseCheckCase, NamesTheFileAndWhyWithoutWritingBesideIt) {
  const TCheckCase& c = GetParam();
  test::TempFolder folder;
  const std::string path = folder.Write(c.File, c.Bytes()).string();
  if (c.Beside) c.Beside(path);
  const std::set<std::string> before = Entries(folder);
  const std::string bytes = test::ReadFileText(path);

  const TDatabaseFileFault fault = UsableDatabaseFault(path, *DatabaseKindOf(c.File));

  EXPECT_EQ(fault.Why, c.Why);
  EXPECT_EQ(fault.Detail, c.Detail);
  if (fault) {
    EXPECT_EQ(fault.File, path + c.Named);
  }
  EXPECT_EQ(Entries(folder), before);
  EXPECT_TRUE(test::ReadFileText(path) == bytes);
}

std::string Sample(const char* name, const char* script = "") {
  return test::SampleDatabaseBytes(name, script);
}

void WriteBeside(const std::string& path, const char* ending) {
  std::ofstream(path + ending, std::ios::binary) << std::string(4096, 'w');
}

const TCheckCase kCheckCases[] = {
    {"Catalogue", "ZephraDB.db", [] { return Sample("ZephraDB.db"); }, nullptr, "", "", ""},
    // SQLite finds a table by its name in any case, and so do the readers
    {"TableNamedInOtherCase", "ZephraDB.db",
     [] {
       return Sample(
           "ZephraDB.db",
           "ALTER TABLE Typdaten RENAME TO Renamed; ALTER TABLE Renamed RENAME TO TYPDATEN");
     },
     nullptr, "", "", ""},
    {"CatalogueWithoutItsTypeTable", "ZephraDB.db",
     [] { return Sample("ZephraDB.db", "DROP TABLE Typdaten"); }, nullptr, "", kWhyLacksTable,
     "Typdaten"},
    {"OneTableDatabaseAsCatalogue", "ZephraDB.db", test::OneTableDatabaseBytes, nullptr, "",
     kWhyLacksTable, "AccAdd_Files"},
    {"LanguageDatabaseAsCatalogue", "ZephraDB.db", [] { return Sample("LangStr.db"); }, nullptr, "",
     kWhyLacksTable, "AccAdd_Files"},
    {"OneTableDatabaseAsLanguageDatabase", "LangStr.db", test::OneTableDatabaseBytes, nullptr, "",
     kWhyLacksTable, "Translations"},
    {"TextDatabaseWithoutItsTexts", "TxtTender.db",
     [] { return Sample("TxtTender.db", "DROP TABLE TexteA"); }, nullptr, "", kWhyLacksTable,
     "TexteA"},
    // the last page, one of the translations', zeroed
    {"TranslationsPageZeroed", "ZephraDB.db",
     [] { return test::WithLastPageZeroed(Sample("ZephraDB.db")); }, nullptr, "", kWhyDamaged, ""},
    {"WriteAheadLogMode", "ZephraDB.db",
     [] { return test::InWriteAheadLogMode(Sample("ZephraDB.db")); }, nullptr, "",
     kWhyWriteAheadLogMode, ""},
    {"WriteAheadLogBeside", "ZephraDB.db", [] { return Sample("ZephraDB.db"); },
     [](const std::string& path) { WriteBeside(path, "-wal"); }, "-wal", kWhyWriteAheadLog, ""},
    {"LogIndexBeside", "ZephraDB.db", [] { return Sample("ZephraDB.db"); },
     [](const std::string& path) { WriteBeside(path, "-shm"); }, "-shm", kWhyWriteAheadLog, ""},
    {"UnfinishedChangeBeside", "ZephraDB.db", [] { return Sample("ZephraDB.db"); },
     [](const std::string& path) {
       test::LeaveUnfinishedChange(path, "UPDATE Translations SET en = 'x'");
     },
     "-journal", kWhyUnfinishedChange, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseCheckCase, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A change a killed writer left unfinished is rolled back: the journal goes, the database
// holds what it held before the change and passes the check.
TEST(DatabaseCheck, AnUnfinishedChangeIsRolledBack) {
  test::TempFolder folder;
  const std::string path = folder.Write("ZephraDB.db", Sample("ZephraDB.db")).string();
  const std::string before = test::RawValue(path, "SELECT group_concat(en) FROM Translations");
  test::LeaveUnfinishedChange(path, "UPDATE Translations SET en = 'x'");
  ASSERT_EQ(RollbackModeFault(path).Why, kWhyUnfinishedChange);

  EXPECT_TRUE(RollBackUnfinishedChange(path));

  EXPECT_FALSE(fs::exists(path + "-journal"));
  EXPECT_EQ(test::RawValue(path, "SELECT group_concat(en) FROM Translations"), before);
  EXPECT_FALSE(UsableDatabaseFault(path, CatalogueKind()));
}

}  // namespace
}  // namespace zephra
