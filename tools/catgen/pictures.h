#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zephra::catgen {

// A small RGB raster for the generated pictures and drawings.
class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t background);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void Pixel(int x, int y, std::uint32_t rgb);
  void FillRect(int x0, int y0, int x1, int y1, std::uint32_t rgb);
  void Rect(int x0, int y0, int x1, int y1, std::uint32_t rgb);
  void Line(int x0, int y0, int x1, int y1, std::uint32_t rgb);
  void Circle(int cx, int cy, int r, std::uint32_t rgb);
  void FillCircle(int cx, int cy, int r, std::uint32_t rgb);
  // A fan symbol: housing ring, hub and `blades` blades.
  void FanSymbol(int cx, int cy, int r, int blades, std::uint32_t rgb);
  // Paper texture: deterministic light grain (keeps drawings above the cache's stub size).
  void Grain(std::uint32_t seed, int strength);

  // The picture as a PNG file (8-bit RGB, zlib-compressed).
  std::string Png() const;
  // The picture as a baseline JPEG file (YCbCr without subsampling, quality 90).
  std::string Jpeg() const;
  // The picture as a Windows bitmap (24-bit, bottom-up rows).
  std::string Bmp() const;

 private:
  int width_, height_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace zephra::catgen
