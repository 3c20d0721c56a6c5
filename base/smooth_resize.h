#pragma once

#include <cstdint>
#include <vector>

namespace zephra {

// A 24-bit picture: rows of Width x 3 bytes (three colour bytes a pixel), top row first, no
// padding between rows.
struct TBitmap24 {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bits;

  TBitmap24() = default;
  TBitmap24(int width, int height);
  std::uint8_t* Row(int y) { return Bits.data() + static_cast<std::size_t>(y) * Width * 3; }
  const std::uint8_t* Row(int y) const {
    return Bits.data() + static_cast<std::size_t>(y) * Width * 3;
  }
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

// Scales src into dst (its size given beforehand) by bilinear weights in 16.16 fixed
// point; the same size copies. The right neighbour column of the last source column is
// the column itself (a one-pixel-wide source reads nothing past its row), as the lower
// neighbour row of the last row is the row itself. An empty destination stays empty;
// an empty source leaves dst black.
void SmoothResize(const TBitmap24& src, TBitmap24& dst);

}  // namespace zephra
