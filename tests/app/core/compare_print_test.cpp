/*
 * Tests the print options of the comparison: how the check boxes affect each other, where they are
 * placed, and which page parts result from them.
 */
#include "app/core/compare_print.h"

#include <gtest/gtest.h>

namespace zephra::test {
namespace {

TEST(PrintOptionsCompare, SummaryExcludesTheOtherBoxes) {
  TPrintOptionsCompare o;
  o.Click(CB_Linefield);
  o.Click(CB_Drawing);
  o.Click(CB_SummaryPrint);
  EXPECT_TRUE(o.Checked[CB_SummaryPrint]);
  EXPECT_FALSE(o.Checked[CB_Linefield]);
  EXPECT_FALSE(o.Checked[CB_Drawing]);
  // The exclusion works both ways: checking another box clears the summary, and a second click on
  // that box simply unchecks it.
  o.Click(CB_Octaves);
  EXPECT_FALSE(o.Checked[CB_SummaryPrint]);
  EXPECT_TRUE(o.Checked[CB_Octaves]);
  o.Click(CB_Octaves);
  EXPECT_FALSE(o.Checked[CB_Octaves]);
}

TEST(PrintOptionsCompare, LayoutWithoutRemarkAndSummary) {
  TPrintOptionsCompare o;
  o.MoveCBs();
  EXPECT_EQ(o.Height, 340);
  EXPECT_FALSE(o.Visible[CB_SummaryPrint]);
  EXPECT_FALSE(o.Visible[CB_OctRemark]);
  EXPECT_FALSE(o.Visible[CB_DrawRemark]);
  TPrintOptionsCompare full;
  full.hasRemark = full.ShowSummary = true;
  full.MoveCBs();
  EXPECT_EQ(full.Height, 420);
  EXPECT_TRUE(full.Visible[CB_SummaryPrint]);
  // A hidden box leaves no gap: "Drawing" moves up to where the remark box above it would stand.
  EXPECT_EQ(o.Top[CB_Drawing], full.Top[CB_OctRemark]);
  EXPECT_EQ(o.Top[CB_OnePagePerDrawing], full.Top[CB_Drawing]);
}

TEST(PrintOptionsCompare, PartsThatPrint) {
  TPrintOptionsCompare o;
  o.Click(CB_OnePagePerDrawing);
  o.Click(CB_DrawRemark);
  o.Click(CB_OctRemark);
  TComparePrintParts p = ComparePrintParts(o);
  // "one page per drawing" without "Drawing" still prints the single drawings.
  EXPECT_TRUE(p.PageSingleDrawing);
  EXPECT_FALSE(p.PageDrawing);
  // No remark: no remark band whatever is checked.
  EXPECT_FALSE(p.LineFieldRemark || p.OctavesRemark || p.DrawingRemark);
  o.hasRemark = true;
  o.Click(CB_Drawing);
  p = ComparePrintParts(o);
  EXPECT_FALSE(p.PageDrawing);
  EXPECT_TRUE(p.LineFieldRemark && p.OctavesRemark && p.DrawingRemark);
  // Both drawing boxes were checked, and one page per drawing took precedence. Unchecking it
  // brings back the joint drawing page.
  o.Click(CB_OnePagePerDrawing);
  EXPECT_TRUE(ComparePrintParts(o).PageDrawing);
}

}  // namespace
}  // namespace zephra::test
