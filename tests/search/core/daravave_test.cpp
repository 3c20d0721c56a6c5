// The DaraVave wizard's core on a catalogue tree built here and on the sample catalogue:
// the product tiles an application marks and the permissions it grants, the pop-up
// rule, pictures and texts, the search-page flags, the category list, the preparation
// for each kind of start, the step captions and the group panels.

#include "search/core/daravave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "engine/fan_list.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"

namespace zephra {
namespace {

// Records what the wizard asks of its pages.
class FakePages : public IDaraVavePages {
 public:
  // Only counts. The counters are never set back, so a test that needs the effect of one step
  // compares with the value taken before it.
  void ResetForm(TSearchPageKind) override { ++resets; }
  // Keeps the arguments of the latest call only; an earlier page setting is overwritten.
  void SetSearchPage(TSearchPageKind Page, const TSearchFlags& Flags, bool ExApp, bool ShowRails,
                     bool ShowExtVent) override {
    lastPage = Page;
    flags = Flags;
    exApp = ExApp;
    rails = ShowRails;
    extVent = ShowExtVent;
  }
  void SetMultiCategories(TSearchPageKind, const std::string& Codes) override { cats = Codes; }
  // Takes the number of the search step and the name of the step before it, which is empty when
  // the search is the first step.
  void LabSearchPage(int Step, const std::string& From) override {
    step = Step;
    from = From;
  }
  // Ignores the geometry and gives the answer the test has set, so a case can decide whether the
  // opening counts as unchanged.
  bool CheckGeoData(TGeoSystem, double, double) const override { return sameOpening; }
  // Each call adds one entry, so the size of the list tells how often the settings were passed on
  // and the last entry which of them changed.
  void ApplySettings(const TDaraVaveSettings&, unsigned Changed) override {
    changed.push_back(Changed);
  }
  void SetForm() override { ++unitTexts; }
  bool ListLoaded() const override { return loaded; }

  int resets = 0, unitTexts = 0, step = 0;
  TSearchPageKind lastPage = TSearchPageKind::Fan;
  TSearchFlags flags;
  bool exApp = false, rails = false, extVent = false, sameOpening = true, loaded = false;
  std::string cats, from;
  std::vector<unsigned> changed;
};

// Hands the node back so that the Node helpers can add and fill an item in one expression and
// SetUp can hang children below it.
TCatListItem& Fill(TCatListItem& n, int Cat, const char* Text, const char* Apps, const char* Pic) {
  n.Categorie = Cat;
  n.CatText = Text;
  n.Apps = Apps;
  n.PicFile = Pic;
  return n;
}

// Tube fans (6) list application 3 on the main category; 6.2 lists application 4 on its
// sub category, the unit series 8.2.1 application 6 on the series; plug fans (2) and
// air curtains (10) have no sub categories; box fans (7) are not selected.
class WizardTiles : public ::testing::Test {
 protected:
  // The picture files hold a single character because only their existence matters here.
  // "missing.png" is deliberately not written, which makes tile 6.2 fall back to the picture of
  // its main category.
  void SetUp() override {
    Globals().Pics80Dir = folder.Dir();
    std::ofstream(folder.Path() / "main6.png") << "x";
    std::ofstream(folder.Path() / "sub61.png") << "x";
    std::ofstream(folder.Path() / "plug.png") << "x";
    std::ofstream(folder.Path() / "curtain.png") << "x";
    TCatListItem& tube = Node(6, "Tube", "3", "main6.png");
    Node(tube, 1, "Tube A", "", "sub61.png");
    Node(tube, 2, "Tube B", "4", "missing.png");
    TCatListItem& ahu = Node(8, "Units", "");
    TCatListItem& ahuSub = Node(ahu, 2, "Units EC", "");
    // The third level makes the code: main category 8, sub category 2, series 1 give "8.2.1". The
    // application stands on the series alone.
    Node(ahuSub, 1, "Unit 1", "6", "");
    TCatListItem& grids = Node(9, "Grids", "");
    TCatListItem& gridSub = Node(grids, 1, "Grids EC", "");
    Node(gridSub, 1, "XRB", "");
    Node(gridSub, 2, "XRC", "");
    Node(2, "Plug", "", "plug.png");
    Node(10, "Curtains", "", "curtain.png");
    TCatListItem& box = Node(7, "Box", "3");
    // The box fans list application 3 on both levels, so nothing but this flag keeps them from
    // getting tiles.
    box.Selected = false;
    Node(box, 1, "Box A", "3");
  }
  // Adds a main category; the static overload below adds a child and passes the parent on, so that
  // the new item knows where it belongs.
  TCatListItem& Node(int Cat, const char* Text, const char* Apps, const char* Pic = "") {
    return Fill(tree.AddItem(), Cat, Text, Apps, Pic);
  }
  static TCatListItem& Node(TCatListItem& Parent, int Cat, const char* Text, const char* Apps,
                            const char* Pic = "") {
    return Fill(Parent.SubItems.AddItem(&Parent), Cat, Text, Apps, Pic);
  }
  // Gives the codes of the shown tiles in tile order, with "*" after a marked one. The index runs
  // over all the places of the group, so places without a tile have to be skipped.
  std::vector<std::string> Visible(int Group) const {
    std::vector<std::string> codes;
    for (int i = 0; i < TDaraVaveCore::GroupTiles(Group); ++i)
      if (wizard.Tile(Group, i).Visible)
        codes.push_back(wizard.Tile(Group, i).Code + (wizard.Tile(Group, i).Marked ? "*" : ""));
    return codes;
  }
  // Walks from the start page over the applications to the products. It begins again with the
  // start tile, so a test can call it a second time to try another application.
  void Application(int a) {
    wizard.ClickStartTile(0);
    wizard.StartForward();
    wizard.ClickApplication(a);
    wizard.ApplicationForward();
  }

