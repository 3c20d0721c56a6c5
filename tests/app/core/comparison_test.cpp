#include "app/core/comparison.h"

#include <gtest/gtest.h>

#include <string>

#include "base/colors.h"
#include "base/text/format_settings.h"
#include "engine/sound_levels.h"
#include "tests/support/case_names.h"
#include "tests/support/compare_view_fixture.h"

namespace zephra::test {
namespace {

class ComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }
  static void CheckAll(TComparison& c) {
    c.FillCompareSheet();
    for (auto& r : c.Rows) r.Checked = true;
    c.ReloadCompareSheet();
  }
  static std::vector<int> Groups(const TComparison& c) {
    std::vector<int> g;
    for (const auto& r : c.Rows) g.push_back(r.Group);
    return g;
  }
};

TEST_F(ComparisonTest, UncheckingRenumbersTheDataSetsAndTheTenthFanIsBlue) {
  CompareFixture x(10);
  CheckAll(x.comparison);
  TComparison& c = x.comparison;
  ASSERT_EQ(c.Rows.size(), 10u);
  EXPECT_EQ(c.Rows[0].Caption, "Fan 1");
  EXPECT_EQ(TComparison::Color(c.Rows[9].Group), kColorBlue);
  EXPECT_EQ(TComparison::Color(c.Rows[8].Group), kColorFuchsia);
  // Characteristic curves only (no operating curves unless asked), one per fan.
  EXPECT_EQ(c.Lines.size(), 10u);
  EXPECT_EQ(c.Bars[osInlet].size(), 10u);
  EXPECT_EQ(c.Bars[osInlet][0].BarWidth, 0);

  c.Rows[1].Checked = false;
  c.Rows[3].Checked = false;
  // A checked view whose chart has no series does not use up a data set.
  x.View(5).source.Pressure.clear();
  c.ReloadCompareSheet();
  EXPECT_EQ(Groups(c), (std::vector<int>{0, -1, 1, -1, 2, -1, 3, 4, 5, 6}));
  ASSERT_EQ(c.Data.size(), 7u);
  EXPECT_EQ(c.Data[2].DataSet, 2);
  EXPECT_EQ(c.Lines[2].DataSet, 2);
  EXPECT_EQ(c.Data[2].FanName, x.View(4).source.Bezeichnung);

  // The checks survive a refill by caption.
  c.FillCompareSheet();
  EXPECT_FALSE(c.Rows[1].Checked);
  EXPECT_TRUE(c.Rows[2].Checked);
}

TEST_F(ComparisonTest, RowsCurvesAndBarsOfOneFan) {
  CompareFixture x(2);
  x.View(0).request.FanCount = 3;
  x.View(1).source.Found63Hz = false;
  x.comparison.ShowOPCurve = true;
  x.comparison.Octaves[osOutlet] = false;
  CheckAll(x.comparison);
  TComparison& c = x.comparison;
  ASSERT_EQ(c.Lines.size(), 4u);
  EXPECT_EQ(c.Lines[0].Title, "3 x WAX 250-4E");
  EXPECT_EQ(c.Lines[1].Title, "3 x WAX 250-4E (Betriebspunkt)");
  EXPECT_TRUE(c.Lines[1].OperatingCurve);
  EXPECT_EQ(c.Data[0].FanName, "3 x WAX 250-4E 3~400V");
  EXPECT_EQ(c.Data[0].Texts,
            (std::vector<std::string>{"3 x WAX 250-4E 3~400V", "A-WAX 250-4E", "3x400V 50Hz",
                                      "500 m\u00b3/h", "30 Pa", "0.25 kW", "1400 U/min", "0.5 A",
                                      "55.5 %", "1.23", "70 dB(A) LwA Ausblas"}));
  ASSERT_EQ(c.Bars[osInlet].size(), 2u);
  EXPECT_TRUE(c.Bars[osOutlet].empty());
  EXPECT_EQ(c.Bars[osInlet][0].BarWidth, 20);
  EXPECT_EQ(c.Bars[osInlet][0].Values, (std::array<double, 9>{70, 51, 55, 60, 63, 64, 62, 58, 50}));
  EXPECT_EQ(c.Bars[osInlet][1].Values[1], 0);  // no 63 Hz value found

  // A fixed motor takes the last curve of tag 10; without tags the widest curve.
  x.View(0).source.MotorID = 1;
  x.View(0).source.Pressure.push_back({10, {{0, 1}, {7, 0}}});
  x.View(1).source.Pressure = {
      {7, {{0, 1}, {50, 0}}}, {8, {{0, 1}, {90, 0}}}, {9, {{0, 2}, {90, 0}}}};
  c.ShowOPCurve = false;
  c.ReloadCompareSheet();
  ASSERT_EQ(c.Lines.size(), 2u);
  EXPECT_EQ(c.Lines[0].Points.back().X, 7);
  EXPECT_EQ(c.Lines[1].Points.front().Y, 1);
}

