// Operating points on a measured curve field: interpolation between the enclosing curves,
// the edges of the field, one-curve and fixed-voltage fans, total-pressure and speed
// targets.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/def_areas.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "tests/support/op_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

using test::PressureErrorAtTarget;
using test::SetUpField;
using test::TFamily;

constexpr double kPressureBound = 0.0005;  // 0.05 %

struct TTarget {
  double vol, dp;
};

// Targets inside a field of 1000 .. 3000 rpm of the exact fan-law family: the speed
// parameter comes out as the speed the fan laws give, to 0.1 %.
TEST(CurveFieldOP, InterpolatedPointMeetsTargetAndSpeedOfFanLaws) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 1500, 2000, 2500, 3000});
  for (const TTarget t : {TTarget{2000, 150}, TTarget{4000, 300}, TTarget{6500, 420},
                          TTarget{1200, 500}, TTarget{7000, 200}}) {
    SCOPED_TRACE(testing::Message() << t.vol << " m³/h, " << t.dp << " Pa");
    ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
    const TOperatingPoint& op = z.MainOP();
    const double n = f.RequiredSpeed(t.vol, t.dp);
    EXPECT_LT(PressureErrorAtTarget(op, t.vol, t.dp), kPressureBound);
    EXPECT_NEAR(op.Param, n, 1e-3 * n);
    EXPECT_NEAR(op.N, n, 1e-3 * n);
    EXPECT_DOUBLE_EQ(op.Vol, t.vol);
    EXPECT_DOUBLE_EQ(op.dp, t.dp);
    // On one system parabola the crossing flows grow with the speed.
    EXPECT_NEAR(op.LoadFactor, n / 3000 * 100, 0.1);
    // Power, current and speed are blended linearly between the enclosing curves, at the
    // points where the target's parabola meets them.
    const double nL = std::floor(n / 500) * 500, nU = nL + 500, h = (n - nL) / (nU - nL);
    const double PL = f.Power(t.vol * nL / n, nL), PU = f.Power(t.vol * nU / n, nU);
    EXPECT_NEAR(op.P, PL + (PU - PL) * h, 2e-3 * op.P);
    EXPECT_NEAR(op.I, 1 + n / 1000, 2e-3);
    EXPECT_DOUBLE_EQ(op.LFP, 100);
    EXPECT_EQ(op.MyCurve->pres.NumberOfPoints(), 15);
  }
}

// Off the fan laws the parameter has to be steered over several passes; the pressure at
// the target still lands within 0.05 % and the speed near the family's speed.
TEST(CurveFieldOP, SteeredInterpolationOffTheFanLaws) {
  TFamily f;
  f.e = 0.8;
  TZephra z;
  SetUpField(z, f, {1000, 1500, 2000, 2500, 3000});
  for (const TTarget t : {TTarget{2500, 150}, TTarget{5000, 350}, TTarget{3000, 600}}) {
    SCOPED_TRACE(testing::Message() << t.vol << " m³/h, " << t.dp << " Pa");
    ASSERT_EQ(z.ProcessOP(t.vol, t.dp, false), popReached);
    const TOperatingPoint& op = z.MainOP();
    const double n = f.RequiredSpeed(t.vol, t.dp);
    EXPECT_LT(PressureErrorAtTarget(op, t.vol, t.dp), kPressureBound);
    EXPECT_NEAR(op.N, n, 0.03 * n);
  }
}

// A target on a measured curve: the first pass already meets the bound, so the
// parameter is the curve's own (a steering pass would move it by at least 0.05 %).
TEST(CurveFieldOP, TargetOnMeasuredCurveNeedsNoSteering) {
  TFamily f;
  f.e = 0.8;
  TZephra z;
  SetUpField(z, f, {1000, 1500, 2000, 2500, 3000});
  const double vol = 3000, dp = f.Pressure(vol, 2000);
  ASSERT_EQ(z.ProcessOP(vol, dp, false), popReached);
  EXPECT_NEAR(z.MainOP().Param, 2000, 0.5);
  EXPECT_LT(PressureErrorAtTarget(z.MainOP(), vol, dp), kPressureBound);
}

