// The curve page's core: axis scaling, the series drawn from the engine, the
// operating-point and sound display, the overlays in axis values and the pointer and
// key logic of the pressure chart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "engine/def_areas.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/sound_levels.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/case_names.h"
#include "tests/support/fan_charts_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/zephra_test_access.h"
#include "viewer/core/datasheet_source.h"

namespace zephra::viewer {
namespace {

using test::TChartsOnFan;
using zephra::test::CaseName;
using zephra::test::SampleTranslations;

TChartSeries Series(std::vector<TChartPoint> points, int tag = 0) {
  TChartSeries s;
  s.Tag = tag;
  s.Points = std::move(points);
  return s;
}

// ---- Axes ------------------------------------------------------------------------

struct NiceCase {
  double value, unit, expected;
};
class RoundUpNiceTest : public ::testing::TestWithParam<NiceCase> {};
TEST_P(RoundUpNiceTest, RoundsUpToARoundMultipleOfTheUnit) {
  EXPECT_DOUBLE_EQ(RoundUpNice(GetParam().value, GetParam().unit), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Examples, RoundUpNiceTest,
                         ::testing::Values(NiceCase{3.42, 0.1, 3.6}, NiceCase{480, 10, 480},
                                           NiceCase{612, 10, 650}, NiceCase{87000, 1000, 90000},
                                           NiceCase{14, 1, 14}),
                         [](const auto& info) {
                           return CaseName(std::to_string(info.param.value));
                         });

TEST(ChartAxes, MaximumAndIncrementOfTheExamples) {
  TChart chart;
  chart.Series.push_back(Series({{0, 0}, {9.87, 1000}}));
  EXPECT_DOUBLE_EQ(AxisMaximumX(chart), 10);
  EXPECT_DOUBLE_EQ(AxisIncrement(false, 0, 10), 1);
  EXPECT_DOUBLE_EQ(AxisMaximumY(chart), 1000);
  EXPECT_DOUBLE_EQ(AxisIncrement(false, 0, 1000), 100);
}

TEST(ChartAxes, PowersOfTenTakeTheHigherMagnitudeForTheMaximumAndTheLowerForTheIncrement) {
  // maximum: below-bounds, so 10 has unit 1 (q 10); increment: at-most bounds, so
  // d = 10 has unit 0.1, m = 100 and the increment 10 x 0.1
  for (double v : {10.0, 100.0, 1000.0, 10000.0, 100000.0}) {
    TChart chart;
    chart.Series.push_back(Series({{v, v}}));
    EXPECT_DOUBLE_EQ(AxisMaximumX(chart), v) << v;
    EXPECT_DOUBLE_EQ(AxisIncrement(false, 0, v), v / 10) << v;
  }
  EXPECT_DOUBLE_EQ(AxisIncrement(false, 0, 10.5), 2);  // l 1, m 10.5
}

TEST(ChartAxes, OnlyParabolasOrEmptySeriesGiveZero) {
  TChart none;
  EXPECT_EQ(AxisMaximumY(none), 0);
  TChart parabolas;
  parabolas.Series.push_back(Series({{100, 500}}, kTagParabola));
  parabolas.Series.push_back(Series({}));
  EXPECT_EQ(AxisMaximumX(parabolas), 0);
  EXPECT_EQ(AxisMaximumY(parabolas), 0);
  // the operating-point series count
  parabolas.Series.push_back(Series({{30, 40}}, kTagSystemCurve));
  EXPECT_EQ(AxisMaximumY(parabolas), 40);
}

TEST(ChartAxes, LogarithmicIncrementAndMinimum) {
  EXPECT_DOUBLE_EQ(LogAxisIncrement(0, 5000), 600);
  EXPECT_DOUBLE_EQ(AxisIncrement(true, 0, 5000), 600);
  TChart chart;
  chart.Series.push_back(Series({{37, 37}, {5000, 5000}}));
  chart.Series.push_back(Series({{0.01, 0.01}}, kTagParabola));  // not counted
  EXPECT_DOUBLE_EQ(AxisMinimumX(chart, true), 10);
  EXPECT_DOUBLE_EQ(AxisMinimumY(chart, false), 0);
  chart.Series.push_back(Series({{0.5, 0}}));
  // not below a thousandth of the power of ten under the maximum (1000)
  EXPECT_DOUBLE_EQ(AxisMinimumX(chart, true), 1);
  TChart empty;
  EXPECT_EQ(AxisMinimumX(empty, true), 0);
}

// ---- Series from the engine ----------------------------------------------------

int CurveSeriesCount(const TChart& chart) {
  return static_cast<int>(std::count_if(chart.Series.begin(), chart.Series.end(),
                                        [](auto& s) { return s.Tag < kTagParabola; }));
}

TEST(ChartSeriesOnFan, OneSeriesPerVisibleCurveOnEveryChartAndOneParabolaPerBPArea) {
  TChartsOnFan f("WAX 250-4E");
  const TChart& pres = f.Charts.Chart(TChartId::Pres);
  const int curves = CurveSeriesCount(pres);
  ASSERT_GT(curves, 0);
  for (TChartId id : kViewCharts) EXPECT_EQ(CurveSeriesCount(f.Charts.Chart(id)), curves);
  const TChartSeries& first = pres.Series.back();
  EXPECT_EQ(pres.Bottom.Title, "qV [m\u00b3/h]");
  EXPECT_GT(pres.Bottom.Maximum, 0);
  // WAX has one "BP" area: one red parabola on the pressure chart
  int parabolas = 0;
  for (const TChartSeries& s : pres.Series)
    if (s.Tag == kTagParabola) {
      ++parabolas;
      EXPECT_EQ(s.Color, 0x0000FF);
      for (const TChartPoint& p : s.Points) {
        EXPECT_LE(p.X, pres.Bottom.Maximum);
        EXPECT_LE(p.Y, 1.2 * pres.Left.Maximum);
      }
    }
  EXPECT_EQ(parabolas, 1);
  (void)first;
  // a second "BP" area: two on each chart; none without
  TDefArea& second = f.Engine.DefinedAreas->AddItem();
  second.Variante = "BP";
  second.Points.push_back({pres.Bottom.Maximum * 0.9, pres.Left.Maximum * 0.05});
  TDefArea& flat = f.Engine.DefinedAreas->AddItem();  // no parabola without a rise
  flat.Variante = "BP";
  flat.Points.push_back({0, 10});
  f.Charts.DrawCurves();
  for (TChartId id : {TChartId::Pres, TChartId::SecondDS}) {
    const TChart& c = f.Charts.Chart(id);
    EXPECT_EQ(std::count_if(c.Series.begin(), c.Series.end(),
                            [](auto& s) { return s.Tag == kTagParabola; }),
              id == TChartId::Pres ? 2 : 0)
        << ChartName(id);  // the print chart has no axis range without second data set
  }
}

// A sound curve only where the curve's sound data give a level: a curve without sound
// points draws none (WAX 250-4E's 85 V curve), and no sound curve gets a point at 0 dB,
// in any unit system (ANX 355-EC in cfm).
struct SoundCurveCase {
  const char* what;
  const char* vTyp;
  TUnitSystem units;
  bool silentCurve;  // the fan has a shown curve without sound points
};

void PrintTo(const SoundCurveCase& c, std::ostream* os) { *os << c.what; }

class SoundCurveTest : public ::testing::TestWithParam<SoundCurveCase> {};

TEST_P(SoundCurveTest, OnlyWhereTheCurvesSoundDataGiveALevel) {
  const SoundCurveCase& c = GetParam();
  TChartsOnFan f(c.vTyp);
  f.Engine.SetUnitSystem(c.units);  // loaded again in these units, as the view does
  f.Engine.LoadData(c.vTyp, "50Hz", 0);
  f.Engine.SetVarIndex(0);
  f.Charts.DrawCurves();
  f.FixAt(0.5, 0.4);
  int silent = 0, sounded = 0;
  for (const TChartSeries& s : f.Charts.Chart(TChartId::Noise).Series) {
    if (s.Tag == kTagParabola || s.Tag == kTagSystemCurve) continue;
    for (const TChartPoint& p : s.Points) EXPECT_GT(p.Y, 0) << s.LegendTitle << " at " << p.X;
    if (s.Tag == kTagOPCurve) continue;  // the operating point's own curve
    // the series' curve in the normal, fixed-voltage or info set
    const TKvCurve* curve = nullptr;
    for (TCurveType type : {ctNormal, ctFixedVoltage, ctInfo}) {
      f.Engine.SetCurveType(type);
      for (int i = 0; curve == nullptr && i < f.Engine.CurveCount(); ++i) {
        f.Engine.SetCurveIndex(i);
        if (f.Engine.CurCurve()->CurveLegend == s.LegendTitle) curve = f.Engine.CurCurve();
      }
      if (curve != nullptr) break;
    }
    f.Engine.SetCurveType(ctNormal);
    ASSERT_NE(curve, nullptr) << s.LegendTitle;
    if (curve->NoiseData.Count() == 0) {
      ++silent;
      EXPECT_TRUE(s.Points.empty()) << s.LegendTitle << " has no sound points";
    } else {
      ++sounded;
    }
  }
  EXPECT_GT(sounded, 0);
  EXPECT_EQ(silent > 0, c.silentCurve);
}

INSTANTIATE_TEST_SUITE_P(
    Fans, SoundCurveTest,
    ::testing::Values(SoundCurveCase{"WAX metric", "WAX 250-4E", usMetric, true},
                      SoundCurveCase{"ANX cfm", "ANX 355-EC", usImperial, false}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(ChartSeriesOnFan, CurvesStopAtTheirExitFromThePermittedRange) {
  TChartsOnFan f("WAX 250-4E");
  // every pressure curve: the points inside the "BP" limit, one outside at most at
  // either end
  for (const TChartSeries& s : f.Charts.Chart(TChartId::Pres).Series) {
    if (s.Tag >= kTagParabola || s.Points.size() < 3) continue;
    int outside = 0;
    for (size_t i = 1; i + 1 < s.Points.size(); ++i)
      if (!f.Engine.CheckDefAreas(s.Points[i].X, s.Points[i].Y, true)) ++outside;
    EXPECT_EQ(outside, 0) << s.LegendTitle;
  }
}

TEST(ChartSeriesOnFan, StarDeltaPicksTheCurveSetAndTheInfoCurves) {
  TChartsOnFan f("WAX 250-4E");
  const int normal = CurveSeriesCount(f.Charts.Chart(TChartId::Pres));
  f.Engine.SetCurveType(ctFixedVoltage);
  const bool hasFixed = f.Engine.CurveType() == ctFixedVoltage;
  f.Charts.FixedVoltage = true;
  f.Charts.DrawCurves();
  f.Engine.SetCurveType(ctFixedVoltage);
  int expected = 0;
  for (int i = 0; i < f.Engine.CurveCount(); ++i) {
    f.Engine.SetCurveIndex(i);
    expected += f.Engine.CurCurve()->Visible ? 1 : 0;
  }
  f.Engine.SetCurveType(ctInfo);
  for (int i = 0; i < f.Engine.CurveCount(); ++i) {
    f.Engine.SetCurveIndex(i);
    const TKvCurve* c = f.Engine.CurCurve();
    expected += c->Visible && c->FixedVoltage ? 1 : 0;
  }
  EXPECT_EQ(CurveSeriesCount(f.Charts.Chart(TChartId::Pres)), expected);
  if (hasFixed) {
    EXPECT_NE(expected, normal);
  }
}

TEST(ChartSeriesOnFan, ArchivedFanShowsTheCaptionAndNoCurvesWithoutLineField) {
  TChartsOnFan f("WAX 200-4E");
  EXPECT_TRUE(f.Charts.LabelArchivated);
  TZephraTestAccess(f.Engine).Archived() = true;
  f.Engine.LineField().Clear();
  f.Engine.FixedLF().Clear();
  f.Engine.InfoLF().Clear();
  f.Charts.DrawCurves();
  EXPECT_TRUE(f.Charts.LabelArchivated);
  EXPECT_EQ(CurveSeriesCount(f.Charts.Chart(TChartId::Pres)), 0);
}

TEST(ChartSeriesOnFan, SecondDataSetGoesOnItsOwnChart) {
  TChartsOnFan f("DRHE 200-EC");
  ASSERT_TRUE(f.Engine.HasSecDS(false));
  const TChart& second = f.Charts.Chart(TChartId::SecondDS);
  const auto purple = std::count_if(second.Series.begin(), second.Series.end(),
                                    [](auto& s) { return s.Color == 0x800080; });
  EXPECT_GT(purple, 0);
  for (const TChartSeries& s : second.Series)
    if (s.Color == 0x800080) {
      EXPECT_NE(s.LegendTitle.find(" / " + f.Engine.SecDataSet().Frequenz), std::string::npos);
      EXPECT_FALSE(s.Points.empty());
    }
  EXPECT_GT(second.Bottom.Maximum, 0);
}

// ---- Operating point and sound display -----------------------------------------

TEST(OPDisplay, FaceVelocityOfAFanGridInEveryUnitSystem) {
  TChartsOnFan f("VELSTRA RF 250-EC");
  TFGData grid;
  grid.FreeWidth = 2000, grid.FreeHeight = 1000;
  f.Charts.FGDaten = &grid;
  TOperatingPoint& op = f.Engine.MainOP();
  op.Vol = 36000;
  f.Charts.ShowOPValues();
  EXPECT_EQ(f.Charts.Labels().LFiller_1, "v<sub>AB</sub>=5.00 m/s");
  grid.GeoSystem = gsinch;
  grid.FreeWidth = 2000 / 25.4, grid.FreeHeight = 1000 / 25.4;
  f.Charts.ShowOPValues();
  EXPECT_EQ(f.Charts.Labels().LFiller_1, "v<sub>AB</sub>=5.00 m/s");
  f.Engine.SetUnitSystem(uslsPA);
  op.Vol = 10000;
  f.Charts.ShowOPValues();
  EXPECT_EQ(f.Charts.Labels().LFiller_1, "v<sub>AB</sub>=5.00 m/s");
  f.Engine.SetUnitSystem(usImperial);
  op.Vol = 21189;  // 36000 m³/h: 16.4 ft/s
  f.Charts.ShowOPValues();
  EXPECT_EQ(f.Charts.Labels().LFiller_1, "v<sub>AB</sub>=16.4 ft/s");
  f.Charts.FGDaten = nullptr;
  f.Charts.ShowOPValues();
  EXPECT_EQ(f.Charts.Labels().LFiller_1, "");
}

TEST(OPDisplay, EfficiencyRowFollowsTheRatingSetting) {
  TChartsOnFan f("ANX 355-EC");
  f.Charts.Settings.EffRating = 0;
  f.Charts.ShowOPValues();
  if (f.Engine.rMainOP().SFP > 0) {
    EXPECT_EQ(f.Charts.Labels().LTitle_SFP, " SFP:");
  }
  f.Charts.Settings.EffRating = 2;
  f.Charts.ShowOPValues();
  if (f.Engine.rMainOP().etaNCC > 0) {
    EXPECT_EQ(f.Charts.Labels().LTitle_SFP, " NCC:");
    EXPECT_EQ(f.Charts.Labels().LUnit_SFP, " %");
  } else {
    EXPECT_EQ(f.Charts.Labels().LTitle_SFP, "");
  }
}

// The efficiency row beside the values by the rating setting, from the point's SFP,
// FEI and NCC efficiency (rounded as the engine rounds them); a value not above 0
// empties the row.
struct EffRowCase {
  const char* name;
  int rating;
  double sfp, fei, ncc;
  const char* title;
  const char* unit;
  const char* value;
};
class EfficiencyRowTest : public ::testing::TestWithParam<EffRowCase> {};
TEST_P(EfficiencyRowTest, ShowsTheRatedValueWithItsTitleAndUnit) {
  const EffRowCase& c = GetParam();
  TChartsOnFan f("WAX 250-4E");
  f.Charts.Settings.EffRating = c.rating;
  TOperatingPoint& op = f.Engine.MainOP();
  op.SFP = c.sfp, op.FEI = c.fei, op.etaNCC = c.ncc;
  f.Charts.ShowOPValues();
  const TOPValueLabels& l = f.Charts.Labels();
  EXPECT_EQ(l.LTitle_SFP, c.title);
  EXPECT_EQ(l.LUnit_SFP, c.unit);
  EXPECT_EQ(l.LValue_SFP, c.value);
}
INSTANTIATE_TEST_SUITE_P(
    OPDisplay, EfficiencyRowTest,
    ::testing::Values(EffRowCase{"SFP", 0, 1234, 1.07, 61.2, " SFP:", " Ws/m³", "1234 "},
                      EffRowCase{"FEI", 1, 1234, 1.074, 61.2, " FEI:", "", "1.07 "},
                      EffRowCase{"FEIOfZero", 1, 1234, 0, 61.2, "", "", ""},
                      EffRowCase{"NCC", 2, 1234, 1.07, 61.24, " NCC:", " %", "61.2 "},
                      EffRowCase{"NCCOfZero", 2, 1234, 1.07, 0, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OPDisplay, SoundTableAndOctaveBars) {
  TChartsOnFan f("WAX 250-4E");
  TSoundData& sound = TZephraTestAccess(f.Engine).SoundAW();
  TSoundData& nw = TZephraTestAccess(f.Engine).SoundNW();
  for (TSoundData* d : {&sound, &nw}) {
    d->OctIN.Loaded = d->OctOUT.Loaded = d->OctCAS.Loaded = true;
    d->OctIN.Oct63Hz = -1000;
    d->OctOUT.Oct63Hz = 55.4;
    d->OctCAS.Oct63Hz = 0;
    d->OctIN.Total = 84.9;
    d->OctIN.Oct125Hz = 70.5;  // half to even
  }
  // the table shows the point's spectra, fixed or not
  TOperatingPoint& op = f.Engine.MainOP();
  op.Lw = 84.9;
  op.OctavesIN = sound.OctIN;
  op.OctavesOUT = sound.OctOUT;
  op.OctavesCAS = sound.OctCAS;
  f.Charts.Arretiert = false;
  f.Charts.ShowSoundData();
  const auto& rows = f.Charts.SoundRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], "85");  // the nearest whole number, never cut
  EXPECT_EQ(rows[0][2], "-");
  EXPECT_EQ(rows[1][2], "55");
  EXPECT_EQ(rows[2][2], "0");  // found once, shown in later rows
  EXPECT_EQ(rows[0][3], "70");
  for (const auto& row : rows)
    for (const std::string& cell : row) EXPECT_EQ(cell.find("-1000"), std::string::npos);
  // the bands, the empty "Space", the sound-pressure caption and the two pressures
  ASSERT_EQ(rows[0].size(), 14u);
  EXPECT_EQ(rows[0][10], "");
  EXPECT_EQ(rows[0][11].find("Lp"), 0u);
  EXPECT_FALSE(rows[0][12].empty());
  const std::vector<std::string> heads = f.Charts.SoundHeads();
  ASSERT_EQ(heads.size(), 14u);
  EXPECT_EQ(heads[9], "8 kHz");
  EXPECT_EQ(heads[10], "");
  EXPECT_EQ(heads[11], "LpA");
  EXPECT_TRUE(f.Charts.f63HzFound);
  // a band without a level is "-" also in a row after the 63 Hz level was found
  op.OctavesCAS.Oct63Hz = kNoBandLevel;
  f.Charts.ShowSoundData();
  EXPECT_EQ(f.Charts.SoundRows()[2][2], "-");
  // the bars show the point's spectra; a band without a level has none
  op.OctavesIN = sound.OctIN;
  op.OctavesOUT.Loaded = false;
  op.OctavesCAS.Loaded = false;
  f.Charts.DrawOctaveCharts();
  const TOctaveChart& in = f.Charts.OctaveCharts()[0];
  ASSERT_FALSE(in.Bars.empty());
  EXPECT_EQ(in.Bars[0].X, 0);
  EXPECT_DOUBLE_EQ(in.Bars[0].Value, 85);
  EXPECT_EQ(in.Bars[1].X, 3) << "no bar at 63 Hz";
  EXPECT_EQ(in.BarWidth, 50);
  EXPECT_TRUE(f.Charts.OctaveCharts()[1].Bars.empty());
}

// A view whose point is not fixed (opened from the catalogue) shows the sound levels at
// its point, never the catalogue's levels relative to the main side; without a sound
// power at the point the cells stay empty.
TEST(OPDisplay, SoundTableOfAFreePointHoldsLevelsAtThePoint) {
  TChartsOnFan f("WAX 250-4E");
  f.Charts.Arretiert = false;
  f.Charts.CalcOP();
  const TOperatingPoint& op = f.Engine.MainOP();
  ASSERT_GT(op.Lw, 0);
  const auto& rows = f.Charts.SoundRows();
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), static_cast<size_t>(kSoundColumnCount));
    for (int c : {1, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
      if (row[c].empty()) continue;
      EXPECT_GT(std::stod(row[c]), 0) << row[0] << " column " << c;
    }
  }
  const TOctaves* first = nullptr;
  for (const TOctaves* o : {&op.OctavesIN, &op.OctavesOUT, &op.OctavesCAS})
    if (!first && o->Loaded) first = o;
  ASSERT_NE(first, nullptr);
  // the nearest whole number, a half to the even one, never cut
  EXPECT_EQ(rows[0][1], FloatToStr(std::nearbyint(first->Total)));
  EXPECT_EQ(rows[0][13], FloatToStr(std::nearbyint(first->LPx)));
  // a point the engine has no sound power for
  f.Engine.MainOP().Lw = 0;
  f.Charts.ShowSoundData();
  for (const auto& row : f.Charts.SoundRows()) {
    EXPECT_FALSE(row[0].empty());
    EXPECT_EQ(row[kSoundLpCaptionColumn].find("Lp"), 0u);
    for (int c : {1, 2, 3, 9, 10, 12, 13}) EXPECT_EQ(row[c], "") << row[0] << " column " << c;
  }
  for (const TOctaveChart& chart : f.Charts.OctaveCharts()) EXPECT_TRUE(chart.Bars.empty());
}

// The data sheet's octave table prints the levels the view's sound table shows, each
// rounded once by the same rule, a band without a level as the view's "-": ANX 355-EC
// (1000079) at 2000 m³/h and 300 Pa shows the LpA at 1 m as 79 (duct, outlet) and 67
// (casing), at 1 m and at 3 m; RRMN 400 (1000088) has no 63 Hz band, and the sheet leaves
// that column's title out.
TEST(OPDisplay, DataSheetPrintsTheSoundTablesLevels) {
  for (const auto& [type, article, motor] :
       {std::tuple{"ANX 355-EC", "1000079", 0}, std::tuple{"RRMN 400", "1000088", 1}}) {
    SCOPED_TRACE(type);
    TChartsOnFan f(type, "50Hz", motor);
    int variant = -1;
    for (int i = 0; i < f.Engine.Varianten().Count(); ++i)
      if (f.Engine.Varianten().GetItem(i)->ArtNr == article) variant = i;
    ASSERT_GE(variant, 0);
    f.Engine.SetVarIndex(variant);
    for (double distance : {1.0, 3.0}) {
      f.Engine.SetNoiseDistance(distance);
      f.Engine.SetOPVol(2000);
      f.Engine.SetOPdp(300);
      f.Charts.Arretiert = true;
      f.Charts.CalcOP();
      f.Charts.ShowSoundData();
      const auto& rows = f.Charts.SoundRows();
      TDataSheetSource sheet;
      FillDataSheetSource(f.Engine, nullptr, true, sheet);
      ASSERT_EQ(sheet.Octaves.size(), rows.size());
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(sheet.f63HzFound, f.Charts.f63HzFound);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& printed = sheet.Octaves[i].Items;
        EXPECT_EQ(printed[0], rows[i][1]) << rows[i][0] << " total at " << distance << " m";
        for (int band = 1; band <= 8; ++band)
          EXPECT_EQ(printed[band], rows[i][band + 1]) << rows[i][0] << " band " << band;
        // the sheet's LpA columns, on screen after the "Space" column
        for (int column : {11, 12})
          EXPECT_EQ(printed[column], rows[i][column + 1])
              << rows[i][0] << " column " << column << " at " << distance << " m";
      }
      if (std::string(type) == "RRMN 400") {
        EXPECT_FALSE(sheet.f63HzFound);
        for (const TOctaveRow& row : sheet.Octaves) EXPECT_EQ(row.Items[1], "-") << row.Caption;
      } else if (distance == 1.0) {  // inlet, outlet and casing
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1][12], "80");
        EXPECT_EQ(rows[2][12], "68");
      }
    }
  }
}

