// Fan-grid quantities of the offer list's special articles, case numbers and the
// decimals of the opening.

#include "viewer/core/special_articles.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "engine/accessories.h"
#include "engine/zephra_records.h"
#include "viewer/core/offer_rules.h"

namespace zephra {
namespace {

// The searched text comes first and the keyword second, so "CASE" does not contain the longer
// "CASE_X". The empty keyword needs its own check, because a plain substring search finds an empty
// string in every text.
TEST(AccTypeHas, UpperCaseContainmentAndEmptyKeywordNeverMatches) {
  EXPECT_TRUE(AccTypeHas("xfg_railx", "FG_RAIL"));
  EXPECT_TRUE(AccTypeHas("CASE_X", "case"));
  EXPECT_FALSE(AccTypeHas("CASE", "CASE_X"));
  EXPECT_FALSE(AccTypeHas("CASE", ""));
}

// The opening of 2000 x 1500 starts inside the 3000 x 3000 maximum, so the oversize rule is off
// until a test enlarges it. Each test gets a fresh fixture, but within one test a_ and grid_ carry
// their values from call to call.
class FanGridRules : public testing::Test {
 protected:
  FanGridRules() {
    grid_.FreeWidth = 2000;
    grid_.FreeHeight = 1500;
    grid_.maxWidth = 3000;
    grid_.maxHeight = 3000;
  }
  TAccessorie a_;
  TFGData grid_;
};

// Both sides give 2 * 3 = 6, one side gives 3. The second result also shows that the rail rule
// leaves Min_Count at 3; if the doubled value were stored there, it would come out as 6.
TEST_F(FanGridRules, RailsOnBothSidesDoubleMinCountAndStayMandatory) {
  a_.AccType = "FG_RAIL";
  a_.Min_Count = 3;
  grid_.RailSystem = rasBoth;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 6);
  EXPECT_TRUE(a_.MustHave);
  EXPECT_FALSE(a_.Alternative);
  grid_.RailSystem = rasOnlyTop;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 3);
  grid_.RailSystem = rasNone;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 0);
  EXPECT_FALSE(a_.MustHave);
}

// Free places are the maximum fan count less the 4 fans passed in: 6 - 4 = 2, while 0 - 4 is held
// at 0. This rule writes its result to Min_Count as well as Anzahl.
TEST_F(FanGridRules, FreePlacesNeverNegativeAndRailsUseTheirNewMinCount) {
  a_.AccType = "fg_edvb";
  grid_.maxFanCount = 6;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 2);
  EXPECT_EQ(a_.Min_Count, 2);
  grid_.maxFanCount = 0;  // no opening
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 0);
  EXPECT_EQ(a_.Min_Count, 0);
  a_.AccType = "FG_EDVB FG_RAIL";  // not exactly "FG_EDVB": only the rail rule
  // Has to be set again, since the call before left Min_Count at 0 and doubling that would prove
  // nothing.
  a_.Min_Count = 2;
  grid_.RailSystem = rasBoth;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 4);
}

TEST_F(FanGridRules, OversizeCoverAndExternalVentilation) {
  a_.AccType = "FG_OVERSIZE";
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 0);
  // One dimension over its maximum is enough: 3100 exceeds 3000 while the width stays within. The
  // height remains oversized for the rest of the test, so the 0 for FG_EXTOVER comes from the
  // ventilation flag alone.
  grid_.FreeHeight = 3100;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 1);
  a_.AccType = "FG_EXTOVER";
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 0) << "without external ventilation";
  grid_.ExtVentilation = true;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 1);
  a_.AccType = "FG_EXTVENT";
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 1);
  EXPECT_TRUE(a_.MustHave);
  a_.AccType = "FG_OHS";
  grid_.RailSystem = rasBoth;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 0);
  grid_.RailSystem = rasOnlyBottom;
  ApplyFanGridRules(a_, grid_, 4);
  EXPECT_EQ(a_.Anzahl, 1);
}

// The dash at the fourth character of "QXB-1200-800" lies before the search start and survives;
// the next one, at the ninth, is where the cut falls. "Q-1" is shorter than the start position and
// must come back unchanged.
TEST(CustomCaseArtNo, CutBeforeTheFirstDashFromTheFifthCharacter) {
  EXPECT_EQ(CustomCaseArtNo("QXB-1200-800"), "QXB-1200");
  EXPECT_EQ(CustomCaseArtNo("QXBC1200-800"), "QXBC1200");
  EXPECT_EQ(CustomCaseArtNo("QXBC1200"), "QXBC1200") << "no dash stays whole";
  EXPECT_EQ(CustomCaseArtNo("Q-1"), "Q-1");
}

