// Operating points by the fan laws for fans with a standard IEC motor: the required speed,
// its limits and states, the values and the own curve, and the speed limits of the motor
// power and of the system parabola.

#include <gtest/gtest.h>

#include <cmath>

#include "base/run_mode.h"
#include "base/text/numbers.h"
#include "engine/dl_data.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "tests/support/op_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

using test::SetUpFanLaws;
using test::TDLFamily;

constexpr double kRho = 1.15;  // the engine's density; the data are measured at 1.2
constexpr double kPhi = 0.15;

// The target at which the fan runs at speed n with flow number kPhi.
struct TTarget {
  double vol, dp;
};
TTarget TargetAt(const TDLFamily& d, double n) {
  return {d.Flow(kPhi, n), d.Pressure(kPhi, n, kRho)};
}

TVariante& AddMotor(TZephra& z, double maxN) {
  TVariante& v = z.Varianten().AddItem();
  v.fMotordaten.Baugroesse = "90L";
  v.fMotordaten.maxN = maxN;
  TZephraTestAccess(z).VarIndex() = 0;
  return v;
}

// The point's speed follows from the system parabola; its curve and power are those of
// the fan laws at that speed, corrected from the data's density to the engine's.
TEST(FanLawOP, PointAndOwnCurveFollowTheFanLawsAtEngineDensity) {
  const TDLFamily d;
  TZephra z;
  SetUpFanLaws(z, d, 500, 3000);
  const TTarget t = TargetAt(d, 1500);
  ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
  const TOperatingPoint& op = z.MainOP();
  EXPECT_DOUBLE_EQ(op.N, 1500);
  EXPECT_DOUBLE_EQ(op.Param, 1500);
  EXPECT_DOUBLE_EQ(op.Vol, t.vol);
  EXPECT_DOUBLE_EQ(op.dp, t.dp);
  EXPECT_NEAR(op.PShaftVent, d.ShaftPower(kPhi, 1500, kRho), 1e-3 * op.PShaftVent);
  EXPECT_DOUBLE_EQ(op.P, op.PShaftVent);  // no belt drive, motor efficiency 1
  EXPECT_DOUBLE_EQ(op.LoadFactor, 50);
  EXPECT_DOUBLE_EQ(op.Lw, 80);  // no level change per decade of speed set
  const TKvCurve& c = *op.MyCurve;
  EXPECT_DOUBLE_EQ(c.CurveParameter, 1500);
  EXPECT_DOUBLE_EQ(c.CurveDensity, 1.2);
  ASSERT_EQ(c.pres.NumberOfPoints(), 11);
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const double phi = d.phiMax * i / 10;
    const TVertex p = c.pres.FGetPoint(i + 1);
    EXPECT_NEAR(p.X, d.Flow(phi, 1500), 1e-3 * d.Flow(d.phiMax, 1500));
    EXPECT_NEAR(p.Y, d.Pressure(phi, 1500, kRho), 1e-3 * d.Pressure(0, 1500, kRho));
    EXPECT_NEAR(c.pow.FGetPoint(i + 1).Y, d.ShaftPower(phi, 1500, kRho), 1e-3);
  }
  EXPECT_LT(test::PressureErrorAtTarget(op, t.vol, t.dp), 1e-3);
}

TEST(FanLawOP, SoundPowerFromTheReferenceSpeed) {
  const TDLFamily d;
  TZephra z;
  SetUpFanLaws(z, d, 500, 3000);
  TZephraTestAccess(z).LOGFact() = 50;
  const TTarget t = TargetAt(d, 1500);
  ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
  // Without a reference speed in the data the sound was measured at 3000 rpm.
  EXPECT_DOUBLE_EQ(z.MainOP().Lw, RoundDecimals(1, 0, 80 + 50 * std::log10(0.5)));
  EXPECT_NEAR(z.MainOP().MyCurve->LwVol.FGetPoint(1).Y, 80 + 50 * std::log10(0.5), 1e-4);
}

