#pragma once

// The label export's records: the nameplate data of the fan a view shows, of a project
// position, and the export's flow for what the main window shows (a fan view, the
// project tab, or neither).

#include <functional>

namespace zephra {

class IFanView;
class TFanListItem;
class TFanViewer;
class TListOfFans;
class TPrintNameplate;
class TProject;
class TProjectItem;
struct TNPData;

// FillNPDataFromViewer: position text of the linked position, the variant's count,
// designation, weight and article number (the chosen fan article's number instead
// when there is one), the fixed-point flag, the air density, the catalogue fan's
// voltage and motor type, the main operating point and the variant's nominal data.
// A catalogue fan shown without a variant gives the engine's fan count and type name
// and no weight, article number or nominal data. False, leaving Data alone, when the
// view shows no catalogue fan.
bool FillNPDataFromViewer(TNPData& Data, const TFanViewer& Viewer);
// FillNPDataFromProjectItem: the same fields from a position and its catalogue type.
void FillNPDataFromProjectItem(TNPData& Data, const TProjectItem& Item, const TFanListItem& Fan);

// What the label export (F3) works on.
struct TLabelExportContext {
  const IFanView* ActiveView = nullptr;  // the active fan view, null on other tabs
  bool ProjectTab = false;               // the project tab is shown
  const TProject* Project = nullptr;
  const TListOfFans* Fans = nullptr;  // the catalogue the positions are looked up in
};

// The export's flow on the dialog: a view with a fan in the single-fan mode with its
// data; else on the project tab with positions the project mode, one record after the
// other for every selected fan or air-curtain position whose series and type are in
// the catalogue, until the user cancels; else the order-number mode on an empty
// record. ShowModal shows the dialog and answers its modal result.
void RunLabelExport(TPrintNameplate& Dialog, const TLabelExportContext& Context,
                    const std::function<int()>& ShowModal);

}  // namespace zephra
