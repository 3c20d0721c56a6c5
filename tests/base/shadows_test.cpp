// Soft-shadow lines around a box: their places along each side for every shadow type and
// their shading.
#include "base/shadows.h"

#include <gtest/gtest.h>

#include "base/colors.h"

namespace zephra {
namespace {

TEST(ShadowLinesTest, LeftSideSizeThreeOutermostLightest) {
  const TShadowBox box{100, 50, 200, 120};
  const auto lines = ShadowLines(box, {TShadowPos::spLeft}, TShadowType::stGerade, 3, 4, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (TShadowLine{100 - 4 - 4, 46, 100 - 4 - 4, 124, 3}));
  EXPECT_EQ(lines[1].X1, 100 - 4 - 3);
  EXPECT_EQ(lines[2].X1, 100 - 4 - 2);
  // Lighter by f / Size: the outermost line has the most luminance.
  int h, l1, l3, s;
  ColorToHLS(AdjustColorHLS(0x404040, 0, 1.0 / 3, 0), h, l1, s);
  ColorToHLS(AdjustColorHLS(0x404040, 0, 3.0 / 3, 0), h, l3, s);
  EXPECT_GT(l3, l1);
  EXPECT_TRUE(ShadowLines(box, {TShadowPos::spLeft}, TShadowType::stGerade, 0, 0, 0).empty());
  EXPECT_TRUE(ShadowLines(box, {}, TShadowType::stGerade, 3, 0, 0).empty());
}

// Reach of the line at f = 2 along each side for the five types (O = 1, E = 3).
TEST(ShadowLinesTest, FiveTypesOnEachSide) {
  const TShadowBox b{10, 20, 60, 90};
  const int O = 1, E = 3, f = 2;
  struct TCase {
    TShadowType type;
    int from[4], to[4];  // left, right, top, bottom: start and end along the side
  };
  const int T = b.Top, B = b.Bottom, L = b.Left, R = b.Right;
  const TCase cases[] = {
      {TShadowType::stVergroessern,
       {T - E - O - f, T - E - O - f, L - E - O - f, L - E - O - f},
       {B + E + O + f, B + E + O + f, R + O + E + f, R + O + E + f}},
      {TShadowType::stGerade,
       {T - E - O, T - E - O, L - E - O, L - E - O},
       {B + E + O, B + E + O, R + O + E, R + O + E}},
      {TShadowType::stVerkleinern,
       {T - E - O + f, T - E - O + f, L - E - O + f, L - E - O + f},
       {B + E + O - f, B + E + O - f, R + O + E - f, R + O + E - f}},
      {TShadowType::stLinksfallend,
       {T - E - O + f, T - E - O - f, L - E - O + f, L - E - O - f},
       {B + E + O + f, B + E + O - f, R + O + E + f, R + O + E - f}},
      {TShadowType::stRechtsfallend,
       {T - E - O - f, T - E - O + f, L - E - O - f, L - E - O + f},
       {B + E + O - f, B + E + O + f, R + O + E - f, R + O + E + f}},
  };
  const TShadowPos sides[] = {TShadowPos::spLeft, TShadowPos::spRight, TShadowPos::spTop,
                              TShadowPos::spBottom};
  const int at[] = {L - O - f - 1, R + O + f, T - O - f - 1, B + O + f};
  for (const TCase& c : cases) {
    for (int s = 0; s < 4; ++s) {
      const auto lines = ShadowLines(b, {sides[s]}, c.type, 3, O, E);
      ASSERT_EQ(lines.size(), 3u);
      const TShadowLine& line = lines[1];  // f = 2
      ASSERT_EQ(line.F, f);
      const bool vertical = s < 2;
      EXPECT_EQ(vertical ? line.X1 : line.Y1, at[s]) << static_cast<int>(c.type) << " side " << s;
      EXPECT_EQ(vertical ? line.Y1 : line.X1, c.from[s])
          << static_cast<int>(c.type) << " side " << s;
      EXPECT_EQ(vertical ? line.Y2 : line.X2, c.to[s]) << static_cast<int>(c.type) << " side " << s;
    }
  }
}

}  // namespace
}  // namespace zephra
