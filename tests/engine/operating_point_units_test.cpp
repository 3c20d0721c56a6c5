#include "engine/operating_point_units.h"

#include <gtest/gtest.h>

#include "engine/operating_point.h"

namespace zephra {
namespace {

// A point carried through every unit system keeps its meaning: in cfm and inWG it reads
// the converted flow and pressure, its system parabola still joins them, its velocity is
// in ft/s, and back in m³/h and Pa it reads as before; what no unit system touches stays.
TEST(OperatingPointUnits, CarriedThroughEverySystemAndBack) {
  TOperatingPoint p;
  p.sVol = 2000;
  p.Vol = 2100;
  p.sdp = 300;
  p.dp = 310;
  p.dp_tot = 350;
  p.AnlParabel = p.dp / (p.Vol * p.Vol);
  p.Velocity = 10;
  p.P = 0.5;
  p.N = 1400;

  ConvertOperatingPointUnits(p, 0, 1);
  EXPECT_NEAR(p.Vol, 2100 / 1.6990092, 1e-9);
  EXPECT_NEAR(p.dp, 310 / 248.84, 1e-12);
  EXPECT_NEAR(p.AnlParabel, p.dp / (p.Vol * p.Vol), 1e-15);
  EXPECT_NEAR(p.Velocity, 10 / 0.3048, 1e-9);

  ConvertOperatingPointUnits(p, 1, 2);
  EXPECT_NEAR(p.sVol, 2000 / 3.6, 1e-9);
  EXPECT_NEAR(p.sdp, 300, 1e-9);
  EXPECT_NEAR(p.Velocity, 10, 1e-12);

  ConvertOperatingPointUnits(p, 2, 0);
  EXPECT_NEAR(p.Vol, 2100, 1e-9);
  EXPECT_NEAR(p.dp_tot, 350, 1e-9);
  EXPECT_NEAR(p.AnlParabel, 310.0 / (2100.0 * 2100.0), 1e-15);
  EXPECT_EQ(p.P, 0.5);
  EXPECT_EQ(p.N, 1400);
}

}  // namespace
}  // namespace zephra
