// Operating points on fan types loaded from the generated sample catalogue: the analytic
// family, whose curves follow closed formulas, and a duty point of every type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "engine/zephra_records.h"
#include "tests/support/case_names.h"
#include "tests/support/op_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/zephra_db_fixture.h"
#include "tools/catgen/analytic_family.h"

namespace zephra {
namespace {

// Targets inside the analytic field (800 .. 1600 rpm) are met at the speed of its
// formula; the pressure of the interpolated curve at the target flow within 0.05 %, its
// speed parameter within 0.1 %.
TEST(SampleCatalogueOP, AnalyticFamily) {
  test::RequireSampleCatalogue();
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  z.SetDensity(catgen::kAnalyticDensity);  // the curves as measured, without correction
  z.LoadData(catgen::kAnalyticType, catgen::kAnalyticFrequency, catgen::kAnalyticMotorId);
  ASSERT_TRUE(z.DataLoaded());
  ASSERT_GT(z.LineField().Count(), 1);
  for (const auto& [vol, dp] : {std::pair{2000.0, 300.0}, std::pair{4000.0, 600.0},
                                std::pair{5000.0, 300.0}, std::pair{1500.0, 500.0}}) {
    SCOPED_TRACE(testing::Message() << vol << " m³/h, " << dp << " Pa");
    ASSERT_EQ(z.ProcessOP(vol, dp, false), popReached);
    const TOperatingPoint& op = z.MainOP();
    const double n = catgen::AnalyticSpeedFor(vol, dp);
    EXPECT_LT(test::PressureErrorAtTarget(op, vol, dp), 0.0005);
    EXPECT_NEAR(op.Param, n, 1e-3 * n);
    EXPECT_NEAR(op.N, n, 1e-3 * n);
  }
  // A speed target on the same field.
  ASSERT_EQ(z.ProcessOP(3000, 0, 1300, false), popReached);
  EXPECT_NEAR(z.MainOP().dp, catgen::AnalyticPressurePa(3000, 1300), 2);
  EXPECT_NEAR(z.MainOP().N, 1300, 1);
}

// For every type of the catalogue that loads, a duty point on the middle of its current
// curve set is computed: reached, or in tolerance on a one-curve or fixed-voltage fan,
// unless the fan's defined areas forbid it.
TEST(SampleCatalogueOP, DutyPointOfEveryType) {
  test::RequireSampleCatalogue();
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  ASSERT_TRUE(z.StartZephraConn());
  const std::vector<test::TSampleType> types = test::SampleCatalogueTypes(z);
  ASSERT_FALSE(types.empty());
  int computed = 0;
  for (const auto& [vtyp, freq, motor] : types) {
    SCOPED_TRACE(vtyp + " " + freq + " " + std::to_string(motor));
    z.LoadData(vtyp, freq, motor);
    // Types that do not load (a deliberately broken row) are the loader's tests' business.
    if (!z.DataLoaded() || z.CurveCount() == 0) continue;
    TKvCurves& set = z.CurveType() == ctFixedVoltage
                         ? z.FixedLF()
                         : (z.CurveType() == ctInfo ? z.InfoLF() : z.LineField());
    const TKvCurve& middle = *set.FGetCurve(set.Count() / 2);
    const TVertex p = middle.pres.Value(0.5);
    const TProcessOPResult r = z.ProcessOP(p.X, p.Y, false);
    if (!z.CheckDefAreas(p.X, p.Y, false)) {
      EXPECT_EQ(r, popNotAllowed);
      continue;
    }
    EXPECT_TRUE(r == popReached || r == popInTolerance) << r;
    EXPECT_NEAR(z.MainOP().Vol, p.X, 0.01 * p.X);
    ++computed;
  }
  z.StopZephraConn();
  EXPECT_GT(computed, 0);
}

// The fan-law point of a type with an IEC motor runs on the generated field's curve of
// its speed: its own curve and power are that curve's, also when the engine's density
// differs from the density of the dimensionless data.
TEST(SampleCatalogueOP, FanLawPointOnTheGeneratedField) {
  test::RequireSampleCatalogue();
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  z.SetDensity(1.0);
  ASSERT_TRUE(z.StartZephraConn());
  TQmADOQuery* q = z.MyADOCom().NewQuery();
  q->SetSQL("SELECT vTyp, Frequenz, MotorID FROM Typdaten WHERE MotorID > 0 ORDER BY vTyp");
  q->Open();
  ASSERT_FALSE(q->Eof());
  z.LoadData(q->AsString("vTyp"), q->AsString("Frequenz"), q->AsInteger("MotorID"));
  q->Close();
  z.StopZephraConn();
  ASSERT_TRUE(z.DataLoaded());
  ASSERT_NE(z.DLDaten().DLCurve.CurveDensity, 1.0);
  int compared = 0;
  for (const auto& curve : z.LineField()) {
    const TKvCurve& c = *curve;
    if (c.CurveType != 0 || c.pres.NumberOfPoints() != 11) continue;
    SCOPED_TRACE(c.CurveParameter);
    const TVertex target = c.pres.FGetPoint(6);
    ASSERT_EQ(z.ProcessOP(target.X, target.Y, false), popReached);
    const TOperatingPoint& op = z.MainOP();
    EXPECT_DOUBLE_EQ(op.N, c.CurveParameter);
    for (int i = 1; i <= 11; ++i) {
      EXPECT_NEAR(op.MyCurve->pres.FGetPoint(i).X, c.pres.FGetPoint(i).X, 1e-3 * target.X);
      EXPECT_NEAR(op.MyCurve->pres.FGetPoint(i).Y, c.pres.FGetPoint(i).Y, 1e-3 * target.Y);
    }
    T2DResults hits;
    ASSERT_TRUE(c.pow.KnownX(target.X, hits));
    EXPECT_NEAR(op.P, hits.Point[0].Y, 2e-3 * op.P);
    ++compared;
  }
  EXPECT_GT(compared, 1);
}

// Free blowing (0 Pa) is the limit of the targets just above it: the same result and the
// same figures within rounding as at 0.001 Pa, for every kind of fan, with the search's
// window of -5 % and +15 % (the nearest curve of a fan whose field ends short of the
// flow is judged by it).
struct TFreeBlowingCase {
  const char* Kind;
  const char* Type;
  const char* Frequency;
  int MotorID;
  double Airflow;
};

std::ostream& operator<<(std::ostream& os, const TFreeBlowingCase& c) {
  return os << c.Kind << " " << c.Type << " " << c.Airflow;
}

class FreeBlowing : public ::testing::TestWithParam<TFreeBlowingCase> {};

TToleranz SearchWindow(double vol, double dp) {
  TToleranz t;
  t.used = true;
  t.minus = 5;
  t.plus = 15;
  t.minAF = 0.95 * vol;
  t.maxAF = 1.15 * vol;
  t.mindp = 0.95 * 0.95 * dp;
  t.maxdp = 1.15 * 1.15 * dp;
  return t;
}

TEST_P(FreeBlowing, ZeroPascalGivesTheFiguresJustAboveIt) {
  test::RequireSampleCatalogue();
  const TFreeBlowingCase& c = GetParam();
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  z.LoadData(c.Type, c.Frequency, c.MotorID);
  ASSERT_TRUE(z.DataLoaded());
  struct TFigures {
    TProcessOPResult Result;
    double Vol, P, N, Lw, Param;
  };
  auto compute = [&](double dp) {
    z.SetTolerances(SearchWindow(c.Airflow, dp));
    const TProcessOPResult r = z.ProcessOP(c.Airflow, dp, false);
    const TOperatingPoint& op = z.MainOP();
    return TFigures{r, op.Vol, op.P, op.N, op.Lw, op.Param};
  };
  const TFigures above = compute(0.001);
  const TFigures zero = compute(0);
  EXPECT_TRUE(above.Result == popReached || above.Result == popInTolerance) << above.Result;
  EXPECT_EQ(zero.Result, above.Result);
  EXPECT_NEAR(zero.Vol, above.Vol, 0.01);
  EXPECT_NEAR(zero.P, above.P, 1e-3 * above.P);
  EXPECT_NEAR(zero.N, above.N, 1);
  EXPECT_NEAR(zero.Lw, above.Lw, 0.1);
  EXPECT_NEAR(zero.Param, above.Param, 1e-3 * above.Param);
}

INSTANTIATE_TEST_SUITE_P(
    SampleCatalogueOP, FreeBlowing,
    ::testing::Values(TFreeBlowingCase{"speed controlled", "AHU 400-EC", "50Hz", 0, 6000},
                      TFreeBlowingCase{"speed controlled", "TAX 250-EC", "50Hz", 0, 1500},
                      TFreeBlowingCase{"speed controlled", "ANX 355-EC", "50Hz", 0, 6000},
                      TFreeBlowingCase{"voltage steps", "EXA 315-4D", "50Hz", 0, 3000},
                      TFreeBlowingCase{"voltage steps", "WAX 315-4E", "50Hz", 0, 3000},
                      TFreeBlowingCase{"nearest curve", "KRDE 200-EC", "50Hz", 0, 1500},
                      TFreeBlowingCase{"fan laws", "PLGN 450", "50Hz", 1, 6000}),
    test::PrintedCaseName());

// The ends of a fan's curves are reached as the points just inside them: the free-blowing
// end of the top curve at the flow the catalogue gives (held by the curve in single
// precision, 3539.18 m³/h is 3539.17993) and at the flow the program shows for it in the
// other units, which lies just beyond it (983.11 l/s for 983.1055, 2083.1 cfm for
// 2083.0906, 8332.4 cfm for four fans' 8332.3623), the zero-flow end at no flow and at the smallest
// flows (where the system parabola is steeper than any crossing the search takes); speed
// control, voltage steps and fan laws, single fans and groups of four, in every unit
// system, without a tolerance window.
struct TCurveEndCase {
  const char* Name;
  const char* Type;
  const char* Frequency;
  int MotorID;
  int Count;
  TUnitSystem Units;
  double Airflow, Pressure;  // the end
  double InsideAirflow;      // a point just inside it, at the same pressure
};

std::ostream& operator<<(std::ostream& os, const TCurveEndCase& c) { return os << c.Name; }

class CurveEnd : public ::testing::TestWithParam<TCurveEndCase> {};

TEST_P(CurveEnd, ReachedWithTheFiguresJustInside) {
  test::RequireSampleCatalogue();
  const TCurveEndCase& c = GetParam();
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  z.SetUnitSystem(c.Units);
  z.SetFanCount(c.Count);
  z.LoadData(c.Type, c.Frequency, c.MotorID);
  ASSERT_TRUE(z.DataLoaded());
  ASSERT_EQ(z.ProcessOP(c.InsideAirflow, c.Pressure, false), popReached);
  const TOperatingPoint& op = z.MainOP();
  const double N = op.N, P = op.P, Param = op.Param;
  ASSERT_EQ(z.ProcessOP(c.Airflow, c.Pressure, false), popReached);
  EXPECT_DOUBLE_EQ(op.Vol, c.Airflow);
  EXPECT_DOUBLE_EQ(op.dp, c.Pressure);
  EXPECT_NEAR(op.N, N, 1);
  EXPECT_NEAR(op.P, P, 1e-3 * P);
  EXPECT_NEAR(op.Param, Param, 1e-3 * Param);
}

constexpr double kCfm = 1.6990092;  // m³/h
constexpr double kInWG = 248.84;    // Pa

INSTANTIATE_TEST_SUITE_P(
    SampleCatalogueOP, CurveEnd,
    ::testing::Values(
        TCurveEndCase{"speed control free blowing", "TAX 250-EC", "50Hz", 0, 1, usMetric, 3539.18,
                      0, 3539.17},
        TCurveEndCase{"speed control free blowing four fans l/s", "TAX 250-EC", "50Hz", 0, 4,
                      uslsPA, 4 * 3539.18 / 3.6, 0, 3932.4},
        TCurveEndCase{"speed control free blowing l/s as shown", "TAX 250-EC", "50Hz", 0, 1, uslsPA,
                      983.11, 0, 983.1},
        TCurveEndCase{"speed control free blowing cfm as shown", "TAX 250-EC", "50Hz", 0, 1,
                      usImperial, 2083.1, 0, 2083},
        TCurveEndCase{"speed control free blowing four fans cfm as shown", "TAX 250-EC", "50Hz", 0,
                      4, usImperial, 8332.4, 0, 8332.3},
        TCurveEndCase{"speed control free blowing 50/60 Hz", "RFCE 160-EC", "50/60Hz", 0, 1,
                      usMetric, 1435.32, 0, 1435.31},
        TCurveEndCase{"voltage steps free blowing", "EXA 315-4D", "50Hz", 0, 1, usMetric, 3091.44,
                      0, 3091.43},
        TCurveEndCase{"speed control zero flow", "PLG 400-EC", "50Hz", 0, 1, usMetric, 0, 1109.52,
                      1},
        TCurveEndCase{"speed control steepest parabola", "PLG 400-EC", "50Hz", 0, 1, usMetric, 0.01,
                      1109.52, 1},
        TCurveEndCase{"speed control zero flow four fans cfm", "PLG 400-EC", "50Hz", 0, 4,
                      usImperial, 0, 1109.52 / kInWG, 4 / kCfm},
        TCurveEndCase{"voltage steps zero flow", "EXA 315-4D", "50Hz", 0, 1, usMetric, 0, 111.6, 1},
        TCurveEndCase{"fan laws zero flow", "PLGN 400", "50Hz", 1, 1, usMetric, 0, 300, 0.1},
        TCurveEndCase{"fan laws steepest parabola four fans", "PLGN 400", "50Hz", 1, 4, usMetric,
                      0.01, 300, 0.4}),
    test::PrintedCaseName());

// A target beyond a curve end by no more than the rounding of the end's figure as shown
// (four significant digits) is computed at the end itself, with the speed, power and
// control value of the end's own point: the free-blowing end's flow and, at no flow, the
// zero-flow end's pressure, in each unit system, also for small fans whose end a relative
// margin of the single precision misses. The next figure shown beyond the end is not
// reached.
TEST(SampleCatalogueOP, TargetShownAsTheCurvesEndIsComputedThere) {
  test::RequireSampleCatalogue();
  struct TCase {
    const char* Type;
    TUnitSystem Units;
    bool NoFlow;  // the zero-flow end's pressure, else the free-blowing end's flow
    double AsShown, NextUp;
  };
  const TCase cases[] = {{"TAX 250-EC", usMetric, false, 3539.18, 3540},
                         {"TAX 250-EC", uslsPA, false, 983.11, 983.2},
                         {"TAX 250-EC", usImperial, false, 2083.1, 2084},
                         {"RFC 160-4E", uslsPA, false, 197.31, 197.4},
                         {"RRM 100-2E", uslsPA, false, 50.33, 50.34},
                         {"RRME 125-EC", uslsPA, false, 133.01, 133.1},
                         {"XRC 250-EC", usImperial, false, 1463.9, 1465},
                         {"XRC 250-EC", usImperial, false, 1464, 1465},
                         {"EXA 315-4D", usImperial, false, 1819.6, 1821},
                         {"PLG 450-EC", usMetric, true, 1172.10, 1173},
                         {"PLG 450-EC", usImperial, true, 4.7103, 4.711},
                         {"BOX 160-4E", usMetric, true, 178.47, 178.6},
                         {"TAX 315-EC", usMetric, true, 387.93, 388.1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Type << " at " << c.AsShown << " in units " << c.Units);
    TZephra z;
    test::ConnectToSampleCatalogue(z);
    z.SetUnitSystem(c.Units);
    z.LoadData(c.Type, "50Hz", 0);
    ASSERT_TRUE(z.DataLoaded());
    const auto process = [&](double figure) {
      return c.NoFlow ? z.ProcessOP(0, figure, false) : z.ProcessOP(figure, 0, false);
    };
    // the end as the curves hold it: the largest flow, or the largest pressure at no flow
    double end = z.LineField().maxVol();
    if (c.NoFlow) {
      end = 0;
      for (int i = 0; i < z.LineField().Count(); ++i)
        end = std::max<double>(end, z.LineField().FGetCurve(i)->pres.FGetPoint(1).Y);
    }
    ASSERT_LT(end, c.AsShown);
    const TProcessOPResult atEnd = process(end);
    ASSERT_NE(atEnd, popNotReached);
    const TOperatingPoint& op = z.MainOP();
    const double N = op.N, P = op.P, Param = op.Param;
    ASSERT_EQ(process(c.AsShown), atEnd);
    EXPECT_EQ(op.N, N);
    EXPECT_EQ(op.P, P);
    EXPECT_EQ(op.Param, Param);
    EXPECT_EQ(process(c.NextUp), popNotReached);
  }
}

// The power of a speed-controlled fan falls with the pressure as the target nears free
// blowing, down to its value at 0 Pa, each step by less than 0.5 %.
TEST(SampleCatalogueOP, PowerNearFreeBlowingFallsSmoothly) {
  test::RequireSampleCatalogue();
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  z.LoadData("TAX 250-EC", "50Hz", 0);
  ASSERT_TRUE(z.DataLoaded());
  for (const double vol : {1500.0, 3000.0, 3300.0, 3400.0}) {
    double before = 0;
    for (const double dp : {0.1, 0.01, 0.002, 1e-6, 0.0}) {
      SCOPED_TRACE(testing::Message() << vol << " m³/h, " << dp << " Pa");
      ASSERT_EQ(z.ProcessOP(vol, dp, false), popReached);
      const double P = z.MainOP().P;
      if (before > 0) {
        EXPECT_LE(P, before);
        EXPECT_GT(P, 0.995 * before);
      }
      before = P;
    }
  }
}

}  // namespace
}  // namespace zephra
