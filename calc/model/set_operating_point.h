#pragma once

// The operating-point dialog's state: airflow and pressure as the texts of the two edits
// in the units of UnitSys, converted when the user switches the unit system. The caller
// sets m_OK false, UnitSys, the unit texts and the start values, shows the dialog and,
// with m_OK and two numbers (Values), takes them in the units of UnitSys.

#include <functional>
#include <string>

#include "engine/zephra_types.h"

namespace zephra {

class TSetOP {
 public:
  bool m_OK = false;
  TUnitSystem UnitSys = usMetric;
  std::string Airflow = "0", Pressure = "0";                   // QmEditAirflow, QmEditPressure
  std::string AirflowUnit = "m\u00b3/h", PressureUnit = "Pa";  // Label_AF_Unit, Label_P_Unit
  // Checks the point when the user confirms it (two numbers in the units of the unit
  // system given): false when it cannot be taken, after the check told the user why; the
  // dialog then stays open with the input, to be corrected. None: every point is taken.
  std::function<bool(TUnitSystem unitSys, double airflow, double pressure)> Accepts;

  // A value as start text of an edit: three significant digits, shortest text.
  static std::string StartText(double value);
  // Switches the unit labels and converts both edits from UnitSys to NewUnit.
  void SetUnitSys(TUnitSystem NewUnit);
  // Converts both edits with the factors of the last switch, when both hold numbers in
  // the process's number format; each rounded to three significant digits.
  void RecalcInput();
  // Both edits as numbers (process's number format); false unless both read.
  bool Values(double& airflow, double& pressure) const;

 private:
  double VolFact = 1, dpFact = 1;
};

// The fan-count dialog's state: the count as the edit's text; OK only for an integer
// greater than 0.
class TFanCount {
 public:
  bool m_OK = false;
  std::string Edit1 = "1";

  void OneMore();  // AdvShapeButton1Click
  void OneLess();  // AdvShapeButton2Click
  bool OKEnabled() const;
  // The count when the text is an integer (optional minus sign, digits only).
  static bool ReadCount(const std::string& text, int& count);
};

}  // namespace zephra
