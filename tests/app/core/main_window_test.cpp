/*
 * Drives TMainWindowCore without a real window, using fakes that record what the core asks of
 * them. The fixture connects a project, a project editor, the life-cycle costs, the tabs and
 * scripted prompts to the core. Tests then set global settings, the editor's file settings or a
 * view's request, call the core, and read the outcome from Globals(), the recorded calls and the
 * tab captions. Units, language and currency are process-wide, so the fixture resets them before
 * and after each test. Hooks such as LockWindow, Post and ShowNotiBox are plain callables which
 * the tests fill with recorders.
 */
#include "app/core/main_window.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "base/globals.h"
#include "base/prompts.h"
#include "engine/engine_settings.h"
#include "project/model/lcc_data.h"
#include "project/model/project.h"
#include "tests/support/fake_view_fixture.h"

namespace zephra::test {
namespace {

// The core reads settings through FileSettings() as those of the file just loaded, so a test has
// to set them before it calls AdoptFileSettings.
class FakeEditor : public IShellEditor {
 public:
  bool CanClose() override { return true; }
  TFileSettings FileSettings() const override { return settings; }
  void LoadFile(const std::string& name) override { loaded = name; }
  void Clear(bool onlyForm) override { calls.push_back(onlyForm ? "Clear form" : "Clear all"); }
  void FillDataFromLCC() override { calls.push_back("Fill"); }
  TFileSettings settings;
  std::string loaded;
  std::vector<std::string> calls;
};

// Reports neither data nor an active position, yet tests expect entries in converted and rates.
// The core therefore has to pass on unit and currency changes without making them depend on
// HoldsData().
class FakeLCC : public ILCCData {
 public:
  bool HasActivePI() const override { return false; }
  bool HoldsData() const override { return false; }
  void AddToXML(pugi::xml_node) const override {}
  bool ReadStaged(pugi::xml_node, TProjectItems&, std::string&) override { return true; }
  void CommitStaged() override {}
  void DiscardStaged() override {}
  void DisconnectProject(const TProjectItem* PI) override { disconnected.push_back(PI); }
  // Each pair is old unit, then new unit, in the numbering of SelUnit: {2, 0} is a change from l/s
  // back to m³/h.
  void ConvertUnits(int from, int to) override { converted.emplace_back(from, to); }
  void ConvertCurrency(double rate) override { rates.push_back(rate); }
  std::vector<const TProjectItem*> disconnected;
  std::vector<double> rates;
  std::vector<std::pair<int, int>> converted;
};

// Scripted prompts that, once Escaping is set, answer every question as Escape or the
// box's close button do in the program's prompts.
class EscapingPrompts : public ScriptedPrompts {
 public:
  int Ask(const TQuestion& question) override {
    if (!Escaping) return ScriptedPrompts::Ask(question);
    ++Escaped;
    // A question that names no Escape result of its own carries prNone; prCancel is answered then.
    return question.EscapeResult != prNone ? question.EscapeResult : prCancel;
  }
  bool Escaping = false;
  int Escaped = 0;
};

class MainWindowCoreTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, whatever this list says. f and
  // prompts must stay declared above opener, and opener above core, because each is handed to the
  // next.
  MainWindowCoreTest() : opener(f.tabs, f.browser, prompts), core(f.tabs, opener, prompts) {
    ResetGlobals();
    ResetEngineGlobals();
    Globals().ProgramLanguage = 1031;
    Globals().SelUnit = 0;
    Globals().LwAUnitSystem = 1;
    Globals().AirDensity = 1.2;
    opener.SetProject(&project);
    core.SetProject(&project);
    core.SetLCC(&lcc);
    core.RegisterEditor(ekProject, &editor);
    core.LockWindow = [this](bool lock) { locks.push_back(lock); };
    // The same language, unit, LwA system and density as set in Globals() above. From this
    // baseline a test that alters one field sees the effect of that field alone.
    editor.settings = {1031, 0, 1, 1.2};
  }
  ~MainWindowCoreTest() override {
    ResetGlobals();
    ResetEngineGlobals();
  }

