// The inverse queries that skip scan blocks by their bounds against the scan over every
// interval, on every spline of every curve of the sample catalogue's types.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/kv_spline.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {
namespace {

// The values that test the block bounds hardest: every scan sample itself (a hit on each
// side of it), halfway between neighbours, the measured points, and the values just
// outside and inside the spline's range.
std::vector<float> QueryValues(const TKvSpline& spline, bool alongY) {
  auto coord = [&](TVertex v) { return alongY ? v.Y : v.X; };
  std::vector<float> values;
  float previous = coord(spline.FGetPoint(1));
  for (int k = 0; k <= TKvSpline::kScanSteps; ++k) {
    const float s =
        k == 0 ? previous : coord(spline.Value(static_cast<double>(k) / TKvSpline::kScanSteps));
    values.push_back(s);
    values.push_back(std::nextafter(s, std::numeric_limits<float>::infinity()));
    values.push_back(std::nextafter(s, -std::numeric_limits<float>::infinity()));
    values.push_back(static_cast<float>((double(previous) + s) / 2));
    previous = s;
  }
  for (int i = 1; i <= spline.NumberOfPoints(); ++i) values.push_back(coord(spline.FGetPoint(i)));
  values.push_back(std::numeric_limits<float>::quiet_NaN());
  values.push_back(0.0f);
  return values;
}

bool SameHits(const T2DResults& a, const T2DResults& b) {
  return a.NumberOfHits == b.NumberOfHits &&
         std::memcmp(a.Parameter.data(), b.Parameter.data(), sizeof(float) * a.NumberOfHits) == 0 &&
         std::memcmp(a.Point.data(), b.Point.data(), sizeof(TVertex) * a.NumberOfHits) == 0;
}

// Compares both queries of one spline along both coordinates; counts the hits compared.
void CompareSpline(TKvSpline& s, long& hits) {
  for (const bool alongY : {false, true}) {
    for (const float v : QueryValues(s, alongY)) {
      T2DResults blocks, full;
      s.SetScanBlocks(true);
      const bool a = alongY ? s.KnownY(v, blocks) : s.KnownX(v, blocks);
      s.SetScanBlocks(false);
      const bool b = alongY ? s.KnownY(v, full) : s.KnownX(v, full);
      ASSERT_EQ(a, b) << (alongY ? "KnownY(" : "KnownX(") << v << ")";
      ASSERT_TRUE(SameHits(blocks, full)) << (alongY ? "KnownY(" : "KnownX(") << v << ")";
      hits += full.NumberOfHits;
    }
  }
}

TEST(SplineScanCatalogue, BlockBoundsGiveTheHitsOfTheFullScan) {
  test::RequireSampleCatalogue();
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  ASSERT_TRUE(z.StartZephraConn());
  const std::vector<test::TSampleType> types = test::SampleCatalogueTypes(z);
  long splines = 0, hits = 0;
  for (const auto& [vtyp, freq, motor] : types) {
    z.LoadData(vtyp, freq, motor);
    if (!z.DataLoaded()) continue;
    SCOPED_TRACE(vtyp + " " + freq + " " + std::to_string(motor));
    for (TKvCurves* set : {&z.LineField(), &z.FixedLF(), &z.InfoLF()}) {
      for (const auto& curve : *set) {
        for (TKvSpline* spline : curve->Splines()) {
          if (spline->NumberOfPoints() < 3) continue;
          CompareSpline(*spline, hits);
          if (HasFatalFailure()) return;
          spline->SetScanBlocks(true);
          ++splines;
        }
      }
    }
  }
  z.StopZephraConn();
  EXPECT_GT(splines, 100);
  EXPECT_GT(hits, 1000);
}

}  // namespace
}  // namespace zephra
