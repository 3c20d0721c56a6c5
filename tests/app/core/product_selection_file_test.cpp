/*
 * Saves the checks of a product selection tree to an XML file and loads them back, including files
 * from another catalogue, odd or damaged files and failed writes. LoadData() builds the tree from
 * the catalogue with everything checked, and LoadFromFile() then changes only nodes that the file
 * names. For that reason the tests load into a fresh tree, where an unchecked node can only come
 * from the file. ApplyToCatalogue() is a separate step that carries the checks over to the fans.
 */
#include "app/core/product_selection_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/messages.h"
#include "engine/fan_list.h"
#include "tests/support/files_fixture.h"
#include "tests/support/shell_dialogs_fixture.h"

namespace zephra {
namespace {

using test::TempFolder;

using test::BuildCategoryTree;

class ProductSelectionFileTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return folder_.Dir() + name; }
  TempFolder folder_;
  RecordedMessages messages_;
};

TEST_F(ProductSelectionFileTest, RoundTripKeepsEveryCheck) {
  TListOfFans fans;
  BuildCategoryTree(fans, {1, 2});
  TProductSelectionTree tree;
  tree.LoadData(fans);
  ASSERT_EQ(tree.Roots().size(), 2u);
  // One series is cleared under a checked main category and one main category is cleared by
  // itself, so a load that derived either level from the other would fail.
  tree.Roots()[0].Children[1].Checked = false;
  tree.Roots()[1].Checked = false;
  ASSERT_TRUE(tree.SaveToFile(File("sel.zsel")));

  TProductSelectionTree loaded;
  loaded.LoadData(fans);  // all checked
  ASSERT_TRUE(loaded.LoadFromFile(File("sel.zsel"), &messages_));
  EXPECT_TRUE(loaded.Roots()[0].Checked);
  EXPECT_TRUE(loaded.Roots()[0].Children[0].Checked);
  EXPECT_FALSE(loaded.Roots()[0].Children[1].Checked);
  EXPECT_FALSE(loaded.Roots()[1].Checked);

  const std::string text = test::ReadFileText(File("sel.zsel"));
  // rfind with position 0 tests only the start of the text: the file must begin with exactly this
  // declaration.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u) << text;
  EXPECT_EQ(text.find("encoding"), std::string::npos);
  EXPECT_NE(text.find("<MCat2 Kind=\"MCat2\">"), std::string::npos);
  EXPECT_NE(text.find("<Selected>0</Selected>"), std::string::npos);
}

// Nodes are matched by category number, not by position. Category 3 is second in the file, just as
// category 2 is second in the tree, but it must not touch it.
TEST_F(ProductSelectionFileTest, OtherCatalogueSetsOnlyExistingNodes) {
  TListOfFans other;
  BuildCategoryTree(other, {1, 3});
  TProductSelectionTree written;
  written.LoadData(other);
  for (auto& root : written.Roots()) {
    root.Checked = false;
    for (auto& child : root.Children) child.Checked = false;
  }
  ASSERT_TRUE(written.SaveToFile(File("other.zsel")));

  TListOfFans fans;
  BuildCategoryTree(fans, {1, 2});
  TProductSelectionTree tree;
  tree.LoadData(fans);
  ASSERT_TRUE(tree.LoadFromFile(File("other.zsel"), &messages_));
  EXPECT_FALSE(tree.Roots()[0].Checked);
  EXPECT_FALSE(tree.Roots()[0].Children[0].Checked);
  EXPECT_TRUE(tree.Roots()[1].Checked);  // main category 2 is not in the file
  EXPECT_TRUE(tree.Roots()[1].Children[0].Checked);
}

// A main category keeps its own check in the file even when all its series are cleared. Selection
// in the catalogue needs more than that check: with no series checked, neither the category nor
// what lies below it becomes selected.
TEST_F(ProductSelectionFileTest, MainSavedSelectedWithoutSeriesComesBackCheckedButNotSelected) {
  TListOfFans fans;
  BuildCategoryTree(fans, {1});
  TProductSelectionTree tree;
  tree.LoadData(fans);
  for (auto& child : tree.Roots()[0].Children) child.Checked = false;
  ASSERT_TRUE(tree.SaveToFile(File("a.zsel")));

  TProductSelectionTree loaded;
  loaded.LoadData(fans);
  ASSERT_TRUE(loaded.LoadFromFile(File("a.zsel"), &messages_));
  EXPECT_TRUE(loaded.Roots()[0].Checked);
  loaded.ApplyToCatalogue();
  EXPECT_FALSE(fans.GetItem(0)->Selected);
  EXPECT_FALSE(fans.GetItem(0)->SubItems.GetItem(0)->SubItems.GetItem(0)->Selected);
}

// Count is only an upper limit. A loop that really ran to 2147483647 on both levels would
// practically never end, so the load has to go by the elements present. Series 101 is the second
// child, hence Children[1] is cleared and Children[0] stays checked.
TEST_F(ProductSelectionFileTest, HugeCountVisitsOnlyThePresentElements) {
  TListOfFans fans;
  BuildCategoryTree(fans, {1});
  folder_.Write("huge.zsel",
                "<?xml version=\"1.0\"?>\n<Zephra10><Count>2147483647</Count>"
                "<MCat1 Kind=\"MCat1\"><Categorie>1</Categorie><Selected>0</Selected>"
                "<Count>2147483647</Count><SCat1><ParentCat>10</ParentCat>"
                "<Categorie>101</Categorie><Selected>0</Selected></SCat1></MCat1></Zephra10>");
  TProductSelectionTree tree;
  tree.LoadData(fans);
  ASSERT_TRUE(tree.LoadFromFile(File("huge.zsel"), &messages_));
  EXPECT_FALSE(tree.Roots()[0].Checked);
  EXPECT_TRUE(tree.Roots()[0].Children[0].Checked);
  EXPECT_FALSE(tree.Roots()[0].Children[1].Checked);
}