// The sound table's captions carry the mounting word in the program language, also after
// a switch of it with the same spectra shown.
TEST(OPDisplay, CaptionsFollowTheProgramLanguage) {
  SampleTranslations translations;
  ASSERT_NE(Globals().AppLanguage, nullptr);
  TChartsOnFan f("WAX 250-4E");
  TSoundData& sound = TZephraTestAccess(f.Engine).SoundAW();
  sound.OctIN.Loaded = true;
  sound.OctIN.Mounting = "frei";
  sound.OctIN.Typ = "(frei,in)";
  f.Charts.Arretiert = false;
  const int before = Globals().ProgramLanguage;
  const struct {
    int LangID;
    const char* Side;
  } cases[] = {{1033, "(free,in)"}, {1031, "(frei,in)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.LangID);
    Globals().ProgramLanguage = c.LangID;
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(c.LangID));
    f.Charts.ShowSoundData();
    ASSERT_FALSE(f.Charts.SoundRows().empty());
    EXPECT_NE(f.Charts.SoundRows()[0][0].find(c.Side), std::string::npos);
  }
  Globals().ProgramLanguage = before;
  Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(before));
}

TEST(OPDisplay, OctaveAxisAndLabels) {
  EXPECT_DOUBLE_EQ(OctaveAxisMaximum(85), 100);   // 10.5 -> 10
  EXPECT_DOUBLE_EQ(OctaveAxisMaximum(95), 120);   // 11.5 -> 12
  EXPECT_DOUBLE_EQ(OctaveAxisMaximum(105), 120);  // 12.5 -> 12
  EXPECT_EQ(OctaveAxisLabel(1, true), "");
  EXPECT_EQ(OctaveAxisLabel(2, true), "63");
  EXPECT_EQ(OctaveAxisLabel(9, true), "8000");
  EXPECT_EQ(OctaveAxisLabel(2, false), "125");
  EXPECT_EQ(OctaveAxisLabel(8, false), "8000");
  EXPECT_EQ(SoundCellColor(1, 3), 0xFBFBFB);
  EXPECT_EQ(SoundCellColor(2, 3), 0xEFEFEF);
  EXPECT_EQ(SoundCellColor(1, 10), 0xFFFFFF);  // "Space"
  EXPECT_EQ(SoundCellColor(2, 10), 0xFFFFFF);
}

