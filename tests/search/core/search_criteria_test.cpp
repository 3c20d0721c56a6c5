// The criteria of the search pages and the expert search: tolerance window, filters,
// fan-count ranges, face velocity, rails, motor kinds and the voltage list.

#include "search/core/search_criteria.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "engine/fan_list.h"
#include "engine/motor_list.h"
#include "tests/support/case_names.h"

namespace zephra {
namespace {

// One target point and the tolerance window expected around it. The cases fill it by position, so
// a field added or moved shifts the figures in the whole table below. Used is kept apart from the
// four limits because a window can be worked out and still not be in force.
struct TToleranceCase {
  std::string Name;
  TToleranceInput Input;
  double Vol, dp;
  bool Used;
  double MinAF, MinDp, MaxAF, MaxDp;
};

class ToleranceWindowTest : public ::testing::TestWithParam<TToleranceCase> {};

// Airflow limits scale with the percentage, pressure limits with its square, as on a system curve
// through the target. For 2000 at 300 Pa with 5 and 15: 2000 x 0.95 = 1900 and 300 x 0.95² =
// 270.75 below, 2000 x 1.15 = 2300 and 300 x 1.15² = 396.75 above.
TEST_P(ToleranceWindowTest, LimitsFollowTheSystemCurve) {
  const TToleranceCase& c = GetParam();
  const TToleranz tol = ReadTolerance(c.Input, c.Vol, c.dp);
  EXPECT_EQ(tol.used, c.Used);
  EXPECT_DOUBLE_EQ(tol.minAF, c.MinAF);
  EXPECT_DOUBLE_EQ(tol.mindp, c.MinDp);
  EXPECT_DOUBLE_EQ(tol.maxAF, c.MaxAF);
  EXPECT_DOUBLE_EQ(tol.maxdp, c.MaxDp);
}

// Two cases separate the window from its use: with both sides at 0 the input is checked, yet the
// window is off and every limit equals the target; unchecked, the limits are still worked out.
// Text that is no number counts as 0 on its side alone, so "x" leaves the minimum at 1000 and 100.
// Each Name becomes part of its test's name and must stay unique in the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToleranceWindowTest,
    ::testing::Values(
        TToleranceCase{
            "FiveFifteen", {true, "5", "15", true}, 2000, 300, true, 1900, 270.75, 2300, 396.75},
        // 150 typed: the minus side counts 0, the plus side stays
        TToleranceCase{
            "MinusAbove100", {true, "150", "15", false}, 2000, 300, true, 2000, 300, 2300, 396.75},
        TToleranceCase{
            "BothZeroSwitchOff", {true, "0", "0", true}, 2000, 300, false, 2000, 300, 2000, 300},
        // no flow: the pressure limits of the targets just above it, on the vertical
        // system curve
        TToleranceCase{"NoAirflow", {true, "5", "15", true}, 0, 300, true, 0, 270.75, 0, 396.75},
        TToleranceCase{
            "NoNumber", {true, "x", "15", true}, 1000, 100, true, 1000, 100, 1150, 132.25},
        TToleranceCase{
            "Unchecked", {false, "5", "15", true}, 2000, 300, false, 1900, 270.75, 2300, 396.75}),
    [](const auto& info) { return test::CaseName(info.param.Name); });

// The calls share both flags and their order matters: "1x" comes after "150" to show that refused
// text leaves the flags as the last valid number set them. The limit itself is allowed, so 100
// clears the warning again.
TEST(MinusTolerance, TypingAbove100WarnsAndDisallows) {
  bool allowed = true, warning = false;
  EXPECT_TRUE(MinusToleranceTyped("150", allowed, warning));
  EXPECT_FALSE(allowed);
  EXPECT_TRUE(warning);
  EXPECT_FALSE(MinusToleranceTyped("1x", allowed, warning));  // no integer: unchanged
  EXPECT_FALSE(allowed);
  EXPECT_TRUE(MinusToleranceTyped("100", allowed, warning));
  EXPECT_TRUE(allowed);
  EXPECT_FALSE(warning);
}

TEST(PageFilter, ButtonsGradeContainmentAndCategories) {
  TPageCriteria c;
  c.Airflow = "2000";
  c.Pressure = "300";
  c.Buttons.Hz50 = c.Buttons.Hz60 = true;
  c.Buttons.AC = c.Buttons.IEC = true;
  c.Buttons.Phase = 3;
  c.Buttons.Ex = true;
  c.GradeChecked = true;
  c.Grade = "65";
  c.ProdContainment = 1;
  c.MotorID = 7;
  c.Voltage = "400";
  const TSearchInputs in = BuildPageFilter(c);
  EXPECT_EQ(in.Filter.Freq, "50Hz;60Hz");
  EXPECT_EQ(in.Filter.Motortype, "AC;IEC");
  EXPECT_EQ(in.Filter.Phase, "3");
  EXPECT_EQ(in.Filter.ExFan, "-1");
  EXPECT_EQ(in.Filter.Archiv, "0");
  // The limit passed on lies half a grade below the one typed: 65 becomes 64.5.
  EXPECT_DOUBLE_EQ(in.Filter.minNGrade, 64.5);
  EXPECT_EQ(in.Filter.ERP_Status, 3);
  EXPECT_EQ(in.Filter.MotorID, 7);
  EXPECT_EQ(in.Filter.VoltLimit, "400");
  EXPECT_DOUBLE_EQ(in.Vol, 2000);
  // No tolerance is set above, so this rests on the default of the criteria: 5 % below 2000 is
  // 1900. Changing that default changes this figure.
  EXPECT_DOUBLE_EQ(in.Tol.minAF, 1900);

  // Only buttons, grade and containment are reset; the other criteria stay. An unused text filter
  // becomes an empty string, while an unused grade or status becomes -1, so that 0 is not taken
  // for "no filter".
  c.Buttons = {};
  c.GradeChecked = false;
  c.ProdContainment = 0;
  const TSearchInputs none = BuildPageFilter(c);
  EXPECT_EQ(none.Filter.Freq, "");
  EXPECT_EQ(none.Filter.Phase, "");
  EXPECT_DOUBLE_EQ(none.Filter.minNGrade, -1);
  EXPECT_EQ(none.Filter.ERP_Status, -1);
}

// The three lists are read in parallel: the nth entries of MainCat, SubCat and SerieID belong
// together. That is why "4.2" must leave an empty entry in "12;;3"; without it, series 3 would
// slip from category 9 to category 4. The same filter is reused throughout, so each call has to
// replace the old codes and not append to them.
TEST(PageFilter, CategoryCodes) {
  TSearchFilter f;
  SetCategoryCodes("3.1.12", f);
  EXPECT_EQ(f.MainCat, "3");
  EXPECT_EQ(f.SubCat, "1");
  EXPECT_EQ(f.SerieID, "12");
  SetCategoryCodes("3.1.12;4.2;9.1.3", f);  // a missing part stays empty at its place
  EXPECT_EQ(f.MainCat, "3;4;9");
  EXPECT_EQ(f.SubCat, "1;2;1");
  EXPECT_EQ(f.SerieID, "12;;3");
  SetCategoryCodes("", f);
  EXPECT_EQ(f.MainCat + f.SubCat + f.SerieID, "");
}

// Alternatives within one field stay joined by ";", and the fields are joined by "$AND$". Empty
// fields are dropped together with their separator, so a third field alone gives just "M1".
TEST(ExpertFilter, FanFiltersFrequencyAndMotor) {
  TExpertCriteria c;
  c.Design = "RBN;RRMN";
  c.Size = "450";
  c.Buttons.Hz50 = c.Buttons.Hz60 = true;
  c.Buttons.Phase = 1;
  TSearchInputs in = BuildExpertFilter(c);
  EXPECT_EQ(in.Filter.FanLimit, "RBN;RRMN$AND$450");
  EXPECT_EQ(in.Filter.Freq, "50Hz;60Hz");
  EXPECT_EQ(in.Filter.Phase, "1");
  EXPECT_EQ(in.Filter.MotorID, -1);
  EXPECT_EQ(in.Filter.Motortype, "");
  c = {};  // the hints count as no input
  in = BuildExpertFilter(c);
  EXPECT_EQ(in.Filter.FanLimit, "");
  EXPECT_EQ(in.Filter.Freq, "");
  EXPECT_EQ(JoinFanLimit({"", "", "M1"}), "M1");
}

// Expert picks the function under test. Limit reaches the grid's function only, so its value in
// the expert cases has no effect.
struct TCountCase {
  std::string Name;
  bool Expert, Limit;
  std::string Min, Max;
  int ExpMin, ExpMax;
};

class CountRangeTest : public ::testing::TestWithParam<TCountCase> {};

TEST_P(CountRangeTest, Range) {
  const TCountCase& c = GetParam();
  const TCountRange r =
      c.Expert ? ExpertCountRange(c.Min, c.Max) : GridCountRange(c.Limit, c.Min, c.Max);
  EXPECT_EQ(r.Min, c.ExpMin);
  EXPECT_EQ(r.Max, c.ExpMax);
}

// Both functions raise a minimum of 0 to 1 and cut a maximum of 50 to 32. They differ on an empty
// maximum: the grid answers 0, the expert search 1 for a minimum of 1. A minimum above the maximum
// is passed on as typed, 5 and 2, neither swapped nor raised.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountRangeTest,
    ::testing::Values(TCountCase{"GridZeroFifty", false, true, "0", "50", 1, 32},
                      TCountCase{"GridEmptyMaxNoCap", false, true, "2", "", 2, 0},
                      TCountCase{"GridUnchecked", false, false, "3", "4", 1, 0},
                      TCountCase{"ExpertZeroFifty", true, false, "0", "50", 1, 32},
                      TCountCase{"ExpertFortyZero", true, false, "0", "40", 1, 32},
                      TCountCase{"ExpertEmptyMaxSingle", true, false, "1", "", 1, 1},
                      TCountCase{"ExpertZeroMaxSingle", true, false, "1", "0", 1, 1},
                      TCountCase{"ExpertMinAboveMax", true, false, "5", "2", 5, 2}),
    [](const auto& info) { return test::CaseName(info.param.Name); });

