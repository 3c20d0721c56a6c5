#pragma once

// The operating-point dialog's state: airflow and pressure as the texts of the two edits
// in the units of UnitSys, converted when the user switches the unit system. The caller
// sets m_OK false, UnitSys, the unit texts and the start values, shows the dialog and,
// with m_OK and two numbers (Values), takes them in the units of UnitSys.
//
// Each edit's figure is kept as typed (or given as start value) in the unit system it was
// typed in; the texts in other unit systems are converted from there, so that switching on
// and back gives the figure as typed, never one drifted by the rounding of the texts
// between. The dialog writes its figures as the program shows figures (thousands grouped);
// an edit reads any typed figure the program takes (ReadTypedFigure).

#include <functional>
#include <string>

#include "base/text/numbers.h"
#include "base/unit_systems.h"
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

  // A value as start text of an edit: three significant digits, thousands grouped.
  static std::string StartText(double value);
  // Switches the unit labels and shows both figures in NewUnit.
  void SetUnitSys(TUnitSystem NewUnit);
  // Shows both figures in the units of UnitSys: as typed where they were typed in them,
  // else converted and rounded to three significant digits (StartText). When an edit
  // holds no number both texts stay, and count as typed in UnitSys from then on.
  void RecalcInput();
  // Both figures in the units of UnitSys; false unless both edits hold numbers. An edit
  // still showing a converted figure gives it unrounded.
  bool Values(double& airflow, double& pressure) const;

 private:
  TUnitFigure airflow_{ConvertAirflow, FloatToStrThousands, StartText};
  TUnitFigure pressure_{ConvertPressure, FloatToStrThousands, StartText};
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
