#pragma once

// An operating point carried from one of the program's unit systems into another
// (base/unit_systems.h): its targets, flows, pressures, system parabola and velocities.
// Powers, speeds, efficiencies and sound do not depend on the unit system; the point's own
// curve is left as it is (it is drawn anew whenever the point is computed).

namespace zephra {

class TOperatingPoint;
class TOperatingPoints;

void ConvertOperatingPointUnits(TOperatingPoint& point, int from, int to);
void ConvertOperatingPointUnits(TOperatingPoints& points, int from, int to);

}  // namespace zephra
