// Speed of the direct search for fans by name "*" on a generated catalogue of 2,000 fan
// types:
//   BM_EngineFind    the engine's find alone (FindFansByName, connection kept open);
//   BM_DirectSearch  the same search as the direct-search window runs it: the find, a
//                    copy of every hit with its row texts and sort values, and the list
//                    model filled in one reset.
// The goal: BM_DirectSearch at most 1.2 x BM_EngineFind.

#include <benchmark/benchmark.h>

#include <memory>

#include "base/prompts.h"
#include "engine/zephra.h"
#include "search/core/direct_search.h"
#include "search/ui/direct_search_form.h"
#include "tests/support/search_setup.h"

namespace {

using namespace zephra;

constexpr int kTypes = 2000;

const std::string& CatalogueFolder() {
  static test::TGeneratedCatalogue catalogue(kTypes);
  return catalogue.Folder();
}

class NoTimer : public IDebounceTimer {
 public:
  void Start(int) override {}
  void Stop() override {}
};

void BM_EngineFind(benchmark::State& state) {
  test::TSearchSetup setup(CatalogueFolder());
  setup.Engine.StartZephraConn();
  for (auto _ : state) {
    setup.Engine.FindFansByName("*", 0);
    benchmark::DoNotOptimize(setup.Engine.DFResults->Count());
  }
  state.counters["hits"] = setup.Engine.DFResults->Count();
  setup.Engine.StopZephraConn();
}
BENCHMARK(BM_EngineFind)->Unit(benchmark::kMillisecond);

void BM_DirectSearch(benchmark::State& state) {
  test::TSearchSetup setup(CatalogueFolder());
  ScriptedPrompts prompts;
  NoTimer timer;
  TDirectSearchCore core(setup.Engine, prompts, timer);
  ui::TDirectRowModel model(core);
  core.ResetForm();
  core.EditNameChange("*");
  for (auto _ : state) {
    core.TimerFired();
    model.Reset();
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["rows"] = static_cast<double>(core.Rows().size());
  setup.Engine.StopZephraConn();
}
BENCHMARK(BM_DirectSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
