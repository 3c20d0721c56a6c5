#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number texts, rounding and tolerant parsing. Every routine reads the program-wide
// format settings (base/text/format_settings.h) at the moment of the call.
// Rounding modes: 0 nearest (ties to the even neighbour), 1 down, 2 up.
namespace zephra {

struct TFormatSettings;

// --- Rounding ---------------------------------------------------------------
double RoundSignificant(int digits, int mode, double value);
double RoundDecimals(int decimals, int mode, double value);
double RoundTwoDecimals(double value);
// Smallest whole number not below value; 0 when it does not fit an int.
int SafeCeil(double value);
// value x numerator / denominator in 64 bits, rounded to the nearest integer (halves
// away from zero); -1 when denominator is 0.
int MulDiv(int value, int numerator, int denominator);

// --- Number texts -----------------------------------------------------------
// General text of a figure (on screen, on sheets, in exports): shortest text of up to 15
// significant digits with the current decimal separator, no thousands separators and
// never an exponent: a value below 10^-4 shows at most 15 decimals (0 when it rounds to 0
// there), one of 10^15 or more all its whole digits. In the selection library, whose texts
// are all responses, it is LibraryNumberText.
std::string FloatToStr(double value);
// FloatToStr appended to out.
void AppendFloatToStr(std::string& out, double value);
// The room a number text needs at most (a sign and the 309 whole digits of the largest
// double as a figure).
inline constexpr std::size_t kFloatTextSize = 312;
// The selection library's number text in its responses: the general text with the
// current decimal separator and, for a magnitude below 10^-4 or of more than 15 whole
// digits, an exponent ("5E-5", "1,5E-5").
std::string LibraryNumberText(double value);
// LibraryNumberText written to out, which has room for kFloatTextSize characters (a line
// built on the stack); returns the end of the text.
char* WriteLibraryNumber(char* out, double value);
// General text with "." whatever the settings: the number text of XML, INI and SQL. It
// writes tiny and huge values with an exponent ("1.5E-7"), so that they read back as the
// value written.
std::string FloatToStrDot(double value);
std::string FloatToStrThousands(double value);
// General text when value > 0, else empty.
std::string FloatToStrPositive(double value);
std::string FormatSignificant(int digits, int mode, bool thousands, double value);
// The face velocity of a fan-grid opening as the search page, the fan view and the data
// sheet show it (rich text): "v<sub>AB</sub>=" + three significant digits + " " + unit;
// empty for 0.
std::string FaceVelocityText(double velocity, const std::string& unit);
std::string FormatDecimals(int decimals, int mode, bool thousands, double value);
std::string InsertThousandSeparators(const std::string& text);
std::string FormatValueUnit(const std::string& unitText, bool thousands, double value);
std::string FormatPrice(double value, bool thousands);
std::string FormatPriceCurrency(const std::string& currency, bool thousands, double value);
// A price as every window and printout shows it: two decimals, thousands grouped in the
// user's number format, a blank and the currency when one is given; "-" (or "- " and the
// currency) when it rounds to 0. Files whose grouping is an export option use the two
// routines above.
std::string DisplayPrice(double value, const std::string& currency = {});
double ApplyDiscount(double value, double percent);
// Letter code printed in place of a discount rate; empty for 0.
std::string NumberToLetterCode(double value);

// --- Parsing ----------------------------------------------------------------
// Blanks ignored, "," and "." both read as decimal mark (the first of two marks is
// taken as thousands separator); default for empty or unreadable text.
double ParseFloatDef(std::string_view text, double def);
// Blanks ignored, optional sign and decimal digits; default otherwise.
int ParseIntDef(std::string_view text, int def);
// Strict conversion with the current decimal separator (no blanks, no thousands).
bool TryStrToFloat(std::string_view text, double& value);
// A figure as the user typed it into an edit, read in the number format fs: an optional
// sign, digits with or without fs's thousands grouping ("2.000" with comma decimals is
// 2000) and at most one decimal mark. The other convention's decimal mark ("." with comma
// decimals, "," with point decimals) reads as the decimal mark where it cannot be
// grouping: once, and not followed by exactly three digits ("2.5" with comma decimals is
// 2.5, "0.500" is refused). Blanks around the figure are ignored. No value for an empty
// text, an exponent, letters, two decimal marks, grouping out of place or a figure beyond
// the range of a double.
std::optional<double> ReadTypedFigure(std::string_view text, const TFormatSettings& fs);
// The same in the program's number format.
std::optional<double> ReadTypedFigure(std::string_view text);
int DecimalCount(std::string_view text);
int CountChar(std::string_view text, char ch);
bool IsDigitText(std::string_view text);
// Blank, digits, decimal and thousands separator.
bool IsNumberChar(char ch);
bool IsNumberText(std::string_view text);
// Side 0 both ends, 1 the start, 2 the end; other values change nothing.
void TrimToDigits(std::string& text, std::uint8_t side);
void TrimToNumberChars(std::string& text, std::uint8_t side);
// "12abc" -> 12 and "abc"; "HV-12" -> "HV-" and 12.
void SplitTextNumber(std::string_view text, std::string& textPart, int& number);
std::string TildeToX(std::string_view text);
std::string XToTilde(std::string_view text);

// --- '0'/'1' option masks ---------------------------------------------------
int BinStrToInt(std::string_view text);
std::string IntToBinStr(int value, int digits);
// Character at the 1-based index is "1".
bool BinStrBitSet(std::string_view text, int index);

}  // namespace zephra
