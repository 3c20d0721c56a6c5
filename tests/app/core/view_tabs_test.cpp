/*
 * Checks how the tab strip adds, activates, captions, closes and frees its view pages. The
 * expected order is the compare page at 0, the project page at 1, views from 2 on and " more "
 * last, so with n views " more " stands at 2 + n. The tests drive f.tabs directly and read the
 * outcome from the fixture's fake views, its browser, its count of views made and its hand-moved
 * clock f.now. When DaraVaveOn is set, choosing " more " or closing the last view runs the
 * RunDaraVave callback, and a false result leads to a new view.
 */
#include "app/core/view_tabs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/globals.h"
#include "project/model/project.h"
#include "tests/support/fake_view_fixture.h"

namespace zephra::test {
namespace {

class ViewTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive a single test, so they are reset on both sides; otherwise a test that
    // turns DaraVaveOn on would change the next one.
    ResetGlobals();
    Globals().DaraVaveOn = false;
  }
  void TearDown() override { ResetGlobals(); }
  TabsFixture f;
};

TEST_F(ViewTabsTest, NewTabsStandBeforeMoreWithTheirCaption) {
  f.tabs.NewViewerTab(true);
  f.tabs.NewViewerTab(false);
  EXPECT_EQ(f.Captions(),
            (std::vector<std::string>{kCompareCaption, kProjectCaption, kNewViewCaption,
                                      kNewViewCaption, kMoreCaption}));
  // Passing false still makes the new page the active one; it only leaves out the Show call.
  EXPECT_EQ(f.tabs.ActivePage(), 3);
  EXPECT_EQ(f.View(2).Count("Show"), 1);
  EXPECT_EQ(f.View(3).Count("Show"), 0);
  EXPECT_EQ(f.tabs.GetActiveViewer(), &f.View(3));
  f.tabs.ActivatePage(kProjectPage);
  EXPECT_EQ(f.tabs.GetActiveViewer(), nullptr);
}

TEST_F(ViewTabsTest, EveryNewViewIsConnectedBeforeItShows) {
  std::vector<std::string> made;
  f.tabs.ViewMade = [&](IFanView& view) {
    // Records how many calls the view had received when ViewMade ran, so "0" proves the callback
    // comes first.
    made.push_back(std::to_string(static_cast<FakeView&>(view).calls.size()));
    f.tabs.SetCaption(f.tabs.IndexOfView(&view), "connected");
  };
  f.tabs.NewViewerTab(true);
  EXPECT_EQ(made, std::vector<std::string>{"0"});  // before Show
  EXPECT_EQ(f.tabs.Page(2).Caption, "connected");
  EXPECT_EQ(f.View(2).Count("Show"), 1);
}

TEST_F(ViewTabsTest, NoTabClosesWithinTheFirstSecondAfterAnyViewTabWasMade) {
  f.tabs.NewViewerTab(true);
  f.now += 5000;
  f.tabs.NewViewerTab(true);
  f.now += 999;
  // The wait runs from the newest view tab: page 2 is 5999 ms old here but still refuses, because
  // page 3 is only 999 ms old. At exactly 1000 ms closing is allowed.
  EXPECT_FALSE(f.tabs.ViewerTabCanClose(2));
  EXPECT_FALSE(f.tabs.CloseTab(2));
  EXPECT_EQ(f.tabs.ViewCount(), 2);
  f.now += 1;
  EXPECT_TRUE(f.tabs.CloseTab(2));
  EXPECT_EQ(f.tabs.ViewCount(), 1);
  // Fixed tabs and " more " never close.
  EXPECT_FALSE(f.tabs.CloseTab(kProjectPage));
  EXPECT_FALSE(f.tabs.CloseTab(f.tabs.MorePage()));
}

TEST_F(ViewTabsTest, ClosingTheRightmostActivatesItsLeftNeighbour) {
  f.tabs.NewViewerTab(true);
  IFanView& second = f.tabs.NewViewerTab(true);
  IFanView& third = f.tabs.NewViewerTab(true);
  (void)third;
  f.now += 2000;
  ASSERT_TRUE(f.tabs.CloseTab(4));
  EXPECT_EQ(f.tabs.ActivePage(), 3);
  EXPECT_EQ(f.tabs.GetActiveViewer(), &second);
  EXPECT_FALSE(f.tabs.LastClose());
  // Still three: no replacement is made while other views remain.
  EXPECT_EQ(f.made, 3);
}

