// The data sheet's rules without a report: print options, file name and version texts,
// the preparation plan, the intersection table and the variables (the datasets of the
// report: tests/viewer/ui/datasheet/datasheet_rows_test.cpp).

#include <gtest/gtest.h>

#include <variant>

#include "base/globals.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "engine/variants.h"
#include "tests/support/case_names.h"
#include "tests/support/languages_fixture.h"
#include "viewer/core/datasheet_plan.h"
#include "viewer/core/datasheet_values.h"
#include "viewer/core/print_options.h"

namespace zephra::viewer {
namespace {

class DataSheetCore : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }
};

std::string Text(const TSheetValue& v) {
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "<not text>";
}
double Number(const TSheetValue& v) {
  return std::holds_alternative<double>(v) ? std::get<double>(v) : -99999;
}

// --- Print options -------------------------------------------------------------------

struct TLoadCase {
  const char* What;
  TPrintCapabilities Can;
  TDSPrintOptions Stored;
  std::vector<TPrintRow> Checked;  // exactly these boxes checked
  std::vector<TPrintRow> Hidden;   // among others, these rows hidden
};

TDSPrintOptions Stored(bool compact, bool detailed, bool combi, int charts) {
  TDSPrintOptions o;
  o.DataSheetCompact = compact;
  o.DataSheet = detailed;
  o.CombiData = combi;
  o.AddCharts = charts;
  return o;
}

TPrintCapabilities Can(bool lf, bool tls, bool combi, bool fanUnit = false) {
  TPrintCapabilities c;
  c.CanPrintLF = lf;
  c.TLS_Print = tls;
  c.HaveCombiData = combi;
  c.HaveFanUnit = fanUnit;
  return c;
}

class PrintOptionsLoad : public DataSheetCore, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(PrintOptionsLoad, ChecksAndShowsTheRowsTheFanOffers) {
  const TLoadCase& c = GetParam();
  TDSPrintOptions stored = c.Stored;
  TPrintOptions options(stored);
  options.Load(c.Can);
  for (int i = 0; i < static_cast<int>(TPrintRow::Count); ++i) {
    const auto row = static_cast<TPrintRow>(i);
    const bool expected = std::find(c.Checked.begin(), c.Checked.end(), row) != c.Checked.end();
    EXPECT_EQ(options.Checked(row), expected) << options.Rows()[i].Name;
  }
  for (TPrintRow row : c.Hidden)
    EXPECT_FALSE(options.Rows()[static_cast<int>(row)].Visible)
        << options.Rows()[static_cast<int>(row)].Name;
}

using R = TPrintRow;
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOptionsLoad,
    ::testing::Values(TLoadCase{"air curtain prints only the compact sheet",
                                Can(true, true, true),
                                Stored(false, true, true, 3),
                                {R::DataSheetCompact, R::ChartStatEta, R::ChartPower, R::AddCharts},
                                {R::DataSheet, R::CombiData, R::AddCharts}},
                      TLoadCase{"no curves offers no sheet kind",
                                Can(false, false, true),
                                Stored(true, true, false, 5),
                                {R::ChartStatEta, R::ChartNoise},
                                {R::DataSheetCompact, R::DataSheet, R::CombiData, R::Separator,
                                 R::AddCharts}},
                      TLoadCase{"fan unit drawing",
                                Can(true, false, false, true),
                                Stored(true, false, false, 0),
                                {R::DataSheetCompact},
                                {R::CombiData}},
                      TLoadCase{"combined data without second set loads compact",
                                Can(true, false, false),
                                Stored(false, false, true, 0),
                                {R::DataSheetCompact},
                                {R::CombiData}},
                      TLoadCase{"combined data with second set",
                                Can(true, false, true),
                                Stored(false, false, true, 0),
                                {R::CombiData},
                                {}},
                      TLoadCase{"mask kept while the charts are off",
                                Can(true, false, false),
                                Stored(true, false, false, -5),
                                {R::DataSheetCompact, R::ChartStatEta, R::ChartNoise},
                                {R::ChartStatEta, R::ChartNoise}}),
    [](const auto& info) { return test::CaseName(info.param.What); });

