#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number helpers that the library's readers and writers share.
namespace zephra {

// The number reader of text requests: the first "," becomes "." when the process's
// decimal separator is "."; otherwise the first "." becomes the separator; then the
// text in the process's number format, 0 when it is no number (also when empty).
double ParseNumber(std::string_view text);
// The same, but nothing when the text is no number.
std::optional<double> ParseNumberIfNumber(std::string_view text);

// The value rounded to 4 significant digits, to nearest.
double RoundSig4(double value);

struct TSoundData;

// The eight octave levels 63 Hz to 8 kHz of one spectrum (side 0 inlet, 1 outlet,
// 2 casing) in the shortest number form, joined by ";"; empty when the spectrum is
// not loaded and for any other side.
std::string OctaveList(int side, const TSoundData& soundData);

}  // namespace zephra
