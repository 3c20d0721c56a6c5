/*
 * Resamples a 24-bit picture to the size already set in the destination. The destination is
 * rebuilt in black before the source is looked at, so src and dst must be different objects, and
 * an early return still leaves a buffer that fits the size.
 */
#include "base/smooth_resize.h"

#include <algorithm>

#include "base/text/numbers.h"

namespace zephra {

TBitmap24::TBitmap24(int width, int height)
    : Width(std::max(width, 0)),
      Height(std::max(height, 0)),
      Bits(static_cast<std::size_t>(Width) * Height * 3, 0) {}

void SmoothResize(const TBitmap24& src, TBitmap24& dst) {
  dst.Width = std::max(dst.Width, 0);
  dst.Height = std::max(dst.Height, 0);
  dst.Bits.assign(static_cast<std::size_t>(dst.Width) * dst.Height * 3, 0);
  if (dst.Empty() || src.Empty()) return;
  if (src.Width == dst.Width && src.Height == dst.Height) {
    dst.Bits = src.Bits;
    return;
  }
  // Source columns per destination column in 1/65536 steps: from 3 columns to 4 this is 32768, so
  // the samples lie at 0, 0.5, 1 and 1.5.
  const int xStep = MulDiv(src.Width - 1, 65536, dst.Width);
  const int yStep = MulDiv(src.Height - 1, 65536, dst.Height);
  int y = 0;
  for (int row = 0; row < dst.Height; ++row) {
    const int y0 = std::min(y >> 16, src.Height - 1);
    const std::uint8_t* upper = src.Row(y0);
    const std::uint8_t* lower = y0 + 1 < src.Height ? src.Row(y0 + 1) : upper;
    // Both row weights add up to 65537, and the column split below keeps each sum, so four bytes
    // of 255 still give 255 after the shift.
    const int wBottom = (y & 65535) + 1;
    const int wTop = 65536 - (y & 65535);
    std::uint8_t* out = dst.Row(row);
    int x = 0;
    for (int col = 0; col < dst.Width; ++col) {
      const int x0 = std::min(x >> 16, src.Width - 1);
      const int x1 = std::min(x0 + 1, src.Width - 1);
      const int f = x & 65535;
      const std::int64_t w21 = MulDiv(f, wTop, 65536);
      const std::int64_t w11 = wTop - w21;
      const std::int64_t w22 = MulDiv(f, wBottom, 65536);
      const std::int64_t w12 = wBottom - w22;
      for (int c = 0; c < 3; ++c) {
        const std::int64_t sum = upper[x0 * 3 + c] * w11 + upper[x1 * 3 + c] * w21 +
                                 lower[x0 * 3 + c] * w12 + lower[x1 * 3 + c] * w22;
        out[col * 3 + c] = static_cast<std::uint8_t>(std::min<std::int64_t>(sum >> 16, 255));
      }
      x += xStep;
    }
    y += yStep;
  }
}

}  // namespace zephra
