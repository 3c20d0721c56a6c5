#include "app/core/fan_opener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/globals.h"
#include "base/prompts.h"
#include "project/model/project.h"
#include "tests/support/fake_view_fixture.h"

namespace zephra::test {
namespace {

TFindFanWith Record(const std::string& type) {
  TFindFanWith with;
  InitFindFanWith(with);
  with.vTyp = type;
  with.MainCat = 1;
  with.FanCount = 1;
  with.OPVol = 5000;
  with.OPdp = 300;
  with.Arretiert = true;
  return with;
}

class FanOpenerTest : public ::testing::Test {
 protected:
  FanOpenerTest() : opener(f.tabs, f.browser, prompts, Services()) {
    ResetGlobals();
    f.browser.known = {"RX 400", "RX 500", "BD 630"};
    opener.SetProject(&project);
  }
  ~FanOpenerTest() override { ResetGlobals(); }

  TOpenerServices Services() {
    TOpenerServices services;
    services.NewProgress = [this](int steps) {
      auto progress = std::make_unique<SilentProgress>();
      progress->SetSteps(steps);
      ++progressWindows;
      return progress;
    };
    services.BlockMouseInput = [this]() -> std::shared_ptr<void> {
      ++blocks;
      busyWhileBlocked = Globals().BusyFlag;
      return std::make_shared<int>(0);
    };
    return services;
  }
  FakeView& View(int page) { return f.View(page); }

  TabsFixture f;
  ScriptedPrompts prompts;
  TProject project;
  TFanOpener opener;
  int progressWindows = 0;
  int blocks = 0;
  bool busyWhileBlocked = false;
};

TEST_F(FanOpenerTest, ChosenFansOpenInOrderAndTheUnknownOneIsNamed) {
  opener.OpenSearchResults({Record("RX 400"), Record("XX 999"), Record("RX 500")});
  ASSERT_EQ(f.tabs.ViewCount(), 2);
  EXPECT_EQ(View(2).fan.vTyp, "RX 400");
  EXPECT_EQ(View(3).fan.vTyp, "RX 500");
  EXPECT_TRUE(View(2).request.DirectLoad);
  EXPECT_TRUE(View(2).request.Arretiert);
  EXPECT_EQ(View(2).request.LastOP.X, 5000);
  EXPECT_EQ(View(2).Count("Show"), 1);
  EXPECT_EQ(View(3).Count("Show"), 1);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].Text.find("\rXX 999"), std::string::npos);
  EXPECT_EQ(opener.NotOpened(), std::vector<std::string>{"XX 999"});
  EXPECT_EQ(blocks, 1);
  EXPECT_TRUE(busyWhileBlocked);
  EXPECT_FALSE(Globals().BusyFlag);
}

// The empty view of the start (or of " more ") takes the first chosen fan; a view that
// shows a fan or a project position is never taken.
TEST_F(FanOpenerTest, FirstChosenFanGoesIntoTheViewThatShowsNoFan) {
  FakeView& shown = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  shown.fan.vTyp = "RX 500";
  FakeView& linked = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  TProjectItem position;
  linked.pi = &position;
  IFanView& empty = f.tabs.NewViewerTab(true);
  f.tabs.ActivatePage(2);
  opener.OpenSearchResults({Record("RX 400"), Record("BD 630")});
  ASSERT_EQ(f.tabs.ViewCount(), 4);
  EXPECT_EQ(View(4).fan.vTyp, "RX 400");
  EXPECT_EQ(f.tabs.GetATSViewer(4), &empty);
  EXPECT_EQ(View(5).fan.vTyp, "BD 630");
  EXPECT_EQ(View(2).fan.vTyp, "RX 500");
  EXPECT_EQ(f.tabs.ActivePage(), 5);
}

// A belt-driven fan lists its motors only at a fixed point: the wizard's and the expert
// search's records fix their point once the fan is loaded and load it again there, where
// the record's article (else its motor) is chosen.
TEST_F(FanOpenerTest, BeltDriveRecordKeepsItsArticleAndMotorAndFixesThePoint) {
  const std::pair<const char*, void (TFanOpener::*)(const std::vector<TFindFanWith>&)> loops[] = {
      {"DaraVave", &TFanOpener::OpenSearchResults}, {"DodUrir", &TFanOpener::OpenExpertResults}};
  for (const auto& [name, open] : loops) {
    SCOPED_TRACE(name);
    TFindFanWith with = Record("BD 630");
    with.isBeltDrive = true;
    with.ArtNo = "A-200";
    with.MotSize = "132M";
    with.MotPol = "4";
    with.MotPow = 7.5;
    (opener.*open)({with});
    auto& view = static_cast<FakeView&>(*f.tabs.GetActiveViewer());
    EXPECT_TRUE(view.request.Arretiert);
    EXPECT_EQ(view.request.FindArtNo, "A-200");
    EXPECT_EQ(view.request.LastRTMot.Baugroesse, "132M");
    EXPECT_EQ(view.request.LastRTMot.Polzahl, "4");
    EXPECT_EQ(view.request.LastRTMot.PNenn, 7.5);
    EXPECT_EQ(view.request.OPVol, 5000);
    EXPECT_EQ(view.request.OPdp, 300);
    const auto at = [&](const char* call) {
      return std::find(view.calls.begin(), view.calls.end(), call) - view.calls.begin();
    };
    EXPECT_LT(at("SelFan BD 630"), at("SetOPPoint")) << "the point set after the fan was loaded";
    EXPECT_EQ(view.Count("SetOPPoint"), 1);
    EXPECT_EQ(view.Count("SelectVariant"), 0);
  }
}

