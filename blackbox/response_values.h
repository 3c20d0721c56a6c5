#pragma once

#include <string>

// The value forms of the library's data responses (text lines and XML element texts
// alike). Numbers use the process-wide decimal separator of the library.
namespace zephra {

// Shortest general form with at most 15 significant digits.
std::string NumberText(double value);
// Rounded to 4 significant digits (halves to even), then as NumberText.
std::string Number4Text(double value);
// Rounded to a whole number (halves to even), then as NumberText.
std::string WholeText(double value);
// A sound level (a spectrum's total) as the program shows it: cut to its whole number
// (ShownSoundLevel), then as NumberText.
std::string SoundLevelText(double value);
// Rounded to 2 decimals; "-" when that is 0, else exactly two decimals without
// thousands separators.
std::string PriceText(double value);
// "-1" for true, "0" for false.
std::string FlagText(bool value);

}  // namespace zephra
