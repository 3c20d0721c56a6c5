// The project print and ZIP export end to end: the bill of materials of the sample
// project in the report layer, the off-screen fan view on the sample catalogue, the
// accessory sheets from a loopback document server.

#include "viewer/ui/datasheet/project_doc_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <regex>

#include "base/messages.h"
#include "base/prompts.h"
#include "base/ui/report/report_output.h"
#include "project/ui/bom_report.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"
#include "tests/support/project_print_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/screens/sample_views.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using report::test::CommandOutput;
using report::test::Occurrences;
using report::test::PdfText;

int PdfPages(const std::string& file) {
  std::smatch m;
  const std::string info = CommandOutput("pdfinfo '" + file + "'");
  return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

bool QpdfCheck(const std::string& file) {
  return test::RunCommand("qpdf --check '" + file + "'") == 0;
}

// A one-page PDF of the report layer holding Text.
void WritePdf(const std::string& file, const std::string& text) {
  report::TReport r;
  r.LoadFromXml(report::test::PageXml(
      "<Band kind=\"ReportTitle\" name=\"T\" height=\"1cm\"><Memo name=\"M\" width=\"10cm\" "
      "height=\"1cm\">" +
      text + "</Memo></Band>"));
  r.Prepare();
  ASSERT_TRUE(report::ExportPdf(r.Prepared(), file));
}

// The scripted view of the core tests writing real one-page PDFs.
class PdfDocView : public test::TScriptedDocView {
 public:
  using TScriptedDocView::TScriptedDocView;
  bool LoadPosition(const TProjectItem& PI) override {
    Text = PI.GetPosition();
    return TScriptedDocView::LoadPosition(PI);
  }
  bool WriteDataSheet(const std::string& File) override {
    WritePdf(File, "Datenblatt " + Text);
    return true;
  }
  std::string Text;
};

class ProjectPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RequireSampleCatalogue();
    Views = std::make_unique<test::SampleViewsFixture>();
    Samples = std::make_unique<TSamplePositions>();
    Project = std::make_unique<TProject>(&Samples->Com());
    SetSampleHead(*Project);
    Globals().ProjectTempDir = Folder.Dir();
    Globals().AppDir = Folder.Dir() + "app/";
    Globals().DocServerURL = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/";
    Globals().Messages = &Messages;
    Output.MakeView = []() -> std::unique_ptr<IProjectDocView> {
      return std::make_unique<viewer::TProjectDocView>(
          test::SampleViewEngine(test::SampleCatalogueFolder()));
    };
  }
  void TearDown() override { Globals().Messages = nullptr; }

  // Prints through the BOM report into Folder/print.pdf; the PDF's path ("" when none).
  std::string Print(const TExportOptions& Options) {
    const std::string pdf = Folder.Dir() + "print.pdf";
    ui::TBOMReport report(*Project, Options, [&](report::TReport& r) {
      EXPECT_TRUE(report::ExportPdf(r.Prepared(), pdf));
    });
    Output.Report = &report;
    EXPECT_TRUE(PrintProject(*Project, Options, Output));
    EXPECT_FALSE(fs::exists(Folder.Dir() + "PDFExport"));
    return fs::exists(pdf) ? pdf : std::string();
  }

  test::TempFolder Folder;
  std::unique_ptr<test::SampleViewsFixture> Views;
  std::unique_ptr<TSamplePositions> Samples;
  std::unique_ptr<TProject> Project;
  TProjectOutput Output;
  RecordedMessages Messages;
};

TEST_F(ProjectPrintTest, TemplateHasEveryNameTheRulesUse) {
  TExportOptions options;
  ui::TBOMReport report(*Project, options);
  EXPECT_NO_THROW(report::CheckTemplateNames(report.Report(), ui::BOMTemplateNames()));
}

// The real off-screen view: one data sheet for each of a fan, a fan grid and an air
// curtain after the bill of materials; no window shows.
TEST_F(ProjectPrintTest, RealViewPrintsBillAndDataSheets) {
  Samples->AddFan(*Project);
  Samples->AddFanGrid(*Project);
  Samples->AddAirCurtain(*Project);
  Samples->AddOnRequest(*Project).FSelected = false;
  Project->Items.GetItem(0)->FPosition = "Zuluft Halle";
  Project->Items.GetItem(0)->SetDiscount(10);
  Project->CalcPrice();
  TExportOptions options;
  options.DataSheet = options.ArticleList = options.Price = options.Discount = true;
  const std::string pdf = Print(options);
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(QpdfCheck(pdf));
  const QWidgetList windows = QApplication::topLevelWidgets();  // one list for both ends
  EXPECT_TRUE(
      std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }));
  const std::string text = PdfText(pdf);
  for (const char* type : {"PLGN 400", "AHU 400-EC", "TLS 1000-EC"})
    EXPECT_GE(Occurrences(text, type), 2) << type << ": in the bill and on its data sheet";
  EXPECT_NE(text.find("Zuluft Halle"), std::string::npos);
  EXPECT_NE(text.find("Projektsumme"), std::string::npos);
  EXPECT_NE(text.find("auf Anfrage"), std::string::npos) << "the unselected position on request";
  EXPECT_NE(text.find("10 %"), std::string::npos);
  // The bill's own page and a data sheet of at least one page for each fan.
  EXPECT_GE(PdfPages(pdf), 4);
}