TEST(CaseArticle, PlaceholderByKindAndClearedData) {
  // Every field is given a non-default value first, so that the checks after the call prove it was
  // cleared.
  TAccessorie a;
  a.AccType = "CASE SMALL";
  a.Anzahl = 2;
  a.ArtNo = "QXB-1200";
  a.LangID = "Gehaeuse";
  a.Width = 1200;
  a.Price = 800;
  a.MustHave = true;
  a.ArtType = atSAcc;
  MakeCasePlaceholder(a);
  EXPECT_EQ(a.ArtNo, "QXB-001");
  EXPECT_EQ(a.Anzahl, 0);
  EXPECT_EQ(a.LangID, "");
  EXPECT_EQ(a.Width, 0);
  EXPECT_EQ(a.Price, 0);
  EXPECT_FALSE(a.MustHave);
  EXPECT_EQ(a.ArtType, atAcc);
  a.AccType = "CASE LARGE";
  MakeCasePlaceholder(a);
  EXPECT_EQ(a.ArtNo, "QXB-002");
  a.AccType = "CASE small";
  MakeCasePlaceholder(a);
  EXPECT_EQ(a.ArtNo, "QXB-000") << "the size words are compared as they stand";
}

// Depth becomes FreeLength. In inches the sizes are divided by 25.4 and rounded: 1200 gives 47.24,
// so 47.2, and 800 gives 31.496, so 31.5. The second call reads the case again, not the opening
// already filled.
TEST(CaseArticle, OpeningTakesTheCaseSizesInInchWithOneDecimal) {
  TAccessorie c;
  c.Width = 1200;
  c.Height = 800;
  c.Depth = 600;
  TFGData grid;
  OpeningFromCase(grid, c);
  EXPECT_EQ(grid.FreeWidth, 1200);
  EXPECT_EQ(grid.FreeLength, 600);
  grid.GeoSystem = gsinch;
  OpeningFromCase(grid, c);
  EXPECT_DOUBLE_EQ(grid.FreeWidth, 47.2);
  EXPECT_DOUBLE_EQ(grid.FreeHeight, 31.5);
  EXPECT_DOUBLE_EQ(grid.FreeLength, 23.6);
  EXPECT_EQ(OpeningDigits(grid), 1);
}

TEST(OpeningDigits, LargerDecimalsOfWidthAndHeight) {
  // German number format has a comma as decimal separator; the digit counts must hold under it
  // too.
  ScopedFormatSettings german(GermanFormatSettings());
  TFGData grid;
  grid.FreeWidth = 47.2;
  grid.FreeHeight = 31.55;
  EXPECT_EQ(OpeningDigits(grid), 2);
  grid.FreeHeight = 800;
  EXPECT_EQ(OpeningDigits(grid), 1);
}

class HighlanderGroup : public testing::Test {
 protected:
  // Callers keep the returned reference while adding more rows, so the list must not move its
  // items when it grows.
  TAccessorie& Add(const char* artNo, const char* kind, int quantity, int stdCount = 0) {
    TAccessorie& a = list_.AddItem();
    a.ArtNo = artNo;
    a.AccType = kind;
    a.Anzahl = quantity;
    a.Std_Count = stdCount;
    return a;
  }
  TAccessorieList list_;
};

// The clicked row ends with 3, not with the sum 4, and the other row of the group drops to 0. A
// second call finds nothing left to change and returns false.
TEST_F(HighlanderGroup, ClickedArticleTakesTheGroupsQuantity) {
  TAccessorie& a = Add("A", "HIGHLANDER", 1);
  TAccessorie& b = Add("B", "highlander", 3);
  TAccessorie& other = Add("C", "", 2);
  EXPECT_TRUE(ResetHighlander(list_, a, "HIGHLANDER"));
  EXPECT_EQ(a.Anzahl, 3);
  EXPECT_EQ(b.Anzahl, 0);
  EXPECT_EQ(other.Anzahl, 2) << "not of the group";
  EXPECT_FALSE(ResetHighlander(list_, a, "HIGHLANDER"));
}

TEST_F(HighlanderGroup, SingleRowListStaysAndStandardQuantitiesComeBack) {
  TAccessorie& a = Add("A", "HIGHLANDER", 0, 1);
  EXPECT_FALSE(ResetHighlander(list_, a, ""));
  RestoreStdQuantities(list_);
  EXPECT_EQ(a.Anzahl, 0) << "one row: nothing restored";
  TAccessorie& b = Add("B", "HIGHLANDER", 4);
  TAccessorie& plain = Add("C", "", 0, 2);
  // With several rows, plain gets its own Std_Count of 2. In the group, the row with a standard
  // count wins but takes over the 4 already chosen on b instead of its own 1.
  RestoreStdQuantities(list_);
  EXPECT_EQ(a.Anzahl, 4);
  EXPECT_EQ(b.Anzahl, 0);
  EXPECT_EQ(plain.Anzahl, 2);
}

}  // namespace
}  // namespace zephra
