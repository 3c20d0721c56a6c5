#pragma once

#include <string>

namespace zephra {

// Every refusal of a typed text names its field as label and colon ("Druck: 1E3 ist keine
// Zahl.") and quotes the text without the blanks typed around it.

// The message refusing a typed value: the translated pattern with %1 the field's label
// (translated, a colon after it), %2 the value as typed (without blanks around it; an
// empty one leaves no double blank), %3 and %4 the range's limits (grouped in thousands).
std::string RangeRefusalText(const char* pattern, const std::string& label,
                             const std::string& shown, double min, double max);

// What a typed value may be: from Min (included or not) up to Max (0: no upper bound),
// whole where Whole is set. Label is the field's label before translation.
struct TValueRange {
  const char* Label;
  double Min, Max;
  bool MinIncluded;
  bool Whole = false;
};

// The largest operating point a typed airflow or pressure may name, in any of the units
// (m³/h, l/s, cfm; Pa, inWG): far above any fan, far below a figure that no longer prints.
inline constexpr double kMostAirflow = 1e7;
inline constexpr double kMostPressure = 1e5;
// The largest opening of a fan grid a typed size may name, in mm or inch.
inline constexpr double kMostOpening = 1e6;
// The typed load of a partial-load point, in percent of the fan's main point.
inline constexpr TValueRange kLoadRange{"Auslastung", 0, 1000, true};

// True for a finite value within the range (NaN, the value of an unreadable text, is not).
bool InRange(const TValueRange& range, double value);
// The message refusing a text the range does not take: an empty or blank text names no
// figure, and the field needs one; a text that is no figure in the program's number format
// (ReadTypedFigure: an exponent, letters, a typographic minus, blanks inside, two decimal
// marks) is no number; for a whole-number range a fraction is no whole number (within
// its limits or not); otherwise "above 0" without an upper bound, else the range with its
// limits.
// Fields that take an empty text (as no figure, or as 0) never ask for its refusal.
std::string RangeRefusalText(const TValueRange& range, const std::string& shown);
// The message refusing a typed text in the program's number format: empty when it reads
// as a figure the range takes, else that of RangeRefusalText.
std::string TypedFigureRefusal(const TValueRange& range, const std::string& typed);
// The message refusing a typed text that reads as no number at all: the field's label
// and the text.
std::string NoNumberRefusalText(const TValueRange& range, const std::string& shown);

}  // namespace zephra
