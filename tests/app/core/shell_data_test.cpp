#include "app/core/shell_data.h"

#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/web_updater.h"
#include "base/db/connection_owner.h"
#include "base/db/database_password.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "tests/support/db_fixture.h"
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

// The hidden entries of a folder: the staging files the unpacking or an update would
// leave.
std::vector<std::string> HiddenEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  return names;
}

// A package of a database beside that database, and what it holds: only a package of
// one of the local databases holding a database that passes that database's check (every
// table its readers read, every page readable, rollback mode) replaces it; any other keeps
// both files and is a fault of the result.
struct PackageCase {
  const char* Name;
  const char* Package;                   // file name in the data folder
  const char* Entry;                     // its one entry
  std::function<std::string()> Content;  // the entry's bytes
  bool CutPackage;                       // the package is cut in half
  bool Replaces;                         // the database is replaced and the package gone
  TPackageFault::TKind Fault;
  const char* Why;
  const char* Detail;  // the table a database lacks
};

void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.Name; }

class PackageTest : public ShellDataTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageTest, UnpacksOnlyDatabasesThatPassTheCheck) {
  const PackageCase& c = GetParam();
  const std::string database = Path(fs::path(c.Package).stem().string() + ".db");
  const std::string before = FileBytes(database);
  const std::string history = FileBytes(Path("History.db"));
  const std::string content = c.Content();
  WritePackage(Path(c.Package), c.Entry, content);
  if (c.CutPackage) fs::resize_file(Path(c.Package), fs::file_size(Path(c.Package)) / 2);

  const std::vector<TPackageFault> faults = data_.UnpackDatabasePackages();

  ASSERT_EQ(faults.size(), c.Fault == TPackageFault::pkNone ? 0u : 1u);
  if (!faults.empty()) {
    EXPECT_EQ(faults[0].Kind, c.Fault);
    EXPECT_EQ(faults[0].File, Path(c.Package));
    EXPECT_EQ(faults[0].Database, fs::path(database).filename().string());
    EXPECT_EQ(faults[0].Why, c.Why);
    EXPECT_EQ(faults[0].Detail, c.Detail);
  }
  EXPECT_TRUE(FileBytes(database) == (c.Replaces ? content : before))
      << (c.Replaces ? "replaced" : "kept as it was");
  EXPECT_EQ(fs::exists(Path(c.Package)), !c.Replaces);
  EXPECT_TRUE(FileBytes(Path("History.db")) == history) << "another database kept";
  EXPECT_FALSE(fs::exists(Path("Zephra10.db")));
  EXPECT_EQ(HiddenEntries(AppDir()), std::vector<std::string>{}) << "no staging file left";
}

std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }
std::string Packaged(const char* stem) { return test::PackagedDatabaseBytes(stem); }
std::string Sample(const char* name) { return test::SampleDatabaseBytes(name); }

