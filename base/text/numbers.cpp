#include "base/text/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "base/run_mode.h"
#include "base/text/format_settings.h"

namespace zephra {

namespace {

// Whole numbers beyond this are not rounded (they do not fit a 64-bit integer).
constexpr double kWholeLimit = 9223372036854775807.0;

// A finite, non-zero double as its 15 significant digits (trailing zeros cut) and
// the decimal exponent of the first digit: 1234.5 -> "12345", 3.
struct Decimal15 {
  bool negative = false;
  std::array<char, 24> buffer{};  // the digits, of at most 17 (a double's shortest text)
  std::size_t count = 0;
  int exponent = 0;
  std::string_view digits() const { return {buffer.data(), count}; }
};

// Splits the text of to_chars in scientific form ("-1.2345e+03") up to end into d,
// trailing zeros of the digits cut.
void ReadScientific(const char* p, const char* end, Decimal15& d) {
  d.negative = *p == '-';
  if (d.negative) ++p;
  d.count = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.buffer[d.count++] = *p;
  const bool negativeExponent = *++p == '-';
  int exponent = 0;
  for (++p; p != end; ++p) exponent = exponent * 10 + (*p - '0');
  d.exponent = negativeExponent ? -exponent : exponent;
  while (d.count > 1 && d.buffer[d.count - 1] == '0') --d.count;
}

// Rounds the 16 or 17 digits of a normal value's shortest text to 15 where they decide
// it. The value lies within half its spacing of its shortest text, and that spacing is
// below 22.2 units of the 17th digit: with the 16th and 17th digits outside 38 to 62,
// the text and the value round to the same 15 digits. Otherwise returns false, d
// unchanged.
bool RoundShortestAt15(Decimal15& d) {
  const int tail = (d.buffer[15] - '0') * 10 + (d.count > 16 ? d.buffer[16] - '0' : 0);
  if (tail >= 38 && tail <= 62) return false;
  d.count = 15;
  if (tail > 62) {
    std::size_t i = 15;
    while (i > 0 && d.buffer[i - 1] == '9') d.buffer[--i] = '0';
    if (i == 0) {
      d.buffer[0] = '1';
      ++d.exponent;
    } else {
      ++d.buffer[i - 1];
    }
  }
  while (d.count > 1 && d.buffer[d.count - 1] == '0') --d.count;
  return true;
}

// The digits of a value of at most six decimals between 0.0001 and 10^14, without the
// shortest text: value * 10^k is whole below 10^15 for some k. The product is rounded once,
// to within 2^-53 of its exact value, far inside half the spacing of 15 digits, so the
// whole number's digits are those of the value at 15 digits. False when there is no k.
bool FewDecimals(double value, Decimal15& d) {
  static constexpr std::array<double, 6> kScales = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-4 && magnitude < 1e14)) return false;
  for (std::size_t k = 0; k < kScales.size(); ++k) {
    const double x = magnitude * kScales[k];
    if (x >= 1e15) return false;
    if (x != std::trunc(x)) continue;
    char* const first = d.buffer.data();
    d.count = static_cast<std::size_t>(
        std::to_chars(first, first + d.buffer.size(), static_cast<long long>(x)).ptr - first);
    d.exponent = static_cast<int>(d.count) - 2 - static_cast<int>(k);
    d.negative = value < 0;
    while (d.count > 1 && d.buffer[d.count - 1] == '0') --d.count;
    return true;
  }
  return false;
}

Decimal15 ToDecimal15(double value) {
  char buf[40];
  Decimal15 d;
  if (FewDecimals(value, d)) return d;
  // The shortest text that reads back as the value: of at most 15 digits it is the value
  // rounded to 15 digits, since the double's own spacing is finer than that of 15 digits.
  ReadScientific(buf,
                 std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr, d);
  if (d.count <= 15) return d;
  if (std::fabs(value) >= std::numeric_limits<double>::min() && RoundShortestAt15(d)) return d;
  // Otherwise the text of printf's "%.14e", without its format parsing.
  ReadScientific(
      buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14).ptr, d);
  return d;
}

