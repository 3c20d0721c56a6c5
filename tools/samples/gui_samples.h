#pragma once

// What the printed samples share: a report viewer that shows nothing.

#include "base/ui/report/report.h"

namespace zephra::samples {

class TNoViewer : public report::IReportViewer {
 public:
  void ShowReport(const report::TReport&, bool) override {}
};

}  // namespace zephra::samples