  TabsFixture f;
  EscapingPrompts prompts;
  TProject project;
  FakeLCC lcc;
  FakeEditor editor;
  TFanOpener opener;
  TMainWindowCore core;
  std::vector<bool> locks;
};

TEST_F(MainWindowCoreTest, FileWithTheSameSettingsChangesNothing) {
  // static_cast checks nothing at run time; it holds because the tabs of TabsFixture create
  // FakeView objects.
  FakeView& view = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  core.AdoptFileSettings(fsProject);
  EXPECT_TRUE(locks.empty());
  EXPECT_TRUE(prompts.Records().empty());
  EXPECT_EQ(view.Count("SetUnit"), 0);
}

// Both views learn the new unit, but only the one with Arretiert set gets SetOPPoint, since its
// operating point is held as numbers that belong to the old unit. The two lock entries show that
// one lock and one unlock enclose the whole switch.
TEST_F(MainWindowCoreTest, OtherUnitsSwitchEveryViewAndRecomputeFixedPoints) {
  FakeView& fixed = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  FakeView& loose = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  fixed.request.Arretiert = true;
  editor.settings.Unit = 1;
  core.AdoptFileSettings(fsProject);
  EXPECT_EQ(Globals().SelUnit, 1);
  EXPECT_EQ(Globals().CurAirflowUnit, "cfm");
  EXPECT_EQ(fixed.Count("SetUnit"), 1);
  EXPECT_EQ(fixed.Count("SetOPPoint"), 1);
  EXPECT_EQ(loose.Count("SetUnit"), 1);
  EXPECT_EQ(loose.Count("SetOPPoint"), 0);
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
}

// A unit change carries what the project and the life-cycle costs hold into the new units;
// a file read in its own units keeps the values it brought, and only the other editor's
// values follow.
TEST_F(MainWindowCoreTest, HeldValuesFollowTheUnitsExceptThoseOfTheFileRead) {
  using TConversions = std::vector<std::pair<int, int>>;
  TProjectItem& item = project.NewPI();
  item.OPDaten->Vol = 3600;
  item.OPDaten->dp = 300;
  core.UpdateUnits(false);  // the start: m³/h and Pa held
  core.NextUnit();
  ASSERT_EQ(Globals().SelUnit, 1);
  // 3600 m³/h / 1.6990092 is about 2118.88 cfm, and 300 Pa / 248.84 is about 1.2056 in the
  // imperial pressure unit.
  EXPECT_NEAR(item.OPDaten->Vol, 3600 / 1.6990092, 1e-9);
  EXPECT_NEAR(item.OPDaten->dp, 300 / 248.84, 1e-12);
  EXPECT_EQ(lcc.converted, (TConversions{{0, 1}}));

  // a life-cycle-cost file in l/s and Pa: the project follows it
  FakeEditor lccEditor;
  lccEditor.settings = {1031, 2, 1, 1.2};
  core.RegisterEditor(ekLifeCycleCosts, &lccEditor);
  core.AdoptFileSettings(fsLifeCycleCosts);
  // The project goes from cfm to l/s: 2118.88 * 1.6990092 / 3.6 = 1000, with the pressure back at
  // 300 Pa. The life-cycle costs get no new entry, because their values came with the file and are
  // already in l/s.
  EXPECT_NEAR(item.OPDaten->Vol, 1000, 1e-9);
  EXPECT_NEAR(item.OPDaten->dp, 300, 1e-9);
  EXPECT_EQ(lcc.converted, (TConversions{{0, 1}}));

  // a project file in m³/h and Pa: its positions stay, the life-cycle costs follow
  item.OPDaten->Vol = 5000;
  // The roles are now swapped. 5000 counts as read from the project file, so converting it from
  // l/s would wrongly give 18000; only the life-cycle costs receive {2, 0}.
  editor.settings.Unit = 0;
  core.AdoptFileSettings(fsProject);
  EXPECT_EQ(item.OPDaten->Vol, 5000);
  EXPECT_EQ(lcc.converted, (TConversions{{0, 1}, {2, 0}}));
}

// Yes keeps the program's language and No takes the file's. After the first Yes the program is
// still at 1031 while the file says 1033, so the second call asks again; AllAnswered() confirms
// that both scripted answers were used.
TEST_F(MainWindowCoreTest, YesKeepsTheLanguageButAdoptsUnitsAndDensity) {
  editor.settings = {1033, 2, 0, 1.18};
  prompts.AnswerAsk(prYes);
  core.AdoptFileSettings(fsProject);
  EXPECT_EQ(Globals().ProgramLanguage, 1031);
  EXPECT_EQ(Globals().SelUnit, 2);
  EXPECT_EQ(Globals().LwAUnitSystem, 0);
  EXPECT_EQ(Globals().AirDensity, 1.18);

  editor.settings.Unit = 0;
  prompts.AnswerAsk(prNo);
  core.AdoptFileSettings(fsProject);
  EXPECT_EQ(Globals().ProgramLanguage, 1033);
  EXPECT_TRUE(prompts.AllAnswered());
}

// Escape on the language question of a file in another language keeps the own language
// (the units and density of the file are still taken).
TEST_F(MainWindowCoreTest, EscapeOnTheLanguageQuestionKeepsTheOwnLanguage) {
  editor.settings = {1033, 2, 1, 1.2};
  prompts.Escaping = true;
  core.AdoptFileSettings(fsProject);
  EXPECT_EQ(prompts.Escaped, 1);
  EXPECT_EQ(Globals().ProgramLanguage, 1031);
  EXPECT_EQ(Globals().SelUnit, 2);
}

// The position is named by its id, and only the view whose pi matches is unlinked. That view keeps
// its fan, so its caption is rebuilt from the fan count and type shown: 4 and "RX 400".
TEST_F(MainWindowCoreTest, RemovedPositionUnlinksItsViewAndTheLifeCycleCosts) {
  TProjectItem& first = project.NewPI();
  TProjectItem& second = project.NewPI();
  FakeView& a = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  FakeView& b = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  a.pi = &first;
  b.pi = &second;
  b.fan.vTyp = b.fan.vTypAnzeige = "RX 400";
  b.request.FanCount = 4;
  core.WMProjectItemRemoved(second.ID(), true);
  EXPECT_EQ(b.pi, nullptr);
  EXPECT_EQ(a.pi, &first);
  EXPECT_EQ(f.tabs.Page(3).Caption, "  4x RX 400   ");
  EXPECT_EQ(lcc.disconnected, std::vector<const TProjectItem*>{&second});

  // With id 0 and false, the view still linked to another position loses it as well, while the
  // life-cycle costs get no further call and their list stays at one entry. Without a fan type the
  // caption falls back to a numbered one.
  core.WMProjectItemRemoved(0, false);
  EXPECT_EQ(a.pi, nullptr);
  EXPECT_EQ(f.tabs.Page(2).Caption, " Fan 2   ");
  EXPECT_EQ(lcc.disconnected.size(), 1u);
}

// Posting must not open a tab by itself; the work waits until the message is handled. The message
// carries an id instead of a pointer, so a position removed in between is simply not found and
// nothing dangling is touched.
TEST_F(MainWindowCoreTest, OpenProjectFanIsPostedWithTheId) {
  TProjectItem& item = project.NewPI();
  item.FFW.vTyp = "RX 400";
  std::vector<std::pair<int, std::uint64_t>> posted;
  core.Post = [&](int message, std::uint64_t id) { posted.emplace_back(message, id); };
  core.PostOpenProjectFan(item.ID());
  EXPECT_EQ(f.tabs.ViewCount(), 0);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, WM_OPENPROJECTFAN);
  project.RemovePI(&item);
  core.WMOpenProjectFan(posted[0].second);  // gone by now: ignored
  EXPECT_EQ(f.tabs.ViewCount(), 0);
}