// At the edges of a speed-controlled field the nearest curve's crossing is taken and the
// point is not reached; that curve becomes the current one.
TEST(CurveFieldOP, TargetsOutsideTheFieldTakeTheEdgeCurve) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 2000, 3000});
  z.LineField().FGetCurve(1)->CurveType = 2;  // the nominal curve
  struct TCase {
    TTarget target;
    double param;
    int index;
  } cases[] = {{{3000, 1500}, 2000, 1},  // above all curves: the nominal curve
               {{1000, 20}, 1000, 0}};   // below all curves: the first curve
  for (const TCase& c : cases) {
    EXPECT_EQ(z.ProcessOP(c.target.vol, c.target.dp, false), popNotReached);
    const TOperatingPoint& op = z.MainOP();
    EXPECT_DOUBLE_EQ(op.Param, c.param);
    EXPECT_EQ(z.CurveIndex(), c.index);
    EXPECT_EQ(z.CurCurve(), z.LineField().FGetCurve(c.index));
    // The crossing lies on the target's parabola.
    EXPECT_NEAR(op.dp / (op.Vol * op.Vol), c.target.dp / (c.target.vol * c.target.vol),
                1e-3 * op.AnlParabel);
    EXPECT_DOUBLE_EQ(op.Param, op.MyCurve->CurveParameter);
  }
  z.LineField().FGetCurve(1)->CurveType = 0;  // without one the maximum curve
  EXPECT_EQ(z.ProcessOP(3000, 1500, false), popNotReached);
  EXPECT_DOUBLE_EQ(z.MainOP().Param, 3000);
}

// A one-curve fan reaches a target on the nearest curve when the crossing flow exceeds
// 95 % of the target flow.
TEST(CurveFieldOP, OneCurveFanAndThe95PercentRule) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {2000});
  const double qc = 3000, pc = f.Pressure(qc, 2000);
  for (const auto& [share, expected] :
       {std::pair{0.96, popInTolerance}, std::pair{0.94, popNotReached},
        std::pair{1.05, popInTolerance}}) {
    SCOPED_TRACE(share);
    // The target lies on the parabola through the crossing (qc, pc).
    const double vol = qc / share, dp = pc / (share * share);
    EXPECT_EQ(z.ProcessOP(vol, dp, false), expected);
    EXPECT_NEAR(z.MainOP().Vol, qc, 2);
    EXPECT_DOUBLE_EQ(z.MainOP().Param, 2000);
  }
}

// The nearest curve's 95 % rule at zero flow, where the system parabola is vertical and
// the share of the flow along it is the root of the pressure's: a target the curve's
// zero-flow pressure reaches to 0.95² is in tolerance, one-curve and fixed-voltage fans
// alike, and a target at the smallest flows gives the same.
TEST(CurveFieldOP, NearestCurveAtZeroFlow) {
  const TFamily f;
  const double p0 = f.Pressure(0, 2000);
  struct TCase {
    const char* kind;
    std::initializer_list<double> speeds;
    bool fixedVoltage;
  };
  for (const TCase& c :
       {TCase{"one curve", {2000}, false}, TCase{"fixed voltage", {1500, 2000}, true}}) {
    TZephra z;
    SetUpField(z, f, c.speeds, c.fixedVoltage);
    for (const auto& [share, expected] :
         {std::pair{0.96, popInTolerance}, std::pair{0.94, popNotReached},
          std::pair{1.05, popInTolerance}}) {
      for (const double vol : {0.0, 1e-6}) {
        SCOPED_TRACE(testing::Message() << c.kind << ", share " << share << ", " << vol << " m³/h");
        EXPECT_EQ(z.ProcessOP(vol, p0 / (share * share), false), expected);
        EXPECT_NEAR(z.MainOP().dp, p0, 1e-3 * p0);
        EXPECT_DOUBLE_EQ(z.MainOP().Param, 2000);
      }
    }
  }
}

