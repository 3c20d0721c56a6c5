// The project print and ZIP export end to end: the bill of materials of the sample
// project in the report layer, the off-screen fan view on the sample catalogue, the
// accessory sheets from a loopback document server.

#include "viewer/ui/datasheet/project_doc_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>

#include "base/messages.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/report/report_output.h"
#include "base/ui/report/report_preview.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "project/model/project_csv.h"
#include "project/model/quotation_xml.h"
#include "project/ui/bom_report.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"
#include "tests/support/project_print_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/screens/sample_views.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/project_link.h"
#include "viewer/ui/datasheet/datasheet_fan_view.h"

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
    ScriptedPrompts prompts;
    EXPECT_TRUE(PrintProject(*Project, Options, Output, prompts));
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(WorkFoldersLeft(), 0);
    return fs::exists(pdf) ? pdf : std::string();
  }

  // RRMN 400 loaded into the view on this project, its point fixed at 3000 m³/h and 600 Pa.
  void LoadAtPoint(TFanViewer& view, TFanViewServices& services) {
    services.Host.Project = Project.get();
    view.SetServices(services);
    TFanViewRequest request = Views->Request("RRMN 400", 1);
    request.Arretiert = true;
    request.LastOP = {3000, 600};
    view.Load(request);
  }

  // The texts of the project's data sheets as the project print and the ZIP export give
  // them: "print" and "ZIP", each with its text.
  std::vector<std::pair<std::string, std::string>> PrintedAndExported(ScriptedPrompts& prompts) {
    TExportOptions options;
    options.DataSheet = true;
    const std::string pdf = Print(options);
    EXPECT_FALSE(pdf.empty());
    const std::string printed = pdf.empty() ? std::string() : PdfText(pdf);
    ui::TBOMReport report(*Project, options);
    Output.Report = &report;
    const std::string zip = Folder.Dir() + "export.zip";
    EXPECT_TRUE(Export2ZIP(*Project, options, zip, Output, prompts));
    fs::remove_all(Folder.Path() / "out");
    EXPECT_EQ(test::RunCommand("cd '" + Folder.Dir() + "' && python3 -m zipfile -e export.zip out"),
              0);
    std::string exported;
    if (fs::exists(Folder.Path() / "out"))
      for (const auto& entry : fs::directory_iterator(Folder.Path() / "out"))
        if (entry.path().extension() == ".pdf") exported += PdfText(entry.path().string());
    Output.Report = nullptr;
    return {{"print", printed}, {"ZIP", exported}};
  }

  // The working folders of print runs left in the project temporary folder.
  int WorkFoldersLeft() const {
    int left = 0;
    for (const auto& entry : fs::directory_iterator(Folder.Path()))
      left += entry.path().filename().string().rfind("PDFExport", 0) == 0 ? 1 : 0;
    return left;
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

// The texts of the prepared items of one name, in print order.
std::vector<std::string> PrintedTexts(const report::TPreparedReport& prepared,
                                      const std::string& name) {
  std::vector<std::string> texts;
  for (const report::TPreparedPage& page : prepared.Pages)
    for (const report::TPreparedItem& item : page.Items)
      if (item.Name == name) texts.push_back(item.Text.toStdString());
  return texts;
}

// What one position decides for its rows (an accessory list hides the fan row, a price on
// request the discount) must not carry over to the positions after it.
TEST_F(ProjectPrintTest, EveryPositionPrintsItsOwnFanRow) {
  Samples->AddAll(*Project);
  Samples->AddFan(*Project, "PLGN 400", "50Hz", 1, 0, 2500, 250).FPosition = "Nach Anfrage";
  Project->CalcPrice();
  TExportOptions options;
  options.ArticleList = options.Price = options.Discount = true;
  ui::TBOMReport bill(*Project, options);
  bill.Prepare();
  std::vector<std::string> fanRows, discounts;
  int visibleDiscounts = 0;
  for (const auto& pi : Project->Items) {
    if (!pi->FSelected) continue;
    const bool onRequest = pi->PIFan().Price < 0 || pi->ArtNoItem->AnyOnRequest(false);
    if (!onRequest) ++visibleDiscounts;
    if (pi->FItemType != piSAcc && pi->PIFan().Anzahl != 0) fanRows.push_back(pi->PIFan().ArtNo);
  }
  ASSERT_GE(fanRows.size(), 6u);
  std::vector<std::string> printed;
  for (const std::string& text : PrintedTexts(bill.Report().Prepared(), "Memo34"))
    if (!text.empty()) printed.push_back(text);
  EXPECT_EQ(printed, fanRows) << "each fan position's article number, in order";
  EXPECT_EQ(static_cast<int>(PrintedTexts(bill.Report().Prepared(), "Memo91").size()),
            visibleDiscounts)
      << "the discount caption of every position not on request";
  const std::vector<std::string> quantities = PrintedTexts(bill.Report().Prepared(), "Memo36");
  EXPECT_EQ(std::count_if(quantities.begin(), quantities.end(),
                          [](const std::string& t) { return !t.empty(); }),
            static_cast<long>(fanRows.size()));
}

// A price text of the bill or the CSV as a number; none for a word ("auf Anfrage",
// "enthalten", "Alternative") or an empty field.
std::optional<double> PriceOf(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  std::string digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
  return std::stod(digits);
}

// One position of the printed bill: its fan line's price, its accessories' prices and its
// total, as printed.
struct TPrintedPosition {
  std::string Text, FanPrice, Total;
  std::vector<std::string> AccPrices;
};

std::vector<TPrintedPosition> PrintedPositions(const report::TPreparedReport& prepared) {
  std::vector<TPrintedPosition> positions;
  for (const report::TPreparedPage& page : prepared.Pages)
    for (const report::TPreparedItem& item : page.Items) {
      const std::string text = item.Text.toStdString();
      // a title again at the top of a page continues the open position
      const bool continued =
          !positions.empty() && positions.back().Total.empty() && positions.back().Text == text;
      if (item.Name == "Memo17" && !continued) positions.push_back({text, "", "", {}});
      if (positions.empty()) continue;
      if (item.Name == "Memo38") positions.back().FanPrice = text;
      if (item.Name == "Memo12") positions.back().AccPrices.push_back(text);
      if (item.Name == "MemoFooterPrice" || item.Name == "MemoChildPrice")
        positions.back().Total = text;
    }
  return positions;
}

// The sample project of the samples tool in the printed bill (and so in the ZIP's article
// list), the CSV and the quotation XML: every position with its fan row, each position's
// lines adding up to its total and the totals to the project sum, a position on request
// shown as one everywhere.
TEST_F(ProjectPrintTest, SampleProjectAddsUpInEveryOutput) {
  Project = std::make_unique<TProject>(&Samples->Com());
  FillSampleProject(*Samples, *Project);
  std::vector<const TProjectItem*> selected;
  for (const auto& pi : Project->Items)
    if (pi->FSelected) selected.push_back(pi.get());
  TExportOptions options;
  options.ArticleList = options.Price = options.Discount = true;

  ui::TBOMReport bill(*Project, options);
  bill.Prepare();
  const std::vector<TPrintedPosition> printed = PrintedPositions(bill.Report().Prepared());
  ASSERT_EQ(printed.size(), selected.size());
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const TProjectItem& pi = *selected[i];
    const TPrintedPosition& p = printed[i];
    SCOPED_TRACE(pi.GetPosition());
    const bool fanRow = pi.FItemType != piSAcc && pi.PIFan().Anzahl != 0;
    if (PositionOnRequest(pi)) {
      EXPECT_EQ(p.Total, "auf Anfrage");
      if (fanRow) {
        EXPECT_EQ(p.FanPrice, "auf Anfrage");
      }
      continue;
    }
    double lines = PriceOf(p.FanPrice).value_or(0);
    EXPECT_EQ(PriceOf(p.FanPrice).has_value(), fanRow);
    for (const std::string& price : p.AccPrices) lines += PriceOf(price).value_or(0);
    ASSERT_TRUE(PriceOf(p.Total)) << p.Total;
    EXPECT_NEAR(*PriceOf(p.Total), lines, 0.005) << "the lines add up to the total";
    EXPECT_NEAR(*PriceOf(p.Total), PositionSalePrice(pi), 0.005);
  }
  const std::vector<std::string> sums = PrintedTexts(bill.Report().Prepared(), "MemoPageSum");
  ASSERT_FALSE(sums.empty());
  EXPECT_EQ(sums.back(), "auf Anfrage") << "a position on request";

  // The CSV: the lines of each position add up the same way, the sum is on request.
  TExportContext context;
  context.Currency = "€";
  const std::vector<TCsvRow> rows = ProjectCsvRows(*Project, options, context);
  auto header =
      std::find_if(rows.begin(), rows.end(), [](const TCsvRow& r) { return r.size() > 10; });
  ASSERT_NE(header, rows.end());
  const std::size_t price = 8;  // list price and discount before it
  std::size_t i = 0;
  for (auto r = header + 1; r != rows.end() && !r->empty(); ++i) {
    ASSERT_LT(i, selected.size());
    const TProjectItem& pi = *selected[i];
    SCOPED_TRACE("CSV " + pi.GetPosition());
    double lines = 0;
    bool fanOnRequest = false;
    for (; r != rows.end() && !r->empty() && (*r)[0] == pi.GetPosition(); ++r) {
      lines += PriceOf((*r)[price]).value_or(0);
      if ((*r)[1] == pi.PIFan().ArtNo && pi.FItemType != piSAcc)
        fanOnRequest = (*r)[price] == "auf Anfrage";
    }
    if (PositionOnRequest(pi)) {
      EXPECT_TRUE(fanOnRequest || pi.FItemType == piSAcc || pi.PIFan().Anzahl == 0);
    } else {
      EXPECT_NEAR(lines, PositionSalePrice(pi), 0.005);
    }
  }
  EXPECT_EQ(i, selected.size()) << "every position in the CSV";
  EXPECT_EQ(rows[rows.size() - 3][price], "auf Anfrage");

  // The quotation XML: a text record per position, followed by its fan article.
  const TQuotation quotation = Add2pAExport(*Project);
  std::vector<std::string> texts;
  for (std::size_t r = 0; r < quotation.Records.size(); ++r) {
    if (!quotation.Records[r].IsText) continue;
    texts.push_back(quotation.Records[r].Text);
    const TProjectItem& pi = *selected[texts.size() - 1];
    if (pi.FItemType == piSAcc || pi.PIFan().Anzahl == 0) continue;
    ASSERT_LT(r + 1, quotation.Records.size());
    EXPECT_EQ(quotation.Records[r + 1].ArtNo, pi.PIFan().ArtNo) << pi.GetPosition();
    EXPECT_EQ(quotation.Records[r + 1].Alternative, pi.PIFan().Alternative) << pi.GetPosition();
  }
  EXPECT_EQ(texts.size(), selected.size());
}

