/*
 * Tests version texts, folders, file sizes, counts of running programs and the registration of
 * file types, and also the one-line texts of an address. The registration tests share a fixture
 * that points XDG_DATA_HOME at a temporary folder, so what RegistExt writes and UnRegistExt
 * removes can be read there and the user's own data folder is not touched. The other tests set up
 * what they need themselves.
 */
#include "base/io/app_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/address.h"
#include "base/io/system_routines.h"
#include "process_fixture.h"
#include "tests/support/files_fixture.h"
#include "zephra_version.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

TEST(AppInfoTest, VersionsFromTheBuild) {
  TQmAppInfo info;
  EXPECT_EQ(info.GetAppVersion(), ZEPHRA_VERSION_TEXT);
  // An empty or blank name gives the same answer as the path of the running program. A file
  // without version data and a missing file share one fixed text, so callers cannot tell them
  // apart by it.
  EXPECT_EQ(info.GetFileVers(""), std::string(ZEPHRA_VERSION_TEXT) + ".0");
  EXPECT_EQ(info.GetFileVers("  "), std::string(ZEPHRA_VERSION_TEXT) + ".0");
  EXPECT_EQ(info.GetFileVers(RunningExePath()), std::string(ZEPHRA_VERSION_TEXT) + ".0");
  EXPECT_EQ(info.GetFileVers("/bin/sh"), "No version specification");
  EXPECT_EQ(info.GetFileVers("/no/such/file"), "No version specification");
}

TEST(AppInfoTest, FoldersEndWithSeparator) {
  TQmAppInfo info;
  EXPECT_EQ(info.AppDirectory(), fs::path(RunningExePath()).parent_path().string() + "/");
  EXPECT_EQ(info.GetTempDirectory(), GetTempDir());
}

TEST(AppInfoTest, FileSizesBeyondTwoGiB) {
  test::TempFolder folder;
  TQmAppInfo info;
  EXPECT_EQ(info.GetSizeOfFile((folder.Path() / "missing").string()), 0);
  EXPECT_EQ(info.GetSizeOfFile(folder.Write("empty", "").string()), 0);
  EXPECT_EQ(info.GetSizeOfFile(folder.Write("five", "12345").string()), 5);
  const fs::path big = folder.Write("big", "");
  // 3LL << 30 is 3221225472, more than a signed 32-bit number can hold (2147483647), so a size cut
  // to 32 bits anywhere on the way would fail here.
  fs::resize_file(big, 3LL << 30);  // sparse: no disk space used
  EXPECT_EQ(info.GetSizeOfFile(big.string()), 3LL << 30);
}

TEST(AppInfoTest, RunningInstanceCount) {
  TQmAppInfo info;
  // Other copies of the test program may be running, so only a lower bound is certain.
  EXPECT_GE(info.GetAppCount(), 1);  // the test program itself
  test::SleepingChildren children(2);
  // Counting before both children run could find fewer than 2, so the test stops here if they do
  // not start.
  ASSERT_TRUE(children.WaitUntilRunning());
  EXPECT_EQ(info.GetAppCount(children.ExeName()), 2);
  EXPECT_EQ(info.GetAppCount(children.ExePath()), 2);
  EXPECT_EQ(info.GetAppCount("zsleep-no-such-program"), 0);
}

class FileTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_DATA_HOME");
    saved_ = old ? old : "";
    // An unset variable and an empty one both leave "" in saved_; this flag tells TearDown whether
    // to set the variable again or remove it.
    hadValue_ = old != nullptr;
    setenv("XDG_DATA_HOME", folder_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (hadValue_)
      setenv("XDG_DATA_HOME", saved_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  // Takes the extension without its point, while Desktop is named after the type: one registration
  // leaves two files with different keys.
  fs::path Mime(const std::string& ext) const {
    return folder_.Path() / "mime" / "packages" / ("zephra10-" + ext + ".xml");
  }
  fs::path Desktop(const std::string& type) const {
    return folder_.Path() / "applications" / (type + ".desktop");
  }

  test::TempFolder folder_;
  std::string saved_;
  bool hadValue_ = false;
};

TEST_F(FileTypeTest, RegistersExtensionWithAndWithoutPoint) {
  TQmAppInfo info;
  ASSERT_TRUE(info.RegistExt("zppf", "Zephra10.Project", "Zephra10 project", "/opt/z/Zephra10", 0,
                             "\"%1\""));
  const std::string mime = test::ReadFileText(Mime("zppf"));
  EXPECT_NE(mime.find(R"(type="application/x-Zephra10.Project")"), std::string::npos);
  EXPECT_NE(mime.find(R"(pattern="*.zppf")"), std::string::npos);
  EXPECT_NE(mime.find("<comment>Zephra10 project</comment>"), std::string::npos);
  const std::string desktop = test::ReadFileText(Desktop("Zephra10.Project"));
  EXPECT_NE(desktop.find("Exec=\"/opt/z/Zephra10\" %f\n"), std::string::npos);
  EXPECT_NE(desktop.find("MimeType=application/x-Zephra10.Project;\n"), std::string::npos);
  EXPECT_NE(desktop.find("Icon=/opt/z/Zephra10\n"), std::string::npos);

  // Text around the placeholder stays with it as one quoted argument whose inner quotes are
  // escaped. The plain "%1" in quotes above became a bare %f instead.
  EXPECT_TRUE(info.RegistExt(".zplf", "Zephra10.LCC", "LCC file", "/opt/z/Zephra10", "/no/icon.png",
                             1, "--open \"%1\""));
  EXPECT_TRUE(fs::exists(Mime("zplf")));
  EXPECT_NE(
      test::ReadFileText(Desktop("Zephra10.LCC")).find(R"(Exec="/opt/z/Zephra10" "--open \"%f\"")"),
      std::string::npos);

  EXPECT_TRUE(info.UnRegistExt("zppf"));
  EXPECT_FALSE(fs::exists(Mime("zppf")));
  EXPECT_FALSE(fs::exists(Desktop("Zephra10.Project")));
  EXPECT_FALSE(info.UnRegistExt(".zppf"));  // already gone
  EXPECT_TRUE(info.UnRegistExt(".zplf"));
}

TEST_F(FileTypeTest, RefusesEmptyAndUnsafeNames) {
  TQmAppInfo info;
  EXPECT_FALSE(info.RegistExt("", "T", "d", "/x", 0, "%1"));
  // Type and extension become parts of file names, so "../" in either would lead out of the data
  // folder. The refusal must come before anything is created, as the folder has to be empty at the
  // end.
  EXPECT_FALSE(info.RegistExt("zppf", "../../evil", "d", "/x", 0, "%1"));
  EXPECT_FALSE(info.RegistExt("../x", "T", "d", "/x", 0, "%1"));
  EXPECT_FALSE(info.UnRegistExt(""));
  EXPECT_FALSE(info.UnRegistExt("../x"));
  EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

TEST(AddressTest, OneLineTexts) {
  TAddress a;
  a.Stadt = "Berlin";
  // With the city alone the leading blank stays; with a postal code the separator comes first even
  // though name and street are empty.
  EXPECT_EQ(a.QuickAddressLine(), " Berlin");
  a.PLZ = "12345";
  EXPECT_EQ(a.QuickAddressLine(), " \xE2\x80\xA2 12345 Berlin");
  a = TAddress{"Acme GmbH", "Hauptstraße", "5", "D", "12345", "Berlin", "+49 30 1",
               "a@b.de",    "www.acme.de", "",  "",  "",      ""};
  EXPECT_EQ(a.QuickAddressLine(), "Acme GmbH • Hauptstraße 5 • D - 12345 Berlin");
  // A carriage return parts the address from the contact details. The labels come from the caller,
  // and the web address has none.
  EXPECT_EQ(a.AddressLine("Tel", "E-Mail"),
            "Acme GmbH • Hauptstraße 5 • D - 12345 Berlin\r Tel: +49 30 1 • E-Mail: a@b.de • "
            "www.acme.de");
  EXPECT_EQ(a.CallUs("Call us:"), "Call us: +49 30 1");
  // A number of blanks counts as no number, so the label is dropped too.
  a.Telefon = "  ";
  EXPECT_EQ(a.CallUs("Call us:"), "");
  TAddress copy;
  copy.Assign(a);
  EXPECT_EQ(copy.QuickAddressLine(), a.QuickAddressLine());
  EXPECT_EQ(copy.Web, "www.acme.de");
}

}  // namespace
}  // namespace zephra
