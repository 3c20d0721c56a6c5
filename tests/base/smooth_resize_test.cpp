// Smooth picture scaling of the core and the rounded fixed-point steps it uses.
#include "base/smooth_resize.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text/numbers.h"

namespace zephra {
namespace {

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
      for (int c = 0; c < 3; ++c)
        b.Row(y)[x * 3 + c] = static_cast<std::uint8_t>(x * 40 + y * 7 + c);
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
