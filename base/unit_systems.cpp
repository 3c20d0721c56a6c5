/*
 * Converts airflow, pressure and opening lengths through a base unit, and keeps an edit's figure
 * exact while its units switch. Text writes the figure and notes the number that text reads back
 * as. Take and Read compare later input with that number to tell an untouched text from a new
 * entry.
 */
#include "base/unit_systems.h"

#include "base/text/numbers.h"

namespace zephra {

namespace {

constexpr double kM3hPerCfm = 1.6990092;
constexpr double kM3hPerLps = 3.6;
constexpr double kPaPerInWG = 248.84;

}  // namespace

double M3hPerAirflowUnit(int unitSystem) {
  return unitSystem == 1 ? kM3hPerCfm : unitSystem == 2 ? kM3hPerLps : 1.0;
}

double PaPerPressureUnit(int unitSystem) { return unitSystem == 1 ? kPaPerInWG : 1.0; }

double ConvertAirflow(double value, int from, int to) {
  const double f = M3hPerAirflowUnit(from), t = M3hPerAirflowUnit(to);
  // 100 cfm in l/s is 100 * 1.6990092 / 3.6, about 47.19.
  return f == t ? value : value * f / t;
}

double ConvertPressure(double value, int from, int to) {
  const double f = PaPerPressureUnit(from), t = PaPerPressureUnit(to);
  return f == t ? value : value * f / t;
}

double ConvertOpening(double value, int from, int to) {
  constexpr double kMmPerInch = 25.4;
  const auto mmPer = [](int unit) { return unit == 1 ? kMmPerInch : 1.0; };
  return from == to ? value : value * mmPer(from) / mmPer(to);
}

bool TUnitFigure::Take(const std::string& text, int unit) {
  const std::optional<double> value = ReadTypedFigure(text);
  if (!value) return false;
  if (shown_ && *value == *shown_) return true;  // still the figure's text
  typed_ = *value;
  typedIn_ = unit;
  shown_ = value;
  return true;
}

std::optional<double> TUnitFigure::Read(const std::string& text, int unit) const {
  const std::optional<double> value = ReadTypedFigure(text);
  if (!value || !shown_ || *value != *shown_) return value;
  return convert_(typed_, typedIn_, unit);
}

std::string TUnitFigure::Text(int unit) {
  const std::string text =
      unit == typedIn_ ? typedText_(typed_) : convertedText_(convert_(typed_, typedIn_, unit));
  // Keeps the rounded number, not the exact one: 1000 m³/h shows as 588.6 cfm, and reading 588.6
  // again leads back to 1000 instead of 1000.04.
  shown_ = ReadTypedFigure(text);
  return text;
}

std::string TUnitFigure::Switch(const std::string& text, int from, int to) {
  if (Take(text, from)) return Text(to);
  // Otherwise a later entry equal to the old shown number would bring the old figure back.
  Forget();
  return text;
}

TUnitFigure UnitFigure(TUnitFigure::TConvert convert) {
  return TUnitFigure(
      convert, [](double value) { return FloatToStr(value); },
      [](double value) { return FloatToStr(RoundSignificant(4, 0, value)); });
}

}  // namespace zephra