TEST_F(DataSheetCore, PrintOptionsLayOutTheVisibleRowsAndTheHeight) {
  TDSPrintOptions stored;
  TPrintOptions options(stored);
  options.Load(Can(true, false, false, true));
  const auto rows = options.Rows();
  // Compact, detailed, separator, three article rows, drawing, fan unit, wiring, charts,
  // octaves, tender, description: 12 rows and the separator.
  int visible = 0;
  for (const TRowState& r : rows) visible += r.Visible && r.Row != TPrintRow::Separator;
  EXPECT_EQ(visible, 12);
  EXPECT_EQ(options.ClientHeight(), 155 + 12 * 24 + 15);
  EXPECT_EQ(rows[static_cast<int>(R::DataSheetCompact)].Top, 47);
  EXPECT_EQ(rows[static_cast<int>(R::DataSheet)].Top, 71);
  EXPECT_EQ(rows[static_cast<int>(R::Separator)].Top, 97);
  EXPECT_EQ(rows[static_cast<int>(R::ArticleList)].Top, 110);
  EXPECT_EQ(rows[static_cast<int>(R::Drawing)].Caption, "Zeichnung (Retrofit Solutions)");
  options.Load(Can(true, false, false, false));
  EXPECT_EQ(options.Rows()[static_cast<int>(R::Drawing)].Caption, "Drawing");
}

TEST_F(DataSheetCore, PrintOptionsClickRules) {
  TDSPrintOptions stored;
  TPrintOptions options(stored);
  options.Load(Can(true, false, true));
  options.Click(R::DataSheet);
  options.Click(R::CombiData);
  EXPECT_TRUE(options.Checked(R::CombiData));
  EXPECT_FALSE(options.Checked(R::DataSheet));
  EXPECT_FALSE(options.Checked(R::DataSheetCompact));
  options.Click(R::PrintDiscount);
  EXPECT_TRUE(options.Checked(R::PrintPrice));
  EXPECT_TRUE(options.Checked(R::ArticleList));
  options.Click(R::ChartSpeed);
  EXPECT_TRUE(options.Checked(R::AddCharts));
  options.Click(R::ChartSpeed);
  EXPECT_FALSE(options.Checked(R::AddCharts));
}

TEST_F(DataSheetCore, PrintOptionsSaveTheMaskNegatedWhileChartsAreOff) {
  test::GermanEnglishLanguages languages;
  for (int i = 0; i < Globals().AppLangList->Count(); ++i)
    Globals().AppLangList->getItem(i)->Released = true;
  TDSPrintOptions stored;
  stored.ConstructScheme = true;
  TPrintOptions options(stored);
  ASSERT_EQ(options.Languages().size(), 2u);
  EXPECT_EQ(options.Languages()[1].Caption, "$T_Lang1033");
  options.Load(Can(true, false, false));
  options.SetLanguageIndex(1);
  options.Click(R::ChartStatEta);
  options.Click(R::ChartNoise);
  options.Save();
  EXPECT_EQ(stored.AddCharts, 5);
  EXPECT_EQ(stored.PrintLanguage, 1033);
  EXPECT_TRUE(stored.ConstructScheme);
  options.Click(R::AddCharts);
  options.Save();
  EXPECT_EQ(stored.AddCharts, -5);
  options.Load(Can(true, false, false));
  EXPECT_TRUE(options.Checked(R::ChartNoise));
  EXPECT_FALSE(options.Checked(R::AddCharts));
}

// --- File name and version texts ---------------------------------------------------

