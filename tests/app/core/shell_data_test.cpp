#include "app/core/shell_data.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "app/core/web_updater.h"
#include "base/db/connection_owner.h"
#include "base/db/database_password.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "tests/support/shell_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::ShellFixture;
using test::UpdateServer;
using test::WritePackage;

class ShellDataTest : public ::testing::Test, public ShellFixture {
 protected:
  ShellDataTest() : data_(env, state, main_) {
    main_.SetProvider(kProviderJet);
    main_.SetSource(AppDir());
    main_.SetCatalog("ZephraDB.mdb");
    env.FillDefaults();
  }
  std::string Path(const std::string& name) const { return AppDir() + name; }

  TQmADOCom main_;
  TShellData data_;
  TWebUpdater updater_{AppDir(), AppDir() + "work/"};
};

// --- Database packages ---------------------------------------------------------------

// A package of a database beside that database, and what it holds: only a package of
// one of the local databases holding that database whole replaces it; a broken one keeps
// both files and is the result.
struct PackageCase {
  const char* Name;
  const char* Package;  // file name in the data folder
  const char* Entry;    // its one entry
  // The entry's bytes, from the database the package is named for.
  std::function<std::string(const std::string& database)> Content;
  bool CutPackage;  // the package is cut in half
  bool Replaces;    // the database is replaced and the package gone
  TPackageFault::TKind Fault;
  const char* Why;
};

void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.Name; }

class PackageTest : public ShellDataTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageTest, UnpacksOnlyWholeDatabasesOfTheirOwnName) {
  const PackageCase& c = GetParam();
  const std::string database = Path(fs::path(c.Package).stem().string() + ".db");
  const std::string before = FileBytes(database);
  const std::string history = FileBytes(Path("History.db"));
  const std::string content = c.Content(before);
  WritePackage(Path(c.Package), c.Entry, content);
  if (c.CutPackage) fs::resize_file(Path(c.Package), fs::file_size(Path(c.Package)) / 2);

  const TPackageFault fault = data_.UnpackDatabasePackages();

  EXPECT_EQ(fault.Kind, c.Fault);
  if (c.Fault != TPackageFault::pkNone) {
    EXPECT_EQ(fault.File, Path(c.Package));
    EXPECT_EQ(fault.Database, fs::path(database).filename().string());
    EXPECT_EQ(fault.Why, c.Why);
  }
  EXPECT_TRUE(FileBytes(database) == (c.Replaces ? content : before))
      << (c.Replaces ? "replaced" : "kept as it was");
  EXPECT_EQ(fs::exists(Path(c.Package)), !c.Replaces);
  EXPECT_TRUE(FileBytes(Path("History.db")) == history) << "another database kept";
  EXPECT_FALSE(fs::exists(Path("Zephra10.db")));
  EXPECT_FALSE(fs::exists(Path(".unpack~")));
}

std::string AnotherWholeDatabase(const std::string&) { return test::SmallDatabaseBytes(); }
std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

