// Cost of the data sheet against the engine's own work on the same fan: WAX 250-4E at a
// fixed point, detailed sheet with the article list and two extra charts. (a) the
// engine: LoadData, RecalcLineData and CheckFans of that fan; (b) the preparation
// (print charts drawn, plan applied, pages laid out); (c) the PDF export of the prepared
// pages; (d) preparation and export of a sheet made anew (the cold first sheet of a view).

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "base/globals.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"
#include "tools/screens/sample_datasheet.h"

namespace {

using namespace zephra;
using namespace zephra::viewer;

constexpr const char* kFan = "WAX 250-4E";

void DetailedSheetOptions() {
  SetSampleSheetOptions(true, 1031);
  TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  o.ArticleList = true;
  o.AddCharts = 0b00011;  // static efficiency and power
}

void BM_Engine(benchmark::State& state) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TZephra& e = setup.Engine;
  TSampleDataSheet fan(e, kFan, "50Hz", 0, -1, 0);
  const double vol = e.OPVol(), dp = e.OPdp();
  for (auto _ : state) {
    e.LoadData(kFan, "50Hz", 0);
    e.SetVarIndex(0);
    e.RecalcLineData();
    e.CheckFans(fan.Fan, vol, dp, 1, false);
    benchmark::DoNotOptimize(fan.Fan);
  }
}
BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond);

void BM_Prepare(benchmark::State& state) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, kFan, "50Hz", 0, -1, 0);
  DetailedSheetOptions();
  fan.Sheet.PreparePrint();
  fan.Sheet.PrepareReport();  // warm
  for (auto _ : state) {
    fan.Sheet.PreparePrint();
    benchmark::DoNotOptimize(fan.Sheet.PrepareReport());
  }
  state.counters["pages"] = fan.Sheet.Report().Prepared().PageCount();
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  TSampleDataSheet fan(setup.Engine, kFan, "50Hz", 0, -1, 0);
  DetailedSheetOptions();
  fan.Sheet.PreparePrint();
  fan.Sheet.PrepareReport();
  QTemporaryDir dir;
  const std::string file = dir.filePath("sheet.pdf").toStdString();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        report::ExportPdf(fan.Sheet.Report().Prepared(), file, TDataSheet::PdfSettings()));
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// A new sheet each time: template read, charts and pages from nothing, then the PDF.
void BM_ColdSheet(benchmark::State& state) {
  zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
  DetailedSheetOptions();
  QTemporaryDir dir;
  for (auto _ : state) {
    TSampleDataSheet fan(setup.Engine, kFan, "50Hz", 0, -1, 0);
    fan.Sheet.TempPrintFile = dir.filePath("cold.pdf").toStdString();
    benchmark::DoNotOptimize(fan.Sheet.PrintInProject());
  }
}
BENCHMARK(BM_ColdSheet)->Unit(benchmark::kMillisecond);

}  // namespace
