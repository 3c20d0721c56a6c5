/*
 * Checks the catalogue tree, in which main categories hold sub categories, these hold series, and
 * a series holds its fans. The tree tests connect a tree to a test catalogue, set exclusions
 * before LoadFanList reads it, and then look nodes up by their three numbers. Further tests cover
 * copies with their parent links, the rules of a single fan (grid kind, motor, installation loss),
 * the list of fan grids and the program-wide objects.
 */
#include "engine/fan_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/db/connection_owner.h"
#include "engine/engine_settings.h"
#include "engine/grids.h"
#include "tests/support/search_catalogue_fixture.h"

namespace zephra {
namespace {

// Keeps the tree's own order, so a comparison checks the sorting as well as the contents.
std::vector<int> MainNumbers(const TListOfFans& tree) {
  std::vector<int> numbers;
  for (const auto& node : tree) numbers.push_back(node->Categorie);
  return numbers;
}

std::vector<std::string> TypesOf(const TCatListItem& serie) {
  std::vector<std::string> types;
  for (const auto& fan : serie.FanList) types.push_back(fan->vTyp);
  return types;
}

// Catalogue is declared before Tree, so it is built first and destroyed last, and the tree never
// outlives the data it is connected to. The exclusions are in place before a test calls
// LoadFanList.
struct TreeFixture {
  explicit TreeFixture(const std::string& excluded = "") : Catalogue(SearchCatalogueSQL()) {
    ConnectTo(Tree, Catalogue);
    Tree.ExcludedCats = excluded;
  }
  TTestCatalogue Catalogue;
  TListOfFans Tree;
};

TEST(CatalogueTree, LoadsNodesTypesAndLists) {
  TreeFixture fx;
  ASSERT_TRUE(fx.Tree.LoadFanList());
  TListOfFans& tree = fx.Tree;
  EXPECT_EQ(MainNumbers(tree), (std::vector<int>{1, 3, 4, 5, 9}));
  TCatListItem* axial = tree.FindItem(1);
  ASSERT_NE(axial, nullptr);
  EXPECT_EQ(axial->CatText, "Axial");
  EXPECT_EQ(axial->Apps, "1;2");
  EXPECT_EQ(axial->Parent(), nullptr);

  // Ex fans first, then current before archived, voltage variant, display text.
  TCatListItem* wax = tree.FindSerie(1, 1, 1);
  ASSERT_NE(wax, nullptr);
  EXPECT_EQ(TypesOf(*wax), (std::vector<std::string>{"WAX 315", "WAX 250", "TREE ONLY"}));
  EXPECT_EQ(wax->SeriesName, "WAX");
  EXPECT_EQ(wax->Parent(), axial->FindItem(1));
  const TFanListItem* w250 = tree.FindFan(1, 1, 1, "WAX 250", "", 0);
  ASSERT_NE(w250, nullptr);
  EXPECT_EQ(w250->Parent(), wax);
  EXPECT_EQ(w250->Serie, "WAX");
  EXPECT_EQ(w250->PicFile, "Cat_111.png");
  EXPECT_EQ(w250->ERPState, 5);
  EXPECT_EQ(w250->maxAirflow, 2000);
  EXPECT_EQ(tree.FindFan(1, 1, 1, "TREE ONLY", "", 0)->ERPState, 2);  // no nominal row
  // With a frequency or motor number that does not fit, the lookup gives null and does not fall
  // back to the type name alone.
  EXPECT_EQ(tree.FindFan(1, 1, 1, "WAX 250", "60Hz", 0), nullptr);
  EXPECT_EQ(tree.FindFan(1, 1, 1, "WAX 250", "50Hz", 3), nullptr);

  // Comma lists of everything below a node, in order of first appearance.
  EXPECT_EQ(wax->Frequenz, "60Hz,50Hz");
  EXPECT_EQ(axial->Motor, "AC,EC");
  EXPECT_EQ(axial->Phase, "3,1");

  // Space data are read whatever the rail settings.
  const TFanListItem* xrc = tree.FindFan(9, 1, 2, "XRC 400", "50Hz", 0);
  ASSERT_NE(xrc, nullptr);
  EXPECT_EQ(xrc->TopRailSize, 60);
  EXPECT_EQ(xrc->ExtVentSize, 150);
  EXPECT_EQ(xrc->maxHoriCount, 4);

  // A type without Kategorien rows is listed under nodes with empty texts.
  TCatListItem* roofSub = tree.FindItem(4)->FindItem(1);
  ASSERT_NE(roofSub, nullptr);
  EXPECT_EQ(roofSub->CatText, "");
  EXPECT_EQ(TypesOf(*roofSub->FindItem(1)), std::vector<std::string>{"ROOF 120"});

  EXPECT_EQ(tree.FindSerie(3, 5, 1)->AllowedIEC, "3");
  EXPECT_TRUE(tree.FindSerie(3, 5, 1)->ShowRTPos);
}

// The nearest node is the deepest one on the path that exists. 9.7.1 stops at main category 9
// because there is no sub category 7, and 9.1.5 stops at sub category 1. Without the main category
// the result is null.
TEST(CatalogueTree, NearestNodeAndSelection) {
  TreeFixture fx;
  ASSERT_TRUE(fx.Tree.LoadFanList());
  TListOfFans& tree = fx.Tree;
  EXPECT_EQ(tree.FindNearestItem(9, 7, 1), tree.FindItem(9));
  EXPECT_EQ(tree.FindNearestItem(9, 1, 5), tree.FindItem(9)->FindItem(1));
  EXPECT_EQ(tree.FindNearestItem(9, 1, 2), tree.FindSerie(9, 1, 2));
  EXPECT_EQ(tree.FindNearestItem(8, 1, 1), nullptr);

  tree.FindItem(3)->SetSelected(false);
  tree.FindItem(9)->SetSelected(false);
  // Deselecting a main category reaches down to its series, yet the list of unselected categories
  // names just the main number, not every node below it.
  EXPECT_FALSE(tree.FindSerie(9, 1, 2)->Selected);
  EXPECT_EQ(tree.GetUnselectedCats(), "3;9");
  tree.SelectAll();
  EXPECT_EQ(tree.GetUnselectedCats(), "");
  EXPECT_TRUE(tree.FindSerie(9, 1, 2)->Selected);
}

TEST(CatalogueTree, NodeSummaries) {
  TreeFixture fx;
  ASSERT_TRUE(fx.Tree.LoadFanList());
  TListOfFans& tree = fx.Tree;
  EXPECT_TRUE(tree.FindSerie(1, 1, 2)->HasOnlyarchivFans());
  EXPECT_FALSE(tree.FindItem(1)->HasOnlyarchivFans());
  // A node without any fans counts as holding only archived ones.
  EXPECT_TRUE(TCatListItem().HasOnlyarchivFans());
  EXPECT_TRUE(tree.FindItem(1)->HasExFans());
  EXPECT_FALSE(tree.FindItem(3)->HasExFans());
  EXPECT_TRUE(tree.FindItem(1)->HasAmcas());
  EXPECT_FALSE(tree.FindItem(9)->HasAmcas());
  EXPECT_TRUE(tree.FindItem(9)->CheckErPState(6));
  EXPECT_FALSE(tree.FindItem(3)->CheckErPState(6));
  EXPECT_TRUE(tree.FindSerie(1, 1, 2)->CheckErPState(6));  // state 0: not affected

  TCatListItem onlyState2;
  onlyState2.FanList.AddItem(&onlyState2).ERPState = 2;
  EXPECT_FALSE(onlyState2.HasErPReadyFans());
  // The ready fan sits one level down and has no parent, so the check must walk down through the
  // sub items and not rely on parent links.
  onlyState2.SubItems.AddItem(&onlyState2).FanList.AddItem(nullptr).ERPState = 5;
  EXPECT_TRUE(onlyState2.HasErPReadyFans());
}

// The tree leaves out whole main categories, and for an entry M.S.X every type of sub
// category S and every type of series X of M (the search's own check drops only the
// series); entries that are no numbers exclude nothing.
TEST(CatalogueTree, Exclusions) {
  struct Case {
    const char* excluded;
    std::vector<int> mains;
    std::vector<std::string> grid;  // types below main category 9
  };
  // 5.0 removes main category 5 as a whole, just as the plain 3 does. 9.1.2 empties the grid list
  // but leaves node 9 in the tree. In the third row the unreadable and empty entries are skipped
  // and 9.1.0 after them still takes effect. The two-part 9.2 leaves both types listed.
  const Case cases[] = {
      {"3;5.0", {1, 4, 9}, {"VELSTRA RF 355", "XRC 400"}},
      {"9.1.2", {1, 3, 4, 5, 9}, {}},
      {"9.x;x;;9.1.0", {1, 3, 4, 5, 9}, {}},
      {"9.2", {1, 3, 4, 5, 9}, {"VELSTRA RF 355", "XRC 400"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.excluded);
    TreeFixture fx(c.excluded);
    ASSERT_TRUE(fx.Tree.LoadFanList());
    EXPECT_EQ(MainNumbers(fx.Tree), c.mains);
    std::vector<std::string> grid;
    if (TCatListItem* main9 = fx.Tree.FindItem(9))
      for (const auto& sub : main9->SubItems)
        for (const auto& serie : sub->SubItems)
          for (const auto& type : TypesOf(*serie)) grid.push_back(type);
    EXPECT_EQ(grid, c.grid);
  }
}

// A failed connection is reported by the return value, and the tree stays empty.
TEST(CatalogueTree, NoConnectionGivesFalse) {
  TListOfFans tree;
  tree.SetProvider(TTestCatalogue::kProvider);
  tree.SetSource("/nonexistent-folder/");
  tree.SetCatalog(TTestCatalogue::kCatalog);
  EXPECT_FALSE(tree.LoadFanList());
  EXPECT_EQ(tree.Count(), 0);
}

TEST(CatalogueTree, CopiesAndClearing) {
  TreeFixture fx;
  ASSERT_TRUE(fx.Tree.LoadFanList());
  const TCatListItem& source = *fx.Tree.FindItem(1);
  TCatListItem copy;
  copy.Assign(source, cmAll);
  ASSERT_EQ(copy.SubItems.Count(), 1);
  const TCatListItem& copiedSerie = *copy.SubItems.GetItem(0)->FindItem(1);
  // Parent links must lead to the copied nodes. Links into the source would dangle once that tree
  // is cleared.
  EXPECT_EQ(copiedSerie.Parent(), copy.SubItems.GetItem(0));
  EXPECT_EQ(copiedSerie.FanList.GetItem(0)->Parent(), &copiedSerie);
  EXPECT_EQ(TypesOf(copiedSerie), TypesOf(*fx.Tree.FindSerie(1, 1, 1)));

  TCatListItem dataOnly;
  dataOnly.Assign(source, cmOnlyData);
  EXPECT_EQ(dataOnly.CatText, "Axial");
  EXPECT_EQ(dataOnly.SubItems.Count(), 0);

  dataOnly.SeriesName = "kept";
  dataOnly.ClearData();
  EXPECT_EQ(dataOnly.CatText, "");
  EXPECT_EQ(dataOnly.SeriesName, "kept");
  EXPECT_TRUE(dataOnly.Selected);

  TFanList appended;
  appended.Assign(fx.Tree.FindSerie(1, 1, 1)->FanList, nullptr);
  appended.Assign(fx.Tree.FindSerie(1, 1, 2)->FanList, &dataOnly);
  // Three fans from the first series and one from the second. The parent given to a call applies
  // to the fans added by that call, so the first fan keeps its null parent.
  ASSERT_EQ(appended.Count(), 4);  // appended, not replaced
  EXPECT_EQ(appended.GetItem(0)->Parent(), nullptr);
  EXPECT_EQ(appended.GetItem(3)->Parent(), &dataOnly);

  TFanListItem fan;
  fan.maxCount = 6;
  fan.vTyp = "X";
  // ClearData resets the texts and the state but leaves maxCount alone.
  fan.ClearData();
  EXPECT_EQ(fan.maxCount, 6);
  EXPECT_EQ(fan.vTyp, "");
  EXPECT_EQ(fan.ERPState, -1);
  EXPECT_EQ(fan.maxHoriCount, 1);
}

// Within main category 9 the sub category decides the grid kind, while the retrofit rows follow
// the series number 1. The two are independent: 9.4.1 has no grid kind and is still a retrofit.
TEST(FanListItem, GridKindsAndMotorCheck) {
  struct Case {
    int main, sub, serie;
    TPlenivoType type;
    bool retrofit;
  };
  const Case cases[] = {{9, 1, 1, plvEC, true},
                        {9, 2, 2, plvIEC, false},
                        {9, 3, 1, plvAC, true},
                        {9, 4, 1, plvNone, true},
                        {3, 1, 1, plvNone, false}};
  for (const Case& c : cases) {
    TFanListItem fan;
    fan.MainCat = c.main, fan.SubCat = c.sub, fan.SerieID = c.serie;
    EXPECT_EQ(fan.GridType(), c.type) << c.main << "." << c.sub;
    EXPECT_EQ(fan.IsRetrofit(), c.retrofit) << c.main << "." << c.serie;
  }
  // The motor number is compared only for an IEC fan that has one. An EC fan, or an IEC fan with
  // MotorID 0, accepts any number.
  TFanListItem iec;
  iec.Motortype = "IEC";
  iec.MotorID = 3;
  EXPECT_TRUE(iec.CheckMotor(3));
  EXPECT_FALSE(iec.CheckMotor(1));
  iec.Motortype = "EC";
  EXPECT_TRUE(iec.CheckMotor(1));
  iec.Motortype = "IEC";
  iec.MotorID = 0;
  EXPECT_TRUE(iec.CheckMotor(1));
}

// The gap g is the free space shared between both sides of each fan: (2000 - 2 x 630) / 4 = 185,
// and x = 185 / 630 = 0.294. A gap below a fifth of the impeller size, here 126, is refused. The
// factor has a floor of 0.1.
TEST(FanListItem, InstallationLossFactor) {
  struct Case {
    int h, v, impeller;
    double height, width;
    bool ok;
    double factor;
  };
  const Case cases[] = {
      {2, 2, 630, 2000, 2000, true, 1.0236},  // g = 185, x = 0.294
      {3, 3, 630, 2000, 2000, false, 0},      // g = 18.3 < 126
      {1, 1, 100, 300, 300, true, 0.1},       // x = 1 gives K below 0.1
      {0, 2, 630, 2000, 2000, false, 0},      // no fan across
  };
  for (const Case& c : cases) {
    TFanListItem fan;
    fan.maxHoriCount = c.h, fan.maxVertCount = c.v, fan.ImpellerSize = c.impeller;
    // A value no row expects, so a refused size must actively write 0 instead of leaving the old
    // factor.
    fan.FactK4dpI = 9;
    EXPECT_EQ(fan.CalcFactK4dpI(c.height, c.width), c.ok) << c.h << "x" << c.v;
    EXPECT_NEAR(fan.FactK4dpI, c.factor, 1e-3) << c.h << "x" << c.v;
  }
}

TEST(FanGrids, LoadLookupAndCursor) {
  TTestCatalogue cat(SearchCatalogueSQL());
  TQmADOCom com;
  com.SetProvider(TTestCatalogue::kProvider);
  com.SetSource(cat.Folder());
  com.SetCatalog(TTestCatalogue::kCatalog);
  ASSERT_TRUE(com.StartConn());
  TGrids grids;
  grids.LoadFromDB(com);
  ASSERT_EQ(grids.Count(), 3);
  EXPECT_EQ(grids.GetItem(0)->FanCount, 3);  // GridID, then FanCount
  EXPECT_EQ(grids.GetItem(1)->FanCount, 4);
  const TGridDef* three = grids.FindGrid(2, 2, 3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->PositionCodes(), (std::vector<std::vector<int>>{{1, 1}, {1, 0}}));
  EXPECT_EQ(grids.FindGrid(2, 3, 3), nullptr);

  EXPECT_NE(grids.Last(), nullptr);
  // Stepping past the last grid gives null and leaves the cursor at the count, 3, whereas First on
  // an empty list leaves it at -1.
  EXPECT_EQ(grids.Next(), nullptr);
  EXPECT_EQ(grids.Cursor(), 3);
  TGrids empty;
  EXPECT_EQ(empty.First(), nullptr);
  EXPECT_EQ(empty.Cursor(), -1);
  // Unlike TFanList, Assign replaces here, so an empty source empties the list.
  grids.Assign(empty);
  EXPECT_EQ(grids.Count(), 0);
}

TEST(FanGrids, ProgramWideCatalogueObjects) {
  // The globals are shared by the whole test program, so the test starts from a reset state and
  // resets them again after filling them.
  ResetEngineGlobals();
  TEngineGlobals& g = EngineGlobals();
  EXPECT_EQ(g.ListOfFans, nullptr);
  g.ListOfFans = std::make_unique<TListOfFans>();
  g.Grids = std::make_unique<TGrids>();
  g.Grids->AddItem().GridID = "2x1";
  ResetEngineGlobals();
  EXPECT_EQ(EngineGlobals().Grids, nullptr);
}

}  // namespace
}  // namespace zephra