const PackageCase kPackageCases[] = {
    {"Replaced", "ZephraDB.dbzip", "ZephraDB.db", AnotherWholeDatabase, false, true,
     TPackageFault::pkNone, ""},
    {"LanguageDatabaseReplaced", "LangStr.dbzip", "LangStr.db", AnotherWholeDatabase, false, true,
     TPackageFault::pkNone, ""},
    {"PackageCutShort", "ZephraDB.dbzip", "ZephraDB.db", AnotherWholeDatabase, true, false,
     TPackageFault::pkUnreadable, ""},
    {"NotSQLite", "ZephraDB.dbzip", "ZephraDB.db",
     [](const std::string&) { return std::string("not a database"); }, false, false,
     TPackageFault::pkDatabase, kWhyNoDatabase},
    {"CatalogueCutShort", "ZephraDB.dbzip", "ZephraDB.db", FirstHalf, false, false,
     TPackageFault::pkDatabase, kWhyCutShort},
    {"LanguageDatabaseCutShort", "LangStr.dbzip", "LangStr.db", FirstHalf, false, false,
     TPackageFault::pkDatabase, kWhyCutShort},
    // the header whole, two pages in the middle overwritten
    {"CataloguePagesOverwritten", "ZephraDB.dbzip", "ZephraDB.db",
     [](std::string bytes) { return bytes.replace(bytes.size() / 2, 8192, 8192, '\x5a'); }, false,
     false, TPackageFault::pkDatabase, kWhyDamaged},
    {"AnotherEntryName", "ZephraDB.dbzip", "LangStr.db", AnotherWholeDatabase, false, false,
     TPackageFault::pkNoDatabase, ""},
    {"UnknownStem", "Zephra10.dbzip", "Zephra10.db", AnotherWholeDatabase, false, false,
     TPackageFault::pkNone, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackageTest, ::testing::ValuesIn(kPackageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Daily picture archive -------------------------------------------------------------

class DailyPicturesTest : public ShellDataTest {
 protected:
  DailyPicturesTest() {
    now = Now();
    fs::create_directories(Path("res"));
    app.Write("res/ressp.dat", old_);
    server_.SetPath("/ressp.dat", fresh_);
    state.UpdateURL = server_.Url("/Update/Zephra10.INF");
    updater_.URL = state.UpdateURL;
  }
  void AgeArchive(double days) {
    const std::time_t when = std::time(nullptr) - static_cast<std::time_t>(days * 86400);
    const struct timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimes(Path("res/ressp.dat").c_str(), times), 0);
  }
  UpdateServer server_;
  const std::string old_ = test::PictureArchiveBytes("old picture");
  const std::string fresh_ = test::PictureArchiveBytes("fresh picture");
};

TEST_F(DailyPicturesTest, YesterdaysArchiveIsReplaced) {
  AgeArchive(1.5);
  EXPECT_TRUE(data_.RefreshDailyPictures(updater_));
  EXPECT_EQ(FileBytes(Path("res/ressp.dat")), fresh_);
}

TEST_F(DailyPicturesTest, TodaysArchiveIsNotFetched) {
  EXPECT_TRUE(data_.RefreshDailyPictures(updater_));
  EXPECT_EQ(server_.Hits("/ressp.dat"), 0);
}

TEST_F(DailyPicturesTest, YesterdaysArchiveStaysWhenTheServerIsDown) {
  AgeArchive(1.5);
  const std::string before = FileBytes(Path("res/ressp.dat"));
  state.UpdateURL = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/Update/x.INF";
  EXPECT_TRUE(data_.RefreshDailyPictures(updater_));
  EXPECT_EQ(FileBytes(Path("res/ressp.dat")), before);
}

// Only a download that unpacks whole with the archive password replaces yesterday's
// archive; when the update's control file lists the archive, only one of the listed size
// and SHA-256 too.
TEST_F(DailyPicturesTest, OnlyAWholeArchiveReplacesYesterdays) {
  struct TCase {
    const char* Name;
    std::string Served;
    std::optional<std::string> Listed;  // the content whose size and SHA-256 the control
                                        // file gives; none: the archive is not listed
    bool Replaces;
  };
  const std::string text = "fresh archive";
  const std::string otherPassword = test::ZipBytes("picture.png", "fresh picture", "other");
  for (const TCase& c :
       {TCase{"Whole", fresh_, std::nullopt, true}, TCase{"Text", text, std::nullopt, false},
        TCase{"CutShort", fresh_.substr(0, fresh_.size() / 2), std::nullopt, false},
        TCase{"OtherPassword", otherPassword, std::nullopt, false},
        TCase{"ListedWhole", fresh_, fresh_, true},
        TCase{"ListedOtherContent", fresh_, old_ + "x", false},
        TCase{"ListedText", text, text, false}}) {
    SCOPED_TRACE(c.Name);
    app.Write("res/ressp.dat", old_);
    AgeArchive(1.5);
    server_.SetPath("/ressp.dat", c.Served);
    if (c.Listed) {
      server_.SetPath(
          "/Update/Zephra10.INF",
          "[update]\nDate=2026-12-01\n[files]\ncount=1\n[file1]\nname=ressp.dat\nsize=" +
              std::to_string(c.Listed->size()) + "\nsha256=" + Sha256OfText(*c.Listed) + "\n");
    } else {
      server_.Remove("/Update/Zephra10.INF");
    }
    updater_ = TWebUpdater(AppDir(), AppDir() + "work/");
    updater_.URL = state.UpdateURL;
    EXPECT_TRUE(data_.RefreshDailyPictures(updater_));
    EXPECT_EQ(FileBytes(Path("res/ressp.dat")), c.Replaces ? c.Served : old_);
    EXPECT_FALSE(fs::exists(Path("res/ressp.dat.update~")));
  }
}

TEST_F(DailyPicturesTest, MissingArchiveIsFetched) {
  fs::remove(Path("res/ressp.dat"));
  EXPECT_TRUE(data_.RefreshDailyPictures(updater_));
  EXPECT_EQ(server_.Hits("/ressp.dat"), 1);
}

// --- Catalogue age ---------------------------------------------------------------------

struct AgeCase {
  const char* Name;
  int DaysAgo;        // used when Datum is empty
  const char* Datum;  // fixed text, else DaysAgo
  TDatabaseAge Expected;
};

class DatabaseAgeTest : public ShellDataTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(DatabaseAgeTest, AgeByDaysSinceTheCatalogueDate) {
  const AgeCase& c = GetParam();
  SetCatalogueDate(c.Datum != nullptr ? c.Datum : DaysAgo(c.DaysAgo));
  EXPECT_EQ(data_.CheckDatabaseAge(), c.Expected);
  EXPECT_FALSE(Globals().DataVersion.empty());
}

const AgeCase kAgeCases[] = {
    {"Days60", 60, nullptr, daCurrent},
    {"Days61", 61, nullptr, daOld},
    {"Days180", 180, nullptr, daOld},
    {"Days181", 181, nullptr, daExpired},
    {"EmptyDate", 0, "", daCurrent},
    {"ImpossibleDay", 0, "31.02.2020", daCurrent},
    {"OtherLayout", 0, "2019-01-05", daCurrent},
};

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseAgeTest, ::testing::ValuesIn(kAgeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShellDataTest, UnreadableDateIsLogged) {
  SetCatalogueDate("31.02.2020");
  data_.CheckDatabaseAge();
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().find("31.02.2020"), std::string::npos);
}

// --- Languages and text databases -------------------------------------------------------

TEST_F(ShellDataTest, UnreleasedLanguageFallsBackTo1033) {
  Globals().ProgramLanguage = 1049;
  data_.LoadLanguages();
  EXPECT_EQ(Globals().ProgramLanguage, 1033);
  EXPECT_EQ(Globals().AppLanguage->LangID(), 1033);
  data_.FreeLanguages();
  EXPECT_EQ(Globals().AppLanguage, nullptr);
}

TEST_F(ShellDataTest, MissingTextDatabaseIsNamedAndStaysClosed) {
  fs::remove(Path("TxtTender.db"));
  data_.OpenTextDatabases();
  const auto messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].Text.find("TxtTender.db"), std::string::npos);
  EXPECT_FALSE(data_.TextDatabase("TxtTender")->Connected());
  EXPECT_TRUE(data_.TextDatabase("TxtBS")->Connected());
  EXPECT_FALSE(fs::exists(Path("TxtTender.db")));
  data_.CloseTextDatabases();
  EXPECT_FALSE(data_.TextDatabase("TxtBS")->Connected());
}

TEST_F(ShellDataTest, PrepareFoldersUnpacksTheArchivesIntoTheTemporaryFolder) {
  data_.PrepareFolders(updater_);
  EXPECT_EQ(Globals().TempDir, env.TempDir);
  EXPECT_TRUE(fs::is_directory(Globals().Pics80Dir));
  EXPECT_FALSE(fs::is_empty(Globals().PIPicsDir));
  data_.CleanTempFolders();
  EXPECT_FALSE(fs::exists(env.TempDir));
}

}  // namespace
}  // namespace zephra
