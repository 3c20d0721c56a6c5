// The documentation page: the sub-page buttons and where the page lands, and the fan
// view's download panels against a loopback document server (open or save, zipped and
// plain IFC models, refused folders and links).

#include "viewer/core/documents_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/doc/document_panels.h"
#include "base/globals.h"
#include "base/io/zip_archive.h"
#include "base/prompts.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedPrompts::TKind;

// DocumentationButtons works on a plain input struct, so no window is needed. Visible pages are
// laid out from the left in a fixed order, 145 apart: the fourth button, wiring, starts at 3 * 145
// = 435.
TEST(DocumentationButtons, OrderAndLanding) {
  TDocButtonsInput in;
  in.Description = in.Tender = in.Scheme = in.Wiring = true;
  TDocButtons b = DocumentationButtons(in);
  EXPECT_EQ(b.Left[dpDescription], 0);
  EXPECT_EQ(b.Left[dpTender], 145);
  EXPECT_EQ(b.Left[dpScheme], 290);
  EXPECT_EQ(b.Left[dpWiring], 435);
  EXPECT_FALSE(b.Visible[dpManual]) << "the operating manual is never a page";

  // A hidden button leaves no gap, so the tender button moves from 145 to 0.
  in.Description = false;
  in.Shown = dpDescription;
  in.PageCurrent = true;
  b = DocumentationButtons(in);
  EXPECT_EQ(b.Left[dpTender], 0);
  EXPECT_EQ(b.Shown, dpTender) << "lands on the first visible page";
  // The landing page is corrected only while the documentation page is the current one. Otherwise
  // the stored choice stays, even though its button is hidden.
  in.PageCurrent = false;
  EXPECT_EQ(DocumentationButtons(in).Shown, dpDescription) << "another page is current";

  in = TDocButtonsInput();
  in.Wiring = true;
  in.Shown = dpTender;
  in.PageCurrent = true;
  EXPECT_EQ(DocumentationButtons(in).Shown, dpWiring);
  // With no button visible the result falls back to the description page, although that page is
  // hidden too.
  in.Wiring = false;
  EXPECT_EQ(DocumentationButtons(in).Shown, dpDescription) << "none visible";
}

// Each test puts files on the loopback server, scripts the dialog answers and calls Release. It
// then checks the recorded prompts and the files on disk. Fetched documents are cached below Data/
// in the temporary folder.
class FanViewDownloads : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().AppDir = tmp.Dir();
    // 1031 is the Windows language id for German. The captions and messages compared below, such
    // as "nicht gespeichert", depend on it.
    Globals().ProgramLanguage = 1031;
    Globals().DocServerURL = server.Url("/file/");
    Globals().Messages = &prompts;
    release.Place = TDocumentPlace::dpFanView;
    // Stands in for the IFC enrichment: it notes each call and copies the source only when
    // ifcWrites is set. With the flag off nothing is written and the caller is told of the
    // failure.
    release.SaveIfc = [this](const std::string& source, const std::string& target) {
      enriched.push_back(source + " -> " + target);
      if (ifcWrites) fs::copy_file(source, target, fs::copy_options::overwrite_existing);
      return ifcWrites;
    };
  }
  // Runs before the fixture's members are destroyed, so the prompts that Globals().Messages points
  // to still exist here.
  void TearDown() override { ResetGlobals(); }

  // Returns the path of the cached document when it is opened, and an empty string when the fetch
  // is stopped or the folder refused. Pass right = true for a right click, which saves a PDF
  // instead of opening it.
  std::string Release(const TDocumentEntry& entry, bool right = false) {
    return ReleaseDocument(entry, entry.Kind, right, prompts, release);
  }
  // Looks through all records since the last Clear, so a test with several releases must clear in
  // between.
  bool Asked(Kind kind) const {
    for (const auto& r : prompts.Records())
      if (r.Kind == kind) return true;
    return false;
  }

  test::TempFolder tmp;
  test::LoopbackServer server;
  ScriptedPrompts prompts;
  TDocumentRelease release;
  // One "source -> target" entry per SaveIfc call; an empty list proves that the hook was not
  // used.
  std::vector<std::string> enriched;
  bool ifcWrites = true;
};