const PackageCase kPackageCases[] = {
    {"Replaced", "ZephraDB.dbzip", "ZephraDB.db", [] { return Packaged("ZephraDB"); }, false, true,
     TPackageFault::pkNone, "", ""},
    {"LanguageDatabaseReplaced", "LangStr.dbzip", "LangStr.db", [] { return Packaged("LangStr"); },
     false, true, TPackageFault::pkNone, "", ""},
    {"PackageCutShort", "ZephraDB.dbzip", "ZephraDB.db", [] { return Packaged("ZephraDB"); }, true,
     false, TPackageFault::pkUnreadable, "", ""},
    {"NotSQLite", "ZephraDB.dbzip", "ZephraDB.db", [] { return std::string("not a database"); },
     false, false, TPackageFault::pkDatabase, kWhyNoDatabase, ""},
    {"CatalogueCutShort", "ZephraDB.dbzip", "ZephraDB.db",
     [] { return FirstHalf(Sample("ZephraDB.db")); }, false, false, TPackageFault::pkDatabase,
     kWhyCutShort, ""},
    {"LanguageDatabaseCutShort", "LangStr.dbzip", "LangStr.db",
     [] { return FirstHalf(Sample("LangStr.db")); }, false, false, TPackageFault::pkDatabase,
     kWhyCutShort, ""},
    // the header whole, two pages in the middle overwritten
    {"CataloguePagesOverwritten", "ZephraDB.dbzip", "ZephraDB.db",
     [] {
       std::string bytes = Packaged("ZephraDB");
       return bytes.replace(bytes.size() / 2, 8192, 8192, '\x5a');
     },
     false, false, TPackageFault::pkDatabase, kWhyDamaged, ""},
    // whole SQLite files that are no catalogue the program starts on
    {"CatalogueWithoutItsTypeTable", "ZephraDB.dbzip", "ZephraDB.db",
     [] { return test::SampleDatabaseBytes("ZephraDB.db", "DROP TABLE Typdaten"); }, false, false,
     TPackageFault::pkDatabase, kWhyLacksTable, "Typdaten"},
    {"OneTableDatabaseAsCatalogue", "ZephraDB.dbzip", "ZephraDB.db", test::OneTableDatabaseBytes,
     false, false, TPackageFault::pkDatabase, kWhyLacksTable, "AccAdd_Files"},
    {"LanguageDatabaseAsCatalogue", "ZephraDB.dbzip", "ZephraDB.db",
     [] { return Sample("LangStr.db"); }, false, false, TPackageFault::pkDatabase, kWhyLacksTable,
     "AccAdd_Files"},
    {"OneTableDatabaseAsLanguageDatabase", "LangStr.dbzip", "LangStr.db",
     test::OneTableDatabaseBytes, false, false, TPackageFault::pkDatabase, kWhyLacksTable,
     "Translations"},
    {"CatalogueInWriteAheadLogMode", "ZephraDB.dbzip", "ZephraDB.db",
     [] { return test::InWriteAheadLogMode(Packaged("ZephraDB")); }, false, false,
     TPackageFault::pkDatabase, kWhyWriteAheadLogMode, ""},
    {"AnotherEntryName", "ZephraDB.dbzip", "LangStr.db", [] { return Packaged("ZephraDB"); }, false,
     false, TPackageFault::pkNoDatabase, "", ""},
    {"UnknownStem", "Zephra10.dbzip", "Zephra10.db", [] { return Packaged("ZephraDB"); }, false,
     false, TPackageFault::pkNone, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackageTest, ::testing::ValuesIn(kPackageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Packages that are not installed hold back none of the others: each is a fault of the
// result and stays, the others are installed.
TEST_F(ShellDataTest, APackageNotInstalledHoldsBackNoOther) {
  WritePackage(Path("LangStr.dbzip"), "LangStr.db", "not a database");
  WritePackage(Path("TxtBS.dbzip"), "TxtBS.db", test::OneTableDatabaseBytes());
  const std::string catalogue = Packaged("ZephraDB");
  WritePackage(Path("ZephraDB.dbzip"), "ZephraDB.db", catalogue);

  const std::vector<TPackageFault> faults = data_.UnpackDatabasePackages();

  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].File, Path("LangStr.dbzip"));
  EXPECT_EQ(faults[0].Why, kWhyNoDatabase);
  EXPECT_EQ(faults[1].File, Path("TxtBS.dbzip"));
  EXPECT_EQ(faults[1].Detail, "TextBausteine");
  EXPECT_TRUE(FileBytes(Path("ZephraDB.db")) == catalogue);
  EXPECT_FALSE(fs::exists(Path("ZephraDB.dbzip")));
  EXPECT_TRUE(fs::exists(Path("LangStr.dbzip")));
  EXPECT_TRUE(fs::exists(Path("TxtBS.dbzip")));
}

// Something other than a regular file under a package's name (a link to a whole package
// too): it is named as no regular file, left as it is and never waited on; the catalogue
// stays.
std::vector<test::TSpecialEntry> SpecialPackages() {
  std::vector<test::TSpecialEntry> entries = test::SpecialEntries();
  entries.push_back({"LinkToAWholePackage", [](const std::string& path) {
                       std::ofstream(path + ".zip", std::ios::binary)
                           << test::DatabasePackageBytes("ZephraDB");
                       return ::symlink((path + ".zip").c_str(), path.c_str()) == 0;
                     }});
  return entries;
}

class SpecialPackageTest : public ShellDataTest,
                           public ::testing::WithParamInterface<test::TSpecialEntry> {};

TEST_P(SpecialPackageTest, IsNamedAndLeftAsItIs) {
  const std::string package = Path("ZephraDB.dbzip");
  if (!GetParam().Make(package)) GTEST_SKIP() << "not allowed here: " << GetParam().Name;
  const std::string standing = test::EntryStanding(package);
  const std::string catalogue = FileBytes(Path("ZephraDB.db"));
  std::vector<TPackageFault> faults;
  EXPECT_TRUE(
      test::ReturnsWithoutWaiting(package, [&] { faults = data_.UnpackDatabasePackages(); }));
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].Kind, TPackageFault::pkNoRegularFile);
  EXPECT_EQ(faults[0].File, package);
  EXPECT_EQ(test::EntryStanding(package), standing);
  EXPECT_TRUE(FileBytes(Path("ZephraDB.db")) == catalogue);
}

