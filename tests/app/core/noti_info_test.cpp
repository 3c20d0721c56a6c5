/*
 * Checks how the PDF named in a notice is reduced to a bare file name and fetched into the local
 * notice folder. The same reduced name serves for the server path and the local path, so folders
 * in the stored name affect neither. A loopback server and a temporary folder take the place of
 * the real ones.
 */
#include "app/core/noti_info.h"

#include <gtest/gtest.h>

#include "base/globals.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra::test {
namespace {

struct NameCase {
  const char* name;
  const char* stored;
  const char* local;
};

class NotiPdfNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NotiPdfNameTest, OnlyTheLastPartOfTheNameIsUsed) {
  EXPECT_EQ(NotiPdfLocalName(GetParam().stored), GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotiPdfNameTest,
                         ::testing::Values(NameCase{"Plain", "x.pdf", "x.pdf"},
                                           NameCase{"UpLevel", "../x.pdf", "x.pdf"},
                                           NameCase{"Backslashes", "..\\..\\sys\\x.pdf", "x.pdf"},
                                           NameCase{"Absolute", "/etc/x.pdf", "x.pdf"},
                                           NameCase{"Empty", "", ""}, NameCase{"OnlyUp", "..", ""},
                                           NameCase{"FolderOnly", "a/", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotiPdfTest, FetchedIntoTheNoticeFolderUnderItsLastName) {
  ResetGlobals();
  LoopbackServer server;
  server.SetFile("PDF_Noti/x.pdf", "%PDF-1.4 notice");
  Globals().DocServerURL = server.Url("/file/");
  TempFolder app;
  const std::string local = FetchNotiPdf("../x.pdf", app.Dir());
  EXPECT_EQ(local, (app.Path() / "Data/PDF_Noti/x.pdf").string());
  EXPECT_EQ(ReadFileText(local), "%PDF-1.4 notice");
  EXPECT_EQ(server.PathsSeen(), std::vector<std::string>{"/file/PDF_Noti/x.pdf"});
  EXPECT_EQ(FetchNotiPdf("..", app.Dir()), "");
  EXPECT_EQ(FetchNotiPdf("missing.pdf", app.Dir()), "");
  // The two requests are x.pdf and missing.pdf. ".." reduces to an empty name and returns before
  // the server is asked, while missing.pdf is asked for and fails; both give an empty path.
  EXPECT_EQ(server.Requests(), 2);
  ResetGlobals();
}

}  // namespace
}  // namespace zephra::test
