// Values the front ends set and read: factor and fan-count writers, sound distance,
// variant selection, the values along the current curve and the second data set's curve.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

TEST(EngineValues, FactorAndFanCountWriters) {
  TZephra z;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double bad : {0.0, -2.0, nan}) {
    z.SetVolFact(bad);
    EXPECT_EQ(z.VolFact(), 1.0);
    z.SetPresFact(bad);
    EXPECT_EQ(z.PresFact(), 1.0);
  }
  z.SetFanCount(3);
  z.SetVolFact(2);
  EXPECT_EQ(z.VolFactor(), 6);
  z.SetFanCount(-2);
  EXPECT_EQ(z.FanCount(), 1);
  EXPECT_EQ(z.VolFactor(), 2);
  z.SetPresFact(1.5);
  EXPECT_EQ(z.PresFact(), 1.5);

  // The variant list follows the fan count unless a largest grid count is given.
  TVariante& v = z.Varianten().AddItem();
  TZephraTestAccess(z).ExtMaxFanCount() = 4;
  z.SetFanCount(2);
  EXPECT_EQ(v.FanCount, 1);
  z.SetFanCount(2);  // the same count again changes nothing
  EXPECT_EQ(z.FanCount(), 2);
}

TEST(EngineValues, NoiseDistanceRecomputesTheLevels) {
  TZephra z;
  TZephraTestAccess a(z);
  a.MainLWA() = "IN";
  a.SoundAW().OctIN.Loaded = true;
  a.SoundNW().OctOUT.Total = 2;
  z.MainOP().Lw = 80;
  z.SetNoiseDistance(-1);
  EXPECT_EQ(z.NoiseDistance(), 0);
  EXPECT_EQ(a.SoundAW().OctIN.LPx, -7);  // below 0.1 m: the level at 1 m
  z.SetNoiseDistance(10);
  EXPECT_NEAR(a.SoundAW().OctIN.LPx, -7 - 50.0 / 3, 1e-9);
  EXPECT_NEAR(a.SoundNW().OctOUT.LPx, 2 - 7 - 50.0 / 3, 1e-9);
  EXPECT_NEAR(z.MainOP().OctavesIN.LPx, 80 - 7 - 50.0 / 3, 1e-9);
  z.SetNoiseDistance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(z.NoiseDistance(), 0);
}

TEST(EngineValues, VariantSelection) {
  TZephra z;
  z.SetVarIndex(3);  // no variants
  EXPECT_EQ(z.VarIndex(), -1);
  EXPECT_EQ(z.SelVar(), nullptr);
  TVariante& first = z.Varianten().AddItem();
  TVariante& second = z.Varianten().AddItem();
  second.FanCount = 3;
  second.unloaded = false;
  z.SetVolFact(2);
  z.SetVarIndex(1);
  EXPECT_EQ(z.SelVar(), &second);
  EXPECT_EQ(z.FanCount(), 3);  // taken from the variant
  EXPECT_EQ(z.VolFactor(), 6);
  EXPECT_EQ(second.FanCount, 3);
  z.SetVarIndex(-5);
  EXPECT_EQ(z.VarIndex(), -1);
  // With loVariants an unloaded variant is selected without loading its articles.
  z.SetLoadOptions(loVariants);
  z.SetVarIndex(0);
  EXPECT_EQ(z.SelVar(), &first);
  EXPECT_TRUE(first.unloaded);
  EXPECT_EQ(z.FanCount(), 1);
}

// A curve of 27 steps from (0, 400) to (2700, 0.0005) with current, power, speed and
// efficiencies.
TKvCurve& AddStepCurve(TKvCurves& set) {
  TKvCurve& c = set.AddCurve();
  for (int i = 0; i <= 27; ++i) {
    const float x = 100.0f * i;
    const float y = i == 27 ? 0.0005f : 400.0f - 14.0f * i;
    c.pres.AddPoint({x, y});
    c.pres_Tot.AddPoint({x, y + 1});
    c.I.AddPoint({x, 2});
    c.pow.AddPoint({x, 0.5f});
    c.N.AddPoint({x, 1400});
    c.eta_stat.AddPoint({x, 50});
    c.eta_tot.AddPoint({x, 55});
    c.LwVol.AddPoint({x, 70.0f + i});
    c.LwDP.AddPoint({y, 70.0f + i});
  }
  return c;
}