// Speeds outside the type's range: the point moves along its parabola onto the curve of
// the limit speed; without the tolerance it counts as reached only with IgnoreOvermax.
TEST(FanLawOP, TypeSpeedLimits) {
  const TDLFamily d;
  struct TCase {
    double required;
    bool ignoreOvermax;
    TProcessOPResult result;
    double param, N;
  } cases[] = {
      {3200, false, popNotReached, 2950.5, 2950},  // not whole: N rounds half to even
      {3200, true, popReached, 2950.5, 2950},
      {400, false, popNotReached, 500, 500},
      {1500, false, popReached, 1500, 1500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.required);
    TZephra z;
    SetUpFanLaws(z, d, 500, 2950.5);
    const TTarget t = TargetAt(d, c.required);
    EXPECT_EQ(z.ProcessOP(t.vol, t.dp, c.ignoreOvermax), c.result);
    const TOperatingPoint& op = z.MainOP();
    EXPECT_DOUBLE_EQ(op.Param, c.param);
    EXPECT_DOUBLE_EQ(op.N, c.N);
    // Along the parabola the flow scales with the speed.
    EXPECT_NEAR(op.Vol, t.vol * c.param / c.required, 2e-3 * op.Vol);
    EXPECT_NEAR(op.AnlParabel, t.dp / (t.vol * t.vol), 1e-3 * op.AnlParabel);
  }
}

// With the tolerance in use (plus and minus 5 %): a motor driving the impeller directly
// runs at its own speed, which must lie in the window of the speed the target needs, also
// where the type's least speed holds a target that needs less (the result does not change
// as the needed speed crosses the least speed); a belt drive's ratio brings the impeller
// to any speed.
TEST(FanLawOP, MotorSpeedAndToleranceBand) {
  const TDLFamily d;
  struct TCase {
    double minN, motor;
    bool beltDrive;
    double required;
    TProcessOPResult result;
    double N;
  } cases[] = {
      {500, 2900, false, 2800, popReached, 2800},      // 2660 <= 2900 <= 2940
      {500, 2900, false, 2500, popNotReached, 2500},   // 2900 above 2625
      {500, 2900, false, 3000, popInTolerance, 2900},  // limited by the motor, 2850 <= 2900 <= 3150
      {500, 2900, false, 3100, popNotReached, 2900},   // limited, 2900 below 2945
      {1000, 1100, false, 995, popNotReached, 1000},   // 1100 above 1044.75
      {1000, 1100, false, 1005, popNotReached, 1005},  // 1100 above 1055.25
      {1000, 1020, false, 995, popInTolerance, 1000},  // 945.25 <= 1020 <= 1044.75
      {1000, 1020, false, 1005, popReached, 1005},
      {1000, 1100, true, 995, popInTolerance, 1000},  // the least speed in the window
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.motor << " rpm motor, " << c.required << " rpm needed"
                                    << (c.beltDrive ? ", belt drive" : ""));
    TZephra z;
    SetUpFanLaws(z, d, c.minN, 3500);
    TZephraTestAccess(z).Riementrieb() = c.beltDrive;
    AddMotor(z, c.motor);
    TToleranz tol;
    tol.used = true;
    tol.plus = tol.minus = 5;
    z.SetTolerances(tol);
    const TTarget t = TargetAt(d, c.required);
    EXPECT_EQ(z.ProcessOP(t.vol, t.dp, false), c.result);
    EXPECT_DOUBLE_EQ(z.MainOP().N, c.N);
  }
}

// A target at zero flow runs at the speed at which the pressure number at zero flow gives
// its pressure, as the targets at the smallest flows do (there the system parabola is
// steeper than any crossing the search takes); below the type's least speed the point
// runs at that speed's zero-flow end.
TEST(FanLawOP, ZeroFlowRunsAtTheSpeedOfItsPressure) {
  const TDLFamily d;
  struct TCase {
    double minN, vol;
    TProcessOPResult result;
    double N;
  } cases[] = {
      {500, 0, popReached, 1500},
      {500, 1e-6, popReached, 1500},
      {1600, 0, popNotReached, 1600},
  };
  const double dp = d.Pressure(0, 1500, kRho);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vol << " m³/h, least speed " << c.minN);
    TZephra z;
    SetUpFanLaws(z, d, c.minN, 3000);
    EXPECT_EQ(z.ProcessOP(c.vol, dp, false), c.result);
    const TOperatingPoint& op = z.MainOP();
    EXPECT_DOUBLE_EQ(op.N, c.N);
    EXPECT_NEAR(op.Vol, c.vol, 1e-9);
    EXPECT_NEAR(op.dp, d.Pressure(0, c.N, kRho), 1e-4 * dp);
    EXPECT_NEAR(op.PShaftVent, d.ShaftPower(0, c.N, kRho), 1e-3 * op.PShaftVent);
  }
}

