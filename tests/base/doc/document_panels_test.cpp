// Panel buttons of the quick information against a loopback document server: which
// folder each kind fetches from, when the user is asked where to save, the messages
// of failed downloads and refused folders.
#include "base/doc/document_panels.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/globals.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra {
namespace {

// What a download without a connection to its server says.
constexpr char kOffline[] =
    "Offline: keine Verbindung zum Server, die Datei kann nicht geladen werden. Bitte "
    "pr\u00fcfen Sie die Verbindung zum Internet.";

namespace fs = std::filesystem;
using Kind = ScriptedPrompts::TKind;
using test::ReadFileText;

// Each test works in its own temporary folder and against its own loopback server, so the Data
// folder starts without cached documents and the request count starts at zero. The globals hold a
// plain pointer to prompts_, which is why they are reset again before the members go.
class DocumentPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().AppDir = tmp_.Dir();
    Globals().ProgramLanguage = 1031;
    Globals().DocServerURL = server_.Url("/file/");
    Globals().Messages = &prompts_;
  }
  // gtest calls this before it destroys the fixture's members, so the globals are reset while the
  // object behind Messages still exists.
  void TearDown() override { ResetGlobals(); }

  // Clicks the entry's first button. The same prompts_ object is passed as the prompts and set as
  // Globals().Messages, so questions and messages end up in one record that LastText can search.
  std::string Release(const TDocumentEntry& entry, bool right = false) {
    return ReleaseDocumentButton(entry, entry.Kind, right, prompts_);
  }
  std::string LastText(Kind kind) const {
    for (auto it = prompts_.Records().rbegin(); it != prompts_.Records().rend(); ++it)
      if (it->Kind == kind) return it->Text;
    return "<none>";
  }

  test::TempFolder tmp_;
  test::LoopbackServer server_;
  ScriptedPrompts prompts_;
};

TEST_F(DocumentPanelsTest, ProductInformationOpensAndIsFetchedOnce) {
  server_.SetFile("PDF_PI/PI_WAX.pdf", "pi");
  const TDocumentEntry pi =
      OneButtonEntry("Produktinformationen", "PI_WAX.pdf", "ftpdf", "", dkProductInfo);
  // Answers are queued before the click that uses them, one for each expected prompt. AllAnswered
  // at the end shows that both clicks really asked.
  prompts_.AnswerOpenDocument(true);
  const std::string local = Release(pi);
  EXPECT_EQ(local, tmp_.Dir() + "Data/PDF_PI/PI_WAX.pdf");
  EXPECT_EQ(LastText(Kind::OpenDocument), local);
  prompts_.AnswerOpenDocument(true);
  EXPECT_EQ(Release(pi), local);
  EXPECT_EQ(server_.Requests(), 1) << "the second click sends no request";
  EXPECT_TRUE(prompts_.AllAnswered());
}

TEST_F(DocumentPanelsTest, DrawingsAndTheRightButtonAskThenCopy) {
  server_.SetFile("DXF/plan.dxf", "drawing");
  server_.SetFile("PDF_ACC/acc.pdf", "accessory");
  // The target lies outside Data, so its content proves the copy to the chosen path and not just
  // the download into the cache.
  const std::string target = tmp_.Dir() + "out.dxf";
  prompts_.AnswerSaveFile(target);
  Release(OneButtonEntry("Zeichnung", "plan.dxf", "ftdxf", "DXF", dkAddFile));
  EXPECT_EQ(ReadFileText(target), "drawing") << "a drawing is never opened";
  // The record of a save prompt holds the proposed file name, not the path that was answered.
  EXPECT_EQ(LastText(Kind::SaveFile), "plan.dxf");

  tmp_.Write("old.pdf", "old content");
  prompts_.AnswerSaveFile(tmp_.Dir() + "old.pdf");
  // With the left button this PDF would be opened; the last argument, true for the right button,
  // turns the same entry into a save.
  Release(OneButtonEntry("Produktinformationen", "acc.pdf", "ftpdf", "", dkAccessoryInfo), true);
  EXPECT_EQ(ReadFileText(tmp_.Dir() + "old.pdf"), "accessory") << "overwritten";
  prompts_.AnswerSaveFile("");  // cancelled: nothing copied, nothing opened
  Release(OneButtonEntry("Produktinformationen", "acc.pdf", "ftpdf", "", dkAccessoryInfo), true);
  EXPECT_TRUE(prompts_.AllAnswered());
}

TEST_F(DocumentPanelsTest, FailedDownloadsShowTheirMessages) {
  const std::string support = "Bitte wenden Sie sich an den Zephra - Support.";
  EXPECT_EQ(Release(OneButtonEntry("Info", "missing.pdf", "ftpdf", "", dkAccessoryInfo)), "");
  EXPECT_EQ(LastText(Kind::Message), "Datei nicht gefunden." + support);

  // Nothing listens on this port, so the connection itself fails. Above, the server was reached
  // and only the file was missing, which gives the other message.
  Globals().DocServerURL = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/";
  EXPECT_EQ(Release(OneButtonEntry("Info", "x.pdf", "ftpdf", "", dkAccessoryInfo)), "");
  EXPECT_EQ(LastText(Kind::Message), kOffline) << "no connection: offline, no support to call";

  Globals().DocServerURL = server_.Url("/file/");
  server_.SetFile("CR_Files/cr.pdf", "cr");
  // A plain file occupies the path Data/CR_Files, so the folder of that name cannot be created.
  // The server does offer cr.pdf, which leaves the local side as the only cause of the failure.
  tmp_.Write("Data/CR_Files", "a file where the folder should be");
  EXPECT_EQ(Release(OneButtonEntry("Informationen", "cr.pdf", "ftpdf", "", dkCrossReference)), "");
  EXPECT_NE(LastText(Kind::Message).find("Schreib- und \u00c4nderungsrechte"), std::string::npos);
}

