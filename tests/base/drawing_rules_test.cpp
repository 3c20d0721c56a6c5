// Colour shading, soft-shadow lines and smooth picture scaling of the core.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/colors.h"
#include "base/numbers.h"
#include "base/shadows.h"
#include "base/smooth_resize.h"

namespace zephra {
namespace {

TEST(AdjustColorHLSTest, ScalesAndLimits) {
  int h = 0, l = 0, s = 0;
  ColorToHLS(kColorRed, h, l, s);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(l, 120);
  EXPECT_EQ(s, 240);
  EXPECT_EQ(AdjustColorHLS(kColorRed, 0, 0, 0), kColorRed);
  // Grey 128 lightened by a third of the luminance scale.
  const TColor lighter = AdjustColorHLS(0x808080, 0, 1.0 / 3, 0);
  EXPECT_EQ(lighter >> 16, lighter & 0xFF);
  EXPECT_NEAR(static_cast<int>(lighter & 0xFF), 212, 2);
  // Far beyond the range: white, black; saturation stays within its scale.
  EXPECT_EQ(AdjustColorHLS(0x336699, 0, 5, 0), kColorWhite);
  EXPECT_EQ(AdjustColorHLS(0x336699, 0, -5, 0), kColorBlack);
  EXPECT_EQ(AdjustColorHLS(kColorRed, 0, 0, 3), kColorRed);
  // The hue wraps: a full turn (240 / 239) comes back near red, a third is green.
  EXPECT_EQ(AdjustColorHLS(kColorRed, 80.0 / 239, 0, 0), kColorLime);
  EXPECT_EQ(AdjustColorHLS(kColorRed, -160.0 / 239, 0, 0), kColorLime);
}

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
      {TShadowType::stGerade, {T - E - O, T - E - O, L - E - O, L - E - O},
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
      EXPECT_EQ(vertical ? line.Y1 : line.X1, c.from[s]) << static_cast<int>(c.type) << " side " << s;
      EXPECT_EQ(vertical ? line.Y2 : line.X2, c.to[s]) << static_cast<int>(c.type) << " side " << s;
    }
  }
}

TEST(MulDivTest, RoundsToNearest) {
  EXPECT_EQ(MulDiv(1, 65536, 10), 6554);  // 6553.6
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(5, 1, 0), -1);
  EXPECT_EQ(MulDiv(70000, 70000, 70000), 70000);  // no overflow in between
}

TBitmap24 Gradient(int width, int height) {
  TBitmap24 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) b.Row(y)[x * 3 + c] = static_cast<std::uint8_t>(x * 40 + y * 7 + c);
  return b;
}

TEST(SmoothResizeTest, SameSizeCopiesAndUniformStays) {
  const TBitmap24 src = Gradient(7, 5);
  TBitmap24 dst(7, 5);
  SmoothResize(src, dst);
  EXPECT_EQ(dst.Bits, src.Bits);
  TBitmap24 grey(4, 3);
  std::fill(grey.Bits.begin(), grey.Bits.end(), 200);
  TBitmap24 big(9, 8);
  SmoothResize(grey, big);
  EXPECT_TRUE(std::all_of(big.Bits.begin(), big.Bits.end(), [](auto v) { return v == 200; }));
}

// The weights of the fixed-point steps, worked by hand for a 2 x 1 source to 4 x 1:
// xStep = MulDiv(1, 65536, 4) = 16384, one row so wTop = 65536 and wBottom = 1 (the
// lower row is the row itself).
TEST(SmoothResizeTest, FixedPointWeights) {
  TBitmap24 src(2, 1);
  for (int c = 0; c < 3; ++c) src.Row(0)[c] = 0, src.Row(0)[3 + c] = 200;
  TBitmap24 dst(4, 1);
  SmoothResize(src, dst);
  EXPECT_EQ(dst.Row(0)[0], 0);
  EXPECT_EQ(dst.Row(0)[3], 50);   // (200 x 16384 + 200 x 0) >> 16 = 50
  EXPECT_EQ(dst.Row(0)[6], 100);  // f = 32768
  EXPECT_EQ(dst.Row(0)[9], 150);
}

// A source one pixel wide keeps its column (no read past the row); scaling to no width
// leaves an empty picture.
TEST(SmoothResizeTest, OnePixelWideAndEmpty) {
  TBitmap24 src(1, 5);
  for (int y = 0; y < 5; ++y)
    for (int c = 0; c < 3; ++c) src.Row(y)[c] = static_cast<std::uint8_t>(50 * y);
  TBitmap24 dst(10, 5);
  SmoothResize(src, dst);
  // Only rows blend: every row is one colour, the first that of the source's first.
  EXPECT_EQ(dst.Row(0)[0], 0);
  EXPECT_EQ(dst.Row(4)[0], 160);  // y = 4 x 52429: rows 3 and 4 blended
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(dst.Row(y)[x * 3], dst.Row(y)[0]) << x << "," << y;
  TBitmap24 none(0, 5);
  SmoothResize(src, none);
  EXPECT_TRUE(none.Bits.empty());
  EXPECT_EQ(none.Width, 0);
}

}  // namespace
}  // namespace zephra
