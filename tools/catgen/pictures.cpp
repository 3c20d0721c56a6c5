/*
 * Draws simple pictures into an RGB buffer in memory and encodes them as PNG, baseline JPEG or BMP
 * byte strings. The shapes reach the buffer through Pixel, which clips them; Grain changes the
 * bytes directly and so belongs after the drawing it should roughen. The encoders only read the
 * buffer, so one canvas can be written in several formats. PNG relies on zlib for compression and
 * checksums, while JPEG is encoded here from colour conversion to Huffman codes, using the same
 * tables that it writes into the file.
 */
#include "tools/catgen/pictures.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zephra::catgen {

namespace {

// Most significant byte first, as PNG stores its numbers; Bmp needs the opposite order and has its
// own writer.
void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, but the checksum covers the type as well: IEND has length 0
// and still a checksum over its four letters.
void Chunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                               static_cast<uInt>(body.size()))));
}

// --- Baseline JPEG ------------------------------------------------------------------

constexpr int kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
// The example quantisation tables of the JPEG standard (natural order).
constexpr int kLumaQuant[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
constexpr int kChromaQuant[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// The typical Huffman tables of the JPEG standard: code counts per length 1..16, symbols.
struct HuffmanSpec {
  // The counts must add up to the number of symbols, since HuffmanCodes walks through the symbols
  // by them.
  std::uint8_t counts[16];
  std::vector<std::uint8_t> symbols;
};
// The order of the tables matters: Jpeg finds a component's pair at table * 2 and table * 2 + 1
// and computes the table ids in the file from the index.
const HuffmanSpec& HuffmanTable(int index) {  // 0 luma DC, 1 luma AC, 2 chroma DC, 3 chroma AC
  static const HuffmanSpec tables[4] = {
      {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
       {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
        0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52,
        0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
        0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
        0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
        0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
        0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
        0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6,
        0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3,
        0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
        0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}},
      {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
       {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
        0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33,
        0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
        0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44,
        0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63,
        0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
        0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
        0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4,
        0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
        0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
        0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}}};
  return tables[index];
}

// Length 0 marks a symbol that has no code; BitWriter::Put would write nothing for it.
struct HuffmanCode {
  std::uint16_t code = 0;
  int length = 0;
};
// The canonical codes of a table, by symbol.
std::vector<HuffmanCode> HuffmanCodes(const HuffmanSpec& spec) {
  std::vector<HuffmanCode> codes(256);
  std::uint16_t code = 0;
  size_t k = 0;
  // Codes of one length count upwards, and each step to the next length appends a zero bit. For
  // the luma DC table symbol 0 gets 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 1110. A
  // decoder rebuilds the same codes from the counts, so this numbering can't be changed.
  for (int length = 1; length <= 16; ++length, code = static_cast<std::uint16_t>(code << 1))
    for (int i = 0; i < spec.counts[length - 1]; ++i) codes[spec.symbols[k++]] = {code++, length};
  return codes;
}

// Packs bits into bytes, highest bit first, and appends them to a string it only refers to, which
// must outlive it. Bits of an unfinished byte stay in byte_ until Flush.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // Takes the lowest length bits and ignores those above; length 0 writes nothing, which a zero DC
  // difference relies on.
  void Put(std::uint32_t bits, int length) {
    for (int i = length - 1; i >= 0; --i) {
      byte_ = static_cast<std::uint8_t>(byte_ << 1 | ((bits >> i) & 1));
      if (++count_ == 8) Emit();
    }
  }
  // Emit resets count_ once the byte is full, which ends the loop; on a byte boundary nothing is
  // added.
  void Flush() {
    while (count_ != 0) Put(1, 1);  // padded with one bits
  }

 private:
  void Emit() {
    out_ += static_cast<char>(byte_);
    // In the coded data 0xFF would announce a marker; the zero byte after it tells the decoder
    // that it is data.
    if (byte_ == 0xFF) out_ += '\0';  // stuffed
    byte_ = 0, count_ = 0;
  }
  std::string& out_;
  std::uint8_t byte_ = 0;
  int count_ = 0;
};

// The quantisation table at quality 90, natural order.
std::vector<int> Scaled(const int (&table)[64]) {
  std::vector<int> q(64);
  // Quality 90 means 20 % of the standard's steps, rounded: 16 becomes (320 + 50) / 100 = 3 and 99
  // becomes 20. The limits keep a step from being 0, which would divide by zero, and within the
  // one byte it has in the file.
  for (int i = 0; i < 64; ++i) q[i] = std::clamp((table[i] * 20 + 50) / 100, 1, 255);
  return q;
}

void PutU16(std::string& out, int v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

// The length includes its own two bytes but not the marker: a quantisation table of 1 + 64 bytes
// is written with length 67.
void Segment(std::string& out, int marker, const std::string& body) {
  out += '\xFF';
  out += static_cast<char>(marker);
  PutU16(out, static_cast<int>(body.size()) + 2);
  out += body;
}

// The forward DCT of one 8 x 8 block, quantised, in zig-zag order.
std::array<int, 64> QuantisedBlock(const double (&block)[64], const std::vector<int>& quant) {
  // Computed once, on the first call: the row is the sample position x, the column the frequency
  // u. The same table serves both directions.
  static const auto cosines = [] {
    std::array<double, 64> c{};
    for (int x = 0; x < 8; ++x)
      for (int u = 0; u < 8; ++u) c[x * 8 + u] = std::cos((2 * x + 1) * u * std::numbers::pi / 16);
    return c;
  }();
  std::array<int, 64> out{};
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 8; ++u) {
      double sum = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          sum += block[y * 8 + x] * cosines[x * 8 + u] * cosines[y * 8 + v];
      // The zero frequency is weighted down by the square root of 0.5 in each direction. A flat
      // block of value 127 thus gives 0.25 * 0.5 * 64 * 127 = 1016, which a step of 3 turns into
      // 339.
      const double cu = u == 0 ? std::sqrt(0.5) : 1, cv = v == 0 ? std::sqrt(0.5) : 1;
      const double coefficient = 0.25 * cu * cv * sum;
      out[static_cast<size_t>(v * 8 + u)] =
          static_cast<int>(std::lround(coefficient / quant[static_cast<size_t>(v * 8 + u)]));
    }
  }
  // Dividing comes before reordering because quant is in natural order. The zig-zag puts low
  // frequencies first, so the zeros tend to gather at the end, where EncodeBlock can cut them off.
  std::array<int, 64> zigzag{};
  for (int i = 0; i < 64; ++i)
    zigzag[static_cast<size_t>(i)] = out[static_cast<size_t>(kZigZag[i])];
  return zigzag;
}