TEST_F(FanOpenerTest, DirectDriveRecordSelectsTheVariantOfItsMotor) {
  TFindFanWith with = Record("RX 400");
  with.MotorID = 12;
  with.MotSize = "90L";
  with.MotPol = "2";
  with.MotPow = 2.2;
  opener.OpenSearchResults({with});
  EXPECT_EQ(View(2).selected.MotSize, "90L");
  EXPECT_EQ(View(2).selected.MotPow, 2.2);
}

// Whether a record's point is fixed is what the record says, never its figures: a point
// at 0 Pa or at no airflow is fixed like any other; the air-curtain page's rows carry
// none, and their view fixes no target of zero flow and zero pressure.
struct TRecordPoint {
  const char* Name;
  double Vol, dp;
  bool Given;
};

void PrintTo(const TRecordPoint& c, std::ostream* os) { *os << c.Name; }

class FanOpenerPointTest : public FanOpenerTest,
                           public ::testing::WithParamInterface<TRecordPoint> {};

TEST_P(FanOpenerPointTest, SearchAndLinkedFanFixThePointTheRecordGives) {
  const TRecordPoint& c = GetParam();
  TFindFanWith with = Record("RX 400");
  with.OPVol = c.Vol;
  with.OPdp = c.dp;
  with.Arretiert = c.Given;
  opener.OpenSearchResults({with});
  opener.OpenLinkedFan(with);
  ASSERT_EQ(f.tabs.ViewCount(), 2);
  for (int page : {2, 3}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(View(page).fan.vTyp, "RX 400");
    EXPECT_EQ(View(page).request.Arretiert, c.Given);
    EXPECT_EQ(View(page).request.LastOP.X, c.Vol);
    EXPECT_EQ(View(page).request.LastOP.Y, c.dp);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, FanOpenerPointTest,
                         ::testing::Values(TRecordPoint{"TypedPoint", 5000, 300, true},
                                           TRecordPoint{"ZeroPascal", 6000, 0, true},
                                           TRecordPoint{"NoAirflow", 0, 500, true},
                                           TRecordPoint{"AirCurtainWithoutPoint", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Rows of the expert search, the direct search and the cross reference whose type the
// browser cannot select (a category the product selection hides) are named after the
// loop, as the wizard's; no empty view is left for them, the other rows open, and the
// browser shows the active view's fan again.
TEST_F(FanOpenerTest, RowsTheBrowserCannotSelectAreNamed) {
  const std::pair<const char*, std::function<void(const TFindFanWith&)>> sources[] = {
      {"DodUrir",
       [&](const TFindFanWith& row) {
         opener.OpenExpertResults({Record("RX 400"), row});
       }},
      {"ZadadoRadi",
       [&](const TFindFanWith& row) {
         opener.OpenDirectResults({row, Record("RX 500")});
       }},
      {"CrossReference", [&](const TFindFanWith& row) { opener.OpenCrossReference(row); }}};
  int views = 0;
  for (const auto& [name, open] : sources) {
    SCOPED_TRACE(name);
    prompts.Clear();
    open(Record("XX 999"));
    views += name == std::string("CrossReference") ? 0 : 1;
    EXPECT_EQ(f.tabs.ViewCount(), views);
    EXPECT_EQ(opener.NotOpened(), std::vector<std::string>{"XX 999"});
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].Text.find("\rXX 999"), std::string::npos);
    EXPECT_EQ(f.browser.selections.back().vTyp, f.tabs.GetActiveViewer()->SelFan()->vTyp);
  }
}

// A linked fan and a project position (opened, or opened for its partial-load points)
// whose type the browser cannot select are named as the search rows are: no empty view is
// made for them, the position keeps its points, and the browser shows the active view's
// fan again.
TEST_F(FanOpenerTest, LinkedAndProjectFansTheBrowserCannotSelectAreNamed) {
  const auto position = [&](const TFindFanWith& with) {
    TProjectItem& item = project.NewPI();
    item.FFW = with;
    return item.ID();
  };
  const std::pair<const char*, std::function<void(const TFindFanWith&)>> sources[] = {
      {"LinkedFan", [&](const TFindFanWith& with) { opener.OpenLinkedFan(with); }},
      {"ProjectFan", [&](const TFindFanWith& with) { opener.OpenProjectFan(position(with)); }},
      {"ProjectFanOPs",
       [&](const TFindFanWith& with) { opener.EditProjectFanOPs(position(with)); }}};
  opener.OpenSearchResults({Record("RX 400")});
  ASSERT_EQ(f.tabs.ViewCount(), 1);
  for (const auto& [name, open] : sources) {
    SCOPED_TRACE(name);
    prompts.Clear();
    open(Record("XX 999"));
    EXPECT_EQ(f.tabs.ViewCount(), 1);
    EXPECT_EQ(View(2).Count("EditAddOPs"), 0);
    EXPECT_EQ(opener.NotOpened(), std::vector<std::string>{"XX 999"});
    const std::vector<ScriptedPrompts::TRecord> messages = prompts.Messages();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(!messages.empty() && messages[0].Text.find("\rXX 999") != std::string::npos);
    EXPECT_EQ(f.browser.selections.back().vTyp, "RX 400");
  }
}

// Archived types stay closed while they are hidden.
TEST_F(FanOpenerTest, ArchivedLinkedFanStaysClosedWhileHidden) {
  TFindFanWith with = Record("RX 400");
  with.Archiv = true;
  opener.OpenLinkedFan(with);
  EXPECT_EQ(f.tabs.ViewCount(), 0);
  Globals().Show_Archiv = true;
  opener.OpenLinkedFan(with);
  EXPECT_EQ(f.tabs.ViewCount(), 1);
}

TEST_F(FanOpenerTest, ExpertRowsTakeTheFiftyHertzFilterForTwoFrequencies) {
  TFindFanWith row = Record("RX 400");
  row.MainFilter.Frequency = "50/60Hz";
  row.MainFilter.Phase = "1;3";
  row.ArtNo = "A-100";
  opener.OpenExpertResults({row});
  EXPECT_EQ(f.browser.selections.back().MainFilter.Frequency, "50Hz");
  EXPECT_EQ(f.browser.selections.back().MainFilter.Phase, "");
  EXPECT_TRUE(View(2).request.Arretiert);
  EXPECT_EQ(View(2).selected.ArtNo, "A-100");
}

TEST_F(FanOpenerTest, AProjectPositionOpensOnceAndThenActivatesItsTab) {
  TProjectItem& item = project.NewPI();
  item.FFW = Record("RX 400");
  item.FPosition = "Pos 1";
  opener.OpenProjectFan(item.ID());
  ASSERT_EQ(f.tabs.ViewCount(), 1);
  EXPECT_EQ(View(2).pi, &item);
  EXPECT_EQ(View(2).Count("LoadDataFromProject"), 1);
  EXPECT_EQ(f.tabs.Page(2).Caption, "Pos 1   ");
  f.tabs.NewViewerTab(true);
  opener.OpenProjectFan(item.ID());
  EXPECT_EQ(f.tabs.ViewCount(), 2);
  EXPECT_EQ(f.tabs.ActivePage(), 2);
  EXPECT_EQ(View(2).Count("SetShortButtons"), 1);
}

TEST_F(FanOpenerTest, PositionsThatDoNotOpenAreIgnored) {
  TProjectItem& special = project.NewPI();
  special.FItemType = piSAcc;
  TProjectItem& archived = project.NewPI();
  archived.FFW = Record("RX 400");
  archived.FFW.Archiv = true;
  TProjectItem& removed = project.NewPI();
  const std::uint64_t removedID = removed.ID();
  project.RemovePI(&removed);

  opener.OpenProjectFan(special.ID());
  opener.OpenProjectFan(archived.ID());
  opener.OpenProjectFan(removedID);
  opener.EditProjectFanOPs(removedID);
  EXPECT_EQ(f.tabs.ViewCount(), 0);
  EXPECT_EQ(progressWindows, 0);

  Globals().Show_Archiv = true;
  opener.OpenProjectFan(archived.ID());
  EXPECT_EQ(f.tabs.ViewCount(), 1);
}

TEST_F(FanOpenerTest, EditingOperatingPointsStoresThemInThePosition) {
  TProjectItem& item = project.NewPI();
  item.FFW = Record("RX 400");
  opener.EditProjectFanOPs(item.ID());
  ASSERT_EQ(f.tabs.ViewCount(), 1);
  EXPECT_EQ(f.tabs.ActivePage(), kProjectPage);
  const std::vector<std::string>& calls = View(2).calls;
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "EditAddOPs");
  EXPECT_EQ(calls.back(), "SaveProjectOPData");
}

}  // namespace
}  // namespace zephra::test
