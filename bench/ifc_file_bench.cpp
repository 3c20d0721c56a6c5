// IFC model files: load a generated model, add two property sets of 30 values each to
// its fan and save it, at 20,000 and 200,000 entity lines. The time per line should
// stay flat (entities are found through an index, not a search per element).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "project/model/ifc_file.h"

namespace {

using namespace zephra;

std::string ModelFile(int Lines) {
  const std::string name = (std::filesystem::temp_directory_path() /
                            ("zephra_ifc_bench_" + std::to_string(Lines) + ".ifc"))
                               .string();
  if (std::filesystem::exists(name)) return name;
  std::ofstream out(name, std::ios::binary);
  out << "ISO-10303-21;\r\nHEADER;\r\nFILE_SCHEMA(('IFC2X3'));\r\nENDSEC;\r\nDATA;\r\n"
         "#1= IFCOWNERHISTORY($,$,$,.ADDED.,$,$,$,0);\r\n";
  for (int i = 2; i < Lines; ++i)
    out << "#" << i << "= IFCCARTESIANPOINT((0.,0.," << i << ".));\r\n";
  out << "#" << Lines << "= IFCFLOWMOVINGDEVICE('2O2Fr$t4X7Zf8NOew3FLOH',#1,'Fan',$,$,$,$,$);\r\n"
      << "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  return name;
}

void BM_IfcEnrich(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string in = ModelFile(lines);
  const std::string out = in + ".out";
  for (auto _ : state) {
    TIFCFile f;
    f.SetFileName(in);
    for (const char* name : {"Manufacturer", "Technical data"}) {
      const std::string set = f.AddPropertySet("'Fan'", name);
      for (int v = 0; v < 30; ++v) {
        TIFCPropertySingleValue* p = f.AddSingleValueToProperty(set);
        p->FName = "Value " + std::to_string(v);
        p->FNominalValue = 1.5 * v;
        p->FValueType = IS_IfcReal;
      }
    }
    bool saved = f.SaveToFile(out);
    benchmark::DoNotOptimize(saved);
  }
  state.counters["time_per_line"] =
      benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove(out);
}
BENCHMARK(BM_IfcEnrich)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