TEST_F(DataSheetCore, FileNameOfAFixedPointUsesPointsInEveryLocale) {
  ScopedFormatSettings german(GermanFormatSettings());
  EXPECT_EQ(DataSheetFileName("120100", "WAX 250-4E", true, 1234.5, 250, 0),
            "120100_WAX 250-4E_1234.5m3h_250Pa");
  EXPECT_EQ(DataSheetFileName("", "WAX 250-4E", true, 800, 1.5, 1), "WAX 250-4E_800cfm_1.5inWG");
  EXPECT_EQ(DataSheetFileName("120100", "WAX 250/4E", false, 0, 0, 0), "120100_WAX 2504E");
}

TEST_F(DataSheetCore, VersionTextsCarryTheDiscountCodeAndTheMarks) {
  TVersionParts p;
  p.AppVersion = "10.0.1";
  p.DBVersion = "db7";
  EXPECT_EQ(SheetVersionText(p), "Ver.: 10.0.1/db7");
  EXPECT_EQ(AppendixVersionText(p), "Ver.: 10.0.1/db7\r");
  p.Price = true;
  p.DiscountRate = 0;
  EXPECT_EQ(SheetVersionText(p), "Ver.: 10.0.1/db7");
  p.DiscountRate = 25;
  const std::string code = NumberToLetterCode(25);
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(SheetVersionText(p), "Ver.: 10.0.1/db7\r" + code);
  EXPECT_EQ(AppendixVersionText(p), "Ver.: 10.0.1/db7\r/" + code);
  p.Discount = true;
  p.Changed = p.Calculated = true;
  EXPECT_EQ(SheetVersionText(p), "Ver.: 10.0.1/db7*\u00b0");
  EXPECT_EQ(AppendixVersionText(p), "Ver.: 10.0.1/db7\r*\u00b0");
}

// --- The plan ----------------------------------------------------------------------------

class DataSheetPlanTest : public DataSheetCore {
 protected:
  DataSheetPlanTest() : variant_(static_cast<TQmADOCom*>(nullptr)) {
    source_.Variant = &variant_;
    source_.MotorType = "AC";
    source_.HasDrawing = true;
    options_.DataSheetCompact = true;
  }
  bool Visible(const TDataSheetPlan& plan, const std::string& name) const {
    auto e = plan.Final(name);
    return e && e->Visible.value_or(true);
  }
  double Height(const TDataSheetPlan& plan, const std::string& name) const {
    auto e = plan.Final(name);
    return e && e->Height ? *e->Height : -1;
  }
  TDataSheetPlan Plan() const { return PlanDataSheet(source_, options_, false, memos_); }

  TVariante variant_;
  TDataSheetSource source_;
  TDSPrintOptions options_;
  std::vector<std::string> memos_ = {"ND_U1", "ND_U2",     "ND_f1", "ND_f2",
                                     "ND_N1", "ND_KFact1", "ND_W",  "nd_ip"};
};

TEST_F(DataSheetPlanTest, AirCurtainNeverPrintsTheFanPages) {
  variant_.TLSType = "TLS";
  options_.DataSheet = options_.OctaveBands = true;
  options_.AddCharts = 3;
  source_.Arretiert = true;
  const TDataSheetPlan plan = Plan();
  for (const char* page : {"PageCompact", "PageDetailed", "PageCharts", "PageOctaves"})
    EXPECT_FALSE(Visible(plan, page)) << page;
  EXPECT_TRUE(Visible(plan, "PageCompactTLS"));
  EXPECT_TRUE(Visible(plan, "Pic_Drawing_TLS"));
}