// Text that is no number is treated like a count too low and becomes "1". The maximum follows the
// minimum upwards only: 5 lifts 2 to 5, while 2 leaves 8 alone.
TEST(CountEdits, ClampRaiseAndWarn) {
  EXPECT_EQ(ClampCountText("0"), "1");
  EXPECT_EQ(ClampCountText("abc"), "1");
  EXPECT_EQ(ClampCountText("40"), "32");
  EXPECT_EQ(ClampCountText("7"), "7");
  EXPECT_EQ(MaxCountForMin("5", "2"), "5");
  EXPECT_EQ(MaxCountForMin("5", "x"), "5");
  EXPECT_EQ(MaxCountForMin("40", "2"), "2");  // a minimum above 32 raises nothing
  EXPECT_EQ(MaxCountForMin("2", "8"), "8");
  EXPECT_TRUE(CountAboveLimit("33"));
  EXPECT_FALSE(CountAboveLimit("32"));
}

// Velocity is the flow per second over the opening's area. Metric: 36000 m³/h is 10 m³/s, through
// 2.5 m x 2 m = 5 m² gives 2 m/s. The l/s case reaches the same 2 from 10000 l/s. The imperial
// case divides cfm by 60 and turns the area into ft², so its result is in ft/s. A flow or size of
// 0 gives 0, which also avoids a division by zero.
TEST(FaceVelocity, Units) {
  EXPECT_DOUBLE_EQ(FaceVelocity(36000, 2500, 2000, gsmm, usMetric), 2.0);
  // 100 x 50 inch = 3.2258 m²
  const double area = 100 * 0.0254 * 50 * 0.0254;
  EXPECT_NEAR(FaceVelocity(36000, 100, 50, gsinch, usMetric), 36000 / 3600.0 / area, 1e-12);
  EXPECT_NEAR(FaceVelocity(6000, 2500, 2000, gsmm, usImperial), 6000 / 60.0 / (5 * 10.7639), 1e-12);
  EXPECT_NEAR(FaceVelocity(10000, 2500, 2000, gsmm, uslsPA), 2.0, 1e-12);
  EXPECT_EQ(FaceVelocity(0, 2500, 2000, gsmm, usMetric), 0);
  EXPECT_EQ(FaceVelocity(36000, 0, 2000, gsmm, usMetric), 0);
}

