/*
 * Rates a fan's efficiency at its operating point against minimum targets that grow with the
 * logarithm of the power. CalcERP_Status drives it: it fetches the coefficients, lets
 * CalcFanCategory or CalcLot6 work out targets and labels, and has FillRows turn them into grid
 * texts and pass flags; without a usable power ShowNoPower blanks everything instead. CellColor
 * and the getters read what the last run left behind, so a change to an input or check box needs
 * another CalcERP_Status. SetCategory runs it itself.
 */
#include "calc/model/erp_calculation.h"

#include <cmath>

#include "base/text/numbers.h"

namespace zephra {

namespace {

constexpr int kNearest = 0;

// Regulation (EU) No 327/2011 and No 1253/2014 as the calculator applies them.
struct TCategoryRow {
  double aLow, bLow, aHigh, bHigh;  // P ≤ 10 kW / P > 10 kW
  double N2013, N2015;
  double N2020Low, N2020;  // N2020Low below 5 kW (forward-curved), else N2020
};

// The category must be 0 to 3, as it indexes the table unchecked; ErpCoefficients filters out the
// others first. Any measurement but emTotal reads the static column.
const TCategoryRow& CategoryRow(int category, int measurement) {
  static const TCategoryRow kRows[4][2] = {
      // axial
      {{2.74, 6.33, 0.78, 1.88, 36, 40, 50, 50}, {2.74, 6.33, 0.78, 1.88, 50, 58, 64, 64}},
      // forward-curved
      {{2.74, 6.33, 0.78, 1.88, 37, 44, 52, 64}, {2.74, 6.33, 0.78, 1.88, 42, 49, 57, 67}},
      // backward-curved without housing (no total rating)
      {{4.56, 10.5, 1.1, 2.6, 58, 62, 64, 64}, {0, 0, 0, 0, 0, 0, 0, 0}},
      // backward-curved with housing
      {{4.56, 10.5, 1.1, 2.6, 58, 61, 64, 64}, {4.56, 10.5, 1.1, 2.6, 61, 64, 67, 67}}};
  return kRows[category][measurement == emTotal ? 1 : 0];
}

std::string Fixed(int decimals, double value) {
  return FormatDecimals(decimals, kNearest, false, value);
}

// A term b of 0 is left out: no "-0.00" in the line.
std::string FormulaLine(const std::string& prefix, const std::string& a, const std::string& p,
                        double b, double N, double target) {
  const std::string minusB = b != 0 ? "-" + Fixed(2, b) : std::string();
  return prefix + a + "*ln(" + p + ")" + minusB + "+" + Fixed(0, N) + "=" + Fixed(1, target);
}

}  // namespace

TErpCoefficients ErpCoefficients(int category, int measurement, double Pw) {
  TErpCoefficients c;
  if (category < ecAxial || category > ecBackwardHousing) {
    const bool high = Pw > 30;
    c.a = c.a2020 = high ? 0.0 : 6.2;
    // b is negative because the target subtracts it: above 30 kW the target is a flat 21.1 + N.
    // The bands meet there, as 6.2 × ln(30) is about 21.09.
    c.b = c.b2020 = high ? -21.1 : 0.0;
    c.N2013 = 35;
    c.N2015 = 42;
    c.N2020 = 44;
    return c;
  }
  const TCategoryRow& r = CategoryRow(category, measurement);
  const bool high = Pw > 10;
  c.a = high ? r.aHigh : r.aLow;
  c.b = high ? r.bHigh : r.bLow;
  c.N2013 = r.N2013;
  c.N2015 = r.N2015;
  // A grade of 0 marks the combination without a rating; a2020 and b2020 then stay 0 like the rest
  // of its row.
  if (r.N2013 != 0) {
    c.a2020 = high ? 1.1 : 4.56;
    c.b2020 = high ? 2.06 : 10.5;
  }
  c.N2020 = Pw < 5 ? r.N2020Low : r.N2020;
  return c;
}

void TERPCalculation::SetCategory(int category) {
  // An index outside the list counts as no category.
  category_ = category < ecNone || category > ecLot6 ? ecNone : category;
  if (category_ == ecLot6) Measurement = emStatic;
  VSD = false;
  CalcERP_Status();
}

std::string TERPCalculation::RowHeader(int row) const {
  static const char* kFan[] = {"ERP 2013", "ERP 2015", "ERP 2020"};
  static const char* kLot6[] = {"ERP 2016", "ERP 2018", ""};
  // without a category the rows follow the ventilation-unit rules, and so do their names
  return (category_ == ecLot6 || category_ == ecNone ? kLot6 : kFan)[row - 1];
}

void TERPCalculation::CalcERP_Status() {
  const TErpCoefficients c = ErpCoefficients(category_, Measurement, Pw);
  // The targets take the logarithm of the power: a view without a point has none.
  hasPower_ = HasPoint && Pw > 0;
  if (!hasPower_) {
    ShowNoPower();
    return;
  }
  if (category_ >= ecAxial && category_ <= ecBackwardHousing)
    CalcFanCategory(c);
  else
    CalcLot6(c);
  FillRows();
}

void TERPCalculation::CalcFanCategory(const TErpCoefficients& c) {
  PwIst = RoundSignificant(3, kNearest, Pw);
  // Taking off half a unit of the second decimal before rounding cuts the further digits instead
  // of rounding them: 65.678 gives 65.673, then 65.67.
  EtaIst = RoundDecimals(2, kNearest, (Measurement == emTotal ? EtaTot : EtaStat) - 0.005);
  // The two corrections multiply: an efficiency of 60.00 drops to 57.00 here and to 55.29 with
  // FUVerlust as well, while the power rises.
  if (MissMatch) {
    PwIst = Pw / 0.95;
    EtaIst *= 0.95;
  }
  if (FUVerlust) {
    PwIst /= 0.97;
    EtaIst *= 0.97;
  }
  double f = 1.0;
  // The bonus depends on the corrected power. It is 1.088 at 1 kW and falls to about 1.04 at 5 kW,
  // where the constant takes over.
  if (VSD) f = PwIst >= 5 ? 1.04 : -0.03 * std::log(PwIst) + 1.088;
  EtaIst *= f;
  LabelVSD = Fixed(2, f);
  const double lnP = std::log(PwIst);
  EtaTarget2013 = RoundDecimals(1, kNearest, c.a * lnP - c.b + c.N2013);
  EtaTarget2015 = RoundDecimals(1, kNearest, c.a * lnP - c.b + c.N2015);
  EtaTarget2020 = RoundDecimals(1, kNearest, c.a2020 * lnP - c.b2020 + c.N2020);
  const std::string p = Fixed(2, PwIst);
  LabelEtaTarget2013 =
      FormulaLine("Eta-Target(2013) = ", Fixed(2, c.a), p, c.b, c.N2013, EtaTarget2013);
  LabelEtaTarget2015 =
      FormulaLine("Eta-Target(2015) = ", Fixed(2, c.a), p, c.b, c.N2015, EtaTarget2015);
  LabelEtaTarget2020 =
      FormulaLine("Eta-Target(2020) = ", Fixed(2, c.a2020), p, c.b2020, c.N2020, EtaTarget2020);
  LabelEffizienzgradN = Fixed(0, EtaIst - (c.a * std::log(Pw) - c.b));
}

void TERPCalculation::CalcLot6(const TErpCoefficients& c) {
  LabelVSD = Fixed(2, 1.0);
  PwIst = Pw;
  const double lnP = std::log(Pw);
  // Unlike the fan targets these stay unrounded, so the comparison in FillRows is finer than the
  // one decimal shown.
  EtaTarget2013 = c.a * lnP - c.b + c.N2013;
  EtaTarget2015 = c.a * lnP - c.b + c.N2015;
  EtaTarget2020 = c.a2020 * lnP - c.b2020 + c.N2020;
  const std::string p = Fixed(2, Pw);
  LabelEtaTarget2013 =
      FormulaLine("Eta-Target(2016) = ", Fixed(1, c.a), p, c.b, c.N2013, EtaTarget2013);
  LabelEtaTarget2015 =
      FormulaLine("Eta-Target(2018) = ", Fixed(1, c.a), p, c.b, c.N2015, EtaTarget2015);
  LabelEtaTarget2020.clear();
  EtaIst = EtaStat;
  // The target formula solved for N: 50 % at 10 kW gives 50 − 14.28, shown as 36.
  LabelEffizienzgradN = Fixed(0, EtaIst - (c.a * lnP - c.b));
}

void TERPCalculation::ShowNoPower() {
  PwIst = EtaIst = EtaTarget2013 = EtaTarget2015 = EtaTarget2020 = 0;
  LabelEtaTarget2013.clear();
  LabelEtaTarget2015.clear();
  LabelEtaTarget2020.clear();
  LabelVSD = Fixed(2, 1.0);
  LabelEffizienzgradN = "---";
  passed_ = {};
  for (auto& row : cells_) row = {"-", "-"};
  if (category_ == ecLot6 || category_ == ecNone) cells_[2] = {"", ""};
}

void TERPCalculation::FillRows() {
  const double targets[] = {EtaTarget2013, EtaTarget2015, EtaTarget2020};
  for (int i = 0; i < 3; ++i) {
    // Compares the unrounded efficiency: 56.16 is shown as 56.2 but misses a target of 56.2.
    passed_[i] = EtaIst >= targets[i];
    cells_[i] = {Fixed(1, targets[i]), Fixed(1, EtaIst)};
  }
  if (category_ == ecLot6 || category_ == ecNone) cells_[2] = {"", ""};
}

TErpColor TERPCalculation::CellColor(int row) const {
  if (!hasPower_) return TErpColor::None;
  // The third row is a result only for the four fan categories.
  if (row == 3 && (category_ < ecAxial || category_ > ecBackwardHousing)) return TErpColor::None;
  // Must come before the distance test, since a passed row has a distance of 0 or less and would
  // count as near.
  if (passed_.at(row - 1)) return TErpColor::Passed;
  const double targets[] = {EtaTarget2013, EtaTarget2015, EtaTarget2020};
  // Near: short by at most one percentage point (a small allowance for the binary sum).
  return targets[row - 1] - EtaIst <= 1 + 1e-9 ? TErpColor::NearlyPassed : TErpColor::Failed;
}

}  // namespace zephra
