// Readers of files the user opens, at sizes far beyond real ones: their time should
// grow with the file, not faster (the time per entry or per byte stays flat), and
// their memory stay a small multiple of the text they keep.
//  - a product selection (".zsel") of 25,000, 50,000 and 100,000 numbered entries;
//  - an IFC model of 4 and 16 MiB of blank lines in its data section, and one of
//    400,000 and 1,600,000 entities;
//  - a project file of a few dozen KB whose entry unpacks to 16 MiB of "<a/>" (4 million
//    elements, within the limits: parsed) and to 64 MiB (16.8 million: refused before
//    it is parsed, the cost is the unpacked text);
//  - a project file of 4 MB whose one entry inflates to 4 GiB of zeros while it states
//    100 bytes, or the reader's bound: refused once its data pass what it states, so it
//    costs what it states and never more than the bound (run one alone under
//    /usr/bin/time -v for its peak memory).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "app/core/product_selection_file.h"
#include "base/io/zip_archive.h"
#include "base/messages.h"
#include "project/model/ifc_file.h"
#include "project/model/project_file.h"
#include "tests/support/files_fixture.h"

namespace {

using namespace zephra;
namespace fs = std::filesystem;

// A file in the temporary folder, made by Make (given its name) when it is missing: a
// second run of a benchmark measures the reader alone.
template <typename Maker>
std::string BenchFile(const std::string& Name, Maker Make) {
  const std::string file = (fs::temp_directory_path() / ("zephra-readers-bench-" + Name)).string();
  if (!fs::exists(file)) Make(file);
  return file;
}

void WriteFile(const std::string& File, const std::string& Bytes) {
  std::ofstream(File, std::ios::binary) << Bytes;
}

void BM_ProductSelectionLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string file = BenchFile("s" + std::to_string(n) + ".zsel", [n](const auto& f) {
    std::string xml = "<Zephra10><Count>" + std::to_string(n) + "</Count>";
    for (int i = 1; i <= n; ++i) xml += "<MCat" + std::to_string(i) + "/>";
    WriteFile(f, xml + "</Zephra10>");
  });
  TProductSelectionTree tree;
  for (int main = 1; main <= 2; ++main) {
    TProductSelectionNode root;
    root.Categorie = main;
    tree.Roots().push_back(root);
  }
  RecordedMessages messages;
  for (auto _ : state) benchmark::DoNotOptimize(tree.LoadFromFile(file, &messages));
  state.counters["time_per_entry"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProductSelectionLoad)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

const char kIfcHead[] =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_SCHEMA(('IFC2X3'));\r\nENDSEC;\r\nDATA;\r\n"
    "#1= IFCOWNERHISTORY($,$,$,.ADDED.,$,$,$,0);\r\n";
const char kIfcTail[] =
    "#2= IFCFLOWMOVINGDEVICE('2O2Fr$t4X7Zf8NOew3FLOH',#1,'Fan',$,$,$,$,$);\r\n"
    "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

void LoadIfc(benchmark::State& state, const std::string& File, double Units) {
  for (auto _ : state) {
    TIFCFile f;
    f.SetFileName(File);
    benchmark::DoNotOptimize(f.LastID());
  }
  state.counters["time_per_unit"] =
      benchmark::Counter(Units * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Blank lines (LF only) in the data section, range(0) MiB of them.
void BM_IfcLoadBlankLines(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::string file = BenchFile(
      "blank" + std::to_string(state.range(0)) + ".ifc",
      [bytes](const auto& f) { WriteFile(f, kIfcHead + std::string(bytes, '\n') + kIfcTail); });
  LoadIfc(state, file, static_cast<double>(bytes));
}
BENCHMARK(BM_IfcLoadBlankLines)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// range(0) short entities, one a line.
void BM_IfcLoadEntities(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string file = BenchFile("entities" + std::to_string(n) + ".ifc", [n](const auto& f) {
    std::string text = kIfcHead;
    for (int i = 3; i < n + 3; ++i) text += "#" + std::to_string(i) + "= IFCX($);\r\n";
    WriteFile(f, text + kIfcTail);
  });
  LoadIfc(state, file, n);
}
BENCHMARK(BM_IfcLoadEntities)->Arg(400000)->Arg(1600000)->Unit(benchmark::kMillisecond);

// A project file of a few dozen KB whose entry unpacks to range(0) MiB of "<a/>".
void BM_ProjectEntryOfTinyElements(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::string file =
      BenchFile("tiny" + std::to_string(state.range(0)) + ".zppf", [bytes](const auto& f) {
        std::string xml = "<Zephra10>";
        xml.reserve(bytes + 32);
        while (xml.size() < bytes) xml += "<a/>";
        ZipWriteEntries(f, {{"tiny.dat", xml + "</Zephra10>"}});
      });
  state.counters["zip_bytes"] = static_cast<double>(fs::file_size(file));
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(OpenZippedDocument(file, doc));
  }
}
BENCHMARK(BM_ProjectEntryOfTinyElements)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// A project file whose entry inflates to 4 GiB of zeros while it states range(0) bytes:
// refused once its data pass what it states.
void BM_ProjectEntryLyingAboutItsSize(benchmark::State& state) {
  const auto stated = static_cast<std::uint32_t>(state.range(0));
  const std::string file =
      BenchFile("lie" + std::to_string(stated) + ".zppf",
                [stated](const auto& f) { WriteFile(f, test::ZipOfLyingEntry(stated, 4096)); });
  state.counters["zip_bytes"] = static_cast<double>(fs::file_size(file));
  for (auto _ : state) {
    pugi::xml_document doc;
    if (OpenZippedDocument(file, doc).empty()) state.SkipWithError("the lying entry was taken");
  }
}
// 100 bytes, and the reader's bound (the largest entry a project file may hold): the
// most an entry can cost.
BENCHMARK(BM_ProjectEntryLyingAboutItsSize)
    ->Arg(100)
    ->Arg(static_cast<std::int64_t>(kArchiveEntryMaxSize))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