TEST_F(ProjectPrintTest, PagesAreBillPlusCollectedDocuments) {
  Samples->AddAll(*Project);
  PdfDocView view(Folder.Dir() + "cache/");
  Output.MakeView = [&view] { return std::make_unique<test::TForwardingDocView>(view); };
  TExportOptions options;
  options.DataSheet = options.ArticleList = options.Price = true;
  const std::string full = Print(options);
  ASSERT_FALSE(full.empty());
  // The bill alone.
  ui::TBOMReport bill(*Project, options);
  bill.Prepare();
  const int billPages = bill.Report().Prepared().PageCount();
  ASSERT_GE(billPages, 1);
  // Data sheets of the fans, the fan grid, the air curtain, the alternative and the
  // on-request fan (five one-page documents).
  EXPECT_EQ(PdfPages(full), billPages + 5);
  const std::string text = PdfText(full);
  EXPECT_NE(text.find("Sonderzubehör"), std::string::npos);
  EXPECT_NE(text.find("Eigene Konsole"), std::string::npos);
  EXPECT_NE(text.find("Datenblatt Alternative"), std::string::npos);

  options.ArticleList = false;
  const std::string documents = Print(options);
  ASSERT_FALSE(documents.empty());
  EXPECT_EQ(PdfPages(documents), 5) << "without the article list only the documents";
  EXPECT_EQ(PdfText(documents).find("Projektsumme"), std::string::npos);
}

TEST_F(ProjectPrintTest, ZipHoldsTheArticleListAsPdf) {
  Samples->AddAll(*Project);
  TExportOptions options;
  options.ArticleList = options.Price = true;
  ui::TBOMReport report(*Project, options);
  Output.Report = &report;
  ScriptedPrompts prompts;
  const std::string zip = Folder.Dir() + "export.zip";
  ASSERT_TRUE(Export2ZIP(*Project, options, zip, Output, prompts));
  EXPECT_EQ(test::ZipListing(zip), (std::vector<std::string>{"Artikelliste.pdf plain"}));
  ASSERT_EQ(test::RunCommand("cd '" + Folder.Dir() + "' && python3 -m zipfile -e export.zip out"),
            0);
  const std::string list = Folder.Dir() + "out/Artikelliste.pdf";
  EXPECT_TRUE(QpdfCheck(list));
  EXPECT_NE(PdfText(list).find("Projektsumme"), std::string::npos);
  // Every font embedded: the "emb" column of each font row says yes.
  const std::string fonts = CommandOutput("pdffonts '" + list + "'");
  const std::regex row(R"((yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+)");
  int rows = 0;
  for (std::sregex_iterator it(fonts.begin(), fonts.end(), row), end; it != end; ++it, ++rows)
    EXPECT_EQ((*it)[1], "yes") << fonts;
  EXPECT_GT(rows, 0) << fonts;
}

// Accessory sheets come from the document server's "PDF_ACC/" folder; a missing one
// adds nothing and shows no message.
TEST(ProjectPrintSheets, AccessorySheetsFromTheDocumentServer) {
  test::TempFolder folder;
  test::LoopbackServer server;
  server.SetFile("PDF_ACC/acc_list.pdf", "%PDF-1.4 sheet");
  server.SetFile("PDF_ACC/acc_flange.pdf", "%PDF-1.4 flange");
  ResetGlobals();
  Globals().AppDir = folder.Dir();
  Globals().DocServerURL = server.Url("/file/");
  RecordedMessages messages;
  Globals().Messages = &messages;
  TProject project;
  test::TDocWalkProject().Fill(project);
  TExportOptions options;
  options.AccPI = true;
  TDocumentCollector collector(project, options, TDocWalk::dwPrint, folder.Dir() + "work/");
  SilentProgress progress;
  ASSERT_TRUE(collector.Collect(progress, [] {
    return std::make_unique<viewer::TProjectDocView>(TFanViewEngineSettings());
  }));
  std::vector<std::string> names;
  for (const std::string& f : collector.Files()) names.push_back(fs::path(f).filename().string());
  // The fans' types are not in any catalogue here: only the accessory list gives sheets.
  EXPECT_EQ(names, std::vector<std::string>{"acc_list.pdf"});
  EXPECT_TRUE(messages.Entries().empty());
  const std::vector<std::string> paths = server.PathsSeen();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/file/PDF_ACC/acc_missing.pdf"), paths.end());
  Globals().Messages = nullptr;
  ResetGlobals();
}

}  // namespace
}  // namespace zephra
