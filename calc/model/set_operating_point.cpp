/*
 * Keeps the state of two small dialogs apart from their widgets: an operating point that can
 * change its unit system, and a fan count stepped up or down. The two figures hand their texts to
 * a TUnitFigure each, which reads them back and converts them.
 */
#include "calc/model/set_operating_point.h"

#include <charconv>

#include "base/globals.h"
#include "base/text/numbers.h"
#include "base/unit_systems.h"

namespace zephra {

std::string TSetOP::StartText(double value) {
  return FloatToStrThousands(RoundSignificant(3, 0, value));
}

void TSetOP::SetUnitSys(TUnitSystem NewUnit) {
  // what the edits hold now is in the units from before
  airflow_.Take(Airflow, UnitSys);
  pressure_.Take(Pressure, UnitSys);
  // With an unchanged unit system the labels keep the texts the caller set.
  if (NewUnit != UnitSys) {
    AirflowUnit = AirflowUnitText(static_cast<std::uint8_t>(NewUnit), 0);
    PressureUnit = PressureUnitText(static_cast<std::uint8_t>(NewUnit), 0);
  }
  UnitSys = NewUnit;
  RecalcInput();
}

void TSetOP::RecalcInput() {
  // Both figures are taken before either result is tested, so a bad airflow does not keep the
  // pressure from being read.
  const bool airflow = airflow_.Take(Airflow, UnitSys);
  if (!pressure_.Take(Pressure, UnitSys) || !airflow) {
    airflow_.Forget();
    pressure_.Forget();
    return;
  }
  Airflow = airflow_.Text(UnitSys);
  Pressure = pressure_.Text(UnitSys);
}

// The two outputs are written together or not at all.
bool TSetOP::Values(double& airflow, double& pressure) const {
  const std::optional<double> vol = airflow_.Read(Airflow, UnitSys);
  const std::optional<double> dp = pressure_.Read(Pressure, UnitSys);
  if (!vol || !dp) return false;
  airflow = *vol;
  pressure = *dp;
  return true;
}

bool TFanCount::ReadCount(const std::string& text, int& count) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // The whole text must be used up: "12" gives 12, while "12 " and "2.5" are refused, as is a
  // number too large for int.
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
