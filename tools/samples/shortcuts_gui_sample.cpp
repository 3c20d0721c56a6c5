// The printed shortcut list (in the texts the sample catalogue has).

#include <QApplication>
#include <iostream>

#include "app/core/shortcut_list.h"
#include "app/ui/shortcut_report.h"
#include "base/ui/fonts.h"
#include "base/ui/report/report_output.h"
#include "tools/samples/samples.h"

namespace zephra::samples {

// Collects the shortcut rows, lays them out as a report and exports it as PDF, giving an empty
// text when there is no application object or the file cannot be written.
std::string WriteShortCutSample(const std::string& folder) {
  if (!QApplication::instance()) {
    std::cerr << "shortcut list: no application object\n";
    return {};
  }
  ui::InstallFontSubstitutions();
  const std::vector<TSCListItem> rows = ShortCutRows();
  TShortCutReport printout(rows);
  // Fills the prepared pages that ExportPdf reads below, so it has to come first.
  printout.Prepare();
  const std::string file = folder + "/shortcuts.pdf";
  if (!report::ExportPdf(printout.Report().Prepared(), file)) {
    std::cerr << "shortcut list: cannot write " << file << "\n";
    return {};
  }
  return file;
}

}  // namespace zephra::samples
