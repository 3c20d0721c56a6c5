#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zephra {

// The sides of a rectangle that get a soft shadow.
enum class TShadowPos : std::uint8_t { spLeft, spRight, spTop, spBottom };

// A set of sides (a Delphi-style set of TShadowPos).
class TShadows {
 public:
  constexpr TShadows() = default;
  constexpr TShadows(std::initializer_list<TShadowPos> sides) {
    for (TShadowPos side : sides) bits_ |= Bit(side);
  }
  constexpr bool Has(TShadowPos side) const { return (bits_ & Bit(side)) != 0; }
  constexpr void Include(TShadowPos side) { bits_ |= Bit(side); }
  constexpr void Exclude(TShadowPos side) { bits_ &= static_cast<std::uint8_t>(~Bit(side)); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint8_t Bits() const { return bits_; }
  static constexpr TShadows FromBits(std::uint8_t bits) {
    TShadows s;
    s.bits_ = bits & 0x0F;
    return s;
  }
  constexpr bool operator==(const TShadows&) const = default;

 private:
  static constexpr std::uint8_t Bit(TShadowPos side) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(side));
  }
  std::uint8_t bits_ = 0;
};

// The shape of the shadow lines: growing, straight, shrinking, falling to the
// left, falling to the right.
enum class TShadowType : std::uint8_t {
  stVergroessern,
  stGerade,
  stVerkleinern,
  stLinksfallend,
  stRechtsfallend
};

// The sides of the rectangle a shadow goes around (right and bottom are the last
// pixel column and row plus one, as the platform's rectangles).
struct TShadowBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// One line of a shadow, both ends inclusive; F is its distance (Size .. 1, or for a
// negative Size, Size .. -1), so its colour is the shadow colour lightened by F / Size.
struct TShadowLine {
  int X1, Y1, X2, Y2;
  int F;
  bool operator==(const TShadowLine&) const = default;
};

// The lines of a soft shadow on the chosen sides, outermost first: for side left at
// x = L - O - f - 1, right x = R + O + f, top y = T - O - f - 1, bottom y = B + O + f;
// their reach along the side by shadow type (growing, straight, shrinking, falling to
// the left or right). Nothing for size 0 or no sides.
std::vector<TShadowLine> ShadowLines(const TShadowBox& box, TShadows shadows, TShadowType type,
                                     int size, int offset, int lengthOffset);

}  // namespace zephra