// The value shows no decimal part at 15 significant digits.
bool IsWholeAt15(double x) {
  if (x == 0) return true;
  const Decimal15 d = ToDecimal15(x);
  return d.exponent >= 0 && static_cast<int>(d.count) <= d.exponent + 1;
}

// Copies text to out and returns the end.
char* Put(char* out, std::string_view text) {
  for (const char c : text) *out++ = c;
  return out;
}

// The two uses of the general number text: a figure a person reads (on screen, on sheets,
// in exports) never has an exponent; the data text of XML, INI and SQL and the selection
// library's responses keep one for tiny and huge values, as their readers expect it.
enum class TNumberText { Figure, Data };

// The selection library has no screens, sheets or exports: every number text it writes
// is part of a response, which its callers parse and have always read with an exponent
// for tiny and huge values, also where its writers share a routine with the program's
// figures (the motor frequency, rounded values, XML elements).
TNumberText FigureText() { return IsLibraryMode() ? TNumberText::Data : TNumberText::Figure; }

// Below 10^-4 a figure shows at most this many decimals: a value that rounds to 0 there is
// 0, never "-0".
constexpr int kFigureDecimals = 15;

// A figure of magnitude below 10^-4: rounded at the kFigureDecimals-th decimal, trailing
// zeros cut.
char* WriteTinyFigure(char* out, double value, char sep) {
  char text[kFigureDecimals + 8];
  char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kFigureDecimals).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  const std::string_view digits(text, static_cast<std::size_t>(end - text));
  if (digits == "0" || digits == "-0") {
    *out++ = '0';
    return out;
  }
  for (const char c : digits) *out++ = c == '.' ? sep : c;
  return out;
}

// The general number text written to out (room for kFloatTextSize characters), without a
// text of its own on the way; returns the end.
char* WriteGeneralText(char* out, double value, char sep, TNumberText kind) {
  if (std::isnan(value)) return Put(out, "NAN");
  if (std::isinf(value)) return Put(out, value > 0 ? "INF" : "-INF");
  if (value == 0) {
    *out++ = '0';
    return out;
  }
  // A whole number of at most 15 digits is its own text.
  if (std::fabs(value) < 1e15 && value == std::trunc(value))
    return std::to_chars(out, out + kFloatTextSize, static_cast<long long>(value)).ptr;
  const Decimal15 d = ToDecimal15(value);
  if (kind == TNumberText::Figure && d.exponent + 1 < -3) return WriteTinyFigure(out, value, sep);
  if (d.negative) *out++ = '-';
  const std::string_view digits = d.digits();
  const int digitCount = static_cast<int>(digits.size());
  // the data text gives tiny and huge values an exponent; a huge figure goes on below to
  // its digits and the zeros up to the decimal separator
  if (kind == TNumberText::Data && (d.exponent + 1 > 15 || d.exponent + 1 < -3)) {
    *out++ = digits[0];
    if (digitCount > 1) {
      *out++ = sep;
      out = Put(out, digits.substr(1));
    }
    *out++ = 'E';
    return std::to_chars(out, out + 8, d.exponent).ptr;
  }
  if (d.exponent < 0) {
    *out++ = '0';
    *out++ = sep;
    for (int i = -d.exponent - 1; i > 0; --i) *out++ = '0';
    return Put(out, digits);
  }
  if (digitCount <= d.exponent + 1) {
    out = Put(out, digits);
    for (int i = d.exponent + 1 - digitCount; i > 0; --i) *out++ = '0';
    return out;
  }
  out = Put(out, digits.substr(0, static_cast<std::size_t>(d.exponent + 1)));
  *out++ = sep;
  return Put(out, digits.substr(static_cast<std::size_t>(d.exponent + 1)));
}

