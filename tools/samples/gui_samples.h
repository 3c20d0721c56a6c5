#pragma once

// What the printed samples share: a report viewer that shows nothing.

#include "base/ui/report/report.h"

namespace zephra::samples {

using TNoViewer = report::TNoReportViewer;

}  // namespace zephra::samples
