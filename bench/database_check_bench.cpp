// Cost of the check a catalogue passes before the program starts on it, the selection
// library answers from it or an update installs it (every table there, every page read),
// on the sample catalogue and on a large generated one; and of the cheap part the library
// repeats before every command on a catalogue it found usable.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/db/database_check.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"

namespace {

// The generated catalogue of `types` fan types (seed 1), made once per run.
const std::string& GeneratedCatalogue(int types) {
  static std::unique_ptr<zephra::test::TGeneratedCatalogue> catalogue;
  static std::string file;
  if (!catalogue) {
    catalogue = std::make_unique<zephra::test::TGeneratedCatalogue>(types, 1);
    file = catalogue->Folder() + "ZephraDB.db";
  }
  return file;
}

void CheckWhole(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    const zephra::TDatabaseFileFault fault =
        zephra::UsableDatabaseFault(file, zephra::CatalogueKind());
    if (fault) state.SkipWithError(("the catalogue fails: " + fault.WhyText()).c_str());
    benchmark::DoNotOptimize(fault);
  }
}

void BM_CheckSampleCatalogue(benchmark::State& state) {
  CheckWhole(state, zephra::test::SampleCatalogueFile("ZephraDB.db"));
}
BENCHMARK(BM_CheckSampleCatalogue)->Unit(benchmark::kMillisecond);

void BM_CheckGeneratedCatalogue(benchmark::State& state) {
  CheckWhole(state, GeneratedCatalogue(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CheckGeneratedCatalogue)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RollbackModeOfSampleCatalogue(benchmark::State& state) {
  const std::string file = zephra::test::SampleCatalogueFile("ZephraDB.db");
  for (auto _ : state) benchmark::DoNotOptimize(zephra::RollbackModeFault(file));
}
BENCHMARK(BM_RollbackModeOfSampleCatalogue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