std::string GeneralText(double value, char sep, TNumberText kind) {
  char text[kFloatTextSize];
  return std::string(text, WriteGeneralText(text, value, sep, kind));
}

double Pow10(int k) {
  static constexpr std::array<double, 23> kExact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (k >= 0 && k < static_cast<int>(kExact.size())) return kExact[k];
  return std::pow(10.0, k);
}

// Scaling by 10^s divides by the exact power for negative s.
double Scaled(double value, int s) { return s >= 0 ? value * Pow10(s) : value / Pow10(-s); }
double Unscaled(double x, int s) { return s >= 0 ? x / Pow10(s) : x * Pow10(-s); }

double NearestEven(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1;
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// Makes x whole by the mode; mode 1 cuts towards zero or goes towards minus infinity.
double WholeByMode(int mode, double x, bool cutTowardsZero) {
  if (mode == 1) return cutTowardsZero ? std::trunc(x) : std::floor(x);
  if (mode == 2) return std::ceil(x);
  return NearestEven(x);
}

bool IsWhole(double value) { return std::trunc(value) == value; }

// x = value * 10^s made whole by the mode unless it is whole at 15 digits; x / 10^s.
double RoundAtShift(int mode, double value, int s) {
  double x = Scaled(value, s);
  if (!std::isfinite(x) || std::fabs(x) >= kWholeLimit) return value;
  if (!IsWholeAt15(x)) x = WholeByMode(mode, x, false);
  return Unscaled(x, s);
}

double RoundWhole(int mode, double value) {
  if (std::fabs(value) >= kWholeLimit) return value;
  return WholeByMode(mode, value, true);
}

// The decade e with 10^(e-1) <= a < 10^e of a positive magnitude.
int Decade(double a) {
  int e = static_cast<int>(std::floor(std::log10(a))) + 1;
  while (e > -400 && a < Pow10(e - 1)) --e;
  while (e < 400 && a >= Pow10(e)) ++e;
  return e;
}

// Sign, whole part, decimal part and exponent of a general number text.
struct TextParts {
  std::string sign, whole, frac, exponent;
  bool hasSep = false;
};

TextParts SplitText(const std::string& text, char sep) {
  TextParts parts;
  std::string rest = text;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+'))
    parts.sign = rest.substr(0, 1), rest.erase(0, 1);
  const auto e = rest.find_first_of("Ee");
  if (e != std::string::npos) parts.exponent = rest.substr(e), rest.erase(e);
  const auto p = rest.find(sep);
  parts.hasSep = p != std::string::npos;
  parts.whole = rest.substr(0, p);
  if (parts.hasSep) parts.frac = rest.substr(p + 1);
  return parts;
}

std::string JoinText(const TextParts& parts, char sep) {
  return parts.sign + parts.whole + (parts.hasSep ? std::string(1, sep) + parts.frac : "") +
         parts.exponent;
}

void PadFraction(TextParts& parts, std::size_t count) {
  if (parts.frac.size() >= count) return;
  parts.hasSep = true;
  parts.frac.append(count - parts.frac.size(), '0');
}

std::string Grouped(const std::string& digits, char thousands) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += thousands;
    out += digits[i];
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutChar(std::string_view text, char ch) {
  std::string s;
  for (char c : text)
    if (c != ch) s += c;
  return s;
}

std::string WithoutBlanks(std::string_view text) { return WithoutChar(text, ' '); }

// Strict integer text: optional sign and decimal digits, within int range.
bool TryStrToInt(std::string_view text, int& value) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

template <typename Pred>
void TrimWhile(std::string& text, std::uint8_t side, Pred keep) {
  if (side > 2) return;
  if (side == 0 || side == 1) {
    std::size_t i = 0;
    while (i < text.size() && !keep(text[i])) ++i;
    text.erase(0, i);
  }
  if (side == 0 || side == 2)
    while (!text.empty() && !keep(text.back())) text.pop_back();
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const auto hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos)).append(to);
    pos = hit + from.size();
  }
  return out.append(text.substr(pos));
}

}  // namespace

