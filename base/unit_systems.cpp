#include "base/unit_systems.h"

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
  return f == t ? value : value * f / t;
}

double ConvertPressure(double value, int from, int to) {
  const double f = PaPerPressureUnit(from), t = PaPerPressureUnit(to);
  return f == t ? value : value * f / t;
}

}  // namespace zephra
