#include "app/core/settings_views.h"

#include "app/core/settings.h"
#include "app/core/view_tabs.h"
#include "project/model/project.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

void ApplySettingsToViews(const TSettingsChanges& changes, const TViewTabs& tabs) {
  tabs.ForEachView([&](IFanView& view) {
    if (changes.ChartMask) view.ResizePanels();
    // A position the view shows as it stands takes the point computed anew (new units or
    // density); one whose view holds changes not written into it (another point) keeps
    // its own.
    const TProjectItem* position = view.MyPI();
    const bool asStored = position != nullptr && !position->FDirty;
    view.SetUnit();
    if (!view.Request().Arretiert) return;
    view.SetOPPoint();
    if (!asStored) return;
    // Written into the position as it is shown: the position holds what the view shows, so
    // "Overwrite in Project" that the new point's figures brought up goes again.
    view.SaveProjectOPData();
    view.SetShortButtons();
  });
}

void ApplyProductSelectionToViews(const TViewTabs& tabs) {
  IFanView* view = tabs.GetActiveViewer();
  if (view != nullptr && view->Request().Arretiert) view->CalcOP();
}

}  // namespace zephra