TEST(OPDisplay, OperatingPointCurvesAndSystemCurve) {
  TChartsOnFan f("WAX 250-4E");
  const TChart& pres = f.Charts.Chart(TChartId::Pres);
  const TChartSeries* own = pres.FindTag(kTagOPCurve);
  const TChartSeries* anl = pres.FindTag(kTagSystemCurve);
  ASSERT_TRUE(own && anl);
  EXPECT_FALSE(own->Points.empty());
  EXPECT_LE(own->Points.size(), 50u);
  ASSERT_FALSE(anl->Points.empty());
  EXPECT_EQ(anl->Color, 0xFF00FF);  // fixed
  const double a = f.Engine.MainOP().AnlParabel;
  EXPECT_NEAR(anl->Points.back().Y, a * anl->Points.back().X * anl->Points.back().X, 1e-6);
  // Show_BP_Para off: computed but without colour
  f.Charts.Settings.Show_BP_Para = false;
  f.Charts.ShowOPValues();
  EXPECT_EQ(pres.FindTag(kTagSystemCurve)->Color, kNoColor);
  EXPECT_FALSE(pres.FindTag(kTagOPCurve)->Points.empty());
  // a coefficient of 10^7 or more, or a target of 0: no system curve
  f.Engine.MainOP().AnlParabel = 1e7;
  f.Charts.ShowOPValues();
  EXPECT_TRUE(pres.FindTag(kTagSystemCurve)->Points.empty());
  f.Engine.MainOP().Vol = 0;
  f.Engine.MainOP().AnlParabel = 0.001;
  f.Charts.ShowOPValues();
  EXPECT_TRUE(pres.FindTag(kTagSystemCurve)->Points.empty());
  // no point count: no system curve either (stepping by m / count would never end)
  f.Engine.MainOP().Vol = 900;
  f.Engine.SetCurvePoints(0);
  f.Charts.ShowOPValues();
  EXPECT_TRUE(pres.FindTag(kTagSystemCurve)->Points.empty());
}

