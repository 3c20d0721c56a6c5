// Colour shading in the hue, luminance and saturation scales of the core.
#include "base/colors.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zephra