// A speed-limited point runs on a curve of the current set: the motor-limited curve
// (type 10) when the motor limits the speed, the nominal curve on a fixed-voltage set
// with a motor (at the nominal curve's speed, with the motor's frequency as control).
TEST(FanLawOP, LimitedSpeedRunsOnTheSetsCurves) {
  const TDLFamily d;
  auto addCurve = [&](TKvCurves& set, double n, int type) {
    TKvCurve& c = set.AddCurve();
    c.CurveParameter = n;
    c.CurveType = type;
    c.CurveUTyp = "A";
    for (int k = 0; k <= 12; ++k) {
      const double phi = d.phiMax * k / 12;
      c.pres.AddPoint(
          {static_cast<float>(d.Flow(phi, n)), static_cast<float>(d.Pressure(phi, n, kRho))});
    }
  };
  const TTarget t = TargetAt(d, 1500);
  {
    TZephra z;
    SetUpFanLaws(z, d, 500, 3000);
    AddMotor(z, 1400);
    addCurve(z.LineField(), 1400, 10);
    EXPECT_EQ(z.ProcessOP(t.vol, t.dp, true), popReached);
    EXPECT_DOUBLE_EQ(z.MainOP().N, 1400);
    EXPECT_NEAR(z.MainOP().Vol, d.Flow(kPhi, 1400), 1e-3 * t.vol);
  }
  {
    TZephra z;
    SetUpFanLaws(z, d, 500, 3000);
    AddMotor(z, 0).fMotordaten.f = 50;
    addCurve(z.FixedLF(), 1000, 0);
    addCurve(z.FixedLF(), 1450, 2);
    z.SetCurveType(ctFixedVoltage);
    EXPECT_EQ(z.ProcessOP(t.vol, t.dp, false), popNotReached);
    const TOperatingPoint& op = z.MainOP();
    EXPECT_DOUBLE_EQ(op.Param, 1450);
    EXPECT_DOUBLE_EQ(op.Control, 50);
    EXPECT_NEAR(op.Vol, d.Flow(kPhi, 1450), 1e-3 * t.vol);
    EXPECT_NEAR(op.PShaftVent, d.ShaftPower(kPhi, 1450, kRho), 2e-3 * op.PShaftVent);
  }
}

// A speed target gives the pressure of that speed's curve at the flow; the selection
// library ignores it and takes the speed from the system parabola.
TEST(FanLawOP, SpeedTargetAndTheLibraryBuild) {
  const TDLFamily d;
  TZephra z;
  SetUpFanLaws(z, d, 500, 3000);
  const TTarget t = TargetAt(d, 1500);
  ASSERT_EQ(z.ProcessOP(t.vol, t.dp, 1400, false), popReached);
  const TOperatingPoint& op = z.MainOP();
  EXPECT_DOUBLE_EQ(op.N, 1400);
  const double phi = kPhi * 1500 / 1400;  // the same flow at a lower speed
  EXPECT_NEAR(op.dp, d.Pressure(phi, 1400, kRho), 1e-3 * op.dp);
  EXPECT_DOUBLE_EQ(op.AnlParabel, op.dp / (op.Vol * op.Vol));

  SetRunMode(TRunMode::rmLibrary);
  const TProcessOPResult library = z.ProcessOP(t.vol, t.dp, 1400, false);
  SetRunMode(TRunMode::rmProgram);
  EXPECT_EQ(library, popReached);
  EXPECT_DOUBLE_EQ(op.N, 1500);
  EXPECT_DOUBLE_EQ(op.dp, t.dp);
}

