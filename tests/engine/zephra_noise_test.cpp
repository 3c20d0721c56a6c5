// Sound data: octave lists, sound pressure from sound power, the unweighted set, the
// sound points on the curves and the spectra at an operating point.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/dl_data.h"
#include "engine/kv_curves.h"
#include "engine/load_fixture.h"
#include "engine/operating_point.h"
#include "engine/sound_levels.h"
#include "tests/support/zephra_test_access.h"

namespace zephra {
namespace {

constexpr double kAWeighting[8] = {-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};

TEST(Noise, OctaveValuesFromBandLists) {
  const struct {
    const char* list;
    int freq;
    double value;
  } cases[] = {
      {"70;72;74;76;78;80;82;84", 63, 70},
      {"70;72;74;76;78;80;82;84", 8000, 84},
      {"72;74;76;78;80;82;84", 63, 0},
      {"72;74;76;78;80;82;84", 125, 72},
      {"72;74;76;78;80;82;84", 8000, 84},
      {"70;-1000;74;76;78;80;82;84", 125, 0},
      {"70;72;74", 500, 74},
      {"70;72;74", 1000, 0},
      {"70; 72.5 ;74", 250, 72.5},
      {"70;x;74", 250, 0},
      {"", 1000, 0},
      {"70;72;74;76;78;80;82;84", 1500, 0},
      {"70 72 74 76 78 80 82 84", 4000, 82},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(GetOctaveValue(c.list, c.freq), c.value) << c.list << " @ " << c.freq;
}

TEST(Noise, SoundPressureFromSoundPower) {
  EXPECT_DOUBLE_EQ(LwToLp(1, 0), -7);
  EXPECT_NEAR(LwToLp(10, 90), 66.33, 0.005);
  EXPECT_NEAR(LpAtDistance(4, 1, 83), 72.97, 0.005);
  EXPECT_DOUBLE_EQ(LpAtDistance(0.05, 1, 83), 83);
  EXPECT_DOUBLE_EQ(LpAtDistance(1, 1, 83), 83);
  EXPECT_DOUBLE_EQ(LpAtDistance(2, 2, 83), 83);
}

// A loaded side whose unweighted bands 125 Hz .. 8 kHz are all equal, with energy total a
// relative to its A-weighted total (63 Hz missing).
TOctaves FlatSide(double a, double total) {
  TOctaves o;
  o.Loaded = true;
  o.Total = total;
  const double v = a - 10 * std::log10(7.0);
  double* bands[] = {&o.Oct125Hz, &o.Oct250Hz, &o.Oct500Hz, &o.Oct1kHz,
                     &o.Oct2kHz,  &o.Oct4kHz,  &o.Oct8kHz};
  for (int b = 0; b < 7; ++b) *bands[b] = v + kAWeighting[b + 1];
  return o;
}

TEST(Noise, UnweightedSetRemovesTheAWeighting) {
  TZephra z;
  TZephraTestAccess a(z);
  TSoundData aw, nw;
  aw.OctIN = FlatSide(10 * std::log10(7.0), 0);  // the A-weighting itself from 125 Hz
  aw.OctOUT = aw.OctIN;
  aw.OctOUT.Oct63Hz = -26.2;  // becomes 0: a missing 63 Hz band from then on
  a.CalcSoundNW(aw, nw, "in");
  for (const TOctaves* o : {&nw.OctIN, &nw.OctOUT}) {
    EXPECT_EQ(o->Oct63Hz, 0);
    EXPECT_NEAR(o->Oct125Hz, -8.45, 0.005);
    EXPECT_NEAR(o->Oct8kHz, -8.45, 0.005);
  }
  EXPECT_NEAR(nw.OctIN.Total, 8.45, 0.005);
  EXPECT_NEAR(nw.OctOUT.Total, 0, 1e-9);  // 8.45 of its own, less the main side's 8.45
  EXPECT_FALSE(nw.OctCAS.Loaded);
  EXPECT_EQ(nw.OctCAS.Total, 0);

  // Main side IN: Delta_IN 0, Delta_OUT 3, a_IN 2, a_OUT 1 give W totals 2 and 2.
  aw.OctIN = FlatSide(2, 0);
  aw.OctOUT = FlatSide(1, 3);
  a.CalcSoundNW(aw, nw, "IN");
  EXPECT_NEAR(nw.OctIN.Total, 2, 1e-9);
  EXPECT_NEAR(nw.OctOUT.Total, 2, 1e-9);
  a.CalcSoundNW(aw, nw, "OUT");  // main OUT: IN 0 + 2 - 1
  EXPECT_NEAR(nw.OctIN.Total, 1, 1e-9);
  EXPECT_NEAR(nw.OctOUT.Total, 4, 1e-9);
}

std::string BandList(const TOctaves& o) {
  std::string list;
  for (double v : {o.Oct125Hz, o.Oct250Hz, o.Oct500Hz, o.Oct1kHz, o.Oct2kHz, o.Oct4kHz, o.Oct8kHz})
    list += (list.empty() ? "" : ";") + std::to_string(v);
  return list;
}

TEST(Noise, LoadNoiseDataReadsBothSets) {
  const std::string rows = "INSERT INTO Schalldaten VALUES ('S1', 'In', '" +
                           BandList(FlatSide(2, 0)) + "', '" + BandList(FlatSide(1, 3)) +
                           "', '', 0, 3, -5, 'duct', 'free', '', 50);"
                           "INSERT INTO Schallpunkte VALUES ('S1', 2, 85, 0, 0.0, 1400);"
                           "INSERT INTO Schallpunkte VALUES ('S1', 1, 80, 1, 0.0004, 1400);";
  TLoadFixture f(rows);
  TZephra& z = *f.Engine;
  TZephraTestAccess a(z);
  a.NoiseKey() = "S1";
  z.SetUnitSystem(uslsPA);
  z.SetFanCount(2);
  ASSERT_TRUE(z.StartZephraConn());
  z.LoadNoiseData();
  z.StopZephraConn();
  EXPECT_EQ(z.MainLWA(), "In");
  EXPECT_EQ(z.Log_Fact(), 50);
  const TSoundData& aw = a.SoundAW();
  const TSoundData& nw = a.SoundNW();
  EXPECT_TRUE(aw.OctIN.Loaded);
  EXPECT_FALSE(aw.OctCAS.Loaded);
  EXPECT_EQ(aw.OctOUT.Typ, "(free,out)");
  EXPECT_EQ(aw.OctCAS.Total, -5);
  EXPECT_DOUBLE_EQ(aw.OctOUT.LP1, 3 - 7);
  EXPECT_NEAR(aw.OctOUT.LPx, 3 - 7 - 50.0 / 3 * std::log10(4), 1e-9);  // at 4 m
  EXPECT_NEAR(nw.OctIN.Total, 2, 1e-5);
  EXPECT_NEAR(nw.OctOUT.Total, 2, 1e-5);
  EXPECT_NEAR(nw.OctOUT.LP1, 2 - 7, 1e-5);
  ASSERT_EQ(aw.NoiseData.size(), 2u);
  const TNoiseRec& first = aw.NoiseData[0];  // Point_ID order
  EXPECT_TRUE(first.fVisible);
  EXPECT_EQ(first.Noise, 80);
  EXPECT_EQ(first.n, 1400);
  // Parabola of one fan in m³/h and Pa, for two fans in l/s: m / 2² x 3.6².
  EXPECT_NEAR(first.AnlParaM, 0.0004 / 4 * 3.6 * 3.6, 1e-12);
  EXPECT_NEAR(nw.NoiseData[0].Noise, 82, 1e-5);
  EXPECT_NEAR(nw.NoiseData[1].Noise, 87, 1e-5);

  a.NoiseKey() = "NONE";  // a key without rows: no points, spectra as they were
  ASSERT_TRUE(z.StartZephraConn());
  z.LoadNoiseData();
  z.StopZephraConn();
  EXPECT_TRUE(aw.NoiseData.empty());
  EXPECT_TRUE(aw.OctIN.Loaded);
}

// A falling pressure curve from 100 m³/h at 500 Pa to 400 m³/h at 0 Pa, at 2800 1/min.
TKvCurve& AddCurve(TZephra& z) {
  TKvCurve& c = z.LineField().AddCurve();
  for (TVertex p : {TVertex{100, 500}, TVertex{200, 400}, TVertex{300, 200}, TVertex{400, 0}}) {
    c.pres.AddPoint(p);
    c.N.AddPoint({p.X, 2800});
  }
  return c;
}

TEST(Noise, SoundPointsArePlacedOnEveryCurve) {
  TZephra z;
  TZephraTestAccess a(z);
  a.FanCount() = 2;
  a.VolFactor() = 2;
  a.LOGFact() = 50;
  TKvCurve& c = AddCurve(z);
  a.SoundAW().NoiseData = {
      {true, 0, 0, 0, 1400, 80},     // free blowing: highest flow
      {false, 25, 0, 0, 1400, 80},   // at the limit 100 / 2²: lowest flow
      {true, 0.01, 0, 0, 1400, 80},  // the parabola through (200, 400)
      {true, 0.01, 0, 0, 0, 80},     // no measured speed: level 0 + fan term
  };
  a.SoundNW().NoiseData = a.SoundAW().NoiseData;
  for (auto& rec : a.SoundNW().NoiseData) rec.Noise = 90;
  z.FillNoiseCurves();
  ASSERT_EQ(c.NoiseData.Count(), 4);
  const double plus = 50 * std::log10(2.0) + 10 * std::log10(2.0);
  EXPECT_NEAR(plus, 18.06, 0.005);
  const struct {
    double vol, dp, noise;
  } expected[] = {{400, 0, 80 + plus},
                  {100, 500, 80 + plus},
                  {200, 400, 80 + plus},
                  {200, 400, 10 * std::log10(2.0)}};
  for (int i = 0; i < 4; ++i) {
    const TNoiseData& p = *c.NoiseData.GetItem(i);
    EXPECT_NEAR(p.vol, expected[i].vol, 0.5) << i;
    EXPECT_NEAR(p.dp, expected[i].dp, 0.5) << i;
    EXPECT_NEAR(p.Noise, expected[i].noise, 1e-4) << i;
    EXPECT_NEAR(p.n, 2800, 1e-3) << i;
  }
  EXPECT_EQ(c.LwVol.NumberOfPoints(), 4);
  EXPECT_EQ(c.LwDP.FGetPoint(2), (TVertex{500, static_cast<float>(80 + plus)}));

  z.SetNoiseSystem(nps_NW);
  z.FillNoiseCurves();
  EXPECT_NEAR(c.NoiseData.GetItem(0)->Noise, 90 + plus, 1e-4);

  z.SetCurveIndex(0);
  double vol, dp, lw;
  bool visible;
  z.GetNoiseData(1, vol, dp, lw, visible);
  EXPECT_NEAR(vol, 100, 0.5);
  EXPECT_FALSE(visible);
  z.GetNoiseData(4, vol, dp, lw, visible);
  EXPECT_EQ(vol + dp + lw, 0);
  EXPECT_FALSE(visible);
}

// A curve at the given speed: the falling curve of AddCurve with its pressures and
// flows scaled by the fan laws.
void FillScaledCurve(TKvCurve& c, double speed, float pressureLift = 0) {
  const double r = speed / 2800;
  for (TVertex p : {TVertex{100, 500}, TVertex{200, 400}, TVertex{300, 200}, TVertex{400, 0}}) {
    c.pres.AddPoint({static_cast<float>(p.X * r), static_cast<float>(p.Y * r * r) + pressureLift});
    c.N.AddPoint({static_cast<float>(p.X * r), static_cast<float>(speed)});
  }
}

// After a new build of the curves (another motor's field: the speed curves again, in other
// places, and curves of their own), every curve carries the sound points that placing them
// anew gives, bit for bit, whether it took them over from an equal curve before or not.
TEST(Noise, SoundPointsAfterANewBuildAreThoseOfAFreshPlacement) {
  auto setUp = [](TZephra& z) {
    TZephraTestAccess a(z);
    a.FanCount() = 2;
    a.LOGFact() = 50;
    a.NoiseKey() = "K";
    a.SoundAW().NoiseData = {{true, 0, 0, 0, 1400, 80},
                             {true, 0.004, 0, 0, 1400, 82},
                             {true, 0.01, 0, 0, 1400, 84},
                             {false, 25, 0, 0, 1400, 86}};
  };
  const struct {
    double speed;
    float lift;
  } before[] = {{1400, 0}, {2000, 0}, {2800, 0}},
    after[] = {{2800, 0}, {2400, 0}, {1400, 0}, {2000, 30}, {2000, 0}};
  TZephra z, fresh;
  setUp(z);
  setUp(fresh);
  for (const auto& b : before) FillScaledCurve(z.LineField().AddCurve(), b.speed, b.lift);
  z.FillNoiseCurves();
  auto normal = std::make_unique<TKvCurves>(), fixed = std::make_unique<TKvCurves>();
  for (const auto& b : before) {  // the sets before, as the variant loop keeps them
    TKvCurve& c = normal->AddCurve();
    c.Assign(z.LineField().FGetCurve(static_cast<int>(&b - before)), false);
  }
  z.LineField().Clear();
  for (const auto& n : after) {
    FillScaledCurve(z.LineField().AddCurve(), n.speed, n.lift);
    FillScaledCurve(fresh.LineField().AddCurve(), n.speed, n.lift);
  }
  z.FillNoiseCurvesAfter(*normal, *fixed);
  fresh.FillNoiseCurves();
  for (int i = 0; i < fresh.LineField().Count(); ++i) {
    SCOPED_TRACE(testing::Message() << "curve " << i << " at " << after[i].speed << " 1/min + "
                                    << after[i].lift << " Pa");
    const TKvCurve &got = *z.LineField().FGetCurve(i), &want = *fresh.LineField().FGetCurve(i);
    ASSERT_EQ(got.NoiseData.Count(), want.NoiseData.Count());
    for (int k = 0; k < want.NoiseData.Count(); ++k) {
      const TNoiseData &g = *got.NoiseData.GetItem(k), &w = *want.NoiseData.GetItem(k);
      EXPECT_EQ(g.vol, w.vol);
      EXPECT_EQ(g.dp, w.dp);
      EXPECT_EQ(g.n, w.n);
      EXPECT_EQ(g.Noise, w.Noise);
    }
    ASSERT_EQ(got.LwVol.NumberOfPoints(), want.LwVol.NumberOfPoints());
    ASSERT_EQ(got.LwDP.NumberOfPoints(), want.LwDP.NumberOfPoints());
    for (int k = 1; k <= want.LwVol.NumberOfPoints(); ++k) {
      EXPECT_EQ(got.LwVol.FGetPoint(k), want.LwVol.FGetPoint(k));
      EXPECT_EQ(got.LwDP.FGetPoint(k), want.LwDP.FGetPoint(k));
    }
  }
  // The three speed curves before were taken over (their level splines went along).
  for (int j = 0; j < normal->Count(); ++j)
    EXPECT_EQ(normal->FGetCurve(j)->LwVol.NumberOfPoints(), 0) << "curve before " << j;
}

TEST(Noise, DimensionlessSoundCurvesGetTheMainSideLevel) {
  TZephra z;
  TZephraTestAccess a(z);
  TKvCurve& dl = z.DLDaten().DLCurve;
  dl.veloIN.AddPoint({0.1f, 80});
  dl.veloIN.AddPoint({0.2f, 82});
  dl.veloOUT.AddPoint({0.9f, 80});
  dl.LwVol.AddPoint({9, 9});
  a.MainLWA() = "out";
  a.SoundAW().OctOUT.Total = 1.5;
  z.FillNoiseCurves();
  ASSERT_EQ(dl.LwVol.NumberOfPoints(), 2);
  EXPECT_EQ(dl.LwVol.FGetPoint(2), (TVertex{0.2f, 83.5f}));
  EXPECT_EQ(dl.LwDP.FGetPoint(1), (TVertex{0.9f, 81.5f}));
  // The same fill again keeps the curves as they are; any change of what they are made
  // of, or of the curves themselves, fills them again.
  const std::uint64_t kept = dl.LwVol.Revision();
  z.FillNoiseCurves();
  EXPECT_EQ(dl.LwVol.Revision(), kept);
  a.SoundAW().OctOUT.Total = 2.5;
  z.FillNoiseCurves();
  EXPECT_EQ(dl.LwVol.FGetPoint(2), (TVertex{0.2f, 84.5f}));
  EXPECT_EQ(dl.LwDP.FGetPoint(1), (TVertex{0.9f, 82.5f}));
  dl.veloOUT.FSetPoint(1, {0.8f, 70});
  z.FillNoiseCurves();
  EXPECT_EQ(dl.LwDP.FGetPoint(1), (TVertex{0.8f, 72.5f}));
  dl.LwVol.AddPoint({9, 9});
  z.FillNoiseCurves();
  EXPECT_EQ(dl.LwVol.NumberOfPoints(), 2);
}

TEST(Noise, SpectraAtAnOperatingPoint) {
  TZephra z;
  TZephraTestAccess a(z);
  a.MainLWA() = "OUT";
  TSoundData& aw = a.SoundAW();
  aw.OctIN.Loaded = true;
  aw.OctIN.Total = -3;
  aw.OctIN.Typ = "(duct,in)";
  aw.OctIN.Oct125Hz = -5;
  aw.OctOUT.Loaded = true;
  aw.OctOUT.Oct63Hz = -1000;
  aw.OctOUT.Oct8kHz = -9;
  TOperatingPoint op;
  op.Lw = 80;
  a.FillOPOctaves(op);
  EXPECT_EQ(op.OctavesIN.Total, 77);
  EXPECT_EQ(op.OctavesIN.Typ, "(duct,in)");
  EXPECT_EQ(op.OctavesIN.Oct125Hz, 72);
  EXPECT_EQ(op.OctavesIN.Oct63Hz, -1000);  // a 63 Hz value of 0 is missing
  EXPECT_EQ(op.OctavesIN.LP1, 70);
  EXPECT_NEAR(op.OctavesIN.LPx, 70 - 50.0 / 3 * std::log10(4), 1e-9);
  EXPECT_EQ(op.OctavesOUT.Total, 80);
  EXPECT_EQ(op.OctavesOUT.Oct63Hz, -1000);
  EXPECT_EQ(op.OctavesOUT.Oct8kHz, 71);
  EXPECT_FALSE(op.OctavesCAS.Loaded);
  EXPECT_EQ(op.OctavesCAS.Total, 0);
}

}  // namespace
}  // namespace zephra