// The ends of the top curve (3000 rpm: free blowing at 9000 m³/h, 900 Pa at no flow) are
// reached as they show with four significant digits: a flow given as the free-blowing end
// also above the single-precision flow the curve holds (a figure of the catalogue in
// double precision) or above the end by less than the rounding of its figure, a pressure
// at no flow likewise; the point is the end's, with the target asked for. The next figure
// shown beyond an end is not reached.
TEST(CurveFieldOP, EndsOfTheTopCurveAsShown) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 2000, 3000});
  const TKvSpline& top = z.LineField().FGetCurve(2)->pres;
  const double end = top.FGetPoint(top.NumberOfPoints()).X;
  ASSERT_EQ(end, 9000);
  const double next = std::nextafter(end, 2 * end);
  ASSERT_EQ(static_cast<float>(next), static_cast<float>(end));
  const double shutOff = top.FGetPoint(1).Y;
  ASSERT_EQ(shutOff, 900);
  const struct {
    double Vol, dp;
  } shown[] = {{next, 0}, {end * (1 + 5e-6), 0}, {9000.49, 0}, {0, 900.04}};
  for (const auto& t : shown) {
    SCOPED_TRACE(testing::Message() << t.Vol << " m³/h, " << t.dp << " Pa");
    ASSERT_EQ(z.ProcessOP(t.Vol, t.dp, false), popReached);
    EXPECT_NEAR(z.MainOP().Param, 3000, 1e-3);
    EXPECT_DOUBLE_EQ(z.MainOP().Vol, t.Vol);
    EXPECT_DOUBLE_EQ(z.MainOP().dp, t.dp);
  }
  EXPECT_EQ(z.ProcessOP(9001, 0, false), popNotReached);    // shows 9001
  EXPECT_EQ(z.ProcessOP(0, 900.06, false), popNotReached);  // shows 900.1
}

// A target at zero flow is met on the curve interpolated between the enclosing curves
// with the figures of the targets at the smallest flows, also where their parabola is
// steeper than any crossing the search takes: speed, power, the sound power of the top
// curve's sound points and the share of the top curve's flow; the interpolated curve's
// pressure at zero flow is the target's (to the precision its passes reach there).
TEST(CurveFieldOP, ZeroFlowIsTheLimitOfTheSmallestFlows) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 1500, 2000, 2500, 3000});
  TKvCurve& top = *z.LineField().FGetCurve(4);
  for (const auto& [vol, level] : {std::pair{0.0, 88.0}, {4500.0, 84.0}, {9000.0, 90.0}})
    top.AddNoisePoint(true, 0, vol, f.Pressure(vol, 3000), 3000, level);
  const double dp = f.Pressure(0, 2250);
  ASSERT_EQ(z.ProcessOP(0.1, dp, false), popReached);
  const TOperatingPoint& op = z.MainOP();
  const struct {
    double N, Param, P, Lw, LoadFactor;
  } near{op.N, op.Param, op.P, op.Lw, op.LoadFactor};
  ASSERT_GT(near.Lw, 80);
  ASSERT_NEAR(near.LoadFactor, 75, 0.1);  // 2250 of 3000 rpm
  for (const double vol : {1e-4, 0.0}) {
    SCOPED_TRACE(testing::Message() << vol << " m³/h");
    ASSERT_EQ(z.ProcessOP(vol, dp, false), popReached);
    EXPECT_DOUBLE_EQ(op.Vol, vol);
    EXPECT_DOUBLE_EQ(op.dp, dp);
    EXPECT_NEAR(op.N, near.N, 0.1);
    EXPECT_NEAR(op.Param, near.Param, 1e-4 * near.Param);
    EXPECT_NEAR(op.P, near.P, kPressureBound * near.P);
    EXPECT_NEAR(op.Lw, near.Lw, 0.1);
    EXPECT_NEAR(op.LoadFactor, near.LoadFactor, 0.01);
    EXPECT_NEAR(op.MyCurve->pres.FGetPoint(1).Y, dp, 0.01 * dp);
  }
}

