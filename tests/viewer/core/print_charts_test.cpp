// The print copies of the curve page's charts: series left out while the point is free,
// pens by tag and the axes of each kind of print chart.

#include "viewer/core/print_charts.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/case_names.h"

namespace zephra::viewer {
namespace {

// A screen chart with one series per tag 0 .. 6, screen colours 0x123456 and dash-dot-dot
// operating-point series.
TChart ScreenChart() {
  TChart c;
  for (int tag = 0; tag <= 6; ++tag) {
    TChartSeries s;
    s.Tag = tag;
    s.Color = 0x123456;
    s.Width = 3;
    s.Points = {{100, 10}, {800, 400}};
    c.Series.push_back(s);
  }
  c.Bottom = {true, 10, 1000, 100, "qV"};
  c.Left = {true, 1, 500, 50, ""};
  return c;
}

struct TPen {
  int Color, Width;
  TLineStyle Style;
};
constexpr int kScreen = 0x123456;

struct TCopyCase {
  const char* What;
  TPrintChartKind Kind;
  bool Fixed;
  std::map<int, TPen> Pens;  // by tag; tags not listed are left out
};

class PrintChartCopies : public ::testing::TestWithParam<TCopyCase> {};

TEST_P(PrintChartCopies, SeriesAndPensByTag) {
  const TCopyCase& c = GetParam();
  const TChart print = PrintChartModel(ScreenChart(), c.Kind, c.Fixed, false);
  std::map<int, TPen> pens;
  for (const TChartSeries& s : print.Series) pens[s.Tag] = {s.Color, s.Width, s.Style};
  ASSERT_EQ(pens.size(), c.Pens.size());
  for (const auto& [tag, pen] : c.Pens) {
    ASSERT_TRUE(pens.count(tag)) << "tag " << tag;
    EXPECT_EQ(pens[tag].Color, pen.Color) << "tag " << tag;
    EXPECT_EQ(pens[tag].Width, pen.Width) << "tag " << tag;
    EXPECT_EQ(pens[tag].Style, pen.Style) << "tag " << tag;
  }
}

using S = TLineStyle;
const TPen kBlack{0, 1, S::Solid}, kGreyDash{0x808080, 1, S::Dash}, kThin{kScreen, 1, S::ByTag},
    kBold{kScreen, 2, S::Solid};

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintChartCopies,
    ::testing::Values(
        TCopyCase{"compact free",
                  TPrintChartKind::Compact,
                  false,
                  {{0, kBlack}, {1, kGreyDash}, {2, kBlack}, {3, kBlack}, {4, kBlack}}},
        TCopyCase{"compact fixed",
                  TPrintChartKind::Compact,
                  true,
                  {{0, kBlack},
                   {1, kGreyDash},
                   {2, kBlack},
                   {3, kBlack},
                   {4, kBlack},
                   {5, {0x0000FF, 1, S::Solid}},
                   {6, {0x0000FF, 2, S::Solid}}}},
        TCopyCase{"detail free",
                  TPrintChartKind::Detail,
                  false,
                  {{0, kThin}, {1, kThin}, {2, kThin}, {3, kThin}, {4, kBold}}},
        TCopyCase{
            "detail fixed",
            TPrintChartKind::Detail,
            true,
            {{0, kThin}, {1, kThin}, {2, kThin}, {3, kThin}, {4, kBold}, {5, kBold}, {6, kThin}}},
        TCopyCase{"extra free",
                  TPrintChartKind::Extra,
                  false,
                  {{0, kThin}, {1, kThin}, {2, kThin}, {3, kThin}, {6, kThin}}}),
    [](const auto& info) { return test::CaseName(info.param.What); });

TEST(PrintChartAxes, PressureChartsFollowTheFansScaleExtraChartsStayLinear) {
  const TChart log = PrintChartModel(ScreenChart(), TPrintChartKind::Compact, true, true);
  EXPECT_TRUE(log.Bottom.Logarithmic);
  EXPECT_TRUE(log.Left.Logarithmic);
  EXPECT_DOUBLE_EQ(log.Bottom.Minimum, 50);  // a twentieth of the maximum
  EXPECT_DOUBLE_EQ(log.Left.Minimum, 25);
  EXPECT_DOUBLE_EQ(log.Bottom.Maximum, 1000);
  EXPECT_EQ(log.Bottom.Title, "qV");
  EXPECT_GT(log.Left.Increment, 0);

  const TChart linear = PrintChartModel(ScreenChart(), TPrintChartKind::Detail, true, false);
  EXPECT_FALSE(linear.Left.Logarithmic);
  EXPECT_DOUBLE_EQ(linear.Left.Minimum, 0);
  EXPECT_DOUBLE_EQ(linear.Left.Maximum, 500);

  const TChart extra = PrintChartModel(ScreenChart(), TPrintChartKind::Extra, true, true);
  EXPECT_FALSE(extra.Bottom.Logarithmic);
  EXPECT_FALSE(extra.Left.Logarithmic);
  EXPECT_DOUBLE_EQ(extra.Bottom.Minimum, 0);
}

// The curve page prints the axis titles once, on the line under the chart: the extra
// charts carry none, the data sheet's field charts (no line under them) keep theirs.
TEST(PrintChartAxes, OnlyTheFieldChartsCarryTheirAxisTitles) {
  TChart screen = ScreenChart();
  screen.Left.Title = "pfs [Pa]";
  for (TPrintChartKind kind : {TPrintChartKind::Compact, TPrintChartKind::Detail}) {
    const TChart field = PrintChartModel(screen, kind, true, false);
    EXPECT_EQ(field.Bottom.Title, "qV");
    EXPECT_EQ(field.Left.Title, "pfs [Pa]");
  }
  const TChart extra = PrintChartModel(screen, TPrintChartKind::Extra, true, false);
  EXPECT_EQ(extra.Bottom.Title, "");
  EXPECT_EQ(extra.Left.Title, "");
}

}  // namespace
}  // namespace zephra::viewer
