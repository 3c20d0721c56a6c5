/*
 * Checks which calls reach open views after settings or the product selection change. Fake views
 * record the calls by name, so the tests compare their order too.
 */
#include "app/core/settings_views.h"

#include <gtest/gtest.h>

#include "app/core/settings.h"
#include "project/model/project.h"
#include "tests/support/fake_view_fixture.h"

namespace zephra {
namespace {

TEST(SettingsViews, OnlyAChangedChartMaskResizesAndFixedPointsAreSetAgain) {
  test::TabsFixture f;
  // The tabs hand out the base view type; the cast reaches the recorded calls.
  auto& loose = static_cast<test::FakeView&>(f.tabs.NewViewerTab(true));
  auto& fixed = static_cast<test::FakeView&>(f.tabs.NewViewerTab(true));
  fixed.request.Arretiert = true;
  // Drops what opening the tabs recorded.
  loose.calls.clear();
  fixed.calls.clear();
  TSettingsChanges none;
  ApplySettingsToViews(none, f.tabs);
  EXPECT_EQ(loose.calls, (std::vector<std::string>{"SetUnit"}));
  EXPECT_EQ(fixed.calls, (std::vector<std::string>{"SetUnit", "SetOPPoint"}));

  TProjectItem position;
  fixed.pi = &position;
  loose.calls.clear();
  fixed.calls.clear();
  TSettingsChanges charts;
  // A changed chart mask puts ResizePanels first, and the fixed view, now with a position, also
  // saves its point there.
  charts.ChartMask = true;
  ApplySettingsToViews(charts, f.tabs);
  EXPECT_EQ(loose.calls, (std::vector<std::string>{"ResizePanels", "SetUnit"}));
  EXPECT_EQ(fixed.calls, (std::vector<std::string>{"ResizePanels", "SetUnit", "SetOPPoint",
                                                   "SaveProjectOPData", "SetShortButtons"}));

  // a position whose view holds changes not written into it keeps its own point
  position.SetDirty(true);
  fixed.calls.clear();
  ApplySettingsToViews(none, f.tabs);
  EXPECT_EQ(fixed.calls, (std::vector<std::string>{"SetUnit", "SetOPPoint"}));

  fixed.calls.clear();
  ApplyProductSelectionToViews(f.tabs);  // the fixed view is the active one
  EXPECT_EQ(fixed.calls, (std::vector<std::string>{"CalcOP"}));
  // The position is destroyed before the tabs, which must not keep a pointer to it.
  fixed.pi = nullptr;
}

}  // namespace
}  // namespace zephra
