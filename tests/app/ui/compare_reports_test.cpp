// The reports of the comparison tab as PDF: the comparison print by its options, the
// catalogue print with its page numbers and the list of symbols.

#include "app/ui/compare_reports.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/core/startup.h"
#include "app/ui/compare_print_form.h"
#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "base/ui/report/report_output.h"
#include "base/ui/report/report_preview.h"
#include "tests/support/fake_view_fixture.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::test {
namespace {

using report::test::Occurrences;
using report::test::PdfText;

// A comparison of `fans` rows with curves and octave bars, without views.
void FillRows(TComparison& c, int fans) {
  for (int d = 0; d < fans; ++d) {
    TCompData row;
    row.DataSet = d;
    row.HaveOP = true;
    row.FanName = "Fan " + std::to_string(d + 1);
    row.ArtNo = "A-" + std::to_string(d + 1);
    row.Spg_Variante = "3x400V 50Hz";
    row.Variante = "V-" + std::to_string(d + 1);
    row.MainLWA = "Ausblas";
    row.OPData.Vol = 500 + 100 * d, row.OPData.dp = 30, row.OPData.Lw = 70;
    c.Data.push_back(row);
    c.Lines.push_back({d, row.FanName, false, {{0, 80}, {800 + 100.0 * d, 0}}});
    TOctaveBars bars;
    bars.DataSet = d;
    bars.Values = {70, 50, 55, 60, 63, 64, 62, 58, 50};
    // a fan with a point has levels on every side (a chart without bars is not printed)
    for (auto& side : c.Bars) side.push_back(bars);
  }
}

class CompareReports : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }

  std::string Print(const TPrintOptionsCompare& options) {
    TCompareReport r(comparison, options, 1031);
    r.Prepare();
    pages = r.Report().Prepared().PageCount();
    prepared = r.Report().Prepared();
    const std::string file = tmp.Dir() + "compare.pdf";
    if (!report::ExportPdf(r.Report().Prepared(), file)) return "<no pdf>";
    return PdfText(file);
  }
  static TPrintOptionsCompare Options(std::initializer_list<TCompareBox> boxes, bool remark) {
    TPrintOptionsCompare o;
    o.hasRemark = remark;
    for (TCompareBox b : boxes) o.Click(b);
    return o;
  }
  int Items(const std::string& name) const {
    int n = 0;
    for (const auto& p : prepared.Pages) n += static_cast<int>(p.Find(name).size());
    return n;
  }
  // A new fan-view tab on the sample catalogue's type (its first IEC motors), the point
  // fixed at 3000 m³/h and 600 Pa, the variant of the article chosen.
  viewer::TFormViewer& OpenView(const SampleViewsFixture& views, ScriptedPrompts& prompts,
                                const std::string& type, const std::string& article) {
    tabs.tabs.SetFactory([&prompts] { return std::make_unique<viewer::TFormViewer>(prompts); });
    tabs.tabs.NewViewerTab(false);
    auto& view =
        dynamic_cast<viewer::TFormViewer&>(*tabs.tabs.GetATSViewer(tabs.tabs.PageCount() - 2));
    view.Request() = views.Request(type, 1);
    view.Request().Arretiert = true;
    view.Request().LastOP = {3000, 600};
    view.LoadFan(*view.Request().Fan);
    TVariantChoice choice;
    choice.ArtNo = article;
    EXPECT_TRUE(view.SelectVariant(choice)) << type << " " << article;
    return view;
  }

  TempFolder tmp;
  TabsFixture tabs;
  TComparison comparison{tabs.tabs};
  int pages = 0;
  report::TPreparedReport prepared;
};