// Each picture once, the wiring diagram only when chosen: the compact pages (fan and air
// curtain) carry the drawing unless it has its own page, never the wiring diagram.
TEST_F(DataSheetPlanTest, DrawingOnceAndTheWiringDiagramOnlyWhenChosen) {
  struct {
    const char* TLSType;
    bool Drawing, Wiring;
    const char* CompactDrawing;
    const char* CompactWiring;
  } cases[] = {{"", false, false, "Pic_Drawing", "Pic_WD"},
               {"", true, true, "Pic_Drawing", "Pic_WD"},
               {"TLS", false, false, "Pic_Drawing_TLS", "Pic_WD_TLS"},
               {"TLS", true, true, "Pic_Drawing_TLS", "Pic_WD_TLS"}};
  for (const auto& c : cases) {
    variant_.TLSType = c.TLSType;
    options_.Drawing = c.Drawing;
    options_.Wiring = c.Wiring;
    const TDataSheetPlan plan = Plan();
    // a template object the plan leaves alone prints
    const auto printed = [&plan](const char* object) {
      auto e = plan.Final(object);
      return !e || e->Visible.value_or(true);
    };
    const std::string name = std::string(c.CompactDrawing) + (c.Drawing ? " drawing" : "");
    EXPECT_EQ(printed(c.CompactDrawing), !c.Drawing) << name;
    EXPECT_EQ(Visible(plan, "PageDrawing"), c.Drawing) << name;
    EXPECT_FALSE(printed(c.CompactWiring)) << name;
    EXPECT_EQ(Visible(plan, "PageWiring"), c.Wiring) << name;
  }
}

TEST_F(DataSheetPlanTest, OctavesOnlyWithAFixedPoint) {
  options_.OctaveBands = true;
  EXPECT_FALSE(Visible(Plan(), "PageOctaves"));
  source_.Arretiert = true;
  EXPECT_TRUE(Visible(Plan(), "PageOctaves"));
}

TEST_F(DataSheetPlanTest, FanGridLimitsAndRails) {
  TDataSheetPlan plan;
  TFGData g;
  g.RailSystem = rasBoth;
  PlanFanGridCheck(g, "", "MemoWarnAddress", plan);
  EXPECT_FALSE(Visible(plan, "MemoWarnAddress"));
  EXPECT_FALSE(Visible(plan, "FG_minWidth"));
  g.RailSystem = rasOnlyTop;
  plan = {};
  PlanFanGridCheck(g, "", "MemoWarnAddress", plan);
  EXPECT_TRUE(Visible(plan, "MemoWarnAddress"));
  EXPECT_EQ(*plan.Final("MemoCHeight")->Color, kFontRed);
  g = {};
  g.RailSystem = rasBoth;
  g.minWidth = 500;
  g.maxWidth = 1000;
  g.maxHeight = 1000;
  g.FreeWidth = 1200;
  g.FreeHeight = 900;
  plan = {};
  PlanFanGridCheck(g, "Drawing", "MemoWarnLabelDrawing", plan);
  EXPECT_TRUE(Visible(plan, "MemoWarnLabelDrawing"));
  for (const char* m :
       {"MemoTWidthDrawing", "MemoCWidthDrawing", "FG_minWidthDrawing", "FG_maxWidthDrawing"})
    EXPECT_EQ(*plan.Final(m)->Color, kFontRed) << m;
  EXPECT_EQ(*plan.Final("FG_maxHeightDrawing")->Color, kFontBlack);
  EXPECT_EQ(*plan.Final("MemoTHeightDrawing")->Color, kFontWhite);
}

// The length row prints its label only with a value beside it.
TEST_F(DataSheetPlanTest, FanGridLengthLabelOnlyWithAValue) {
  struct {
    const char* What;
    double MinWidth, FreeLength, MinLength;
    bool Shown;
  } const cases[] = {{"customer's figures without limits", 0, 0, 800, false},
                     {"customer's figures with a free length", 500, -1, 800, false},
                     {"customer's figures, the grid's length", 500, 0, 800, true},
                     {"customer's figures, no grid length", 500, 0, 0, false},
                     {"an opening", 500, 600, 0, true}};
  for (const auto& c : cases) {
    TFGData g;
    g.RailSystem = rasBoth;
    g.minWidth = c.MinWidth;
    g.FreeLength = c.FreeLength;
    g.minLength = c.MinLength;
    TDataSheetPlan plan;
    PlanFanGridCheck(g, "Drawing", "MemoWarnLabelDrawing", plan);
    EXPECT_EQ(Visible(plan, "FGLabelLengthDrawing"), c.Shown) << c.What;
  }
}

