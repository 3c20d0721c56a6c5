#include "engine/kv_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kv_fixture.h"

namespace zephra {
namespace {

using test::MakeSpline;

// The ends and the points are met up to the rounding of the single-precision sums.
void ExpectNear(TVertex actual, TVertex expected) {
  EXPECT_NEAR(actual.X, expected.X, 1e-5 * (1 + std::fabs(expected.X)));
  EXPECT_NEAR(actual.Y, expected.Y, 1e-5 * (1 + std::fabs(expected.Y)));
}

// Parameter at which the curve passes point i (1-based) of a spline without knuckles.
double PointParameter(int i, int n) { return static_cast<double>(i - 1) / (n - 1); }

// Curved points: a falling fan-like curve, so no three points are collinear.
std::vector<TVertex> CurvedPoints(int count) {
  std::vector<TVertex> points;
  for (int i = 0; i < count; ++i) {
    const float x = 10.0f * i;
    points.push_back({x, 1000.0f - 0.02f * x * x + 30.0f * std::sin(0.7f * i)});
  }
  return points;
}

TEST(KvSplineTest, EmptyAndSinglePointGiveOrigin) {
  TKvSpline spline;
  EXPECT_EQ(spline.Value(0.5), (TVertex{0, 0}));
  T2DResults hits;
  hits.NumberOfHits = 7;
  EXPECT_FALSE(spline.KnownX(0.0f, hits));
  EXPECT_EQ(hits.NumberOfHits, 0);
  spline.AddPoint({3, 4});
  EXPECT_EQ(spline.Value(0.0), (TVertex{0, 0}));
  EXPECT_EQ(spline.Value(1.0), (TVertex{0, 0}));
}

TEST(KvSplineTest, TwoPointsGiveTheStraightLine) {
  struct Case {
    TVertex a, b;
    float x;
    float expectedT, expectedY;
  };
  const Case cases[] = {
      {{0, 100}, {10, 0}, 5, 0.5f, 50},
      {{10, 0}, {0, 100}, 2.5f, 0.75f, 75},  // falling x: t still counts from point 1
      {{4, 1}, {4, 9}, 4, 0.5f, 5},          // vertical line: the middle
  };
  for (const Case& c : cases) {
    TKvSpline spline = MakeSpline({c.a, c.b});
    T2DResults hits;
    ASSERT_TRUE(spline.KnownX(c.x, hits));
    ASSERT_EQ(hits.NumberOfHits, 1);
    EXPECT_FLOAT_EQ(hits.Parameter[0], c.expectedT);
    EXPECT_EQ(hits.Point[0].X, c.x);
    EXPECT_NEAR(hits.Point[0].Y, c.expectedY, 1e-4);
    EXPECT_FALSE(spline.KnownX(std::fmax(c.a.X, c.b.X) + 1, hits));
  }
  TKvSpline line = MakeSpline({{0, 0}, {10, 20}});
  ExpectNear(line.Value(0.0), {0, 0});
  ExpectNear(line.Value(1.0), {10, 20});
  EXPECT_NEAR(line.Value(0.3).Y, 6.0f, 1e-5);
}

TEST(KvSplineTest, InterpolatesEveryPointUpTo249Vertices) {
  for (int n : {3, 4, 7, 50, 248, 249}) {
    SCOPED_TRACE(n);
    const std::vector<TVertex> points = CurvedPoints(n);
    TKvSpline spline = MakeSpline(points);
    ASSERT_EQ(spline.NumberOfVertices(), n);
    ExpectNear(spline.Value(0.0), points.front());
    ExpectNear(spline.Value(1.0), points.back());
    for (int i = 1; i <= n; ++i) ExpectNear(spline.Value(PointParameter(i, n)), points[i - 1]);
  }
}

TEST(KvSplineTest, From250VerticesOnlyTheEndsAreMet) {
  for (int n : {250, 400}) {
    SCOPED_TRACE(n);
    const std::vector<TVertex> points = CurvedPoints(n);
    TKvSpline spline = MakeSpline(points);
    EXPECT_NEAR(spline.Value(0.0).Y, points.front().Y, 1e-3);
    EXPECT_NEAR(spline.Value(1.0).Y, points.back().Y, 1e-2);
    int missed = 0;
    for (int i = 2; i < n; ++i) {
      if (std::fabs(spline.Value(PointParameter(i, n)).Y - points[i - 1].Y) > 0.1) ++missed;
    }
    EXPECT_GT(missed, n / 2);
    // The points are the control vertices as they are.
    EXPECT_EQ(spline.FGetVertex(5), points[4]);
  }
}

// At either end the curve is its end point itself, bit for bit, interpolated or not and
// beyond the solved vertex count: a pressure curve that ends at 0 (in inWG, the flow axis
// of a fan's slowest curve) ends at 0, not a hair above it, and a point moved onto it at
// 0 Pa keeps 0 Pa and 0 % static efficiency.
TEST(KvSplineTest, TheEndsAreTheEndPointsThemselves) {
  std::vector<TVertex> inWG;
  for (int i = 0; i <= 10; ++i) {
    const float x = 1913.4862f * static_cast<float>(i) / 10;
    inWG.push_back({x, i == 10 ? 0.0f : 6.21f * (1 - (x / 1913.4862f) * (x / 1913.4862f))});
  }
  const std::pair<const char*, std::vector<TVertex>> curves[] = {{"to 0 inWG", inWG},
                                                                 {"7 points", CurvedPoints(7)},
                                                                 {"50 points", CurvedPoints(50)},
                                                                 {"400 points", CurvedPoints(400)}};
  for (const auto& [name, points] : curves)
    for (const bool interpolated : {true, false}) {
      SCOPED_TRACE(std::string(name) + (interpolated ? "" : ", not interpolated"));
      TKvSpline spline = MakeSpline(points);
      spline.SetInterpolated(interpolated);
      for (const auto& [t, point] : {std::pair{0.0, points.front()}, {1.0, points.back()}}) {
        EXPECT_EQ(spline.Value(t).X, point.X) << "at " << t;
        EXPECT_EQ(spline.Value(t).Y, point.Y) << "at " << t;
      }
    }
}

TEST(KvSplineTest, NotInterpolatedUsesThePointsAsControlVertices) {
  const std::vector<TVertex> points = CurvedPoints(6);
  TKvSpline spline = MakeSpline(points);
  spline.SetInterpolated(false);
  EXPECT_EQ(spline.FGetVertex(3), points[2]);
  EXPECT_GT(std::fabs(spline.Value(PointParameter(3, 6)).Y - points[2].Y), 1.0f);
  ExpectNear(spline.Value(0.0), points.front());
}

TEST(KvSplineTest, KnuckleMakesACorner) {
  TKvSpline smooth = MakeSpline({{0, 0}, {1, 1}, {2, 0}});
  TKvSpline corner = MakeSpline({{0, 0}, {1, 1}, {2, 0}});
  corner.FSetKnuckle(2, true);
  EXPECT_EQ(smooth.NumberOfVertices(), 3);
  EXPECT_EQ(corner.NumberOfVertices(), 5);
  // The knuckle sits at the middle vertex position (u = 3 of 5).
  ExpectNear(corner.Value(0.5), {1, 1});
  // Beside a corner the curve heads straight for the neighbouring points (slopes 1 and
  // -1); the smooth curve runs flat over its peak.
  const double h = 0.05;
  const TVertex before = corner.Value(0.5 - h), after = corner.Value(0.5 + h);
  EXPECT_NEAR((1.0 - before.Y) / (1.0 - before.X), 1.0, 0.01);
  EXPECT_NEAR((after.Y - 1.0) / (after.X - 1.0), -1.0, 0.01);
  const TVertex smoothBefore = smooth.Value(0.5 - h);
  EXPECT_LT(std::fabs((1.0 - smoothBefore.Y) / (1.0 - smoothBefore.X)), 0.3);

  // Three equal points act as the same knuckle without a flag.
  TKvSpline triple = MakeSpline({{0, 0}, {1, 1}, {1, 1}, {1, 1}, {2, 0}});
  for (double t : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) EXPECT_EQ(triple.Value(t), corner.Value(t));

  // Flags on the end points change nothing.
  TKvSpline ends = MakeSpline({{0, 0}, {1, 1}, {2, 0}});
  ends.FSetKnuckle(1, true);
  ends.FSetKnuckle(3, true);
  EXPECT_FALSE(ends.FGetKnuckle(1));
  EXPECT_EQ(ends.NumberOfVertices(), 3);
  for (double t : {0.2, 0.5, 0.9}) EXPECT_EQ(ends.Value(t), smooth.Value(t));
}

TEST(KvSplineTest, InverseQueryFindsEveryCrossingInParameterOrder) {
  // x runs 0 -> 10 -> 4 -> 16 while y rises: x = 7 is met three times.
  TKvSpline spline = MakeSpline({{0, 0}, {10, 1}, {4, 2}, {16, 3}});
  T2DResults hits;
  ASSERT_TRUE(spline.KnownX(7.0f, hits));
  ASSERT_EQ(hits.NumberOfHits, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(hits.Point[k].X, 7.0f);
    EXPECT_NEAR(spline.Value(hits.Parameter[k]).X, 7.0f, 7e-5);
    EXPECT_NEAR(spline.Value(hits.Parameter[k]).Y, hits.Point[k].Y, 1e-6);
    if (k > 0) {
      EXPECT_GT(hits.Parameter[k], hits.Parameter[k - 1]);
    }
  }
  EXPECT_FALSE(spline.KnownX(-0.5f, hits));
  EXPECT_EQ(hits.NumberOfHits, 0);
  EXPECT_FALSE(spline.KnownX(16.5f, hits));
  ASSERT_TRUE(spline.KnownX(0.0f, hits));  // the first point itself
  EXPECT_EQ(hits.Parameter[0], 0.0f);
}

TEST(KvSplineTest, ValueOnAScanStepIsReportedTwice) {
  TKvSpline spline = MakeSpline(CurvedPoints(8));
  for (int k : {1, 75, 149}) {
    SCOPED_TRACE(k);
    const float x = spline.Value(k / 150.0).X;
    T2DResults hits;
    ASSERT_TRUE(spline.KnownX(x, hits));
    ASSERT_EQ(hits.NumberOfHits, 2);
    EXPECT_NEAR(hits.Parameter[0], k / 150.0, 1e-6);
    EXPECT_FLOAT_EQ(hits.Parameter[1], static_cast<float>(k / 150.0));
  }
}

TEST(KvSplineTest, KnownYMirrorsKnownX) {
  std::vector<TVertex> points = CurvedPoints(9), swapped;
  for (TVertex p : points) swapped.push_back({p.Y, p.X});
  TKvSpline spline = MakeSpline(points), mirror = MakeSpline(swapped);
  for (float x : {0.0f, 13.3f, 40.0f, 77.7f, 80.0f}) {
    T2DResults a, b;
    EXPECT_EQ(spline.KnownX(x, a), mirror.KnownY(x, b));
    ASSERT_EQ(a.NumberOfHits, b.NumberOfHits);
    for (int k = 0; k < a.NumberOfHits; ++k) {
      EXPECT_EQ(a.Parameter[k], b.Parameter[k]);
      EXPECT_EQ(a.Point[k].Y, b.Point[k].X);
    }
  }
}

TEST(KvSplineTest, ScanCacheGivesBitIdenticalHits) {
  std::mt19937 random(17);
  std::uniform_real_distribution<float> jitter(-40.0f, 40.0f);
  for (int round = 0; round < 20; ++round) {
    std::vector<TVertex> points = CurvedPoints(4 + round);
    for (TVertex& p : points) p.Y += jitter(random), p.X += jitter(random) / 8;
    TKvSpline cached = MakeSpline(points), plain = MakeSpline(points);
    plain.SetScanCache(false);
    for (int q = 0; q < 25; ++q) {
      const float v = static_cast<float>(q) * (10.0f * round + 40.0f) / 24.0f;
      T2DResults a, b;
      cached.KnownX(v, a);
      plain.KnownX(v, b);
      ASSERT_EQ(a.NumberOfHits, b.NumberOfHits);
      EXPECT_EQ(std::memcmp(a.Parameter.data(), b.Parameter.data(), sizeof(float) * a.NumberOfHits),
                0);
      EXPECT_EQ(std::memcmp(a.Point.data(), b.Point.data(), sizeof(TVertex) * a.NumberOfHits), 0);
      cached.KnownY(v * 20, a);
      plain.KnownY(v * 20, b);
      ASSERT_EQ(a.NumberOfHits, b.NumberOfHits);
      EXPECT_EQ(std::memcmp(a.Parameter.data(), b.Parameter.data(), sizeof(float) * a.NumberOfHits),
                0);
    }
    // A changed point must not leave stale samples behind.
    cached.FSetPoint(2, {cached.FGetPoint(2).X, cached.FGetPoint(2).Y + 200});
    plain.FSetPoint(2, cached.FGetPoint(2));
    T2DResults a, b;
    cached.KnownX(15.0f, a);
    plain.KnownX(15.0f, b);
    ASSERT_EQ(a.NumberOfHits, b.NumberOfHits);
    if (a.NumberOfHits > 0) {
      EXPECT_EQ(a.Point[0], b.Point[0]);
    }
  }
}

// Before a block's samples are evaluated, the query judges the block by the range of
// the Bezier control points of its cubic pieces. Splines at the edges of that bound: coordinates
// near the limits of single precision, a wide spread, knuckles, and points that are not finite.
// Each query starts on fresh samples and must give the hits of the scan over every interval, for
// values on every sample and a unit in the last place either side.
TEST(KvSplineTest, VertexBoundsOfUnfilledBlocksKeepEveryHit) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<TVertex> points;
    int knuckle = 0;
  };
  std::vector<TVertex> tiny = CurvedPoints(9), huge = CurvedPoints(9), spread = CurvedPoints(12);
  for (TVertex& p : tiny) p = {p.X * 1e-38f, p.Y * 1e-40f};
  for (TVertex& p : huge) p = {p.X * 1e35f, p.Y * 3e34f};
  for (int i = 0; i < 12; i += 3) spread[i].Y *= -1000;
  // A flat run (a speed curve): its samples meet the vertices up to rounding.
  std::vector<TVertex> flat;
  for (int i = 0; i < 11; ++i) flat.push_back({500.0f * i, 1160.0f});
  const Case cases[] = {
      {"fan curve", CurvedPoints(7)},
      {"flat", flat},
      {"tiny", tiny},
      {"huge", huge},
      {"spread", spread},
      {"knuckle", CurvedPoints(8), 4},
      {"not a number", {{0, 5}, {1, 7}, {2, kNaN}, {3, 4}, {4, 1}, {5, 0}}},
      {"infinite", {{0, 5}, {1, 7}, {2, 6}, {3, kInf}, {4, 1}}},
      {"one point", {{3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKvSpline spline = MakeSpline(c.points);
    if (c.knuckle > 0) spline.FSetKnuckle(c.knuckle, true);
    for (const bool alongY : {false, true}) {
      std::vector<float> values;
      for (int k = 0; k <= TKvSpline::kScanSteps; ++k) {
        const TVertex p = spline.Value(static_cast<double>(k) / TKvSpline::kScanSteps);
        const float v = alongY ? p.Y : p.X;
        values.insert(values.end(), {v, std::nextafter(v, kInf), std::nextafter(v, -kInf)});
      }
      for (const float v : values) {
        T2DResults blocks, full;
        spline.SetScanCache(true);  // fresh samples
        spline.SetScanBlocks(true);
        const bool a = alongY ? spline.KnownY(v, blocks) : spline.KnownX(v, blocks);
        spline.SetScanBlocks(false);
        const bool b = alongY ? spline.KnownY(v, full) : spline.KnownX(v, full);
        ASSERT_EQ(a, b) << (alongY ? "KnownY(" : "KnownX(") << v << ")";
        ASSERT_EQ(blocks.NumberOfHits, full.NumberOfHits) << v;
        EXPECT_EQ(std::memcmp(blocks.Parameter.data(), full.Parameter.data(),
                              sizeof(float) * full.NumberOfHits),
                  0)
            << v;
        EXPECT_EQ(std::memcmp(blocks.Point.data(), full.Point.data(),
                              sizeof(TVertex) * full.NumberOfHits),
                  0)
            << v;
      }
    }
  }
}

TEST(KvSplineTest, HitLimitRaisesAndKeepsTheStoredHits) {
  T2DResults hits;
  for (int k = 0; k < T2DResults::kMaxHits; ++k) hits.Append(0.5f, {1, 2}, "KnownX");
  try {
    hits.Append(0.6f, {3, 4}, "KnownY");
    FAIL() << "no exception";
  } catch (const CurveModelError& e) {
    EXPECT_STREQ(e.what(), "Max. number of results exceeded in TBSpline.KnownY");
  }
  EXPECT_EQ(hits.NumberOfHits, T2DResults::kMaxHits);
  EXPECT_EQ(hits.Point[T2DResults::kMaxHits - 1], (TVertex{1, 2}));
}

TEST(KvSplineTest, IndexErrorsNameTheAccessor) {
  TKvSpline spline = MakeSpline({{0, 0}, {1, 1}, {2, 4}});
  struct Case {
    std::function<void()> call;
    const char* text;
  };
  const Case cases[] = {
      {[&] { spline.FGetPoint(0); }, "List index out of bounds in TKvSpline.FGetPoint. (0)."},
      {[&] { spline.FSetPoint(4, {}); }, "List index out of bounds in TKvSpline.FSetPoint. (4)."},
      {[&] { spline.FGetVertex(5); }, "List index out of bounds in TKvSpline.FGetVertex. (5)."},
      {[&] { spline.FSetVertex(-1, {}); },
       "List index out of bounds in TKvSpline.FSetVertex. (-1)."},
      {[&] { spline.FGetKnuckle(9); }, "List index out of bounds in TKvSpline.FGetKnuckle. (9)."},
      {[&] { spline.FSetKnuckle(0, true); },
       "List index out of bounds in TKvSpline.FSetKnuckle. (0)."},
      {[&] { spline.InsertPoint(4, {}); }, "Index out of range"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no exception for " << c.text;
    } catch (const CurveModelError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  EXPECT_EQ(spline.NumberOfPoints(), 3);
  EXPECT_EQ(spline.FGetPoint(3), (TVertex{2, 4}));
}

TEST(KvSplineTest, EditingPointsKeepsKnuckleFlagsWithTheirPoints) {
  TKvSpline spline = MakeSpline({{0, 0}, {1, 1}, {2, 4}, {3, 9}});
  spline.FSetKnuckle(3, true);
  spline.InsertPoint(2, {0.5f, 0.25f});
  EXPECT_EQ(spline.FGetPoint(2), (TVertex{0.5f, 0.25f}));
  EXPECT_FALSE(spline.FGetKnuckle(2));
  EXPECT_TRUE(spline.FGetKnuckle(4));
  EXPECT_EQ(spline.NumberOfVertices(), 7);
  spline.DeletePoint(1);
  EXPECT_EQ(spline.FGetPoint(1), (TVertex{0.5f, 0.25f}));
  EXPECT_TRUE(spline.FGetKnuckle(3));
  spline.DeletePoint(99);  // beyond the last: drops the last point
  EXPECT_EQ(spline.NumberOfPoints(), 3);
  EXPECT_EQ(spline.FGetPoint(3), (TVertex{2, 4}));
  // Growing past the capacity keeps the flags; new points have none.
  for (int i = 4; i <= 60; ++i) spline.AddPoint({static_cast<float>(i), 0.0f});
  EXPECT_TRUE(spline.FGetKnuckle(3));
  EXPECT_FALSE(spline.FGetKnuckle(40));
  EXPECT_EQ(spline.NumberOfVertices(), 62);
  spline.FSetKnuckle(3, false);
  EXPECT_EQ(spline.NumberOfVertices(), 60);
  spline.FSetKnuckle(40, true);
  spline.Clear(true);  // a cleared spline keeps no flag for its next points
  for (int i = 1; i <= 50; ++i) spline.AddPoint({static_cast<float>(i), 0.0f});
  EXPECT_FALSE(spline.FGetKnuckle(40));
  EXPECT_EQ(spline.NumberOfVertices(), 50);
}

TEST(KvSplineTest, DeletingTheLastPointClearsTheSpline) {
  TKvSpline spline;
  spline.SetInterpolated(false);
  spline.SetColor(255);
  spline.AddPoint({1, 2});
  spline.DeletePoint(1);
  EXPECT_EQ(spline.NumberOfPoints(), 0);
  EXPECT_TRUE(spline.Interpolated());
  EXPECT_EQ(spline.Color(), 0);
  EXPECT_EQ(spline.Capacity(), 0);
}

TEST(KvSplineTest, BoundingBoxAndExtents) {
  TKvSpline spline;
  TVertex min{5, 5}, max{6, 6};
  spline.Extents(min, max);
  EXPECT_EQ(min, (TVertex{5, 5}));
  EXPECT_EQ(max, (TVertex{6, 6}));
  spline.AddPoint({2, 8});
  spline.AddPoint({7, 3});
  spline.AddPoint({9, 1});
  EXPECT_EQ(spline.Min(), (TVertex{0, 0}));  // not built yet
  EXPECT_EQ(spline.Max(), (TVertex{1, 1}));
  spline.Rebuild();
  EXPECT_EQ(spline.Min(), (TVertex{2, 1}));
  EXPECT_EQ(spline.Max(), (TVertex{9, 8}));
  spline.Extents(min, max);
  EXPECT_EQ(min, (TVertex{2, 1}));
  EXPECT_EQ(max, (TVertex{9, 8}));
}

TEST(KvSplineTest, CapacityGrowsBy25AndPointsAreLimited) {
  TKvSpline spline;
  spline.AddPoint({0, 0});
  EXPECT_EQ(spline.Capacity(), 25);
  spline.SetFragments(1000);
  EXPECT_EQ(spline.Fragments(), 600);
  for (int i = 1; i < TKvSpline::kMaxPoints; ++i) spline.AddPoint({float(i), 0});
  EXPECT_THROW(spline.AddPoint({0, 0}), CurveModelError);
  EXPECT_EQ(spline.NumberOfPoints(), TKvSpline::kMaxPoints);
}

TEST(KvSplineTest, DerivativesFollowTheWeightTables) {
  TKvSpline spline = MakeSpline(CurvedPoints(7));
  const int n = spline.NumberOfVertices();
  for (double t : {0.13, 0.42, 0.77}) {
    const double h = 0.02;
    const TVertex a = spline.Value(t - h), b = spline.Value(t + h), c = spline.Value(t);
    // The first-derivative weights are those over d = i - u: the sign is that of -d/du.
    const double slope = -(double(b.Y) - a.Y) / (2 * h) / (n - 1);
    EXPECT_NEAR(spline.FirstDerive(t).Y, slope, 0.02 * std::fabs(slope) + 0.5);
    const double curve = (double(b.Y) - 2.0 * c.Y + a.Y) / (h * h) / ((n - 1) * (n - 1));
    EXPECT_NEAR(spline.SecondDerive(t).Y, curve, 0.05 * std::fabs(curve) + 2.0);
  }
}

// Results kept outside a spline are keyed by its revision: every edit that can change
// an evaluation must give a new one, evaluating must not, and a copy evaluates alike.
TEST(KvSplineTest, RevisionChangesWithEveryEditOnly) {
  const std::vector<std::pair<const char*, std::function<void(TKvSpline&)>>> edits = {
      {"AddPoint",
       [](TKvSpline& s) {
         s.AddPoint({50, 1});
       }},
      {"InsertPoint",
       [](TKvSpline& s) {
         s.InsertPoint(2, {5, 900});
       }},
      {"DeletePoint", [](TKvSpline& s) { s.DeletePoint(2); }},
      {"FSetPoint",
       [](TKvSpline& s) {
         s.FSetPoint(3, {20, 700});
       }},
      {"FSetKnuckle", [](TKvSpline& s) { s.FSetKnuckle(2, true); }},
      {"SetInterpolated", [](TKvSpline& s) { s.SetInterpolated(false); }},
      {"FSetVertex",
       [](TKvSpline& s) {
         s.FSetVertex(2, {10, 10});
       }},
      {"Rebuild", [](TKvSpline& s) { s.Rebuild(); }},
      {"SetCapacity below the points", [](TKvSpline& s) { s.SetCapacity(3); }},
      {"Clear", [](TKvSpline& s) { s.Clear(true); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    TKvSpline spline = MakeSpline(CurvedPoints(6));
    const std::uint64_t before = spline.Revision();
    T2DResults hits;
    spline.Value(0.3);
    spline.KnownX(25, hits);
    spline.SetScanCache(false);
    spline.KnownY(500, hits);
    EXPECT_EQ(spline.Revision(), before) << "evaluating changed the revision";
    const TKvSpline copy = spline;
    EXPECT_EQ(copy.Revision(), before);
    if (std::string_view(name) == "Rebuild") spline.FSetVertex(2, {10, 10});
    edit(spline);
    EXPECT_NE(spline.Revision(), before);
    EXPECT_NE(spline.Revision(), 0u);
    EXPECT_EQ(copy.Revision(), before);
  }
}

TEST(KvSplineTest, CopySplineCopiesPointsOnly) {
  TKvSpline source = MakeSpline({{0, 0}, {1, 1}, {2, 4}});
  source.FSetKnuckle(2, true);
  TKvSpline dest;
  dest.SetInterpolated(false);
  dest.AddPoint({7, 7});
  CopySpline(source, dest);
  EXPECT_EQ(dest.NumberOfPoints(), 3);
  EXPECT_TRUE(dest.Interpolated());
  EXPECT_FALSE(dest.FGetKnuckle(2));
  EXPECT_EQ(dest.FGetPoint(3), (TVertex{2, 4}));
  CopySpline(dest, dest);
  EXPECT_EQ(dest.NumberOfPoints(), 3);
}

}  // namespace
}  // namespace zephra