// Without a position on request the project sum is the sum of the positions' totals
// (alternatives left out).
// The sample project's bill runs over pages: every page holding article rows, the
// position's own or its accessories', holds the captions of the article list above them.
TEST_F(ProjectPrintTest, SampleBillPrintsTheCaptionsAboveEveryPagesArticleRows) {
  Project = std::make_unique<TProject>(&Samples->Com());
  FillSampleProject(*Samples, *Project);
  TExportOptions options;
  options.ArticleList = options.Price = options.Discount = true;
  ui::TBOMReport bill(*Project, options);
  bill.Prepare();
  const report::TPreparedReport& prepared = bill.Report().Prepared();
  ASSERT_GE(prepared.PageCount(), 3) << "the bill should run over pages";
  for (int i = 0; i < prepared.PageCount(); ++i) {
    const report::TPreparedPage& page = prepared.Pages[static_cast<std::size_t>(i)];
    const auto captions = page.Find("Memo51");
    for (const char* row : {"Memo34", "Memo8"}) {
      const auto rows = page.Find(row);
      if (rows.empty()) continue;
      ASSERT_FALSE(captions.empty()) << "page " << i + 1 << ": " << row << " without captions";
      EXPECT_LT(captions.front()->Rect.top(), rows.front()->Rect.top())
          << "page " << i + 1 << ": " << row;
    }
  }
}

