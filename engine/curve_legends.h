#pragma once

// The legends the engine composes for the curves it generates: a speed with its unit
// in the current language ("1450 rpm" in English, "1450 U/min" in German), and the
// maximum-speed curve's legend.

#include <string>

namespace zephra {

std::string SpeedLegend(double speed);
std::string MaxSpeedLegend();

}  // namespace zephra