// A figure below 0 being typed (refused when its edit is left) shows no velocity, never a
// negative one: a flow, a width, a height, or both sizes (whose area is above 0).
TEST(FaceVelocity, NoneWhileAFigureBelowZeroIsTyped) {
  // The last case needs each size checked by itself: -2.5 m x -2 m is again 5 m², so a test of the
  // area alone would let 2 m/s through.
  const struct {
    double Flow, Width, Height;
  } cases[] = {
      {-2000, 2500, 2000}, {36000, -2500, 2000}, {36000, 2500, -2000}, {36000, -2500, -2000}};
  for (const auto& c : cases)
    for (TUnitSystem units : {usMetric, usImperial, uslsPA})
      EXPECT_EQ(FaceVelocity(c.Flow, c.Width, c.Height, gsmm, units), 0)
          << c.Flow << " through " << c.Width << " x " << c.Height << " in units " << units;
}

// The loop checks that turning a rail system into checks and back loses nothing. The clicks then
// build on one another: releasing the bottom rail starts from the state in which it had ticked and
// locked the top one.
TEST(Rails, BottomLocksTop) {
  for (TRailSystem r : {rasNone, rasOnlyTop, rasBoth, rasOnlyBottom}) {
    const TRailChecks c = RailChecks(r);
    EXPECT_EQ(RailSystemOf(c.Bottom, c.Top), r);
  }
  TRailChecks c = RailChecks(rasNone);
  c.Bottom = true;  // clicked
  c = RailsAfterClick(c);
  EXPECT_TRUE(c.Top);
  EXPECT_FALSE(c.TopEnabled);
  c.Bottom = false;
  c = RailsAfterClick(c);
  EXPECT_TRUE(c.Top);  // unlocked, still checked
  EXPECT_TRUE(c.TopEnabled);
}