TEST_F(ProjectPrintTest, ProjectSumIsTheSumOfThePositions) {
  Samples->AddFan(*Project).SetDiscount(10);
  Samples->AddFanGrid(*Project);
  Samples->AddSpecialAccessories(*Project);
  Samples->AddAlternative(*Project);
  Project->CalcPrice();
  TExportOptions options;
  options.ArticleList = options.Price = true;
  ui::TBOMReport bill(*Project, options);
  bill.Prepare();
  double sum = 0;
  std::size_t i = 0;
  for (const TPrintedPosition& p : PrintedPositions(bill.Report().Prepared())) {
    ASSERT_TRUE(PriceOf(p.Total)) << p.Text << ": " << p.Total;
    if (!Project->Items.GetItem(static_cast<int>(i++))->PIFan().Alternative)
      sum += *PriceOf(p.Total);
  }
  EXPECT_EQ(i, 4u);
  const std::vector<std::string> sums = PrintedTexts(bill.Report().Prepared(), "MemoPageSum");
  ASSERT_FALSE(sums.empty());
  ASSERT_TRUE(PriceOf(sums.back())) << sums.back();
  EXPECT_NEAR(*PriceOf(sums.back()), sum, 0.005);
  EXPECT_NEAR(sum, Project->Price, 0.005);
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
  const QWidgetList windows = QApplication::topLevelWidgets();  // one list to walk
  EXPECT_TRUE(
      std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }));
  const std::string text = PdfText(pdf);
  for (const char* type : {"AHU 400-EC", "TLS 1000-EC"})
    EXPECT_GE(Occurrences(text, type), 2) << type << ": in the bill and on its data sheet";
  // the fan's position is named by its own text in the bill
  EXPECT_GE(Occurrences(text, "PLGN 400"), 1) << "PLGN 400: on its data sheet";
  EXPECT_NE(text.find("Zuluft Halle"), std::string::npos);
  EXPECT_NE(text.find("Projektsumme"), std::string::npos);
  EXPECT_NE(text.find("auf Anfrage"), std::string::npos) << "the unselected position on request";
  EXPECT_NE(text.find("10 %"), std::string::npos);
  // The bill's own page and a data sheet of at least one page for each fan.
  EXPECT_GE(PdfPages(pdf), 4);
}