TEST_F(CompareReports, CurveChartAxesRunInRoundSteps) {
  FillRows(comparison, 3);
  comparison.Lines[2].Points.back().X = 1313;  // a quarter of the old range's end
  auto chart = CompareCurveChart(comparison, TCurveChart::Print);
  for (const auto& [orientation, largest] :
       {std::pair{Qt::Horizontal, 1313.0}, {Qt::Vertical, 80.0}}) {
    auto* axis = qobject_cast<QValueAxis*>(chart->axes(orientation).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(axis->tickAnchor(), 0);
    EXPECT_EQ(axis->min(), 0);
    EXPECT_GE(axis->max(), largest);
    const double step = axis->tickInterval();
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << step;
    EXPECT_LE(axis->max() / step, 15) << step;
  }
}

// The print command through its options dialog: OK with no box ticked is refused with a
// message before any preview (an empty one would say nothing); a ticked part or the
// summary goes to the preview without a word.
TEST_F(CompareReports, PrintWithNothingTickedIsRefusedBeforeThePreview) {
  FillRows(comparison, 2);
  RecordedMessages messages;
  Globals().Messages = &messages;
  const struct {
    const char* Ticked;  // the box ticked in the dialog, none when empty
    bool Preview;
  } cases[] = {{"", false}, {"CB_Linefield", true}, {"CB_SummaryPrint", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.Ticked ? c.Ticked : "nothing ticked");
    messages.Clear();
    int previews = 0;
    TComparePrintPort port;
    port.AskOptions = [&](TPrintOptionsCompare& options) {
      TFormPrintOptionsCompare dialog(options);
      if (*c.Ticked) dialog.findChild<QCheckBox*>(c.Ticked)->click();
      dialog.accept();
      return dialog.result() == QDialog::Accepted;
    };
    port.ShowPreview = [&](report::TReport&) { ++previews; };
    EXPECT_EQ(PrepareCompPrint(comparison, nullptr, port, {}), c.Preview);
    EXPECT_EQ(previews, c.Preview ? 1 : 0);
    ASSERT_EQ(messages.Entries().size(), c.Preview ? 0u : 1u);
    if (!c.Preview) {
      EXPECT_NE(messages.Entries()[0].Text.find("Nichts zum Drucken"), std::string::npos)
          << messages.Entries()[0].Text;
    }
  }
  Globals().Messages = nullptr;
}

// The names the legend of a laid-out chart shows (its text items).
std::vector<std::string> LegendTexts(QGraphicsItem& item) {
  std::vector<std::string> texts;
  for (QGraphicsItem* child : item.childItems()) {
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(child))
      texts.push_back(text->toPlainText().toStdString());
    for (const std::string& t : LegendTexts(*child)) texts.push_back(t);
  }
  return texts;
}

// The shown chart's legend names every curve whole, the operating curves with a blank
// before the parenthesis, at the comparison tab's width and at a wide one: in one row
// above the plot while they fit, else one a line beside it.
TEST_F(CompareReports, LegendShowsWholeNames) {
  FillRows(comparison, 2);
  comparison.Lines = {};
  const std::vector<std::string> names = {"ANX 355-EC", "ANX 355-EC (Operating point)",
                                          "KRDE 200-EC", "KRDE 200-EC (Operating point)"};
  for (std::size_t i = 0; i < names.size(); ++i)
    comparison.Lines.push_back(
        {static_cast<int>(i / 2), names[i], i % 2 == 1, {{0, 80}, {800, 0}}});
  for (const auto& [width, alignment] : {std::pair{600, Qt::AlignRight}, {1400, Qt::AlignTop}}) {
    auto chart = CompareCurveChart(comparison, TCurveChart::Shown);
    FitLegendToWidth(*chart, width);
    chart->resize(width, 360);
    chart->layout()->activate();
    EXPECT_EQ(chart->legend()->alignment(), alignment) << width;
    std::vector<std::string> shown = LegendTexts(*chart->legend());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, names) << width << " pixels wide";
  }
}

// The octave charts: the total and the eight bands as categories, each once, and the
// sound power in round steps of whole decibels, with bars and without.
TEST_F(CompareReports, OctaveChartsShowTheBandsOnceAndRoundDecibels) {
  for (const int fans : {2, 0}) {
    FillRows(comparison, fans);
    auto chart = CompareOctaveChart(comparison, osInlet);
    auto* bands = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(bands->categories(),
              QStringList({"Summe", "63", "125", "250", "500", "1000", "2000", "4000", "8000"}));
    auto* power = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->min(), 0) << fans;
    EXPECT_GE(power->max(), fans > 0 ? 70 * 1.15 : 10) << fans;
    ASSERT_GT(power->tickCount(), 1) << fans;
    const double step = power->max() / (power->tickCount() - 1);
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    EXPECT_GE(step, 1) << fans;
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << step;
    EXPECT_EQ(power->labelFormat(), "%.6g") << fans;
    comparison.Data.clear(), comparison.Lines.clear(), comparison.Bars[osInlet].clear();
  }
}