// The curve page keeps what a moving point does not change (the samples of the curves
// the point ran on, the sound tables); each step of a walk over the chart (points on
// one curve and between curves, points met before, fixing the point, a new sound
// distance) must show what a page made at that step shows.
struct WalkCase {
  const char* name;
  const char* vtyp;
};
class PreviewWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PreviewWalkTest, EveryStepShowsWhatAFreshPageShows) {
  TChartsOnFan f(GetParam().vtyp);
  f.Charts.Arretiert = false;
  const TChart& pres = f.Charts.Chart(TChartId::Pres);
  const double xmax = pres.Bottom.Maximum, ymax = pres.Left.Maximum;
  struct TStep {
    double x, y;
    bool fixed = false;
    double distance = -1;  // a new sound distance first
  };
  const TStep steps[] = {{0.3, 0.6}, {0.45, 0.35},         {0.7, 0.6},         {0.3, 0.6},
                         {0.5, 0.2}, {0.45, 0.35},         {0.6, 0.5, true},   {0.6, 0.5},
                         {0.8, 0.1}, {0.3, 0.6, false, 5}, {0.3, 0.6, true, 8}};
  int step = 0;
  for (const TStep& s : steps) {
    SCOPED_TRACE(step++);
    if (s.distance >= 0) f.Engine.SetNoiseDistance(s.distance);
    f.Charts.Arretiert = s.fixed;
    f.Engine.SetOPVol(xmax * s.x);
    f.Engine.SetOPdp(ymax * s.y);
    f.Charts.CalcOP();
    TFanViewCharts fresh(f.Engine, f.Host, f.Timer);
    fresh.Arretiert = s.fixed;
    fresh.ShowOPValues();
    for (TChartId id : kCurveCharts) {
      SCOPED_TRACE(ChartName(id));
      for (int tag : {kTagOPCurve, kTagSystemCurve}) {
        const TChartSeries* shown = f.Charts.Chart(id).FindTag(tag);
        const TChartSeries* made = fresh.Chart(id).FindTag(tag);
        ASSERT_EQ(shown == nullptr, made == nullptr);
        if (!shown) continue;
        ASSERT_EQ(shown->Points.size(), made->Points.size());
        for (size_t i = 0; i < made->Points.size(); ++i) {
          EXPECT_EQ(shown->Points[i].X, made->Points[i].X);
          EXPECT_EQ(shown->Points[i].Y, made->Points[i].Y);
        }
      }
    }
    EXPECT_EQ(f.Charts.SoundRows(), fresh.SoundRows());
    EXPECT_EQ(f.Charts.ConnSoundRows(), fresh.ConnSoundRows());
    EXPECT_EQ(f.Charts.f63HzFound, fresh.f63HzFound);
    for (int side = 0; side < 3; ++side) {
      const TOctaveChart &a = f.Charts.OctaveCharts()[side], &b = fresh.OctaveCharts()[side];
      EXPECT_EQ(a.AxisMaximum, b.AxisMaximum);
      EXPECT_EQ(a.BarWidth, b.BarWidth);
      ASSERT_EQ(a.Bars.size(), b.Bars.size());
      for (size_t i = 0; i < a.Bars.size(); ++i) EXPECT_EQ(a.Bars[i].Value, b.Bars[i].Value);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fans, PreviewWalkTest,
                         ::testing::Values(WalkCase{"voltage_steps", "WAX 250-4E"},
                                           WalkCase{"ec_field", "ANX 355-EC"},
                                           WalkCase{"second_data_set", "DRHE 200-EC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Overlays --------------------------------------------------------------------

TEST(ChartOverlays, AreaPolygonsByDefinitionAndType) {
  TChartsOnFan f("WAX 250-4E");
  TDefAreas& areas = *f.Engine.DefinedAreas;
  areas.ClearData();
  auto add = [&](const char* def, const char* typ, bool points = true) {
    TDefArea& a = areas.AddItem();
    a.Variante = "FIELD";
    a.Definition = def;
    a.FieldTyp = typ;
    a.FieldColor = 0x123456;
    if (points) a.Points = {{1, 1}, {2, 2}, {3, 1}};
  };
  add("INC", "");
  add("", "");        // outline in the colour before
  add("EXC", "ErP");  // not shown without the switch
  add("FREE", "");
  add("INC", "", false);  // no points
  std::vector<TAreaPolygon> p = f.Charts.AreaPolygons();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].Color, 0xCDFFCD);
  EXPECT_TRUE(p[0].Solid);
  EXPECT_FALSE(p[1].Solid);
  EXPECT_EQ(p[1].Color, 0xCDFFCD);
  EXPECT_EQ(p[2].Color, 0x123456);
  f.Charts.Settings.Show_ErP = true;
  f.Charts.Settings.Show_ErPAll = true;
  p = f.Charts.AreaPolygons();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[2].Color, 0xCDCDFF);
}

TEST(ChartOverlays, SoundCirclesMarkersAndTitles) {
  TChartsOnFan f("WAX 250-4E");
  TChartOverlay o = f.Charts.Overlay(TChartId::Pres);
  EXPECT_EQ(o.AxisTitle, "pfs [Pa]");
  EXPECT_FALSE(o.CurveLabels.empty());
  ASSERT_FALSE(o.SoundLabels.empty());
  // radius 10 as soon as one visible value rounds to 100
  f.Engine.SetCurveType(ctNormal);
  f.Engine.SetCurveIndex(0);
  TKvCurve* c = f.Engine.CurCurve();
  int visible = -1;
  for (int n = 0; n < c->NoiseData.Count(); ++n)
    if (c->NoiseData.GetItem(n)->fVisible) visible = n;
  ASSERT_GE(visible, 0);
  const int radius = o.SoundLabels.front().Radius;
  c->NoiseData.GetItem(visible)->Noise = 99.4;
  if (radius == 8) {
    EXPECT_EQ(f.Charts.Overlay(TChartId::Pres).SoundLabels.front().Radius, 8);
  }
  c->NoiseData.GetItem(visible)->Noise = 99.6;
  EXPECT_EQ(f.Charts.Overlay(TChartId::Pres).SoundLabels.front().Radius, 10);
  // the target marker only while the target is not reached
  f.Charts.OPResult = popReached;
  EXPECT_EQ(f.Charts.Overlay(TChartId::Pres).Markers.size(), 1u);
  f.Charts.OPResult = popInTolerance;
  EXPECT_EQ(f.Charts.Overlay(TChartId::Pres).Markers.size(), 2u);
  EXPECT_EQ(f.Charts.Overlay(TChartId::StatEta).Markers.front().Size, 0.05);
  EXPECT_EQ(f.Charts.Overlay(TChartId::Speed).AxisTitle.find("[U/min]") != std::string::npos ||
                !f.Charts.Overlay(TChartId::Speed).AxisTitle.empty(),
            true);
  // partial-load points only with both switches
  f.Charts.ShowOPsInField = true;
  f.Charts.Arretiert = true;
  EXPECT_EQ(f.Charts.Overlay(TChartId::Pres).PartialLoads.size(),
            1u + static_cast<size_t>(f.Engine.OPList().Count()));
}

// ---- Pointer and keys ------------------------------------------------------------

struct KeyCase {
  const char* name;
  bool arretiert, shift, ctrl;
  bool line, system;
};
class KeyStateTest : public ::testing::TestWithParam<KeyCase> {};
TEST_P(KeyStateTest, MoveModesFollowTheKeys) {
  static TChartsOnFan f("WAX 250-4E");
  const KeyCase& k = GetParam();
  f.Charts.KeyUp();
  f.Charts.Arretiert = k.arretiert;
  f.Charts.KeyDown(k.shift, k.ctrl);
  EXPECT_EQ(f.Charts.MoveOnBPLine, k.line);
  EXPECT_EQ(f.Charts.MoveOnBPAnlage, k.system);
}
INSTANTIATE_TEST_SUITE_P(Keys, KeyStateTest,
                         ::testing::Values(KeyCase{"shift", true, true, false, true, false},
                                           KeyCase{"ctrl", true, false, true, false, true},
                                           KeyCase{"both", true, true, true, false, false},
                                           KeyCase{"free point", false, true, false, false, false}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(PointerLogic, SecondKeyClearsBothAndReleaseOrLeaveEndsTheMode) {
  TChartsOnFan f("WAX 250-4E");
  f.Charts.KeyDown(true, false);
  f.Charts.KeyDown(false, true);  // Ctrl while Shift's mode runs: stays on the line
  EXPECT_TRUE(f.Charts.MoveOnBPLine);
  EXPECT_FALSE(f.Charts.MoveOnBPAnlage);
  f.Charts.KeyDown(true, true);
  EXPECT_FALSE(f.Charts.MoveOnBPLine || f.Charts.MoveOnBPAnlage);
  f.Charts.KeyDown(false, true);
  f.Charts.MouseLeave();
  EXPECT_FALSE(f.Charts.MoveOnBPAnlage);
}

TEST(PointerLogic, LeftClickFixesAtThreeDigitsAndTheNextFrees) {
  TChartsOnFan f("WAX 250-4E");
  f.Charts.Arretiert = false;
  f.Charts.MouseDown(TMouseButton::Left, {123.456, 87.654});
  EXPECT_TRUE(f.Charts.Arretiert);
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), 123);
  EXPECT_DOUBLE_EQ(f.Engine.OPdp(), 87.7);
  EXPECT_EQ(f.Host.SetOPPoints, 1);
  f.Charts.MouseDown(TMouseButton::Left, {500, 40});
  EXPECT_FALSE(f.Charts.Arretiert);
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), 500);
}