TEST_F(MainWindowCoreTest, NotificationShowsTheKeyWithoutATextAndNothingWhenSilent) {
  std::vector<TNotiBox> shown;
  core.ShowNotiBox = [&](const TNotiBox& box) { shown.push_back(box); };
  // Of the three boxes only the first appears: the second has its last field, silent, set to true,
  // and the third has no text key. The first has no translated text here, so the key itself is
  // shown.
  core.ShowNotification({"$N_Recalc", "note.pdf", TNotiType::ntUnknown, false});
  core.ShowNotification({"$N_Recalc", "", TNotiType::ntUnknown, true});
  core.ShowNotification({"", "", TNotiType::ntUnknown, false});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].NotiText, "$N_Recalc");
  EXPECT_EQ(shown[0].PDF_File, "note.pdf");
}

// The units run in a ring, 0 to 1 to 2 and back to 0, and every step reaches the open view once.
TEST_F(MainWindowCoreTest, NextUnitThreeTimesReturnsToCubicMetres) {
  FakeView& view = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  const std::vector<std::string> units = {"cfm", "l/s", "m\u00b3/h"};
  for (const std::string& unit : units) {
    core.NextUnit();
    EXPECT_EQ(Globals().CurAirflowUnit, unit);
  }
  EXPECT_EQ(Globals().SelUnit, 0);
  EXPECT_EQ(Globals().CurPressureUnit, "Pa");
  EXPECT_EQ(view.Count("SetUnit"), 3);
}

