// The life-cycle-cost report of the sample model (the model of the sample ".zplf") with
// every option: client and own contact, the groups and fans, the payback pages.

#include <QApplication>
#include <iostream>

#include "base/globals.h"
#include "base/ui/fonts.h"
#include "calc/ui/lcc_report_print.h"
#include "tests/support/lcc_fixture.h"
#include "tools/samples/samples.h"

namespace zephra::samples {

std::string WriteLCCReportSample(const std::string& folder) {
  if (!QApplication::instance()) {
    std::cerr << "life-cycle-cost report: no application object\n";
    return {};
  }
  ui::InstallFontSubstitutions();
  TLCC model;
  lcc_fixture::BuildSampleModel(model);
  ui::TLCCReport report(model);
  TExportOptions options;
  options.ClientContact = options.MyContact = options.ArticleList = true;
  const std::string file = folder + "/life-cycle-costs.pdf";
  if (!report.ExportPdf(options, file)) {
    std::cerr << "life-cycle-cost report: cannot write " << file << "\n";
    return {};
  }
  return file;
}

}  // namespace zephra::samples