// The total bar shows the total as the fan view's sound table and the data sheet do: the
// nearest whole number, a half to the even one (99.6 shows 100, never cut to 99), as the
// bands.
struct TotalBarCase {
  const char* Name;
  double Total, Band;
  double ShownTotal, ShownBand;
};

class ComparisonTotalBarTest : public ComparisonTest,
                               public ::testing::WithParamInterface<TotalBarCase> {};

TEST_P(ComparisonTotalBarTest, TotalAndBandsRoundToTheNearest) {
  const TotalBarCase& t = GetParam();
  CompareFixture x(1);
  x.View(0).source.OP.OctavesIN.Total = t.Total;
  x.View(0).source.OP.OctavesIN.Oct1kHz = t.Band;
  CheckAll(x.comparison);
  ASSERT_EQ(x.comparison.Bars[osInlet].size(), 1u);
  const auto& bars = x.comparison.Bars[osInlet][0].Values;
  EXPECT_EQ(bars[0], t.ShownTotal);
  EXPECT_EQ(bars[0], ShownSoundLevel(t.Total));
  EXPECT_EQ(bars[5], t.ShownBand);
}

INSTANTIATE_TEST_SUITE_P(Totals, ComparisonTotalBarTest,
                         ::testing::Values(TotalBarCase{"Low", 70.4, 63.4, 70, 63},
                                           TotalBarCase{"HighFraction", 99.6, 93.6, 100, 94},
                                           TotalBarCase{"Half", 99.5, 93.5, 100, 94},
                                           // a half goes to the even number, as in the table
                                           TotalBarCase{"HalfToEven", 98.5, 92.5, 98, 92},
                                           TotalBarCase{"Whole", 100, 93, 100, 93}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ComparisonTest, ViewWithoutFixedPointGivesNameArticleAndVoltageOnly) {
  CompareFixture x(1);
  x.View(0).request.Arretiert = false;
  CheckAll(x.comparison);
  ASSERT_EQ(x.comparison.Data.size(), 1u);
  EXPECT_FALSE(x.comparison.Data[0].HaveOP);
  EXPECT_EQ(x.comparison.Data[0].Texts.size(), 3u);
  EXPECT_EQ(x.comparison.Data[0].OPData.Vol, 0);
  for (const auto& b : x.comparison.Bars) EXPECT_TRUE(b.empty());
}

// A fan without a fixed point says so as the fan view does, and gives no octave chart
// (an empty 0..10 dB chart tells nothing); beside a fan with a point the charts show that
// fan's bars, each side with levels that is switched on.
TEST_F(ComparisonTest, FanWithoutAPointAsksForOneAndDrawsNoEmptyChart) {
  CompareFixture x(2);
  x.View(0).request.Arretiert = false;
  TComparison& c = x.comparison;
  c.Translate = [](const std::string& s) { return "<" + s + ">"; };
  c.Octaves[osOutlet] = false;
  c.FillCompareSheet();
  c.Rows[0].Checked = true;
  c.ReloadCompareSheet();
  ASSERT_EQ(c.Data.size(), 1u);
  EXPECT_EQ(c.Data[0].NoPoint, "<Please select an operating point>");
  for (const TOctaveSide side : {osInlet, osOutlet, osCasing})
    EXPECT_FALSE(c.OctaveChartShown(side)) << side;

  c.Rows[1].Checked = true;
  c.ReloadCompareSheet();
  ASSERT_EQ(c.Data.size(), 2u);
  EXPECT_EQ(c.Data[1].NoPoint, "");
  EXPECT_TRUE(c.OctaveChartShown(osInlet));
  EXPECT_FALSE(c.OctaveChartShown(osOutlet)) << "switched off";
  EXPECT_FALSE(c.OctaveChartShown(osCasing)) << "no fan has casing levels";
}

// Every fan with a fixed point has its point marked on the pressure chart, at 0 Pa and at
// no airflow too, where no system curve runs through it; a fan without a fixed point
// has no mark.
TEST_F(ComparisonTest, FixedPointsAreMarkedAtZeroPascalAndAtNoAirflow) {
  CompareFixture x(4);
  x.View(0).source.OP.dp = 0;   // 500 m³/h at 0 Pa
  x.View(1).source.OP.Vol = 0;  // no airflow at 60 Pa
  x.View(3).request.Arretiert = false;
  CheckAll(x.comparison);
  const std::vector<TComparePointMark> marks = x.comparison.PointMarks();
  ASSERT_EQ(marks.size(), 3u);
  const struct {
    double Vol, dp;
    bool Curve;
  } expected[] = {{500, 0, false}, {0, 60, false}, {1500, 90, true}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(marks[i].DataSet, i);
    EXPECT_EQ(marks[i].At.X, expected[i].Vol);
    EXPECT_EQ(marks[i].At.Y, expected[i].dp);
    EXPECT_EQ(!marks[i].Curve.empty(), expected[i].Curve);
  }
}

TEST_F(ComparisonTest, NoViewsGiveEmptyListsAndTheMouseDoesNothing) {
  CompareFixture x(0);
  CheckAll(x.comparison);
  EXPECT_TRUE(x.comparison.Rows.empty());
  EXPECT_TRUE(x.comparison.Lines.empty());
  int asked = 0;
  x.comparison.AskPoint = [&](TPointEntry&) { return ++asked, true; };
  x.comparison.MouseMove(100, 100);
  x.comparison.LeftClick(100, 100);
  x.comparison.RightClick(100, 100);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(x.comparison.CompareArretiert);
  EXPECT_EQ(x.comparison.cVol, 0);
}

TEST_F(ComparisonTest, BeltDriveBlocksTheMouseButTheEntryStillSetsThePoint) {
  CompareFixture x(2);
  x.View(1).source.BeltDrive = true;
  CheckAll(x.comparison);
  TComparison& c = x.comparison;
  EXPECT_FALSE(c.AllowCompareOP);
  c.MouseMove(400, 20);
  c.LeftClick(400, 20);
  EXPECT_EQ(x.View(0).Count("SetOPPoint"), 0);
  // the entry as asked, answered with the texts typed
  TPointEntry seen;
  const auto typed = [&seen](std::string vol, std::string dp) {
    return [&seen, vol, dp](TPointEntry& e) {
      seen = e;
      e.Vol = vol;
      e.dp = dp;
      return true;
    };
  };
  c.AskPoint = typed("1234", "56.4");
  c.RightClick(432.19, 21.987);
  EXPECT_EQ(seen.Vol, "432");
  EXPECT_EQ(seen.dp, "22");
  EXPECT_EQ(seen.AirflowUnit, "m\u00b3/h");
  EXPECT_TRUE(c.CompareArretiert);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(x.View(i).request.OPVol, 1234);
    EXPECT_EQ(x.View(i).request.OPdp, 56);
    EXPECT_EQ(x.View(i).Count("SetOPPoint"), 1);
  }
  // A text that is no number changes nothing.
  c.AskPoint = [](TPointEntry& e) { return e.Vol = "abc", true; };
  c.RightClick(1, 1);
  EXPECT_EQ(x.View(0).request.OPVol, 1234);
  // In German figures the entry starts grouped as the program shows figures and takes a
  // grouped figure typed as the program reads figures.
  ScopedFormatSettings comma(GermanFormatSettings());
  c.AskPoint = typed("2.000", "56,4");
  c.RightClick(13022.4, 1780.2);
  EXPECT_EQ(seen.Vol, "13.022");
  EXPECT_EQ(seen.dp, "1.780");
  EXPECT_EQ(c.cVol, 2000);
  EXPECT_EQ(c.cdp, 56.4);
}

