#include "app/core/web_updater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "base/db/sqlite_connection.h"
#include "base/io/download.h"
#include "base/io/file_routines.h"
#include "base/io/ini_file.h"
#include "tests/support/db_fixture.h"
#include "tests/support/shell_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::TempFolder;
using test::UpdateServer;

class WebUpdaterTest : public ::testing::Test {
 protected:
  WebUpdaterTest() : updater_(app_.Dir(), work_.Dir()) {
    updater_.URL = server_.Url("/Update/Zephra10.INF");
    updater_.OnStatus = [this](const std::string& status) { statuses_.push_back(status); };
  }
  std::string Path(const std::string& name) const { return app_.Dir() + name; }

  // A package and picture archives that hold what they should.
  const std::string package_ = test::DatabasePackageBytes("ZephraDB");
  const std::string oldPictures_ = test::PictureArchiveBytes("old");
  const std::string newPictures_ = test::PictureArchiveBytes("new");
  TempFolder app_, work_;
  UpdateServer server_;
  TWebUpdater updater_;
  std::vector<std::string> statuses_;
};

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(Sha256OfText("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  TempFolder folder;
  folder.Write("f", "abc");
  EXPECT_EQ(Sha256OfFile(folder.Dir() + "f"), Sha256OfText("abc"));
  EXPECT_EQ(Sha256OfFile(folder.Dir() + "missing"), "");
}

// The control file is small: a larger one, or one that does not come within the
// check's deadline, is no control file (and the one read before is forgotten).
TEST_F(WebUpdaterTest, ControlFileHasASizeBoundAndADeadline) {
  server_.Publish("2026-06-01", {{"resp.dat", "pictures"}});
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  server_.SetPath("/Update/Zephra10.INF",
                  "[update]\nDate=2026-06-02\n;" + std::string(kControlFileMaxBytes, 'x') + "\n");
  EXPECT_EQ(updater_.FetchControlFile(), kDownloadTooLarge);
  EXPECT_EQ(updater_.FilesInUpdate(), 0);
  server_.SetSlowPath("/Update/Zephra10.INF");
  EXPECT_EQ(updater_.FetchControlFile(1000), kDownloadLate);
  EXPECT_TRUE(updater_.Control().Date.empty());
}

TEST_F(WebUpdaterTest, UpdatesChangedFilesOnceAndKeepsTheDate) {
  app_.Write("res/resp.dat", oldPictures_);
  server_.Publish(
      "2026-06-01",
      {{"ZephraDB.dbzip", package_}, {"resp.dat", oldPictures_}, {"respi.dat", newPictures_}});
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  EXPECT_EQ(updater_.FilesInUpdate(), 3);
  EXPECT_TRUE(updater_.NewVersionAvailable());
  ASSERT_TRUE(updater_.DoUpdate());
  EXPECT_EQ(FileBytes(Path("ZephraDB.dbzip")), package_);
  EXPECT_EQ(FileBytes(Path("res/respi.dat")), newPictures_);
  EXPECT_EQ(server_.Hits("/Update/resp.dat"), 0);
  EXPECT_EQ(statuses_.size(), 3u);
  EXPECT_EQ(statuses_[0].rfind("Processing file ", 0), 0u);
  EXPECT_FALSE(updater_.NewVersionAvailable());

  // The package is unpacked and deleted at the next start: its kept SHA-256 stops a
  // second download.
  fs::remove(Path("ZephraDB.dbzip"));
  ASSERT_TRUE(updater_.DoUpdate());
  EXPECT_EQ(server_.Hits("/Update/ZephraDB.dbzip"), 1);
  EXPECT_FALSE(fs::exists(Path("ZephraDB.dbzip")));

  server_.Publish("2026-07-01", {});
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  EXPECT_TRUE(updater_.NewVersionAvailable());
}

TEST_F(WebUpdaterTest, WrongDigestReplacesNothing) {
  app_.Write("res/resp.dat", oldPictures_);
  server_.Publish("2026-06-01", {{"resp.dat", newPictures_}, {"respi.dat", newPictures_}});
  server_.SetPath("/Update/respi.dat", "tampered");
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  EXPECT_FALSE(updater_.DoUpdate());
  EXPECT_EQ(updater_.Fault().Kind, TPackageFault::pkNotFetched);
  EXPECT_EQ(updater_.Fault().File, "respi.dat");
  EXPECT_FALSE(updater_.Fault().Broken());
  EXPECT_EQ(FileBytes(Path("res/resp.dat")), oldPictures_);
  EXPECT_FALSE(fs::exists(Path("res/respi.dat")));
  EXPECT_FALSE(fs::exists(Path("version.info")));
  // No staged file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("res")), fs::directory_iterator()), 1);
}

// A disk that fills up while a file of the update comes: the update is not applied, and
// the file is named as not put in place here for want of room, neither as broken nor as
// not fetched as listed; nothing is replaced and no staging file is left.
TEST_F(WebUpdaterTest, AFullDiskIsNamedAsTheReasonNotTheUpdate) {
  app_.Write("res/resp.dat", oldPictures_);
  app_.Write("version.info", "[update]\nDate=2026-01-01\n");
  server_.Publish("2026-06-01", {{"resp.dat", newPictures_}, {"ZephraDB.dbzip", package_}});
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  {
    test::WriteLimit full(100);
    EXPECT_FALSE(updater_.DoUpdate());
  }
  EXPECT_EQ(updater_.Fault().Kind, TPackageFault::pkLocal);
  EXPECT_EQ(updater_.Fault().File, "ZephraDB.dbzip");  // the first the list names
  EXPECT_EQ(updater_.Fault().Why, kWhyNoRoom);
  EXPECT_FALSE(updater_.Fault().Broken());
  EXPECT_EQ(FileBytes(Path("res/resp.dat")), oldPictures_);
  EXPECT_FALSE(fs::exists(Path("ZephraDB.dbzip")));
  EXPECT_EQ(FileBytes(Path("version.info")), "[update]\nDate=2026-01-01\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("res")), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(app_.Path()), fs::directory_iterator()), 2);
}

// A target that cannot be replaced (here a folder in the last file's place) after
// others were moved puts those back: the update is applied whole or not at all.
TEST_F(WebUpdaterTest, AFailedMoveRollsBackTheFilesAlreadyMoved) {
  app_.Write("res/resp.dat", oldPictures_);
  app_.Write("version.info", "[update]\nDate=2026-01-01\n");
  fs::create_directories(Path("res/respi.dat/inner"));
  server_.Publish(
      "2026-06-01",
      {{"ZephraDB.dbzip", package_}, {"resp.dat", newPictures_}, {"respi.dat", newPictures_}});
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  EXPECT_FALSE(updater_.DoUpdate());
  EXPECT_EQ(updater_.Fault().Kind, TPackageFault::pkLocal);
  EXPECT_EQ(updater_.Fault().Why, kWhyInTheWay);
  EXPECT_EQ(updater_.Fault().Detail, Path("res/respi.dat"));
  EXPECT_FALSE(fs::exists(Path("ZephraDB.dbzip")));
  EXPECT_EQ(FileBytes(Path("res/resp.dat")), oldPictures_);
  EXPECT_TRUE(fs::is_directory(Path("res/respi.dat/inner")));
  EXPECT_EQ(FileBytes(Path("version.info")), "[update]\nDate=2026-01-01\n");
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(app_.Path()))
    left.push_back(fs::relative(e.path(), app_.Path()).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"res", "res/resp.dat", "res/respi.dat",
                                            "res/respi.dat/inner", "version.info"}));
}

