/*
 * Drives the product selection model on a small category tree and checks what clicks leave behind.
 * Option clicks end up in Globals(), while tiles and the advanced tree change the Selected flags
 * in fans_. Each test arranges globals, flags or missing pictures first and then calls Create(),
 * because the model takes its starting state there.
 */
#include "app/core/product_selection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/core/product_selection_file.h"
#include "base/globals.h"
#include "engine/fan_list.h"
#include "tests/support/shell_dialogs_fixture.h"

namespace zephra {
namespace {

class ProductSelectionModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().Pics80Dir = "/pics/";
    test::BuildCategoryTree(fans_, {1, 2, 3, 4});
  }
  void TearDown() override { ResetGlobals(); }

  TListOfFans fans_;
  std::set<std::string> missing_;
  // The lambda looks into missing_ when it is called, so a test can still add a file after the
  // model is built. Any path not in the set counts as present.
  TProductSelectionModel model_{
      fans_, [this](const std::string& file) { return missing_.count(file) == 0; }};
};

struct OptionCase {
  std::string name;
  int containment, rating, mode;
  TProductOption click;
  int wantContainment, wantRating, wantMode;
};

class OptionRulesTest : public ProductSelectionModelTest,
                        public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionRulesTest, ClickGivesTheSettings) {
  const OptionCase& c = GetParam();
  Globals().ProdContainment = c.containment;
  Globals().EffRating = static_cast<std::uint8_t>(c.rating);
  Globals().DaraVaveType = c.mode;
  model_.Create();
  model_.Click(c.click);
  EXPECT_EQ(Globals().ProdContainment, c.wantContainment);
  EXPECT_EQ(Globals().EffRating, c.wantRating);
  EXPECT_EQ(Globals().DaraVaveType, c.wantMode);
  // Relies on the options standing in the order of the stored numbers: a wanted containment of 2
  // looks up poAll + 2, a wanted rating of 1 poErPCalc + 1.
  EXPECT_TRUE(model_.Marked(static_cast<TProductOption>(poAll + c.wantContainment)));
  EXPECT_TRUE(model_.Marked(static_cast<TProductOption>(poErPCalc + c.wantRating)));
}

// Mode 0 is both, 1 products only, 2 application only. Switching products off in mode 0 gives 2,
// but a click on products in mode 1 stays at 1, so one of the two is left on.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionRulesTest,
    ::testing::Values(OptionCase{"FeiWhileErPOnlyBackToAll", 1, 0, 0, poFEI, 0, 1, 0},
                      OptionCase{"NccWhileAmcaBackToAll", 2, 0, 0, poNCC, 0, 2, 0},
                      OptionCase{"ErPOnlyForcesErPRating", 0, 1, 0, poErP, 1, 0, 0},
                      OptionCase{"AmcaKeepsRating", 0, 2, 0, poAMCA, 2, 2, 0},
                      OptionCase{"ProductsOnlyProductsStays", 0, 0, 1, poProducts, 0, 0, 1},
                      OptionCase{"ProductsOnlyApplicationBackToBoth", 0, 0, 1, poApplication, 0, 0,
                                 0},
                      OptionCase{"BothProductsOffLeavesApplication", 0, 0, 0, poProducts, 0, 0, 2},
                      OptionCase{"ApplicationOnlyProductsBackToBoth", 0, 0, 2, poProducts, 0, 0, 0},
                      OptionCase{"ErPOnlyAtCreateSetsErPRating", 1, 2, 0, poAll, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProductSelectionModelTest, TilesActOnWhatTheyShow) {
  // Without its picture category 2 gets no tile: four categories give three tiles, and index 1
  // shows category 3.
  missing_.insert("/pics/c2.png");
  fans_.FindItem(3)->Selected = false;
  model_.Create();
  ASSERT_EQ(model_.Tiles().size(), 3u);
  EXPECT_EQ(model_.Tiles()[1].Category->Categorie, 3);
  EXPECT_EQ(model_.Tiles()[1].Caption, "Main 3");
  EXPECT_FALSE(model_.Tiles()[1].Marked);

  model_.ToggleTile(1);  // shows category 3: category 2 stays as it is
  EXPECT_TRUE(fans_.FindItem(3)->Selected);
  EXPECT_TRUE(fans_.FindItem(3)->SubItems.FindItem(10)->FindItem(101)->Selected);
  EXPECT_TRUE(fans_.FindItem(2)->Selected);
  EXPECT_TRUE(model_.Tiles()[1].Marked);
  model_.ToggleTile(1);
  model_.ToggleTile(1);  // twice restores
  EXPECT_TRUE(fans_.FindItem(3)->Selected);
  model_.ToggleTile(7);  // no tile there
  model_.ToggleTile(-1);

  model_.ToggleTile(0);
  EXPECT_FALSE(model_.Tiles()[0].Marked);
  model_.SetAllCategories();
  for (const TCategoryTile& tile : model_.Tiles()) EXPECT_TRUE(tile.Marked);
}

TEST_F(ProductSelectionModelTest, AdvancedApplyWithAllSeriesUncheckedDeselectsMain) {
  model_.Create();
  TProductSelectionTree tree;
  tree.LoadData(fans_);
  TProductSelectionNode* main = tree.FindNode(1);
  ASSERT_NE(main, nullptr);
  // The main node's own Checked flag is not touched; ApplyAdvanced() has to derive the deselection
  // of category 1 from its series.
  for (TProductSelectionNode& series : main->Children) series.Checked = false;
  // Losing one series leaves category 2 itself selected.
  tree.FindNode(2)->Children[0].Checked = false;
  model_.ApplyAdvanced(tree);
  EXPECT_FALSE(fans_.FindItem(1)->Selected);
  EXPECT_FALSE(model_.Tiles()[0].Marked);
  EXPECT_TRUE(fans_.FindItem(2)->Selected);
  EXPECT_FALSE(fans_.FindItem(2)->SubItems.FindItem(10)->FindItem(100)->Selected);
}

}  // namespace
}  // namespace zephra
