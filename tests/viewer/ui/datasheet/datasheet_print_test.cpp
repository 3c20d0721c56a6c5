// The data sheet on the report layer: the template's contract, the preparation on
// sample fans, the PDFs of the project print and of the interactive print with an
// appended tender text, and the faults the print mends.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "base/globals.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/case_names.h"
#include "tests/support/fan_charts_fixture.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/search_setup.h"
#include "tools/screens/sample_datasheet.h"
#include "tools/screens/sample_views.h"
#include "viewer/core/datasheet_values.h"
#include "viewer/core/fan_view.h"
#include "viewer/ui/datasheet/datasheet_fan_view.h"

namespace zephra::viewer {
namespace {

using report::TKind;
using report::test::CommandOutput;
using report::test::PdfText;

class DataSheetPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    SetSampleSheetOptions(false, 1031);
  }
  void TearDown() override { ResetGlobals(); }
  zephra::test::TempFolder tmp_;
};

// --- The template's contract ---------------------------------------------------------

TEST_F(DataSheetPrint, TemplateHasEveryObjectThePreparationAndThePrintEventsAddress) {
  report::TReport r;
  r.LoadFromFile(QStringLiteral(":/viewer/reports/datasheet.xml"));
  std::vector<std::pair<std::string, TKind>> names;
  for (const char* page : {"PageCompact", "PageDetailed", "PageCombiData", "PageCompactTLS",
                           "PageArticleList", "PageDrawing", "PageFanDrawing", "PageWiring",
                           "PageCharts", "PageOctaves", "PageBDMontage"})
    names.emplace_back(page, TKind::Page);
  for (const char* band : {"ChildLFIntersection",
                           "HeaderIntersection",
                           "QmIntersection",
                           "CompactProjectData",
                           "PriceProjectData",
                           "ChildTechData_Compact",
                           "ChildTechnicalData",
                           "ChildTechData_Combi",
                           "ChildMotorData",
                           "ChildMotorData_Detail",
                           "Child2",
                           "ChildFGDrawing",
                           "Child3",
                           "Child4",
                           "MasterData1",
                           "MasterData4",
                           "MasterData5",
                           "Header2",
                           "Footer1",
                           "Footer2",
                           "Only_FanFooter"})
    names.emplace_back(band, TKind::Band);
  for (const char* picture :
       {"Pic_Linefield", "Pic_Linefield_Intersection", "PicChart", "PicOctaves", "Pic_WD_TLS",
        "Pic_Drawing_TLS", "Pic_Drawing", "Pic_WD", "Pic_Detail_Drawing", "Pic_Fan_Drawing",
        "Pic_BigWD", "Pic_Linefield_Combi", "Pic_Drawing_Combi", "Pic_WD_Combi", "PictureFG",
        "PIC_BD", "Pic_SwCabinet", "Pic_SwCabinet_Drawing"})
    names.emplace_back(picture, TKind::Picture);
  for (const char* sub : {"SR_OPCompact", "SR_Detail", "SR_ErPCompact", "SR_ErPCombi"})
    names.emplace_back(sub, TKind::SubReport);
  std::vector<std::string> memos = {"Memo_WD_TLS",
                                    "Memo_Drawing_TLS",
                                    "Memo193",
                                    "Memo206",
                                    "Memo207",
                                    "Memo208",
                                    "Title_ERP",
                                    "MemoWarnAddress",
                                    "MemoWarnLabelDrawing",
                                    "Memo84",
                                    "Memo5",
                                    "Memo85",
                                    "Memo34",
                                    "Memo83",
                                    "MemoArtName",
                                    "Memo4",
                                    "Memo36",
                                    "Memo314",
                                    "Memo268",
                                    "Inter_Cur",
                                    "Memo41",
                                    "Title_UserBP",
                                    "HD_Register"};
  for (const char* suffix : {"", "Drawing"})
    for (const char* m :
         {"MemoTWidth", "MemoTHeight", "MemoCWidth", "MemoCHeight", "FG_minWidth", "FG_maxWidth",
          "FG_minHeight", "FG_maxHeight", "MemoTLength", "MemoCLength", "FG_Title_min",
          "FG_Title_max", "FG_minLength", "FG_maxLength"})
      memos.push_back(std::string(m) + suffix);
  for (const char* q : {"U", "f", "C", "P", "I", "N", "tR", "KFact"})
    for (const char* col : {"1", "2"}) {
      for (const char* suffix : {"", "_Detail", "_Combi"})
        memos.push_back(std::string("ND_") + q + col + suffix);
      memos.push_back(std::string("NDC_") + q + col);
    }
  for (const char* m :
       {"ND_IAIN", "ND_IP", "ND_W", "ND_IAIN_Detail", "ND_IP_Detail", "ND_W_Detail",
        "ND_IAIN_Combi", "ND_dI_Combi", "ND_W_Combi", "ND_IP_Combi", "NDC_IAIN", "NDC_dI"})
    memos.push_back(m);
  for (const std::string& m : memos) names.emplace_back(m, TKind::Memo);
  EXPECT_NO_THROW(report::CheckTemplateNames(r, names));

  // The rule prefixes of the print events sit only on the objects meant, every memo's
  // variable and field is answered, and every data band runs over a dataset of the sheet.
  const std::map<std::string, std::set<std::string>> fields = {
      {"UDS_OPoints", {"Title", "Value", "Unit"}},
      {"UDS_ErPData", {"Title", "Value", "Unit"}},
      {"Accessories",
       {"ArtNo", "ArtName", "Quantity", "SinglePrice", "ListPrice", "Discount", "Price"}},
      {"Charts", {"ChartTitle", "LeftAxis", "BottomAxis", "Density"}},
      {"OctaveBands", {"ChartTitle", "LeftAxis", "BottomAxis", "Density"}},
      {"IntersectionData", {"Name", "Airflow", "Pressure", "Current", "Power", "Speed", "Noise"}},
      {"TLSSteps",
       {"Step", "Airflow", "Noise5m", "NoiseXm", "HeatPower", "DataSet1", "DataSet2", "DataSet3"}},
      {"Oktaven",
       {"LWA_Typ", "Summe", "63Hz", "125Hz", "250Hz", "500Hz", "1KHz", "2KHz", "4KHz", "8KHz",
        "LPA_Typ", "LPA1m", "LPAxm"}},
      {"Oktaven_Combi",
       {"Datensatz", "LWA_Typ", "Summe", "63Hz", "125Hz", "250Hz", "500Hz", "1KHz", "2KHz", "4KHz",
        "8KHz"}}};
  const std::regex placeholder(R"(\[([^\[\]]+)\])");
  std::set<std::string> bound;
  for (const auto& page : r.Pages)
    for (const auto& band : page->Bands) {
      if (!band->Dataset.empty()) {
        EXPECT_TRUE(fields.count(band->Dataset)) << band->Name;
        bound.insert(band->Dataset);
      }
      for (const auto& o : band->Objects) {
        const std::string upper = UpperCaseAZ(o->Name);
        const bool rowMemo = band->Dataset == "UDS_OPoints" || band->Dataset == "UDS_ErPData";
        if (upper.rfind("BP", 0) == 0 || upper.rfind("ERP", 0) == 0) {
          EXPECT_TRUE(rowMemo) << o->Name;
        }
        if (upper.rfind("INTER", 0) == 0) {
          EXPECT_EQ(band->Dataset, "IntersectionData") << o->Name;
        }
        if (upper.rfind("OCT", 0) == 0) {
          EXPECT_EQ(band->Dataset.rfind("Oktaven", 0), 0u) << o->Name;
        }
        if (upper.rfind("ND_", 0) == 0) {
          EXPECT_EQ(o->Kind, TKind::Memo) << o->Name;
        }
        const auto* memo = dynamic_cast<const report::TMemo*>(o.get());
        if (!memo) continue;
        const std::string text = memo->Text.toStdString();
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
          const std::string name = (*it)[1];
          if (name == "TotalPages#") continue;
          const auto dot = name.find('.');
          if (dot == std::string::npos) {
            EXPECT_TRUE(KnownDataSheetVariable(name)) << name << " in " << o->Name;
          } else {
            const auto set = fields.find(name.substr(0, dot));
            ASSERT_NE(set, fields.end()) << name;
            EXPECT_TRUE(set->second.count(name.substr(dot + 1))) << name;
          }
        }
      }
    }
  EXPECT_EQ(bound.size(), fields.size());
}

