#pragma once

// What the fan views do after the shell dialogs changed the program-wide settings.

namespace zephra {

struct TSettingsChanges;
class TViewTabs;

// After "Ok" in the settings: every view lays out its chart panels again when the
// chart switches changed, takes the units, and a view with a fixed operating point
// sets it again and, when linked to a project position, stores it there.
void ApplySettingsToViews(const TSettingsChanges& changes, const TViewTabs& tabs);

// After the product selection: the active view with a fixed operating point computes
// it again.
void ApplyProductSelectionToViews(const TViewTabs& tabs);

}  // namespace zephra
