/*
 * Converts colours between RGB and integer hue, luminance and saturation, and shifts them on those
 * scales. AdjustColorHLS splits the colour, moves the three values and joins them again. The
 * arithmetic is in whole numbers, so a round trip can change a channel slightly.
 */
#include "base/colors.h"

#include <algorithm>
#include <cmath>

namespace zephra {

namespace {

// The platform's hue, luminance, saturation scales: hue 0..239, the others 0..240.
constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// Greys have no hue and get 160, the place of blue, so raising the saturation of a grey tints it
// blue.
constexpr int kHueUndefined = kHlsMax * 2 / 3;

struct THls {
  int H, L, S;
};

THls RgbToHls(int r, int g, int b) {
  const int cMax = std::max({r, g, b});
  const int cMin = std::min({r, g, b});
  // Pure red has cMax 255 and cMin 0, which gives luminance 61455 / 510 = 120; below, its
  // saturation becomes 240 and its hue 0.
  THls hls{kHueUndefined, ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax), 0};
  if (cMax == cMin) return hls;
  const int sum = cMax + cMin;
  const int delta = cMax - cMin;
  if (hls.L <= kHlsMax / 2)
    hls.S = (delta * kHlsMax + sum / 2) / sum;
  else
    hls.S = (delta * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  const int rDelta = ((cMax - r) * (kHlsMax / 6) + delta / 2) / delta;
  const int gDelta = ((cMax - g) * (kHlsMax / 6) + delta / 2) / delta;
  const int bDelta = ((cMax - b) * (kHlsMax / 6) + delta / 2) / delta;
  if (r == cMax)
    hls.H = bDelta - gDelta;
  else if (g == cMax)
    hls.H = kHlsMax / 3 + rDelta - bDelta;
  else
    hls.H = 2 * kHlsMax / 3 + gDelta - rDelta;
  if (hls.H < 0) hls.H += kHlsMax;
  if (hls.H >= kHlsMax) hls.H -= kHlsMax;
  return hls;
}

// Follows one channel round the hue circle: it rises from n1 to n2 up to 40, stays at n2 up to
// 120, falls back until 160 and then rests at n1.
int HueToRgb(int n1, int n2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3)
    return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return n1;
}

int Channel(int value) { return std::clamp((value * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax); }

TColor HlsToRgb(const THls& hls) {
  if (hls.S == 0) {
    const int v = std::clamp(hls.L * kRgbMax / kHlsMax, 0, kRgbMax);
    return static_cast<TColor>(v << 16 | v << 8 | v);
  }
  // m2 is the highest and m1 the lowest channel level, with the luminance midway. Luminance 120 at
  // saturation 240 gives 240 and 0.
  const int m2 = hls.L <= kHlsMax / 2 ? (hls.L * (kHlsMax + hls.S) + kHlsMax / 2) / kHlsMax
                                      : hls.L + hls.S - (hls.L * hls.S + kHlsMax / 2) / kHlsMax;
  const int m1 = 2 * hls.L - m2;
  const int r = Channel(HueToRgb(m1, m2, hls.H + kHlsMax / 3));
  const int g = Channel(HueToRgb(m1, m2, hls.H));
  const int b = Channel(HueToRgb(m1, m2, hls.H - kHlsMax / 3));
  return static_cast<TColor>(r << 16 | g << 8 | b);
}

}  // namespace

void ColorToHLS(TColor color, int& hue, int& luminance, int& saturation) {
  const THls hls = RgbToHls(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
  hue = hls.H, luminance = hls.L, saturation = hls.S;
}

TColor AdjustColorHLS(TColor color, double dHue, double dLum, double dSat) {
  THls hls = RgbToHls(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
  // The remainder of a negative number is negative in C++, hence the second step: hue 10 shifted
  // by -24 gives -14, then 226.
  hls.H = ((hls.H + static_cast<int>(std::lrint(239 * dHue))) % kHlsMax + kHlsMax) % kHlsMax;
  hls.L = std::clamp(hls.L + static_cast<int>(std::lrint(240 * dLum)), 0, kHlsMax);
  hls.S = std::clamp(hls.S + static_cast<int>(std::lrint(240 * dSat)), 0, kHlsMax);
  return HlsToRgb(hls);
}

}  // namespace zephra
