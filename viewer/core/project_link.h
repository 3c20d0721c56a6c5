#pragma once

// A fan view and its project position: "Add to Project" makes a new position of the
// view, "Overwrite in Project" writes the view into its linked position again, and a
// position opened from the project is loaded back into a view. What moves is the
// variant with its fan articles and accessories, the search record, the discount, the
// note and, when the point is fixed, the operating points.

#include <string>

namespace zephra {

// The question before a view with changes its position does not hold closes (the text
// key): %1 the fan (TFanViewer::FanName), %2 the position's text.
extern const char* const kViewChangesNotStored;

class IPrompts;
class TFanViewer;
class TVariante;

// "Add to Project": asks for the position text ("Set later": empty); cancel changes
// nothing. The previously linked position keeps its data; the new one is linked,
// selected, written (SaveProjectData) and the project tab shown. False when cancelled
// or the view has no project.
bool AddToProject(TFanViewer& viewer, IPrompts& prompts);
// "Overwrite in Project": writes into the linked position; without one (never linked,
// or the position left the project) acts as "Add to Project".
bool OverwriteInProject(TFanViewer& viewer, IPrompts& prompts);

// Before the view closes: when its linked position has changes not written into it, asks,
// naming the fan and the position, whether to write them ("Overwrite in Project"), to drop them
// ("Verwerfen") or to keep the view (cancel, false). True without a linked position or changes.
bool CanDropViewChanges(TFanViewer& viewer, IPrompts& prompts);

// Writes the whole view into the linked position; nothing without one.
void SaveProjectData(TFanViewer& viewer);
// The view as "Overwrite in Project" would write it into its linked position, in the
// project file's form; empty without a link.
std::string ViewAsPosition(TFanViewer& viewer);
// Whether the linked position holds the view of that form (ViewAsPosition).
bool PositionHoldsView(TFanViewer& viewer, const std::string& viewForm);
// Writes only the operating points into the linked position and clears its changed
// flags.
void SaveProjectOPData(TFanViewer& viewer);
// Loads the linked position into the view (the position's fan is loaded already):
// search record, targets (fixed when the position holds its point, fArretiert), fan
// count, discount, variant, fan article (whose quantity becomes the offer quantity),
// accessories (a V-belt drive with its design) and note; nothing without a link.
void LoadDataFromProject(TFanViewer& viewer);

// After the view's fan was loaded anew (a change of units), the variant it showed is
// chosen again with its offer: the quantities and marks of its fan articles and
// accessories, its special and own articles, and with keepDrive (the load kept the speed
// and shaft power per fan) the V-belt drive designed. `shown` is a copy of that variant
// taken before the load; a variant the fan no longer lists leaves the load's choice.
void KeepVariantAfterReload(TFanViewer& viewer, const TVariante& shown, bool keepDrive);

}  // namespace zephra