// Belt drive and motor efficiencies between fan shaft, motor shaft and input power.
TEST(FanLawOP, DriveEfficiencies) {
  const TDLFamily d;
  TZephra z;
  SetUpFanLaws(z, d, 500, 3000);
  TZephraTestAccess(z).Riementrieb() = true;
  AddMotor(z, 0).fMotordaten.eta = 0.9;
  const TTarget t = TargetAt(d, 1500);
  TOperatingPoint op(true);  // a further point: the selected variant's ErP is not evaluated
  op.sVol = t.vol;
  op.sdp = t.dp;
  ASSERT_EQ(z.CalcOP(&op), popReached);
  const double A = d.ShaftPower(kPhi, 1500, kRho);
  EXPECT_NEAR(op.PShaftVent, A, 1e-3 * A);
  const double etaBD = 0.0175 * op.PShaftVent + 0.8725;  // between 1 and 5 kW
  ASSERT_GT(op.PShaftVent, 1);
  EXPECT_NEAR(op.eta_BD, etaBD * 100, 1e-9);
  EXPECT_DOUBLE_EQ(op.eta_Mot, 90);
  EXPECT_NEAR(op.PShaft, op.PShaftVent / etaBD, 1e-12);
  EXPECT_DOUBLE_EQ(op.P, op.PShaft / 0.9);
  T2DResults hits;
  ASSERT_TRUE(op.MyCurve->pow.KnownX(static_cast<float>(op.Vol), hits));
  EXPECT_NEAR(hits.Point[0].Y, op.P, 2e-3 * op.P);
}

// The first whole speed from minSpeed up at which the fan needs more than the motor's
// power, at most the type's maximum speed.
TEST(FanLawOP, GetmaxNatOP) {
  const TDLFamily d;
  TZephra z;
  SetUpFanLaws(z, d, 500, 3000);
  const TTarget t = TargetAt(d, 1500);
  ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
  const double A1000 = z.MainOP().PShaftVent * std::pow(1000.0 / 1500, 3);
  auto power = [&](double n) { return A1000 * std::pow(n / 1000, 3); };
  EXPECT_DOUBLE_EQ(z.GetmaxNatOP(t.vol, t.dp, 1000, power(900)), 1000);
  EXPECT_DOUBLE_EQ(z.GetmaxNatOP(t.vol, t.dp, 0, power(2000.5)), 2001);
  EXPECT_DOUBLE_EQ(z.GetmaxNatOP(t.vol, t.dp, 0, 1e9), 3000);
  EXPECT_DOUBLE_EQ(z.GetmaxNatOP(t.vol, t.dp, 0, 0), 0);
  EXPECT_DOUBLE_EQ(z.GetmaxNatOP(0, 0, 0, 1), 0);
  // Three fans at three times the flow: each motor drives one fan's share.
  TZephraTestAccess a(z);
  a.FanCount() = 3;
  a.VolFactor() = 3;
  EXPECT_DOUBLE_EQ(z.GetmaxNatOP(3 * t.vol, t.dp, 0, power(2000.5)), 2001);
}

// The walk up the main point's parabola ends at the motor power's speed, at a type speed
// limit that is not whole, and at once for a motor without a maximum speed.
TEST(FanLawOP, GetMaxN4OP) {
  const TDLFamily d;
  const TTarget t = TargetAt(d, 1500);
  {
    TZephra z;
    SetUpFanLaws(z, d, 500, 2950.5);
    AddMotor(z, 3100).fMotordaten.PNenn = 1e6;
    ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
    EXPECT_DOUBLE_EQ(z.GetMaxN4OP(), 2950);
  }
  {
    TZephra z;
    SetUpFanLaws(z, d, 500, 3500);
    TVariante& v = AddMotor(z, 3100);
    ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
    v.fMotordaten.PNenn = z.MainOP().PShaftVent * std::pow(2000.5 / 1500, 3);
    const double n = z.GetMaxN4OP();
    EXPECT_LE(n, 2001);
    EXPECT_GT(n, 1990);  // one flow step raises the speed by about 7 rpm
  }
  {
    TZephra z;
    SetUpFanLaws(z, d, 500, 3000);
    AddMotor(z, 0).fMotordaten.PNenn = 1e6;
    ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
    EXPECT_DOUBLE_EQ(z.GetMaxN4OP(), 0);
  }
}

}  // namespace
}  // namespace zephra
