/*
 * Holds the arithmetic of the belt drive design as functions without shared state, each taking
 * plain numbers and returning one result. Geometry leads to belt length and axis distance, speed
 * and power to tension and shaft load, and the loads on the shaft to bearing life. Divisors such
 * as axis distance, belt length and speed are not checked, so callers must pass non-zero values.
 * Results that become whole numbers go through RoundToInt, which keeps the conversion within the
 * int range.
 */
#include "calc/model/belt_drive_math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

std::optional<double> InterpolateWithin(const std::vector<TLookupPoint>& points, double x) {
  auto upper =
      std::find_if(points.begin(), points.end(), [x](const TLookupPoint& p) { return p.x >= x; });
  if (upper == points.end()) return std::nullopt;
  if (upper->x == x) return upper->y;
  if (upper == points.begin()) return std::nullopt;
  auto lower = std::prev(upper);
  // The lower point lies strictly below x and the upper one above it, so the key difference cannot
  // be 0 even with duplicate keys.
  return lower->y + (upper->y - lower->y) / (upper->x - lower->x) * (x - lower->x);
}

std::string SurchargeColumn(double ratio) {
  if (ratio >= 1.57) return "ZuschlagMAX";
  if (ratio >= 1.27) return "Zuschlag157";
  if (ratio >= 1.06) return "Zuschlag126";
  return "Zuschlag105";
}

// Looks for the type name anywhere in the text, in either case. Without a match k is 0, and
// StaticTension then loses its centrifugal part.
TBeltConstants BeltConstants(const std::string& beltType) {
  const std::string upper = UpperCaseAZ(beltType);
  if (upper.find("SPA") != std::string::npos) return {0.12, 50};
  if (upper.find("SPB") != std::string::npos) return {0.19, 75};
  if (upper.find("SPZ") != std::string::npos) return {0.07, 25};
  return {};
}

// For pulleys of 100 and 200 mm at 500 mm distance: 1000 + 471 + 10000 / 2000 = 1476 mm.
double TheoreticalBeltLength(int small, int big, int axesDistance) {
  const double diff = big - small;
  return 2.0 * axesDistance + 1.57 * (small + big) + diff * diff / (4.0 * axesDistance);
}

// Half of the extra belt length goes into the axis distance: 1500 instead of 1476 mm at 500 mm
// gives 24 / 2 + 500 = 512.
int ResultingAxisDistance(int stdLength, double theoreticalLength, int axesDistance) {
  return RoundToInt(RoundToInt(stdLength - theoreticalLength) / 2.0 + axesDistance);
}

double BeltSpeed(int diameter, int speed) {
  return static_cast<double>(diameter) * speed / 19100.0;
}

double BendingFrequency(double velocity, int beltLength) { return 2000.0 * velocity / beltLength; }

// The 0 that ArcFactor returns for an uncovered arc would divide by zero here, so such candidates
// must be dropped first.
double StaticTension(double c1, double calcPower, int beltCount, double velocity, double k) {
  return (2.04 - c1) * 500.0 * calcPower / (c1 * beltCount * velocity) + k * velocity * velocity;
}

double ArcOfContact(double differencePercent) {
  double beta = 180.0;
  // 12 % takes two steps, to 7 and then 2, and leaves 174 degrees; exactly 5 % still has the full
  // 180.
  while (differencePercent > 5.0 && beta > 0.0) {  // no arc is left below 0 degrees
    differencePercent -= 5.0;
    beta -= 3.0;
  }
  return beta;
}

int StaticShaftLoad(double beta, int tension, int beltCount) {
  return RoundToInt(std::sin(Radians(beta / 2.0)) * 2.0 * tension * beltCount);
}

int FrameSizeNumber(const std::string& motorSize) {
  int number = 0;
  for (char c : motorSize) {
    // The size check comes before the multiplication, so a long run of digits stops at seven
    // digits at most and cannot overflow.
    if (c < '0' || c > '9' || number > 100000) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

double BearingLoad(const TBearingInput& in) {
  constexpr double g = 9.81;
  const double l = in.bearingDistance;
  const double ls = in.bearingDistance + in.pulleyDistance;
  const double alpha = Radians(in.alpha);
  // Moments about the far bearing: the weights of impeller and shaft act at half the bearing
  // distance, belt pull and pulley weight beyond the near bearing at l + s.
  const double vertical = (in.beltForce * std::cos(alpha) * ls + g * in.impellerWeight * l / 2.0 +
                           g * in.shaftWeight * l / 2.0 + g * in.pulleyWeight * ls) /
                          l;
  const double horizontal = in.beltForce * std::sin(alpha) * ls / l;
  return std::sqrt(vertical * vertical + horizontal * horizontal);
}

double NominalLifeHours(int dynLoad, double bearingLoad, int fanSpeed) {
  return std::pow(dynLoad / bearingLoad, 3) * 16666.0 / fanSpeed;
}

int BearingLifeHours(double hours) {
  if (hours > 20000.0) return 20000;
  return RoundToInt(hours / 1000.0) * 1000;
}

int RoundToInt(double value) {
  // Values out of range come only from absurd table rows; they saturate.
  const double rounded = RoundDecimals(0, 0, value);
  // Written as a negated comparison so that NaN also ends here; casting it to int would be
  // undefined.
  if (!(rounded > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(rounded);
}

}  // namespace zephra