TEST_F(DocumentPanelsTest, VersionsAndNamesThatLookLikeVersions) {
  // Both older copies are in the cache before the click, and the arrival of version 3 has to
  // remove them.
  tmp_.Write("Data/PDF_ACC/Guide_Vers1.pdf", "1");
  tmp_.Write("Data/PDF_ACC/Guide_Vers2.pdf", "2");
  server_.SetFile("PDF_ACC/Guide_Vers3.pdf", "3");
  server_.SetFile("PDF_ACC/Guide_Version.pdf", "no version");
  prompts_.AnswerOpenDocument(true);
  Release(OneButtonEntry("Info", "Guide_Vers3.pdf", "ftpdf", "", dkAccessoryInfo));
  EXPECT_FALSE(fs::exists(tmp_.Dir() + "Data/PDF_ACC/Guide_Vers1.pdf"));
  EXPECT_FALSE(fs::exists(tmp_.Dir() + "Data/PDF_ACC/Guide_Vers2.pdf"));
  prompts_.AnswerOpenDocument(true);
  // After "_Vers" comes "ion", which is no number. The button must still deliver the file, whereas
  // GetDocumentFile called directly with Data_VersX.pdf throws a ConvertError in
  // documents_test.cpp.
  EXPECT_EQ(ReadFileText(
                Release(OneButtonEntry("Info", "Guide_Version.pdf", "ftpdf", "", dkAccessoryInfo))),
            "no version");
}

TEST_F(DocumentPanelsTest, FoldersOutsideTheDataFolderAreRefused) {
  // The folders cover a leading step upwards, one hidden behind a valid part (a/../../x ends up at
  // ../x), backslashes as separators, an absolute path and a drive prefix.
  for (const char* folder : {"../x", "a/../../x", "..\\x", "/etc", "C:x"}) {
    SCOPED_TRACE(folder);
    // Without clearing, the messages of earlier folders would add up and the count of one would
    // hold only for the first.
    prompts_.Clear();
    EXPECT_EQ(DocumentPlan(dkAddFile, folder).Action, TDocumentPlan::daRefused);
    EXPECT_EQ(Release(OneButtonEntry("Datei", "x.pdf", "ftpdf", folder, dkAddFile)), "");
    EXPECT_EQ(prompts_.Messages().size(), 1u);
  }
  EXPECT_EQ(server_.Requests(), 0);
  // A permitted subfolder gets "Data\" in front and a backslash at the end, while the slash inside
  // it stays as given.
  EXPECT_EQ(DocumentPlan(dkAddFile, "WD/sub").LocalFolder, "Data\\WD/sub\\");
}

TEST_F(DocumentPanelsTest, KindsWithoutDownload) {
  std::vector<int> tender;
  // Tender kinds are handed to this callback instead of being downloaded, so the collected list
  // shows which clicks arrived and in what order.
  const auto sink = [&](int kind) { tender.push_back(kind); };
  const TDocumentEntry text{"Ausschreibungstext", "AT-1",  "ftdoc",    "",
                            dkTenderDoc,          "fttxt", dkTenderTxt};
  EXPECT_TRUE(text.HasSecondButton());
  ReleaseDocumentButton(text, dkTenderTxt, false, prompts_, sink);
  // The right button makes no difference for a tender text: the kind reaches the sink and no save
  // prompt appears.
  ReleaseDocumentButton(text, dkTenderDoc, true, prompts_, sink);
  ReleaseDocumentButton(OneButtonEntry("x", "x.pdf", "ftpdf", "", dkNone), dkNone, false, prompts_,
                        sink);
  EXPECT_EQ(tender, (std::vector<int>{dkTenderTxt, dkTenderDoc}));
  EXPECT_EQ(server_.Requests(), 0);
  EXPECT_TRUE(prompts_.Records().empty());
}

TEST(DocumentSaveRequest, ByExtension) {
  // The filter does not always follow the type: stp is offered as a ZIP file, and doc further down
  // falls back to the PDF filter.
  EXPECT_EQ(DocumentSaveRequest("stp", "a.stp").Filter, "ZIP - Datei|*.zip");
  EXPECT_EQ(DocumentSaveRequest("dxf", "a").DefaultExt, "dxf");
  EXPECT_EQ(DocumentSaveRequest("jpg", "a").Title, "JPG speichern unter...");
  // a picture typed PNG is saved as one, under its own name in the fan view too
  const TFileRequest png = DocumentSaveRequest("png", "WD_AC1.png", TDocumentPlace::dpFanView);
  EXPECT_EQ(png.Title, "PNG speichern unter...");
  EXPECT_EQ(png.Filter, "PNG - Datei|*.png");
  EXPECT_EQ(png.FileName, "WD_AC1.png");
  EXPECT_EQ(DocumentSaveRequest("doc", "a").Filter, "PDF - Datei|*.pdf");
  // The extension is what follows the leading "ft", so a bare "ft" leaves an empty one.
  EXPECT_EQ(DocumentExtension("ftpdf"), "pdf");
  EXPECT_EQ(DocumentExtension("ft"), "");
}

}  // namespace
}  // namespace zephra
