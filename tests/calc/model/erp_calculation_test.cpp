/*
 * Runs TERPCalculation with known inputs and checks the efficiency targets, grades, colours and
 * formula texts it produces. A table of cases is compared as displayed text, while the later tests
 * look at raw numbers and at what a change of category does to the other settings. Inputs are
 * plain fields, so a new power or efficiency counts only after CalcERP_Status or SetCategory has
 * run. The last test works the targets out again from its own coefficients, so a wrong constant in
 * the class cannot confirm itself.
 */
#include "calc/model/erp_calculation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/text/format_settings.h"

namespace zephra {
namespace {

// One calculation with its expected display. An empty cell pair means the row is unused, as in the
// third row of the ventilation-unit rules, whereas "-" means the row exists but has no value.
// VSDText is the factor applied to the efficiency, "1.00" when VSD is off.
struct TErpCase {
  const char* Name;
  int Category, Measurement;
  double Pw, EtaStat, EtaTot;
  bool VSD, MissMatch, FUVerlust;
  const char* Cells[3][2];  // target, actual of each row
  const char* Grade;
  const char* VSDText;
  TErpColor Colors[3];
};

using C = TErpColor;
constexpr C P = C::Passed, F = C::Failed, Y = C::NearlyPassed, N = C::None;

const TErpCase kCases[] = {
    {"Axial_7_46kW_static",
     ecAxial,
     emStatic,
     7.46,
     55.437,
     60,
     false,
     false,
     false,
     {{"35.2", "55.4"}, {"39.2", "55.4"}, {"48.7", "55.4"}},
     "56",
     "1.00",
     {P, P, P}},
    // The band is chosen by Pw, the formula runs on PwIst (three significant digits).
    {"Axial_10kW_low_band",
     ecAxial,
     emStatic,
     10,
     60.006,
     0,
     false,
     false,
     false,
     {{"36.0", "60.0"}, {"40.0", "60.0"}, {"50.0", "60.0"}},
     "60",
     "1.00",
     {P, P, P}},
    {"Axial_10_01kW_high_band",
     ecAxial,
     emStatic,
     10.01,
     60.006,
     0,
     false,
     false,
     false,
     {{"35.9", "60.0"}, {"39.9", "60.0"}, {"50.5", "60.0"}},
     "60",
     "1.00",
     {P, P, P}},
    {"Forward_4_99kW_N52",
     ecForwardCurved,
     emStatic,
     4.99,
     50.006,
     0,
     false,
     false,
     false,
     {{"35.1", "50.0"}, {"42.1", "50.0"}, {"48.8", "50.0"}},
     "52",
     "1.00",
     {P, P, P}},
    {"Forward_5kW_N64",
     ecForwardCurved,
     emStatic,
     5.0,
     50.006,
     0,
     false,
     false,
     false,
     {{"35.1", "50.0"}, {"42.1", "50.0"}, {"60.8", "50.0"}},
     "52",
     "1.00",
     {P, P, F}},
    {"BackwardNoHousing_total_all_zero",
     ecBackwardNoHousing,
     emTotal,
     3,
     10,
     20.006,
     false,
     false,
     false,
     {{"0.0", "20.0"}, {"0.0", "20.0"}, {"0.0", "20.0"}},
     "20",
     "1.00",
     {P, P, P}},
    {"Lot6_45kW",
     ecLot6,
     emStatic,
     45,
     70,
     0,
     false,
     false,
     false,
     {{"56.1", "70.0"}, {"63.1", "70.0"}, {"", ""}},
     "49",
     "1.00",
     {P, P, N}},
    // Target 40.0: 39.3 is nearly there, 38.9 is not.
    {"Axial_yellow_39_3",
     ecAxial,
     emStatic,
     10,
     39.305,
     0,
     false,
     false,
     false,
     {{"36.0", "39.3"}, {"40.0", "39.3"}, {"50.0", "39.3"}},
     "39",
     "1.00",
     {P, Y, F}},
    {"Axial_red_38_9",
     ecAxial,
     emStatic,
     10,
     38.905,
     0,
     false,
     false,
     false,
     {{"36.0", "38.9"}, {"40.0", "38.9"}, {"50.0", "38.9"}},
     "39",
     "1.00",
     {P, F, F}},
    // No category: the ventilation-unit rules, and no colour in the third row.
    {"NoCategory_Lot6_rules",
     ecNone,
     emStatic,
     2,
     50,
     0,
     false,
     false,
     false,
     {{"39.3", "50.0"}, {"46.3", "50.0"}, {"", ""}},
     "46",
     "1.00",
     {P, P, N}},
    // Miss-match from the unrounded power, then the converter loss.
    {"MissMatch_and_converter",
     ecAxial,
     emStatic,
     7.46,
     55.437,
     0,
     false,
     true,
     true,
     {{"35.4", "51.1"}, {"39.4", "51.1"}, {"49.0", "51.1"}},
     "52",
     "1.00",
     {P, P, P}},
    {"VSD_4_99kW",
     ecAxial,
     emStatic,
     4.99,
     50.006,
     0,
     true,
     false,
     false,
     {{"34.1", "52.0"}, {"38.1", "52.0"}, {"46.8", "52.0"}},
     "54",
     "1.04",
     {P, P, P}},
    {"VSD_5kW",
     ecAxial,
     emStatic,
     5.0,
     50.006,
     0,
     true,
     false,
     false,
     {{"34.1", "52.0"}, {"38.1", "52.0"}, {"46.8", "52.0"}},
     "54",
     "1.04",
     {P, P, P}},
    // A view without a point: no logarithm, no colour, no pass.
    {"Axial_no_power",
     ecAxial,
     emStatic,
     0,
     0,
     0,
     false,
     false,
     false,
     {{"-", "-"}, {"-", "-"}, {"-", "-"}},
     "---",
     "1.00",
     {N, N, N}},
};

class ErpCalculationCase : public testing::TestWithParam<TErpCase> {};

TEST_P(ErpCalculationCase, RowsGradeAndColours) {
  // The expected texts have a decimal point, so the format must be set before the calculation
  // writes its labels and cells.
  ScopedFormatSettings dot(EnglishFormatSettings());
  const TErpCase& c = GetParam();
  TERPCalculation erp;
  erp.Pw = c.Pw;
  erp.EtaStat = c.EtaStat;
  erp.EtaTot = c.EtaTot;
  // Must precede Measurement and VSD: choosing a category can reset both, as
  // Lot6LocksMeasurementAndClearsVSD shows.
  erp.SetCategory(c.Category);
  erp.Measurement = c.Measurement;
  erp.VSD = c.VSD;
  erp.MissMatch = c.MissMatch;
  erp.FUVerlust = c.FUVerlust;
  erp.CalcERP_Status();
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(erp.Cell(row, 1), c.Cells[row - 1][0]);
    EXPECT_EQ(erp.Cell(row, 2), c.Cells[row - 1][1]);
    EXPECT_EQ(erp.CellColor(row), c.Colors[row - 1]);
  }
  // The grade is the target formula solved for N with the actual efficiency:
  // 55.43-2.74*ln(7.46)+6.33 = 56.25, shown as "56".
  EXPECT_EQ(erp.LabelEffizienzgradN, c.Grade);
  EXPECT_EQ(erp.LabelVSD, c.VSDText);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// hence 7_46 for 7.46.
INSTANTIATE_TEST_SUITE_P(Cases, ErpCalculationCase, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ErpCalculation, FormulaLinesAndResults) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  TERPCalculation erp;
  erp.Pw = 7.46;
  erp.EtaStat = 55.437;
  erp.SetCategory(ecAxial);
  // The efficiency is cut to two decimals, not rounded: 55.437 becomes 55.43, where rounding would
  // give 55.44.
  EXPECT_NEAR(erp.EtaIst, 55.43, 1e-9);
  EXPECT_DOUBLE_EQ(erp.PwIst, 7.46);
  EXPECT_EQ(erp.LabelEtaTarget2013, "Eta-Target(2013) = 2.74*ln(7.46)-6.33+36=35.2");
  EXPECT_EQ(erp.LabelEtaTarget2020, "Eta-Target(2020) = 4.56*ln(7.46)-10.50+50=48.7");
  EXPECT_TRUE(erp.Passed(1) && erp.Passed(2) && erp.Passed(3));