TEST_F(ComparisonTest, MouseFollowsUntilAClickFixesThePoint) {
  CompareFixture x(1);
  x.View(0).request.Arretiert = false;
  CheckAll(x.comparison);
  TComparison& c = x.comparison;
  c.MouseMove(-5, 33.4);
  EXPECT_EQ(x.View(0).request.OPVol, 0);
  EXPECT_EQ(x.View(0).request.OPdp, 33);
  EXPECT_TRUE(x.View(0).request.Arretiert);
  c.LeftClick(500, 40);
  EXPECT_TRUE(c.CompareArretiert);
  c.MouseMove(700, 40);
  EXPECT_EQ(x.View(0).request.OPVol, 500);
  c.LeftClick(600, 40);
  EXPECT_FALSE(c.CompareArretiert);
  EXPECT_EQ(c.SystemCurveColor(), kColorBlack);
}

struct RoundCase {
  const char* name;
  int unit;
  double vol, dp, wantVol, wantDp;
};
class CommonPointRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(CommonPointRounding, PerUnitSystem) {
  const RoundCase& t = GetParam();
  const TdblPoint p = RoundCommonPoint(t.unit, t.vol, t.dp);
  EXPECT_DOUBLE_EQ(p.X, t.wantVol);
  EXPECT_DOUBLE_EQ(p.Y, t.wantDp);
}

INSTANTIATE_TEST_SUITE_P(
    Comparison, CommonPointRounding,
    ::testing::Values(RoundCase{"m3h and Pa whole", 0, 1234.5, 56.49, 1235, 56},
                      RoundCase{"cfm and inWG three digits, whole part kept", 1, 1234.6, 0.23456,
                                1235, 0.235},
                      RoundCase{"ls three digits and Pa whole", 2, 345.67, 56.5, 346, 57}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(ComparisonSystemCurve, SixteenPointsOnTheParabola) {
  TCompareOP op;
  op.Vol = 1500, op.dp = 300;
  const auto points = TComparison::SystemCurve(op);
  ASSERT_EQ(points.size(), 16u);
  EXPECT_EQ(points.front().X, 0);
  EXPECT_DOUBLE_EQ(points[5].X, 500);
  EXPECT_DOUBLE_EQ(points[5].Y, 300.0 / 9);
  EXPECT_DOUBLE_EQ(points.back().Y, 300);
  op.dp = 0;
  EXPECT_TRUE(TComparison::SystemCurve(op).empty());
}

}  // namespace
}  // namespace zephra::test