TEST_F(CompareReports, CurveAndOctavesWithRemark) {
  FillRows(comparison, 2);
  comparison.Remark = "Bitte Einbaulage beachten";
  const std::string text = Print(Options({CB_Linefield, CB_Octaves, CB_OctRemark}, true));
  EXPECT_EQ(pages, 2);
  EXPECT_NE(text.find("Kennlinien:"), std::string::npos);
  EXPECT_NE(text.find("Geräusche:"), std::string::npos);
  EXPECT_NE(text.find("Fan 2"), std::string::npos);
  EXPECT_EQ(Occurrences(text, "Bitte Einbaulage beachten"), 2);
  EXPECT_EQ(Items("Pic_Linefield"), 1);
  EXPECT_EQ(Items("Pic_NoiseInlet"), 1);
}

// The curve page's fan table: under each column title the unit of its figures, one text
// line of units between the titles and the rows.
TEST_F(CompareReports, CurvePageTableHasAUnitsRowUnderItsTitles) {
  FillRows(comparison, 2);
  const std::vector<std::string> lines =
      report::test::TextLines(Print(Options({CB_Linefield}, false)));
  const auto titles = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Artikel-Nr.") != std::string::npos;
  });
  ASSERT_NE(titles, lines.end());
  ASSERT_NE(titles + 1, lines.end());
  const std::string& units = *(titles + 1);
  std::size_t at = 0;
  for (const char* unit : {"m³/h", "Pa", "kW", "U/min", "A", "%", "dB(A)"}) {
    const std::size_t found = units.find(unit, at);
    ASSERT_NE(found, std::string::npos) << unit << " in \"" << units << "\"";
    at = found + 1;
  }
  EXPECT_EQ(units.find("Fan 1"), std::string::npos) << units;
}

// A word of a PDF page and its box (points from the top left).
struct TWord {
  std::string Text;
  double Left, Top, Right, Bottom;
  bool Turned() const { return Bottom - Top > Right - Left; }
};

// The words of one page of a PDF (pdftotext -bbox).
std::vector<TWord> PageWords(const std::string& pdf, int page) {
  const std::string boxes =
      report::test::CommandOutput("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                  std::to_string(page) + " '" + pdf + "' -");
  const std::regex word(
      R"#(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)#");
  std::vector<TWord> words;
  for (std::sregex_iterator it(boxes.begin(), boxes.end(), word), end; it != end; ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stod((*it)[4])});
  return words;
}

// The charts of the curve and octave pages, and the curve chart of the catalogue print's
// overview page, carry their axis titles at their axes, as the comparison tab shows them:
// the airflow title just under the bottom axis's labels, the pressure and sound-power
// titles turned along the left axis, left of its labels.
TEST_F(CompareReports, CurveAndOctaveChartsTitleTheirAxesAtTheAxes) {
  FillRows(comparison, 2);
  Print(Options({CB_Linefield, CB_Octaves}, false));
  const std::string pdf = tmp.Dir() + "compare.pdf";
  report::TReport catalogue;
  CatalogPrint(comparison, 1031, {}, catalogue);
  const std::string overviewPdf = tmp.Dir() + "catalog.pdf";
  ASSERT_TRUE(report::ExportPdf(catalogue.Prepared(), overviewPdf));
  const auto find = [](const std::vector<TWord>& words, const std::string& text) {
    const auto it =
        std::find_if(words.begin(), words.end(), [&](const TWord& w) { return w.Text == text; });
    return it == words.end() ? std::optional<TWord>() : *it;
  };
  // Each curve chart: its two "0" labels above the fan table are the axes' first labels.
  struct TCurvePage {
    const char* Name;
    std::string Pdf;
    const char* TableTitle;
  };
  for (const TCurvePage& c : {TCurvePage{"curve page", pdf, "Ventilatoren:"},
                              TCurvePage{"overview page", overviewPdf, "Ventilator"}}) {
    SCOPED_TRACE(c.Name);
    const std::vector<TWord> curvePage = PageWords(c.Pdf, 1);
    const std::optional<TWord> table = find(curvePage, c.TableTitle);
    ASSERT_TRUE(table);
    std::vector<TWord> zeros;
    for (const TWord& w : curvePage)
      if (w.Text == "0" && w.Bottom < table->Top) zeros.push_back(w);
    ASSERT_EQ(zeros.size(), 2u);
    std::sort(zeros.begin(), zeros.end(),
              [](const TWord& a, const TWord& b) { return a.Left < b.Left; });
    const TWord& leftZero = zeros[0];
    const TWord& bottomZero = zeros[1];
    const std::optional<TWord> airflow = find(curvePage, "qv");
    ASSERT_TRUE(airflow);
    EXPECT_GT(airflow->Top, bottomZero.Bottom);
    EXPECT_LT(airflow->Top - bottomZero.Bottom, 0.6 / 2.54 * 72) << "well below the axis";
    const std::optional<TWord> pressure = find(curvePage, "pfs");
    ASSERT_TRUE(pressure);
    EXPECT_TRUE(pressure->Turned());
    EXPECT_LT(pressure->Right, leftZero.Left);
    EXPECT_LT(pressure->Bottom, leftZero.Top) << "below the chart";
  }
  // Each octave chart: its title turned left of its "0" label, within the chart's height.
  const std::vector<TWord> octavePage = PageWords(pdf, 2);
  for (const char* title : {"LwA(in)", "LwA(out)", "LwA(cas)"}) {
    SCOPED_TRACE(title);
    const std::optional<TWord> word = find(octavePage, title);
    ASSERT_TRUE(word);
    EXPECT_TRUE(word->Turned());
    EXPECT_TRUE(std::any_of(octavePage.begin(), octavePage.end(), [&](const TWord& w) {
      return w.Text == "0" && w.Left > word->Right && w.Top > word->Bottom &&
             w.Top - word->Bottom < 6 / 2.54 * 72;
    }));
  }
}

