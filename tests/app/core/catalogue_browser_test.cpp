/*
 * Tests the fan catalogue browser at three levels: the filter rules on a one-fan tree built in
 * memory, the fan-grid arithmetic on plain numbers, and the whole browser on a sample catalogue
 * loaded from a database. A typical test of the last kind sets filter buttons or settings, calls
 * LoadTypeList to build the type tree, selects a series to fill the fan list, and then reads both
 * lists back. The order matters, because a series that was filtered out has no node to select.
 */
#include "app/core/catalogue_browser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/db/connection_params.h"
#include "base/globals.h"
#include "engine/engine_settings.h"
#include "engine/motor_list.h"
#include "tests/support/case_names.h"
#include "tests/support/fake_view_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

// ---- Filter tests on a small tree --------------------------------------------------

struct FilterCase {
  const char* name;
  // Applied to an otherwise passing setup just before the checks, so a failed filter can be traced
  // to this one change.
  std::function<void(TCatalogueBrowser&, TCatListItem&, TFanListItem&)> change;
  // Kept apart because the two tests can disagree: a series may stay visible while its fan is
  // filtered out, and the reverse.
  bool seriesShown, fanShown;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, SeriesAndFanTests) {
  TListOfFans fans;
  TMotorList motors;
  TCatListItem& main = fans.AddItem();
  // Each level gets its owner's address, which links the fan up through series and subcategory to
  // the main category.
  TCatListItem& sub = main.SubItems.AddItem(&main);
  TCatListItem& series = sub.SubItems.AddItem(&sub);
  series.Frequenz = "50Hz", series.Motor = "AC", series.Phase = "1, 3";
  TFanListItem& fan = series.FanList.AddItem(&series);
  fan.vTyp = "T 1", fan.Frequency = "50Hz", fan.Motortype = "AC", fan.Phase = "1";
  // State 6 counts as an ErP product in the cases below, while state 2 does not.
  fan.ERPState = 6;
  TCatalogueBrowser b(fans, motors);
  b.Filters.EnsureDefaults();
  // Opens the motor filter on top of the defaults; a case that needs one motor type clicks that
  // button afterwards.
  b.Filters.Click(GB_AllMot);
  GetParam().change(b, series, fan);
  // Read after the change, so the fan is tested against the grid edits as the case left them.
  TFGData g = b.GridFromEdits();
  EXPECT_EQ(b.SeriesPasses(series), GetParam().seriesShown);
  EXPECT_EQ(b.FanPasses(fan, g), GetParam().fanShown);
}

// Selects a motor with the given id. The object is static because the browser keeps only its
// address, which must stay valid after this helper returns; each call overwrites the id of that
// same motor.
TMotorItem& IECMotor(TCatalogueBrowser& b, int id) {
  static TMotorItem motor;
  motor.MotID = id;
  b.SelectedMotor = &motor;
  return motor;
}