TEST(PointerLogic, RightClickAppliesTheDialogAndItsUnitSystem) {
  TChartsOnFan f("WAX 250-4E");
  f.Charts.MoveOnBPLine = true;
  f.Host.Dialog.UnitSys = uslsPA;
  f.Host.Dialog.Airflow = "300";
  f.Host.Dialog.Pressure = "50";
  const double vol = f.Engine.OPVol();
  f.Charts.MouseDown(TMouseButton::Right, {1, 1});
  ASSERT_EQ(f.Host.DialogAsked.size(), 1u);
  EXPECT_EQ(f.Host.DialogAsked[0].Airflow, TSetOP::StartText(vol));
  EXPECT_FALSE(f.Charts.MoveOnBPLine);
  EXPECT_EQ(f.Host.Units, std::vector<int>{2});
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), 300);
  EXPECT_TRUE(f.Charts.Arretiert);
  // cancelled: nothing applied
  f.Host.DialogOK = false;
  f.Charts.MouseDown(TMouseButton::Right, {1, 1});
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), 300);
  EXPECT_EQ(f.Host.SetOPPoints, 1);
}

// A typed point the fan cannot have (neither airflow nor pressure, or beyond its curves)
// is refused with a message and changes nothing, the unit system chosen in the dialog
// included.
TEST(PointerLogic, RightClickRefusesAPointOutsideTheFansCurves) {
  TChartsOnFan f("WAX 250-4E");
  const double vol = f.Engine.OPVol(), dp = f.Engine.OPdp();
  const bool fixed = f.Charts.Arretiert;
  const struct {
    const char* Name;
    TUnitSystem Unit;
    const char *Airflow, *Pressure;
  } cases[] = {{"zero", usMetric, "0", "0"},
               {"hundred_million", usMetric, "100000000", "100"},
               {"pressure_beyond", usMetric, "500", "100000"},
               {"litres_zero", uslsPA, "0", "0"}};
  std::size_t refusals = 0;
  for (const auto& c : cases) {
    f.Host.Dialog.UnitSys = c.Unit;
    f.Host.Dialog.Airflow = c.Airflow;
    f.Host.Dialog.Pressure = c.Pressure;
    f.Charts.MouseDown(TMouseButton::Right, {1, 1});
    EXPECT_EQ(f.Host.Refusals.size(), ++refusals) << c.Name;
  }
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), vol);
  EXPECT_DOUBLE_EQ(f.Engine.OPdp(), dp);
  EXPECT_EQ(f.Charts.Arretiert, fixed);
  EXPECT_EQ(f.Host.SetOPPoints, 0);
  EXPECT_TRUE(f.Host.Units.empty());
}

