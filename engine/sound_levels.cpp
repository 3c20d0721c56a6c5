/*
 * Reads octave levels from catalogue band lists, formats them for tables and converts levels over
 * distance. The list form of GetOctaveValue splits its text and hands over to the item form.
 * SoundLevelTexts builds its texts with the same rounding and band checks that other callers use.
 */
#include "engine/sound_levels.h"

#include <cmath>
#include <vector>

#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "engine/operating_point.h"

namespace zephra {

namespace {

constexpr int kBands[] = {63, 125, 250, 500, 1000, 2000, 4000, 8000};

int BandIndex(int Freq) {
  for (int i = 0; i < 8; ++i)
    if (kBands[i] == Freq) return i;
  return -1;
}

}  // namespace

double GetOctaveValue(const std::string& List, int Freq) {
  if (List.empty()) return 0;
  return GetOctaveValue(SplitDelimitedTextLoose(List, ';'), Freq);
}

double GetOctaveValue(const std::vector<std::string>& Items, int Freq) {
  int index = BandIndex(Freq);
  if (index < 0) return 0;
  // In a list of seven, 250 Hz moves from index 2 to item 1.
  if (Items.size() < 8) {
    if (index == 0) return 0;
    --index;
  }
  if (index >= static_cast<int>(Items.size())) return 0;
  const double value = ParseFloatDef(Items[index], 0);
  return value == kNoBandLevel ? 0 : value;
}

double ShownSoundLevel(double Level) { return RoundDecimals(0, 0, Level); }

bool HasBandLevel(double Level) { return Level > kNoBandLevel; }

bool Has63HzLevel(const TOctaves& Spectrum) {
  return Spectrum.Oct63Hz != 0 && HasBandLevel(Spectrum.Oct63Hz);
}

std::vector<std::string> SoundLevelTexts(const TOctaves& Spectrum, bool& Found63Hz) {
  const auto band = [](double level) {
    return HasBandLevel(level) ? FloatToStr(ShownSoundLevel(level)) : std::string("-");
  };
  const double total = ShownSoundLevel(Spectrum.Total);
  // Set before the texts are built, so that the row's own 63 Hz level already shows.
  if (Has63HzLevel(Spectrum)) Found63Hz = true;
  const TOctaves& o = Spectrum;
  return {total == 0 ? std::string() : FloatToStr(total),
          Found63Hz ? band(o.Oct63Hz) : "-",
          band(o.Oct125Hz),
          band(o.Oct250Hz),
          band(o.Oct500Hz),
          band(o.Oct1kHz),
          band(o.Oct2kHz),
          band(o.Oct4kHz),
          band(o.Oct8kHz)};
}

bool HasSoundLevels(const TOperatingPoint& Point) { return Point.Lw > 0; }

double LwToLp(double Distance, double Lw) {
  if (Distance == 1) return Lw - 7;
  // A power level of 100 at 10 m gives 100 - 7 - 16.67 = 76.33.
  return Lw - 7 - kLevelPerDistanceDecade * std::log10(Distance);
}

double LpAtDistance(double Distance, double RefDistance, double Lp) {
  // The lower limit also keeps a distance of zero or less out of the logarithm.
  if (Distance == RefDistance || Distance < 0.1) return Lp;
  return Lp - kLevelPerDistanceDecade * std::log10(Distance / RefDistance);
}

}  // namespace zephra
