#pragma once

// The printout of the shortcut list: a title, one row per shortcut (dataset
// "UDS_ShortCut" with the fields Bezeichnung and Kuerzel), the date, the versions and
// the user's address line.

#include <vector>

#include "app/core/shortcut_list.h"
#include "base/ui/report/report.h"

class TShortCutReport {
 public:
  // Rows: the dialog's list (kept by reference).
  explicit TShortCutReport(const std::vector<zephra::TSCListItem>& rows);
  TShortCutReport(const TShortCutReport&) = delete;
  TShortCutReport& operator=(const TShortCutReport&) = delete;
  // Lays the report out.
  void Prepare() { report_.Prepare(); }
  zephra::report::TReport& Report() { return report_; }

 private:
  const std::vector<zephra::TSCListItem>& rows_;
  zephra::report::TReport report_;
  zephra::report::TUserDataset dataset_;
};