TEST_F(ViewTabsTest, ClosingTheLastViewOpensANewOneAndTheSearchWhenItIsOn) {
  Globals().DaraVaveOn = true;
  int searches = 0;
  // The comma expression counts the run and then returns false, which stands for a search that
  // opened no fan.
  f.tabs.RunDaraVave = [&] { return ++searches, false; };
  f.tabs.NewViewerTab(true);
  f.now += 2000;
  ASSERT_TRUE(f.tabs.CloseTab(2));
  EXPECT_EQ(f.tabs.ViewCount(), 1);
  EXPECT_EQ(f.tabs.ActivePage(), 2);
  EXPECT_EQ(f.made, 2);
  EXPECT_EQ(searches, 1);
}

// " more " with the wizard off opens a view; with it on the wizard's fans open, and a
// wizard closed without one leaves a new, empty view, from a view as from the project page.
TEST_F(ViewTabsTest, ChoosingMoreOpensAViewUnlessTheSearchOpenedFans) {
  f.tabs.NewViewerTab(true);
  f.tabs.SetActivePage(f.tabs.MorePage());
  EXPECT_EQ(f.tabs.ViewCount(), 2);  // search off: a new view

  Globals().DaraVaveOn = true;
  // True reports that fans were opened, so the tabs add no view themselves; this stub opens none,
  // hence the count stays at 2.
  f.tabs.RunDaraVave = [] { return true; };
  f.tabs.SetActivePage(f.tabs.MorePage());
  EXPECT_EQ(f.tabs.ViewCount(), 2);
  f.tabs.RunDaraVave = [] { return false; };  // cancelled
  int views = f.tabs.ViewCount();
  for (const int from : {2, kProjectPage}) {
    SCOPED_TRACE(from);
    f.tabs.SetActivePage(from);
    f.tabs.SetActivePage(f.tabs.MorePage());
    // The expected count carries over between the rounds: 3 after starting from the view, 4 after
    // starting from the project page.
    EXPECT_EQ(f.tabs.ViewCount(), ++views);
    EXPECT_EQ(f.tabs.ActivePage(), f.tabs.MorePage() - 1) << "the new view";
  }
}

TEST_F(ViewTabsTest, ChangingToAViewSelectsItsFanInTheBrowser) {
  FakeView& view = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  view.fan.vTyp = "RX 400";
  view.fan.MainCat = 2;
  view.request.MainFilter.Frequency = "60Hz";
  view.grid.FreeWidth = 1200;
  f.tabs.ActivatePage(kProjectPage);
  f.tabs.SetActivePage(2);
  // The selection is put together from three sources: type and category from the fan, frequency
  // from the request and free width from the grid. The size is asserted first because the lines
  // below index element 0.
  ASSERT_EQ(f.browser.selections.size(), 1u);
  EXPECT_EQ(f.browser.selections[0].vTyp, "RX 400");
  EXPECT_EQ(f.browser.selections[0].MainCat, 2);
  EXPECT_EQ(f.browser.selections[0].MainFilter.Frequency, "60Hz");
  EXPECT_EQ(f.browser.selections[0].FGData.FreeWidth, 1200);
  EXPECT_EQ(f.browser.autoSelect, (std::vector<bool>{true, false}));
}