  erp.Pw = 10.01;
  erp.CalcERP_Status();
  // 10.01 selects the upper band's 0.78 and 1.88, yet enters the logarithm as 10.00:
  // 0.78*2.3026-1.88+36 = 35.92.
  EXPECT_EQ(erp.LabelEtaTarget2013, "Eta-Target(2013) = 0.78*ln(10.00)-1.88+36=35.9");

  erp.Pw = 45;
  erp.EtaStat = 70;
  erp.SetCategory(ecLot6);
  // The double minus is expected: above 30 kW the slope is 0 and the subtracted constant is itself
  // negative, so the line reads 0+21.10+35 = 56.1.
  EXPECT_EQ(erp.LabelEtaTarget2013, "Eta-Target(2016) = 0.0*ln(45.00)--21.10+35=56.1");
  EXPECT_EQ(erp.LabelEtaTarget2015, "Eta-Target(2018) = 0.0*ln(45.00)--21.10+42=63.1");
  EXPECT_EQ(erp.LabelEtaTarget2020, "");
  // up to 30 kW the band has no constant term: none is written, no "-0.00"
  erp.Pw = 0.29;
  erp.CalcERP_Status();
  EXPECT_EQ(erp.LabelEtaTarget2013, "Eta-Target(2016) = 6.2*ln(0.29)+35=27.3");
  EXPECT_EQ(erp.LabelEtaTarget2015, "Eta-Target(2018) = 6.2*ln(0.29)+42=34.3");
  EXPECT_EQ(erp.RowHeader(1), "ERP 2016");
  EXPECT_EQ(erp.RowHeader(3), "");
  EXPECT_FALSE(erp.MeasurementEnabled());
  EXPECT_FALSE(erp.VSDEnabled());
}

TEST(ErpCalculation, VSDFactorBelowFiveKilowatts) {
  TERPCalculation erp;
  erp.EtaStat = 50.006;
  erp.SetCategory(ecAxial);
  erp.VSD = true;
  erp.Pw = 4.99;
  erp.CalcERP_Status();
  EXPECT_NEAR(erp.EtaIst, 50.0 * (-0.03 * std::log(4.99) + 1.088), 1e-9);
  erp.Pw = 5.0;
  erp.CalcERP_Status();
  EXPECT_NEAR(erp.EtaIst, 50.0 * 1.04, 1e-9);
}

TEST(ErpCalculation, Lot6LocksMeasurementAndClearsVSD) {
  TERPCalculation erp;
  erp.Pw = 3;
  erp.SetCategory(ecAxial);
  erp.Measurement = emTotal;
  erp.VSD = true;
  erp.SetCategory(ecLot6);
  EXPECT_EQ(erp.Measurement, emStatic);
  EXPECT_FALSE(erp.VSD);
  // VSD is a plain field and can still be set under Lot6; the next change of category has to clear
  // it again.
  erp.VSD = true;
  erp.SetCategory(ecForwardCurved);
  EXPECT_FALSE(erp.VSD);
  EXPECT_TRUE(erp.VSDEnabled());
  EXPECT_EQ(erp.RowHeader(3), "ERP 2020");
}

// Independent check: the targets against Regulation (EU) No 327/2011 (Annex I, 2013 and
// 2015 grades) and No 1253/2014 (fan efficiency of non-residential ventilation units),
// written out here from the regulations' own text.
double Regulation327(int category, int measurement, double p, bool second) {
  const bool backward = category >= ecBackwardNoHousing;
  const bool low = p <= 10;
  const double a = backward ? (low ? 4.56 : 1.1) : (low ? 2.74 : 0.78);
  const double b = backward ? (low ? 10.5 : 2.6) : (low ? 6.33 : 1.88);
  // Indexed by category, then measurement, then year, so it relies on the enum values starting at
  // 0 in this order. A grade of 0 marks a combination without a target, for which the function
  // returns 0 instead of evaluating the formula.
  static const double kGrades[4][2][2] = {
      {{36, 40}, {50, 58}}, {{37, 44}, {42, 49}}, {{58, 62}, {0, 0}}, {{58, 61}, {61, 64}}};
  const double n = kGrades[category][measurement][second ? 1 : 0];
  return n == 0 ? 0 : a * std::log(p) - b + n;
}

double Regulation1253(double p, bool second) {
  // The constants continue the curve almost without a step: at 30 kW, 6.2*ln(30)+35 = 56.09.
  if (p > 30) return second ? 63.1 : 56.1;
  return 6.2 * std::log(p) + (second ? 42.0 : 35.0);
}

TEST(ErpCalculation, TargetsFollowTheRegulations) {
  for (int category = ecAxial; category <= ecLot6; ++category) {
    for (int measurement : {emStatic, emTotal}) {
      // Lot6 has no total measurement. Assigning the field after SetCategory would bypass the lock
      // that SetCategory applies.
      if (category == ecLot6 && measurement == emTotal) continue;
      for (double p : {0.5, 1.0, 7.46, 10.0, 10.01, 45.0, 200.0}) {
        SCOPED_TRACE(testing::Message() << category << "/" << measurement << " at " << p);
        TERPCalculation erp;
        erp.Pw = p;
        erp.SetCategory(category);
        erp.Measurement = measurement;
        erp.CalcERP_Status();
        const bool lot6 = category == ecLot6;
        // Fan targets run on three significant digits and are shown to one decimal.
        const double tolerance = lot6 ? 1e-9 : 0.06;
        // Rounding to one decimal shifts a target by at most 0.05, and reading 10.01 as 10.0 by
        // another 0.0008, so 0.06 covers both.
        EXPECT_NEAR(
            erp.EtaTarget2013,
            lot6 ? Regulation1253(p, false) : Regulation327(category, measurement, p, false),
            tolerance);
        EXPECT_NEAR(erp.EtaTarget2015,
                    lot6 ? Regulation1253(p, true) : Regulation327(category, measurement, p, true),
                    tolerance);
      }
    }
  }
}

}  // namespace
}  // namespace zephra
