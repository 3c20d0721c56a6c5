#pragma once

#include <array>
#include <string>
#include <vector>

namespace zephra::catgen {

// One standard three-phase IEC motor (400 V 50 Hz rating, efficiency class IE3 from
// 0.75 kW, IE2 below; values after IEC 60034-30-1 and usual maker data).
struct IecMotor {
  double powerKw;
  int poles;
  std::string frame;  // frame size with length letter, e.g. "100L"
  double efficiency;  // fraction at rated load
  double ratedRpm;    // at 50 Hz
  double currentA;    // at 400 V
  double weightKg;
  double shaftMm;
  std::string effClass;  // "IE2" / "IE3"
};

// The motors of the standard series, ascending power within each pole count.
const std::vector<IecMotor>& IecMotorTable();
// The motor of a pole count whose rating covers the power (nullptr when none).
const IecMotor* SmallestMotorFor(double shaftPowerKw, int poles);
// Frame size as a number ("100L" -> "100").
std::string FrameNumber(const std::string& frame);

// Coefficients A..E of η(L) = A·L⁴ + B·L³ + C·L² + D·L + E, L = log10(P kW), fitted by
// least squares to the efficiencies of one pole count of the table.
std::array<double, 5> FitEfficiencyPolynomial(int poles);
double EvalEfficiencyPolynomial(const std::array<double, 5>& c, double powerKw);

}  // namespace zephra::catgen