// The data sheets of the project print say what their figures are: the motor's
// efficiency in per cent, the sound distance the engine computed at, for several fans
// which block holds their sums and which one fan's values, and the project they belong to.
TEST_F(ProjectPrintTest, DataSheetsPrintTheirBasis) {
  Globals().StdLpAm = 2.5;
  const TProjectItem& fan = Samples->AddFan(*Project);
  Samples->AddFanGrid(*Project);
  Project->CalcPrice();
  TExportOptions options;
  options.DataSheet = true;
  const std::string pdf = Print(options);
  Globals().StdLpAm = 4;
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  const double eta = fan.ArtNoItem->fMotordaten.eta;
  ASSERT_GT(eta, 0.5);
  ASSERT_LT(eta, 1);
  const std::regex motorRow(R"(\n\s*)" + fan.ArtNoItem->fMotordaten.ArtNr + R"(\s.*\s)" +
                            FormatDecimals(1, 0, false, eta * 100) + R"(\s+\d+\s*\n)");
  EXPECT_TRUE(std::regex_search(text, motorRow)) << "η in per cent in the motor row";
  EXPECT_EQ(text.find(FormatDecimals(3, 0, false, eta)), std::string::npos);
  // The sound table's distance column, once on each sheet.
  const std::regex distance(R"(\b1 ?m\s+2\.5 ?m\s*\n)");
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), distance),
                          std::sregex_iterator()),
            2)
      << text;
  EXPECT_EQ(Occurrences(text, "Nenndaten:"), 1) << "the single fan";
  EXPECT_EQ(Occurrences(text, "Nenndaten (4 Ventilatoren):"), 1) << "the grid's sums";
  EXPECT_EQ(Occurrences(text, "ERP - Daten je Ventilator:"), 1) << "the grid's ErP record";
  // The project's name and number on each sheet, as the fan view of a position prints them.
  EXPECT_EQ(Occurrences(text, Project->ProjectName), 2);
  EXPECT_EQ(Occurrences(text, Project->ProjectNo), 2);
}

// A point typed beyond the top speed of a speed-controlled fan: its view shows the point
// the fan reaches at full speed and its data sheet the typed target beside it. The
// position added from that view prints both as well; a reached point prints no target.
TEST_F(ProjectPrintTest, PointBeyondTheTopSpeedPrintsItsTargetAsTheViewDoes) {
  TFanViewServices services;
  services.Host.Project = Project.get();
  const auto add = [&](const std::string& position, double vol, double dp) {
    TFanViewer view;
    view.SetServices(services);
    view.Load(Views->Request("ANX 355-EC"));
    view.SetArretiert(true);
    view.Engine().SetOPVol(vol);
    view.Engine().SetOPdp(dp);
    view.SetOPPoint();
    ScriptedPrompts prompts;
    prompts.AnswerInput(prOK, position);
    EXPECT_TRUE(AddToProject(view, prompts));
    return view.OPResult();
  };
  ASSERT_NE(add("Beyond", 6000, 900), popReached);
  ASSERT_EQ(add("Reached", 2000, 300), popReached);
  const TOperatingPoint& stored = *Project->Items.GetItem(0)->OPDaten;
  ASSERT_EQ(stored.sVol, 6000);
  ASSERT_GT(stored.Vol, 0);
  ASSERT_LT(stored.Vol, 6000) << "the full-speed point";

  TExportOptions options;
  options.DataSheet = true;
  const std::string pdf = Print(options);
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  EXPECT_EQ(Occurrences(text, "Soll-Betriebspunkt"), 1) << text;
  // the block's rows, the chart's axis title may stand between them in the text
  const std::regex target(R"(Soll-Betriebspunkt:[^:]*\sqV\s+6000\s*m³/h\s+pfs\s+900\s*Pa)");
  EXPECT_TRUE(std::regex_search(text, target)) << text;
  const std::regex reached("qV\\s+" + FloatToStr(RoundSignificant(3, 2, stored.Vol)) + "\\s*m³/h");
  EXPECT_TRUE(std::regex_search(text, reached)) << "the point reached, as stored";
}