// The free-blowing end typed as the catalogue gives it and as the program shows it in the
// other units (each just beyond the end the curves hold, 3539.17993 m³/h), in the units
// typed, is a point of the fan's curves, as the computation reaches it: taken, not
// refused, as is a point at no flow. The next figure shown beyond the end is refused.
TEST(PointerLogic, RightClickTakesTheEndsAsShown) {
  TChartsOnFan f("TAX 250-EC");
  const struct {
    const char* Name;
    TUnitSystem Unit;
    const char *Airflow, *Pressure;
    bool Taken;
  } cases[] = {{"m3h_end", usMetric, "3539.18", "0", true},
               {"litres_end", uslsPA, "983.11", "0", true},
               {"cfm_end", usImperial, "2083.1", "0", true},
               {"no_flow", usMetric, "0", "100", true},
               {"litres_no_flow", uslsPA, "0", "100", true},
               {"m3h_next_up", usMetric, "3540", "0", false},
               {"litres_next_up", uslsPA, "983.2", "0", false},
               {"cfm_next_up", usImperial, "2084", "0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // the view in the engine's units, as the engine is in the program
    f.Charts.Settings.UnitSys = usMetric;
    const std::size_t refusals = f.Host.Refusals.size();
    const int taken = f.Host.SetOPPoints;
    f.Host.Dialog.UnitSys = c.Unit;
    f.Host.Dialog.Airflow = c.Airflow;
    f.Host.Dialog.Pressure = c.Pressure;
    f.Charts.MouseDown(TMouseButton::Right, {1, 1});
    EXPECT_EQ(f.Host.SetOPPoints, taken + (c.Taken ? 1 : 0));
    EXPECT_EQ(f.Host.Refusals.size(), refusals + (c.Taken ? 0 : 1));
  }
}

TEST(PointerLogic, PreviewFollowsThePointerOnlyWhileFree) {
  TChartsOnFan f("WAX 250-4E");
  f.Charts.Arretiert = false;
  const TChart& pres = f.Charts.Chart(TChartId::Pres);
  const TChartPoint at{pres.Bottom.Maximum * 0.3, pres.Left.Maximum * 0.3};
  f.Charts.MouseMove(10, 10, at);
  f.Charts.MouseMove(10, 10, at);  // same pixel: no restart
  EXPECT_EQ(f.Timer.Restarts, 1);
  f.Charts.TimerMouseMoveTimer();
  EXPECT_FALSE(f.Timer.Running);
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), at.X);
  EXPECT_FALSE(f.Charts.Arretiert);
  EXPECT_EQ(f.Host.SetOPPoints, 0);
}