// A coefficient's size category and its bits.
std::pair<int, std::uint32_t> Magnitude(int value) {
  int size = 0;
  for (int a = std::abs(value); a != 0; a >>= 1) ++size;
  // Negative values are shifted so that their top bit is 0, which is how the decoder tells the
  // sign: 5 has size 3 and bits 101, -5 has size 3 and -5 + 7 = 2, bits 010. Zero has size 0 and
  // no bits.
  const int bits = value >= 0 ? value : value + (1 << size) - 1;
  return {size, static_cast<std::uint32_t>(bits)};
}

// Writes the DC value as its difference from the previous block of the same component, then the
// other coefficients as runs of zeros followed by a value. The caller has to keep one previousDc
// per component and pass the blocks in file order.
void EncodeBlock(BitWriter& bits, const std::array<int, 64>& block, int& previousDc,
                 const std::vector<HuffmanCode>& dc, const std::vector<HuffmanCode>& ac) {
  const auto [dcSize, dcBits] = Magnitude(block[0] - previousDc);
  previousDc = block[0];
  bits.Put(dc[static_cast<size_t>(dcSize)].code, dc[static_cast<size_t>(dcSize)].length);
  bits.Put(dcBits, dcSize);
  int run = 0;
  for (size_t i = 1; i < 64; ++i) {
    if (block[i] == 0) {
      ++run;
      continue;
    }
    // A symbol can hold a run of at most 15, so 0xF0 stands for 16 zeros: a run of 20 becomes one
    // 0xF0 and a run of 4. This waits for a nonzero coefficient, so trailing zeros never produce
    // it.
    for (; run > 15; run -= 16) bits.Put(ac[0xF0].code, ac[0xF0].length);
    const auto [size, value] = Magnitude(block[i]);
    // The run is in the high four bits and the size in the low four: 4 zeros before a value of
    // size 2 give symbol 0x42.
    const HuffmanCode& c = ac[static_cast<size_t>(run << 4 | size)];
    bits.Put(c.code, c.length);
    bits.Put(value, size);
    run = 0;
  }
  // Left out when the last coefficient is nonzero, as the decoder then already has all 64.
  if (run > 0) bits.Put(ac[0].code, ac[0].length);  // end of block
}

}  // namespace

Canvas::Canvas(int width, int height, std::uint32_t background)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {
  FillRect(0, 0, width - 1, height - 1, background);
}