INSTANTIATE_TEST_SUITE_P(Entries, SpecialPackageTest, ::testing::ValuesIn(SpecialPackages()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A whole package that cannot be put in place here, for a reason of this folder: not
// called broken but named with the reason; the package, the catalogue and whatever stood
// in the way stay, and no staging file is left.
struct LocalCase {
  const char* Name;
  // Arranges the reason in the data folder; the file in the way ("" when none is named).
  std::function<std::string(const std::string& appDir)> Arrange;
  const char* Why;
  std::size_t WriteLimit;  // bytes the disk takes (0: no limit)
};

void PrintTo(const LocalCase& c, std::ostream* os) { *os << c.Name; }

class LocalPackageTest : public ShellDataTest, public ::testing::WithParamInterface<LocalCase> {};

TEST_P(LocalPackageTest, IsNotCalledBrokenAndStays) {
  const LocalCase& c = GetParam();
  const std::string package = test::DatabasePackageBytes("ZephraDB");
  app.Write("ZephraDB.dbzip", package);
  const std::string inTheWay = c.Arrange(AppDir());
  const std::string catalogue = FileBytes(Path("ZephraDB.db"));
  const std::string standing = inTheWay.empty() ? "" : test::EntryStanding(inTheWay);
  std::vector<TPackageFault> faults;
  {
    std::optional<test::WriteLimit> disk;
    if (c.WriteLimit > 0) disk.emplace(c.WriteLimit);
    faults = data_.UnpackDatabasePackages();
  }
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].Kind, TPackageFault::pkLocal);
  EXPECT_FALSE(faults[0].Broken());
  EXPECT_EQ(faults[0].Why, c.Why);
  EXPECT_EQ(faults[0].Detail, inTheWay);
  EXPECT_EQ(faults[0].Database, "ZephraDB.db");
  EXPECT_TRUE(FileBytes(Path("ZephraDB.dbzip")) == package) << "the package stays";
  if (!inTheWay.empty()) {
    EXPECT_EQ(test::EntryStanding(inTheWay), standing);
  }
  if (inTheWay != Path("ZephraDB.db")) {
    EXPECT_TRUE(FileBytes(Path("ZephraDB.db")) == catalogue);
  }
  std::vector<std::string> hidden = HiddenEntries(AppDir());
  if (inTheWay == StagingName(Path("ZephraDB.db"), "unpack")) hidden.clear();
  EXPECT_EQ(hidden, std::vector<std::string>{}) << "no staging file left";
}

const LocalCase kLocalCases[] = {
    {"DiskFull", [](const std::string&) { return std::string(); }, kWhyNoRoom, 64 * 1024},
    {"StagingNameInTheWay",
     [](const std::string& appDir) {
       const std::string staging = StagingName(appDir + "ZephraDB.db", "unpack");
       fs::create_directory(staging);
       return staging;
     },
     kWhyInTheWay, 0},
    // a log of the old catalogue would be read with the new one
    {"WriteAheadLogBesideTheCatalogue",
     [](const std::string& appDir) {
       std::ofstream(appDir + "ZephraDB.db-wal", std::ios::binary) << std::string(4096, 'w');
       return appDir + "ZephraDB.db-wal";
     },
     kWhyInTheWay, 0},
    {"CatalogueIsAFolder",
     [](const std::string& appDir) {
       fs::remove(appDir + "ZephraDB.db");
       fs::create_directory(appDir + "ZephraDB.db");
       return appDir + "ZephraDB.db";
     },
     kWhyInTheWay, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LocalPackageTest, ::testing::ValuesIn(kLocalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The staging files that copies killed on the way left in the data folder and its "res"
// go at the next unpacking: those of a process that is gone and this one's own (it has
// made none yet), a download's temporary file beside one too, and a backup whose target
// is gone takes the target's place again; so do the temporary files of their document
// downloads in the folders below "Data". A staging file or download of a copy still
// running, a link of a staging name (and what it leads to), a folder reached through a
// link and other hidden files stay.
TEST_F(ShellDataTest, StagingFilesLeftByKilledCopiesGo) {
  const std::string gone = "-999999999~";  // no process has this id
  const std::string own = "-" + std::to_string(::getpid()) + "~";
  const std::string running = "-" + std::to_string(::getppid()) + "~";
  app.Write(".ZephraDB.db.unpack" + gone, std::string(1 << 20, 'c'));
  app.Write(".LangStr.db.unpack" + own, "own");
  app.Write(".ZephraDB.dbzip.update" + gone + ".Ab12Cd", "a download's part");
  app.Write("res/.resp.dat.update" + gone, "picture archive");
  app.Write(".History.db.previous" + gone, "backup of a history that is there");
  app.Write(".version.info.previous" + gone, "[update]\nDate=2026-01-01\n");
  app.Write(".TxtBS.db.unpack" + running, "another copy's");
  app.Write(".hidden.txt", "the user's");
  test::TempFolder outside;
  outside.Write("ZephraDB.db", "outside");
  fs::create_symlink(outside.Path() / "ZephraDB.db", Path(".TxtDesc.db.unpack" + gone));
  const std::string download = ".RBR_450.png.download";
  app.Write("Data/Drawing/RBR_450.png", "a drawing");
  app.Write("Data/Drawing/" + download + gone + ".Ab12Cd", "a killed download's part");
  app.Write("Data/PDF_ACC/sub/.Manual.pdf.download" + own + ".x9Y8z7", "one of an earlier copy");
  app.Write("Data/WD/.WD-100.jpg.download" + running + ".Qw34Er", "another copy's download");
  outside.Write("docs/.Manual.pdf.download" + gone + ".Zx56Cv", "outside");
  fs::create_directory_symlink(outside.Path() / "docs", Path("Data/Linked"));

  EXPECT_EQ(data_.UnpackDatabasePackages().size(), 0u);

  std::vector<std::string> left = HiddenEntries(AppDir());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".TxtBS.db.unpack" + running,
                                            ".TxtDesc.db.unpack" + gone, ".hidden.txt"}));
  EXPECT_EQ(HiddenEntries(Path("res")), std::vector<std::string>{});
  EXPECT_EQ(FileBytes(Path("version.info")), "[update]\nDate=2026-01-01\n");
  EXPECT_EQ(test::ReadFileText(outside.Path() / "ZephraDB.db"), "outside");
  EXPECT_EQ(HiddenEntries(Path("Data/Drawing")), std::vector<std::string>{});
  EXPECT_EQ(FileBytes(Path("Data/Drawing/RBR_450.png")), "a drawing");
  EXPECT_EQ(HiddenEntries(Path("Data/PDF_ACC/sub")), std::vector<std::string>{});
  EXPECT_EQ(HiddenEntries(Path("Data/WD")),
            std::vector<std::string>{".WD-100.jpg.download" + running + ".Qw34Er"});
  EXPECT_TRUE(fs::exists(outside.Path() / ("docs/.Manual.pdf.download" + gone + ".Zx56Cv")));
}