// A free point the pointer previews at no flow (on the pressure axis) is a point as one just
// above it: its panel shows the figures and its sound table the levels, not the empty panel
// of a fan opened without a point (PLG 400-EC at 300 Pa).
TEST(PointerLogic, AFreePointAtNoFlowShowsItsFiguresAsOneJustAboveIt) {
  TChartsOnFan f("PLG 400-EC");
  f.Charts.Arretiert = false;
  const double dp = 300;
  const auto shown = [&] {
    const TOPValueLabels& l = f.Charts.Labels();
    std::vector<bool> filled;
    for (const std::string* v : {&l.LValue_V, &l.LValue_dps, &l.LValue_n, &l.LValue_LW})
      filled.push_back(!v->empty());
    filled.push_back(!f.Charts.SoundRows().empty() && !f.Charts.SoundRows()[0][1].empty());
    return filled;
  };
  const std::vector<bool> all(5, true);
  int pixel = 0;
  for (const double vol : {1.0, 0.0}) {
    SCOPED_TRACE(vol);
    ++pixel;
    f.Charts.MouseMove(pixel, pixel, {vol, dp});
    f.Charts.TimerMouseMoveTimer();
    ASSERT_EQ(f.Engine.OPVol(), vol);
    ASSERT_EQ(f.Engine.OPdp(), dp);
    EXPECT_FALSE(f.Charts.Arretiert);
    EXPECT_TRUE(ShowsOperatingPoint(f.Engine, f.Charts.Arretiert));
    EXPECT_EQ(shown(), all);
  }
  EXPECT_EQ(f.Charts.Labels().LValue_V, "0 ");
}

