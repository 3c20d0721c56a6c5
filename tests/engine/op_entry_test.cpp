// Entry points of the operating-point computation: targets, further points and the
// partial-load list, rounding for display, the single-fan share and the crossing with
// the maximum curve.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "tests/support/op_fixture.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

using test::SetUpField;
using test::TFamily;

TEST(OPEntry, TargetsOfTheMainPoint) {
  TZephra z;
  SetUpField(z, TFamily{}, {1000, 2000, 3000});
  z.ProcessOP(-5, 100, false);
  EXPECT_DOUBLE_EQ(z.OPVol(), 0);
  EXPECT_DOUBLE_EQ(z.OPdp(), 100);
  EXPECT_DOUBLE_EQ(z.MainOP().LFP, 100);
  z.ProcessOP(3000, -1, -7, false);
  EXPECT_DOUBLE_EQ(z.OPdp(), 0);
  EXPECT_DOUBLE_EQ(z.OPSpeed(), 0);
}

TEST(OPEntry, CalcOPOfNothingChangesNothing) {
  TZephra z;
  SetUpField(z, TFamily{}, {1000, 2000, 3000});
  ASSERT_EQ(z.ProcessOP(4000, 300, false), popReached);
  const double vol = z.MainOP().Vol;
  EXPECT_EQ(z.CalcOP(nullptr), popNotReached);
  EXPECT_DOUBLE_EQ(z.MainOP().Vol, vol);
  TOperatingPoint withoutCurve;  // nowhere to put its curve: not computed
  withoutCurve.sVol = 4000;
  withoutCurve.sdp = 300;
  EXPECT_EQ(z.CalcOP(&withoutCurve), popNotReached);
  EXPECT_DOUBLE_EQ(withoutCurve.Vol, 0);
}

// The standard partial-load points at 80 and 60 % of the main point's flow, on its
// parabola, with their load factors relative to the main point.
TEST(OPEntry, StandardPartialLoadList) {
  TZephra z;
  SetUpField(z, TFamily{}, {1000, 2000, 3000});
  z.MainOP().Vol = 1000;
  z.MainOP().dp = 400;
  z.CustomOPEdit = true;
  z.SetStdOPList();
  EXPECT_FALSE(z.CustomOPEdit);
  ASSERT_EQ(z.OPList().Count(), 2);
  const TOperatingPoint& p80 = *z.OPList().GetItem(0);
  const TOperatingPoint& p60 = *z.OPList().GetItem(1);
  EXPECT_DOUBLE_EQ(p80.sVol, 800);
  EXPECT_DOUBLE_EQ(p80.sdp, 256);
  EXPECT_DOUBLE_EQ(p60.sVol, 600);
  EXPECT_DOUBLE_EQ(p60.sdp, 144);
  EXPECT_DOUBLE_EQ(p80.LFP, 80);
  EXPECT_DOUBLE_EQ(p60.LFP, 60);
  EXPECT_EQ(p80.Caption(), "80 %");
  z.OPCap(1, "Night");
  z.OPCap(2, "ignored");
  z.OPCap(-1, "ignored");
  EXPECT_EQ(p60.Caption(), "Night");
  EXPECT_EQ(p80.Caption(), "80 %");
}

// A point given by flow and pressure keeps its targets when the list is recomputed.
TEST(OPEntry, RecalcKeepsPointsGivenByFlowAndPressure) {
  TZephra z;
  SetUpField(z, TFamily{}, {1000, 2000, 3000});
  ASSERT_EQ(z.ProcessOP(4000, 300, false), popReached);
  TOperatingPoint& p = z.OPList().AddItem();
  p.PointSet = TPointSet::psPoint;
  p.sVol = 2000;
  p.sdp = 75;
  z.RecalcOPList();
  EXPECT_DOUBLE_EQ(p.sVol, 2000);
  EXPECT_DOUBLE_EQ(p.Vol, 2000);
  EXPECT_DOUBLE_EQ(p.LFP, 50);
}