// A fixed-voltage fan takes the tapping whose crossing lies nearer to the target.
TEST(CurveFieldOP, FixedVoltageFanTakesNearerTapping) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1500, 2500}, true);
  const double vol = 3000;
  for (const auto& [speed, tapping] : {std::pair{1700.0, 1500.0}, std::pair{2300.0, 2500.0},
                                       std::pair{1000.0, 1500.0}, std::pair{2800.0, 2500.0}}) {
    SCOPED_TRACE(speed);
    const TProcessOPResult r = z.ProcessOP(vol, f.Pressure(vol, speed), false);
    EXPECT_DOUBLE_EQ(z.MainOP().Param, tapping);
    EXPECT_EQ(r, z.MainOP().Vol > 0.95 * vol ? popInTolerance : popNotReached);
  }
}

// A speed target on a fixed-voltage fan takes the tapping whose speed at the flow is
// nearer (the upper one on equal distance).
TEST(CurveFieldOP, SpeedTargetOnFixedVoltageTakesNearerSpeed) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1500, 2500}, true);
  for (const auto& [speed, tapping] : {std::pair{1900.0, 1500.0}, std::pair{2000.0, 2500.0},
                                       std::pair{2100.0, 2500.0}, std::pair{900.0, 1500.0}}) {
    SCOPED_TRACE(speed);
    z.ProcessOP(3000, 0, speed, false);
    EXPECT_DOUBLE_EQ(z.MainOP().Param, tapping);
    EXPECT_NEAR(z.MainOP().dp, f.Pressure(3000, tapping), 0.01 * f.Pressure(3000, tapping));
  }
}

// A total-pressure target is computed as the static pressure left after the dynamic
// pressure at the target flow: 500 Pa total at 40 Pa dynamic pressure is 460 Pa static.
TEST(CurveFieldOP, TotalPressureTargetBecomesStatic) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 2000, 3000});
  TZephraTestAccess(z).VentiAustritt() = std::sqrt(1.15 / 2 / 40);  // 1 m³/s gives 40 Pa
  z.SetPressureMode(pmTotal);
  ASSERT_EQ(z.ProcessOP(3600, 500, false), popReached);
  const TOperatingPoint& op = z.MainOP();
  EXPECT_NEAR(op.dp_dyn, 40, 1e-9);
  EXPECT_NEAR(op.dp, 460, 1e-9);
  EXPECT_NEAR(op.dp_tot, 500, 1e-9);
  EXPECT_NEAR(op.N, f.RequiredSpeed(3600, 460), 2);
}

// With the tolerance window in use the interpolated point is reached only inside it.
TEST(CurveFieldOP, ToleranceWindowDecidesTheResult) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 2000, 3000});
  TToleranz tol;
  tol.used = true;
  tol.minAF = 2000;
  tol.maxAF = 3000;
  tol.mindp = 100;
  tol.maxdp = 300;
  z.SetTolerances(tol);
  EXPECT_EQ(z.ProcessOP(2500, 200, false), popReached);
  EXPECT_EQ(z.ProcessOP(3500, 200, false), popNotReached);
}

// A speed target turns into the pressure at which the fan runs at that speed; the main
// point's speed target is 0 afterwards and the current curve is a curve that exists.
TEST(CurveFieldOP, SpeedTargetFindsItsPressure) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 1500, 2000, 2500, 3000});
  TZephraTestAccess(z).ProcessOPCount() = 0;
  ASSERT_EQ(z.ProcessOP(4000, 0, 1800, false), popReached);
  const TOperatingPoint& op = z.MainOP();
  const double expected = f.Pressure(4000, 1800);
  EXPECT_NEAR(op.dp, expected, 0.01 * expected);
  EXPECT_NEAR(op.N, 1800, 1);
  EXPECT_DOUBLE_EQ(op.sSpeed, 0);
  EXPECT_DOUBLE_EQ(op.sdp, op.dp);
  EXPECT_LT(TZephraTestAccess(z).ProcessOPCount(), 40);
  TKvCurve* current = z.CurCurve();
  EXPECT_TRUE(current == op.MyCurve.get() || z.LineField().IndexOfID(current->CurveID) >= 0);
}