TEST_F(ViewTabsTest, CloseAllKeepsTheFirstView) {
  IFanView& first = f.tabs.NewViewerTab(true);
  f.tabs.NewViewerTab(true);
  f.tabs.NewViewerTab(true);
  // The clock has not moved since the views were made, so CloseAll is not held back by the
  // one-second wait that CloseTab keeps.
  f.tabs.CloseAll();
  EXPECT_EQ(f.tabs.ViewCount(), 1);
  EXPECT_EQ(f.tabs.GetActiveViewer(), &first);
  EXPECT_EQ(f.tabs.Page(f.tabs.MorePage()).Tag, kTagMore);
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the pages and pass over " more " both ways.
TEST_F(ViewTabsTest, NeighbourPagesPassOverMore) {
  f.tabs.NewViewerTab(true);
  f.tabs.NewViewerTab(true);  // compare, project, view, view, more
  const int more = f.tabs.MorePage();
  ASSERT_EQ(more, 4);
  std::vector<int> forward{0}, backward{0};
  // Each step starts from the page reached before, so five steps after the initial 0 give six
  // entries and include the wrap past " more " at 4.
  for (int i = 0; i < 5; ++i) forward.push_back(f.tabs.NeighbourPage(forward.back(), 1));
  for (int i = 0; i < 5; ++i) backward.push_back(f.tabs.NeighbourPage(backward.back(), -1));
  EXPECT_EQ(forward, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(backward, (std::vector<int>{0, 3, 2, 1, 0, 3}));
  EXPECT_EQ(f.tabs.NeighbourPage(more, 1), 0);
}

// The page control reports a new current page whenever one goes, as Qt's tab widget
// does while the close deletes the views.
class ReportingMirror : public TViewTabs::IMirror {
 public:
  explicit ReportingMirror(TViewTabs& tabs) : tabs_(tabs) {}
  void PageInserted(int) override {}
  void PageRemoved(int index) override {
    // Calls back into the tabs in the middle of a removal. The index is clamped to the pages left:
    // once the last view at page 2 is gone and three pages remain, min(2, 2) = 2 is " more ",
    // which would normally open a view or run the search.
    tabs_.SetActivePage(std::min(index, tabs_.PageCount() - 1));
  }
  void ActivePageSet(int) override {}
  void CaptionSet(int) override {}

 private:
  TViewTabs& tabs_;
};

TEST_F(ViewTabsTest, FreeingTheViewsAtTheCloseOpensNeitherAViewNorTheSearch) {
  Globals().DaraVaveOn = true;
  int searches = 0;
  f.tabs.RunDaraVave = [&] { return ++searches, false; };
  f.tabs.NewViewerTab(true);
  f.tabs.NewViewerTab(true);
  ReportingMirror mirror(f.tabs);
  f.tabs.SetMirror(&mirror);
  f.tabs.FreeViews();
  // The mirror is a local while the tabs belong to the fixture, so it is detached before it goes
  // out of scope and before the page change below.
  f.tabs.SetMirror(nullptr);
  EXPECT_EQ(searches, 0);
  EXPECT_EQ(f.made, 2);
  EXPECT_EQ(f.tabs.ViewCount(), 0);
  // Nothing reopens afterwards either.
  f.tabs.SetActivePage(f.tabs.MorePage());
  EXPECT_EQ(searches, 0);
  EXPECT_EQ(f.tabs.ViewCount(), 0);
}

struct CaptionCase {
  const char* name;
  const char* type;  // empty: no fan loaded
  int fanCount;
  // Chooses the number in the caption of a view without a fan: the page index when false, the
  // count of views when true.
  bool allPositions;
  const char* caption;
};

class UnlinkedCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(UnlinkedCaptionTest, CaptionAfterTheRemoval) {
  TabsFixture f;
  f.tabs.NewViewerTab(true);
  f.tabs.NewViewerTab(true);
  // With two views the last one stands at page 3, so page index (3) and view count (2) differ and
  // the two numbering cases can be told apart.
  FakeView& view = f.View(3);
  view.fan.vTyp = view.fan.vTypAnzeige = GetParam().type;
  view.request.FanCount = GetParam().fanCount;
  EXPECT_EQ(f.tabs.UnlinkedCaption(3, GetParam().allPositions), GetParam().caption);
}

// The spaces around the captions are part of the expected text. The case names become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlinkedCaptionTest,
    ::testing::Values(CaptionCase{"OneFan", "RX 400", 1, false, "  RX 400   "},
                      CaptionCase{"TwoFans", "RX 400", 2, false, "  2x RX 400   "},
                      CaptionCase{"NoFanPageIndex", "", 1, false, " Fan 3   "},
                      CaptionCase{"NoFanAllPositionsCountsViews", "", 1, true, " Fan 2   "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zephra::test