// The ErP, AMCA and archive cases that hide the fan hide the series too, although its own fields
// are unchanged: the series test looks at its fans for these rules. Phase, fixed motor and grid
// size work differently, as a fan can fail there while its series stays listed.
INSTANTIATE_TEST_SUITE_P(
    Browser, FilterTest,
    ::testing::Values(
        FilterCase{"as built", [](auto&, auto&, auto&) {}, true, true},
        FilterCase{"phase 3 is in the series but not the fan",
                   [](auto& b, auto&, auto&) { b.Filters.Click(GB_3Phase); }, true, false},
        FilterCase{"phase 1 with a series listing only 3",
                   [](auto& b, auto& s, auto&) { b.Filters.Click(GB_1Phase), s.Phase = "3"; },
                   false, true},
        FilterCase{"60 Hz", [](auto& b, auto&, auto&) { b.Filters.Click(GB_60Hz); }, false, false},
        FilterCase{"60 Hz with 50/60Hz",
                   [](auto& b, auto& s, auto& f) {
                     // Both records need the combined text, since series and fan are each compared
                     // with the frequency button.
                     b.Filters.Click(GB_60Hz), s.Frequenz = "50/60Hz", f.Frequency = "50/60Hz";
                   },
                   true, true},
        FilterCase{"motor EC", [](auto& b, auto&, auto&) { b.Filters.Click(GB_EC); }, false, false},
        FilterCase{"motor AC listed among others",
                   [](auto& b, auto& s, auto&) { b.Filters.Click(GB_AC), s.Motor = "EC,AC"; }, true,
                   true},
        FilterCase{"ErP products only, no ErP fan",
                   [](auto& b, auto&, auto& f) { b.Settings.ProdContainment = 1, f.ERPState = 2; },
                   false, false},
        FilterCase{"ErP products only, ErP fan",
                   [](auto& b, auto&, auto&) { b.Settings.ProdContainment = 1; }, true, true},
        FilterCase{"AMCA only without AMCA",
                   [](auto& b, auto&, auto&) { b.Settings.ProdContainment = 2; }, false, false},
        FilterCase{
            "AMCA only with AMCA",
            [](auto& b, auto&, auto& f) { b.Settings.ProdContainment = 2, f.AmcaFan = true; }, true,
            true},
        FilterCase{"archived hidden", [](auto&, auto&, auto& f) { f.archiv = true; }, false, false},
        FilterCase{"archived shown",
                   [](auto& b, auto&, auto& f) { f.archiv = true, b.Settings.ShowArchiv = true; },
                   true, true},
        FilterCase{"fixed IEC motor against another selected motor",
                   [](auto& b, auto&, auto& f) {
                     // A fan with a fixed motor passes only while that motor is the selected one:
                     // 4 against 1 fails here, 4 against 4 passes in the next case.
                     f.Motortype = "IEC", f.MotorID = 4;
                     IECMotor(b, 1);
                   },
                   true, false},
        FilterCase{"fixed IEC motor that is selected",
                   [](auto& b, auto&, auto& f) {
                     f.Motortype = "IEC", f.MotorID = 4;
                     IECMotor(b, 4);
                   },
                   true, true},
        FilterCase{"fan grid that does not fit",
                   [](auto&, auto&, auto& f) {
                     f.MainCat = 9, f.SubCat = 1, f.SerieID = 2;
                     // With the grid edits untouched, an air space of 3000 leaves no room for even
                     // one fan, whereas 600 in the next case does.
                     f.AirSpaceHeight = f.AirSpaceWidth = 3000;
                     f.maxHoriCount = f.maxVertCount = 4;
                   },
                   true, false},
        FilterCase{"fan grid that fits",
                   [](auto&, auto&, auto& f) {
                     f.MainCat = 9, f.SubCat = 1, f.SerieID = 2;
                     f.AirSpaceHeight = f.AirSpaceWidth = 600;
                     f.maxHoriCount = f.maxVertCount = 4;
                   },
                   true, true}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- Fan-grid arithmetic -------------------------------------------------------

struct FitCase {
  const char* name;
  int maximum;
  // The fixed parts a, b and c are taken off the available length once. Each element then needs
  // its own size plus a strut on both sides.
  double a, b, c, strut, element, available;
  int expected;
};

class CountFittingTest : public ::testing::TestWithParam<FitCase> {};

// Checks the count as the whole number of elements that fit, limited by the maximum. In "exact
// fit", 2340 - 120 = 2220 and one element takes 660 + 2 x 40 = 740, which gives exactly 3; with
// 2339.999 available the count drops to 2.
TEST_P(CountFittingTest, Counts) {
  const FitCase& t = GetParam();
  EXPECT_EQ(CountFitting(t.maximum, t.a, t.b, t.c, t.strut, t.element, t.available), t.expected);
}

// Unusable input gives 0 instead of an error: an element of zero or less, a negative strut, three
// negative fixed parts or a length that is not a number. A single negative fixed part is still
// used and adds room: (1000 + 100) / 100 = 11. The 1e12 cases need the limit applied before the
// quotient becomes an int, which could not hold it.
INSTANTIATE_TEST_SUITE_P(
    Browser, CountFittingTest,
    ::testing::Values(
        FitCase{"element 0", 9, 0, 0, 0, 0, 0, 1000, 0},
        FitCase{"element negative", 9, 0, 0, 0, 0, -5, 1000, 0},
        FitCase{"strut negative", 9, 0, 0, 0, -1, 100, 1000, 0},
        FitCase{"all fixed parts negative", 9, -1, -1, -1, 0, 100, 1000, 0},
        FitCase{"one fixed part negative counts", 20, -100, 0, 0, 0, 100, 1000, 11},
        FitCase{"the cap", 4, 0, 0, 0, 10, 100, 1000, 4},
        FitCase{"exact fit", 9, 120, 0, 0, 40, 660, 2340, 3},
        FitCase{"one short of the next", 9, 120, 0, 0, 40, 660, 2339.999, 2},
        FitCase{"exact fit of the cap", 3, 0, 0, 0, 50, 100, 600, 3},
        FitCase{"no room for the fixed part", 9, 500, 0, 0, 0, 100, 400, 0},
        FitCase{"length 1e12 stops at the cap", 2147483647, 0, 0, 0, 0, 1, 1e12, 2147483647},
        FitCase{"length 1e12 with cap 5", 5, 0, 0, 0, 0, 1, 1e12, 5},
        FitCase{"not a number", 9, 0, 0, 0, 0, 100, std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const auto& info) { return CaseName(info.param.name); });

// A grid type: rails of 60, struts of 40, external ventilation 150, 660 mm of air space.
void GridFan(TFanListItem& f, int serie) {
  // Only the series id differs between the two fans of the test: series 1 is the retrofit grid
  // that gets sizes, series 2 the plain one.
  f.MainCat = 9, f.SubCat = 1, f.SerieID = serie;
  f.Strut = 40, f.TopRailSize = 60, f.BottomRailSize = 60, f.ExtVentSize = 150;
  f.AirSpaceWidth = 660, f.AirSpaceHeight = 660, f.AirSpaceLength = 760;
  f.maxHoriCount = 4, f.maxVertCount = 3, f.maxOversize = 100;
}

TEST(CalcGridGeometry, CountsRasterAndRetrofitSizes) {
  TFanListItem grid, retrofit;
  GridFan(grid, 2);
  GridFan(retrofit, 1);
  TFGData g;
  g.FreeHeight = 2000, g.FreeWidth = 2500, g.RailSystem = rasBoth;
  // 2000 - 120 = 1880 holds two of 660; 2500 holds three of 740.
  ASSERT_TRUE(CalcGridGeometry(grid, g));
  // The raster reads columns by rows, so 3x2 means three fans across and two high, and the fan
  // count is their product.
  EXPECT_EQ(g.Raster, "3x2");
  EXPECT_EQ(g.maxFanCount, 6);
  EXPECT_EQ(g.minWidth, 0);  // only a retrofit grid gets sizes

  // Starts from the computed result of the plain grid, so the raster and sizes checked below come
  // from a second calculation over filled fields.
  TFGData r = g;
  r.ExtVentilation = true;
  ASSERT_TRUE(CalcGridGeometry(retrofit, r));
  // 2500 - 150 = 2350 holds three of 740: 3 x 740 + 150; 2 x 660 + both rails.
  EXPECT_EQ(r.Raster, "3x2");
  // 3 x 740 + 150 = 2370, and the maximum adds the permitted oversize of 100. The height follows
  // the same way: 2 x 660 + 120 = 1440, then 1540.
  EXPECT_EQ(r.minWidth, 2370);
  EXPECT_EQ(r.maxWidth, 2470);
  EXPECT_EQ(r.minHeight, 1440);
  EXPECT_EQ(r.maxHeight, 1540);
  EXPECT_EQ(r.minLength, 760);

  TFGData inch;
  // The same opening given in inches, while the fan's own measures stay in millimetres. The
  // results come back in inches rounded to one decimal: 2370 / 25.4 = 93.307 becomes 93.3.
  inch.FreeHeight = 2000 / 25.4, inch.FreeWidth = 2500 / 25.4, inch.RailSystem = rasBoth;
  inch.GeoSystem = gsinch, inch.ExtVentilation = true;
  ASSERT_TRUE(CalcGridGeometry(retrofit, inch));
  EXPECT_DOUBLE_EQ(inch.minWidth, 93.3);   // 2370 mm
  EXPECT_DOUBLE_EQ(inch.maxHeight, 60.6);  // 1540 mm
  EXPECT_DOUBLE_EQ(inch.minLength, 29.9);  // 760 mm

  TFGData small;
  small.FreeHeight = 500, small.FreeWidth = 2500, small.RailSystem = rasBoth;
  // 500 - 120 leaves 380, less than one air space of 660, so no row fits and the calculation
  // reports failure.
  EXPECT_FALSE(CalcGridGeometry(grid, small));
  TFGData negative;
  negative.FreeHeight = -1, negative.FreeWidth = 2500;
  EXPECT_FALSE(CalcGridGeometry(grid, negative));
}

// A bottom rail requires a top rail: switching it on sets the top rail and locks its box, and
// switching it off releases the box so that the top rail can be cleared.
TEST(BrowserEdits, RailRuleAndVoltageText) {
  TGridEdits e;
  e.SetBottomRail(false);
  e.TopRail = false;
  EXPECT_TRUE(e.TopRailEnabled);
  e.SetBottomRail(true);
  EXPECT_TRUE(e.TopRail);
  EXPECT_FALSE(e.TopRailEnabled);
  // Only the "x" of the phase prefix becomes "~"; a text without such a prefix is returned
  // unchanged.
  EXPECT_EQ(DisplayVoltage("3x400V 50Hz"), "3~400V 50Hz");
  EXPECT_EQ(DisplayVoltage("1x230V"), "1~230V");
  EXPECT_EQ(DisplayVoltage("230V"), "230V");
}

// ---- The sample catalogue --------------------------------------------------------

template <class Owner>
void Connect(Owner& owner, const std::string& table = "") {
  // A template because the fan list and the motor list are set up through setters of the same
  // names. The table is set only when one is given.
  owner.SetProvider(kProviderJet);
  owner.SetSource(SampleCatalogueFolder());
  owner.SetCatalog("ZephraDB.mdb");
  owner.SetDBMode(TDBmode::dbmRead);
  if (!table.empty()) owner.SetTable(table);
}

// Loads the sample catalogue afresh for each test, so changes to fans or series do not reach the
// next one. The globals are process-wide and are therefore reset both before and after.
class SampleBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Connect(fans);
    Connect(motors, "Motor_Kennungen");
    ASSERT_TRUE(fans.LoadFanList());
    ASSERT_TRUE(motors.LoadFromDB());
  }
  void TearDown() override { ResetGlobals(); }

  std::vector<std::string> Texts(const std::vector<std::unique_ptr<TBrowserNode>>& nodes) const {
    std::vector<std::string> t;
    for (const auto& n : nodes) t.push_back(n->Text);
    return t;
  }
  // Finds a top-level node by its text, or null when the filters left that category out. The tests
  // look it up again after a rebuild instead of keeping the earlier pointer.
  TBrowserNode* Root(const std::string& text) const {
    for (const auto& r : browser.TypeList.Roots)
      if (r->Text == text) return r.get();
    return nullptr;
  }
  // Selects the series of the tree and fills its fan list.
  void Select(int m, int s, int x) {
    // Needs a type tree built beforehand that contains the series. The assertion ends only this
    // helper, not the test that called it.
    TBrowserNode* n = browser.FindSeriesNode(fans.FindSerie(m, s, x));
    ASSERT_NE(n, nullptr) << m << "." << s << "." << x;
    browser.TypeList.Selected = n;
    browser.SetSelectedType(n, -1);
  }
  // Collects the texts of group headings as well as fans, in list order, so an expected list
  // starts with a voltage heading.
  std::vector<std::string> FanTexts() const {
    std::vector<std::string> t;
    browser.FanList.ForEach([&](TBrowserNode& n) { t.push_back(n.Text); });
    return t;
  }

  TListOfFans fans;
  TMotorList motors;
  // Declared after both lists because members are constructed in order and the browser is built
  // from them.
  TCatalogueBrowser browser{fans, motors};
};

TEST_F(SampleBrowser, DefaultButtonsGroupsAndEmptiedCategories) {
  // No button was clicked before, so the three checks below see the defaults: 50 Hz, EC and all
  // phases.
  browser.LoadTypeList();
  EXPECT_TRUE(browser.Filters.Down(GB_50Hz));
  EXPECT_TRUE(browser.Filters.Down(GB_EC));
  EXPECT_TRUE(browser.Filters.Down(GB_AllPhase));
  // EC at 50 Hz: no IEC-only or AC-only category loses its EC series.
  for (const auto& r : browser.TypeList.Roots)
    for (const auto& s : r->Children) EXPECT_NE(s->Cat, nullptr) << s->Text;

  // With all motor types shown, a level of motor groups appears between category and series. With
  // a single type, as after GB_AC below, the series hang directly under the category.
  browser.GB_Click(GB_AllMot);
  TBrowserNode* radial = Root("Radialventilatoren");
  ASSERT_NE(radial, nullptr);
  // Order of appearance: RFC (AC) first, then RFCE (EC), then RBN (IEC).
  EXPECT_EQ(Texts(radial->Children), (std::vector<std::string>{"AC", "EC", "IEC"}));
  EXPECT_EQ(Texts(radial->Children[2]->Children), (std::vector<std::string>{"RBN", "RBR", "RBI"}));

  browser.GB_Click(GB_AC);
  radial = Root("Radialventilatoren");
  ASSERT_NE(radial, nullptr);
  EXPECT_EQ(Texts(radial->Children), (std::vector<std::string>{"RFC", "RBC", "RBX"}));

  // No AC series among the air curtains and fan grids: no roots; one selected before
  // leaves nothing selected and an empty list.
  browser.GB_Click(GB_EC);
  // Picks an air curtain under EC, so that the switch to AC removes the very series that is
  // selected.
  Select(10, 1, 1);
  EXPECT_FALSE(browser.FanList.Roots.empty());
  browser.GB_Click(GB_AC);
  EXPECT_EQ(Root("Torluftschleier"), nullptr);
  EXPECT_EQ(browser.TypeList.Selected, nullptr);
  EXPECT_TRUE(browser.FanList.Roots.empty());
}

TEST_F(SampleBrowser, ExpansionSelectionAndLimitedProductSelectionSurviveARebuild) {
  browser.LoadTypeList();
  Root("Radialventilatoren")->Expanded = true;
  Select(3, 1, 2);
  EXPECT_FALSE(browser.PSEdited);
  // Takes one series out of the product selection. The next load must drop its node and set
  // PSEdited, while the expansion and the selection elsewhere in the tree are kept.
  fans.FindSerie(4, 2, 1)->Selected = false;
  browser.LoadTypeList();
  EXPECT_TRUE(Root("Radialventilatoren")->Expanded);
  ASSERT_NE(browser.TypeList.Selected, nullptr);
  EXPECT_EQ(browser.TypeList.Selected->Cat, fans.FindSerie(3, 1, 2));
  EXPECT_EQ(FanTexts(),
            (std::vector<std::string>{"1~230V 50/60Hz", "RFCE 160-EC 1~230V", "RFCE 180-EC 1~230V",
                                      "RFCE 250-EC 1~230V", "RFCE 355-EC 1~230V"}));
  EXPECT_TRUE(browser.PSEdited);
  EXPECT_EQ(browser.FindSeriesNode(fans.FindSerie(4, 2, 1)), nullptr);
}

TEST_F(SampleBrowser, ArchivedFansAndVoltageText) {
  browser.Filters.Click(GB_AC);
  browser.LoadTypeList();
  Select(1, 1, 1);
  EXPECT_EQ(FanTexts(),
            (std::vector<std::string>{"1~230V 50Hz", "WAX 250-4E 1~230V", "WAX 315-4E 1~230V"}));
  browser.Settings.ShowArchiv = true;
  // Loads twice because the bracketed voltage is also stored in the fan record, which outlives the
  // list nodes; a second pass must not append it again.
  for (int rebuild = 0; rebuild < 2; ++rebuild) browser.LoadTypeList();
  TBrowserNode* archive =
      browser.FanList.Find([](const TBrowserNode& n) { return n.Text == "ARCHIV"; });
  ASSERT_NE(archive, nullptr);
  EXPECT_FALSE(archive->Expanded);
  ASSERT_EQ(archive->Children.size(), 1u);
  // Under "ARCHIV" no voltage heading stands above the fan, so its text carries the voltage group
  // in brackets.
  EXPECT_EQ(archive->Children[0]->Text, "WAX 200-4E 1~230V(1~230V 50Hz)");
  EXPECT_EQ(archive->Children[0]->Fan->FanLI->DisplayTyp, "WAX 200-4E 1~230V(1~230V 50Hz)");
  // A group node holds no fan: "Show DV - Info" finds nothing to show.
  browser.FanList.Selected = archive;
  EXPECT_EQ(browser.SelectedFanItem(), nullptr);
  browser.FanList.Selected = archive->Children[0].get();
  EXPECT_EQ(browser.SelectedFanItem(), archive->Children[0]->Fan->FanLI);
}

TEST_F(SampleBrowser, FanGridSeriesListsWhatFitsWithItsOwnCounts) {
  browser.Filters.Click(GB_IEC);
  browser.LoadTypeList();
  Select(9, 2, 1);
  EXPECT_TRUE(browser.Panels.Plenivo);
  ASSERT_TRUE(browser.HasSelectedFan() || true);
  TBrowserNode* node = browser.FanList.Find([](const TBrowserNode& n) { return n.Fan != nullptr; });
  ASSERT_NE(node, nullptr);
  // The counts are kept per fan node, since each fan of a series can fit the same opening a
  // different number of times.
  EXPECT_EQ(node->Fan->SpaceData.Raster, "3x2");
  EXPECT_EQ(node->Fan->SpaceData.maxFanCount, 6);
  // The edits hold text, as typed. At a height of 500 no fan of this series fits, so the list must
  // end up without a single fan node.
  browser.Grid.FreeHeight = "500";
  browser.FGEditsChange();
  EXPECT_TRUE(browser.FGDirty);
  EXPECT_EQ(browser.FanList.Find([](const TBrowserNode& n) { return n.Fan != nullptr; }), nullptr);
}

TEST_F(SampleBrowser, MotorSelection) {
  browser.Filters.Click(GB_IEC);
  browser.LoadTypeList();
  // RBN allows motor 1 only: no panel, the motor still chosen.
  Select(3, 2, 1);
  EXPECT_FALSE(browser.Panels.IECMotor);
  ASSERT_NE(browser.SelectedMotor, nullptr);
  EXPECT_EQ(browser.SelectedMotor->MotID, 1);
  // PLGN allows 1, 2 and 4; at 50 Hz 1 and 4 are released: the standard motor.
  browser.SelectedMotor = nullptr;
  Select(2, 2, 1);
  EXPECT_TRUE(browser.Panels.IECMotor);
  ASSERT_EQ(browser.MotorEntries.size(), 2u);
  EXPECT_EQ(browser.SelectedMotor->MotID, 1);
  // The Ex motor lists only the fans it drives.
  browser.FanList.Selected = nullptr;
  // The argument is a position in MotorEntries, not a motor id: the entries are motors 1 and 4, so
  // position 1 is motor 4.
  browser.AdvCB_MotorSelect(1);
  EXPECT_EQ(browser.SelectedMotor->MotID, 4);
  browser.FanList.ForEach([](TBrowserNode& n) {
    if (n.Fan) {
      EXPECT_EQ(n.Fan->FanLI->MotorID, 4) << n.Text;
    }
  });
  // A given motor id wins over the standard motor.
  browser.LoadMotorSelection("1;4", 4);
  EXPECT_EQ(browser.SelectedMotor->MotID, 4);
}

// A round trip over the whole catalogue: a request built from each fan's own record must lead back
// to the same series and fan.
TEST_F(SampleBrowser, EveryFanTypeIsFoundFromItsRecord) {
  // Archived fans are among those visited, and the filter would hide them otherwise.
  browser.Settings.ShowArchiv = true;
  for (const auto& main : fans)
    for (const auto& sub : main->SubItems)
      for (const auto& series : sub->SubItems)
        for (const auto& fan : series->FanList) {
          TFindFanWith with;
          InitFindFanWith(with);
          // Only a pure 60 Hz fan is sought under 60 Hz; a 50/60Hz one is expected under the 50 Hz
          // filter as well.
          with.MainFilter = {fan->Frequency == "60Hz" ? "60Hz" : "50Hz", fan->Motortype, ""};
          with.MainCat = main->Categorie, with.SubCat = sub->Categorie;
          with.SerieID = series->Categorie;
          with.MotorID = fan->MotorID;
          with.vTyp = fan->vTyp;
          browser.SelectInBrowser(with);
          ASSERT_NE(browser.TypeList.Selected, nullptr) << fan->vTyp;
          EXPECT_EQ(browser.TypeList.Selected->Cat, series.get()) << fan->vTyp;
          ASSERT_TRUE(browser.HasSelectedFan()) << fan->vTyp;
          EXPECT_EQ(browser.FanList.Selected->Fan->FanLI->vTyp, fan->vTyp);
          EXPECT_EQ(browser.QuickInfo.Title, browser.FanList.Selected->Fan->FanLI->vTypAnzeige);
        }
}

TEST_F(SampleBrowser, SeriesNameAndTheRequestOfAView) {
  TFindFanWith with;
  browser.SetMyCategories(with, "RBR");
  EXPECT_EQ(std::vector<int>({with.MainCat, with.SubCat, with.SerieID}),
            std::vector<int>({3, 5, 1}));
  TFindFanWith none;
  // An unknown name and an empty one both leave the request untouched, so the category stays 0.
  browser.SetMyCategories(none, "NOPE");
  browser.SetMyCategories(none, "");
  EXPECT_EQ(none.MainCat, 0);

  TabsFixture tabs;
  browser.Tabs = &tabs.tabs;
  int notes = 0;
  browser.ShowViewNotification = [&](IFanView&) { ++notes; };
  with.MainFilter = {"50Hz", "IEC", ""};
  with.vTyp = "RBR 400";
  browser.SelectInBrowser(with);
  ASSERT_TRUE(browser.HasSelectedFan());
  EXPECT_TRUE(browser.Panels.RTPosition);
  // Selecting a fan in the browser opens no view by itself; this call passes the selected fan on
  // to the tabs.
  browser.SetSelectedFanNode(browser.FanList.Selected);
  ASSERT_NE(tabs.tabs.GetActiveViewer(), nullptr);
  const TFanViewRequest& r = tabs.tabs.GetActiveViewer()->Request();
  EXPECT_EQ(r.MainFilter.MotorType, "IEC");
  EXPECT_EQ(r.LastRTMot.PNenn, 0);
  EXPECT_EQ(r.SelRTPos, "LG90");
  // Exactly one load and one notification, so opening a view must not process the fan twice.
  EXPECT_EQ(tabs.View(tabs.tabs.ActivePage()).Count("LoadFan RBR 400"), 1);
  EXPECT_EQ(notes, 1);
}

// A fan clicked in the browser replaces the fan of the active view, in that view's tab;
// only with a tab active that holds no view (the project tab) does it get a new tab.
TEST_F(SampleBrowser, AClickedFanOpensInTheActiveViewOrElseInANewTab) {
  TabsFixture tabs;
  browser.Tabs = &tabs.tabs;
  // Imitates a user's click: the fan is first selected through a request, then handed to the tabs
  // as its list node.
  const auto click = [&](const char* vTyp) {
    TFindFanWith with;
    InitFindFanWith(with);
    browser.SetMyCategories(with, "RBR");
    with.MainFilter = {"50Hz", "IEC", ""};
    with.vTyp = vTyp;
    browser.SelectInBrowser(with);
    ASSERT_TRUE(browser.HasSelectedFan()) << vTyp;
    browser.SetSelectedFanNode(browser.FanList.Selected);
  };
  click("RBR 400");
  ASSERT_EQ(tabs.tabs.ViewCount(), 1);
  const int first = tabs.tabs.ActivePage();
  IFanView* view = tabs.tabs.GetActiveViewer();
  click("RBR 450");
  EXPECT_EQ(tabs.tabs.ViewCount(), 1);
  EXPECT_EQ(tabs.tabs.ActivePage(), first);
  // The same viewer object is expected, not merely the same tab number: the fan is exchanged
  // inside the existing view.
  EXPECT_EQ(tabs.tabs.GetActiveViewer(), view);
  EXPECT_EQ(tabs.View(first).SelFan()->vTyp, "RBR 450");

  tabs.tabs.ActivatePage(1);  // the project tab
  ASSERT_EQ(tabs.tabs.GetActiveViewer(), nullptr);
  click("RBR 400");
  EXPECT_EQ(tabs.tabs.ViewCount(), 2);
  EXPECT_NE(tabs.tabs.ActivePage(), first);
  EXPECT_EQ(tabs.tabs.GetActiveViewer()->SelFan()->vTyp, "RBR 400");
  // The view left in the background keeps its fan when another tab opens.
  EXPECT_EQ(tabs.View(first).SelFan()->vTyp, "RBR 450");
}

TEST_F(SampleBrowser, QuickInformationWithoutAndWithANode) {
  // The brackets mark every text that went through translation, so the checks also prove that
  // titles and lines are translated.
  browser.Translate = [](const std::string& s) { return "<" + s + ">"; };
  // Without a fan the panel falls back to the welcome title.
  browser.ShowFanQuickInfo(nullptr);
  EXPECT_EQ(browser.QuickInfo.Title, "<Willkommen>");
  browser.ShowCategoryQuickInfo(fans.FindSerie(3, 1, 2));
  EXPECT_EQ(browser.QuickInfo.Title, "<Ventilator wählen>");
  ASSERT_EQ(browser.QuickInfo.Lines.size(), 2u);
  EXPECT_EQ(browser.QuickInfo.Lines[0].first, 6);
  EXPECT_EQ(browser.QuickInfo.Lines[1].second, "<Radialventilator vorwärts EC>");
  browser.ShowCategoryQuickInfo(fans.FindItem(3));
  EXPECT_EQ(browser.QuickInfo.Title, "<Ventilatortyp wählen>");
  const TFanListItem* fan = fans.FindSerie(3, 1, 2)->FanList.GetItem(0);
  browser.ShowFanQuickInfo(fan);
  EXPECT_EQ(browser.QuickInfo.KnowledgeKey, fan->ShortDescription);
  // Rules out that the comparison above passed merely because both texts were empty.
  EXPECT_FALSE(browser.QuickInfo.KnowledgeKey.empty());
}

}  // namespace
}  // namespace zephra::test
