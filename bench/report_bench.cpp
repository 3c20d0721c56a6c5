// A list report of 200 and of 2,000 rows (four memos a row, a page header and a footer
// with page numbers), prepared and exported as PDF: the time should grow with the rows.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/ui/report/report.h"
#include "base/ui/report/report_output.h"

namespace {

using namespace zephra::report;

// The memos of a row stand edge to edge: each left is the sum of the widths before it, 3, then 3 +
// 8 = 11, then 11 + 2 = 13 cm. A changed width means moving the memos to its right. The prefix in
// [Rows.ArtNo] has to match the name given to AddDataset.
const char* kListTemplate = R"(<Report name="List">
<Page name="PageList">
  <Band kind="PageHeader" name="Head" height="1cm">
    <Memo name="Title" width="12cm" height="1cm" size="14" bold="1">Artikelliste</Memo>
  </Band>
  <Band kind="PageFooter" name="Foot" height="0.8cm">
    <Memo name="PageNo" width="8cm" height="0.8cm">Seite [Page#] von [TotalPages#]</Memo>
  </Band>
  <Band kind="MasterData" name="Rows" dataset="Rows" height="0.5cm" stretch="1">
    <Memo name="ArtNo" width="3cm" height="0.5cm">[Rows.ArtNo]</Memo>
    <Memo name="Name" left="3cm" width="8cm" height="0.5cm" stretch="1">[Rows.Name]</Memo>
    <Memo name="Count" left="11cm" width="2cm" height="0.5cm" align="right">[Rows.Count]</Memo>
    <Memo name="Price" left="13cm" width="3cm" height="0.5cm" align="right" format="#,##0.00">[Rows.Price]</Memo>
  </Band>
</Page>
</Report>)";

void BM_ListReport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TReport report;
  report.LoadFromXml(kListTemplate);
  TUserDataset data;
  data.RowCount = rows;
  // The lambda refers to data itself for the current record, so data has to outlive each Prepare.
  data.OnValue = [&](const std::string& field) -> TReportValue {
    // All values derive from the record number, so every run prepares the same report. Record 43
    // gives AB10043, size 43 % 40 = 3, count 1 + 43 % 7 = 2 and price 123.45 * 5 = 617.25.
    const int n = data.RecNo();
    if (field == "ArtNo") return "AB" + std::to_string(10000 + n);
    if (field == "Name")
      return "Radialventilator Baugroesse " + std::to_string(n % 40) + " mit Motor";
    if (field == "Count") return static_cast<double>(1 + n % 7);
    if (field == "Price") return 123.45 * (1 + n % 13);
    return {};
  };
  report.AddDataset("Rows", data);
  const std::string file =
      (std::filesystem::temp_directory_path() / "zephra_report_bench.pdf").string();
  const bool exportToo = state.range(1) != 0;
  for (auto _ : state) {
    report.Prepare();
    // Without export the test stops at exportToo and ExportPdf is not called. With it, each
    // iteration writes to the same file name.
    if (exportToo && !ExportPdf(report.Prepared(), file)) state.SkipWithError("export failed");
  }
  // A run without export may find no file here, which remove reports by its result and not by an
  // exception.
  std::filesystem::remove(file);
  state.counters["pages"] = report.Prepared().PageCount();
}
// Second argument: 0 prepared only, 1 prepared and exported.
BENCHMARK(BM_ListReport)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