TEST(EngineValues, ValuesAlongTheCurrentCurve) {
  TZephra z;
  TZephraTestAccess a(z);
  AddStepCurve(z.LineField());
  z.SetCurveType(ctNormal);
  z.SetCurveIndex(0);
  z.SetPointIndex(0);
  EXPECT_FLOAT_EQ(z.Airflow(), 0);
  EXPECT_FLOAT_EQ(z.statPressure(), 400);
  EXPECT_FLOAT_EQ(z.totPressure(), 401);
  EXPECT_FLOAT_EQ(z.Current(), 2);
  EXPECT_FLOAT_EQ(z.Power(), 0.5);
  EXPECT_FLOAT_EQ(z.Speed(), 1400);
  EXPECT_FLOAT_EQ(z.stat_Eta(), 50);
  EXPECT_FLOAT_EQ(z.tot_Eta(), 55);
  EXPECT_EQ(z.dynPressure(), 0);  // no outlet area
  z.SetPointIndex(27);
  EXPECT_FLOAT_EQ(z.Airflow(), 2700);
  EXPECT_EQ(z.statPressure(), 0);  // 0.0005 is below the threshold
  EXPECT_FLOAT_EQ(z.GetLwByPoint(z.Airflow(), z.statPressure()), 97);
  a.VentiAustritt() = 0.25;  // 2700 m³/h through 0.25 m²: 3 m/s
  EXPECT_NEAR(z.dynPressure(), 0.5 * 1.15 * 9, 1e-4);
  z.SetPointIndex(10);
  EXPECT_NEAR(z.Airflow(), 1000, 0.01);
  EXPECT_NEAR(z.GetLwByPoint(1000, 260), 80, 1e-3);
  z.SetCurvePoints(0);
  EXPECT_EQ(z.Airflow(), 0);
  EXPECT_EQ(z.GetLwByPoint(1000, 260), 0);
  z.SetCurveIndex(99);  // clamped to the last curve
  EXPECT_EQ(z.CurveIndex(), 0);
}

TEST(EngineValues, SecondDataSetCurve) {
  TZephra z;
  TZephraTestAccess a(z);
  TSecondDS& s = a.SecDataSet();
  EXPECT_EQ(z.SecDSCurCurve(), nullptr);
  EXPECT_EQ(z.SDSAirflow(), 0);
  AddStepCurve(*s.NomCurves);
  z.SetSecDSCurveIndex(5);
  EXPECT_EQ(z.SecDSCurveIndex(), 0);
  EXPECT_EQ(z.SecDSCurveCount(), 1);
  z.SetSecDSPointIndex(27);
  EXPECT_FLOAT_EQ(z.SDSAirflow(), 2700);
  EXPECT_NEAR(z.SDSstatPressure(), 0.0005, 1e-6);  // only negative values become 0
  EXPECT_FLOAT_EQ(z.SDSPower(), 0.5);
  EXPECT_FLOAT_EQ(z.GetSDSLwByPoint(2700, 0), 97);
  EXPECT_EQ(z.SDSdynPressure(), 0);
  a.VentiAustritt() = 0.25;
  EXPECT_NEAR(z.SDSdynPressure(), 0.5 * 1.15 * 9, 1e-4);
  z.SetCurveType(ctFixedVoltage);  // the engine has no fixed-voltage curves: normal set
  EXPECT_EQ(z.SecDSCurveCount(), 1);
  s.SoundNW.OctIN.Total = 4;
  z.SetNoiseSystem(nps_NW);
  EXPECT_EQ(z.SecDSSoundData().OctIN.Total, 4);
}

}  // namespace
}  // namespace zephra