// The lines of a text that hold a match of the pattern, in order, each as its words with
// one blank between them (the layout's spacing differs from sheet to sheet).
std::vector<std::string> LinesWith(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_search(line, pattern)) continue;
    std::istringstream words(line);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    lines.push_back(joined);
  }
  return lines;
}

// The project print's data sheets print what the views of their positions show, as the
// views' own sheets print it: the opening of a fan grid (XRC 250-EC, 2 x 2 fans for an
// opening of 1200 x 1000 mm) and the sound table of RRMN 400 (article 1000088, whose
// spectra have no 63 Hz band) without that column, never the catalogue's mark -1000.
TEST_F(ProjectPrintTest, DataSheetsPrintWhatTheViewsShow) {
  TFanViewServices services;
  services.Host.Project = Project.get();
  std::vector<std::string> ownSheets;
  const auto add = [&](TFanViewRequest request, const std::string& position) {
    TFanViewer view;
    view.SetServices(services);
    request.Arretiert = true;
    view.Load(request);
    if (request.Variant.ByArticle()) {
      ASSERT_TRUE(view.SelectVariant(request.Variant));
    }
    ASSERT_NE(view.SelVar(), nullptr);
    ScriptedPrompts prompts;
    prompts.AnswerInput(prOK, position);
    ASSERT_TRUE(AddToProject(view, prompts));
    // the view's own sheet
    viewer::TFanViewDataSheetView sheetView(view);
    viewer::TScriptedDataSheetPort port;
    viewer::TDataSheet sheet(sheetView, port);
    sheet.TempPrintFile = Folder.Dir() + position + ".pdf";
    ASSERT_TRUE(sheet.PrintInProject());
    ownSheets.push_back(PdfText(sheet.TempPrintFile));
  };
  TFanViewRequest grid = Views->Request("XRC 250-EC");
  TFGData& g = grid.FGData;
  g.FreeWidth = g.FreeWOriginal = 1200;
  g.FreeHeight = g.FreeHOriginal = 1000;
  g.HCount = g.VCount = 2;
  g.maxFanCount = 4;
  g.Raster = "2x2";
  g.RailSystem = rasBoth;
  grid.FanCount = 4;
  grid.LastOP = {8000, 200};
  add(grid, "Gitter");
  TFanViewRequest rrmn = Views->Request("RRMN 400", 1);
  rrmn.Variant.ArtNo = "1000088";
  rrmn.LastOP = {3000, 600};
  add(rrmn, "Abluft");
  ASSERT_EQ(ownSheets.size(), 2u);
  ASSERT_EQ(Project->Items.GetItem(1)->ArtNoItem->ArtNr, "1000088");

  TExportOptions options;
  options.DataSheet = true;
  const std::string pdf = Print(options);
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  // the opening: as the view's own sheet prints it, as the view holds it
  const std::regex opening(R"(^\s*(Breite|Höhe)\s)");
  const std::vector<std::string> printed = LinesWith(text, opening);
  EXPECT_EQ(printed, LinesWith(ownSheets[0], opening)) << text;
  ASSERT_EQ(printed.size(), 2u) << text;
  EXPECT_TRUE(std::regex_search(printed[0], std::regex(R"(\b1200 mm)"))) << printed[0];
  EXPECT_TRUE(std::regex_search(printed[1], std::regex(R"(\b1000 mm)"))) << printed[1];
  // the sound table: its rows as on the view's own sheet
  const std::regex sound(R"(^\s*(IN|OUT|CAS)\s+\d)");
  std::vector<std::string> own = LinesWith(ownSheets[0], sound);
  for (const std::string& row : LinesWith(ownSheets[1], sound)) own.push_back(row);
  EXPECT_EQ(LinesWith(text, sound), own) << text;
  EXPECT_EQ(text.find("-1000"), std::string::npos) << text;
  // each row prints a level (or "-") under each heading of the table (the total and the
  // bands, "125 Hz" ...): without a 63 Hz band both leave the column blank
  const auto count = [](const std::string& line, const std::regex& column) {
    std::istringstream words(line);
    int n = 0;
    for (std::string word; words >> word;) n += std::regex_match(word, column) ? 1 : 0;
    return n;
  };
  const std::vector<std::string> heading = LinesWith(ownSheets[1], std::regex("\u03a3"));
  ASSERT_EQ(heading.size(), 1u) << ownSheets[1];
  const int columns = count(heading[0], std::regex("\u03a3|k?Hz"));
  EXPECT_EQ(columns, 8) << heading[0];
  bool without63Hz = false;
  for (const std::string& row : LinesWith(ownSheets[1], sound)) {
    without63Hz = true;
    // the levels, then the two sound pressures
    EXPECT_EQ(count(row, std::regex(R"(\d+|-)")) - 2, columns) << row << "\n" << heading[0];
  }
  EXPECT_TRUE(without63Hz) << ownSheets[1];
}