// Without a switch cabinet its band on the drawing page takes no room (else it opens an
// empty page below a full drawing).
TEST_F(DataSheetPlanTest, CabinetBandOfTheDrawingPageOnlyWithACabinet) {
  options_.Drawing = true;
  for (bool cabinet : {false, true}) {
    source_.SwitchCabinet = cabinet;
    EXPECT_EQ(Visible(Plan(), "ChildCabDrawing"), cabinet) << cabinet;
  }
}

TEST_F(DataSheetPlanTest, NominalDataRows) {
  variant_.fNenndaten.dI = 4;  // every column in its place
  TDataSheetPlan plan = Plan();
  EXPECT_FALSE(plan.HasSecondND);
  EXPECT_DOUBLE_EQ(Height(plan, "ND_f1"), kSingleRowCm);
  EXPECT_FALSE(Visible(plan, "ND_f2"));
  EXPECT_DOUBLE_EQ(Height(plan, "ChildTechData_Compact"), 1.74);
  EXPECT_DOUBLE_EQ(*plan.Final("ND_N1")->Left, 8.97);
  EXPECT_DOUBLE_EQ(*plan.Final("ND_KFact1")->Left, 12.51);
  EXPECT_DOUBLE_EQ(*plan.Final("ND_W")->Left, 17.42);
  // A second voltage without a second frequency: the frequency spans both rows.
  variant_.fNenndaten.U2 = "400";
  plan = Plan();
  EXPECT_TRUE(plan.HasSecondND);
  EXPECT_TRUE(Visible(plan, "ND_U2"));
  EXPECT_DOUBLE_EQ(Height(plan, "ND_U1"), kSingleRowCm);
  EXPECT_DOUBLE_EQ(Height(plan, "ND_f1_Detail"), kDoubleRowCm);
  EXPECT_TRUE(*plan.Final("ND_f1")->Centered);
  EXPECT_FALSE(Visible(plan, "ND_f2"));
  EXPECT_DOUBLE_EQ(Height(plan, "ChildTechnicalData"), 2.19);
  EXPECT_DOUBLE_EQ(Height(plan, "ND_W_Detail"), kDoubleRowCm);
}

// Without a current rise in either data set its column goes, and the columns right of it
// close up in every table, titles and values alike; with one they keep their places.
TEST_F(DataSheetPlanTest, ColumnsCloseUpWithoutTheCurrentRise) {
  struct {
    const char* Name;
    double FirstDI, SecondDI;
    bool Shown;
  } cases[] = {{"no current rise", 0, 0, false},
               {"current rise of the fan", 4, 0, true},
               {"current rise of the second data set", 0, 3, true}};
  source_.HasSecDS = true;
  for (const auto& c : cases) {
    variant_.fNenndaten.dI = c.FirstDI;
    source_.SecND.dI = c.SecondDI;
    const TDataSheetPlan plan = Plan();
    const double shift = c.Shown ? 0 : 12.51 - 10.72;
    EXPECT_EQ(Visible(plan, "NT_dI"), c.Shown) << c.Name;
    EXPECT_EQ(Visible(plan, "ND_dI_Detail"), c.Shown) << c.Name;
    const struct {
      const char* Memo;
      double Left;
    } columns[] = {{"NT_KFact", 12.51},       {"ND_KFact1", 12.51},     {"ND_KFact2_Detail", 12.51},
                   {"NT_Detail_IAIN", 14.16}, {"ND_IAIN_Combi", 14.16}, {"NDC_IAIN", 14.16},
                   {"NT_Combi_IP", 15.8},     {"ND_IP", 15.8},          {"NT_W", 17.42},
                   {"ND_W", 17.42},           {"ND_W_Detail", 17.42}};
    for (const auto& col : columns) {
      // an object the plan does not move stays at its template place
      const auto e = plan.Final(col.Memo);
      const double left = e && e->Left ? *e->Left : col.Left;
      EXPECT_NEAR(left, col.Left - shift, 1e-9) << c.Name << ": " << col.Memo;
    }
  }
}