  test::TempFolder folder;
  TListOfFans tree;
  FakePages pages;
  // Declared last because it is built from the pages and the tree. The tree is still empty at that
  // moment and is filled in SetUp, so the tiles have to be worked out later, on the way to the
  // products page.
  TDaraVaveCore wizard{pages, &tree};
};

TEST_F(WizardTiles, MainListMarksWithoutPermission) {
  Application(3);
  ASSERT_EQ(wizard.Page(), dpProducts);
  // The unselected box fans get no tile although they list the application; 6.3, not in
  // the catalogue below its main category, still gets one.
  EXPECT_EQ(Visible(pgFans), (std::vector<std::string>{"6.1*", "6.2*", "6.3*", "2"}));
  // Application 3 stands on main category 6. A list on that level marks the tiles below it but
  // permits no group, unlike the list on a sub category or series in the next test.
  EXPECT_FALSE(wizard.Allowed(pgFans));
  EXPECT_FALSE(wizard.Allowed(pgFG));
  // A tile of the marked group cannot be clicked: the pop-up, nothing changes.
  EXPECT_TRUE(wizard.ClickProductTile(pgFans, 3));
  // Tile indices count the tiles the tree yields, not the fixed codes: the plug fans are tile 3
  // here, but tile 22 in the full tree further down.
  EXPECT_FALSE(wizard.Tile(pgFans, 3).Marked);
  EXPECT_TRUE(wizard.ProductForwardVisible());
  wizard.ProductForward();
  EXPECT_EQ(wizard.SearchPage(), TSearchPageKind::Fan);
  // The marked codes are joined with ";" in tile order; the plug fans are missing because the
  // click above was refused.
  EXPECT_EQ(pages.cats, "6.1;6.2;6.3");
  // Start, applications and products come before it, so the search is the fourth step.
  EXPECT_EQ(pages.step, 4);
  EXPECT_EQ(pages.from, "Bauart");
}

TEST_F(WizardTiles, SubListMarksAndGrants) {
  Application(4);
  EXPECT_EQ(Visible(pgFans), (std::vector<std::string>{"6.1", "6.2*", "6.3", "2"}));
  // The list on sub category 6.2 permits the fans and the units together, while grids and curtain
  // stay locked as long as a fan is marked.
  EXPECT_TRUE(wizard.Allowed(pgFans));
  EXPECT_TRUE(wizard.Allowed(pgAHU));
  EXPECT_FALSE(wizard.Allowed(pgFG));
  EXPECT_FALSE(wizard.Allowed(pgCurtain));
  EXPECT_TRUE(wizard.GroupPanel(pgFans).DeleteLink);
  // A fan-grid tile opens the pop-up offering to delete the fans.
  EXPECT_TRUE(wizard.ClickProductTile(pgFG, 0));
  // Button 0 offers to delete the fan marks. Button 1 stays hidden, since no unit is marked that
  // could be deleted.
  EXPECT_TRUE(wizard.PopupButtonVisible(0));
  EXPECT_FALSE(wizard.PopupButtonVisible(1));
  // With the only mark gone there is nothing to go forward with, so the button to close takes the
  // place of the one to go on, and the locks between the groups fall away.
  wizard.DeleteMarks(0);
  EXPECT_FALSE(wizard.ProductForwardVisible());
  EXPECT_TRUE(wizard.CloseVisible(dpProducts));
  EXPECT_TRUE(wizard.Allowed(pgFG)) << "no mark left: every group permitted";
  // Marking a grid withdraws the other groups.
  EXPECT_FALSE(wizard.ClickProductTile(pgFG, 1));
  EXPECT_FALSE(wizard.Allowed(pgFans));
  // True means that the click was refused and the pop-up is due: a marked grid locks the units
  // just as the fans locked the grids before.
  EXPECT_TRUE(wizard.ClickProductTile(pgAHU, 0));
  // A series list grants as well.
  Application(6);
  // 8.2.2, 8.2.3 and 8.4 are not in this tree but still get tiles, because their main category 8
  // is there; the same rule gave 6.3 its tile.
  EXPECT_EQ(Visible(pgAHU), (std::vector<std::string>{"8.2.1*", "8.2.2", "8.2.3", "8.4"}));
  EXPECT_TRUE(wizard.Allowed(pgAHU));
}

TEST_F(WizardTiles, NoMarkLeavesAllPermitted) {
  // No node lists application 5, so nothing is marked. All the groups are then open to the user,
  // but going forward needs a mark first.
  Application(5);
  EXPECT_EQ(Visible(pgFans), (std::vector<std::string>{"6.1", "6.2", "6.3", "2"}));
  for (int g : {pgFans, pgAHU, pgFG, pgCurtain}) EXPECT_TRUE(wizard.Allowed(g)) << g;
  EXPECT_FALSE(wizard.ProductForwardVisible());
}

TEST_F(WizardTiles, PicturesAndTexts) {
  // Start tile 1 leads straight to the products, so no application marks a tile here.
  wizard.ClickStartTile(1);
  wizard.StartForward();
  const TProductTile& sub = wizard.Tile(pgFans, 0);  // 6.1: its own picture
  EXPECT_EQ(sub.Picture, folder.Dir() + "sub61.png");
  EXPECT_EQ(sub.MainText, "Tube");
  EXPECT_EQ(sub.SubText, "Tube A");
  const TProductTile& fallback = wizard.Tile(pgFans, 1);  // 6.2: file missing, the main's
  EXPECT_EQ(fallback.Picture, folder.Dir() + "main6.png");
  // Codes 2 and 10, and 6.3 without its sub category: the main picture and only a main
  // text.
  for (const TProductTile* t :
       {&wizard.Tile(pgFans, 2), &wizard.Tile(pgFans, 3), &wizard.Tile(pgCurtain, 0)}) {
    EXPECT_TRUE(t->SubText.empty()) << t->Code;
    EXPECT_FALSE(t->MainText.empty()) << t->Code;
  }
  EXPECT_EQ(wizard.Tile(pgFans, 2).Picture, folder.Dir() + "main6.png");
  EXPECT_EQ(wizard.Tile(pgFans, 3).Picture, folder.Dir() + "plug.png");
  EXPECT_EQ(wizard.Tile(pgCurtain, 0).Picture, folder.Dir() + "curtain.png");
  // The unit series has no picture, nor has its sub category.
  EXPECT_EQ(wizard.Tile(pgAHU, 0).Picture, "");
  // A tile for a series shows the text of the series, not the "Units EC" of the sub category above
  // it.
  EXPECT_EQ(wizard.Tile(pgAHU, 0).SubText, "Unit 1");
}

// Checks the positions relative to each other wherever possible, so that a new tile size changes
// the expected values along with the layout. Only the left and top edge and the 6 between two
// panels are fixed numbers.
TEST_F(WizardTiles, GroupPanels) {
  wizard.ClickStartTile(1);
  wizard.StartForward();
  const TGroupPanel fan = wizard.GroupPanel(pgFans), ahu = wizard.GroupPanel(pgAHU),
                    curtain = wizard.GroupPanel(pgCurtain), fg = wizard.GroupPanel(pgFG);
  EXPECT_EQ(fan.Left, 9);
  EXPECT_EQ(fan.Top, 50);
  // Four tiles: the running width, with the gap between the tiles after the last one too.
  constexpr int gap = TDaraVaveCore::kTileGap, width = TDaraVaveCore::kTileWidth;
  EXPECT_EQ(fan.Width, gap + 3 * (width + gap) + width + gap);
  EXPECT_EQ(ahu.Left, fan.Left + fan.Width + 6);
  EXPECT_EQ(curtain.Left, ahu.Left + ahu.Width + 6);
  // The grids stand below the units, at the same left edge, and end level with the bottom of the
  // fan panel.
  EXPECT_EQ(fg.Left, ahu.Left);
  EXPECT_EQ(fg.Top + fg.Height, fan.Top + fan.Height);
  // Without fans and units: the curtain at the start, the grids right of it.
  tree.FindItem(6)->Selected = tree.FindItem(2)->Selected = tree.FindItem(8)->Selected = false;
  // The changed selection takes effect only when the products page is prepared again.
  wizard.StartForward();
  EXPECT_FALSE(wizard.GroupPanel(pgFans).Visible);
  // The curtain moves up to 9, where the fan panel began, so hidden groups leave no empty space.
  EXPECT_EQ(wizard.GroupPanel(pgCurtain).Left, 9);
  EXPECT_EQ(wizard.GroupPanel(pgFG).Left, 9 + wizard.GroupPanel(pgCurtain).Width + 6);
}

struct FlagCase {
  const char* name;
  // Clicked in this order over the full tree, where each code has its tile; the indices therefore
  // differ from those of the small tree above.
  std::vector<std::pair<int, int>> marks;  // group, tile
  // Also decides the way in: true goes over application 25, false over the start tile for the
  // products.
  bool exApp;
  TSearchFlags flags;
  TSearchPageKind page;
  // The value of CurFGType as a number, 0 in the cases without a grid. Where XRC and YDL are both
  // marked, the expected kind is that of XRC.
  int fgType;
};

// A tree with every code of the wizard, so that every tile shows.
void FullTree(TListOfFans& Tree, const char* MainApps = "") {
  for (int g = 0; g < kProductGroups; ++g)
    for (const std::string& code : TDaraVaveCore::GroupCodes(g)) {
      int m = 0, s = 0, x = 0;
      // Parts a code does not have stay 0, so "2" gives 2, 0, 0 and "8.2.1" gives 8, 2, 1.
      SplitCatCode(code, m, s, x);
      // Codes such as 6.1 and 6.2 share a main category. Without this lookup each of them would
      // add a second node with the same number.
      TCatListItem* main = Tree.FindItem(m);
      if (main == nullptr) {
        main = &Tree.AddItem();
        main->Categorie = m;
        // The application list goes on the main category only, the level that marks all the tiles
        // below it.
        main->Apps = MainApps;
      }
      // A code of one part, such as the plug fans' "2", is complete with its main category.
      if (s == 0) continue;
      TCatListItem* sub = main->FindItem(s);
      if (sub == nullptr) {
        sub = &main->SubItems.AddItem(main);
        sub->Categorie = s;
      }
      // There is no lookup on this level, so a series code listed twice would give two nodes.
      if (x != 0) sub->SubItems.AddItem(sub).Categorie = x;
    }
}

class WizardFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(WizardFlags, FromMarkedTiles) {
  const FlagCase& c = GetParam();
  TListOfFans tree;
  FullTree(tree);
  FakePages pages;
  TDaraVaveCore wizard(pages, &tree);
  // Over an explosion-protected application that marks nothing, or over "Products".
  wizard.ClickStartTile(c.exApp ? 0 : 1);
  wizard.StartForward();
  // The tree lists no applications, so application 25 only sets the explosion protection. It marks
  // no tile and locks no group, and the clicks that follow are free.
  if (c.exApp) {
    wizard.ClickApplication(25);
    wizard.ApplicationForward();
  }
  // A click that returns true was refused; the case would then check the flags of other marks than
  // it names, so the test stops at once.
  for (const auto& [group, tile] : c.marks) ASSERT_FALSE(wizard.ClickProductTile(group, tile));
  wizard.ProductForward();
  // The flags are read after ProductForward, the step that also hands them to the search page.
  EXPECT_EQ(wizard.Flags(), c.flags);
  EXPECT_EQ(wizard.SearchPage(), c.page);
  EXPECT_EQ(static_cast<int>(wizard.CurFGType()), c.fgType);
  // The protection reaches the page as a value of its own. The EX flag cannot stand for it: the
  // case Tube_6_1 has that flag without an application.
  EXPECT_EQ(pages.exApp, c.exApp);
}

// Flags AC, EC, IEC, EX, TLS, FG.
INSTANTIATE_TEST_SUITE_P(Codes, WizardFlags,
                         ::testing::Values(FlagCase{"Tube_6_1",
                                                    {{pgFans, 0}},
                                                    false,
                                                    {true, true, false, true, false, false},
                                                    TSearchPageKind::Fan,
                                                    0},
                                           FlagCase{"Tube_6_2_with_Ex_application",
                                                    {{pgFans, 1}},
                                                    true,
                                                    {true, true, false, true, false, false},
                                                    TSearchPageKind::Fan,
                                                    0},
                                           FlagCase{"Plug_2_IEC",
                                                    {{pgFans, 22}},
                                                    false,
                                                    {true, true, true, true, false, false},
                                                    TSearchPageKind::Fan,
                                                    0},
                                           FlagCase{"Box_7_1_IEC_only",
                                                    {{pgFans, 17}},
                                                    false,
                                                    {true, false, true, false, false, false},
                                                    TSearchPageKind::Fan,
                                                    0},
                                           FlagCase{"Unit_8_4_EC",
                                                    {{pgAHU, 3}},
                                                    false,
                                                    {false, true, false, false, false, false},
                                                    TSearchPageKind::Fan,
                                                    0},
                                           FlagCase{"Grids_XRC_then_YDL",
                                                    {{pgFG, 1}, {pgFG, 2}},
                                                    false,
                                                    {false, true, true, false, false, true},
                                                    TSearchPageKind::Grid,
                                                    toRFXRC},
                                           FlagCase{"Curtain",
                                                    {{pgCurtain, 0}},
                                                    false,
                                                    {true, true, false, false, true, false},
                                                    TSearchPageKind::Curtain,
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WizardCats, OrderAndAllMarked) {
  TListOfFans tree;
  FullTree(tree, "20");
  FakePages pages;
  TDaraVaveCore wizard(pages, &tree);
  wizard.ClickStartTile(1);
  wizard.StartForward();
  // The clicks run against the order of the tiles on purpose: 8.2.2, 8.2.1, 2, 6.1. The expected
  // list follows the tiles, not the clicks.
  wizard.ClickProductTile(pgAHU, 1);
  wizard.ClickProductTile(pgAHU, 0);
  wizard.ClickProductTile(pgFans, 22);
  wizard.ClickProductTile(pgFans, 0);
  EXPECT_EQ(wizard.GenerateCats(), "6.1;2;8.2.1;8.2.2");
  // An application every main category lists marks all 32 tiles: no restriction.
  wizard.ClickStartTile(0);
  wizard.StartForward();
  wizard.ClickApplication(20);
  wizard.ApplicationForward();
  EXPECT_EQ(wizard.GenerateCats(), "");
  // With one group's marks deleted the choice is a restriction again, so the remaining codes are
  // written out, from the fans at the front to the grids at the end.
  wizard.DeleteMarks(2);
  const std::string cats = wizard.GenerateCats();
  EXPECT_EQ(cats.substr(0, 8), "6.1;6.2;");
  // The last 17 characters are three codes of 5 and two separators.
  EXPECT_EQ(cats.substr(cats.size() - 17), "9.1.1;9.1.2;9.2.1");
}

// --- Starts -------------------------------------------------------------------------

struct StartCase {
  const char* name;
  std::vector<std::pair<TTypeOfDaraVave, TTypeOfRetrofit>> before;  // earlier starts
  // The answer CheckGeoData gives during the last start; the earlier starts run with the default
  // of true.
  bool sameOpening;
  TTypeOfDaraVave kind;
  TTypeOfRetrofit fgType;
  // Decides where a first normal start begins: 0 on the start page, 1 on the products, 2 on the
  // applications.
  int daraVaveType;
  // Whether the last start empties the pages' forms; false means that the earlier search stays.
  bool reset;
  TDaraVavePage page;
};

class WizardStarts : public ::testing::TestWithParam<StartCase> {
 protected:
  void SetUp() override { FullTree(tree); }
  // DaraVaveType is global and would otherwise carry over into the next test.
  void TearDown() override { Globals().DaraVaveType = 1; }
  // SetForm works from the two fields, so both have to be set before it is called.
  void Start(TTypeOfDaraVave Kind, TTypeOfRetrofit FG) {
    wizard.FormType = Kind;
    wizard.FGType = FG;
    wizard.SetForm();
  }
  TListOfFans tree;
  FakePages pages;
  TDaraVaveCore wizard{pages, &tree};
};

TEST_P(WizardStarts, ResetOrKeep) {
  const StartCase& c = GetParam();
  Globals().DaraVaveType = c.daraVaveType;
  for (const auto& [kind, fg] : c.before) Start(kind, fg);
  // Set only after the earlier starts, so that the changed opening is met by the start under test.
  pages.sameOpening = c.sameOpening;
  // Both counters are read after the earlier starts, which have raised them already; the checks
  // below then measure the last start alone.
  const int resets = pages.resets;
  const int unitTexts = pages.unitTexts;
  Start(c.kind, c.fgType);
  // Asks only whether there was a reset at all, not how many pages were emptied.
  EXPECT_EQ(pages.resets > resets, c.reset);
  EXPECT_EQ(wizard.Page(), c.page);
  EXPECT_EQ(pages.unitTexts, unitTexts + 1) << "unit texts in every case";
}

// The search is kept when a normal or curtain start follows a curtain, or a grid start finds the
// same kind and opening. NormalAfterCurtain therefore lands on the search page, although type 0
// would begin on the start page in a first run. A start of kind toEFNone resets, and the normal
// start after it is treated like a first one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WizardStarts,
    ::testing::Values(
        StartCase{"FirstNormal_Type0", {}, true, toEFAll, toRFAll, 0, true, dpStart},
        StartCase{"FirstNormal_Type1", {}, true, toEFAll, toRFAll, 1, true, dpProducts},
        StartCase{"FirstNormal_Type2", {}, true, toEFAll, toRFAll, 2, true, dpApplications},
        StartCase{
            "NormalAfterCurtain", {{toEFTLS, toRFAll}}, true, toEFAll, toRFAll, 0, false, dpSearch},
        StartCase{"CurtainAfterCurtain",
                  {{toEFTLS, toRFAll}},
                  true,
                  toEFTLS,
                  toRFAll,
                  1,
                  false,
                  dpSearch},
        StartCase{
            "CurtainAfterNormal", {{toEFAll, toRFAll}}, true, toEFTLS, toRFAll, 1, true, dpSearch},
        StartCase{"GridSameKindAndOpening",
                  {{toEFRetrofit, toRFXRB}},
                  true,
                  toEFRetrofit,
                  toRFXRB,
                  1,
                  false,
                  dpSearch},
        StartCase{"GridOtherOpening",
                  {{toEFRetrofit, toRFXRB}},
                  false,
                  toEFRetrofit,
                  toRFXRB,
                  1,
                  true,
                  dpSearch},
        StartCase{"GridOtherKind",
                  {{toEFRetrofit, toRFXRB}},
                  true,
                  toEFRetrofit,
                  toRFYDL,
                  1,
                  true,
                  dpSearch},
        StartCase{
            "NoneAfterGrid", {{toEFRetrofit, toRFAll}}, true, toEFNone, toRFAll, 1, true, dpStart},
        StartCase{"NormalAfterNone",
                  {{toEFAll, toRFAll}, {toEFNone, toRFAll}},
                  true,
                  toEFAll,
                  toRFAll,
                  1,
                  true,
                  dpProducts}),
    [](const auto& info) { return std::string(info.param.name); });

// The tiles are XRB, XRC and YDL in this order. toRFXRA stands for the first two together and
// toRFAll for all three.
TEST_F(WizardStarts, GridKindsMarkTheirTiles) {
  const std::vector<std::pair<TTypeOfRetrofit, std::vector<bool>>> cases = {
      {toRFAll, {true, true, true}},
      {toRFXRA, {true, true, false}},
      {toRFXRB, {true, false, false}},
      {toRFXRC, {false, true, false}},
      {toRFYDL, {false, false, true}}};
  for (const auto& [kind, marks] : cases) {
    // Empties the wizard between two kinds, so that no marks of the kind before can remain.
    Start(toEFNone, toRFAll);
    Start(toEFRetrofit, kind);
    std::vector<bool> marked;
    for (int i = 0; i < 3; ++i) marked.push_back(wizard.Tile(pgFG, i).Marked);
    EXPECT_EQ(marked, marks) << kind;
    EXPECT_EQ(wizard.SearchPage(), TSearchPageKind::Grid);
    // The rails follow the first tile and the external ventilation the third, so toRFXRC, which
    // marks only the second, shows neither.
    EXPECT_EQ(pages.rails, marks[0]);
    EXPECT_EQ(pages.extVent, marks[2]);
    // A grid start has its tiles already marked and leaves out the start page and the
    // applications. The products become step 1 with no way back, and the search becomes step 2.
    EXPECT_EQ(wizard.Captions(dpProducts).Number, 1);
    EXPECT_FALSE(wizard.Captions(dpProducts).BackVisible);
    EXPECT_EQ(pages.step, 2);
  }
}

TEST_F(WizardStarts, CurtainStartIsStepOne) {
  Start(toEFTLS, toRFAll);
  EXPECT_EQ(wizard.Page(), dpSearch);
  EXPECT_EQ(wizard.SearchPage(), TSearchPageKind::Curtain);
  EXPECT_EQ(pages.lastPage, TSearchPageKind::Curtain);
  // There are no tiles to choose for a curtain, so the search itself is step 1; it has no step
  // before it to name or to go back to.
  EXPECT_EQ(pages.step, 1);
  EXPECT_EQ(pages.from, "");
  EXPECT_FALSE(wizard.Captions(dpSearch).BackVisible);
}

TEST_F(WizardStarts, SettingsReachThePagesWhenChanged) {
  TDaraVaveSettings s;
  wizard.SetSettings(s);
  // Default settings are passed on too the first time, although no field differs from a new
  // TDaraVaveSettings.
  ASSERT_EQ(pages.changed.size(), 1u) << "the first settings all reach the pages";
  wizard.SetSettings(s);
  EXPECT_EQ(pages.changed.size(), 1u) << "the same settings keep the results";
  s.Discount = 10;
  s.FreeWidth = 1200;
  wizard.SetSettings(s);
  ASSERT_EQ(pages.changed.size(), 2u);
  // The mask holds the bits of exactly the two fields set above, joined into one call, so the
  // pages can tell what to refresh.
  EXPECT_EQ(pages.changed.back(), unsigned{dsDiscount | dsFreeWidth});
}

TEST_F(WizardStarts, HandOverAndClose) {
  TFanHandOver chosen;
  // Two fans with only the second one named show that the whole list arrives, in its order.
  chosen.Fans.resize(2);
  chosen.Fans[1].vTyp = "B";
  wizard.SelectProduct(chosen);
  EXPECT_TRUE(wizard.m_OK);
  ASSERT_EQ(wizard.SelFans().size(), 2u);
  EXPECT_EQ(wizard.SelFans()[1].vTyp, "B");
  wizard.Close();
  // Closing takes back the confirmation, so an earlier choice does not count as accepted the next
  // time.
  EXPECT_FALSE(wizard.m_OK);
  // The wizard keeps no state of its own for this; the answer follows what the pages report.
  EXPECT_FALSE(wizard.ListLoaded());
  pages.loaded = true;
  EXPECT_TRUE(wizard.ListLoaded());
}

// --- Captions -----------------------------------------------------------------------

TEST_F(WizardStarts, StepCaptionsAndBack) {
  // Type 0 gives the longest way, with all four steps, so each caption and each step back can be
  // checked.
  Globals().DaraVaveType = 0;
  Start(toEFAll, toRFAll);
  // No page is named here, as the next one depends on the start tile: tile 0 leads to the
  // applications, tile 1 straight to the products.
  EXPECT_EQ(wizard.Captions(dpStart).Forward, "weiter zu 2. Schritt");
  wizard.ClickStartTile(0);
  wizard.StartForward();
  const TStepCaptions app = wizard.Captions(dpApplications);
  EXPECT_EQ(app.Number, 2);
  EXPECT_EQ(app.Back, "zurück zu 1. Schritt: DaraVave");
  EXPECT_EQ(app.Forward, "weiter zu 3. Schritt: Bauart");
  // Until an application is chosen the page offers closing instead of going forward.
  EXPECT_FALSE(wizard.ApplicationForwardVisible());
  EXPECT_TRUE(wizard.CloseVisible(dpApplications));
  wizard.ClickApplication(9);
  wizard.ApplicationForward();
  const TStepCaptions products = wizard.Captions(dpProducts);
  EXPECT_EQ(products.Back, "zurück zu 2. Schritt: Anwendungen");
  EXPECT_EQ(products.Forward, "weiter zu 4. Schritt: Auswahl");
  // Application 9 is listed nowhere in this tree and marks nothing, so a tile has to be clicked
  // before the wizard goes on.
  wizard.ClickProductTile(pgFans, 0);
  wizard.ProductForward();
  EXPECT_EQ(wizard.Captions(dpSearch).Back, "zurück zu 3. Schritt: Bauart");
  // Each call goes back one page along the way taken, from the search over products and
  // applications to the start.
  wizard.Back();
  EXPECT_EQ(wizard.Page(), dpProducts);
  wizard.Back();
  EXPECT_EQ(wizard.Page(), dpApplications);
  wizard.Back();
  EXPECT_EQ(wizard.Page(), dpStart);
}

// --- Sample catalogue ---------------------------------------------------------------

TEST(WizardSample, ApplicationOneMarksTheAxialFans) {
  TListOfFans fans;
  test::ConnectCatalogue(fans, test::SampleCatalogueFolder());
  ASSERT_TRUE(fans.LoadFanList());
  FakePages pages;
  TDaraVaveCore wizard(pages, &fans);
  wizard.ClickStartTile(0);
  wizard.StartForward();
  wizard.ClickApplication(1);
  wizard.ApplicationForward();
  EXPECT_TRUE(wizard.ExApp());
  std::vector<std::string> marked;
  for (int i = 0; i < TDaraVaveCore::GroupTiles(pgFans); ++i)
    if (wizard.Tile(pgFans, i).Visible && wizard.Tile(pgFans, i).Marked)
      marked.push_back(wizard.Tile(pgFans, i).Code);
  // Without this check the loop below would pass with no marked tile at all.
  ASSERT_FALSE(marked.empty());
  // The dot belongs to the comparison: with the first character alone, a code of main category 10
  // would pass as well.
  for (const std::string& code : marked) EXPECT_EQ(code.substr(0, 2), "1.") << code;
  wizard.ProductForward();
  EXPECT_TRUE(pages.exApp);
  EXPECT_TRUE(wizard.Flags().EX);
}

// Every series of the sample stands under a product tile, and that tile's search offers
// the motor kind of each of its fan types: a tile lists none of a series whose kind it
// does not offer, and a series under a code no tile shows is never listed.
TEST(WizardSample, EverySeriesStandsUnderATileOfferingItsMotorKind) {
  TListOfFans fans;
  test::ConnectCatalogue(fans, test::SampleCatalogueFolder());
  ASSERT_TRUE(fans.LoadFanList());
  std::vector<std::string> shown;  // the codes of the tiles the wizard can show
  for (int g = 0; g < kProductGroups; ++g) {
    const std::vector<std::string>& codes = TDaraVaveCore::GroupCodes(g);
    // The unit group has its codes cut off after the fourth, so a series that only a later code
    // covers is reported as having no tile.
    shown.insert(shown.end(), codes.begin(), codes.begin() + (g == pgAHU ? 4 : codes.size()));
  }
  // A part of 0 in a tile's code matches any number: "2" covers each series of main category 2,
  // while "8.2.1" covers just one. The first matching tile is taken, and an empty text means that
  // there is none.
  const auto tileOf = [&shown](int m, int s, int x) -> std::string {
    for (const std::string& code : shown) {
      int cm = 0, cs = 0, cx = 0;
      SplitCatCode(code, cm, cs, cx);
      if (cm == m && (cs == 0 || cs == s) && (cx == 0 || cx == x)) return code;
    }
    return {};
  };
  int series = 0;
  for (const auto& main : fans)
    for (const auto& sub : main->SubItems)
      for (const auto& node : sub->SubItems) {
        ++series;
        const std::string code = tileOf(main->Categorie, sub->Categorie, node->Categorie);
        const std::string name = node->SeriesName + " (" + std::to_string(main->Categorie) + "." +
                                 std::to_string(sub->Categorie) + ")";
        if (code.empty()) {
          // Records the failure and goes on, so that one run names all the series without a tile.
          ADD_FAILURE() << name << " stands under no tile";
          continue;
        }
        const TSearchFlags f = TDaraVaveCore::CodeFlags(code);
        // A set, so that a motor kind is reported once for a series and not again for each of its
        // fans.
        std::set<std::string> kinds;
        for (const auto& fan : node->FanList) kinds.insert(fan->Motortype);
        for (const std::string& kind : kinds)
          EXPECT_TRUE((kind == "AC" && f.AC) || (kind == "EC" && f.EC) || (kind == "IEC" && f.IEC))
              << name << ": tile " << code << " does not offer " << kind;
      }
  // Guards against a catalogue that loads but is nearly empty, where the loops above would have
  // little or nothing to check.
  EXPECT_GT(series, 30);
}

}  // namespace
}  // namespace zephra