// An amount as the printouts write it, in either decimal mark ("148.50" or "148,50").
std::regex AmountText(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  std::string pattern = text;
  pattern.replace(pattern.find('.'), 1, "[.,]");
  return std::regex("\\b" + pattern + "\\b");
}

// One offer as the fan view shows it, RRMN 400 with an optional article ordered as an
// alternative, a discount of 10 % and a note, in every printout and export of it: each
// line of the offer, its unit price and the discount where they are printed, and the
// note; on the view's own data sheet with its article list (compact and detailed, without
// prices, with prices, with the discount), in the project print's article list, in the
// ZIP's article list and data sheet. The CSV has each line with its quantity, alternative
// mark and sale price (an included article says so), the quotation XML each line the fan
// article does not include with its quantity and alternative mark.
TEST_F(ProjectPrintTest, OneOfferInEveryPrintoutAndExport) {
  TFanViewServices services;
  TFanViewer view;
  LoadAtPoint(view, services);
  ASSERT_NE(view.SelVar(), nullptr);
  TVariante& variant = *view.SelVar();
  TAccessorie* alternative = nullptr;
  for (const auto& a : variant.Accessories())
    if (alternative == nullptr && a->Anzahl == 0 && !a->MustHave && !a->AccIncluded && a->Price > 0)
      alternative = a.get();
  ASSERT_NE(alternative, nullptr);
  alternative->Anzahl = 1;
  alternative->Alternative = true;
  variant.MarkNotCalculated();
  ASSERT_TRUE(view.EditDiscountChange("10", nullptr));
  const std::string note = "Dachzentrale Halle 3";
  view.Offer().SetNote(note);
  std::vector<const TAccessorie*> lines{view.Offer().SelFanArticle()};
  ASSERT_NE(lines.front(), nullptr);
  for (const auto& a : variant.Accessories())
    if (a->Anzahl > 0) lines.push_back(a.get());
  ASSERT_GE(lines.size(), 4u) << "the fan, what it needs, the alternative, an included article";

  const auto carries = [&](const std::string& text, bool prices, bool discount) {
    for (const TAccessorie* line : lines) {
      EXPECT_NE(text.find(line->ArtNo), std::string::npos) << line->ArtNo;
      if (!prices || line->AccIncluded) continue;
      const double unit = discount ? line->Price : line->SalePrice(10);
      EXPECT_TRUE(std::regex_search(text, AmountText(unit))) << line->ArtNo << " " << unit;
    }
    EXPECT_EQ(text.find("10 %") != std::string::npos, discount);
    EXPECT_NE(text.find(note), std::string::npos) << "the note";
  };

  // the view's own data sheet
  const TDSPrintOptions saved = Globals().DataSheetPrintOptions;
  for (bool compact : {true, false}) {
    for (const auto& [prices, discount] : {std::pair{false, false}, {true, false}, {true, true}}) {
      SCOPED_TRACE(std::string(compact ? "compact" : "detailed") + (prices ? " prices" : "") +
                   (discount ? " discount" : ""));
      TDSPrintOptions& o = Globals().DataSheetPrintOptions;
      o = TDSPrintOptions();
      o.DataSheetCompact = compact;
      o.DataSheet = !compact;
      o.ArticleList = true;
      o.Price = prices;
      o.Discount = discount;
      viewer::TFanViewDataSheetView sheetView(view);
      viewer::TScriptedDataSheetPort port;
      viewer::TDataSheet sheet(sheetView, port);
      sheet.TempPrintFile = Folder.Dir() + "own.pdf";
      ASSERT_TRUE(sheet.PrintInProject());
      carries(PdfText(sheet.TempPrintFile), prices, discount);
    }
  }
  Globals().DataSheetPrintOptions = saved;

  ScriptedPrompts prompts;
  prompts.AnswerInput(prOK, "1.01 SUP");
  ASSERT_TRUE(AddToProject(view, prompts));
  Project->CalcPrice();
  TExportOptions options;
  options.DataSheet = options.ArticleList = options.Price = options.Discount = true;
  {
    SCOPED_TRACE("project print");
    const std::string pdf = Print(options);
    ASSERT_FALSE(pdf.empty());
    carries(PdfText(pdf), true, true);
  }
  {
    SCOPED_TRACE("ZIP");
    ui::TBOMReport report(*Project, options);
    Output.Report = &report;
    ASSERT_TRUE(Export2ZIP(*Project, options, Folder.Dir() + "offer.zip", Output, prompts));
    Output.Report = nullptr;
    ASSERT_EQ(test::RunCommand("cd '" + Folder.Dir() + "' && python3 -m zipfile -e offer.zip zip"),
              0);
    std::string exported;
    for (const auto& entry : fs::directory_iterator(Folder.Path() / "zip"))
      if (entry.path().extension() == ".pdf") exported += PdfText(entry.path().string());
    carries(exported, true, true);
    EXPECT_EQ(Occurrences(exported, note), 2) << "in the article list and on the data sheet";
  }

  TExportContext context;
  context.Currency = "€";
  const std::vector<TCsvRow> rows = ProjectCsvRows(*Project, options, context);
  for (const TAccessorie* line : lines) {
    SCOPED_TRACE("CSV " + line->ArtNo);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const TCsvRow& r) {
      return r.size() > 8 && r[0] == "1.01 SUP" && r[1] == line->ArtNo;
    });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)[4], std::to_string(line->Anzahl));
    EXPECT_EQ((*row)[5], line->Alternative ? "Ja" : "Nein");
    if (line->AccIncluded) {
      EXPECT_EQ((*row)[8], "enthalten");
    } else {
      EXPECT_TRUE(std::regex_search(
          (*row)[8], AmountText(RoundTwoDecimals(line->Anzahl * line->SalePrice(10)))))
          << (*row)[8];
    }
  }

  const TQuotation quotation = Add2pAExport(*Project);
  for (const TAccessorie* line : lines) {
    SCOPED_TRACE("quotation " + line->ArtNo);
    const auto record = std::find_if(
        quotation.Records.begin(), quotation.Records.end(),
        [&](const TQuotationRecord& r) { return !r.IsText && r.ArtNo == line->ArtNo; });
    ASSERT_EQ(record != quotation.Records.end(), !line->AccIncluded);
    if (line->AccIncluded) continue;
    EXPECT_EQ(record->Menge, line->Anzahl);
    EXPECT_EQ(record->Alternative, line->Alternative);
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

// A position whose own motor equals the catalogue's first motor in frame, power, poles and
// design (RRMN 400; its part, maker and price the user's) prints its data sheet with that
// own motor, in the project print and in the ZIP export alike, not with the catalogue's
// motor it resembles.
TEST_F(ProjectPrintTest, OwnMotorLikeACataloguesPrintsAndExportsAsSaved) {
  TFanViewServices services;
  TFanViewer view;
  LoadAtPoint(view, services);
  ASSERT_NE(view.SelVar(), nullptr);
  test::GiveOwnMotorLikeTheCatalogues(view, "M-OWN-1", "Eigenbau", 500);
  ASSERT_TRUE(view.SelVar() != nullptr && view.SelVar()->CustomMotor);
  ScriptedPrompts prompts;
  prompts.AnswerInput(prOK, "Eigenmotor");
  ASSERT_TRUE(AddToProject(view, prompts));
  for (const auto& [output, text] : PrintedAndExported(prompts)) {
    SCOPED_TRACE(output);
    EXPECT_NE(text.find("M-OWN-1"), std::string::npos) << text;
    EXPECT_NE(text.find("Eigenbau"), std::string::npos) << text;
  }
}

// A position whose own motor states no efficiency and no shaft diameter, with poles that
// name no synchronous speed (RRMN 400 at a fixed point): its data sheet, in the project
// print and in the ZIP export alike, prints "-" under the motor's efficiency and shaft
// diameter and no converter frequency, neither a row of 0 Hz.
TEST_F(ProjectPrintTest, OwnMotorPrintsDashesForWhatItLacksAndNoFrequency) {
  TFanViewServices services;
  TFanViewer view;
  LoadAtPoint(view, services);
  ASSERT_NE(view.SelVar(), nullptr);
  TVariante given(&view.Engine().MyADOCom());
  given.fMotordaten = view.SelVar()->fMotordaten;
  given.fMotordaten.ID = 100;
  given.fMotordaten.ArtNr = "M-OWN-2";
  given.fMotordaten.Polzahl = "x";
  given.fMotordaten.eta = given.fMotordaten.DWelle = 0;
  view.SelectRow(view.RestoreOwnMotor(given));
  ASSERT_TRUE(view.SelVar() != nullptr && view.SelVar()->CustomMotor);
  ASSERT_EQ(view.Engine().MainOP().Control, 0);
  ScriptedPrompts prompts;
  prompts.AnswerInput(prOK, "Eigenmotor");
  ASSERT_TRUE(AddToProject(view, prompts));
  for (const auto& [output, text] : PrintedAndExported(prompts)) {
    SCOPED_TRACE(output);
    // the point's frequency ("fFU", not the motor's highest, "fFU (max)")
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(fFU\s+[^\s(])"))) << text;
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\b0 Hz)"))) << text;
    // the motor's row: ... "Polzahl" x ... "η [%]" - "Ø [mm]" -
    std::smatch motor;
    ASSERT_TRUE(std::regex_search(text, motor, std::regex(R"(M-OWN-2[^\n]*)"))) << text;
    EXPECT_TRUE(std::regex_search(motor.str(), std::regex(R"(\sx\s.*\s-\s+-\s*$)"))) << motor.str();
  }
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
  // Page numbers in one form and counted one way: each document, the bill as each data
  // sheet, numbers its own pages ("Seite n von m").
  EXPECT_TRUE(std::regex_search(
      text, std::regex("Seite\\s+1\\s+von\\s+" + std::to_string(billPages) + "\\b")))
      << text;
  EXPECT_FALSE(std::regex_search(
      text, std::regex("Seite\\s+\\d+\\s+von\\s+" + std::to_string(billPages + 5) + "\\b")))
      << text;
  EXPECT_FALSE(std::regex_search(text, std::regex(R"(\b\d+ / \d+\b)"))) << text;

  options.ArticleList = false;
  const std::string documents = Print(options);
  ASSERT_FALSE(documents.empty());
  EXPECT_EQ(PdfPages(documents), 5) << "without the article list only the documents";
  EXPECT_EQ(PdfText(documents).find("Projektsumme"), std::string::npos);
}

// Two prints at once for one user, as two copies of the program run them: the first
// one's preview stays open while the second prints and closes its own. The first
// preview's PDF still joins its documents, nothing fails, and each run takes away only
// its own working folder.
TEST_F(ProjectPrintTest, TwoPrintsAtOnceKeepEachOthersDocuments) {
  Samples->AddAll(*Project);
  PdfDocView view(Folder.Dir() + "cache/");
  Output.MakeView = [&view] { return std::make_unique<test::TForwardingDocView>(view); };
  TExportOptions options;
  options.DataSheet = options.ArticleList = true;
  ScriptedPrompts prompts;
  const std::string pdf = Folder.Dir() + "first.pdf";
  prompts.AnswerSaveFile(pdf);
  int secondShown = 0;
  ui::TBOMReport first(*Project, options, [&](report::TReport& shown) {
    report::TReportPreview preview(shown.Prepared(), shown.PreviewButtons, prompts);
    preview.show();
    zephra::test::SettleEvents();
    TProjectOutput otherOutput = Output;
    ui::TBOMReport second(*Project, options, [&](report::TReport&) { ++secondShown; });
    otherOutput.Report = &second;
    EXPECT_TRUE(PrintProject(*Project, options, otherOutput, prompts));
    EXPECT_EQ(WorkFoldersLeft(), 1) << "the open preview's folder only";
    preview.Action("ExportPdf")->trigger();
  });
  Output.Report = &first;
  ASSERT_TRUE(PrintProject(*Project, options, Output, prompts));
  EXPECT_EQ(secondShown, 1);
  EXPECT_TRUE(prompts.Messages().empty())
      << prompts.Messages().front().Text;  // no write failure blamed on the target
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(QpdfCheck(pdf));
  EXPECT_NE(PdfText(pdf).find("Datenblatt Alternative"), std::string::npos);
  EXPECT_EQ(WorkFoldersLeft(), 0);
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