TEST(PointerLogic, ShiftSlidesOnTheOwnCurveAndCtrlOnTheSystemCurve) {
  TChartsOnFan f("WAX 250-4E");
  const double a = f.Engine.MainOP().AnlParabel;
  ASSERT_GT(a, 0);
  const TChart& pres = f.Charts.Chart(TChartId::Pres);
  // Ctrl: p = k q² at the pointer's airflow
  f.Charts.KeyDown(false, true);
  const double q = RoundSignificant(3, 0, pres.Bottom.Maximum * 0.35);
  f.Charts.MouseMove(20, 20, {q, 1});
  f.Charts.TimerMouseMoveTimer();
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), q);
  EXPECT_DOUBLE_EQ(f.Engine.OPdp(), RoundSignificant(3, 0, q * q * a));
  f.Charts.KeyUp();
  // Shift: the crossing of the own curve with the parabola through the pointer
  f.Charts.KeyDown(true, false);
  const double dpOwnBefore = f.Engine.MainOP().dp;
  f.Charts.MouseMove(30, 30, {q * 0.8, dpOwnBefore * 0.6});
  f.Charts.TimerMouseMoveTimer();
  f.Engine.SetCurveIndex(-1);
  TKvCurve* own = f.Engine.CurCurve();
  ASSERT_TRUE(own);
  if (own->HasIntersection) {
    EXPECT_NEAR(f.Engine.OPVol(), own->IntersectionData.Vol, 1e-9);
  }
  EXPECT_TRUE(f.Charts.Arretiert);
}

// A point fixed at 0 Pa has the flow axis as its system curve: Ctrl slides it along
// that axis to the pointer's airflow, the pressure staying 0.
TEST(PointerLogic, CtrlSlidesAPointAtZeroPascalAlongTheFlowAxis) {
  TChartsOnFan f("WAX 250-4E");
  f.FixAt(0.3, 0);
  ASSERT_EQ(f.Engine.OPdp(), 0);
  ASSERT_GT(f.Engine.MainOP().Vol, 0);
  const TChart& pres = f.Charts.Chart(TChartId::Pres);
  const double q = RoundSignificant(3, 0, pres.Bottom.Maximum * 0.45);
  ASSERT_NE(q, f.Engine.OPVol());
  f.Charts.KeyDown(false, true);
  f.Charts.MouseMove(20, 20, {q, 50});
  f.Charts.TimerMouseMoveTimer();
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), q);
  EXPECT_EQ(f.Engine.OPdp(), 0);
  EXPECT_TRUE(f.Charts.Arretiert);
}

TEST(PointerLogic, ClickOnABeltDriveFanKeepsTheMotorAndShowsTheHint) {
  TChartsOnFan f("RBR 400", "50Hz", 3);
  ASSERT_TRUE(f.Engine.Riementrieb());
  f.Charts.MouseDown(TMouseButton::Left, {100, 100});
  EXPECT_EQ(f.Charts.LastRTMot.Baugroesse, "112M");
  EXPECT_EQ(f.Charts.LastRTMot.Polzahl, "4");
  ASSERT_EQ(f.Host.Kept.size(), 1u);
  EXPECT_EQ(f.Host.Kept[0].PNenn, 4);
  EXPECT_TRUE(f.Charts.ShowRTHint);
  EXPECT_EQ(f.Host.VariantClears, 1);
  // a fixed belt-drive point does not follow the pointer
  f.Charts.Arretiert = true;
  const double vol = f.Engine.OPVol();
  f.Charts.MouseMove(5, 5, {vol * 2, 10});
  f.Charts.TimerMouseMoveTimer();
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), vol);
}

}  // namespace
}  // namespace zephra::viewer