// Every page of the comparison print, whichever part it shows, ends with the line of the
// own address, as the curve page does.
TEST_F(CompareReports, EveryPageEndsWithTheOwnAddress) {
  FillRows(comparison, 2);
  Globals().MyAddress.Firma = "Lüftungsbau Beispiel GmbH";
  Globals().MyAddress.Stadt = "Musterort";
  for (const auto& boxes : {std::vector<TCompareBox>{CB_Linefield, CB_Octaves, CB_Drawing},
                            std::vector<TCompareBox>{CB_OnePagePerDrawing}}) {
    TPrintOptionsCompare options;
    for (TCompareBox b : boxes) options.Click(b);
    Print(options);
    ASSERT_GE(pages, 2);
    const std::string pdf = tmp.Dir() + "compare.pdf";
    for (int page = 1; page <= pages; ++page) {
      const std::vector<std::string> lines = report::test::TextLines(PdfText(pdf, page, page));
      ASSERT_FALSE(lines.empty()) << "page " << page;
      const auto address = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Lüftungsbau Beispiel GmbH") != std::string::npos;
      });
      ASSERT_NE(address, lines.end()) << "page " << page << " of " << pages;
      EXPECT_GE(address - lines.begin(), static_cast<long>(lines.size()) - 2)
          << "page " << page << ": the address is not at the foot";
    }
  }
}

// Fan views of IEC fans with a motor of the motor list show the shaft power where others
// show the current, and no current: their comparison rows and the comparison's print
// leave the current empty, never "0".
TEST_F(CompareReports, ViewsWithoutCurrentShowAndPrintNone) {
  RequireSampleCatalogue();
  SampleViewsFixture views;
  ScriptedPrompts prompts;
  for (const auto& [type, article] : {std::pair{"PLGN 450", "1000143"}, {"RRMN 400", "1000088"}}) {
    const viewer::TFormViewer& view = OpenView(views, prompts, type, article);
    ASSERT_GT(view.CompareSource().MotorID, 0) << type;
    ASSERT_EQ(view.CompareSource().ArtNr, article);
  }
  comparison.FillCompareSheet();
  for (TCompareRow& row : comparison.Rows) row.Checked = true;
  comparison.ReloadCompareSheet();
  ASSERT_EQ(comparison.Data.size(), 2u);
  for (const TCompData& row : comparison.Data) {
    SCOPED_TRACE(row.FanName);
    ASSERT_TRUE(row.HaveOP);
    ASSERT_EQ(row.Texts.size(), 11u);
    EXPECT_EQ(row.Texts[7], "") << "the current column";
    EXPECT_NE(row.Texts[6], "") << "the speed column";
  }
  Print(Options({CB_Linefield}, false));
  int rows = 0;
  for (const auto& page : prepared.Pages)
    for (const report::TPreparedItem* item : page.Find("UDSCurrent")) {
      ++rows;
      EXPECT_EQ(item->Text.toStdString(), "");
    }
  EXPECT_EQ(rows, 2);
  tabs.tabs.FreeViews();  // before the catalogue lists go
}