TEST_F(DataSheetPlanTest, MotorId100KeepsSpeedKFactorAndWeight) {
  source_.MotorType = "IEC";
  source_.MotorID = 100;
  const TDataSheetPlan plan = Plan();
  EXPECT_FALSE(Visible(plan, "ND_U1"));
  EXPECT_FALSE(Visible(plan, "nd_ip"));
  EXPECT_DOUBLE_EQ(*plan.Final("ND_N1")->Left, 0);
  EXPECT_DOUBLE_EQ(*plan.Final("ND_KFact1")->Left, 1.96);
  EXPECT_DOUBLE_EQ(*plan.Final("ND_W")->Left, 3.73);
  EXPECT_TRUE(Visible(plan, "ND_W"));
}

TEST_F(DataSheetPlanTest, CombinedPageAndArticleColumns) {
  options_.CombiData = options_.ArticleList = options_.Price = true;
  source_.HasSecDS = true;
  source_.SecND.f2 = "60";
  const TDataSheetPlan plan = Plan();
  EXPECT_DOUBLE_EQ(Height(plan, "ChildTechData_Combi"), 2.29 + 0.53);
  EXPECT_DOUBLE_EQ(*plan.Final("NDC_U1")->Top, 0.59);
  EXPECT_EQ(plan.Final("NDC_U2")->TopOf, "ND_U2_Combi");
  EXPECT_TRUE(Visible(plan, "NDC_f2"));
  EXPECT_DOUBLE_EQ(Height(plan, "NDC_IAIN"), kDoubleRowCm);
  EXPECT_DOUBLE_EQ(Height(plan, "ND_W_Combi"), 1.53);
  EXPECT_DOUBLE_EQ(*plan.Final("Memo84")->Left, 12.8);
  EXPECT_DOUBLE_EQ(*plan.Final("Memo34")->Left, 14.4);
  EXPECT_DOUBLE_EQ(*plan.Final("MemoArtName")->Width, 10.1);
}

// --- Intersections -------------------------------------------------------------------

TEST_F(DataSheetCore, IntersectionRowsFlagWhatLiesBeyondTheMotor) {
  TOperatingPoint main, slow, fast;
  main.N = 3000, slow.N = 1000, fast.N = 2000;
  auto rows = IntersectionRows(true, true, 1500, {{&main, "BP"}, {&slow, "50 %"}, {&fast, "80 %"}});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].overMaxCurve);  // the main point never
  EXPECT_FALSE(rows[1].overMaxCurve);
  EXPECT_TRUE(rows[2].overMaxCurve);
  rows = IntersectionRows(false, true, 0, {{&main, "a", 1}, {&slow, "b", 10}, {&fast, "c", 1}});
  EXPECT_TRUE(rows[0].overMaxCurve);
  EXPECT_FALSE(rows[1].overMaxCurve);
  EXPECT_FALSE(rows[2].overMaxCurve);
  rows = IntersectionRows(false, false, 0, {{&main, "a", 1}});
  EXPECT_FALSE(rows[0].overMaxCurve);
}

// --- Variables ---------------------------------------------------------------------

class DataSheetValues : public DataSheetPlanTest {};

