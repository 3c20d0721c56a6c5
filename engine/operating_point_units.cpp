/*
 * Converts a point's values in place; the list overload does so for each of its points. Because
 * the old values are overwritten, from must be the system the point is in now, and repeating a
 * call would scale the values twice.
 */
#include "engine/operating_point_units.h"

#include "base/unit_systems.h"
#include "engine/operating_point.h"

namespace zephra {

namespace {

// One foot is 0.3048 m, so 1 m/s is about 3.28 ft/s.
constexpr double kFeetPerMetre = 1 / 0.3048;

// Velocities are in ft/s with cfm, else in m/s.
double ConvertVelocity(double value, int from, int to) {
  // Only system 1 uses feet; between two others the velocity stays unchanged.
  const bool feetFrom = from == 1, feetTo = to == 1;
  if (feetFrom == feetTo) return value;
  return feetTo ? value * kFeetPerMetre : value / kFeetPerMetre;
}

}  // namespace

void ConvertOperatingPointUnits(TOperatingPoint& point, int from, int to) {
  if (from == to) return;
  for (double* flow : {&point.sVol, &point.Vol}) *flow = ConvertAirflow(*flow, from, to);
  for (double* pressure : {&point.sdp, &point.dp, &point.dp_dyn, &point.dp_Install, &point.dp_Inlet,
                           &point.dp_add, &point.dp_tot})
    *pressure = ConvertPressure(*pressure, from, to);
  // dp / Vol²
  const double flow = ConvertAirflow(1, from, to);
  // flow is the factor for one unit of flow, and it enters squared: with a pressure factor of 2
  // and a flow factor of 4 the coefficient is multiplied by 2/16.
  point.AnlParabel = ConvertPressure(point.AnlParabel, from, to) / (flow * flow);
  for (double* velocity : {&point.Velocity, &point.Velocity_out})
    *velocity = ConvertVelocity(*velocity, from, to);
}

void ConvertOperatingPointUnits(TOperatingPoints& points, int from, int to) {
  for (const auto& point : points) ConvertOperatingPointUnits(*point, from, to);
}

}  // namespace zephra
