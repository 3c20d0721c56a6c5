// One fan search through the selection library (request file read, engine, response
// file formatted and written) against the same search driven directly through the
// engine on the same sample catalogue. The difference is the library's own overhead.
// Both with one check worker (the single loop, for instruction counts) and with one
// per core (workers:0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/progress.h"
#include "base/run_mode.h"
#include "blackbox/call_state.h"
#include "blackbox/request_section.h"
#include "blackbox/request_text.h"
#include "blackbox/search_request.h"
#include "blackbox/zephra_bb.h"
#include "engine/checked_fans.h"
#include "engine/fan_search.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"

namespace {

using namespace zephra;

// A single-fan search over the whole catalogue that keeps a few dozen variants.
constexpr char kRequest[] =
    "[Fan]\r\nCount=1\r\n[OperatingPoint]\r\nAirflow=1000\r\nPressure=150\r\n"
    "GetSingleData=1\r\n";

// The library on the sample catalogue, its request and response in a folder of their own.
struct TLibrary {
  TLibrary() : bb(zephra::test::SampleCatalogueFolder()) {
    folder = std::filesystem::temp_directory_path() / "zephra_bb_search_bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "In.txt", std::ios::binary) << kRequest;
    ok = bb.InitBB();
    bb.SetInFile((folder / "In.txt").string());
    bb.SetOutFile((folder / "out.txt").string());
  }
  ~TLibrary() {
    bb.CloseBB();
    std::filesystem::remove_all(folder);
    SetRunMode(TRunMode::rmProgram);
  }
  std::filesystem::path folder;
  TZephraBB bb;
  bool ok = false;
};

void BM_SearchThroughLibrary(benchmark::State& state) {
  const test::TSearchWorkers workers(static_cast<int>(state.range(0)));
  TLibrary library;
  if (!library.ok) state.SkipWithError("no sample catalogue");
  for (auto _ : state) library.bb.SearchFans();
  state.counters["response_bytes"] =
      static_cast<double>(std::filesystem::file_size(library.folder / "out.txt"));
}
BENCHMARK(BM_SearchThroughLibrary)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("workers")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The engine of an initialised library, configured once by the request reader; each
// pass runs the pre-selection and the checks and copies the kept variants.
void BM_SearchThroughEngine(benchmark::State& state) {
  const test::TSearchWorkers workers(static_cast<int>(state.range(0)));
  TLibrary library;
  if (!library.ok || !ReadSearchRequestText(library.bb.State()))
    state.SkipWithError("no sample catalogue");
  TCallState& call = library.bb.State();
  TZephra& engine = *call.Engine;
  engine.SetSearchFilter(call.SearchFilter);
  engine.SetFanCount(1);
  engine.SetLoadOptions(loVariants);
  TFanSearchRequest request;
  request.Vol = call.Request.Vol;
  request.dp = call.Request.dp;
  int kept = 0;
  for (auto _ : state) {
    SilentProgress progress;
    kept = RunFanSearch(engine, request, progress,
                        [](const TZephra&, const TFanListItem&, const TCheckedFan& fan) {
                          benchmark::DoNotOptimize(fan.OPDaten.get());
                        })
               .Results;
  }
  state.counters["results"] = kept;
}
BENCHMARK(BM_SearchThroughEngine)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("workers")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Reading a search request whose [MultiCategory] holds N numbered entries, as a
// calling program that lists many series writes it: linear in N.
void BM_ReadNumberedCategories(benchmark::State& state) {
  std::string request = "[MultiCategory]\r\n";
  for (int n = 1; n <= state.range(0); ++n) {
    const std::string i = std::to_string(n);
    request +=
        "MainCategory" + i + "=3\r\nSubCategory" + i + "=1\r\nSerieID" + i + "=" + i + "\r\n";
  }
  std::size_t keys = 0;
  for (auto _ : state) {
    const TRequestText text = TRequestText::FromBytes(request);
    keys = CategoryKeysText(TRequestSection(text, "MultiCategory")).size();
  }
  state.counters["keys"] = static_cast<double>(keys);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadNumberedCategories)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
