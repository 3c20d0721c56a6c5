#include "app/core/settings_views.h"

#include "app/core/settings.h"
#include "app/core/view_tabs.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

void ApplySettingsToViews(const TSettingsChanges& changes, const TViewTabs& tabs) {
  tabs.ForEachView([&](IFanView& view) {
    if (changes.ChartMask) view.ResizePanels();
    view.SetUnit();
    if (!view.Request().Arretiert) return;
    view.SetOPPoint();
    if (view.MyPI() != nullptr) view.SaveProjectOPData();
  });
}

void ApplyProductSelectionToViews(const TViewTabs& tabs) {
  IFanView* view = tabs.GetActiveViewer();
  if (view != nullptr && view->Request().Arretiert) view->CalcOP();
}

}  // namespace zephra
