#pragma once

#include <cstdint>

namespace zephra {

// A colour as 0xRRGGBB, the form the core layers pass to the GUI kit.
using TColor = std::uint32_t;

// The standard named colours.
inline constexpr TColor kColorBlack = 0x000000;
inline constexpr TColor kColorMaroon = 0x800000;
inline constexpr TColor kColorGreen = 0x008000;
inline constexpr TColor kColorOlive = 0x808000;
inline constexpr TColor kColorNavy = 0x000080;
inline constexpr TColor kColorPurple = 0x800080;
inline constexpr TColor kColorTeal = 0x008080;
inline constexpr TColor kColorGray = 0x808080;
inline constexpr TColor kColorSilver = 0xC0C0C0;
inline constexpr TColor kColorRed = 0xFF0000;
inline constexpr TColor kColorLime = 0x00FF00;
inline constexpr TColor kColorYellow = 0xFFFF00;
inline constexpr TColor kColorBlue = 0x0000FF;
inline constexpr TColor kColorFuchsia = 0xFF00FF;
inline constexpr TColor kColorAqua = 0x00FFFF;
inline constexpr TColor kColorWhite = 0xFFFFFF;

}  // namespace zephra

namespace zephra {

// Hue (0 to 239), luminance and saturation (0 to 240) of a colour, on the platform's
// scales.
void ColorToHLS(TColor color, int& hue, int& luminance, int& saturation);

// The colour shifted in hue, luminance and saturation by the given fractions of their
// scales: Round(239 x dHue), Round(240 x dLum), Round(240 x dSat). Luminance and
// saturation stay within 0 to 240 (so far beyond the range gives white or black), the
// hue wraps around.
TColor AdjustColorHLS(TColor color, double dHue, double dLum, double dSat);

}  // namespace zephra