// --- Sample fans ---------------------------------------------------------------------

struct TFanCase {
  const char* What;
  const char* vTyp;
  const char* Freq;
  int MotorID;
  std::vector<std::string> Texts;              // in the sheet's text
  bool Combi = false;                          // the 50/60 Hz page instead of the compact sheet
  bool BeltDrive = false;                      // a designed belt drive in the variant's accessory
  double OpeningWidth = 0, OpeningHeight = 0;  // the fans in an opening of these sizes (mm)
};

// The PDF says nothing of itself (empty title, no author) and carries every font it uses.
void ExpectBareInfoAndEmbeddedFonts(const std::string& file) {
  const std::string info = CommandOutput("pdfinfo '" + file + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Title: *\\n"))) << info;
  EXPECT_EQ(info.find("Author:"), std::string::npos) << info;
  // Every font embedded: the "emb" column of each font row says yes.
  const std::string fonts = CommandOutput("pdffonts '" + file + "'");
  const std::regex row(R"((yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+)");
  int rows = 0;
  for (std::sregex_iterator it(fonts.begin(), fonts.end(), row), end; it != end; ++it, ++rows)
    EXPECT_EQ((*it)[1], "yes") << fonts;
  EXPECT_GT(rows, 0) << fonts;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); !part.empty() && at != std::string::npos;
       at = text.find(part, at + part.size()))
    ++n;
  return n;
}

class DataSheetFans : public DataSheetPrint, public ::testing::WithParamInterface<TFanCase> {};

TEST_P(DataSheetFans, CompactSheetOfTheProjectPrint) {
  const TFanCase& c = GetParam();
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  if (c.OpeningWidth > 0) {
    setup.Engine.SetFreeWidth(c.OpeningWidth);
    setup.Engine.SetFreeHeight(c.OpeningHeight);
  }
  TSampleDataSheet fan(setup.Engine, c.vTyp, c.Freq, c.MotorID, c.BeltDrive ? kBeltSampleVol : -1,
                       c.BeltDrive ? kBeltSampleDp : 0);
  TVariante& v = *setup.Engine.SelVar();
  std::vector<std::string> texts = c.Texts;
  if (c.BeltDrive) {
    ASSERT_TRUE(SetSampleBeltDrive(setup.Engine));
    std::vector<std::string> drive;
    ASSERT_TRUE(FindBeltDriveInfo(v, drive));
    for (const char* key : {"BELTTYPE", "ARTNOBELT"}) texts.push_back(ValueOfName(drive, key));
  }
  if (c.Combi) {
    Globals().DataSheetPrintOptions.DataSheetCompact = false;
    Globals().DataSheetPrintOptions.CombiData = true;
  }
  fan.Sheet.TempPrintFile = tmp_.Dir() + "sheet.PDF";
  ASSERT_TRUE(fan.Sheet.PrintInProject());
  EXPECT_EQ(fan.Sheet.TempPrintFile, tmp_.Dir() + "sheet.PDF");
  const std::string text = PdfText(fan.Sheet.TempPrintFile);
  EXPECT_NE(text.find(v.Bezeichnung), std::string::npos) << text;
  EXPECT_NE(text.find(v.ArtNr), std::string::npos);
  EXPECT_NE(text.find("Datenblatt"), std::string::npos);
  for (const std::string& t : texts)
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  ExpectBareInfoAndEmbeddedFonts(fan.Sheet.TempPrintFile);
  // The article list starts with the ordered fan article and ends with the variant's sum.
  const std::string sum = DisplayPrice(v.SumPrice(), fan.Sheet.Source().Currency);
  EXPECT_TRUE(std::regex_search(
      text, std::regex("Summe\\s+" + std::regex_replace(sum, std::regex(R"([.$])"), R"(\$&)"))))
      << sum << "\n"
      << text;
  const TAccessorie* article = fan.Sheet.Source().SelFanArticle;
  ASSERT_NE(article, nullptr);
  EXPECT_TRUE(std::regex_search(text, std::regex("\\n\\s*" + article->ArtNo + "\\s+.*" +
                                                 std::regex_replace(DisplayPrice(article->Price),
                                                                    std::regex(R"(\.)"), R"(\.)"))))
      << text;
  if (c.OpeningWidth > 0) {
    for (double size : {c.OpeningWidth, c.OpeningHeight})
      EXPECT_TRUE(std::regex_search(text, std::regex("\\s" + FloatToStr(size) + " mm")))
          << size << "\n"
          << text;
  }
  if (c.Combi) {
    // both rows of nominal data: the fan's and the connected data set's, its ErP table
    // and the sound table of the connected set
    const TNominalData& second = setup.Engine.SecDataSet().NominalData;
    ASSERT_FALSE(second.U.empty());
    EXPECT_GE(Occurrences(text, second.U), 2u) << text;
    EXPECT_NE(text.find("327/2011"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Datensatz[^\n]*\n\s*IN\s+-?\d)"))) << text;
  }
  // "Seite n von m" counts the pages of the sheet and of the article list.
  const std::string pages =
      std::regex_replace(CommandOutput("pdfinfo '" + fan.Sheet.TempPrintFile + "'"),
                         std::regex(R"([\s\S]*Pages:\s+(\d+)[\s\S]*)"), "$1");
  EXPECT_TRUE(std::regex_search(text, std::regex("Seite\\s+1\\s+von\\s+" + pages))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("Seite\\s+" + pages + "\\s+von\\s+" + pages)))
      << text;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, DataSheetFans,
    ::testing::Values(
        TFanCase{"WAX 250-4E", "WAX 250-4E", "50Hz", 0, {"Nenndaten:", "Artikelliste"}},
        TFanCase{"WAXD 250-4D second voltage", "WAXD 250-4D", "50Hz", 0, {"Nenndaten:"}},
        TFanCase{"PLG 400-EC", "PLG 400-EC", "50Hz", 0, {"Nenndaten:"}},
        TFanCase{"PLGN 400 60 Hz", "PLGN 400", "60Hz", 2, {"Motor Daten:"}},
        TFanCase{"XRCN 400 in an opening",
                 "XRCN 400",
                 "50Hz",
                 1,
                 {"Nenndaten:", "Breite", "H\u00f6he"},
                 false,
                 false,
                 1500,
                 1200},
        TFanCase{"TLS 1000-EC", "TLS 1000-EC", "50Hz", 0, {}},
        TFanCase{"RBR 400 belt drive", "RBR 400", "50Hz", 3, {"Riementriebauslegung"}, false, true},
        TFanCase{"DRHE 200-EC 50/60 Hz", "DRHE 200-EC", "50Hz", 0, {"50", "60"}, true}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

// The motor data of the compact and the detailed sheet print the motor protection as the
// fan view's technical data show it, in the sheet's language and whole in its cell: never
// the catalogue's code ("KL" for the PTC thermistor, "TK" for the thermal contact), which
// is German.
struct TProtectionCase {
  const char* What;
  const char* vTyp;
  int MotorID;
  int Variant;
  int Language;
  const char* Code;  // the motor's code in the catalogue
  const char* Text;  // what the sheet prints
};

void PrintTo(const TProtectionCase& c, std::ostream* os) { *os << c.What; }

class DataSheetMotorProtection : public DataSheetPrint,
                                 public ::testing::WithParamInterface<TProtectionCase> {};

TEST_P(DataSheetMotorProtection, PrintsTheViewsTextNotTheCode) {
  const TProtectionCase& c = GetParam();
  zephra::test::SampleTranslations translations;
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, c.vTyp, "50Hz", c.MotorID, -1, 0, c.Variant);
  ASSERT_EQ(setup.Engine.SelVar()->fMotordaten.MotSchutz, c.Code);
  SetSampleSheetOptions(false, c.Language);
  Globals().DataSheetPrintOptions.DataSheet = true;
  fan.Sheet.TempPrintFile = tmp_.Dir() + "motor.pdf";
  ASSERT_TRUE(fan.Sheet.PrintInProject());
  const std::string text = PdfText(fan.Sheet.TempPrintFile);
  EXPECT_EQ(Occurrences(text, c.Text), 2u) << "the compact and the detailed sheet\n" << text;
  EXPECT_FALSE(std::regex_search(text, std::regex(std::string("\\b") + c.Code + "\\b"))) << text;
  // the text in its cell, whole
  for (const report::TPreparedPage& page : fan.Sheet.Report().Prepared().Pages)
    for (const report::TPreparedItem& item : page.Items)
      if (item.Name.rfind("MotV_MotProt", 0) == 0) {
        EXPECT_FALSE(item.Clipped) << item.Name << ": " << item.Text.toStdString();
      }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, DataSheetMotorProtection,
    ::testing::Values(
        TProtectionCase{"PTC thermistor English", "PLGN 400", 1, 0, 1033, "KL", "PTC thermistor"},
        TProtectionCase{"PTC thermistor German", "PLGN 400", 1, 0, 1031, "KL", "Kaltleiter"},
        TProtectionCase{"Thermal contact English", "PLGN 400", 1, 2, 1033, "TK", "Thermal contact"},
        TProtectionCase{"Thermal contact German", "PLGN 400", 1, 2, 1031, "TK", "Thermokontakt"}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

// The belt-drive sample's drive is the design at the sheet's point: a fan speed within
// the design's tolerances of the point's speed, two different pulleys, a bearing life
// within the design's cap, printed with the point's set speed. Moved to another point,
// the stored drive gives another speed than the point needs: the sheet leaves it out.
TEST_F(DataSheetPrint, SampleBeltDriveIsTheDesignAtTheSheetsPoint) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, kBeltSampleFan, "50Hz", 3, kBeltSampleVol, kBeltSampleDp);
  ASSERT_TRUE(SetSampleBeltDrive(setup.Engine));
  fan.View.FillSource(fan.Sheet.Source());
  const TDataSheetSource& s = fan.Sheet.Source();
  ASSERT_TRUE(s.HasRTInfo);
  const double speed = s.MainOP.N;
  const auto value = [&s](const char* key) { return ParseFloatDef(ValueOfName(s.RTInfo, key), 0); };
  const auto shown = [&s](const char* name) {
    const TSheetValue v = DataSheetValue(s, name);
    if (std::holds_alternative<double>(v)) return FloatToStr(std::get<double>(v));
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
  };
  const TGlobals& g = Globals();
  EXPECT_GT(value("FANSPEED"), speed * 100 / (100 + g.BDnTol));
  EXPECT_LT(value("FANSPEED"), speed * 100 / (100 - g.BDpTol));
  EXPECT_NEAR(value("FANSPEEDDEV"), value("FANSPEED") / speed * 100 - 100, 0.05);
  EXPECT_NE(value("MOTPULLEY"), value("FANPULLEY"));
  EXPECT_GT(value("BEARINGLIFE"), 0);
  EXPECT_LE(value("BEARINGLIFE"), 20000);
  EXPECT_EQ(shown("BD_SetSpeed_Value"), FloatToStr(speed));
  EXPECT_EQ(shown("BD_ActSpeed_Value"), ValueOfName(s.RTInfo, "FANSPEED"));

  fan.View.SetOperatingPoint(true, setup.Engine.OPVol() * 0.7, setup.Engine.OPdp() * 0.7);
  fan.View.FillSource(fan.Sheet.Source());
  EXPECT_FALSE(s.HasRTInfo);
  EXPECT_EQ(shown("BD_ActSpeed_Value"), "");
  fan.Sheet.TempPrintFile = tmp_.Dir() + "sheet.pdf";
  ASSERT_TRUE(fan.Sheet.PrintInProject());
  EXPECT_EQ(PdfText(fan.Sheet.TempPrintFile).find("Riementriebauslegung"), std::string::npos);
}

// Pixels of the picture drawn on white that are clearly red.
int RedPixels(const QPicture& picture, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPicture(0, 0, picture);
  painter.end();
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 90 && c.blue() < 90) ++red;
    }
  return red;
}

