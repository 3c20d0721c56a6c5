// The inverse spline query (KnownX, KnownY) on every spline of every curve of the sample
// catalogue's types, at values spread over each spline's range (not along a coordinate
// that the spline holds constant, where every interval is a hit):
//   BM_InverseQuery/blocks:1   the query that scans only the blocks of scan intervals whose
//                              bounds can hold the value;
//   BM_InverseQuery/blocks:0   the scan over all 150 intervals.
// Both scan the same cached samples; before timing, every query's hits of both are
// compared bit for bit, and a difference stops the benchmark with an error.
// Counters: queries and hits per pass.

#include <benchmark/benchmark.h>

#include <cstring>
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

namespace {

using namespace zephra;

constexpr int kValuesPerRange = 16;

struct TQuery {
  std::size_t Spline;
  bool AlongY;
  float Value;
};

struct TCatalogueQueries {
  std::vector<TKvSpline> Splines;
  std::vector<TQuery> Queries;
};

// Copies of the splines of every loaded type's curves with at least three points, and
// queries at values spread evenly over each spline's x and y range, where it has one.
TCatalogueQueries LoadQueries() {
  TCatalogueQueries all;
  TZephra z;
  test::ConnectToSampleCatalogue(z);
  if (!z.StartZephraConn()) return all;
  const std::vector<test::TSampleType> types = test::SampleCatalogueTypes(z);
  for (const auto& [vtyp, freq, motor] : types) {
    z.LoadData(vtyp, freq, motor);
    if (!z.DataLoaded()) continue;
    for (TKvCurves* set : {&z.LineField(), &z.FixedLF(), &z.InfoLF()}) {
      for (const auto& curve : *set) {
        for (const TKvSpline* spline : std::as_const(*curve).Splines()) {
          if (spline->NumberOfPoints() < 3) continue;
          const std::size_t index = all.Splines.size();
          all.Splines.push_back(*spline);
          const TVertex min = spline->Min(), max = spline->Max();
          for (int i = 0; i < kValuesPerRange; ++i) {
            const float f = (i + 0.5f) / kValuesPerRange;
            if (max.X > min.X) all.Queries.push_back({index, false, min.X + f * (max.X - min.X)});
            if (max.Y > min.Y) all.Queries.push_back({index, true, min.Y + f * (max.Y - min.Y)});
          }
        }
      }
    }
  }
  z.StopZephraConn();
  return all;
}

TCatalogueQueries& Queries() {
  static TCatalogueQueries queries = LoadQueries();
  return queries;
}

bool Run(const TQuery& q, std::vector<TKvSpline>& splines, T2DResults& hits) {
  const TKvSpline& s = splines[q.Spline];
  return q.AlongY ? s.KnownY(q.Value, hits) : s.KnownX(q.Value, hits);
}

void SetBlocks(std::vector<TKvSpline>& splines, bool blocks) {
  for (TKvSpline& s : splines) s.SetScanBlocks(blocks);
}

// The hits of both queries, bit for bit; counts the hits.
bool SameHits(TCatalogueQueries& all, long& hitCount) {
  T2DResults a, b;
  for (const TQuery& q : all.Queries) {
    SetBlocks(all.Splines, true);
    Run(q, all.Splines, a);
    SetBlocks(all.Splines, false);
    Run(q, all.Splines, b);
    if (a.NumberOfHits != b.NumberOfHits ||
        std::memcmp(a.Parameter.data(), b.Parameter.data(), sizeof(float) * a.NumberOfHits) != 0 ||
        std::memcmp(a.Point.data(), b.Point.data(), sizeof(TVertex) * a.NumberOfHits) != 0)
      return false;
    hitCount += a.NumberOfHits;
  }
  return true;
}

void BM_InverseQuery(benchmark::State& state) {
  TCatalogueQueries& all = Queries();
  long hitCount = 0;
  if (all.Queries.empty()) {
    state.SkipWithError("no curves in the sample catalogue");
    return;
  }
  if (!SameHits(all, hitCount)) {
    state.SkipWithError("the block scan's hits differ from the full scan's");
    return;
  }
  SetBlocks(all.Splines, state.range(0) != 0);
  T2DResults hits;
  for (auto _ : state) {
    for (const TQuery& q : all.Queries) benchmark::DoNotOptimize(Run(q, all.Splines, hits));
  }
  SetBlocks(all.Splines, true);
  state.counters["queries"] = static_cast<double>(all.Queries.size());
  state.counters["hits"] = static_cast<double>(hitCount);
  state.counters["per_query"] = benchmark::Counter(
      static_cast<double>(all.Queries.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InverseQuery)->Arg(1)->Arg(0)->ArgName("blocks")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
