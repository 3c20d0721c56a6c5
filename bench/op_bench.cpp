// Speed of one operating point: on a measured curve field (interpolated between two
// enclosing curves) and by the fan laws (IEC motor), the computation the fan check runs
// for every candidate fan.

#include <benchmark/benchmark.h>

#include "engine/zephra.h"
#include "tests/support/op_fixture.h"

namespace {

using zephra::TZephra;
using zephra::test::TDLFamily;
using zephra::test::TFamily;

void BM_CurveFieldOP(benchmark::State& state) {
  TZephra z;
  zephra::test::SetUpField(z, TFamily{}, {1000, 1500, 2000, 2500, 3000});
  for (auto _ : state) benchmark::DoNotOptimize(z.ProcessOP(4000, 300, false));
}
BENCHMARK(BM_CurveFieldOP);

void BM_FanLawOP(benchmark::State& state) {
  const TDLFamily d;
  TZephra z;
  zephra::test::SetUpFanLaws(z, d, 500, 3000);
  const double vol = d.Flow(0.15, 1500), dp = d.Pressure(0.15, 1500, 1.15);
  for (auto _ : state) benchmark::DoNotOptimize(z.ProcessOP(vol, dp, false));
}
BENCHMARK(BM_FanLawOP);

}  // namespace

BENCHMARK_MAIN();