TEST_F(DataSheetPrint, PrintChartsAreVectorCopiesOfTheCurvePage) {
  viewer::test::TChartsOnFan f("WAX 250-4E");
  const QSize size(600, 400);
  const auto fixed = DrawPrintChart(f.Charts, "ChartPreviewCompact", size, true, false);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->boundingRect().size(), size);
  f.Charts.Arretiert = false;
  f.Charts.ShowOPValues();
  const auto free = DrawPrintChart(f.Charts, "ChartPreviewCompact", size, false, false);
  ASSERT_NE(free, nullptr);
  // the operating-point curve and the system curve in red only while the point is fixed
  EXPECT_GT(RedPixels(*fixed, size), RedPixels(*free, size) + 200);
  EXPECT_NE(DrawPrintChart(f.Charts, "ChartPreviewPower", size, true, false), nullptr);
  EXPECT_EQ(DrawPrintChart(f.Charts, "ChartCompare", size, true, false), nullptr);
  EXPECT_EQ(DrawPrintChart(f.Charts, "ChartPreviewDetail", QSize(), true, false), nullptr);
}

TEST_F(DataSheetPrint, ChartsReachThePdfAsVectors) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  auto images = [&](const std::string& name) {
    fan.Sheet.TempPrintFile = tmp_.Dir() + name;
    EXPECT_TRUE(fan.Sheet.PrintInProject());
    return report::test::TextLines(
               CommandOutput("pdfimages -list '" + fan.Sheet.TempPrintFile + "'"))
        .size();
  };
  Globals().DataSheetPrintOptions.ArticleList = false;
  const std::size_t compact = images("compact.pdf");
  // the detailed sheet and two extra charts add three charts and no raster picture
  Globals().DataSheetPrintOptions.DataSheet = true;
  Globals().DataSheetPrintOptions.AddCharts = 3;
  EXPECT_EQ(images("charts.pdf"), compact);
  for (const char* chart : {"ChartPreviewCompact", "ChartPreviewDetail", "ChartPreviewStatEta"})
    EXPECT_NE(fan.View.PrintChart(chart, QSize(300, 200)), nullptr) << chart;
  const std::string text = PdfText(fan.Sheet.TempPrintFile);
  EXPECT_NE(text.find("qV ["), std::string::npos) << "the axis title as text\n" << text;
}

// The extra charts of a detailed sheet with its point fixed show the values they are
// titled with: each chart's operating-point curve passes the point's own value of that
// chart, where its marker sits (the input power, the speed, and on the current chart the
// shaft power of a fan on an IEC motor, the current of the others).
struct TExtraChartCase {
  const char* What;
  const char* vTyp;
  int MotorID;
  bool BeltDrive;
  bool ShaftPower;  // the current chart is titled with the shaft power
};

void PrintTo(const TExtraChartCase& c, std::ostream* os) { *os << c.What; }

class ExtraCharts : public DataSheetPrint, public ::testing::WithParamInterface<TExtraChartCase> {};

// The value of a series at x, between the two points around it; NaN outside the series.
double SeriesValueAt(const TChartSeries& s, double x) {
  for (std::size_t i = 1; i < s.Points.size(); ++i) {
    const TChartPoint a = s.Points[i - 1], b = s.Points[i];
    if ((a.X - x) * (b.X - x) > 0 || a.X == b.X) continue;
    return a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
  }
  return std::nan("");
}