// The staging folder of earlier versions, left with a catalogue in it, goes; under that
// name a link to another folder is neither entered nor emptied, and the packages are
// installed all the same.
TEST_F(ShellDataTest, TheEarlierStagingFolderGoesButALinkOfItsNameIsNeverFollowed) {
  app.Write(".unpack~/ZephraDB.db", std::string(1 << 20, 'c'));
  EXPECT_EQ(data_.UnpackDatabasePackages().size(), 0u);
  EXPECT_FALSE(fs::exists(Path(".unpack~")));

  test::TempFolder outside;
  outside.Write("ZephraDB.db", "outside");
  outside.Write("notes.txt", "the user's");
  fs::create_directory_symlink(outside.Path(), Path(".unpack~"));
  const std::string catalogue = Packaged("ZephraDB");
  WritePackage(Path("ZephraDB.dbzip"), "ZephraDB.db", catalogue);
  EXPECT_EQ(data_.UnpackDatabasePackages().size(), 0u);
  EXPECT_TRUE(FileBytes(Path("ZephraDB.db")) == catalogue);
  EXPECT_TRUE(fs::is_symlink(Path(".unpack~")));
  EXPECT_EQ(test::ReadFileText(outside.Path() / "ZephraDB.db"), "outside");
  EXPECT_EQ(test::ReadFileText(outside.Path() / "notes.txt"), "the user's");
}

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
    EXPECT_EQ(HiddenEntries(Path("res")), std::vector<std::string>{});
  }
}

// A disk that fills up while the archive comes: yesterday's stays and no staging file is
// left; the reason is this folder's, which the start tells, not the server's.
TEST_F(DailyPicturesTest, AFullDiskKeepsYesterdaysArchiveAndIsNamed) {
  AgeArchive(1.5);
  {
    test::WriteLimit full(100);
    EXPECT_TRUE(data_.RefreshDailyPictures(updater_));
  }
  EXPECT_EQ(server_.Hits("/ressp.dat"), 1);
  EXPECT_EQ(FileBytes(Path("res/ressp.dat")), old_);
  EXPECT_EQ(HiddenEntries(Path("res")), std::vector<std::string>{});
  const TPackageFault& fault = data_.DailyPicturesFault();
  EXPECT_EQ(fault.Kind, TPackageFault::pkLocal);
  EXPECT_EQ(fault.File, "ressp.dat");
  EXPECT_EQ(fault.Why, kWhyNoRoom);

  // a server that fails is not named
  state.UpdateURL = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/Update/x.INF";
  EXPECT_TRUE(data_.RefreshDailyPictures(updater_));
  EXPECT_FALSE(data_.DailyPicturesFault());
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