// The progress a fetch reports into, recorded by the test.
class ForwardProgress : public IProgress {
 public:
  // The fetch receives its progress as a unique_ptr, so the test hands out this thin wrapper and
  // can still read the counts from its own SilentProgress afterwards. That object must outlive the
  // wrapper.
  explicit ForwardProgress(SilentProgress& to) : to_(to) {}
  void SetSteps(int count) override { to_.SetSteps(count); }
  void NextStep(const std::string& info) override { to_.NextStep(info); }
  void SetSubProgress(int position, int maximum) override { to_.SetSubProgress(position, maximum); }
  bool Stopped() const override { return to_.Stopped(); }

 private:
  SilentProgress& to_;
};

TEST_F(FanViewDownloads, FetchReportsItsProgressAndStopsQuietly) {
  SilentProgress progress;
  std::vector<std::string> names;
  // Captures locals by reference while release belongs to the fixture, so the callback is valid
  // only inside this test body.
  release.NewProgress = [&](const std::string& name) -> std::unique_ptr<IProgress> {
    names.push_back(name);
    return std::make_unique<ForwardProgress>(progress);
  };
  // 40 KiB hold two whole blocks of 16 KiB with 8 KiB left over, which gives the two steps
  // expected below.
  server.SetFile("PDF_BA/BA_WAX.pdf", std::string(40 * 1024, 'x'));
  prompts.AnswerOpenDocument(true);
  EXPECT_EQ(
      Release(OneButtonEntry("Betriebsanleitung", "BA_WAX.pdf", "ftpdf", "", dkOperatingManual)),
      tmp.Dir() + "Data/PDF_BA/BA_WAX.pdf");
  EXPECT_EQ(names, std::vector<std::string>{"BA_WAX.pdf"});
  EXPECT_EQ(progress.Steps(), 2) << "one step per 16 KiB of the answer";
  EXPECT_GE(progress.Done(), 2);
  EXPECT_TRUE(Asked(Kind::OpenDocument));

  // Esc in the progress window: nothing cached, opened or reported as a failure.
  prompts.Clear();
  // The stop is requested before the fetch begins, so Stopped is already true when the new wrapper
  // is first asked.
  progress.RequestStop();
  server.SetFile("PDF_BA/BA_AX.pdf", std::string(40 * 1024, 'y'));
  EXPECT_EQ(
      Release(OneButtonEntry("Betriebsanleitung", "BA_AX.pdf", "ftpdf", "", dkOperatingManual)),
      "");
  EXPECT_FALSE(fs::exists(tmp.Dir() + "Data/PDF_BA/BA_AX.pdf"));
  EXPECT_TRUE(prompts.Records().empty()) << "a stop is no failure";
}

TEST_F(FanViewDownloads, LeftClickOpensPdfButSavesDrawingsAndModels) {
  server.SetFile("PDF_BA/BA_WAX.pdf", "manual");
  prompts.AnswerOpenDocument(true);
  EXPECT_EQ(
      Release(OneButtonEntry("Betriebsanleitung", "BA_WAX.pdf", "ftpdf", "", dkOperatingManual)),
      tmp.Dir() + "Data/PDF_BA/BA_WAX.pdf");
  EXPECT_TRUE(Asked(Kind::OpenDocument));

  server.SetFile("3DFiles/WAX_250.stp", "step");
  server.SetFile("DXFFiles/WAX_250.dxf", "dxf");
  for (const auto& [entry, saved] :
       {std::pair{OneButtonEntry("3D-Model", "WAX_250.stp", "ftstp", "", dk3DModel), "m.stp"},
        std::pair{OneButtonEntry("Zeichnung", "WAX_250.dxf", "ftdxf", "", dkDXFDrawing),
                  "d.dxf"}}) {
    // Without this the OpenDocument record of the PDF above would fail the check for the drawing
    // and the model.
    prompts.Clear();
    prompts.AnswerSaveFile(tmp.Dir() + saved);
    Release(entry);
    EXPECT_FALSE(Asked(Kind::OpenDocument)) << entry.FileName;
    EXPECT_TRUE(fs::exists(tmp.Dir() + saved)) << entry.FileName;
  }
  // The loop clears the records in each round, so the first one left belongs to the DXF drawing.
  EXPECT_EQ(prompts.Records().front().Caption, "DXF speichern unter...");
  EXPECT_EQ(test::ReadFileText(tmp.Dir() + "m.stp"), "step") << "the 3D model stays STP here";

  prompts.Clear();
  prompts.AnswerSaveFile(tmp.Dir() + "copy.pdf");
  Release(OneButtonEntry("Betriebsanleitung", "BA_WAX.pdf", "ftpdf", "", dkOperatingManual), true);
  EXPECT_EQ(test::ReadFileText(tmp.Dir() + "copy.pdf"), "manual") << "right click saves";
  EXPECT_FALSE(Asked(Kind::OpenDocument));
}