// A further point with a speed target computes the main point at that point's flow.
TEST(CurveFieldOP, SpeedTargetOfAFurtherPoint) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000, 2000, 3000});
  ASSERT_EQ(z.ProcessOP(6000, 200, false), popReached);
  TOperatingPoint point(true);
  point.sVol = 3000;
  point.sSpeed = 1500;
  ASSERT_EQ(z.CalcOP(&point), popReached);
  const double expected = f.Pressure(3000, 1500);
  EXPECT_NEAR(point.dp, expected, 0.01 * expected);
  EXPECT_NEAR(point.N, 1500, 1);
  // The speed search ran on the main point, at this point's flow.
  EXPECT_DOUBLE_EQ(z.MainOP().Vol, 3000);
  EXPECT_NEAR(point.LFP, 100, 1e-9);
}

// A speed that no pressure between the enclosing curves reaches (here every interpolated
// point fails, as the two curves' sound curves do not match point for point) ends once
// the bisection interval stops shrinking, after a bounded number of ProcessOP runs.
TEST(CurveFieldOP, UnreachableSpeedEndsAfterBoundedSearch) {
  const TFamily f;
  TZephra z;
  SetUpField(z, f, {1000});
  test::AddFamilyCurve(z.LineField(), f, 3000, 2, 15, 6);
  z.SetCurveIndex(0);
  TZephraTestAccess(z).ProcessOPCount() = 0;
  EXPECT_EQ(z.ProcessOP(3000, 0, 2000, false), popNotReached);
  const int runs = TZephraTestAccess(z).ProcessOPCount();
  EXPECT_GT(runs, 10);
  EXPECT_LE(runs, 80);
  // The search closed in on the upper curve's pressure at the flow.
  EXPECT_NEAR(z.MainOP().sdp, f.Pressure(3000, 3000), 1e-3 * f.Pressure(3000, 3000));
}

// A target outside the fan's permitted area is not computed, on a curve field and by the
// fan laws alike; inside it is.
TEST(CurveFieldOP, TargetOutsideIncludedAreaIsNotAllowed) {
  auto permitOnly = [](TZephra& z, double maxVol, double maxDp) {
    TDefArea& area = z.DefinedAreas->AddItem();
    area.Variante = "FIELD";
    area.Definition = "INC";
    area.Points = {{0, 0}, {maxVol, 0}, {maxVol, maxDp}, {0, maxDp}};
  };
  TZephra field;
  SetUpField(field, TFamily{}, {1000, 2000, 3000});
  permitOnly(field, 5000, 500);
  EXPECT_EQ(field.ProcessOP(4000, 300, false), popReached);
  EXPECT_EQ(field.ProcessOP(6000, 300, false), popNotAllowed);
  EXPECT_DOUBLE_EQ(field.MainOP().Vol, 0);
  EXPECT_DOUBLE_EQ(field.MainOP().N, 0);

  const test::TDLFamily d;
  TZephra fanLaws;
  test::SetUpFanLaws(fanLaws, d, 500, 3000);
  permitOnly(fanLaws, d.Flow(0.15, 2000), 1e4);
  EXPECT_EQ(fanLaws.ProcessOP(d.Flow(0.15, 1500), d.Pressure(0.15, 1500, 1.15), false), popReached);
  EXPECT_EQ(fanLaws.ProcessOP(d.Flow(0.15, 2500), d.Pressure(0.15, 2500, 1.15), false),
            popNotAllowed);
  EXPECT_DOUBLE_EQ(fanLaws.MainOP().P, 0);
}

TEST(CurveFieldOP, NothingToCompute) {
  TZephra z;
  EXPECT_EQ(z.ProcessOP(1000, 100, false), popNotReached);  // no curves
  SetUpField(z, TFamily{}, {1000, 2000});
  EXPECT_EQ(z.ProcessOP(0, 0, false), popNotReached);
  EXPECT_DOUBLE_EQ(z.MainOP().Vol, 0);
}

}  // namespace
}  // namespace zephra