// --- Rounding ---------------------------------------------------------------

double RoundSignificant(int digits, int mode, double value) {
  if (!std::isfinite(value) || value == 0) return value;
  const int e = Decade(std::fabs(value));
  const int integerDigits = std::fabs(value) >= 1 ? e : 0;
  if (digits > 0 && integerDigits >= digits) return RoundWhole(0, value);
  if (IsWhole(value) && digits >= 0) return value;
  if (digits == 0) return RoundWhole(mode, value);
  return RoundAtShift(mode, value, digits - e);
}

double RoundDecimals(int decimals, int mode, double value) {
  if (!std::isfinite(value)) return value;
  if (IsWhole(value) && decimals >= 0) return value;
  if (decimals == 0) return RoundWhole(mode, value);
  return RoundAtShift(mode, value, decimals);
}

double RoundTwoDecimals(double value) { return RoundDecimals(2, 0, value); }

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  std::int64_t d = denominator;
  if (d < 0) product = -product, d = -d;
  const std::int64_t half = d / 2;
  const std::int64_t q = product >= 0 ? (product + half) / d : -((-product + half) / d);
  return static_cast<int>(q);
}

int SafeCeil(double value) {
  const double c = std::ceil(value);
  if (!std::isfinite(c) || c < std::numeric_limits<int>::min() ||
      c > std::numeric_limits<int>::max())
    return 0;
  return static_cast<int>(c);
}

// --- Number texts -----------------------------------------------------------

std::string FloatToStr(double value) {
  return GeneralText(value, GetDecimalSeparator(), FigureText());
}

void AppendFloatToStr(std::string& out, double value) {
  char text[kFloatTextSize];
  out.append(text, WriteGeneralText(text, value, GetDecimalSeparator(), FigureText()));
}

std::string LibraryNumberText(double value) {
  return GeneralText(value, GetDecimalSeparator(), TNumberText::Data);
}

char* WriteLibraryNumber(char* out, double value) {
  return WriteGeneralText(out, value, GetDecimalSeparator(), TNumberText::Data);
}

std::string FloatToStrDot(double value) { return GeneralText(value, '.', TNumberText::Data); }

std::string FloatToStrThousands(double value) {
  return InsertThousandSeparators(FloatToStr(value));
}

std::string FloatToStrPositive(double value) { return value > 0 ? FloatToStr(value) : ""; }

std::string FaceVelocityText(double velocity, const std::string& unit) {
  if (velocity == 0) return "";
  return "v<sub>AB</sub>=" + FormatSignificant(3, 0, false, velocity) + " " + unit;
}

std::string FormatSignificant(int digits, int mode, bool thousands, double value) {
  const char sep = GetDecimalSeparator();
  TextParts parts = SplitText(FloatToStr(RoundSignificant(digits, mode, value)), sep);
  int count = static_cast<int>(parts.whole.size() + parts.frac.size());
  if (parts.whole == "0" && !parts.frac.empty()) --count;
  if (count < digits) PadFraction(parts, parts.frac.size() + (digits - count));
  const std::string text = JoinText(parts, sep);
  return thousands ? InsertThousandSeparators(text) : text;
}

std::string FormatDecimals(int decimals, int mode, bool thousands, double value) {
  const char sep = GetDecimalSeparator();
  TextParts parts = SplitText(FloatToStr(RoundDecimals(decimals, mode, value)), sep);
  if (decimals > 0) PadFraction(parts, static_cast<std::size_t>(decimals));
  const std::string text = JoinText(parts, sep);
  return thousands ? InsertThousandSeparators(text) : text;
}