TEST_F(FanViewDownloads, ZippedIfcComesUnchangedPlainOneEnriched) {
  const std::string zip = tmp.Dir() + "upload.zip";
  ASSERT_EQ(ZipWriteEntries(zip, {{"WAX_250.ifc", "ISO-10303-21; original"}}), 1);
  server.SetFile("IFCFiles/WAX_250.zip", test::ReadFileText(zip));
  server.SetFile("IFCFiles/WAX_300.ifc", "ISO-10303-21; plain");
  prompts.AnswerSaveFile(tmp.Dir() + "zipped.ifc");
  Release(OneButtonEntry("IFC-Datei", "WAX_250.zip", "ftifc", "", dkIFCModel));
  EXPECT_EQ(test::ReadFileText(tmp.Dir() + "zipped.ifc"), "ISO-10303-21; original");
  EXPECT_TRUE(enriched.empty());
  EXPECT_FALSE(fs::exists(tmp.Dir() + "Data/IFCFiles/WAX_250/WAX_250.ifc"))
      << "the unpacked model leaves the cache";

  prompts.AnswerSaveFile(tmp.Dir() + "plain.ifc");
  Release(OneButtonEntry("IFC-Datei", "WAX_300.ifc", "ftifc", "", dkIFCModel));
  ASSERT_EQ(enriched.size(), 1u);
  // The hook reads the cached download and writes straight to the file the user chose.
  EXPECT_EQ(enriched[0], tmp.Dir() + "Data/IFCFiles/WAX_300.ifc -> " + tmp.Dir() + "plain.ifc");
  EXPECT_TRUE(prompts.Messages().empty());

  // a model that could not be enriched is reported as not saved
  ifcWrites = false;
  prompts.AnswerSaveFile(tmp.Dir() + "broken.ifc");
  Release(OneButtonEntry("IFC-Datei", "WAX_300.ifc", "ftifc", "", dkIFCModel));
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].Text.find("nicht gespeichert"), std::string::npos);
  EXPECT_TRUE(prompts.AllAnswered());
}