TEST_F(DataSheetValues, NamesAreCaseSensitiveExceptErPData) {
  EXPECT_EQ(Text(DataSheetValue(source_, "ErP_Daten")), "ERP - Daten:");
  EXPECT_EQ(Text(DataSheetValue(source_, "erp_daten")), "ERP - Daten:");
  Globals().EffRating = efFEI;
  EXPECT_EQ(Text(DataSheetValue(source_, "ERP_DATEN")), "Fan Energy Index:");
  EXPECT_EQ(Text(DataSheetValue(source_, "datasheet")), "");
  EXPECT_EQ(Text(DataSheetValue(source_, "DataSheet")), "Datenblatt");
  EXPECT_EQ(Text(DataSheetValue(source_, "Fancount")), "");
  source_.FanCount = 4;
  EXPECT_EQ(Number(DataSheetValue(source_, "Fancount")), 4);
}

TEST_F(DataSheetValues, TargetPointRoundsPressureUp) {
  source_.Arretiert = true;
  source_.OPReached = false;
  source_.TargetDp = 123.2;
  EXPECT_EQ(Number(DataSheetValue(source_, "BP_sdp_Value")), 124);
  source_.TargetDp = 120;
  EXPECT_EQ(Number(DataSheetValue(source_, "BP_sdp_Value")), 120);
  source_.OPReached = true;
  EXPECT_EQ(Text(DataSheetValue(source_, "BP_sdp_Value")), "");
  EXPECT_EQ(Text(DataSheetValue(source_, "Betriebspunkt")), "Betriebspunkt:");
}

// Without a fixed point the operating-point block has no rows: its heading says what the
// fan view says (the suite has no translation table: the texts are the keys), where it
// would leave a gap.
TEST_F(DataSheetValues, WithoutAPointTheBlockAsksForOne) {
  const struct {
    bool Fixed;
    const char* Heading;
  } cases[] = {{true, "Betriebspunkt:"}, {false, "Please select an operating point"}};
  for (const auto& c : cases) {
    source_.Arretiert = c.Fixed;
    EXPECT_EQ(Text(DataSheetValue(source_, "Betriebspunkt")), c.Heading);
  }
}

TEST_F(DataSheetValues, FanGridDimensions) {
  source_.FGDaten.FreeLength = 2000;
  source_.FGDaten.FreeWidth = 1500;
  EXPECT_EQ(Text(DataSheetValue(source_, "minWidth")), "1500 mm");
  EXPECT_EQ(Text(DataSheetValue(source_, "maxWidth")), "1630 mm");
  EXPECT_EQ(Text(DataSheetValue(source_, "maxLength")), "2130 mm");
  EXPECT_EQ(Text(DataSheetValue(source_, "ClientWidth")), "");
  source_.FGDaten.FreeLength = 0;
  source_.FGDaten.minWidth = 900;
  EXPECT_EQ(Text(DataSheetValue(source_, "ClientWidth")), "1500 mm");
  EXPECT_EQ(Text(DataSheetValue(source_, "minWidth")), "900 mm");
}

// A distance is a figure with its unit: a blank between them, as everywhere.
TEST_F(DataSheetValues, SoundDistancesStandApartFromTheirUnit) {
  variant_.TLSDaten.MyDistance = 8;
  const std::string unit = " [" + Globals().CurSoundUnit + "]";
  EXPECT_EQ(Text(DataSheetValue(source_, "LSD_Noise5m_Unit")), "5 m" + unit);
  EXPECT_EQ(Text(DataSheetValue(source_, "LSD_NoiseXm_Unit")), "8 m" + unit);
}

