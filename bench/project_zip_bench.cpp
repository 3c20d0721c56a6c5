// The project's ZIP export through a scripted view: every position gives one data sheet
// of 100 KB, at 50 and 500 positions. The archive is written once over all collected
// files, so the time per document should stay flat (within 1.25x from 50 to 500).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/prompts.h"
#include "project/model/project_print.h"

namespace {

using namespace zephra;
namespace fs = std::filesystem;

// Writes 100 KB of little-compressible bytes as each data sheet.
class TBenchView : public IProjectDocView {
 public:
  TBenchView() {
    std::mt19937 random(42);
    fData.resize(100 * 1024);
    for (char& c : fData) c = static_cast<char>(random() & 0xff);
  }
  bool LoadPosition(const TProjectItem&) override { return true; }
  bool WriteDataSheet(const std::string& File) override {
    std::ofstream(File, std::ios::binary) << fData;
    return true;
  }
  bool WriteTender(int, const std::string&) override { return false; }
  std::string FetchDocument(int) override { return {}; }
  std::string FetchAccessorySheet(const TAccessorie&) override { return {}; }

 private:
  std::string fData;
};

void BM_ProjectZip(benchmark::State& state) {
  const int documents = static_cast<int>(state.range(0));
  const fs::path root =
      fs::temp_directory_path() / ("zephra_zip_bench_" + std::to_string(::getpid()));
  fs::create_directories(root);
  TProject project;
  for (int i = 0; i < documents; ++i) {
    TProjectItem& pi = project.NewPI();
    pi.FSelected = true;
    pi.FPosition = "Position " + std::to_string(i);
  }
  TExportOptions options;
  options.DataSheet = true;
  TProjectOutput output;
  output.WorkDir = (root / "work").string() + "/";
  output.MakeView = [] { return std::make_unique<TBenchView>(); };
  ScriptedPrompts prompts;
  const std::string target = (root / "export.zip").string();
  for (auto _ : state) {
    const bool written = Export2ZIP(project, options, target, output, prompts);
    if (!written) state.SkipWithError("no archive");
  }
  state.counters["time_per_document"] =
      benchmark::Counter(static_cast<double>(documents) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(root);
}
BENCHMARK(BM_ProjectZip)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