// Views of one fan type with different own motors on one frame size (RRMN 400, 132S: the
// own motor borrows the fan of the catalogue's first 132S variant, 7.5 kW) are named in the
// comparison and its print by their own motors as their variant lists show them, not both
// by that catalogue variant.
TEST_F(CompareReports, ViewsWithOwnMotorsNamedByThem) {
  RequireSampleCatalogue();
  SampleViewsFixture views;
  ScriptedPrompts prompts;
  for (const auto& [like, own] : {std::pair{"1000088", "M1"}, {"1000087", "M2"}}) {
    viewer::TFormViewer& view = OpenView(views, prompts, "RRMN 400", like);
    GiveOwnMotorLikeTheCatalogues(view.Viewer(), own, "Own maker", 500);
    ASSERT_TRUE(view.Viewer().SelVar()->CustomMotor);
  }
  comparison.FillCompareSheet();
  for (TCompareRow& row : comparison.Rows) row.Checked = true;
  comparison.ReloadCompareSheet();
  std::vector<std::string> names;
  for (const TCompData& row : comparison.Data) names.push_back(row.FanName);
  EXPECT_EQ(names,
            (std::vector<std::string>{"RRMN 400 132S-2 7.5 kW M1", "RRMN 400 132S-2 5.5 kW M2"}));
  const std::string text = Print(Options({CB_Linefield}, false));
  for (const std::string& name : names) EXPECT_EQ(Occurrences(text, name), 1) << text;
  tabs.tabs.FreeViews();  // before the catalogue lists go
}

TEST_F(CompareReports, EmptyRemarkPrintsNoRemarkBand) {
  FillRows(comparison, 2);
  TPrintOptionsCompare o =
      Options({CB_Linefield, CB_Octaves, CB_OctRemark, CB_Drawing, CB_DrawRemark}, false);
  o.MoveCBs();
  EXPECT_FALSE(o.Visible[CB_OctRemark] || o.Visible[CB_DrawRemark]);
  const std::string text = Print(o);
  EXPECT_EQ(text.find("Bemerkungen"), std::string::npos);
}

TEST_F(CompareReports, ThreeFansLeaveOneDrawingInTheLastRow) {
  FillRows(comparison, 3);
  Print(Options({CB_Drawing}, false));
  EXPECT_EQ(Items("Shape_Even"), 2);
  EXPECT_EQ(Items("Shape_Odd"), 1);
  EXPECT_EQ(Items("Pic_Drawing"), 0);
}

TEST_F(CompareReports, OnePagePerDrawingWithoutDrawing) {
  FillRows(comparison, 3);
  const std::string text = Print(Options({CB_OnePagePerDrawing}, false));
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(Items("Shape_Even"), 0);
  EXPECT_EQ(Occurrences(text, "Zeichnung:"), 3);
}

TEST_F(CompareReports, NoRowsNoSummary) {
  TPrintOptionsCompare o = PrintOptionsFor(comparison);
  EXPECT_FALSE(o.ShowSummary);
  EXPECT_FALSE(o.Visible[CB_SummaryPrint]);
  FillRows(comparison, 1);
  comparison.Remark = "x";
  o = PrintOptionsFor(comparison);
  EXPECT_TRUE(o.ShowSummary && o.hasRemark);
  EXPECT_EQ(o.Height, 420);
}