// A file of the update that is not what it should hold (listed with its own size and
// SHA-256, so fetched as listed) fails the whole update naming it: no file of the update
// takes its place, neither the good ones before it nor "version.info".
struct TBrokenUpdateFile {
  const char* Name;
  const char* File;
  std::function<std::string()> Bytes;
  TPackageFault::TKind Kind;
  const char* Why;
  const char* Detail;
};

void PrintTo(const TBrokenUpdateFile& c, std::ostream* os) { *os << c.Name; }

class WebUpdaterBrokenFile : public WebUpdaterTest,
                             public ::testing::WithParamInterface<TBrokenUpdateFile> {};

TEST_P(WebUpdaterBrokenFile, FailsTheUpdateNamingIt) {
  const TBrokenUpdateFile& c = GetParam();
  app_.Write("res/resp.dat", oldPictures_);
  app_.Write("version.info", "[update]\nDate=2026-01-01\n");
  // beside a good package and a good archive
  server_.Publish("2026-06-01", {{"LangStr.dbzip", test::DatabasePackageBytes("LangStr")},
                                 {"resp.dat", newPictures_},
                                 {c.File, c.Bytes()}});
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  EXPECT_FALSE(updater_.DoUpdate());
  EXPECT_EQ(updater_.Fault().Kind, c.Kind);
  EXPECT_EQ(updater_.Fault().File, c.File);
  EXPECT_EQ(updater_.Fault().Why, c.Why);
  EXPECT_EQ(updater_.Fault().Detail, c.Detail);
  EXPECT_TRUE(updater_.Fault().Broken());
  EXPECT_EQ(FileBytes(Path("res/resp.dat")), oldPictures_);
  EXPECT_EQ(FileBytes(Path("version.info")), "[update]\nDate=2026-01-01\n");
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(app_.Path()))
    left.push_back(fs::relative(e.path(), app_.Path()).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"res", "res/resp.dat", "version.info"}));
}

