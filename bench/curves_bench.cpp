// Speed of the curve model's hot paths: spline evaluation, the inverse query and one
// parabola crossing, the operations the fan search repeats for every curve of every
// candidate fan.

#include <benchmark/benchmark.h>

#include "engine/kv_curve.h"

namespace {

using zephra::T2DResults;
using zephra::TKvCurve;
using zephra::TKvSpline;

// A measured fan curve of eleven points: 0..5000 m³/h, 800 Pa falling to 0.
void FillCurve(TKvCurve& curve) {
  for (int i = 0; i <= 10; ++i) {
    const float x = 500.0f * i;
    const float y = 800.0f * (1.0f - (x / 5000.0f) * (x / 5000.0f)) + 15.0f * (i % 3);
    curve.pres.AddPoint({x, y});
    curve.pow.AddPoint({x, 0.5f + x / 10000.0f});
    curve.N.AddPoint({x, 1400.0f});
    curve.LwVol.AddPoint({x, 70.0f + x / 1000.0f});
  }
}

void BM_SplineValue(benchmark::State& state) {
  TKvCurve curve;
  FillCurve(curve);
  double t = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.pres.Value(t));
    t += 0.0137;
    if (t > 1.0) t -= 1.0;
  }
}
BENCHMARK(BM_SplineValue);

void KnownX(benchmark::State& state, bool cached) {
  TKvCurve curve;
  FillCurve(curve);
  curve.pres.SetScanCache(cached);
  T2DResults hits;
  float x = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.pres.KnownX(x, hits));
    x += 137.0f;
    if (x > 5000.0f) x -= 5000.0f;
  }
}

void BM_SplineKnownX(benchmark::State& state) { KnownX(state, true); }
BENCHMARK(BM_SplineKnownX);

void BM_SplineKnownXUncached(benchmark::State& state) { KnownX(state, false); }
BENCHMARK(BM_SplineKnownXUncached);

void BM_ParabolaCrossing(benchmark::State& state) {
  TKvCurve curve;
  FillCurve(curve);
  for (auto _ : state) {
    curve.CalcIntersectionData(2500.0, 300.0);
    benchmark::DoNotOptimize(curve.IntersectionData.Vol);
  }
}
BENCHMARK(BM_ParabolaCrossing);

}  // namespace

BENCHMARK_MAIN();