TEST_F(DataSheetValues, NominalDataByMotorKind) {
  ScopedFormatSettings german(GermanFormatSettings());
  TNominalData& nd = variant_.fNenndaten;
  nd.minT1 = -20, nd.FMT1 = 40;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_tR1_Value")), "-20 .. +40");
  nd.minT1 = -1000;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_tR1_Value")), "40");
  nd.FMT1 = 0;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_tR1_Value")), "-");
  nd.minT1 = -20, nd.FMT2 = 50;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_tR2_Value")), "-20 .. +50");
  variant_.FanWeight = 12.5;
  variant_.ApproWeight = true;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_W_Value")), "~12,5");
  nd.dpst1 = 150;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_KFact_Title")), "p<sub>fs,min</sub> [Pa]");
  EXPECT_EQ(Number(DataSheetValue(source_, "ND_KFact1_Value")), 150);
  source_.MotorType = "EC";
  EXPECT_EQ(Number(DataSheetValue(source_, "ND_W_Value")), 12.5);
  nd.EffClass = "IE4";
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_IAIN_Value")), "IE4");
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_IAIN_Title")), "Eff.-Klasse");
  EXPECT_EQ(Text(DataSheetValue(source_, "FanComment")), "$T_StartUpTime");
  source_.MotorType = "IEC";
  variant_.fMotordaten.PwrSystem = puHP;
  source_.MotorID = 1;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_P_Title")), "P<sub>o</sub> [HP]");
  EXPECT_EQ(Text(DataSheetValue(source_, "ID_I_Title")), "P<sub>o</sub> [BHP]");
  source_.MotorID = 100;
  source_.MaxSpeed = 2900;
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_U1_Value")), "-");
  EXPECT_EQ(Number(DataSheetValue(source_, "ND_N1_Value")), 2900);
  EXPECT_EQ(Text(DataSheetValue(source_, "ND_N_Title")), "n<sub>max</sub> [U/min]");
  EXPECT_EQ(Text(DataSheetValue(source_, "TechnischeDaten")), "Daten");
}

// The motor band prints a motor's efficiency (in per cent) and shaft diameter, and "-"
// where the motor states none (0), a catalogue's motor and an own motor alike.
TEST_F(DataSheetValues, MotorBandPrintsADashForAFigureTheMotorLacks) {
  struct TCase {
    const char* Value;
    double TMotorDaten::*Field;
    double Stated;
    double Printed;
  };
  source_.MotorType = "IEC";
  source_.MotorID = 1;
  for (const int id : {1, 100}) {
    variant_.fMotordaten.ID = id;
    for (const TCase& c : {TCase{"Mot_eta_Value", &TMotorDaten::eta, 0.867, 86.7},
                           TCase{"Mot_Shaft_Value", &TMotorDaten::DWelle, 28, 28}}) {
      SCOPED_TRACE(std::string(c.Value) + " of motor id " + std::to_string(id));
      variant_.fMotordaten.*c.Field = c.Stated;
      EXPECT_DOUBLE_EQ(Number(DataSheetValue(source_, c.Value)), c.Printed);
      variant_.fMotordaten.*c.Field = 0;
      EXPECT_EQ(Text(DataSheetValue(source_, c.Value)), "-");
    }
  }
}

TEST_F(DataSheetValues, BeltDrivePageOnlyWithItsResult) {
  source_.MotorType = "IEC";
  source_.BeltDriven = true;
  source_.MotorID = 3;
  EXPECT_EQ(Text(DataSheetValue(source_, "BD_Type_Value")), "");
  EXPECT_EQ(Text(DataSheetValue(source_, "BD_Lagerlaufzeit_Title")), "");
  source_.HasRTInfo = true;
  source_.RTInfo = {"BELTTYPE=SPZ", "BEARINGLIFE=40000"};
  EXPECT_EQ(Text(DataSheetValue(source_, "BD_Type_Value")), "SPZ");
  EXPECT_EQ(Text(DataSheetValue(source_, "BD_Lagerlaufzeit_Value")), "L<sub>h10</sub>=40000 h");
  EXPECT_EQ(Text(DataSheetValue(source_, "BD_Lagerlaufzeit_Title")), "Lagerlebendsauer");
  EXPECT_EQ(Text(DataSheetValue(source_, "BD_ArtNo_Value")), "");
}

}  // namespace
}  // namespace zephra::viewer