// Only the model of the archive's name is unpacked, straight to the chosen file, and
// no more of it than the archive's size explains.
TEST_F(FanViewDownloads, AZippedModelUnpacksOnlyItsFileWithinALimit) {
  const std::string zip = tmp.Dir() + "upload.zip";
  // The 40 MiB of padding come first in the archive, so the model has to be found by its name and
  // not by its position.
  ASSERT_EQ(ZipWriteEntries(zip, {{"padding.bin", std::string(40 << 20, '\0')},
                                  {"WAX_250.ifc", "ISO-10303-21; original"}}),
            2);
  server.SetFile("IFCFiles/WAX_250.zip", test::ReadFileText(zip));
  // Reusing upload.zip is fine because the bytes of the first archive were already read for the
  // server. Here the model itself carries the right name but unpacks to 40 MiB from a tiny
  // archive.
  ASSERT_EQ(ZipWriteEntries(zip, {{"WAX_260.ifc", std::string(40 << 20, ' ')}}), 1);
  server.SetFile("IFCFiles/WAX_260.zip", test::ReadFileText(zip));

  prompts.AnswerSaveFile(tmp.Dir() + "zipped.ifc");
  Release(OneButtonEntry("IFC-Datei", "WAX_250.zip", "ftifc", "", dkIFCModel));
  EXPECT_EQ(test::ReadFileText(tmp.Dir() + "zipped.ifc"), "ISO-10303-21; original");
  EXPECT_FALSE(fs::exists(tmp.Dir() + "Data/IFCFiles/WAX_250")) << "nothing else unpacked";
  EXPECT_TRUE(prompts.Messages().empty());

  // The chosen target already exists, and a refused unpack must leave its content alone.
  tmp.Write("bomb.ifc", "kept");
  prompts.AnswerSaveFile(tmp.Dir() + "bomb.ifc");
  Release(OneButtonEntry("IFC-Datei", "WAX_260.zip", "ftifc", "", dkIFCModel));
  EXPECT_EQ(test::ReadFileText(tmp.Dir() + "bomb.ifc"), "kept");
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].Text.find("nicht gespeichert"), std::string::npos);

  // A device that fills up keeps the old file too.
  prompts.Clear();
  // WAX_250.zip unpacked without trouble above, so a failure now can only come from the write
  // limit.
  prompts.AnswerSaveFile(tmp.Dir() + "bomb.ifc");
  {
    test::WriteLimit full(4);
    Release(OneButtonEntry("IFC-Datei", "WAX_250.zip", "ftifc", "", dkIFCModel));
  }
  EXPECT_EQ(test::ReadFileText(tmp.Dir() + "bomb.ifc"), "kept");
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(FanViewDownloads, DotDotFolderWritesNothingAndLinksOpenOnlyWebAddresses) {
  // From Data/, "../../etc" leads to an etc folder beside the temporary folder, which is why its
  // parent is checked as well.
  EXPECT_EQ(Release(OneButtonEntry("Datei", "x.pdf", "ftpdf", "../../etc", dkAddFile)), "");
  // No request at all means the folder is refused before anything is fetched.
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_FALSE(fs::exists(tmp.Dir() + "etc"));
  EXPECT_FALSE(fs::exists(tmp.Path().parent_path() / "etc" / "x.pdf"));

  Release(OneButtonEntry("Link", "/usr/bin/xterm", "ftlnk", "Links", dkAddFile));
  Release(OneButtonEntry("Link", "file:///etc/passwd", "ftlnk", "Links", dkAddFile));
  EXPECT_FALSE(Asked(Kind::OpenDocument)) << "a path is never handed to the shell";
  prompts.AnswerOpenDocument(true);
  Release(OneButtonEntry("Link", "https://kelvara.example/fan", "ftlnk", "Links", dkAddFile));
  EXPECT_EQ(prompts.Records().back().Text, "https://kelvara.example/fan");
  EXPECT_EQ(server.Requests(), 0);
}

TEST_F(FanViewDownloads, TenderTextFileByLineLength) {
  // A line length above 0 gives a .doc file wrapped at that width; 0 gives a .docx file. Whatever
  // extension the user typed is replaced to match.
  Globals().MaxLenTenderText = 40;
  prompts.AnswerSaveFile(tmp.Dir() + "spec.txt");
  TTenderTextTarget t = AskTenderTextFile(prompts, true, "WAX 250-4E");
  EXPECT_EQ(t.File, tmp.Dir() + "spec.doc") << "the extension is forced";
  EXPECT_FALSE(t.Docx);
  EXPECT_EQ(t.LineWidth, 40);
  EXPECT_EQ(prompts.Records().back().Text, "WAX 250-4E.doc");

  Globals().MaxLenTenderText = 0;
  prompts.AnswerSaveFile(tmp.Dir() + "spec.doc");
  t = AskTenderTextFile(prompts, true, "WAX 250-4E");
  EXPECT_EQ(t.File, tmp.Dir() + "spec.docx") << "a DOCX document is named so";
  EXPECT_TRUE(t.Docx);
  // An empty answer stands for a cancelled save dialog, and the empty File passes that on to the
  // caller.
  prompts.AnswerSaveFile("");
  EXPECT_TRUE(AskTenderTextFile(prompts, false, "x").File.empty());
}

}  // namespace
}  // namespace zephra
