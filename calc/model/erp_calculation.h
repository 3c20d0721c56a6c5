#pragma once

// The ErP check of a fan at its operating point: the efficiency compared against the
// minimum targets of the EU fan regulation for a chosen fan category and measurement
// (rows "ERP 2013", "ERP 2015", "ERP 2020"), or against the fan-efficiency limits of
// ventilation units ("Lot 6", rows "ERP 2016", "ERP 2018"). The coefficients are this
// file's own table; no catalogue table is read.

#include <array>
#include <string>

namespace zephra {

// Index of the category list: no category (-1), the four fan categories, "Lot 6".
enum TErpCategory : int {
  ecNone = -1,
  ecAxial = 0,
  ecForwardCurved = 1,
  ecBackwardNoHousing = 2,
  ecBackwardHousing = 3,
  ecLot6 = 4
};
// Index of the measurement list.
enum TErpMeasurement : int { emStatic = 0, emTotal = 1 };

// Target = a × ln(P) − b + N; the "2020" row has its own a′, b′.
struct TErpCoefficients {
  double a = 0, b = 0;
  double N2013 = 0, N2015 = 0;
  double a2020 = 0, b2020 = 0, N2020 = 0;
};

// The coefficients of a category and measurement at the input power Pw (kW); the power
// limits are tested on Pw itself: P ≤ 10 kW is the low band of the fan categories,
// forward-curved fans take the lower 2020 grade below 5 kW, Lot 6 (and no category)
// changes band above 30 kW.
TErpCoefficients ErpCoefficients(int category, int measurement, double Pw);

// Colour of a result row's data cells.
enum class TErpColor { None, Passed, Failed, NearlyPassed };

class TERPCalculation {
 public:
  // Inputs (the fan view's main operating point): input power in kW, efficiencies in %.
  double Pw = 0, EtaStat = 0, EtaTot = 0;
  // The view has a fixed operating point. Without one nothing is rated: the dialog asks
  // for a point instead ("Please select an operating point").
  bool HasPoint = true;
  // Results.
  double EtaTarget2013 = 0, EtaTarget2015 = 0, EtaTarget2020 = 0;
  double EtaIst = 0;
  double PwIst = 0;

  // The controls' state. SetCategory is ComboBoxBauartChange: for "Lot 6" the
  // measurement goes back to static and is locked, the VSD box is cleared and locked;
  // for the fan categories both are free again and the VSD box is cleared.
  int Category() const { return category_; }
  void SetCategory(int category);
  int Measurement = emStatic;
  bool VSD = false;        // CheckBoxVSD_Zuschlag
  bool MissMatch = false;  // CheckBoxMissMatch
  bool FUVerlust = false;  // CheckBoxFUVerlust
  bool MeasurementEnabled() const { return category_ != ecLot6; }
  bool VSDEnabled() const { return category_ != ecLot6; }

  // Recomputes every result, label and grid text from the inputs and the controls.
  void CalcERP_Status();

  // Texts after CalcERP_Status.
  std::string LabelEtaTarget2013, LabelEtaTarget2015, LabelEtaTarget2020;
  std::string LabelVSD = "1.00";
  std::string LabelEffizienzgradN = "---";
  // Row header of result row 1..3 (untranslated).
  std::string RowHeader(int row) const;
  // Grid text of result row 1..3, column 1 (target) or 2 (actual).
  std::string Cell(int row, int column) const { return cells_.at(row - 1).at(column - 1); }
  bool Passed(int row) const { return passed_.at(row - 1); }
  TErpColor CellColor(int row) const;

 private:
  void CalcFanCategory(const TErpCoefficients& c);
  void CalcLot6(const TErpCoefficients& c);
  void ShowNoPower();
  void FillRows();

  int category_ = ecNone;
  std::array<bool, 3> passed_{};
  std::array<std::array<std::string, 2>, 3> cells_{};
  bool hasPower_ = false;
};

}  // namespace zephra
