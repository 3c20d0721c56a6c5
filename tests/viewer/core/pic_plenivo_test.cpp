// The fan-grid picture's core: the positions of fans and blind plates, the picture size
// and the dimensions of both drawing modes.

#include "viewer/core/pic_plenivo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/grids.h"
#include "tests/support/case_names.h"

namespace zephra::viewer {
namespace {

using zephra::test::CaseName;

// Checks a fan grid from the order of its fields to the finished drawing. RingOrder lists the
// fields, CloseFromCorners turns some of them into blind plates, and CreatePicture fills PicArray
// and gives back the picture's height and width, while Layout yields the rails, plates, legend and
// dimension texts. Small helpers reduce these results to plain lists that compare easily. Tests
// set the picture's public fields first and ask afterwards, and a changed field needs a new call
// to show in the result.
std::vector<std::pair<int, int>> Cells(const std::vector<FieldInfo>& ring) {
  std::vector<std::pair<int, int>> out;
  for (const FieldInfo& f : ring) out.push_back({f.Col, f.Row});
  return out;
}

// Up to four rows the order runs clockwise along the edge from the top left and then inside: with
// three rows the centre {1, 1} comes last, with four the two inner fields follow from top to
// bottom.
TEST(PlenivoRing, RingOrderForOneToFourRows) {
  using P = std::vector<std::pair<int, int>>;
  // The parentheses around P{...} keep the preprocessor from splitting the macro argument at the
  // commas inside the braces.
  EXPECT_EQ(Cells(RingOrder(3, 1)), (P{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(Cells(RingOrder(3, 2)), (P{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
  EXPECT_EQ(Cells(RingOrder(3, 3)),
            (P{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}}));
  EXPECT_EQ(Cells(RingOrder(3, 4)), (P{{0, 0},
                                       {1, 0},
                                       {2, 0},
                                       {2, 1},
                                       {2, 2},
                                       {2, 3},
                                       {1, 3},
                                       {0, 3},
                                       {0, 2},
                                       {0, 1},
                                       {1, 1},
                                       {1, 2}}));
  // five rows: row by row
  const auto five = RingOrder(2, 5);
  ASSERT_EQ(five.size(), 10u);
  // With two columns, index 2 is the first field of the second row; a clockwise ring would have
  // {1, 1} there.
  EXPECT_EQ(Cells(five)[2], (std::pair<int, int>{0, 1}));
  EXPECT_TRUE(RingOrder(0, 2).empty());
}

TEST(PlenivoRing, BlindPlatesStartAtTheCorners) {
  TPicPlenivo p;
  // Six places for four fans leave two blind plates. PicArray is indexed by column, then row, and
  // holds 0 for a blind plate and 1 for a fan.
  p.FCWidth = 3, p.FCHeight = 2, p.maxFans = 6, p.FanCount = 4;
  int h = 0, w = 0;
  p.CreatePicture(h, w);
  EXPECT_EQ(p.PicArray[0][0], 0);
  EXPECT_EQ(p.PicArray[2][0], 0);
  EXPECT_EQ(p.PicArray[1][0], 1);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(p.PicArray[c][1], 1);
}

TEST(PlenivoRing, TooManyBlindPlatesEndWhenNothingIsLeftToClose) {
  std::vector<FieldInfo> ring = RingOrder(2, 5);
  // Fifty plates are asked of ten fields, so closing has to stop once every field is 0 instead of
  // looking on for a free corner.
  CloseFromCorners(ring, 50, 2, 5);
  EXPECT_TRUE(std::all_of(ring.begin(), ring.end(), [](auto& f) { return f.FanType == 0; }));
  std::vector<FieldInfo> one = RingOrder(1, 3);
  // In a single column the left and right corners are the same field. It must not count twice: two
  // plates asked for means two of the three fields closed.
  CloseFromCorners(one, 2, 1, 3);
  EXPECT_EQ(std::count_if(one.begin(), one.end(), [](auto& f) { return f.FanType == 0; }), 2);
}

// In data, semicolons separate rows and commas separate columns. The used flag says whether the
// definition or the ring order is expected to decide the picture.
struct DefCase {
  const char* name;
  const char* gridId;
  int fanCount;
  const char* data;
  bool used;
};
class PlenivoDefinitionTest : public ::testing::TestWithParam<DefCase> {};
TEST_P(PlenivoDefinitionTest, DefinitionIsUsedOnlyWhenItFitsAndReadsStrictly) {
  TGrids grids;
  TGridDef& def = grids.AddItem();
  def.GridID = GetParam().gridId;
  def.FanCount = GetParam().fanCount;
  def.GridData = GetParam().data;
  TPicPlenivo p;
  p.GridPositions = &grids;
  p.FCWidth = 3, p.FCHeight = 2, p.maxFans = 6, p.FanCount = 4;
  int h = 0, w = 0;
  p.CreatePicture(h, w);
  // The usable definition closes the middle of the top row and the ring closes its two corners, so
  // these fields tell the two layouts apart.
  if (GetParam().used) {
    EXPECT_EQ(p.PicArray[1][0], 0);
    EXPECT_EQ(p.PicArray[0][0], 1);
    EXPECT_EQ(p.PicArray[2][0], 1);
  } else {
    // the ring layout: the top corners blind
    EXPECT_EQ(p.PicArray[0][0], 0);
    EXPECT_EQ(p.PicArray[1][0], 1);
  }
}
// The fan count is matched by the FanCount field, not by counting ones: the data that is used
// holds five ones for a count of 4. One unreadable number or a surplus row or column discards the
// whole definition, not just that part.
INSTANTIATE_TEST_SUITE_P(
    Definitions, PlenivoDefinitionTest,
    ::testing::Values(DefCase{"matching", "3x2", 4, "1,0,1;1,1,1", true},
                      DefCase{"other fan count", "3x2", 5, "1,0,1;1,1,1", false},
                      DefCase{"no integer", "3x2", 4, "1,x,1;1,1,1", false},
                      DefCase{"decimal", "3x2", 4, "1,0.5,1;1,1,1", false},
                      DefCase{"too many columns", "3x2", 4, "1,0,1,1;1,1,1", false},
                      DefCase{"too many rows", "3x2", 4, "1,0,1;1,1,1;1,1,1", false}),
    [](const auto& info) { return CaseName(info.param.name); });

// DrawData holds pixels and RealData millimetres, here at one fifth throughout (400 for 2000, 12
// for 60). The two are set separately, so a test that changes a size in one may have to change the
// other as well.
TPicPlenivo Grid(bool onlyAirlength) {
  TPicPlenivo p;
  p.SetOnlyAirlength(onlyAirlength);
  p.FCWidth = 2, p.FCHeight = 2, p.maxFans = 4, p.FanCount = 4;
  TDrawData& d = p.DrawData;
  d.BoxWidth = 400, d.BoxHeight = 300, d.BoxLength = 200, d.PanelWidth = 10;
  d.PlateSizeWidth = 150, d.PlateSizeHeight = 120, d.FanCountWidth = 2, d.FanCountHeight = 2;
  d.TopRail = 8, d.BottomRail = 12;
  TRealData& r = p.RealData;
  r.BoxWidth = 2000, r.BoxHeight = 1500, r.BoxLength = 1000, r.PanelWidth = 50;
  r.PlateSizeWidth = 750, r.PlateSizeHeight = 600, r.TopRail = 40, r.BottomRail = 60;
  return p;
}

// Keeps the order of the layout's dimensions, because tests pick a text by its index.
std::vector<std::string> Texts(const TPlenivoLayout& l, TDimension::TKind kind) {
  std::vector<std::string> out;
  for (const TDimension& d : l.Dimensions)
    if (d.Kind == kind) out.push_back(d.Text);
  return out;
}

TEST(PlenivoPicture, SizeFormulaOfBothModes) {
  TPicPlenivo p = Grid(true);
  int h = 0, w = 0;
  p.CreatePicture(h, w);
  EXPECT_EQ(w, 400 + 80 + 100 + 20);
  EXPECT_EQ(h, 300 + 40 + 100 + 20);
  p.DrawData.OffsetWidth = 5;
  p.CreatePicture(h, w);
  EXPECT_EQ(h, 300 + 80 + 120);
  // The offset of 5 is still set here; the width goes from the 600 above to 560.
  p.DrawXRC = true;
  p.CreatePicture(h, w);
  EXPECT_EQ(w, 400 + 40 + 120);
}

TEST(PlenivoPicture, HousingOfOnlyTheAirLengthIsPaleAndWritesTheLengthAsAMinimum) {
  TPicPlenivo pale = Grid(true);
  EXPECT_FALSE(pale.PenSolid);
  EXPECT_EQ(Texts(pale.Layout(), TDimension::Depth), std::vector<std::string>{">= 1000 mm"});
  TPicPlenivo real = Grid(false);
  EXPECT_TRUE(real.PenSolid);
  EXPECT_EQ(real.PenCol, 0);
  // The second length is the outer one: 1000 plus a 50 mm panel at either end. The outer width and
  // height below grow by the same 100.
  EXPECT_EQ(Texts(real.Layout(), TDimension::Depth),
            (std::vector<std::string>{"1000 mm", "1100 mm"}));
  const auto h = Texts(real.Layout(), TDimension::Horizontal);
  EXPECT_NE(std::find(h.begin(), h.end(), "2100 mm"), h.end());  // outer width
  const auto v = Texts(real.Layout(), TDimension::Vertical);
  EXPECT_NE(std::find(v.begin(), v.end(), "1600 mm"), v.end());  // outer height
}

TEST(PlenivoPicture, RailSystemDecidesTheRailsAndTheFieldHeight) {
  TPicPlenivo p = Grid(true);
  p.RailSystem = rasOnlyBottom;
  TPlenivoLayout l = p.Layout();
  EXPECT_EQ(l.TopRail, 0);
  EXPECT_EQ(l.BottomRail, 12);
  // Two plates of 600 make 1200. With both rails the text below is 60 higher, although the top
  // rail's real size is 40.
  EXPECT_EQ(Texts(l, TDimension::Vertical)[1], "1200 mm");
  p.RailSystem = rasBoth;
  l = p.Layout();
  EXPECT_EQ(l.TopRail, 8);
  EXPECT_EQ(Texts(l, TDimension::Vertical)[1], "1260 mm");
  EXPECT_EQ(l.Field.Bottom, l.Y0 + 300 - 12 - 0 - 5);
  // The field is measured up from its bottom edge: two plates of 120 pixels make 240.
  EXPECT_EQ(l.Field.Top, l.Field.Bottom - 240);
}

TEST(PlenivoPicture, HalfMillimetreOffsetGivesOneDecimalBesideTheDepth) {
  TPicPlenivo p = Grid(true);
  p.DrawData.OffsetWidth = 3;
  p.RealData.OffsetWidth = 12.5;
  const TPlenivoLayout l = p.Layout();
  const auto h = Texts(l, TDimension::Horizontal);
  ASSERT_EQ(h.size(), 3u);  // with the offset: three levels
  EXPECT_EQ(h[0], "2000 mm");
  // Two plates of 750 plus the offset of 12.5. The half millimetre gives the field's height a
  // decimal too, 1200.0, while the box width and the depth stay whole.
  EXPECT_EQ(h[1], "1512.5 mm");
  EXPECT_EQ(h[2], "12.5 mm");
  EXPECT_EQ(Texts(l, TDimension::Vertical)[1], "1200.0 mm");
  EXPECT_EQ(Texts(l, TDimension::Depth)[0], ">= 1000 mm");
}

TEST(PlenivoPicture, XRCSpacingAndAGridWithoutColumns) {
  TPicPlenivo p = Grid(true);
  p.DrawXRC = true;
  TPlenivoLayout l = p.Layout();
  // Plates are listed column by column: with two rows, index 2 is the top of the second column, so
  // the gap below lies between neighbours. The size is asserted first because reading past the end
  // would be undefined.
  ASSERT_EQ(l.Plates.size(), 4u);
  // (400 - 300) / 2 = 50 px between plates; a = (2000 - 1500) / 2 / 2 = 125
  EXPECT_EQ(l.Plates[2].Rect.Left - l.Plates[0].Rect.Right, 50);
  EXPECT_EQ(l.Legend.front(), "a = 125.0 mm");
  EXPECT_EQ(l.Legend.size(), 4u);
  // Without columns there is nothing to space or label, so plates and legend are empty and only
  // the box width keeps a horizontal dimension.
  p.DrawData.FanCountWidth = 0;
  l = p.Layout();
  EXPECT_TRUE(l.Plates.empty());
  EXPECT_TRUE(l.Legend.empty());
  EXPECT_EQ(Texts(l, TDimension::Horizontal), std::vector<std::string>{"2000 mm"});
}

}  // namespace
}  // namespace zephra::viewer