// Of elements of one name the first counts; a number with a leading zero or above Count
// names no entry.
TEST_F(ProductSelectionFileTest, EachNumberedEntryIsTakenOnceByItsName) {
  TListOfFans fans;
  BuildCategoryTree(fans, {1, 2});
  folder_.Write("named.zsel",
                "<Zephra10><Count>1</Count>"
                "<MCat01><Categorie>1</Categorie><Selected>0</Selected></MCat01>"
                "<MCat1><Categorie>1</Categorie><Selected>0</Selected><Count>1</Count>"
                "<SCat1><ParentCat>10</ParentCat><Categorie>101</Categorie>"
                "<Selected>0</Selected></SCat1>"
                "<SCat1><ParentCat>10</ParentCat><Categorie>100</Categorie>"
                "<Selected>0</Selected></SCat1></MCat1>"
                "<MCat1><Categorie>2</Categorie><Selected>0</Selected></MCat1>"
                "<MCat2><Categorie>2</Categorie><Selected>0</Selected></MCat2></Zephra10>");
  TProductSelectionTree tree;
  tree.LoadData(fans);
  // MCat01 has no series, so the cleared 101 shows that the first MCat1 was read. The second
  // SCat1, naming 100, is passed over and Children[0] stays checked. Category 2 appears only in
  // the repeated MCat1 and in MCat2, which lies above the Count of 1, so the second root stays
  // checked too.
  ASSERT_TRUE(tree.LoadFromFile(File("named.zsel"), &messages_));
  EXPECT_FALSE(tree.Roots()[0].Checked);
  EXPECT_TRUE(tree.Roots()[0].Children[0].Checked);
  EXPECT_FALSE(tree.Roots()[0].Children[1].Checked);
  EXPECT_TRUE(tree.Roots()[1].Checked);
}

TEST_F(ProductSelectionFileTest, WrongExtensionOrRootChangesNothing) {
  TListOfFans fans;
  BuildCategoryTree(fans, {1});
  TProductSelectionTree tree;
  tree.LoadData(fans);
  ASSERT_TRUE(tree.SaveToFile(File("x.zsel")));
  std::filesystem::copy_file(File("x.zsel"), File("x.xml"));
  // The saved file holds this category as checked. Clearing it first makes a load that wrongly
  // went through visible, as it would set the check again.
  tree.Roots()[0].Checked = false;
  EXPECT_FALSE(tree.LoadFromFile(File("x.xml"), &messages_));
  ASSERT_EQ(messages_.Entries().size(), 1u);
  EXPECT_EQ(messages_.Entries()[0].Text, "Dateiformat unbekannt.");
  folder_.Write("other.zsel", "<Other><Count>1</Count></Other>");
  EXPECT_FALSE(tree.LoadFromFile(File("other.zsel"), &messages_));
  EXPECT_FALSE(tree.Roots()[0].Checked);
}

TEST_F(ProductSelectionFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  TListOfFans fans;
  BuildCategoryTree(fans, {1, 2});
  TProductSelectionTree tree;
  tree.LoadData(fans);
  ASSERT_TRUE(tree.SaveToFile(File("sel.zsel")));
  const std::string before = test::ReadFileText(File("sel.zsel"));
  tree.SelectAll();
  {
    // The limit lasts only for this block, so that the file can be compared afterwards under
    // normal conditions. Unchanged content shows that the old file is not emptied before the new
    // one is completely written.
    test::WriteLimit full(0);
    EXPECT_FALSE(tree.SaveToFile(File("sel.zsel"), &messages_));
  }
  EXPECT_EQ(test::ReadFileText(File("sel.zsel")), before);
  ASSERT_EQ(messages_.Entries().size(), 1u);
  EXPECT_EQ(messages_.Entries()[0].Text,
            "Datei konnte nicht gespeichert werden: " + File("sel.zsel"));
}

// Whatever lies under the chosen name, a load that cannot read it says so and changes
// no check.
TEST_F(ProductSelectionFileTest, AnUnreadableFileIsReportedAndChangesNothing) {
  TListOfFans fans;
  BuildCategoryTree(fans, {1});
  TProductSelectionTree tree;
  tree.LoadData(fans);
  std::filesystem::create_directories(File("folder.zsel"));
  folder_.Write("broken.zsel", "<Zephra10><Count>1</Count><MCat1>");
  for (const char* name : {"folder.zsel", "broken.zsel", "missing.zsel"}) {
    messages_.Clear();
    tree.Roots()[0].Checked = true;
    EXPECT_FALSE(tree.LoadFromFile(File(name), &messages_)) << name;
    EXPECT_TRUE(tree.Roots()[0].Checked) << name;
    ASSERT_EQ(messages_.Entries().size(), 1u) << name;
    EXPECT_EQ(messages_.Entries()[0].Text, "Datei kann nicht gelesen werden: " + File(name));
  }
}

// An extension that already matches is kept as typed, upper case included. Only a dot in the last
// part of the path starts an extension: in "/x.y/a" the dot belongs to the folder, so .zsel is
// appended.
TEST(ProductSelectionFileName, ExtensionIsReplacedOrAppended) {
  EXPECT_EQ(ProductSelectionFileName("a"), "a.zsel");
  EXPECT_EQ(ProductSelectionFileName("a.txt"), "a.zsel");
  EXPECT_EQ(ProductSelectionFileName("/x.y/a.ZSEL"), "/x.y/a.ZSEL");
  EXPECT_EQ(ProductSelectionFileName("/x.y/a"), "/x.y/a.zsel");
}

}  // namespace
}  // namespace zephra