// The sizes are compared as numbers with the typed text, without rounding, so 2500.5 differs from
// "2500". A last argument of 1 gives false even for equal sizes.
TEST(GeoData, SameOpeningKeepsThePage) {
  EXPECT_TRUE(CheckGeoData(gsmm, 2500, 2000, "2500", "2000", 0));
  EXPECT_FALSE(CheckGeoData(gsmm, 2500, 2000, "2500", "2000", 1));
  EXPECT_FALSE(CheckGeoData(gsmm, 2500.5, 2000, "2500", "2000", 0));
}

// With no kind at all, Changed is false. The positions follow from one another: with three buttons
// the first starts at 5 and is 82 wide, so a separator stands at 87 and the next button at 89, two
// further on; 171 and 173 repeat that step.
TEST(MotorKinds, ButtonsByKinds) {
  EXPECT_FALSE(MotorKindButtons(false, false, false).Changed);
  const TMotorKindButtons one = MotorKindButtons(false, true, false);
  EXPECT_TRUE(one.EC.Visible && one.EC.Pressed);
  EXPECT_FALSE(one.EC.Enabled);  // the only kind cannot be released
  EXPECT_EQ(one.EC.Width, 250);
  EXPECT_FALSE(one.AC.Visible || one.IEC.Visible);
  const TMotorKindButtons two = MotorKindButtons(true, false, true);
  EXPECT_EQ(two.AC.Left, 5);
  EXPECT_EQ(two.IEC.Left, 131);
  EXPECT_EQ(two.Separators, std::vector<int>{129});
  const TMotorKindButtons three = MotorKindButtons(true, true, true);
  EXPECT_EQ(three.EC.Left, 89);
  EXPECT_EQ(three.IEC.Left, 173);
  EXPECT_EQ(three.IEC.Width, 82);
  EXPECT_EQ(three.Separators, (std::vector<int>{87, 171}));
}

// Without the Ex button the Ex motor 3 is left out, and the unreleased motor 4 never appears. The
// frequency is added to the caption only while no frequency button is pressed, as the list then
// mixes 50 and 60 Hz. ChooseMotor answers an index into the entries, not a motor id: id 2 is at
// index 1, an unknown id falls back to 0, and an empty list gives -1.
TEST(MotorList, ReleasedExAndFrequency) {
  TMotorList motors;
  auto add = [&](int id, const char* caption, double f, bool ex, bool release) {
    TMotorItem* m = &motors.AddItem();
    m->MotID = id, m->Caption = caption, m->Frequenz = f, m->ExMotor = ex, m->Release = release;
  };
  add(1, "M50", 50, false, true);
  add(2, "M60", 60, false, true);
  add(3, "Ex50", 50, true, true);
  add(4, "Old", 50, false, false);
  add(5, "IE3 60 Hz (HP)", 60, false, true);  // names its frequency: not a second time
  TFilterButtons b;
  std::vector<TMotorEntry> e = MotorListEntries(motors, b);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[2].Text, "IE3 60 Hz (HP)");
  EXPECT_EQ(e[0].Text, "M50(50 Hz)");
  EXPECT_EQ(e[1].Text, "M60(60 Hz)");
  EXPECT_EQ(ChooseMotor(e, 2), 1);
  EXPECT_EQ(ChooseMotor(e, 99), 0);
  EXPECT_EQ(ChooseMotor(e, -1), 0);
  b.Hz60 = true;
  e = MotorListEntries(motors, b);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].Text, "M60");
  b = {};
  b.Ex = true;
  e = MotorListEntries(motors, b);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].MotID, 3);
  EXPECT_EQ(ChooseMotor({}, 1), -1);
}