TEST_P(ExtraCharts, ShowTheValuesTheyAreTitledWith) {
  const TExtraChartCase& c = GetParam();
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TZephra& z = setup.Engine;
  TSampleDataSheet fan(z, c.vTyp, "50Hz", c.MotorID, c.BeltDrive ? kBeltSampleVol : -1,
                       c.BeltDrive ? kBeltSampleDp : 0);
  if (c.BeltDrive) {
    ASSERT_TRUE(SetSampleBeltDrive(z));
  }
  SetSampleSheetOptions(true, 1033);
  fan.Sheet.PreparePrint();
  ASSERT_TRUE(fan.Sheet.PrepareReport());
  const TFanViewCharts& charts = fan.View.Charts();
  EXPECT_EQ(charts.CurrentChartShowsShaftPower(), c.ShaftPower);
  const TOperatingPoint& op = z.MainOP();
  const std::pair<TChartId, double> titled[] = {
      {TChartId::Power, op.P},
      {TChartId::Speed, op.N},
      {TChartId::StatEta, op.eta_stat},
      {TChartId::Current, c.ShaftPower ? op.PShaft : op.I}};
  for (const auto& [id, value] : titled) {
    SCOPED_TRACE(ChartName(id));
    ASSERT_GT(value, 0);
    const TChartSeries* curve = charts.Chart(id).FindTag(kTagOPCurve);
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(SeriesValueAt(*curve, op.Vol), value, value * 0.03);
    const TChartOverlay overlay = charts.Overlay(id);
    ASSERT_FALSE(overlay.Markers.empty());
    EXPECT_DOUBLE_EQ(overlay.Markers.front().At.Y, value);
    EXPECT_GE(charts.Chart(id).Left.Maximum, value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExtraCharts,
    ::testing::Values(TExtraChartCase{"AC", "WAX 250-4E", 0, false, false},
                      TExtraChartCase{"EC", "PLG 400-EC", 0, false, false},
                      TExtraChartCase{"IEC with motor", "PLGN 400", 1, false, true},
                      TExtraChartCase{"IEC belt drive", "RBR 400", 3, true, true}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

// The drawing and the wiring diagram reach the PDF as pictures of their own; the charts
// of the sheet, also with extra charts, add none (they stay vector).
TEST_F(DataSheetPrint, DrawingAndWiringArePicturesChartsAreNot) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  setup.Engine.SetDrawingPath(zephra::test::SampleCatalogueFolder() + "Data/Drawing/");
  setup.Engine.SetWDPath(zephra::test::SampleCatalogueFolder() + "Data/WD/");
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  const TVariante& v = *setup.Engine.SelVar();
  const QSize drawing = QImage(QString::fromStdString(v.DrawDatas.Picture)).size();
  const QSize wiring = QImage(QString::fromStdString(v.WDFileName())).size();
  ASSERT_FALSE(drawing.isEmpty());
  ASSERT_FALSE(wiring.isEmpty());
  TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  o.ArticleList = false;
  // the sizes of the pictures in the PDF
  auto pictures = [&](const std::string& name) {
    fan.Sheet.TempPrintFile = tmp_.Dir() + name;
    EXPECT_TRUE(fan.Sheet.PrintInProject());
    std::multiset<std::string> sizes;
    const auto lines =
        report::test::TextLines(CommandOutput("pdfimages -list '" + fan.Sheet.TempPrintFile + "'"));
    const std::regex row(R"(^\s*\d+\s+\d+\s+image\s+(\d+)\s+(\d+))");
    for (const std::string& line : lines) {
      std::smatch m;
      if (std::regex_search(line, m, row)) sizes.insert(m[1].str() + "x" + m[2].str());
    }
    return sizes;
  };
  auto size = [](QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
  o.Drawing = o.Wiring = false;
  const auto compact = pictures("compact.pdf");
  EXPECT_EQ(compact.count(size(drawing)), 1u) << "the compact page's drawing";
  EXPECT_EQ(compact.count(size(wiring)), 0u) << "no wiring diagram unless chosen";
  o.Drawing = o.Wiring = true;
  const auto pages = pictures("pages.pdf");
  EXPECT_EQ(pages.count(size(drawing)), 1u) << "the drawing page's alone";
  EXPECT_EQ(pages.count(size(wiring)), 1u) << "the wiring page's";
  EXPECT_EQ(pages.size(), compact.size() + 1);
  o.DataSheet = true;
  o.AddCharts = 3;
  EXPECT_EQ(pictures("charts.pdf"), pages) << "the detailed page and two extra charts";
}

// With the drawing and the wiring diagram unticked the compact sheet is one page: its
// drawing below the sound table, no page of drawing or wiring diagram after it.
TEST_F(DataSheetPrint, CompactSheetWithoutPicturePagesIsOnePage) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  setup.Engine.SetDrawingPath(zephra::test::SampleCatalogueFolder() + "Data/Drawing/");
  setup.Engine.SetWDPath(zephra::test::SampleCatalogueFolder() + "Data/WD/");
  for (const char* type : {"PLG 400-EC", "WAX 250-4E"}) {
    TSampleDataSheet fan(setup.Engine, type, "50Hz", 0, -1, 0);
    TDSPrintOptions& o = Globals().DataSheetPrintOptions;
    o.DataSheetCompact = true;
    o.DataSheet = o.Drawing = o.Wiring = o.ArticleList = o.OctaveBands = false;
    o.AddCharts = -1;
    fan.Sheet.TempPrintFile = tmp_.Dir() + "compact.pdf";
    ASSERT_TRUE(fan.Sheet.PrintInProject()) << type;
    const std::string info = CommandOutput("pdfinfo '" + fan.Sheet.TempPrintFile + "'");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << type << "\n" << info;
  }
}

// A drawing heading only above its drawing. With the drawing at hand (the sample
// catalogue's drawings) the compact page prints it under its heading; with none (no file
// in the drawing folder, none in the view: a catalogue whose drawings were never fetched)
// neither a heading nor an empty drawing page is printed, and the compact sheet of one page
// opens no second page for the heading; the fan's remark still prints.
struct TDrawingCase {
  const char* What;
  const char* vTyp;
  int MotorID;
  bool DrawingThere;             // the drawing folder holds the drawings
  bool DrawingPage;              // the drawing chosen as a page of its own
  const char* Remark = nullptr;  // printed as the fan's remark
};

void PrintTo(const TDrawingCase& c, std::ostream* os) { *os << c.What; }

class DataSheetDrawing : public DataSheetPrint,
                         public ::testing::WithParamInterface<TDrawingCase> {};

TEST_P(DataSheetDrawing, HeadingOnlyAboveItsDrawing) {
  const TDrawingCase& c = GetParam();
  zephra::test::SampleTranslations translations;
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  setup.Engine.SetDrawingPath(
      c.DrawingThere ? zephra::test::SampleCatalogueFolder() + "Data/Drawing/" : tmp_.Dir());
  TSampleDataSheet fan(setup.Engine, c.vTyp, "50Hz", c.MotorID, -1, 0);
  TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  o.ArticleList = o.Wiring = false;
  o.Drawing = c.DrawingPage;
  fan.Sheet.TempPrintFile = tmp_.Dir() + "drawing.pdf";
  ASSERT_TRUE(fan.Sheet.PrintInProject());
  const std::string text = PdfText(fan.Sheet.TempPrintFile);
  const std::string info = CommandOutput("pdfinfo '" + fan.Sheet.TempPrintFile + "'");
  if (c.DrawingThere) {
    EXPECT_EQ(Occurrences(text, "Zeichnung"), 1u) << text;
  } else {
    EXPECT_EQ(text.find("Zeichnung"), std::string::npos) << text;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info << text;
  }
  if (c.Remark) {
    EXPECT_NE(text.find(c.Remark), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, DataSheetDrawing,
    ::testing::Values(
        TDrawingCase{"IEC fan with its drawing", "PLGN 400", 1, true, false},
        TDrawingCase{"IEC fan with its drawing on a page", "PLGN 400", 1, true, true},
        TDrawingCase{"IEC fan without a drawing", "PLGN 400", 1, false, false},
        TDrawingCase{"IEC fan without a drawing for a page", "PLGN 400", 1, false, true},
        TDrawingCase{"EC fan without a drawing keeps its remark", "PLG 400-EC", 0, false, false,
                     "30 s"},
        TDrawingCase{"Air curtain without a drawing", "TLS 1000-EC", 0, false, false}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

// --- The print events on sample fans ---------------------------------------------------

struct TRatingCase {
  const char* What;
  const char* vTyp;
  int MotorID;
  int EffRating;                    // 0 ErP, 1 FEI, 2 NCC
  std::vector<std::string> Texts;   // in the compact sheet's text
  std::vector<std::string> Absent;  // not in it
  bool Ex = false;                  // the catalogue's list marks the fan explosion-protected
};

class DataSheetRatings : public DataSheetPrint,
                         public ::testing::WithParamInterface<TRatingCase> {};

TEST_P(DataSheetRatings, CompactSheetShowsThePointTheMotorRowsAndTheRating) {
  const TRatingCase& c = GetParam();
  Globals().EffRating = c.EffRating;
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, c.vTyp, "50Hz", c.MotorID, -1, 0);
  fan.Fan.Ex = c.Ex;  // the sample's list entry is made from the engine, which lacks the flag
  fan.Sheet.TempPrintFile = tmp_.Dir() + "rating.pdf";
  ASSERT_TRUE(fan.Sheet.PrintInProject());
  const std::string text = PdfText(fan.Sheet.TempPrintFile);
  // the rounded main point's airflow and speed in the operating-point table
  const TOperatingPoint& op = setup.Engine.rMainOP();
  EXPECT_NE(text.find(FloatToStr(op.Vol) + " m"), std::string::npos) << text;
  EXPECT_NE(text.find(FloatToStr(op.N) + " U/min"), std::string::npos) << text;
  for (const std::string& t : c.Texts)
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  for (const std::string& t : c.Absent)
    EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, DataSheetRatings,
    ::testing::Values(
        TRatingCase{"WAX 250-4E AC not relevant",
                    "WAX 250-4E",
                    0,
                    0,
                    {"\u03b7e,fs", "ErP not relevant"},
                    {"327/2011"}},
        TRatingCase{"PLG 400-EC EC Lot 11",
                    "PLG 400-EC",
                    0,
                    0,
                    {"\u03b7ed,fs", "(EU) Nr. 327/2011"},
                    {"1253/2014"}},
        TRatingCase{"AHU 400-EC Lot 6", "AHU 400-EC", 0, 0, {"(EU) Nr. 1253/2014"}, {}},
        TRatingCase{"EXA 250-4D explosion protected",
                    "EXA 250-4D",
                    0,
                    0,
                    {"Ex-protected"},
                    {"ErP compliant"},
                    true},
        TRatingCase{
            "WAX 250-4E under FEI", "WAX 250-4E", 0, 1, {"AMCA 208-18", "FEI ready"}, {"327/2011"}},
        TRatingCase{"WAX 250-4E under NCC", "WAX 250-4E", 0, 2, {}, {"327/2011"}}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

// The rules that change an object relative to its size start from the template's value,
// so the sheets of one view prepared one after the other keep their geometry.
TEST_F(DataSheetPrint, RelativeRulesGiveEqualGeometryEachPreparation) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  report::TReport& r = fan.Sheet.Report();
  report::TReportObject* wd = r.FindObject("Pic_WD_Combi");
  ASSERT_NE(wd, nullptr);
  const double design = wd->Rect.height();
  std::vector<double> heights;
  for (int i = 0; i < 2; ++i) {
    fan.Sheet.PreparePrint();
    r.OnBeforePrint(*wd, report::TPrintContext{});
    heights.push_back(wd->Rect.height());
  }
  EXPECT_NEAR(heights[0], design + 50 * report::kUnitsPerCm * 2.54 / 96, 1e-6);
  EXPECT_DOUBLE_EQ(heights[1], heights[0]);
}

// A print logo that cannot be decoded gives way to the template's logo instead of
// failing the sheet; a readable one is printed.
TEST_F(DataSheetPrint, UnreadableLogoFallsBackToTheTemplates) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  report::TReport& r = fan.Sheet.Report();
  auto* logo = dynamic_cast<report::TPicture*>(r.FindObject("Pic_Logo_PageCompact"));
  ASSERT_NE(logo, nullptr);
  fan.Sheet.PreparePrint();
  const std::string broken = tmp_.Dir() + "logo.png";
  std::ofstream(broken) << "not a picture";
  fan.Sheet.Source().PrintLogo = broken;
  r.OnBeforePrint(*logo, report::TPrintContext{});
  EXPECT_TRUE(logo->Image.isNull());
  EXPECT_NE(logo->Vector, nullptr) << "the template's logo";
  const std::string good = tmp_.Dir() + "good.png";
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(good)));
  fan.Sheet.Source().PrintLogo = good;
  r.OnBeforePrint(*logo, report::TPrintContext{});
  EXPECT_EQ(logo->Image.size(), QSize(40, 20));
}

TEST_F(DataSheetPrint, PdfHasNoTitleAndEmbedsItsFonts) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  fan.Sheet.TempPrintFile = tmp_.Dir() + "sheet";
  ASSERT_TRUE(fan.Sheet.PrintInProject());
  EXPECT_EQ(fan.Sheet.TempPrintFile, tmp_.Dir() + "sheet.pdf");
  ExpectBareInfoAndEmbeddedFonts(fan.Sheet.TempPrintFile);
}

TEST_F(DataSheetPrint, ProjectPrintThatCannotWriteReportsFailureAndLeavesNothing) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  fan.Sheet.TempPrintFile = tmp_.Dir() + "missing/folder/sheet.pdf";
  EXPECT_FALSE(fan.Sheet.PrintInProject());
  EXPECT_FALSE(std::filesystem::exists(tmp_.Dir() + "missing"));
}

TEST_F(DataSheetPrint, InteractivePrintAppendsTheTenderAndCountsThroughIt) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  fan.Sheet.Source().TenderText =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ausschreibung des Ventilators\\par }";
  Globals().DataSheetPrintOptions.ArticleList = false;
  Globals().ChartStatEta = Globals().ChartPower = Globals().ChartNoise = false;
  fan.Port.OnOptions = [](TPrintOptions& options) {
    options.SetChecked(TPrintRow::Tender_Spec, true);
    return true;
  };
  ASSERT_TRUE(fan.Sheet.PrintDatasheet());
  ASSERT_EQ(fan.Port.Previews, 1);
  EXPECT_FALSE(Globals().BusyFlag);
  const std::string file = tmp_.Dir() + "preview.pdf";
  ASSERT_TRUE(report::ExportPdf(fan.Port.Shown->Prepared(), file, TDataSheet::PdfSettings()));
  const std::string text = PdfText(file);
  EXPECT_NE(text.find("Ausschreibung des Ventilators"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(Seite\s+1\s+von\s+2)"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(Seite\s+2\s+von\s+2)"))) << text;
  // The file name of the fixed point.
  EXPECT_NE(fan.Sheet.Report().Name.find("m3h_"), std::string::npos) << fan.Sheet.Report().Name;
}

