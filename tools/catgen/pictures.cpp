#include "tools/catgen/pictures.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zephra::catgen {

namespace {

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                               static_cast<uInt>(body.size()))));
}

}  // namespace

Canvas::Canvas(int width, int height, std::uint32_t background)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {
  FillRect(0, 0, width - 1, height - 1, background);
}

void Canvas::Pixel(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
  rgb_[i] = static_cast<std::uint8_t>(rgb >> 16);
  rgb_[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
  rgb_[i + 2] = static_cast<std::uint8_t>(rgb);
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Pixel(x, y, rgb);
}

void Canvas::Rect(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  Line(x0, y0, x1, y0, rgb);
  Line(x1, y0, x1, y1, rgb);
  Line(x1, y1, x0, y1, rgb);
  Line(x0, y1, x0, y0, rgb);
}

void Canvas::Line(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Pixel(x0, y0, rgb);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::Circle(int cx, int cy, int r, std::uint32_t rgb) {
  const int steps = std::max(16, 8 * r);
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * std::numbers::pi * i / steps;
    Pixel(cx + static_cast<int>(std::lround(r * std::cos(a))),
          cy + static_cast<int>(std::lround(r * std::sin(a))), rgb);
  }
}

void Canvas::FillCircle(int cx, int cy, int r, std::uint32_t rgb) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) Pixel(cx + x, cy + y, rgb);
}

void Canvas::FanSymbol(int cx, int cy, int r, int blades, std::uint32_t rgb) {
  Circle(cx, cy, r, rgb);
  Circle(cx, cy, r - 1, rgb);
  for (int b = 0; b < blades; ++b) {
    const double a = 2 * std::numbers::pi * b / blades;
    for (int k = 0; k < 5; ++k) {
      const double t = a + 0.08 * k;
      Line(cx + static_cast<int>(r * 0.25 * std::cos(t)),
           cy + static_cast<int>(r * 0.25 * std::sin(t)),
           cx + static_cast<int>(r * 0.85 * std::cos(t + 0.35)),
           cy + static_cast<int>(r * 0.85 * std::sin(t + 0.35)), rgb);
    }
  }
  FillCircle(cx, cy, std::max(1, r / 5), rgb);
}

void Canvas::Grain(std::uint32_t seed, int strength) {
  std::uint32_t s = seed * 2654435761u + 1;
  for (size_t i = 0; i + 2 < rgb_.size(); i += 3) {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    if (s % 16 != 0) continue;  // a sparse grain keeps the files small
    const int delta =
        static_cast<int>((s >> 8) % static_cast<std::uint32_t>(2 * strength + 1)) - strength;
    for (size_t k = i; k < i + 3; ++k)
      rgb_[k] = static_cast<std::uint8_t>(std::clamp(rgb_[k] + delta, 0, 255));
  }
}

std::string Canvas::Png() const {
  std::string raw;
  raw.reserve(rgb_.size() + height_);
  for (int y = 0; y < height_; ++y) {
    raw += '\0';  // filter type none
    raw.append(reinterpret_cast<const char*>(&rgb_[static_cast<size_t>(y) * width_ * 3]),
               static_cast<size_t>(width_) * 3);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                6) != Z_OK) {
    throw std::runtime_error("cannot compress a picture");
  }
  packed.resize(size);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(width_));
  PutU32(header, static_cast<std::uint32_t>(height_));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bit, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  return png;
}

std::string Canvas::Bmp() const {
  const int rowSize = (width_ * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(rowSize * height_);
  std::string out;
  auto le = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out += "BM";
  le(54 + dataSize, 4);
  le(0, 4);
  le(54, 4);
  le(40, 4);
  le(static_cast<std::uint32_t>(width_), 4);
  le(static_cast<std::uint32_t>(height_), 4);
  le(1, 2);
  le(24, 2);
  le(0, 4);
  le(dataSize, 4);
  le(2835, 4);
  le(2835, 4);
  le(0, 4);
  le(0, 4);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
      out += static_cast<char>(rgb_[i + 2]);
      out += static_cast<char>(rgb_[i + 1]);
      out += static_cast<char>(rgb_[i]);
    }
    out.append(static_cast<size_t>(rowSize - width_ * 3), '\0');
  }
  return out;
}

}  // namespace zephra::catgen
