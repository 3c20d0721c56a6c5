#pragma once

#include <cstdint>
#include <initializer_list>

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

}  // namespace zephra
