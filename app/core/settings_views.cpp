/*
 * Brings the open fan views into line with changed settings: they take the units, and fixed
 * operating points are set or computed again.
 */
#include "app/core/settings_views.h"

#include "app/core/settings.h"
#include "app/core/view_tabs.h"
#include "project/model/project.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

void SetUnitKeepingPosition(IFanView& view, bool setPoint, bool storePoint) {
  TProjectItem* position = view.MyPI();
  // Read before SetUnit, since the calls below may mark the position as changed; only one that was
  // clean here gets its mark removed at the end.
  const bool asStored = position != nullptr && !position->FDirty;
  view.SetUnit();
  if (setPoint && view.Request().Arretiert) {
    view.SetOPPoint();
    if (asStored && storePoint) view.SaveProjectOPData();
  }
  if (!asStored) return;
  position->SetDirty(false);
  view.SetShortButtons();
}

void ApplySettingsToViews(const TSettingsChanges& changes, const TViewTabs& tabs) {
  tabs.ForEachView([&](IFanView& view) {
    if (changes.ChartMask) view.ResizePanels();
    SetUnitKeepingPosition(view, true, true);
  });
}

void ApplyProductSelectionToViews(const TViewTabs& tabs) {
  IFanView* view = tabs.GetActiveViewer();
  if (view != nullptr && view->Request().Arretiert) view->CalcOP();
}

}  // namespace zephra
