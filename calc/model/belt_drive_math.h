#pragma once

// The single steps of the V-belt drive design, free of any table access, so that
// each formula can be checked on its own.

#include <optional>
#include <string>
#include <vector>

namespace zephra {

// One row of a lookup table: key and value.
struct TLookupPoint {
  double x = 0;
  double y = 0;
};

// Linear interpolation of y over points sorted by x (equal keys keep their order)
// between the last point below x and the first at least x; a value equal to a key
// takes that point's y. Empty when x lies outside the range of the points.
std::optional<double> InterpolateWithin(const std::vector<TLookupPoint>& points, double x);

// Power surcharge column of RT_Zuschlag for the ratio i = D / d.
std::string SurchargeColumn(double ratio);

// Centrifugal factor k and tension-test force of a belt type (0 for unknown types).
struct TBeltConstants {
  double k = 0;
  int testForce = 0;
};
TBeltConstants BeltConstants(const std::string& beltType);

// Theoretical belt length for the nominal axis distance a.
double TheoreticalBeltLength(int small, int big, int axesDistance);

// Resulting axis distance for a standard belt of stdLength instead of the
// theoretical length.
int ResultingAxisDistance(int stdLength, double theoreticalLength, int axesDistance);

// Belt speed (m/s) of a pulley of diameter d (mm) at n rpm, and the bending
// frequency (1/s) of a belt of that speed and length (mm).
double BeltSpeed(int diameter, int speed);
double BendingFrequency(double velocity, int beltLength);

// Static tension per belt, N (before rounding).
double StaticTension(double c1, double calcPower, int beltCount, double velocity, double k);

// Arc of contact (degrees) for (D - d) / a' in percent: 3 degrees less for every
// started 5 % above the first 5 %.
double ArcOfContact(double differencePercent);

// Static shaft load of beltCount belts of tension T over the arc beta, N.
int StaticShaftLoad(double beta, int tension, int beltCount);

// Leading number of a motor frame size ("100L" -> 100); 0 when there is none.
int FrameSizeNumber(const std::string& motorSize);

// Bearing load and nominal life of the fan bearing on the pulley side.
struct TBearingInput {
  double beltForce = 0;        // pull of the belts on the fan shaft, N
  double alpha = 0;            // direction of the pull, degrees
  double bearingDistance = 0;  // l
  double pulleyDistance = 0;   // s (same unit as l)
  double impellerWeight = 0;   // kg
  double shaftWeight = 0;      // kg
  double pulleyWeight = 0;     // kg
};
double BearingLoad(const TBearingInput& in);
double NominalLifeHours(int dynLoad, double bearingLoad, int fanSpeed);
// Life as the design reports it: capped at 20000 h, else rounded to thousands.
int BearingLifeHours(double hours);

// Nearest integer, halves to the even neighbour (saturating at the int range).
int RoundToInt(double value);

}  // namespace zephra