TEST_F(DataSheetPrint, InteractivePrintAppendsTheProductInformationNumberedOn) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  TSampleProductInfo info(zephra::test::SampleCatalogueFolder());
  fan.Sheet.Source().ProductInfo = &info.PI;
  fan.Sheet.Source().PIImageDir = info.PicsDir;
  Globals().DataSheetPrintOptions.ArticleList = false;
  Globals().ChartStatEta = Globals().ChartPower = Globals().ChartNoise = false;
  fan.Port.OnOptions = [](TPrintOptions& options) {
    options.SetChecked(TPrintRow::Description, true);
    return true;
  };
  ASSERT_TRUE(fan.Sheet.PrintDatasheet());
  const std::string file = tmp_.Dir() + "preview.pdf";
  ASSERT_TRUE(report::ExportPdf(fan.Port.Shown->Prepared(), file, TDataSheet::PdfSettings()));
  const int pages = report::PdfPageCount(file);
  ASSERT_GE(pages, 2) << "the sheet, then the product information";
  const std::string text = PdfText(file);
  EXPECT_NE(text.find("Datenblatt"), std::string::npos);
  EXPECT_NE(text.find("Produktinformation"), std::string::npos) << text;
  const std::string last =
      "Seite\\s+" + std::to_string(pages) + "\\s+von\\s+" + std::to_string(pages);
  EXPECT_TRUE(std::regex_search(text, std::regex(last))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("Seite\\s+1\\s+von\\s+" + std::to_string(pages))))
      << text;
}

TEST_F(DataSheetPrint, CancelledDialogShowsNothingAndKeepsTheOptions) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  fan.Port.OnOptions = [](TPrintOptions& options) {
    options.Click(TPrintRow::DataSheet);
    return false;
  };
  EXPECT_FALSE(fan.Sheet.PrintDatasheet());
  EXPECT_EQ(fan.Port.Previews, 0);
  EXPECT_TRUE(Globals().DataSheetPrintOptions.DataSheetCompact);
  EXPECT_FALSE(Globals().DataSheetPrintOptions.DataSheet);
}

// A view whose print charts fail: the print stops with an error half way.
class TFailingView : public TEngineDataSheetView {
 public:
  using TEngineDataSheetView::TEngineDataSheetView;
  std::shared_ptr<const QPicture> PrintChart(const std::string&, QSize) override {
    throw std::runtime_error("chart failed");
  }
};

TEST_F(DataSheetPrint, AnErrorInThePreparationRestoresBusyFlagOptionsAndFixedPoint) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  TFailingView view(setup.Engine, &fan.Fan);
  view.SetOperatingPoint(true, fan.View.TargetVol(), fan.View.TargetDp());
  const double vol = view.TargetVol();
  TScriptedDataSheetPort port;
  TDataSheet sheet(view, port);
  EXPECT_THROW(sheet.PrintDatasheet(), std::runtime_error);
  EXPECT_FALSE(Globals().BusyFlag);
  Globals().DataSheetPrintOptions.DataSheet = true;
  Globals().DataSheetPrintOptions.AddCharts = 7;
  EXPECT_THROW(sheet.PrintForCatalog(5), std::runtime_error);
  EXPECT_TRUE(Globals().DataSheetPrintOptions.DataSheet);
  EXPECT_EQ(Globals().DataSheetPrintOptions.AddCharts, 7);
  EXPECT_TRUE(view.Arretiert());
  EXPECT_DOUBLE_EQ(view.TargetVol(), vol);
  EXPECT_EQ(sheet.Source().FirstReportPage, 0);
}

