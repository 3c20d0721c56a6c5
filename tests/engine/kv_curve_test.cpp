#include "engine/kv_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/kv_fixture.h"

namespace zephra {
namespace {

using test::FillFanCurve;
using test::FillSpline;
using test::ParabolaError;

class KvCurveTest : public ::testing::Test {
 protected:
  void SetUp() override { FillFanCurve(curve, 800, 5000, 1000); }
  const TOperatingPoint& op() const { return curve.IntersectionData; }
  TKvCurve curve;
};

TEST_F(KvCurveTest, EndCasesOfTheParabolaCrossing) {
  curve.CalcIntersectionData(0, 500);  // zero-flow point
  EXPECT_TRUE(curve.HasIntersection);
  EXPECT_NEAR(op().Vol, 0.0, 1e-3);
  EXPECT_NEAR(op().dp, 800.0, 1e-3);
  EXPECT_NEAR(op().sdp, 800.0, 1e-3);
  EXPECT_NEAR(op().N, 1000.0, 1e-3);

  curve.CalcIntersectionData(5000, 0);  // free-blowing end
  EXPECT_TRUE(curve.HasIntersection);
  EXPECT_NEAR(op().Vol, 5000.0, 1e-2);
  EXPECT_NEAR(op().dp, 0.0, 1e-3);
  EXPECT_NEAR(op().sVol, 5000.0, 1e-2);

  struct Case {
    double vol, dp;
  };
  for (Case c : {Case{0, 0}, Case{-5, -5}}) {
    curve.IntersectionData.sVol = 77;
    curve.CalcIntersectionData(c.vol, c.dp);
    EXPECT_FALSE(curve.HasIntersection);
    EXPECT_EQ(op().Vol, 0.0);
    EXPECT_EQ(op().sVol, 0.0);  // cleared with its targets
  }
}

// A parabola steeper than the crossing search takes meets the curve at its zero-flow end,
// where the parabola reaches that end's pressure, as one just less steep does: the
// crossing runs on to the point at zero flow without a gap.
TEST_F(KvCurveTest, SteepParabolasMeetTheZeroFlowEnd) {
  struct Case {
    const char* what;
    double vol;
  };
  const double dp = 500;
  const double boundFlow = std::sqrt(dp / TKvCurve::kSteepestParabola);
  for (const Case& c :
       {Case{"just less steep than the bound", 1.001 * boundFlow},
        Case{"just steeper", 0.999 * boundFlow}, Case{"far steeper", 1e-6}, Case{"vertical", 0}}) {
    SCOPED_TRACE(c.what);
    curve.CalcIntersectionData(c.vol, dp);
    ASSERT_TRUE(curve.HasIntersection);
    EXPECT_NEAR(op().dp, 800, 0.01);
    EXPECT_NEAR(op().Vol, c.vol * std::sqrt(800 / dp), 1e-4 * c.vol);
    EXPECT_NEAR(op().N, 1000, 1e-3);
    EXPECT_NEAR(op().P, 0.5, 1e-6);
  }
}

TEST_F(KvCurveTest, ParabolaCoefficientsAtTheLimits) {
  struct Case {
    double k;
    float parameter;
    TVertex point;
  };
  const auto zeroFlowEnd = [](double k) {
    return TVertex{static_cast<float>(std::sqrt(800 / k)), 800.0f};
  };
  const Case cases[] = {
      {1e7, 0.0f, zeroFlowEnd(1e7)},
      {5e12, 0.0f, zeroFlowEnd(5e12)},
      {0.0, 1.0f, curve.pres.Value(1.0)},
      {-3.0, 1.0f, curve.pres.Value(1.0)},
  };
  for (const Case& c : cases) {
    const std::optional<T2DResult> r = TKvCurve::GetInterSection(curve.pres, c.k);
    ASSERT_TRUE(r.has_value()) << c.k;
    EXPECT_EQ(r->Parameter, c.parameter);
    EXPECT_EQ(r->Point, c.point);
  }
  // The form with a point takes k = 0 without a pressure, and the vertical parabola for a
  // pressure at zero flow.
  EXPECT_EQ(TKvCurve::GetInterSection(curve.pres, 3000, 0)->Parameter, 1.0f);
  EXPECT_EQ(TKvCurve::GetInterSection(curve.pres, 0, 0)->Parameter, 1.0f);
  EXPECT_EQ(TKvCurve::GetInterSection(curve.pres, 0, 500)->Point, curve.pres.Value(0.0));
  // A curve that starts beyond the flow where the parabola reaches its pressure is met
  // at its start.
  TKvCurve late;
  test::FillFanCurve(late, 900, 5000, 1200, 9, 3000);
  EXPECT_EQ(TKvCurve::GetInterSection(late.pres, 1e9)->Point, late.pres.Value(0.0));
}

TEST_F(KvCurveTest, CrossingLiesOnCurveAndParabola) {
  struct Case {
    double vol, dp;
  };
  // A plain point, a very steep parabola near zero flow, a nearly flat one near the end.
  for (Case c : {Case{2500, 300}, Case{0.02, 400}, Case{4900, 20}, Case{1000, 1000}}) {
    SCOPED_TRACE(c.vol);
    curve.CalcIntersectionData(c.vol, c.dp);
    ASSERT_TRUE(curve.HasIntersection);
    const double k = c.dp / (c.vol * c.vol);
    const TVertex at{static_cast<float>(op().Vol), static_cast<float>(op().dp)};
    EXPECT_LT(std::fabs(ParabolaError(at, k)), 1e-4);
    EXPECT_NEAR(op().AnlParabel, op().dp / (op().Vol * op().Vol), 1e-12);
    EXPECT_EQ(op().Param, op().AnlParabel);
    EXPECT_NEAR(op().P, 0.5 + op().Vol / 10000, 1e-4);
    EXPECT_NEAR(op().dp_tot, 1.1 * op().dp, 1e-2 + 1e-4 * op().dp);
    EXPECT_NEAR(op().eta_stat, op().Vol / 3600 * op().dp / (op().P * 1000) * 100, 1e-9);
    EXPECT_NEAR(op().Lw, 70 + op().Vol / 1000, 1e-3);
    EXPECT_NEAR(op().LFP, 100 / c.vol * op().Vol, 1e-9);  // psLFP by default
  }
  curve.IntersectionData.PointSet = TPointSet::psPoint;
  curve.CalcIntersectionData(2500, 300);
  EXPECT_EQ(op().LFP, 0.0);
}

TEST(KvCurveCrossingTest, CurveStartingFarFromZeroFlow) {
  // The curve's flows start at 3000: a search from flow 0 would first look at 2500.
  TKvCurve curve;
  FillFanCurve(curve, 900, 5000, 1200, 9, 3000);
  const double k = 300.0 / (4000.0 * 4000.0);
  curve.CalcIntersectionData(4000, 300);
  ASSERT_TRUE(curve.HasIntersection);
  const TOperatingPoint& op = curve.IntersectionData;
  EXPECT_GT(op.Vol, 3000);
  EXPECT_LT(std::fabs(ParabolaError({float(op.Vol), float(op.dp)}, k)), 1e-4);
}

TEST(KvCurveCrossingTest, NoCrossingInsideTheFlowRangeReportsNoIntersection) {
  struct Case {
    const char* what;
    std::vector<TVertex> points;
    double vol, dp;
  };
  const Case cases[] = {
      {"curve below the parabola from its first point",
       {{3000, 100}, {4000, 60}, {5000, 0}},
       1000,
       500},
      {"curve above the parabola to its last point",
       {{0, 1000}, {2500, 950}, {5000, 800}},
       6000,
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKvCurve curve;
    FillSpline(curve.pres, c.points);
    curve.IntersectionData.Vol = 12;
    curve.CalcIntersectionData(c.vol, c.dp);
    EXPECT_FALSE(curve.HasIntersection);
    EXPECT_EQ(curve.IntersectionData.Vol, 0.0);
    EXPECT_FALSE(TKvCurve::GetInterSection(curve.pres, c.vol, c.dp).has_value());
    EXPECT_EQ(curve.GetOPSpeed(c.vol, c.dp), 0.0);
  }
}

TEST(KvCurveCrossingTest, CurveTurningBackIsSearchedOnThePressureAxis) {
  // x runs forward, back between 3000 and 2500, then on, while the pressure falls.
  TKvCurve curve;
  FillSpline(curve.pres,
             {{0, 1000}, {1500, 900}, {3000, 700}, {2500, 500}, {4000, 250}, {5000, 0}});
  T2DResults hits;
  ASSERT_TRUE(curve.pres.KnownX(2750, hits));
  ASSERT_EQ(hits.NumberOfHits, 3);
  const double k = 600.0 / (2750.0 * 2750.0);
  const std::optional<T2DResult> r = TKvCurve::GetInterSection(curve.pres, k);
  ASSERT_TRUE(r.has_value());
  // The pressure search ends when the flow matches the parabola's flow at that pressure.
  const double parabolaFlow = std::sqrt(r->Point.Y / k);
  EXPECT_LT(std::fabs(r->Point.X - parabolaFlow) / parabolaFlow, 1e-4);
  const TVertex onCurve = curve.pres.Value(r->Parameter);
  EXPECT_NEAR(onCurve.Y, r->Point.Y, 1e-3);
  EXPECT_NEAR(onCurve.X, r->Point.X, 0.5);
  // The y search gives the same point.
  TVertex min{0, 0}, max{5000, 1000};
  const std::optional<T2DResult> y = TKvCurve::GetYIntersection(curve.pres, k, min, max);
  ASSERT_TRUE(y.has_value());
  EXPECT_EQ(y->Parameter, r->Parameter);
}

TEST(KvCurveCrossingTest, RandomFallingCurvesMeetTheToleranceAtTheCrossing) {
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0;
  for (int round = 0; round < 400; ++round) {
    // Falling pressures over rising flows, from flow 0 or from far beyond it.
    const int count = 3 + static_cast<int>(unit(random) * 14);
    double x = unit(random) < 0.3 ? 0.0 : unit(random) * 3000;
    double y = 100 + unit(random) * 2000;
    const double step = 50 + unit(random) * 1000;
    std::vector<TVertex> points;
    for (int i = 0; i < count; ++i) {
      points.push_back({static_cast<float>(x), static_cast<float>(y)});
      x += step * (1 + unit(random));
      y -= (0.05 + unit(random) * 0.3) * y;
    }
    if (unit(random) < 0.3) points.back().Y = 0;
    TKvCurve curve;
    FillSpline(curve.pres, points);
    const TVertex target = curve.pres.Value(0.05 + 0.9 * unit(random));
    if (!(target.X > 0 && target.Y > 0)) continue;
    const double k = target.Y / (double(target.X) * target.X);
    const std::optional<T2DResult> r = TKvCurve::GetInterSection(curve.pres, k);
    ASSERT_TRUE(r.has_value()) << "round " << round;
    EXPECT_LT(std::fabs(ParabolaError(r->Point, k)), 1e-4) << "round " << round;
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

// The kept crossing is the one a search gives, bit for bit, and only for a curve that the
// search would treat alike: the same points, knuckles and interpolation mode, and the
// same parabola.
TEST(KvCurveCrossingTest, CrossingMemoGivesTheSearchedCrossingOfTheSameCurveOnly) {
  const std::vector<TVertex> points = {{0, 900},    {1000, 850}, {2000, 700},
                                       {3000, 450}, {4000, 100}, {4500, 0}};
  auto spline = [&](auto change) {
    TKvSpline s;
    FillSpline(s, points);
    change(s);
    return s;
  };
  const struct {
    const char* name;
    TKvSpline curve;
  } curves[] = {
      {"as measured", spline([](TKvSpline&) {})},
      {"a knuckle", spline([](TKvSpline& s) { s.FSetKnuckle(3, true); })},
      {"not interpolated", spline([](TKvSpline& s) { s.SetInterpolated(false); })},
      {"one point moved", spline([](TKvSpline& s) {
         s.FSetPoint(4, {3000, 451});
       })},
  };
  TCrossingMemo memo;
  for (const double k : {2e-5, 5e-5, 2e-5}) {
    for (const auto& [name, curve] : curves) {
      SCOPED_TRACE(testing::Message() << name << ", k " << k);
      const std::optional<T2DResult> kept = memo.GetInterSection(curve, k);
      const std::optional<T2DResult> searched = TKvCurve::GetInterSection(curve, k);
      ASSERT_EQ(kept.has_value(), searched.has_value());
      EXPECT_EQ(kept->Parameter, searched->Parameter);
      EXPECT_EQ(kept->Point, searched->Point);
    }
  }
}

TEST_F(KvCurveTest, PointAtAFlowFromTheSpeedCurve) {
  FillSpline(curve.N, {{0, 900}, {2500, 1000}, {5000, 1100}});
  curve.CalcIntersectionDataN(2500, 1000);
  ASSERT_TRUE(curve.HasIntersection);
  EXPECT_EQ(op().Vol, 2500.0);
  EXPECT_NEAR(op().N, 1000.0, 1e-3);
  EXPECT_NEAR(op().dp, 600.0, 0.5);
  EXPECT_NEAR(op().AnlParabel, op().dp / (2500.0 * 2500.0), 1e-12);

  curve.CalcIntersectionDataN(6000, 1000);  // beyond the curve: its end point
  EXPECT_NEAR(op().Vol, 5000.0, 1e-2);
  EXPECT_NEAR(op().N, 1100.0, 1e-2);
  const std::optional<T2DResult> end = TKvCurve::GetInterSection4N(curve.N, 5000, -1);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->Parameter, 1.0f);

  curve.CalcIntersectionDataN(0, 1000);  // zero flow
  EXPECT_NEAR(op().dp, 800.0, 1e-3);
  curve.CalcIntersectionDataN(2000, 0);  // no speed: the free-blowing end
  EXPECT_NEAR(op().Vol, 5000.0, 1e-2);
}

TEST(KvCurveCrossingTest, FlowBeforeTheSpeedCurveReportsNoIntersection) {
  TKvCurve curve;
  FillFanCurve(curve, 900, 5000, 1200, 9, 3000);
  curve.CalcIntersectionDataN(1000, 1200);
  EXPECT_FALSE(curve.HasIntersection);
  EXPECT_EQ(curve.IntersectionData.AnlParabel, 0.0);
  EXPECT_FALSE(std::isnan(curve.IntersectionData.Param));
}

TEST(KvCurveCrossingTest, CheckYValuesAsksAllHitsToShareTheMean) {
  struct Case {
    std::vector<float> ys;
    bool same;
  };
  const Case cases[] = {
      {{0.1f}, true},
      {{0.1f, 0.1f}, true},
      {{0.1f, 0.1f + 3e-6f}, true},
      {{0.1f, 0.1f + 5e-6f}, false},
      {{0.1f, 0.1f + 1e-6f, 0.1f + 2e-6f}, true},
      // Two equal hits do not outvote a third one elsewhere.
      {{0.1f, 0.1f, 0.1f + 5e-6f}, false},
      {{0.1f, 0.1f, 0.1f, 0.1f, 0.4f}, false},
  };
  for (const Case& c : cases) {
    T2DResults hits;
    for (float y : c.ys) hits.Append(0.5f, {1.0f, y}, "KnownX");
    EXPECT_EQ(TKvCurve::CheckYValues(hits), c.same) << c.ys.size() << " hits";
  }
}

TEST_F(KvCurveTest, SpeedByTheFanLaws) {
  const double speed = curve.GetOPSpeed(2500, 300);
  ASSERT_TRUE(curve.HasIntersection);
  EXPECT_NEAR(speed, op().N * 2500 / op().Vol, 1e-9);
  EXPECT_LT(speed, 1000);  // the point lies below the curve
  EXPECT_EQ(curve.GetOPSpeed(0, 0), 0.0);
}

TEST_F(KvCurveTest, NoiseAtAPointFromFlowOrPressure) {
  EXPECT_NEAR(curve.GetNoiseInterSection(2100, 300), 72.1, 1e-3);
  // 2000 lies on a scan step of LwVol: met twice, so the level comes from LwDP.
  EXPECT_NEAR(curve.GetNoiseInterSection(2000, 300), 77.0, 1e-3);
  curve.LwVol.Clear(true);
  EXPECT_NEAR(curve.GetNoiseInterSection(2000, 300), 77.0, 1e-3);
  EXPECT_NEAR(curve.GetNoiseInterSection(2000, -50), 80.0, 1e-3);  // pressure raised to 0
  EXPECT_EQ(curve.GetNoiseInterSection(2000, 5000), 0.0);
  // A flow met twice on LwVol falls back to LwDP.
  FillSpline(curve.LwVol, {{0, 60}, {3000, 70}, {1000, 75}});
  EXPECT_NEAR(curve.GetNoiseInterSection(2000, 300), 77.0, 1e-3);
}

// At either end of the curve (zero flow, or free blowing at 0 Pa; by flow and pressure
// or by flow and speed) the sound is the sound curve's level at that end's flow, whichever
// way its points run: placed from the noise records, they often start at free blowing.
TEST_F(KvCurveTest, SoundAtTheCurvesEndsIsTheSoundCurvesLevelThere) {
  struct Direction {
    const char* what;
    std::vector<TVertex> points;
  };
  const Direction directions[] = {
      {"from zero flow", {{0, 70}, {2500, 68}, {5000, 75}}},
      {"from free blowing", {{5000, 75}, {2500, 68}, {0, 70}}},
  };
  for (const Direction& d : directions) {
    SCOPED_TRACE(d.what);
    FillSpline(curve.LwVol, d.points);
    curve.CalcIntersectionData(5000, 0);
    EXPECT_NEAR(op().Lw, 75.0, 1e-4);
    curve.CalcIntersectionDataN(5000, 0);
    EXPECT_NEAR(op().Lw, 75.0, 1e-4);
    curve.CalcIntersectionData(0, 500);
    EXPECT_NEAR(op().Lw, 70.0, 1e-4);
  }
}

TEST_F(KvCurveTest, SetIntersectionDataWithoutPowerKeepsEfficiencyZero) {
  curve.pow.Clear(true);
  curve.SetIntersectionData(0.5f);
  EXPECT_TRUE(curve.HasIntersection);
  EXPECT_EQ(op().P, 0.0);
  EXPECT_EQ(op().eta_stat, 0.0);
  EXPECT_GT(op().Vol, 0.0);
  EXPECT_EQ(op().sVol, op().Vol);
}

TEST_F(KvCurveTest, AssignCopiesDataAndOptionallyTheDescription) {
  curve.CurveID = 7;
  curve.CurveType = 2;
  curve.CurveUTyp = "A";
  curve.Visible = false;
  curve.CurveParameter = 1450;
  curve.LegendXPos = 3;
  curve.FixedVoltage = true;
  curve.AddNoisePoint(true, 1e-5, 1000, 400, 1450, 72);
  curve.AddNoisePoint(false, 2e-5, 2000, 300, 1450, 74);
  curve.pres.FSetKnuckle(3, true);
  curve.CalcIntersectionData(2500, 300);

  TKvCurve full;
  full.Assign(&curve, false);
  full.Assign(&curve, false);  // twice: the noise points are there once
  EXPECT_EQ(full.NoiseData.Count(), 2);
  EXPECT_EQ(full.NoiseData.GetItem(1)->Noise, 74);
  EXPECT_EQ(full.CurveID, 7);
  EXPECT_EQ(full.CurveUTyp, "A");
  EXPECT_FALSE(full.Visible);
  EXPECT_EQ(full.LegendXPos, 0.0);
  EXPECT_FALSE(full.FixedVoltage);
  EXPECT_EQ(full.CurveParameter, 1450);
  EXPECT_TRUE(full.HasIntersection);
  EXPECT_EQ(full.IntersectionData.Vol, curve.IntersectionData.Vol);
  EXPECT_EQ(full.pres.NumberOfPoints(), 11);
  EXPECT_FALSE(full.pres.FGetKnuckle(3));
  EXPECT_EQ(full.LwDP.FGetPoint(11), curve.LwDP.FGetPoint(11));

  TKvCurve data;
  data.CurveID = 9;
  data.CurveType = 10;
  data.CurveUTyp = "B";
  data.Assign(&curve, true);
  EXPECT_EQ(data.CurveID, 9);
  EXPECT_EQ(data.CurveType, 10);
  EXPECT_EQ(data.CurveUTyp, "B");
  EXPECT_TRUE(data.Visible);
  EXPECT_EQ(data.CurveParameter, 1450);
  EXPECT_EQ(data.pres.NumberOfPoints(), 11);

  data.Assign(nullptr, true);
  EXPECT_EQ(data.pres.NumberOfPoints(), 0);
  curve.Assign(&curve, false);  // assigning a curve to itself keeps it
  EXPECT_EQ(curve.pres.NumberOfPoints(), 11);
}

TEST_F(KvCurveTest, ClearWithPlaceholdersAndMaxima) {
  EXPECT_NEAR(curve.MaxAirflow(), 5000, 1e-3);
  EXPECT_NEAR(curve.MaxPressure(), 800, 1e-3);
  EXPECT_EQ(curve.MaxStatEta(), 0.0);
  curve.IntersectionData.sVol = 5;
  curve.Clear(false, 4);
  for (const TKvSpline* spline : curve.Splines()) {
    EXPECT_EQ(spline->NumberOfPoints(), 4);
    EXPECT_FALSE(spline->Interpolated());
    EXPECT_EQ(spline->FGetPoint(4), (TVertex{0, 0}));
  }
  EXPECT_EQ(curve.IntersectionData.sVol, 5);  // targets stay when not interpolated
  curve.Clear(true, 0);
  EXPECT_EQ(curve.IntersectionData.sVol, 0);
  EXPECT_EQ(curve.MaxAirflow(), 0.0);
  FillSpline(curve.pres, {{-5, -3}, {-1, -2}});
  EXPECT_EQ(curve.MaxAirflow(), 0.0);  // 0 is the floor
}

TEST_F(KvCurveTest, MovePointSwapsInThirteenSplines) {
  FillSpline(curve.U, {{1, 1}, {2, 2}});  // too short for point 5: left alone
  const TVertex pres2 = curve.pres.FGetPoint(2), pres5 = curve.pres.FGetPoint(5);
  const TVertex tot2 = curve.pres_Tot.FGetPoint(2);
  curve.MovePoint(2, 5);
  EXPECT_EQ(curve.pres.FGetPoint(2), pres5);
  EXPECT_EQ(curve.pres.FGetPoint(5), pres2);
  EXPECT_EQ(curve.pres_Tot.FGetPoint(2), tot2);
  EXPECT_EQ(curve.U.FGetPoint(2), (TVertex{2, 2}));
  EXPECT_EQ(curve.pow.FGetPoint(5).Y, curve.pow.FGetPoint(5).Y);
  EXPECT_NEAR(curve.pow.FGetPoint(2).X, 2000, 1e-3);
}

TEST_F(KvCurveTest, NoisePointsByIndex) {
  curve.AddNoisePoint(true, 1e-5, 1000, 400, 1450, 72);
  bool show = false;
  double para = -1, flow = -1, pressure = -1, rpm = -1, lwa = -1;
  curve.GetNoisePoint(0, show, para, flow, pressure, rpm, lwa);
  EXPECT_TRUE(show);
  EXPECT_EQ(flow, 1000);
  EXPECT_EQ(lwa, 72);
  show = false;
  flow = -1;
  curve.GetNoisePoint(1, show, para, flow, pressure, rpm, lwa);
  EXPECT_FALSE(show);
  EXPECT_EQ(flow, -1);
}

}  // namespace
}  // namespace zephra