// Points outside the picture are dropped, so shapes may run over its edges. The colour is
// 0xRRGGBB, so 0xFF8000 is stored as 255, 128, 0; bits above these 24 are ignored.
void Canvas::Pixel(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
  rgb_[i] = static_cast<std::uint8_t>(rgb >> 16);
  rgb_[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
  rgb_[i + 2] = static_cast<std::uint8_t>(rgb);
}

// Both corners belong to the area; if x1 < x0 or y1 < y0 nothing is drawn.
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

// Bresenham's algorithm in integers for all directions: err holds the deviation from the ideal
// line, with dy kept negative so that both step tests can use it.
void Canvas::Line(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Pixel(x0, y0, rgb);
    // Tested between drawing and stepping, so both end points are drawn and a line of length 0
    // gives one pixel.
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::Circle(int cx, int cy, int r, std::uint32_t rgb) {
  // The circumference is about 6.28 * r pixels, so 8 * r steps leave no gaps; the minimum of 16
  // serves very small circles.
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
  // The same seed gives the same grain. Adding 1 lets seed 0 start from a nonzero state, as the
  // xorshift below would stay at 0 for ever.
  std::uint32_t s = seed * 2654435761u + 1;
  for (size_t i = 0; i + 2 < rgb_.size(); i += 3) {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    if (s % 16 != 0) continue;  // a sparse grain keeps the files small
    // Gives -strength to +strength, for strength 6 one of 13 values. The low bits are shifted out
    // because the test above has fixed the lowest four at zero. One delta for the three channels
    // changes the brightness rather than the hue.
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
  // size goes in as the room available, an upper bound for this input, and comes back as the
  // length used, to which the string is then cut.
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
  // The explicit length is needed because the zero bytes would otherwise end the string early.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bit, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  return png;
}

// The tables and the frame header have to precede the scan, since the decoder needs them to read
// it.
std::string Canvas::Jpeg() const {
  const std::vector<int> quant[2] = {Scaled(kLumaQuant), Scaled(kChromaQuant)};
  std::string jpeg("\xFF\xD8", 2);
  Segment(jpeg, 0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  for (int t = 0; t < 2; ++t) {
    std::string body(1, static_cast<char>(t));
    for (int i = 0; i < 64; ++i)
      body += static_cast<char>(quant[t][static_cast<size_t>(kZigZag[i])]);
    Segment(jpeg, 0xDB, body);
  }
  std::string frame("\x08", 1);
  // Height comes before width, and each has 16 bits, so neither may exceed 65535.
  PutU16(frame, height_);
  PutU16(frame, width_);
  // The three components have the same resolution, so the scan holds one block of each in turn for
  // every 8 x 8 square.
  frame += std::string("\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01", 10);
  Segment(jpeg, 0xC0, frame);
  std::vector<HuffmanCode> codes[4];
  for (int t = 0; t < 4; ++t) {
    const HuffmanSpec& spec = HuffmanTable(t);
    // The high four bits tell DC (0) from AC (1), the low ones luma from chroma: the four tables
    // get 0x00, 0x10, 0x01 and 0x11.
    std::string body(1, static_cast<char>((t % 2) << 4 | t / 2));
    body.append(reinterpret_cast<const char*>(spec.counts), 16);
    body.append(spec.symbols.begin(), spec.symbols.end());
    Segment(jpeg, 0xC4, body);
    codes[t] = HuffmanCodes(spec);
  }
  Segment(jpeg, 0xDA, std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10));
  // Writes straight to the end of jpeg, so nothing else may be appended before Flush.
  BitWriter bits(jpeg);
  int previousDc[3] = {0, 0, 0};
  for (int by = 0; by < height_; by += 8) {
    for (int bx = 0; bx < width_; bx += 8) {
      double planes[3][64];
      for (int i = 0; i < 64; ++i) {  // the edge pixels repeated beyond the picture
        // At width 20 the third block starts at 16, and its columns 20 to 23 take the pixel at 19.
        const int x = std::min(bx + i % 8, width_ - 1), y = std::min(by + i / 8, height_ - 1);
        const std::uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
        const double r = p[0], g = p[1], b = p[2];
        // The transform expects values around zero, so the brightness is lowered by 128. The
        // factors of the two colour differences add up to 0, which centres them already.
        planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b - 128;
        planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b;
        planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b;
      }
      for (int c = 0; c < 3; ++c) {
        const int table = c == 0 ? 0 : 1;
        EncodeBlock(bits, QuantisedBlock(planes[c], quant[table]), previousDc[c], codes[table * 2],
                    codes[table * 2 + 1]);
      }
    }
  }
  // The end marker has to start on a byte boundary.
  bits.Flush();
  jpeg += std::string("\xFF\xD9", 2);
  return jpeg;
}

std::string Canvas::Bmp() const {
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and gets 16.
  const int rowSize = (width_ * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(rowSize * height_);
  std::string out;
  auto le = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out += "BM";
  // The pixels start after a file header of 14 bytes and an info header of 40.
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
  // A positive height in the header means that the bottom row comes first; within a pixel the
  // order is blue, green, red.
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