TEST_F(DataSheetPrint, CatalogueSheetNumbersFromTheGivenPage) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  Globals().DataSheetPrintOptions.DataSheet = true;
  ASSERT_TRUE(fan.Sheet.PrintForCatalog(4));
  ASSERT_EQ(fan.Sheet.Report().Prepared().PageCount(), 1);
  std::string texts;
  for (const std::string& t : report::test::ItemTexts(fan.Sheet.Report().Prepared()))
    texts += t + "\n";
  EXPECT_TRUE(std::regex_search(texts, std::regex(R"(Seite<b> 5 </b>von)"))) << texts;
  EXPECT_TRUE(Globals().DataSheetPrintOptions.DataSheet);
  EXPECT_TRUE(fan.View.Arretiert());
}

// --- Printed = engine ---------------------------------------------------------------

// The "label  number unit" pairs of a block of the sheet's text, between its title and the
// next block's title: label -> number and the size of its last printed digit.
struct TPrinted {
  double Value = 0, Digit = 1;
};
std::map<std::string, TPrinted> BlockValues(const std::string& text, const std::string& from,
                                            const std::string& to) {
  std::map<std::string, TPrinted> values;
  const auto begin = text.find(from);
  if (begin == std::string::npos) return values;
  const auto end = text.find(to, begin + from.size());
  const std::string block = text.substr(begin, end == std::string::npos ? end : end - begin);
  const std::regex pair(
      "(?:^|\\s)(qV|pfs|pf|ηe,fs|ηed,fs|ηfs|ηtot|Pe|Ped|Po|n)\\s{2,}(\\d+)(?:\\.(\\d+))?\\s");
  for (std::sregex_iterator it(block.begin(), block.end(), pair), e; it != e; ++it) {
    const std::string label = (*it)[1];
    if (values.count(label)) continue;  // the first: the block's own row
    const std::string decimals = (*it)[3];
    values[label] = {std::stod((*it)[2].str() + (decimals.empty() ? "" : "." + decimals)),
                     std::pow(10.0, -static_cast<double>(decimals.size()))};
  }
  return values;
}

struct TEngineCase {
  const char* What;
  const char* vTyp;
  const char* Freq;
  int MotorID;
  int FanCount = 1;
  bool BeltDrive = false;
  TUnitSystem Units = usMetric;
};

// Whether a printed number carries no more than the three significant digits of the
// rounding of its unit (a whole number any digits).
bool ThreeSignificantDigits(const TPrinted& printed) {
  if (printed.Digit >= 1 || printed.Value == 0) return true;
  const int decimals = static_cast<int>(std::lround(-std::log10(printed.Digit)));
  const int leading = static_cast<int>(std::floor(std::log10(printed.Value))) + 1;
  return leading + decimals <= 3;
}

void PrintTo(const TEngineCase& c, std::ostream* os) { *os << c.What; }

class PrintedIsEngine : public DataSheetPrint, public ::testing::WithParamInterface<TEngineCase> {};