// The motors a page offers follow the series of the chosen categories: the union of
// their lists; without codes, or with no list below them, every motor.
TEST(MotorList, AllowedByTheSeriesOfTheChosenCategories) {
  // The nested calls build three levels: the inner add makes the subcategory, the outer one the
  // series that carries the list of motors.
  TListOfFans catalogue;
  const auto add = [](TCatListItem& parent, int number, const char* allowed) -> TCatListItem& {
    TCatListItem& node = parent.SubItems.AddItem(&parent);
    node.Categorie = number;
    node.AllowedIEC = allowed;
    return node;
  };
  TCatListItem& plug = catalogue.AddItem();
  plug.Categorie = 2;
  add(add(plug, 1, ""), 1, "");
  add(add(plug, 2, ""), 1, "1;2;4");
  TCatListItem& radial = catalogue.AddItem();
  radial.Categorie = 3;
  add(add(radial, 4, ""), 1, "1");
  add(add(radial, 5, ""), 1, "3");
  add(add(radial, 1, ""), 1, "");
  // A series with an empty list adds nothing to the union: "3" gives {1, 3} although 3.1.1 has no
  // list. Where nothing is collected, as for "3.1" or the unknown "7", the set stays empty, and
  // MotorListEntries takes an empty set as no restriction, as the last check shows with both
  // motors.
  const struct {
    const char* codes;
    std::set<int> allowed;
  } cases[] = {{"", {}},    {"3.5", {3}}, {"3.5.1", {3}}, {"2", {1, 2, 4}}, {"3.5;3.4", {1, 3}},
               {"3.1", {}}, {"7", {}},    {"3", {1, 3}}};
  for (const auto& c : cases) EXPECT_EQ(AllowedMotors(catalogue, c.codes), c.allowed) << c.codes;

  TMotorList motors;
  for (int id : {1, 3}) {
    TMotorItem& m = motors.AddItem();
    m.MotID = id, m.Caption = "M" + std::to_string(id), m.Frequenz = 50, m.Release = true;
  }
  const std::vector<TMotorEntry> belt = MotorListEntries(motors, TFilterButtons{}, {3});
  ASSERT_EQ(belt.size(), 1u);
  EXPECT_EQ(belt[0].MotID, 3);
  EXPECT_EQ(MotorListEntries(motors, TFilterButtons{}, {}).size(), 2u);
}

// The empty entry comes first even when there are no voltages. "230;400" is split before
// duplicates are removed, so each value appears once.
TEST(VoltageList, SplitDistinctEmptySorted) {
  EXPECT_EQ(VoltageEntries({"400", "230;400", "230"}),
            (std::vector<std::string>{"", "230", "400"}));
  EXPECT_EQ(VoltageEntries({}), std::vector<std::string>{""});
}

// The count and the search time in seconds: "10 fans in 0.103 s" (the untranslated
// key in a test without a catalogue).
TEST(ResultCount, RowsAndSeconds) {
  // Seconds are not turned into minutes or hours and keep three decimals, padded with zeros: 62005
  // ms reads 62.005 s. A negative time is shown as 0.000.
  const struct {
    int rows;
    long long ms;
    const char* expected;
  } cases[] = {{10, 103, "10 Ventilatoren in 0.103 s"},
               {12, 62005, "12 Ventilatoren in 62.005 s"},
               {3, 3600000 + 450, "3 Ventilatoren in 3600.450 s"},
               {0, -5, "0 Ventilatoren in 0.000 s"}};
  for (const auto& c : cases)
    EXPECT_EQ(ResultCountText(c.rows, std::chrono::milliseconds(c.ms)), c.expected) << c.ms;
}

}  // namespace
}  // namespace zephra
