#pragma once

// What the fan views do after the shell dialogs changed the program-wide settings.

namespace zephra {

struct TSettingsChanges;
class IFanView;
class TViewTabs;

// The view takes the program's units and, with `setPoint`, sets its fixed operating point
// again. A position the view shows as stored takes that point (`storePoint`) and stays
// unchanged: the same figures in other units are no change of the user's, so no
// "Overwrite in Project" and no question at the close come of them. A position whose view
// holds changes not written into it keeps its own point and its mark.
void SetUnitKeepingPosition(IFanView& view, bool setPoint, bool storePoint);

// After "Ok" in the settings: every view lays out its chart panels again when the
// chart switches changed, takes the units, and a view with a fixed operating point
// sets it again and, when linked to a project position, stores it there.
void ApplySettingsToViews(const TSettingsChanges& changes, const TViewTabs& tabs);

// After the product selection: the active view with a fixed operating point computes
// it again.
void ApplyProductSelectionToViews(const TViewTabs& tabs);

}  // namespace zephra