// The project print's data sheet of one fan of each kind read back from the PDF: every
// number of the operating-point and ErP blocks is the engine's value for the same fan,
// variant and point within the printed rounding (one unit of the last printed digit).
TEST_P(PrintedIsEngine, OperatingPointAndErPBlocks) {
  const TEngineCase& c = GetParam();
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TZephra& z = setup.Engine;
  z.SetUnitSystem(c.Units);
  SetSelUnit(static_cast<std::uint8_t>(c.Units));
  TSampleDataSheet fan(z, c.vTyp, c.Freq, c.MotorID,
                       c.FanCount > 1 ? 0
                       : c.BeltDrive  ? z.VolFromM3h(kBeltSampleVol)
                                      : -1,
                       c.BeltDrive ? z.PresFromPa(kBeltSampleDp) : 0);
  if (c.FanCount > 1) {
    z.SetFanCount(c.FanCount);
    fan.View.SetOperatingPoint(true, 12000, 400);
  }
  if (c.BeltDrive) {
    ASSERT_TRUE(SetSampleBeltDrive(z));
  }
  fan.Sheet.TempPrintFile = tmp_.Dir() + "sheet.pdf";
  ASSERT_TRUE(fan.Sheet.PrintInProject());
  const std::string text = PdfText(fan.Sheet.TempPrintFile, 1, 1);
  const auto near = [](const TPrinted& printed, double engine) {
    return std::abs(printed.Value - engine) <= printed.Digit * 1.0001;
  };
  const auto digit = [](const std::string& number) {
    const auto dot = number.find('.');
    return std::pow(10.0, dot == std::string::npos ? 0.0 : -double(number.size() - dot - 1));
  };

  const TTLSData& tls = z.SelVar()->TLSDaten;
  if (!z.SelVar()->TLSType.empty()) {
    // An air curtain: its steps' airflow and sound pressures at the two distances.
    ASSERT_FALSE(tls.TSteps.empty());
    const std::regex row(R"(\n\s*(\d)\s+(\d+(?:\.\d+)?)\s+(\d+(?:\.\d+)?)\s+(\d+(?:\.\d+)?)\s)");
    std::size_t rows = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), row), e; it != e; ++it, ++rows) {
      ASSERT_LT(rows, tls.TSteps.size()) << text;
      const TTLSStep& step = tls.TSteps[rows];
      EXPECT_EQ(std::stoi((*it)[1]), step.Step);
      const double engine[] = {step.Airflow, step.Noise, step.NoiseAtX};
      for (int k = 0; k < 3; ++k) {
        const std::string printed = (*it)[k + 2];
        EXPECT_LE(std::abs(std::stod(printed) - engine[k]), digit(printed) * 1.0001)
            << "step " << step.Step << " column " << k << ": " << printed << " vs " << engine[k];
      }
    }
    EXPECT_EQ(rows, tls.TSteps.size()) << text;
    return;
  }

  const TOperatingPoint& op = z.MainOP();
  const std::map<std::string, TPrinted> opBlock = BlockValues(text, "Betriebspunkt:", "ERP");
  const std::pair<const char*, double> opRows[] = {
      {"qV", op.Vol}, {"pfs", op.dp}, {"n", op.N}, {"Pe", op.P}, {"Ped", op.P}};
  int compared = 0;
  for (const auto& [label, engine] : opRows) {
    auto it = opBlock.find(label);
    if (it == opBlock.end()) continue;
    ++compared;
    EXPECT_TRUE(near(it->second, engine))
        << label << ": printed " << it->second.Value << ", engine " << engine;
  }
  EXPECT_GE(compared, 3) << text;
  for (const auto& [label, printed] : opBlock)
    EXPECT_TRUE(ThreeSignificantDigits(printed)) << label << ": printed " << printed.Value;

  const TERP& erp = z.SelVar()->fNenndaten.ERP;
  const std::map<std::string, TPrinted> erpBlock = BlockValues(text, "ERP - Daten", "Nenndaten");
  if (erp.State == 0 || erp.State == 2) {
    EXPECT_TRUE(erpBlock.empty()) << "no ErP figures for a fan without a rating";
    return;
  }
  const std::pair<const char*, double> erpRows[] = {
      {"qV", erp.AirFlow},    {"pfs", erp.PressureStat}, {"pf", erp.PressureTot},
      {"ηfs", erp.eta},       {"ηtot", erp.eta},         {"Ped", erp.InputPower},
      {"Pe", erp.InputPower}, {"n", double(erp.rpm)}};
  compared = 0;
  for (const auto& [label, engine] : erpRows) {
    auto it = erpBlock.find(label);
    if (it == erpBlock.end()) continue;
    ++compared;
    EXPECT_TRUE(near(it->second, engine))
        << "ErP " << label << ": printed " << it->second.Value << ", engine " << engine;
    EXPECT_TRUE(ThreeSignificantDigits(it->second))
        << "ErP " << label << ": printed " << it->second.Value;
  }
  EXPECT_GE(compared, 4) << text;
  // The efficiency the block prints is the one its own flow, pressure and power give (in
  // m³/h and Pa).
  const double pressure =
      (erpBlock.count("pf") ? erp.PressureTot : erp.PressureStat) / z.PresFromPa(1);
  const double own = erp.AirFlow / z.VolFromM3h(1) / 3600 * pressure / (erp.InputPower * 10);
  const double cc = erp.InputPower >= 5 ? 1.04 : 1.088 - 0.03 * std::log(erp.InputPower);
  // Within the rounding of the three figures it comes from (three significant digits).
  const auto agrees = [&erp](double from) { return std::abs(erp.eta - from) <= 0.003 * from; };
  EXPECT_TRUE(agrees(own) || agrees(own * cc)) << erp.eta << " from " << own;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintedIsEngine,
    ::testing::Values(TEngineCase{"AC", "WAX 250-4E", "50Hz", 0},
                      TEngineCase{"EC", "PLG 400-EC", "50Hz", 0},
                      TEngineCase{"IEC with motor", "PLGN 400", "50Hz", 1},
                      TEngineCase{"IEC belt drive", "RBR 400", "50Hz", 3, 1, true},
                      TEngineCase{"fan grid of four", "AHU 400-EC", "50Hz", 0, 4},
                      TEngineCase{"air curtain", "TLS 1000-EC", "50Hz", 0},
                      TEngineCase{"EC in l/s", "PLG 400-EC", "50Hz", 0, 1, false, uslsPA},
                      TEngineCase{"EC in cfm", "PLG 400-EC", "50Hz", 0, 1, false, usImperial},
                      TEngineCase{"IEC with motor in cfm", "PLGN 400", "50Hz", 1, 1, false,
                                  usImperial},
                      TEngineCase{"IEC belt drive in l/s", "RBR 400", "50Hz", 3, 1, true, uslsPA}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

// The fan view's print of an IEC fan with its motor at the view's fixed point: the
// operating point as the view's engine computed it, the motor's efficiency in per cent and
// the sound distance typed into the view.
TEST_F(DataSheetPrint, FanViewPrintIsTheViewsEngine) {
  zephra::test::SampleViewsFixture views;
  zephra::test::ScriptedViewDialogs dialogs;
  TFanViewer viewer(TFanViewServices{&dialogs, {}});
  TFanViewRequest request = views.Request("PLGN 400", 1);
  request.Arretiert = true;
  request.LastOP = {3000, 300};
  viewer.Load(request);
  ASSERT_NE(viewer.SelVar(), nullptr);
  viewer.NoiseDistanceChanged("2.5", false);
  TFanViewDataSheetView view(viewer);
  TScriptedDataSheetPort port;
  TDataSheet sheet(view, port);
  sheet.TempPrintFile = tmp_.Dir() + "view.pdf";
  ASSERT_TRUE(sheet.PrintInProject());
  const std::string text = PdfText(sheet.TempPrintFile, 1, 1);
  const TOperatingPoint& op = viewer.Engine().MainOP();
  const std::map<std::string, TPrinted> printed = BlockValues(text, "Betriebspunkt:", "ERP");
  for (const auto& [label, engine] :
       {std::pair<std::string, double>{"qV", op.Vol}, {"pfs", op.dp}, {"n", op.N}, {"Pe", op.P}}) {
    ASSERT_TRUE(printed.count(label)) << label << "\n" << text;
    EXPECT_LE(std::abs(printed.at(label).Value - engine), printed.at(label).Digit * 1.0001)
        << label << ": printed " << printed.at(label).Value << ", engine " << engine;
  }
  const TMotorDaten& motor = viewer.SelVar()->fMotordaten;
  EXPECT_TRUE(std::regex_search(
      text, std::regex("\\n\\s*" + motor.ArtNr + "\\s.*\\s" +
                       FormatDecimals(1, 0, false, motor.eta * 100) + "\\s+\\d+\\s*\\n")))
      << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(\b1 ?m\s+2\.5 ?m\s*\n)"))) << text;
}

// The detailed sheets of the samples: the sound table's rows never start a page
// without the table's title above them (a short table moves to the next page whole).
TEST_F(DataSheetPrint, SoundTableRowsStayWithTheirTitle) {
  for (const char* vTyp : {"WAX 250-4E", "VELSTRA RF 250-EC"}) {
    SCOPED_TRACE(vTyp);
    zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
    setup.Engine.SetFreeWidth(1500);
    setup.Engine.SetFreeHeight(1200);
    TSampleDataSheet fan(setup.Engine, vTyp, "50Hz", 0, -1, 0);
    SetSampleSheetOptions(true, 1033);
    fan.Sheet.PreparePrint();
    ASSERT_TRUE(fan.Sheet.PrepareReport());
    const report::TPreparedReport& pages = fan.Sheet.Report().Prepared();
    int rows = 0;
    for (int p = 0; p < pages.PageCount(); ++p) {
      int pageRows = 0;
      bool title = false;
      for (const report::TPreparedItem& item : pages.Pages[static_cast<std::size_t>(p)].Items) {
        pageRows += item.Name == "Oct_LWA_Typ_Detail" ? 1 : 0;
        title = title || item.Name == "NoiseTitle_Detail";
      }
      if (pageRows > 0) {
        EXPECT_TRUE(title) << "rows without their title on page " << p + 1;
      }
      rows += pageRows;
    }
    EXPECT_GE(rows, 3);  // column captions, inlet and outlet
  }
}

// The field chart of the compact and the detailed sheet carries its axis titles; no memo
// of those sheets prints them a second time under the picture. (The curve page does it
// the other way round: its charts carry none, the line under each names both.)
TEST_F(DataSheetPrint, AxisTitlesOnlyInTheChart) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  const QRegularExpression axisTitle(R"(^\s*(qv|pfs)\s*\[[^\]]*\]\s*$)",
                                     QRegularExpression::CaseInsensitiveOption);
  for (bool detailed : {false, true}) {
    SCOPED_TRACE(detailed ? "detailed" : "compact");
    SetSampleSheetOptions(detailed, 1033);
    Globals().DataSheetPrintOptions.AddCharts = 0;
    fan.Sheet.PreparePrint();
    ASSERT_TRUE(fan.Sheet.PrepareReport());
    for (const report::TPreparedPage& page : fan.Sheet.Report().Prepared().Pages)
      for (const report::TPreparedItem& item : page.Items)
        EXPECT_FALSE(item.Kind == TKind::Memo && axisTitle.match(item.Text).hasMatch())
            << item.Name << ": " << item.Text.toStdString();
  }
}

// The compact and the detailed sheet of an AC, an EC and a three-phase fan in both
// languages, and of the EC fan and an IEC fan with its motor in l/s and in cfm (the ErP
// rating converted from the catalogue's m³/h): no cell (a table header, a value) cuts
// its text, as the report layer lays it out with the font's metrics (the EC fan's
// "Data @ [V]" header is the longest of the nominal data), and no column of the nominal
// data is printed without its header.
TEST_F(DataSheetPrint, NoCellCutsItsTextNorLacksItsHeader) {
  zephra::test::SampleTranslations translations;
  const struct {
    const char* vTyp;
    int MotorID;
    TUnitSystem Units;
    const char* UnitName;
  } fans[] = {{"WAX 250-4E", 0, usMetric, "m3h"},   {"PLG 400-EC", 0, usMetric, "m3h"},
              {"WAXD 250-4D", 0, usMetric, "m3h"},  {"PLG 400-EC", 0, uslsPA, "lps"},
              {"PLG 400-EC", 0, usImperial, "cfm"}, {"PLGN 400", 1, uslsPA, "lps"},
              {"PLGN 400", 1, usImperial, "cfm"}};
  for (const auto& f : fans)
    for (int language : {1031, 1033})
      for (bool detailed : {false, true}) {
        SCOPED_TRACE(std::string(f.vTyp) + " " + f.UnitName + (language == 1031 ? " de" : " en") +
                     (detailed ? " detailed" : " compact"));
        zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
        setup.Engine.SetUnitSystem(f.Units);
        SetSelUnit(static_cast<std::uint8_t>(f.Units));
        TSampleDataSheet fan(setup.Engine, f.vTyp, "50Hz", f.MotorID, -1, 0);
        SetSampleSheetOptions(detailed, language);
        fan.Sheet.PreparePrint();
        ASSERT_TRUE(fan.Sheet.PrepareReport());
        const report::TPreparedReport& pages = fan.Sheet.Report().Prepared();
        for (int p = 0; p < pages.PageCount(); ++p)
          for (const report::TPreparedItem& item : pages.Pages[static_cast<std::size_t>(p)].Items) {
            EXPECT_FALSE(item.Name.rfind("NT_", 0) == 0 && item.Text.trimmed().isEmpty())
                << "page " << p + 1 << ", " << item.Name << ": a column without its header";
            EXPECT_FALSE(item.Clipped) << "page " << p + 1 << ", " << item.Name << ": \""
                                       << item.Text.toStdString() << "\"";
          }
      }
}