std::string InsertThousandSeparators(const std::string& text) {
  double value = 0;
  if (!TryStrToFloat(text, value)) return text;
  const TFormatSettings& fs = FormatSettings();
  TextParts parts = SplitText(text, fs.DecimalSeparator);
  parts.whole = Grouped(parts.whole, fs.ThousandSeparator);
  return JoinText(parts, fs.DecimalSeparator);
}

std::string FormatValueUnit(const std::string& unitText, bool thousands, double value) {
  return (thousands ? FloatToStrThousands(value) : FloatToStr(value)) + " " + unitText;
}

std::string FormatPrice(double value, bool thousands) {
  const double r = RoundDecimals(2, 0, value);
  return r != 0 ? FormatDecimals(2, 0, thousands, r) : "-";
}

std::string FormatPriceCurrency(const std::string& currency, bool thousands, double value) {
  if (RoundDecimals(2, 0, value) == 0) return "- " + currency;
  return FormatPrice(value, thousands) + " " + currency;
}

std::string DisplayPrice(double value, const std::string& currency) {
  return currency.empty() ? FormatPrice(value, true) : FormatPriceCurrency(currency, true, value);
}

double ApplyDiscount(double value, double percent) { return (100 - percent) / 100 * value; }

std::string NumberToLetterCode(double value) {
  // Letters of the digits 0 to 9, then of the decimal mark; other characters stay.
  static constexpr std::string_view kLetterOfDigit = "QWERTZUIOPM";
  if (value == 0) return "";
  std::string code;
  for (char c : FloatToStr(value)) {
    if (IsDigit(c))
      code += kLetterOfDigit[c - '0'];
    else if (c == '.' || c == ',')
      code += kLetterOfDigit[10];
    else
      code += c;
  }
  return code;
}

// --- Parsing ----------------------------------------------------------------

bool TryStrToFloat(std::string_view text, double& value) {
  const char sep = GetDecimalSeparator();
  std::string plain;
  std::size_t i = 0, mantissaDigits = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    plain += text[i] == '-' ? "-" : "", ++i;
  for (; i < text.size() && IsDigit(text[i]); ++i) plain += text[i], ++mantissaDigits;
  if (i < text.size() && text[i] == sep) {
    plain += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) plain += text[i], ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
    const std::size_t start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) plain += text[i];
    if (i == start) return false;
  }
  if (i != text.size()) return false;
  double parsed = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  if (ec != std::errc() || end != plain.data() + plain.size()) return false;
  value = parsed;
  return true;
}

double ParseFloatDef(std::string_view text, double def) {
  const char sep = GetDecimalSeparator();
  std::string s = WithoutBlanks(text);
  for (char& c : s)
    if (c == '.' || c == ',') c = sep;
  if (CountChar(s, sep) > 1) s.erase(s.find(sep), 1);
  double value = def;
  return TryStrToFloat(s, value) ? value : def;
}

namespace {

// Digits split by sep into groups of three after a first group of one to three digits
// that does not start with 0.
bool IsGrouped(std::string_view digits, char sep) {
  std::size_t group = 0;
  for (std::size_t i = 0; i <= digits.size(); ++i) {
    if (i < digits.size() && digits[i] != sep) continue;
    const std::string_view part = digits.substr(group, i - group);
    const bool first = group == 0;
    if (!IsDigitText(part) || (first ? part.size() > 3 || part[0] == '0' : part.size() != 3))
      return false;
    group = i + 1;
  }
  return true;
}

}  // namespace