std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

INSTANTIATE_TEST_SUITE_P(
    Files, WebUpdaterBrokenFile,
    ::testing::Values(
        TBrokenUpdateFile{"PackageCutShort", "ZephraDB.dbzip",
                          [] { return FirstHalf(test::DatabasePackageBytes("ZephraDB")); },
                          TPackageFault::pkUnreadable, "", ""},
        TBrokenUpdateFile{"PackageOfACatalogueCutShort", "ZephraDB.dbzip",
                          [] {
                            return test::ZipBytes(
                                "ZephraDB.db", FirstHalf(test::PackagedDatabaseBytes("ZephraDB")));
                          },
                          TPackageFault::pkDatabase, kWhyCutShort, ""},
        TBrokenUpdateFile{"PackageOfAnotherDatabase", "ZephraDB.dbzip",
                          [] { return test::DatabasePackageBytes("History"); },
                          TPackageFault::pkNoDatabase, "", ""},
        // whole SQLite files that are no catalogue the program starts on
        TBrokenUpdateFile{
            "PackageOfAOneTableDatabase", "ZephraDB.dbzip",
            [] { return test::ZipBytes("ZephraDB.db", test::OneTableDatabaseBytes()); },
            TPackageFault::pkDatabase, kWhyLacksTable, "AccAdd_Files"},
        TBrokenUpdateFile{
            "PackageOfTheLanguageDatabaseAsCatalogue", "ZephraDB.dbzip",
            [] { return test::ZipBytes("ZephraDB.db", test::SampleDatabaseBytes("LangStr.db")); },
            TPackageFault::pkDatabase, kWhyLacksTable, "AccAdd_Files"},
        TBrokenUpdateFile{"PackageOfACatalogueInWriteAheadLogMode", "ZephraDB.dbzip",
                          [] {
                            return test::ZipBytes(
                                "ZephraDB.db",
                                test::InWriteAheadLogMode(test::PackagedDatabaseBytes("ZephraDB")));
                          },
                          TPackageFault::pkDatabase, kWhyWriteAheadLogMode, ""},
        TBrokenUpdateFile{"ArchiveOfText", "respi.dat", [] { return std::string("pictures"); },
                          TPackageFault::pkUnreadable, "", ""},
        TBrokenUpdateFile{"ArchiveOfAnotherPassword", "respi.dat",
                          [] { return test::ZipBytes("picture.png", "new", "other"); },
                          TPackageFault::pkUnreadable, "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A list naming one file twice (both entries valid) fails before anything is fetched
// or moved: the file, its backup and "version.info" stay as they were.
TEST_F(WebUpdaterTest, AFileListedTwiceReplacesNothing) {
  app_.Write("res/resp.dat", "old");
  app_.Write("version.info", "[update]\nDate=2026-01-01\n");
  server_.Publish("2026-06-01", {{"resp.dat", newPictures_}});
  const std::string entry = "name=resp.dat\nsize=" + std::to_string(newPictures_.size()) +
                            "\nsha256=" + Sha256OfText(newPictures_) + "\n";
  server_.SetPath("/Update/Zephra10.INF", "[update]\nDate=2026-06-01\n[files]\ncount=2\n[file1]\n" +
                                              entry + "[file2]\n" + entry);
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  ASSERT_EQ(updater_.FilesInUpdate(), 2);
  EXPECT_FALSE(updater_.DoUpdate());
  EXPECT_EQ(FileBytes(Path("res/resp.dat")), "old");
  EXPECT_EQ(FileBytes(Path("version.info")), "[update]\nDate=2026-01-01\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("res")), fs::directory_iterator()), 1);
  EXPECT_EQ(server_.Hits("/Update/resp.dat"), 0);
}

// Something under this copy's staging name of a file: the update is not applied, the
// file not called broken, and what stands there stays.
TEST_F(WebUpdaterTest, AStagingNameInTheWayIsNotCalledBroken) {
  server_.Publish("2026-06-01", {{"ZephraDB.dbzip", package_}});
  const std::string staging = StagingName(Path("ZephraDB.dbzip"), "update");
  fs::create_directory(staging);
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  EXPECT_FALSE(updater_.DoUpdate());
  EXPECT_EQ(updater_.Fault().Kind, TPackageFault::pkLocal);
  EXPECT_EQ(updater_.Fault().Why, kWhyInTheWay);
  EXPECT_EQ(updater_.Fault().Detail, staging);
  EXPECT_TRUE(fs::is_directory(staging));
  EXPECT_FALSE(fs::exists(Path("ZephraDB.dbzip")));
  EXPECT_FALSE(fs::exists(Path("version.info")));
}

TEST_F(WebUpdaterTest, NamesOutsideTheDataFoldersFailThePass) {
  for (const char* name :
       {"../evil.dat", "sub/x.dat", "Zephra10", "run.sh", ".hidden.dat", "Other.dbzip"}) {
    server_.Publish("2026-06-01", {{"resp.dat", "new"}, {name, "payload"}});
    ASSERT_EQ(updater_.FetchControlFile(), 0);
    EXPECT_FALSE(updater_.DoUpdate()) << name;
  }
  EXPECT_EQ(server_.Hits("/Update/resp.dat"), 0);
  // a package of no local database is never fetched: the start would never unpack it
  EXPECT_EQ(server_.Hits("/Update/Other.dbzip"), 0);
  EXPECT_FALSE(fs::exists(Path("res/resp.dat")));
  EXPECT_FALSE(fs::exists(app_.Path().parent_path() / "evil.dat"));
}

TEST_F(WebUpdaterTest, ProgramVersionIsOnlyCompared) {
  server_.Publish("2026-06-01", {}, false, "10.2.0");
  ASSERT_EQ(updater_.FetchControlFile(), 0);
  EXPECT_TRUE(updater_.NewProgramVersion("10.1.9"));
  EXPECT_FALSE(updater_.NewProgramVersion("10.2"));
  EXPECT_FALSE(updater_.NeedsRestart());
}

TEST_F(WebUpdaterTest, MissingOrBrokenControlFileIsAnError) {
  EXPECT_NE(updater_.FetchControlFile(), 0);
  server_.SetPath("/Update/Zephra10.INF", "<html>not an update</html>");
  EXPECT_NE(updater_.FetchControlFile(), 0);
  EXPECT_FALSE(updater_.NewVersionAvailable());
  EXPECT_FALSE(updater_.DoUpdate());
}

TEST(ServerOfUrl, KeepsSchemeHostAndPort) {
  EXPECT_EQ(ServerOfUrl("http://127.0.0.1:8080/Update/Zephra10.INF"), "http://127.0.0.1:8080");
  EXPECT_EQ(ServerOfUrl("https://h.example"), "https://h.example");
  EXPECT_EQ(ServerOfUrl("no url"), "");
}

}  // namespace
}  // namespace zephra