// The article list of PLG 400-EC (its last article an included one, printed grey) under
// each price option: every column title and the sum can be read: no filled memo is printed
// over its text, and the titles and the sum keep the black of the template whatever the
// colour of the last article row.
struct ArticlePriceCase {
  const char* Name;
  bool Price, Discount;
};

class DataSheetArticleList : public DataSheetPrint,
                             public ::testing::WithParamInterface<ArticlePriceCase> {};

TEST_P(DataSheetArticleList, TitlesAndSumReadable) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "PLG 400-EC", "50Hz", 0, -1, 0);
  SetSampleSheetOptions(false, 1033);
  TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  o.Price = GetParam().Price;
  o.Discount = GetParam().Discount;
  fan.Sheet.PreparePrint();
  ASSERT_TRUE(fan.Sheet.PrepareReport());
  const std::set<std::string> titles = {"Memo82", "Memo83", "Memo84", "Memo85",
                                        "Memo86", "Memo87", "Memo88", "Memo89"};
  int read = 0;
  for (const report::TPreparedPage& page : fan.Sheet.Report().Prepared().Pages)
    for (size_t i = 0; i < page.Items.size(); ++i) {
      const report::TPreparedItem& item = page.Items[i];
      if (!titles.count(item.Name) || item.Text.trimmed().isEmpty()) continue;
      ++read;
      const auto* memo = dynamic_cast<const report::TMemo*>(item.Object.get());
      ASSERT_NE(memo, nullptr);
      EXPECT_EQ(memo->Color, QColor(Qt::black)) << item.Name << ": " << item.Text.toStdString();
      for (size_t j = i + 1; j < page.Items.size(); ++j) {
        const auto* over = dynamic_cast<const report::TMemo*>(page.Items[j].Object.get());
        if (!over || !over->Fill.isValid()) continue;
        const QRectF common = item.Rect.intersected(page.Items[j].Rect);
        EXPECT_FALSE(common.width() > 0.5 && common.height() > 0.5)
            << page.Items[j].Name << " filled over " << item.Name << " \""
            << item.Text.toStdString() << "\"";
      }
    }
  // the titles of article, designation and quantity, and with prices the price titles and
  // the sum
  EXPECT_GE(read, GetParam().Price ? 7 : 3);
}

INSTANTIATE_TEST_SUITE_P(Options, DataSheetArticleList,
                         ::testing::Values(ArticlePriceCase{"PriceAndDiscount", true, true},
                                           ArticlePriceCase{"PriceOnly", true, false},
                                           ArticlePriceCase{"NoPrice", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- What prints without its content -----------------------------------------------

// Which titles and rows a sheet prints: a title only above its rows, sound levels only
// at a point with a sound power (before it, the engine's spectra are the catalogue's
// levels relative to the main side, no levels at all).
struct TContentCase {
  const char* What;
  const char* vTyp;
  bool Point;                                // a fixed operating point
  bool Detailed;                             // the detailed sheet, else the compact one
  std::vector<std::string> Printed, Absent;  // names of the sheet's objects
};

void PrintTo(const TContentCase& c, std::ostream* os) { *os << c.What; }

class DataSheetContent : public DataSheetPrint,
                         public ::testing::WithParamInterface<TContentCase> {};

TEST_P(DataSheetContent, TitlesOnlyAboveTheirRowsLevelsOnlyAtAPoint) {
  const TContentCase& c = GetParam();
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, c.vTyp, "50Hz", 0, c.Point ? -1 : 0, 0);
  SetSampleSheetOptions(c.Detailed, 1031);
  fan.Sheet.PreparePrint();
  ASSERT_TRUE(fan.Sheet.PrepareReport());
  std::set<std::string> printed;
  for (const report::TPreparedPage& page : fan.Sheet.Report().Prepared().Pages)
    for (const report::TPreparedItem& item : page.Items) {
      printed.insert(item.Name);
      // no sound table cell holds a negative level
      if (item.Name.rfind("Oct_", 0) == 0) {
        EXPECT_FALSE(item.Text.trimmed().startsWith('-'))
            << item.Name << ": " << item.Text.toStdString();
      }
    }
  for (const std::string& name : c.Printed) EXPECT_TRUE(printed.count(name)) << name;
  for (const std::string& name : c.Absent) EXPECT_FALSE(printed.count(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, DataSheetContent,
    ::testing::Values(
        TContentCase{
            "AHU without a point, detailed",
            "AHU 400-EC",
            false,
            true,
            {"LineFieldTitle_Detail", "Title_ERP_Detail", "ErP_Value_Detail"},
            {"TitleIntersection", "IDTitle_Line", "NoiseTitle_Detail", "Oct_LWA_Typ_Detail"}},
        TContentCase{"AHU without a point, compact",
                     "AHU 400-EC",
                     false,
                     false,
                     {"Title_ERP", "ErP_Value"},
                     {"Memo193", "Oct_LWA_Typ"}},
        TContentCase{"AHU at a point, detailed",
                     "AHU 400-EC",
                     true,
                     true,
                     {"TitleIntersection", "Inter_Line", "NoiseTitle_Detail", "Oct_LWA_Typ_Detail"},
                     {}},
        TContentCase{"AHU at a point, compact",
                     "AHU 400-EC",
                     true,
                     false,
                     {"Memo193", "Oct_LWA_Typ", "Oct_LPAxm"},
                     {}},
        // not ErP-compliant: no rows, the badge tells it
        TContentCase{"KRDE not compliant, compact",
                     "KRDE 200-EC",
                     true,
                     false,
                     {"Pic_ErP_Compact"},
                     {"Title_ERP", "ErP_Title"}},
        TContentCase{"KRDE not compliant, detailed",
                     "KRDE 200-EC",
                     true,
                     true,
                     {"Pic_ErP_Detail"},
                     {"Title_ERP_Detail", "ErP_Title_Detail"}}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

// The project's data on the data sheet and its article list in the project print: a long
// project name, position and number each keep to their cell, cut nowhere, on no other.
TEST_F(DataSheetPrint, LongProjectDataFitTheirCells) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, "WAX 250-4E", "50Hz", 0, -1, 0);
  fan.View.ProjectName =
      "Office building, north wing, ventilation retrofit 2027, stage two of "
      "the works on the west side";
  fan.View.ProjectNo = "P-2026-0815/WEST-VENT-RETRO-2027-STAGE-2";
  fan.View.ProjectPosition = "Pos 12 Office floors 3 to 5, supply air west";
  for (int language : {1031, 1033}) {
    SCOPED_TRACE(language);
    SetSampleSheetOptions(false, language);
    fan.Sheet.TempPrintFile = tmp_.Dir() + "project.pdf";
    ASSERT_TRUE(fan.Sheet.PrintInProject());
    int blocks = 0;
    for (const report::TPreparedPage& page : fan.Sheet.Report().Prepared().Pages) {
      std::vector<const report::TPreparedItem*> cells;
      for (const report::TPreparedItem& item : page.Items)
        if (item.Name.find("ProjectName") != std::string::npos ||
            item.Name.find("ProjectNo") != std::string::npos ||
            item.Name.find("ProjectPosition") != std::string::npos)
          cells.push_back(&item);
      blocks += cells.empty() ? 0 : 1;
      for (const report::TPreparedItem* cell : cells) {
        EXPECT_FALSE(cell->Clipped) << cell->Name << ": " << cell->Text.toStdString();
        for (const report::TPreparedItem* other : cells)
          EXPECT_FALSE(other != cell && other->Rect.intersects(cell->Rect))
              << cell->Name << " over " << other->Name;
      }
    }
    EXPECT_EQ(blocks, 2) << "the compact sheet and the article list";
    const std::string text = PdfText(fan.Sheet.TempPrintFile);
    for (const std::string& part : {std::string("stage two of the works on the west side"),
                                    fan.View.ProjectNo, fan.View.ProjectPosition})
      EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

}  // namespace
}  // namespace zephra::viewer