TEST(OPEntry, RoundingForDisplay) {
  TZephra z;
  TOperatingPoint op(true);
  op.Vol = 1234.6;
  op.dp = 45.67;
  op.dp_dyn = 123.4;
  op.dp_tot = 8.123;
  op.dp_Inlet = 45.67;
  op.I = 12.34;
  op.N = 1449.5;
  op.Lw = 67.9;
  op.eta_stat = 61.2;
  op.P = 1.23456;
  op.Control = 4.567;
  op.LoadFactor = 66.66;
  op.FEI = 1.005;
  op.AnlParabel = 1.23456e-5;
  TOperatingPoint rounded;
  z.RoundOP(op, rounded);
  EXPECT_DOUBLE_EQ(rounded.Vol, 1235);
  EXPECT_DOUBLE_EQ(rounded.dp, 45.7);
  EXPECT_DOUBLE_EQ(rounded.dp_dyn, 123);
  EXPECT_DOUBLE_EQ(rounded.dp_tot, 8.2);
  EXPECT_DOUBLE_EQ(rounded.dp_Inlet, 45.7);
  EXPECT_DOUBLE_EQ(rounded.I, 12.3);
  EXPECT_DOUBLE_EQ(rounded.N, 1450);
  EXPECT_DOUBLE_EQ(rounded.Lw, 68);  // the nearest whole number, never cut
  EXPECT_DOUBLE_EQ(rounded.eta_stat, 62);
  EXPECT_DOUBLE_EQ(rounded.P, 1.23);
  EXPECT_DOUBLE_EQ(rounded.Control, 4.6);  // curve-field fan: 2 digits up
  EXPECT_DOUBLE_EQ(rounded.LoadFactor, 66.7);
  EXPECT_DOUBLE_EQ(rounded.AnlParabel, 1.23456e-5);  // not rounded
  EXPECT_DOUBLE_EQ(op.dp, 45.67);                    // the source stays

  op.I = 8.76;
  rounded.Assign(op);
  z.RoundOP(rounded);  // in place: the inlet pressure stays
  EXPECT_DOUBLE_EQ(rounded.I, 8.8);
  EXPECT_DOUBLE_EQ(rounded.dp_Inlet, 45.67);

  z.SetUnitSystem(usImperial);
  TZephraTestAccess(z).MotorTyp() = "IEC";
  TZephraTestAccess(z).MotorIDField() = 1;
  z.RoundOP(op, rounded);
  EXPECT_DOUBLE_EQ(rounded.dp, 45.7);
  EXPECT_DOUBLE_EQ(rounded.dp_dyn, 123);    // three integer digits: whole
  EXPECT_DOUBLE_EQ(rounded.dp_tot, 8.123);  // not rounded in imperial units
  EXPECT_DOUBLE_EQ(rounded.dp_Inlet, 46);
  EXPECT_DOUBLE_EQ(rounded.Control, 4.57);  // fan-law fan: 3 digits nearest
}

TEST(OPEntry, SingleFanShare) {
  TZephra z;
  TZephraTestAccess a(z);
  a.FanCount() = 2;
  a.VolFactor() = 4;  // 2 fans, volume factor 2
  a.PresFactor() = 2;
  TOperatingPoint& m = z.MainOP();
  m.Vol = 8000;
  m.dp = 600;
  m.P = 4;
  m.N = 1500;
  m.SetLw(80.04);  // the group's level; the point carries 80.0
  m.OctavesOUT.Loaded = true;
  m.OctavesOUT.Total = 80;
  m.OctavesIN.Total = 77;  // not loaded
  a.CalcSingleOP();
  const TOperatingPoint& s = z.SingleOP();
  EXPECT_DOUBLE_EQ(s.Vol, 2000);
  EXPECT_DOUBLE_EQ(s.dp, 300);
  EXPECT_DOUBLE_EQ(s.P, 1);
  EXPECT_DOUBLE_EQ(s.N, 1500);
  // 80.04 less 10 log 2, rounded as one fan's level (not 80.0 less 10 log 2, 76.99); the
  // side keeps its distance to the level.
  EXPECT_DOUBLE_EQ(s.Lw, 77);
  EXPECT_DOUBLE_EQ(s.OctavesOUT.Total, 77);
  EXPECT_DOUBLE_EQ(s.OctavesIN.Total, 0);
  // A group without a sound level leaves its fans without one.
  m.SetLw(0);
  a.CalcSingleOP();
  EXPECT_EQ(z.SingleOP().Lw, 0);
}

TEST(OPEntry, CrossingWithTheMaximumCurve) {
  TZephra z;
  EXPECT_EQ(z.maxBPIntersection(), TVertex{});
  const TFamily f;
  SetUpField(z, f, {1000, 2000, 3000});
  z.SetOPVol(3000);
  z.SetOPdp(100);
  const TVertex p = z.maxBPIntersection();
  // On the parabola through (3000, 100), on the 3000 rpm curve.
  EXPECT_NEAR(p.Y / (p.X * p.X), 100.0 / (3000.0 * 3000.0), 1e-3 * 100 / 9e6);
  EXPECT_NEAR(p.Y, f.Pressure(p.X, 3000), 0.01 * p.Y);
}

}  // namespace
}  // namespace zephra