std::optional<double> ReadTypedFigure(std::string_view text, const TFormatSettings& fs) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string plain;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    if (text[0] == '-') plain += '-';
    text.remove_prefix(1);
  }
  const char decimal = fs.DecimalSeparator, thousands = fs.ThousandSeparator;
  const char other = decimal == ',' ? '.' : ',';
  int digits = 0;
  for (const char c : text) {
    if (IsDigit(c))
      ++digits;
    else if (c != decimal && c != thousands && c != other)
      return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  std::string_view whole = text, fraction;
  const auto takeMark = [&](std::size_t at) {
    whole = text.substr(0, at);
    fraction = text.substr(at + 1);
  };
  if (const int marks = CountChar(text, decimal); marks > 1) {
    return std::nullopt;
  } else if (marks == 1) {
    takeMark(text.find(decimal));
  } else if (CountChar(text, other) == 1 &&
             (thousands == other || CountChar(text, thousands) == 0)) {
    // the other convention's decimal mark where it cannot be grouping
    const std::size_t at = text.find(other);
    const std::string_view after = text.substr(at + 1);
    const bool grouping = after.size() == 3 && IsDigitText(after);
    if (!grouping)
      takeMark(at);
    else if (thousands != other || !IsGrouped(text, thousands))
      return std::nullopt;
  }
  if (!fraction.empty() && !IsDigitText(fraction)) return std::nullopt;
  if (!whole.empty() && !IsDigitText(whole)) {
    if (!IsGrouped(whole, thousands)) return std::nullopt;
    plain += WithoutChar(whole, thousands);
  } else {
    plain += whole;
  }
  if (whole.empty()) plain += '0';
  if (!fraction.empty()) plain.append(".").append(fraction);
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadTypedFigure(std::string_view text) {
  return ReadTypedFigure(text, FormatSettings());
}

int ParseIntDef(std::string_view text, int def) {
  int value = 0;
  return TryStrToInt(WithoutBlanks(text), value) ? value : def;
}

int DecimalCount(std::string_view text) {
  const auto p = text.rfind(GetDecimalSeparator());
  return p == std::string_view::npos ? 0 : static_cast<int>(text.size() - p - 1);
}

int CountChar(std::string_view text, char ch) {
  int n = 0;
  for (char c : text) n += c == ch ? 1 : 0;
  return n;
}

bool IsDigitText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

bool IsNumberChar(char ch) {
  const TFormatSettings& fs = FormatSettings();
  return ch == ' ' || IsDigit(ch) || ch == fs.DecimalSeparator || ch == fs.ThousandSeparator;
}

bool IsNumberText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsNumberChar(c)) return false;
  return true;
}

void TrimToDigits(std::string& text, std::uint8_t side) { TrimWhile(text, side, IsDigit); }

void TrimToNumberChars(std::string& text, std::uint8_t side) {
  TrimWhile(text, side, IsNumberChar);
}

void SplitTextNumber(std::string_view text, std::string& textPart, int& number) {
  textPart.clear();
  number = 0;
  if (text.empty()) return;
  const bool digitsFirst = IsDigit(text[0]);
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i]) == digitsFirst) ++i;
  const std::string_view head = text.substr(0, i), tail = text.substr(i);
  if (!TryStrToInt(digitsFirst ? head : tail, number)) number = 0;
  textPart = std::string(digitsFirst ? tail : head);
}

std::string TildeToX(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "1~", "1x"), "3~", "3x");
}

std::string XToTilde(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "1x", "1~"), "3x", "3~");
}

// --- '0'/'1' option masks ---------------------------------------------------

int BinStrToInt(std::string_view text) {
  std::uint32_t sum = 0, bit = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it, bit <<= 1)
    if (*it == '1') sum += bit;
  return static_cast<int>(sum);
}

std::string IntToBinStr(int value, int digits) {
  std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(value)));
  std::string text;
  if (digits < 1) {
    do text.insert(text.begin(), static_cast<char>('0' + (magnitude & 1))), magnitude >>= 1;
    while (magnitude != 0);
    return text;
  }
  for (int i = 0; i < digits; ++i, magnitude >>= 1)
    text.insert(text.begin(), static_cast<char>('0' + (magnitude & 1)));
  return text;
}

bool BinStrBitSet(std::string_view text, int index) {
  return index >= 1 && index <= static_cast<int>(text.size()) && text[index - 1] == '1';
}

}  // namespace zephra