TEST_F(CompareReports, CatalogueOverviewNumbersFollowTheProductInformation) {
  FillRows(comparison, 2);
  // Two pages of product information, two data-sheet pages per fan.
  const auto pagesOf = [](int count, const std::string& text) {
    report::TReport r;
    r.LoadFromXml(report::test::PageXml(
        "<Band kind=\"MasterData\" name=\"Rows\" dataset=\"DS\" height=\"27cm\">"
        "<Memo name=\"M\" width=\"8cm\" height=\"1cm\">" +
        text + "</Memo></Band>"));
    report::TUserDataset ds;
    ds.RowCount = count;
    r.AddDataset("DS", ds);
    r.Prepare();
    return r.Prepared();
  };
  TCatalogPrintSources sources;
  sources.ProductInfo = [&](const std::string&, int) { return pagesOf(2, "Produktinformation"); };
  std::vector<int> starts;
  sources.PrintForCatalog = [&](const TCompData&, int start) {
    starts.push_back(start);
    return pagesOf(2, "Datenblatt");
  };
  std::vector<std::string> steps;
  sources.Step = [&](const std::string& s) { steps.push_back(s); };
  comparison.Data[1].ArtNo.clear();
  report::TReport into;
  CatalogPrint(comparison, 1031, sources, into);
  ASSERT_EQ(into.Prepared().PageCount(), 7);
  EXPECT_EQ(starts, (std::vector<int>{3, 5}));
  EXPECT_EQ(steps, (std::vector<std::string>{"A-1", "FAN:1"}));
  const std::string file = tmp.Dir() + "catalog.pdf";
  ASSERT_TRUE(report::ExportPdf(into.Prepared(), file));
  const std::string overview = PdfText(file, 3, 3);
  EXPECT_NE(overview.find("Seite 3 von 7"), std::string::npos) << overview;
  EXPECT_NE(overview.find("3~400V 50Hz"), std::string::npos) << overview;
}

// Each printout proposes its own name in the print language as the PDF's name: the
// comparison report, the catalogue print ("Summary", joined from other reports' pages) and
// the list of symbols.
TEST_F(CompareReports, PreviewsProposeTheirOwnNames) {
  SampleTranslations translations;
  FillRows(comparison, 2);
  std::vector<TSymbol> symbols(1);
  symbols[0].Symbol = "n";
  symbols[0].Description = "Drehzahl";
  struct TCase {
    int Language;
    std::string Comparison, Symbols;
  };
  for (const TCase& c :
       {TCase{1031, "VERGLEICH", "Formelzeichen"}, TCase{1033, "COMPARISON", "Symbols"}}) {
    SCOPED_TRACE(c.Language);
    TCompareReport compare(comparison, Options({CB_Linefield}, false), c.Language);
    compare.Prepare();
    report::TReport catalogue;
    CatalogPrint(comparison, c.Language, {}, catalogue);
    ASSERT_GT(catalogue.Prepared().PageCount(), 0);
    TSymbolsReport list(symbols, c.Language);
    list.Prepare();
    const std::pair<report::TReport*, std::string> printouts[] = {
        {&compare.Report(), c.Comparison}, {&catalogue, c.Comparison}, {&list.Report(), c.Symbols}};
    for (const auto& [printout, name] : printouts) {
      ScriptedPrompts prompts;
      prompts.AnswerSaveFile("");
      report::TReportPreview preview(printout->Prepared(), printout->PreviewButtons, prompts);
      EXPECT_FALSE(preview.ExportToPdf());
      ASSERT_EQ(prompts.Records().size(), 1u);
      EXPECT_EQ(prompts.Records()[0].Text, name + ".pdf");
    }
  }
}

TEST(SymbolsReport, TranslatedTextsAndUnitPlaceholders) {
  ResetGlobals();
  SampleTranslations english;
  TQmADOCom com;
  com.SetProvider(kProviderJet);
  com.SetSource(SampleCatalogueFolder());
  com.SetCatalog("ZephraDB.mdb");
  ASSERT_TRUE(com.StartConn());
  const std::vector<TSymbol> symbols = ReadSymbolList(com);
  ASSERT_FALSE(symbols.empty());
  SetSelUnit(1);
  TSymbolsReport r(symbols, 1033);
  r.Prepare();
  TempFolder tmp;
  const std::string file = tmp.Dir() + "symbols.pdf";
  ASSERT_TRUE(report::ExportPdf(r.Report().Prepared(), file));
  const std::string text = PdfText(file);
  EXPECT_NE(text.find("Air flow"), std::string::npos) << text;
  EXPECT_NE(text.find("cfm"), std::string::npos);
  EXPECT_NE(text.find("Symbols"), std::string::npos) << text;
  EXPECT_EQ(text.find("$PS"), std::string::npos);
  EXPECT_EQ(text.find("$T"), std::string::npos);
  ResetGlobals();
}

}  // namespace
}  // namespace zephra::test
