#include "calc/model/set_operating_point.h"

#include <charconv>

#include "base/globals.h"
#include "base/text/numbers.h"
#include "base/unit_systems.h"

namespace zephra {

std::string TSetOP::StartText(double value) {
  return FloatToStrThousands(RoundSignificant(3, 0, value));
}

bool TSetOP::TFigure::Take(const std::string& text, TUnitSystem unit) {
  const std::optional<double> value = ReadTypedFigure(text);
  if (!value) return false;
  // the figure shown, perhaps regrouped by the edit: the figure stays as it was typed
  if (Shown && *value == *Shown) return true;
  Typed = *value;
  TypedIn = unit;
  Shown = value;
  return true;
}

std::optional<double> TSetOP::TFigure::Read(const std::string& text, TUnitSystem unit,
                                            double (*convert)(double, int, int)) const {
  const std::optional<double> value = ReadTypedFigure(text);
  if (!value || !Shown || *value != *Shown) return value;
  return convert(Typed, TypedIn, unit);
}

std::string TSetOP::TFigure::Text(TUnitSystem unit, double (*convert)(double, int, int)) {
  const std::string text =
      unit == TypedIn ? FloatToStrThousands(Typed) : StartText(convert(Typed, TypedIn, unit));
  Shown = ReadTypedFigure(text);
  return text;
}

void TSetOP::SetUnitSys(TUnitSystem NewUnit) {
  // what the edits hold now is in the units from before
  airflow_.Take(Airflow, UnitSys);
  pressure_.Take(Pressure, UnitSys);
  if (NewUnit != UnitSys) {
    AirflowUnit = AirflowUnitText(static_cast<std::uint8_t>(NewUnit), 0);
    PressureUnit = PressureUnitText(static_cast<std::uint8_t>(NewUnit), 0);
  }
  UnitSys = NewUnit;
  RecalcInput();
}

void TSetOP::RecalcInput() {
  const bool airflow = airflow_.Take(Airflow, UnitSys);
  if (!pressure_.Take(Pressure, UnitSys) || !airflow) {
    airflow_ = pressure_ = {};
    return;
  }
  Airflow = airflow_.Text(UnitSys, ConvertAirflow);
  Pressure = pressure_.Text(UnitSys, ConvertPressure);
}

bool TSetOP::Values(double& airflow, double& pressure) const {
  const std::optional<double> vol = airflow_.Read(Airflow, UnitSys, ConvertAirflow);
  const std::optional<double> dp = pressure_.Read(Pressure, UnitSys, ConvertPressure);
  if (!vol || !dp) return false;
  airflow = *vol;
  pressure = *dp;
  return true;
}

bool TFanCount::ReadCount(const std::string& text, int& count) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, count);
  return ec == std::errc() && p == end;
}

void TFanCount::OneMore() {
  int n = 0;
  if (ReadCount(Edit1, n)) Edit1 = std::to_string(n + 1);
}

void TFanCount::OneLess() {
  int n = 0;
  if (ReadCount(Edit1, n) && n != 1) Edit1 = std::to_string(n - 1);
}

bool TFanCount::OKEnabled() const {
  int n = 0;
  return ReadCount(Edit1, n) && n > 0;
}

}  // namespace zephra
