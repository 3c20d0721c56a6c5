#pragma once

// The life-cycle-cost report (reports/lcc.xml) over the report data of the model: the
// six datasets, the variables, the row shading, the chart of each comparison drawn from
// its cumulated-cost series, and what prints with the print options.

#include <memory>
#include <string>

#include "base/globals.h"
#include "base/ui/report/report.h"
#include "calc/model/lcc_report.h"

namespace zephra::ui {

class TLCCReport {
 public:
  explicit TLCCReport(TLCC& model);
  ~TLCCReport();
  TLCCReport(const TLCCReport&) = delete;
  TLCCReport& operator=(const TLCCReport&) = delete;

  report::TReport& Report() { return report_; }
  TLCCReportData& Data() { return data_; }

  // Shows and hides pages, bands and objects for the options (PrintLCC), then lays the
  // report out.
  void Prepare(const TExportOptions& options);
  // Prepare, then the PDF; false when it cannot be written.
  bool ExportPdf(const TExportOptions& options, const std::string& file);

 private:
  TLCC& model_;
  TLCCReportData data_;
  report::TReport report_;
  std::unique_ptr<report::TUserDataset> datasets_[6];
};

}  // namespace zephra::ui