// Searches that hold results would show prices in the old currency, so the change needs a Yes. A
// No leaves both the currency and the results as they were. Choosing the current currency or an
// unlisted id returns false, with no answer scripted for either call.
TEST_F(MainWindowCoreTest, CurrencyChangeWithResultsAsksAndNoKeepsBoth) {
  auto& engine = EngineGlobals();
  engine.Currencies = std::make_unique<TCurrencies>();
  auto& eur = engine.Currencies->AddItem();
  eur.ID = 1;
  eur.Code = "EUR";
  eur.Release = true;
  eur.CalcFact = 1;
  auto& usd = engine.Currencies->AddItem();
  usd.ID = 2;
  usd.Release = true;
  usd.Symbol = "$";
  usd.CalcFact = 1.08;
  engine.CurrentCurrency = &eur;
  bool results = true;
  int resets = 0;
  core.SearchesHoldResults = [&] { return results; };
  core.ResetSearches = [&] { ++resets; };
  FakeView& view = static_cast<FakeView&>(f.tabs.NewViewerTab(true));

  prompts.AnswerAsk(prNo);
  EXPECT_FALSE(core.ChangeCurrency(2));
  EXPECT_EQ(engine.CurrentCurrency, &eur);
  EXPECT_EQ(resets, 0);
  EXPECT_FALSE(core.ChangeCurrency(1));  // the current one
  EXPECT_FALSE(core.ChangeCurrency(9));  // not listed

  prompts.AnswerAsk(prYes);
  EXPECT_TRUE(core.ChangeCurrency(2));
  EXPECT_EQ(engine.CurrentCurrency, &usd);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(view.Count("SetCurrencyUnit"), 1);
  // From EUR with factor 1 to USD with factor 1.08 the rate is 1.08. A single entry matters, as a
  // second conversion would multiply the amounts again.
  EXPECT_EQ(lcc.rates, std::vector<double>{1.08}) << "the life-cycle costs' money converted once";
  EXPECT_TRUE(prompts.AllAnswered());
}

struct StepCase {
  const char* name;
  int unit;
  TArrowKey key;
  double vol, dp;          // before
  double wantVol, wantDp;  // after
};

// WithParamInterface only adds the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from MainWindowCoreTest.
class OperatingPointStepTest : public MainWindowCoreTest,
                               public ::testing::WithParamInterface<StepCase> {};

TEST_P(OperatingPointStepTest, CtrlArrowMovesAFixedPoint) {
  const StepCase& c = GetParam();
  // Set directly, not through NextUnit(), so that nothing is converted and the point below already
  // counts as given in this unit.
  Globals().SelUnit = static_cast<std::uint8_t>(c.unit);
  FakeView& view = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  view.request.Arretiert = true;
  view.request.OPVol = c.vol;
  view.request.OPdp = c.dp;
  EXPECT_TRUE(core.MoveOperatingPoint(c.key));
  EXPECT_NEAR(view.request.OPVol, c.wantVol, 1e-9);
  EXPECT_NEAR(view.request.OPdp, c.wantDp, 1e-9);
  EXPECT_EQ(view.Count("CalcOP"), 1);
}

// One key press moves by 1 m³/h or 1 Pa, expressed in the current unit: 1 / 3.6 in l/s, 0.5886 in
// cfm. The imperial steps are rounded constants; the exact 1 / 1.6990092 = 0.58858 would miss the
// 1e-9 tolerance. A volume of 0.3 less 1 stops at 0 and does not turn negative.
INSTANTIATE_TEST_SUITE_P(
    Units, OperatingPointStepTest,
    ::testing::Values(StepCase{"MetricUp", 0, TArrowKey::Up, 100, 50, 100, 51},
                      StepCase{"MetricLeftStopsAtZero", 0, TArrowKey::Left, 0.3, 50, 0, 50},
                      StepCase{"ImperialRight", 1, TArrowKey::Right, 10, 1, 10.5886, 1},
                      StepCase{"ImperialDown", 1, TArrowKey::Down, 10, 1, 10, 1 - 0.004016},
                      StepCase{"LitresRight", 2, TArrowKey::Right, 10, 50, 10 + 1 / 3.6, 50},
                      StepCase{"LitresUp", 2, TArrowKey::Up, 10, 50, 10, 51}),
    [](const auto& info) { return std::string(info.param.name); });

// Two conditions must both hold before a key moves the point: it is fixed, and the view shows its
// first page. Each half of the test breaks one of them, and false tells the caller that the key
// was not used.
TEST_F(MainWindowCoreTest, CtrlArrowLeavesALoosePointAlone) {
  FakeView& view = static_cast<FakeView&>(f.tabs.NewViewerTab(true));
  view.request.OPdp = 50;
  EXPECT_FALSE(core.MoveOperatingPoint(TArrowKey::Up));
  EXPECT_EQ(view.request.OPdp, 50);
  view.request.Arretiert = true;
  view.firstPage = false;
  EXPECT_FALSE(core.MoveOperatingPoint(TArrowKey::Up));
  EXPECT_EQ(view.Count("CalcOP"), 0);
}

}  // namespace
}  // namespace zephra::test
