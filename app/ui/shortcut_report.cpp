/*
 * Prints the shortcut list by joining a fixed page template to callbacks. The dataset walks the
 * caller's vector and hands out one row at a time for the data band, while other names go to
 * ShortCutReportValue. The constructor does all the wiring.
 */
#include "app/ui/shortcut_report.h"

namespace {

// The dataset fields in square brackets are the names OnValue compares, so a renamed field has to
// change in both places.
constexpr char kTemplate[] = R"(<Report name="Shortcuts">
<Page name="Page1">
  <Band kind="ReportTitle" name="Title" height="2.4cm">
    <Memo name="MemoTitle" width="17cm" height="1cm" size="16" bold="1">[ShortCuts]</Memo>
    <Memo name="MemoHeadBezeichnung" top="1.5cm" width="10cm" height="0.8cm" bold="1">[Bezeichnung]</Memo>
    <Memo name="MemoHeadShortCut" left="10.5cm" top="1.5cm" width="6.5cm" height="0.8cm" bold="1">[ShortCut]</Memo>
    <Line name="LineHead" top="2.35cm" width="17cm" height="0cm"/>
  </Band>
  <Band kind="MasterData" name="Rows" dataset="UDS_ShortCut" height="0.75cm">
    <Memo name="MemoBezeichnung" width="10cm" height="0.75cm" valign="center">[UDS_ShortCut.Bezeichnung]</Memo>
    <Memo name="MemoKuerzel" left="10.5cm" width="6.5cm" height="0.75cm" valign="center">[UDS_ShortCut.Kuerzel]</Memo>
  </Band>
  <Band kind="PageFooter" name="Foot" height="1.8cm">
    <Line name="LineFoot" width="17cm" height="0cm"/>
    <Memo name="MemoAddress" top="0.2cm" width="11.5cm" height="1.6cm" size="8">[AddressLine]</Memo>
    <Memo name="MemoVersion" left="11.5cm" top="0.2cm" width="5.5cm" height="0.6cm" size="8" align="right">[Version]</Memo>
    <Memo name="MemoToday" left="11.5cm" top="0.8cm" width="5.5cm" height="0.6cm" size="8" align="right">[Today]</Memo>
  </Band>
</Page>
</Report>
)";

}  // namespace

// The callbacks capture this and rows_ is a reference, so the caller's vector has to outlive the
// report.
TShortCutReport::TShortCutReport(const std::vector<zephra::TSCListItem>& rows) : rows_(rows) {
  report_.LoadFromXml(kTemplate, "shortcut list");
  // RecNo counts from 0: three rows give records 0 to 2 and the end at 3; an empty list ends at
  // once.
  dataset_.OnEof = [this] { return dataset_.RecNo() >= static_cast<int>(rows_.size()); };
  dataset_.OnValue = [this](const std::string& field) -> zephra::report::TReportValue {
    const zephra::TSCListItem& row = rows_.at(dataset_.RecNo());
    if (field == "Bezeichnung") return row.Description;
    if (field == "Kuerzel") return row.Key;
    return {};
  };
  report_.AddDataset("UDS_ShortCut", dataset_);
  report_.OnGetValue = [](const std::string& name,
                          const zephra::report::TPrintContext&) -> zephra::report::TReportValue {
    return zephra::ShortCutReportValue(name);
  };
}
