// The fan search on the sample catalogue with the progress window shown (offscreen)
// against the same search reporting to SilentProgress: the window's share of the time.
//   BM_SearchSilent   RunFanSearch over four duty points, SilentProgress
//   BM_SearchScreen   the same with TFormSearchScreen shown and its state as progress
#include <benchmark/benchmark.h>

#include "base/progress.h"
#include "base/ui/search_screen.h"
#include "engine/checked_fans.h"
#include "engine/fan_search.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tools/screens/screen_list.h"

namespace {

using namespace zephra;

struct TDutyPoint {
  double Vol, dp;
};
constexpr TDutyPoint kDutyPoints[] = {{1500, 120}, {3000, 600}, {5000, 300}, {10000, 800}};

ui::TScreenContext& Context() {
  static ui::TScreenContext context(zephra::test::SampleCatalogueFolder(), 1033);
  return context;
}

int SearchAll(IProgress& progress) {
  int results = 0;
  for (const TDutyPoint& point : kDutyPoints) {
    TFanSearchRequest request;
    request.Vol = point.Vol;
    request.dp = point.dp;
    results += RunFanSearch(Context().Engine(), request, progress,
                            [](const TZephra&, const TFanListItem&, const TCheckedFan& fan) {
                              benchmark::DoNotOptimize(fan.FanPrice);
                            })
                   .Results;
  }
  return results;
}

void BM_SearchSilent(benchmark::State& state) {
  for (auto _ : state) {
    SilentProgress progress;
    benchmark::DoNotOptimize(SearchAll(progress));
  }
}
BENCHMARK(BM_SearchSilent)->Unit(benchmark::kMillisecond);

void BM_SearchScreen(benchmark::State& state) {
  for (auto _ : state) {
    ui::TFormSearchScreen screen;
    screen.SetStep(1);
    screen.show();
    benchmark::DoNotOptimize(SearchAll(screen.State()));
    screen.close();
  }
}
BENCHMARK(BM_SearchScreen)->Unit(benchmark::kMillisecond);

}  // namespace
