// What the panels of the life-cycle-cost editor show: the inputs of fan and point rows,
// the CO2 text, load points, heights and the payback page.

#include "calc/model/lcc_panels.h"

#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "engine/engine_settings.h"
#include "project/model/project.h"
#include "tests/support/case_names.h"
#include "tests/support/lcc_fixture.h"

namespace zephra {
namespace {

using lcc_fixture::AddFan;
using lcc_fixture::SetRates;

// ---- SetInputs -------------------------------------------------------------------------

struct TInputsCase {
  const char* Name;
  bool Linked;
  TPowerVariant Variant;
  TConnInput Connection;
  int Motor;  // motor number of the position's selection record
  // fan row
  bool Shaft, Belt, Conv, VariantSel, ConnSel, UnitSel, ConvEnabled, PowerEnabled;
  const char* EtaHeader;
  const char* PowerHeader;
};

class LccFanInputsTest : public ::testing::TestWithParam<TInputsCase> {};

TEST_P(LccFanInputsTest, VisibleAndEnabled) {
  const TInputsCase& c = GetParam();
  const TFanRowInputs in = FanRowInputs(c.Linked, c.Variant, c.Connection, puHP, c.Motor);
  EXPECT_EQ(in.ShaftPowerVisible, c.Shaft);
  EXPECT_EQ(in.MotorVisible, c.Shaft);
  EXPECT_EQ(in.BeltDriveVisible, c.Belt);
  EXPECT_EQ(in.ConverterVisible, c.Conv);
  EXPECT_EQ(in.VariantVisible, c.VariantSel);
  EXPECT_EQ(in.ConnectionVisible, c.ConnSel);
  EXPECT_EQ(in.PowerUnitVisible, c.UnitSel);
  EXPECT_EQ(in.ConverterEnabled, c.ConvEnabled);
  EXPECT_EQ(in.PowerEnabled, c.PowerEnabled);
  EXPECT_EQ(in.EtaHeader, c.EtaHeader);
  EXPECT_EQ(in.PowerHeader, c.PowerHeader);
  EXPECT_EQ(in.DataEnabled, !c.Linked);
  EXPECT_EQ(in.EditPointsVisible, c.Linked);
  EXPECT_EQ(in.AddPointVisible, !c.Linked);
  EXPECT_EQ(in.ShaftPowerUnit, "HP");

  // The point rows follow the same columns; their converter edit the same enabling.
  for (TPointSet set : {TPointSet::psLFP, TPointSet::psPoint}) {
    const TPointRowInputs p = PointRowInputs(c.Linked, c.Variant, c.Connection, puHP, set, c.Motor);
    EXPECT_EQ(p.ShaftPowerVisible, c.Shaft);
    EXPECT_EQ(p.BeltDriveVisible, c.Belt);
    EXPECT_EQ(p.ConverterVisible, c.Conv);
    EXPECT_EQ(p.ConverterEnabled, c.ConvEnabled);
    EXPECT_EQ(p.PowerEnabled, c.PowerEnabled);
    EXPECT_EQ(p.CaptionEnabled, !c.Linked);
    EXPECT_EQ(p.ButtonsVisible, !c.Linked);
    EXPECT_EQ(p.LoadVisible, set == TPointSet::psLFP);
    EXPECT_EQ(p.LoadEnabled, set == TPointSet::psLFP && !c.Linked);
    EXPECT_EQ(p.AirflowEnabled, set == TPointSet::psPoint && !c.Linked);
  }
}

const char* const kEd = "η<SUB>ed,fs</SUB>";
const char* const kE = "η<SUB>e,fs</SUB>";

INSTANTIATE_TEST_SUITE_P(
    Rules, LccFanInputsTest,
    ::testing::Values(
        TInputsCase{"input power", false, pvInputPower, conACInput, 0, false, false, false, true,
                    false, false, false, true, kEd, "P<SUB>ed</SUB>"},
        // a converter shows nothing without a motor
        TInputsCase{"input power converter", false, pvInputPower, conFUInput, 0, false, false,
                    false, true, false, false, false, true, kEd, "P<SUB>ed</SUB>"},
        TInputsCase{"motor direct", false, pvStdMotor, conACInput, 0, true, false, false, true,
                    true, true, true, false, kE, "P<SUB>e</SUB>"},
        TInputsCase{"motor converter", false, pvStdMotor, conFUInput, 0, true, false, true, true,
                    true, true, true, false, kEd, "P<SUB>ed</SUB>"},
        TInputsCase{"belt drive", false, pvBeltDrive, conACInput, 0, true, true, false, true, true,
                    true, true, false, kE, "P<SUB>e</SUB>"},
        TInputsCase{"linked fan with its motor", true, pvStdMotor, conACInput, 0, true, false,
                    false, false, false, false, false, false, kE, "P<SUB>e</SUB>"},
        TInputsCase{"linked separate motor", true, pvBeltDrive, conFUInput, 17, true, true, true,
                    false, true, false, true, false, kEd, "P<SUB>ed</SUB>"},
        TInputsCase{"linked input power", true, pvInputPower, conACInput, 0, false, false, false,
                    false, false, false, false, false, kEd, "P<SUB>ed</SUB>"}),
    [](const auto& info) { return test::CaseName(info.param.Name); });

// ---- CO2 rule --------------------------------------------------------------------------

class LccCO2TextTest : public ::testing::TestWithParam<std::pair<double, const char*>> {};

TEST_P(LccCO2TextTest, KilogramsAndTonnes) {
  EXPECT_EQ(LCCCO2Text(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LccCO2TextTest,
    ::testing::Values(std::pair{0.0, "0.0 kg"}, std::pair{9.99, "10 kg"}, std::pair{10.0, "10 kg"},
                      std::pair{10.4, "10 kg"}, std::pair{999.6, "1000 kg"},
                      std::pair{1000.0, "1000 kg"}, std::pair{1000.4, "1.00 t"},
                      std::pair{19200.0, "19.2 t"}, std::pair{4.56, "4.6 kg"}),
    [](const auto& info) { return test::CaseName("kg " + std::to_string(info.param.first)); });

// ---- Ranges of the row values -----------------------------------------------------------

// A hand-entered fan at 3600 m³/h and 1000 Pa (1 kW air power) driven by 2 kW.
struct TRangeCase {
  const char* Name;
  TPowerVariant Variant;
  TLCCFanField Field;
  const char* Text;
  bool Taken;
};

class LccValueRangeTest : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(LccValueRangeTest, RefusedOutsideItsRange) {
  const TRangeCase& c = GetParam();
  TLCC model;
  TLCC_Fan& fan = model.Items.AddItem().Items.AddItem();
  fan.Variante = c.Variant;
  for (const auto& [field, text] : {std::pair{ffAirflow, "3600"},
                                    {ffPressure, "1000"},
                                    {ffPower, "2"},
                                    {ffShaftPower, "1.5"},
                                    {ffMotor, "90"},
                                    {ffBeltDrive, "95"},
                                    {ffHours, "8"},
                                    {ffDays, "250"}})
    SetFanValue(fan, field, text);
  const TLCC_OP before = fan.mainOP;
  const std::string refusal = LCCValueRefusal(fan, fan.mainOP, c.Field, c.Text);
  EXPECT_EQ(refusal.empty(), c.Taken) << refusal;
  if (!c.Taken) {
    // the message quotes the value refused: the typed one, or the efficiency it gives
    const std::string quoted =
        c.Field == ffPower && c.Taken == false && std::string(c.Text) != "0" ? "111 %" : c.Text;
    EXPECT_NE(refusal.find(quoted), std::string::npos) << refusal;
  }
  // asking takes nothing
  EXPECT_EQ(PointFieldValue(fan.mainOP, c.Field), PointFieldValue(before, c.Field));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LccValueRangeTest,
    ::testing::Values(TRangeCase{"24 hours", pvInputPower, ffHours, "24", true},
                      TRangeCase{"0 hours", pvInputPower, ffHours, "0", true},
                      TRangeCase{"30 hours", pvInputPower, ffHours, "30", false},
                      TRangeCase{"366 days", pvInputPower, ffDays, "366", true},
                      TRangeCase{"400 days", pvInputPower, ffDays, "400", false},
                      TRangeCase{"minus 1 day", pvInputPower, ffDays, "-1", false},
                      TRangeCase{"minus 50 Pa", pvInputPower, ffPressure, "-50", false},
                      TRangeCase{"0 m3 h", pvInputPower, ffAirflow, "0", false},
                      TRangeCase{"no number", pvInputPower, ffAirflow, "-", false},
                      TRangeCase{"0 kW", pvInputPower, ffPower, "0", false},
                      TRangeCase{"air power above input", pvInputPower, ffPower, "0.9", false},
                      TRangeCase{"1 kW", pvInputPower, ffPower, "1", true},
                      TRangeCase{"motor 100 percent", pvStdMotor, ffMotor, "100", true},
                      TRangeCase{"motor 17858 percent", pvStdMotor, ffMotor, "17858", false},
                      TRangeCase{"motor 0 percent", pvStdMotor, ffMotor, "0", false},
                      TRangeCase{"belt drive 101 percent", pvBeltDrive, ffBeltDrive, "101", false},
                      TRangeCase{"0 kW shaft", pvStdMotor, ffShaftPower, "0", false}),
    [](const auto& info) { return test::CaseName(info.param.Name); });

// A number shows whole where it fits, rounded where it does not, and with a power of ten
// where even its whole digits do not fit; never cut.
TEST(LccFittedNumberTest, RoundedForTheWidthNeverCut) {
  const auto within = [](std::size_t chars) {
    return [chars](const std::string& text) { return text.size() <= chars; };
  };
  EXPECT_EQ(FittedNumberText(7.777777, within(10)), "7.777777");
  EXPECT_EQ(FittedNumberText(7.777777, within(4)), "7.78");
  EXPECT_EQ(FittedNumberText(1234.56, within(4)), "1235");
  EXPECT_EQ(FittedNumberText(99999999, within(8)), "99999999");
  EXPECT_EQ(FittedNumberText(99999999, within(6)), "1E8");
  EXPECT_EQ(FittedNumberText(123456789, within(5)), "1.2E8");
}

// ---- Values of the rows ----------------------------------------------------------------

TEST(LccRowsTest, LoadPointFollowsTheMainPoint) {
  TLCC model;
  SetRates(model, 0.2, 400, 10);
  TLCC_Group& group = model.Items.AddItem();
  TLCC_Fan& fan = group.Items.AddItem();
  SetFanValue(fan, ffAirflow, "2000");
  SetFanValue(fan, ffPressure, "600");
  SetFanValue(fan, ffPower, "1.6");
  SetFanValue(fan, ffHours, "10");
  SetFanValue(fan, ffDays, "200");
  EXPECT_DOUBLE_EQ(fan.SumEnergyConsum, 3200);

  TLCC_OP& point = fan.myOPs.AddItem();
  const TLCC_OP shown = RoundedCopy(fan, point);
  for (double v : {shown.Load, shown.Airflow, shown.Pressure, shown.Power, shown.HoursPerDay})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(LCCEnergyText(point), "-");

  SetPointLoad(fan, point, "50");
  EXPECT_DOUBLE_EQ(point.Airflow, 1000);
  EXPECT_DOUBLE_EQ(point.Pressure, 150);
  EXPECT_DOUBLE_EQ(point.Power, 0.2);
  SetPointValue(fan, point, ffHours, "5");
  SetPointValue(fan, point, ffDays, "100");
  fan.CalcFan();
  EXPECT_DOUBLE_EQ(fan.SumEnergyConsum, 3200 + 100);

  // A motor fan scales the shaft power; its input power follows from the efficiencies.
  fan.Variante = pvStdMotor;
  SetFanValue(fan, ffShaftPower, "2");
  SetFanValue(fan, ffMotor, "80");
  SetPointLoad(fan, point, "50");
  EXPECT_DOUBLE_EQ(point.ShaftPower, 0.25);
  point.Eta_Mot = 80;
  fan.ReCalcPnt(point);
  EXPECT_DOUBLE_EQ(point.Power, 0.25 / 0.8);

  // No number gives 0.
  SetFanValue(fan, ffMaintenance, "abc");
  EXPECT_EQ(fan.MaintenanceCosts, 0);
}

// A load point added to a motor fan ("Add point") takes the main point's drive
// efficiencies, so its input power and energy count; a point an older version added
// with efficiencies of 0 takes them at the next recalculation.
struct TAddedPointCase {
  const char* Name;
  TPowerVariant Variant;
  TConnInput Connection;
  double Drive;  // motor × belt drive × converter
};

class LccAddedPointTest : public ::testing::TestWithParam<TAddedPointCase> {};

TEST_P(LccAddedPointTest, TakesTheMainPointsDriveEfficiencies) {
  const TAddedPointCase& c = GetParam();
  TLCC model;
  SetRates(model, 0.2, 400, 10);
  TLCC_Fan& fan = model.Items.AddItem().Items.AddItem();
  fan.Variante = c.Variant;
  fan.Connection = c.Connection;
  const std::pair<TLCCFanField, const char*> inputs[] = {
      {ffAirflow, "2000"}, {ffPressure, "400"}, {ffShaftPower, "1.5"}, {ffMotor, "84"},
      {ffBeltDrive, "93"}, {ffConverter, "96"}, {ffHours, "8"},        {ffDays, "250"}};
  for (const auto& [field, text] : inputs) SetFanValue(fan, field, text);
  TLCC_OP& added = fan.AddOP();
  TLCC_OP& older = fan.myOPs.AddItem();
  for (TLCC_OP* point : {&added, &older}) {
    SetPointLoad(fan, *point, "60");
    SetPointValue(fan, *point, ffHours, "6");
    SetPointValue(fan, *point, ffDays, "250");
  }
  RecalcFan(fan);
  for (const TLCC_OP* point : {&added, &older}) {
    EXPECT_NEAR(point->Power, 1.5 * 0.216 / c.Drive, 1e-9);
    EXPECT_TRUE(point->EnergyKnown());
    EXPECT_EQ(LCCEnergyText(*point), FloatToStrThousands(point->Energy()));
  }
  EXPECT_TRUE(fan.EnergyKnown());
  EXPECT_DOUBLE_EQ(fan.SumEnergyConsum, fan.mainOP.Energy() + 2 * added.Energy());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, LccAddedPointTest,
    ::testing::Values(TAddedPointCase{"motor", pvStdMotor, conACInput, 0.84},
                      TAddedPointCase{"motor_converter", pvStdMotor, conFUInput, 0.84 * 0.96},
                      TAddedPointCase{"belt", pvBeltDrive, conACInput, 0.84 * 0.93},
                      TAddedPointCase{"belt_converter", pvBeltDrive, conFUInput,
                                      0.84 * 0.93 * 0.96}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LccRowsTest, HeightsAndColours) {
  EXPECT_EQ(FanRowHeight(3), 273);
  EXPECT_EQ(FanRowHeight(0), 210);
  EXPECT_EQ(GroupClientHeight({}), 100);
  EXPECT_EQ(GroupClientHeight({FanRowHeight(0)}), 310);
  EXPECT_EQ(GroupClientHeight({FanRowHeight(3), FanRowHeight(1)}), kGroupMaxClientHeight);
  EXPECT_EQ(PointRowColour(0), 0xFBFBFBu);
  EXPECT_EQ(PointRowColour(1), 0xEFEFEFu);
}

// ---- Groups and fans -------------------------------------------------------------------

TEST(LccRowsTest, FanChoicesOfferEachFixedPositionOnce) {
  TProject project;
  TLCC model(&project);
  EXPECT_EQ(FanChoices(model, &project).size(), 1u);  // external fan only
  TProjectItem& fixed = project.Items.AddItem();
  fixed.FPosition = "P1";
  fixed.fArretiert = true;
  fixed.OPDaten->Vol = 1500;
  TProjectItem& loose = project.Items.AddItem();  // no fixed point
  loose.FPosition = "P2";
  TProjectItem& acc = project.Items.AddItem();
  acc.FItemType = piAcc;
  acc.fArretiert = true;

  std::vector<TSortRow> rows = FanChoices(model, &project);
  ASSERT_EQ(rows.size(), 2u);
  // no type: the position text and its point
  EXPECT_EQ(rows[1].Caption, "P1 (1500 m\u00b3/h, 0 Pa)");
  EXPECT_EQ(ChoicePosition(&project, rows[1].Data), &fixed);
  EXPECT_EQ(ChoicePosition(&project, rows[0].Data), nullptr);

  TLCC_Fan& fan = model.Items.AddItem().Items.AddItem();
  fan.SetProjectItem(&fixed);
  // Linked in another group too: never offered twice.
  EXPECT_EQ(FanChoices(model, &project).size(), 1u);
  model.DisconnectPosition(&fixed);
  EXPECT_EQ(FanChoices(model, &project).size(), 2u);
}

// A user tells project fans apart in the "Fan" choice: the position number alone ("1")
// says nothing, so the type name and the operating point follow it (a point at no
// airflow as well); a position text that already is the type name ("2 x RBR 400") does
// not repeat it. The point reads as the fan's rows show it once chosen, in each unit
// system: 11999.9 cfm / 2.0065 inWG is "12000 cfm, 2.01 inWG" there, never "11999.9 cfm,
// 2 inWG".
TEST(LccRowsTest, FanChoicesNameTypeAndOperatingPoint) {
  struct UnitsBack {
    ~UnitsBack() { ResetGlobals(); }
  } unitsBack;
  struct Case {
    const char* position;
    int fanCount;
    std::uint8_t unit;
    double vol, dp;
    const char* expected;
  };
  const Case cases[] = {
      {"1", 1, 0, 2000.04, 300.46, "1 \u2013 RBR 400 132-4 (2000 m\u00b3/h, 300 Pa)"},
      {"", 2, 0, 2000.04, 300.46, "2 x RBR 400 132-4 (2000 m\u00b3/h, 300 Pa)"},
      {"3", 1, 0, 0, 450, "3 \u2013 RBR 400 132-4 (0 m\u00b3/h, 450 Pa)"},
      {"4", 1, 0, 612.34, 45.123, "4 \u2013 RBR 400 132-4 (612 m\u00b3/h, 45.2 Pa)"},
      {"B3", 1, 1, 11999.9, 2.0065, "B3 \u2013 RBR 400 132-4 (12000 cfm, 2.01 inWG)"},
      {"E1", 1, 1, 1765.7, 1.2049, "E1 \u2013 RBR 400 132-4 (1766 cfm, 1.21 inWG)"},
      {"5", 1, 2, 55.55, 45.123, "5 \u2013 RBR 400 132-4 (55.6 l/s, 45.2 Pa)"},
      {"6", 1, 2, 555.55, 123.4, "6 \u2013 RBR 400 132-4 (556 l/s, 123 Pa)"},
  };
  ScopedFormatSettings english(EnglishFormatSettings());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SetSelUnit(c.unit);
    TProject project;
    TLCC model(&project);
    TProjectItem& pi = project.Items.AddItem();
    pi.FPosition = c.position;
    pi.FFanCount = c.fanCount;
    pi.FTypename = "RBR 400 132-4";
    pi.ArtNoItem->Bezeichnung = "RBR 400 132-4";
    pi.OPDaten->Vol = c.vol;
    pi.OPDaten->dp = c.dp;
    pi.fArretiert = true;
    const std::vector<TSortRow> rows = FanChoices(model, &project);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Caption, c.expected);
    // the same figures as the chosen fan's row
    TLCC_Fan& fan = model.Items.AddItem().Items.AddItem();
    fan.SetProjectItem(&pi);
    const TLCC_OP shown = RoundedCopy(fan, fan.mainOP);
    EXPECT_NE(rows[1].Caption.find("(" + FloatToStr(shown.Airflow) + " " +
                                   Globals().CurAirflowUnit + ", " + FloatToStr(shown.Pressure) +
                                   " " + Globals().CurPressureUnit + ")"),
              std::string::npos);
  }
}

// ---- Payback page ----------------------------------------------------------------------

class LccRoIPageTest : public ::testing::Test {
 protected:
  // Issue 25's pair: current 4000 a year, new 5700 + 2600 a year, lifetime 10.
  void SetUp() override {
    SetRates(model, 0.25, 400, 10);
    AddFan(model.Items.AddItem(), {3.0, 16, 300, 400, 0, 0});
    AddFan(model.Items.AddItem(), {2.0, 16, 300, 200, 700, 5000});
    model.Items.AddItem();  // group 3
  }
  void TearDown() override { ResetGlobals(); }
  TLCC model;
};

TEST_F(LccRoIPageTest, NewComparisonShowsDashesAndNoSeries) {
  TRoI& roi = model.RoI_Items.AddItem();
  const TRoIPage page = RoIPageData(model, roi);
  for (const std::string& s : {page.CO2Reduction, page.CostSaving, page.Payback, page.Cur.SumCO2,
                               page.Cur.SumCosts, page.New.SumCO2, page.New.SumCosts})
    EXPECT_EQ(s, "-");
  EXPECT_TRUE(page.Cur.Series.empty());
  EXPECT_TRUE(page.New.Series.empty());
  EXPECT_EQ(RoIPickRows(model, roi).size(), 3u);
}

TEST_F(LccRoIPageTest, HandWorkedPair) {
  TRoI& roi = model.RoI_Items.AddItem();
  roi.CurGroups = {1};
  roi.NewGroups = {2, 7};  // 7 names no group: skipped
  const TRoIPage page = RoIPageData(model, roi);
  EXPECT_EQ(page.Payback, "4.07 Jahre");  // in years, as the report prints it
  EXPECT_EQ(page.CO2Reduction, "19.2 t");
  ASSERT_EQ(page.Cur.Series.size(), 11u);
  ASSERT_EQ(page.New.Series.size(), 11u);
  for (int m = 0; m <= 10; ++m) {
    EXPECT_EQ(page.Cur.Series[m], std::make_pair(double(m), 4000.0 * m));
    EXPECT_EQ(page.New.Series[m], std::make_pair(double(m), 5700 + 2600.0 * m));
  }
  ASSERT_EQ(page.New.Rows.size(), 1u);
  EXPECT_EQ(page.New.Rows[0].ID, 2);
  EXPECT_EQ(page.New.Rows[0].CO2, "38.4 t");

  // Groups on either side are offered for neither; other comparisons may use them.
  std::vector<TSortRow> pick = RoIPickRows(model, roi);
  ASSERT_EQ(pick.size(), 1u);
  EXPECT_EQ(pick[0].Data, 3u);
  EXPECT_EQ(RoIPickRows(model, model.RoI_Items.AddItem()).size(), 3u);

  // Renaming and deleting a group show at once.
  model.Items.FindByID(1)->SetPosition("Halle alt");
  EXPECT_EQ(RoIPageData(model, roi).Cur.Rows[0].Position, "Halle alt");
  DeleteGroup(model, *model.Items.FindByID(2));
  const TRoIPage reduced = RoIPageData(model, roi);
  EXPECT_TRUE(reduced.New.Rows.empty());
  EXPECT_TRUE(reduced.New.Series.empty());
  EXPECT_EQ(reduced.Payback, "-");
  EXPECT_EQ(model.Items.Count(), 2);
}

// The hand-worked pair the other way round: the new groups emit and cost more and never
// pay back, so the page shows no reduction, saving or payback.
TEST_F(LccRoIPageTest, DearerNewGroupsShowDashes) {
  TRoI& roi = model.RoI_Items.AddItem();
  roi.CurGroups = {2};
  roi.NewGroups = {1};
  const TRoIPage page = RoIPageData(model, roi);
  ASSERT_LT(roi.CalcCosts(), 0);
  ASSERT_LT(roi.CalcCO2(), 0);
  EXPECT_EQ(page.CO2Reduction, "-");
  EXPECT_EQ(page.CostSaving, "-");
  EXPECT_EQ(page.Payback, "-");
  EXPECT_EQ(page.Cur.SumCO2, "38.4 t");  // the sides themselves still show
}

// Money on the payback page reads with two decimals, as in every other window: the
// groups' life-cycle costs, their sums and the saving.
TEST_F(LccRoIPageTest, MoneyWithTwoDecimals) {
  ScopedFormatSettings english(EnglishFormatSettings());
  // 3 kW, 16 h, 300 days at 0.25: 3,600 a year and 123.456789 for maintenance
  AddFan(*model.Items.FindByID(3), {3.0, 16, 300, 123.456789, 0, 0});
  TRoI& roi = model.RoI_Items.AddItem();
  roi.CurGroups = {1};
  roi.NewGroups = {3};
  const TRoIPage page = RoIPageData(model, roi);
  ASSERT_EQ(page.New.Rows.size(), 1u);
  const auto starts = [](const std::string& text, const std::string& figure) {
    return text.rfind(figure + " ", 0) == 0 || text == figure;
  };
  EXPECT_PRED2(starts, page.New.Rows[0].Costs, "37,234.57");
  EXPECT_PRED2(starts, page.New.SumCosts, "37,234.57");
  EXPECT_PRED2(starts, page.Cur.SumCosts, "40,000.00");
  EXPECT_PRED2(starts, page.CostSaving, "2,765.43");
}

TEST_F(LccRoIPageTest, SortingMovesGroupsInTheModel) {
  std::vector<TSortRow> rows = GroupSortRows(model);
  std::swap(rows[0], rows[2]);
  SortGroups(model, rows);
  EXPECT_EQ(model.Items.GetItem(0)->ID(), 3);
  EXPECT_EQ(model.Items.GetItem(2)->ID(), 1);
}

}  // namespace
}  // namespace zephra
