#pragma once

// The minimum efficiency of the ErP tier in force, written out from the regulations for
// checking what the system calls compliant: Regulation (EU) No 327/2011 from 2015 for the
// fan categories 1 to 7 and 9, Regulation (EU) No 1253/2014 from 2018 for category 8
// (ventilation units). The power is the electric input power in kW; 0 for a category
// without targets.
#include <cmath>

namespace zephra::test {

inline double ErPTierInForce(int Category, double PowerKw) {
  const double lnP = std::log(PowerKw);
  // Axial, forward-curved and radial-bladed fans; backward-curved and mixed-flow fans.
  const auto narrowBlades = [&](double grade) {
    return PowerKw <= 10 ? 2.74 * lnP - 6.33 + grade : 0.78 * lnP - 1.88 + grade;
  };
  const auto wideBlades = [&](double grade) {
    return PowerKw <= 10 ? 4.56 * lnP - 10.5 + grade : 1.10 * lnP - 2.60 + grade;
  };
  switch (Category) {
    case 1:  // axial, static
      return narrowBlades(40);
    case 2:  // axial, total
      return narrowBlades(58);
    case 3:  // forward-curved, static
      return narrowBlades(44);
    case 4:  // forward-curved, total
      return narrowBlades(49);
    case 5:  // backward-curved without housing, static
      return wideBlades(62);
    case 6:  // backward-curved with housing, static
      return wideBlades(61);
    case 7:  // backward-curved with housing, total
      return wideBlades(64);
    case 8:  // ventilation unit
      return PowerKw <= 30 ? 6.2 * lnP + 42.0 : 63.1;
    case 9:  // mixed flow, static
      return wideBlades(50);
    default:
      return 0;
  }
}

}  // namespace zephra::test
