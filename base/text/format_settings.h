#pragma once

#include <string>

namespace zephra {

// Order of day, month and year in the user's short date.
enum class TDateOrder { doDMY, doMDY, doYMD };

// The program-wide number and date format: filled once from the user's locale at
// start (LoadUserFormatSettings), set explicitly by tests. Every number and date
// routine reads it at the moment of the call. Library code never calls setlocale.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '.';
  TDateOrder DateOrder = TDateOrder::doDMY;
};

// The current settings.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);

// Reads a locale's separators without touching the process locale; an empty name
// means the user's locale from the environment (LC_ALL, LC_NUMERIC, LANG ...).
// A separator that is not a single byte is mapped to a sensible one ("." and ","
// by default, a blank for a non-breaking space).
TFormatSettings FormatSettingsOfLocale(const std::string& localeName = "");

// Start-up: fills the program-wide settings from the user's locale.
void LoadUserFormatSettings();

// Settings with "," decimal, "." thousands and "." date separators, and the
// plain "." decimal, "," thousands form; both are used by tests and defaults.
TFormatSettings GermanFormatSettings();
TFormatSettings EnglishFormatSettings();

char GetDecimalSeparator();

// Sets the program-wide settings for one scope and restores the previous ones.
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const TFormatSettings& settings);
  ~ScopedFormatSettings();
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  TFormatSettings saved_;
};

}  // namespace zephra
