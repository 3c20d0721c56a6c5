/*
 * Reads numbers with either decimal mark and writes rounded values and octave spectra, following
 * the process's decimal separator when reading.
 */
#include "blackbox/number_helpers.h"

#include <string>

#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "engine/sound_data.h"

namespace zephra {

std::optional<double> ParseNumberIfNumber(std::string_view text) {
  std::string number(text);
  const char separator = GetDecimalSeparator();
  const char other = separator == '.' ? ',' : '.';
  // Only the first foreign mark is replaced: with "." as separator "3,5" becomes "3.5", and
  // "1,2,3" becomes "1.2,3".
  if (const std::size_t pos = number.find(other); pos != std::string::npos) number[pos] = separator;
  double value = 0;
  if (!TryStrToFloat(number, value)) return std::nullopt;
  return value;
}

double ParseNumber(std::string_view text) { return ParseNumberIfNumber(text).value_or(0); }

double RoundSig4(double value) { return RoundSignificant(4, 0, value); }

std::string OctaveList(int side, const TSoundData& soundData) {
  const TOctaves* sides[] = {&soundData.OctIN, &soundData.OctOUT, &soundData.OctCAS};
  // The range test has to stand before the Loaded test, which indexes the array of three with
  // side.
  if (side < 0 || side > 2 || !sides[side]->Loaded) return "";
  const TOctaves& o = *sides[side];
  std::string text;
  for (double level :
       {o.Oct63Hz, o.Oct125Hz, o.Oct250Hz, o.Oct500Hz, o.Oct1kHz, o.Oct2kHz, o.Oct4kHz, o.Oct8kHz})
    text += (text.empty() ? "" : ";") + LibraryNumberText(level);
  return text;
}

}  // namespace zephra
