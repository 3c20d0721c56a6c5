#include "calc/model/set_operating_point.h"

#include <charconv>

#include "base/globals.h"
#include "base/text/numbers.h"
#include "base/unit_systems.h"

namespace zephra {

std::string TSetOP::StartText(double value) { return FloatToStr(RoundSignificant(3, 0, value)); }

void TSetOP::SetUnitSys(TUnitSystem NewUnit) {
  VolFact = M3hPerAirflowUnit(NewUnit) / M3hPerAirflowUnit(UnitSys);
  dpFact = PaPerPressureUnit(NewUnit) / PaPerPressureUnit(UnitSys);
  if (NewUnit != UnitSys) {
    AirflowUnit = AirflowUnitText(static_cast<std::uint8_t>(NewUnit), 0);
    PressureUnit = PressureUnitText(static_cast<std::uint8_t>(NewUnit), 0);
  }
  UnitSys = NewUnit;
  RecalcInput();
}

void TSetOP::RecalcInput() {
  double vol = 0, dp = 0;
  if (!Values(vol, dp)) return;
  Airflow = StartText(vol / VolFact);
  Pressure = StartText(dp / dpFact);
}

bool TSetOP::Values(double& airflow, double& pressure) const {
  return TryStrToFloat(Airflow, airflow) && TryStrToFloat(Pressure, pressure);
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
