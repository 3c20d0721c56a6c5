/*
 * Checks a fan's data record and a noise list. The speed list is repaired or rebuilt from limits
 * set beforehand, and the kept curve points are compared with values computed straight from the
 * splines after each change to one of them. The last tests cover copying and clearing, where a
 * copy must own its data and replace what the target held.
 */
#include "engine/dl_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/kv_fixture.h"

namespace zephra {
namespace {

// Speeds of 1 or less are dropped. The first one above maxN becomes maxN unless that is already
// listed: 3200 turns into 3000 and 3500 goes, while 4000 goes because 3000 is there. The order is
// kept, an empty result gets the standard speeds, and minN drops to the smallest speed left if
// that is lower.
TEST(DLDataTest, CheckCurvesMakesAUsableSpeedList) {
  struct Case {
    std::vector<double> speeds;
    double minN, maxN;
    std::vector<double> expected;
    double expectedMinN;
  };
  const Case cases[] = {
      {{500, 900, 1500, 3200, 3500}, 800, 3000, {500, 900, 1500, 3000}, 500},
      {{0, 1}, 800, 3000, {1200, 1600, 2100, 2600, 3000}, 800},
      {{}, 800, 3000, {1200, 1600, 2100, 2600, 3000}, 800},
      {{3000, 1000, 2999, 4000}, 500, 3000, {3000, 1000, 2999}, 500},
      {{-5, 1.5, 2000}, 800, 3000, {1.5, 2000}, 1.5},
  };
  for (const Case& c : cases) {
    TDLData data;
    data.DLCurves = c.speeds;
    data.fminN = c.minN;
    data.fmaxN = c.maxN;
    data.CheckCurves();
    EXPECT_EQ(data.DLCurves, c.expected);
    EXPECT_EQ(data.minN(), c.expectedMinN);
  }
}

// The rows fit a lowest speed of 0.4 maxN rounded to hundreds, then four equal steps up. For 2850
// that is 1140 -> 1100, then 1537.5 -> 1500. The top speed is rounded only to a whole number, so
// 1450.6 gives 1451.
TEST(DLDataTest, StandardSpeedsRoundToEvenHundreds) {
  struct Case {
    double maxN;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {3000, {1200, 1600, 2100, 2600, 3000}},  // 1650 -> 1600, 2550 -> 2600
      {2850, {1100, 1500, 2000, 2400, 2850}},  // b = 1100, s = 437.5
      {1450.6, {600, 800, 1000, 1200, 1451}},
  };
  for (const Case& c : cases) {
    TDLData data;
    data.fmaxN = c.maxN;
    // A leftover entry, which the standard speeds must replace rather than extend.
    data.DLCurves = {7};
    data.SetStdCurves();
    EXPECT_EQ(data.DLCurves, c.expected) << c.maxN;
  }
}

// The first hit of a query at x, or none.
std::optional<float> FirstHit(const TKvSpline& spline, double x) {
  T2DResults hits;
  if (!spline.KnownX(static_cast<float>(x), hits)) return std::nullopt;
  return hits.Point[0].Y;
}

// The kept points are those a direct evaluation gives, bit for bit, also after a spline
// they read was changed or the data were copied: a stale point would move every
// operating point and curve built from it.
TEST(DLDataTest, CurvePointsFollowTheSplinesTheyRead) {
  TDLData dl;
  test::FillFanCurve(dl.DLCurve, 0.5, 0.3, 0);
  dl.DLCurve.pres.FSetPoint(1, {-0.01f, 0.5f});  // a flow number below 0 is taken as 0
  auto expectDirect = [](const TDLData& data, const char* when) {
    for (const TDLSteps steps : {TDLSteps::Generated, TDLSteps::FanLaw}) {
      const bool fanLaw = steps == TDLSteps::FanLaw;
      const TDLData::TCurvePoints& points = data.CurvePoints(steps);
      for (int i = 0; i <= TDLData::kCurveSteps; ++i) {
        SCOPED_TRACE(testing::Message()
                     << when << (fanLaw ? ", fan law" : ", generated") << ", point " << i);
        const TKvCurve& c = data.DLCurve;
        // Each kind of step keeps its own arithmetic: 0.1 * 3 and 3 / 10.0 differ in the last bit,
        // and the comparison is exact.
        const TVertex pres = c.pres.Value(fanLaw ? i / 10.0 : 0.1 * i);
        // Generated steps take a flow below 0.0001 as 0, fan-law steps only a negative one, so
        // 0.00005 stays as it is there.
        const double flow = pres.X < (fanLaw ? 0 : 0.0001) ? 0 : pres.X;
        EXPECT_EQ(points[i].Pres, pres);
        EXPECT_EQ(points[i].Flow, flow);
        EXPECT_EQ(points[i].Power, FirstHit(c.pow, flow));
        if (!fanLaw) continue;
        EXPECT_EQ(data.FanLawSound()[i].OverFlow, FirstHit(c.LwVol, flow));
        EXPECT_EQ(data.FanLawSound()[i].OverPressure, FirstHit(c.LwDP, pres.Y));
      }
    }
  };
  expectDirect(dl, "first");
  // Shows that a real power value was compared, since two empty results would also be equal.
  EXPECT_TRUE(dl.CurvePoints(TDLSteps::FanLaw)[0].Power.has_value());
  dl.DLCurve.pres.FSetPoint(6, {0.15f, 0.45f});
  expectDirect(dl, "pressure moved");
  dl.DLCurve.pow.FSetPoint(4, {0.09f, 2.0f});
  expectDirect(dl, "power moved");
  dl.DLCurve.LwVol.Clear(true);
  dl.DLCurve.LwDP.FSetPoint(1, {0.0f, 60.0f});
  expectDirect(dl, "sound changed");
  TDLData copy;
  // Fills the copy's kept points from its still empty curves, so that Assign has to discard them.
  copy.CurvePoints(TDLSteps::FanLaw);
  copy.Assign(dl);
  expectDirect(copy, "copied");
}

TEST(DLDataTest, AssignAndClear) {
  TDLData source;
  source.fdRad = 450;
  source.fminN = 300;
  source.fmaxN = 2800;
  source.fPmin = 0.1;
  source.fPmax = 5.5;
  source.fMotBGmin = 71;
  source.fMotPmax = 7.5;
  source.fxFact2 = 1e-7;
  source.fnLwA = 3;
  source.SetLen(2);
  source.SetCurvesIndex(1, 1400);
  test::FillFanCurve(source.DLCurve, 0.5, 0.3, 0);
  source.DLCurve.CurveDensity = 1.2;
  source.DLCurve.AddNoisePoint(true, 0, 0.1, 0.4, 0, 90);

  TDLData copy;
  copy.DLCurves = {1, 2, 3};
  copy.Assign(source);
  EXPECT_EQ(copy.dRad(), 450);
  EXPECT_EQ(copy.maxN(), 2800);
  EXPECT_EQ(copy.fPmin, 0.1);
  EXPECT_EQ(copy.Pmax(), 5.5);
  EXPECT_EQ(copy.fMotBGmin, 71);
  EXPECT_EQ(copy.fMotPmax, 7.5);
  EXPECT_EQ(copy.xFact2(), 1e-7);
  EXPECT_EQ(copy.nLwA(), 3);
  EXPECT_EQ(copy.DLCurves, (std::vector<double>{0, 1400}));
  EXPECT_EQ(copy.DLCurve.CurveDensity, 1.2);
  EXPECT_EQ(copy.DLCurve.pres.NumberOfPoints(), 11);
  EXPECT_EQ(copy.DLCurve.NoiseData.Count(), 1);
  EXPECT_THROW(copy.GetCurvesIndex(2), std::out_of_range);

  copy.Clear();
  EXPECT_EQ(copy.dRad(), 0);
  EXPECT_EQ(copy.fMotBGmin, 0);
  EXPECT_EQ(copy.Len(), 0);
  EXPECT_EQ(copy.DLCurve.pres.NumberOfPoints(), 0);
}

TEST(NoiseListTest, CursorAndCopies) {
  TNoiseList list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Cursor(), -1);
  TNoiseData& a = list.AddItem();
  EXPECT_FALSE(a.fVisible);
  EXPECT_EQ(a.Noise, 0.0);
  a.Noise = 71;
  list.AddItem().Noise = 74;
  // The reference taken before the second AddItem must still name the first item, so adding may
  // not move items.
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Next()->Noise, 74);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Last()->Noise, 74);
  EXPECT_EQ(list.Cursor(), 1);

  TNoiseList copy;
  copy.AddItem();
  copy.Assign(list);
  // A repeated Assign must replace the items, not append them.
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.GetItem(0)->Noise, 71);
  EXPECT_NE(copy.GetItem(0), &a);
  // Clearing the target before reading the source would empty the list here.
  copy.Assign(copy);
  EXPECT_EQ(copy.Count(), 2);
}

}  // namespace
}  // namespace zephra
