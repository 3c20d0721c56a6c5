/*
 * Checks rounding, the writing of numbers as text and the reading of typed numbers. Text tests
 * mostly run the same expression under German and English settings, which a scope installs and
 * removes again. Fixed tables cover the known edge cases, while generated values are compared with
 * results from the standard library. The run mode is shared state that decides whether general
 * texts use an exponent, so the test that switches it has to switch it back.
 */
#include "base/text/numbers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/run_mode.h"
#include "base/text/format_settings.h"
#include "tests/support/case_names.h"
#include "tests/support/typed_figures.h"

namespace zephra {
namespace {

// Serves two tables: places counts significant digits in the first and decimals in the second.
// Mode 0 rounds to nearest with ties to even; modes 1 and 2 round down and up, apart from the
// exceptions noted in the rows.
struct RoundCase {
  int places;
  int mode;
  double value;
  double expected;
};

// googletest prints a row through this operator and finds it by argument-dependent lookup, so it
// has to stay in the namespace of RoundCase.
std::ostream& operator<<(std::ostream& os, const RoundCase& c) {
  return os << "places " << c.places << " mode " << c.mode << " of " << c.value << " gives "
            << c.expected;
}

class RoundSignificantTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundSignificantTest, Rounds) {
  const RoundCase& c = GetParam();
  EXPECT_DOUBLE_EQ(RoundSignificant(c.places, c.mode, c.value), c.expected);
}

// With three digits 99.42 keeps one decimal, so mode 2 gives 99.5. A value with more whole digits
// than asked is not cut to 1230 but rounded to the nearest whole number, so 1234.7 gives 1235 even
// in mode 1.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundSignificantTest,
    ::testing::Values(
        // examples and edge cases of the routine
        RoundCase{3, 2, 99.42, 99.5}, RoundCase{3, 0, 1.234, 1.23}, RoundCase{3, 2, 1234.7, 1235},
        RoundCase{3, 1, 1234.7, 1235},
        RoundCase{3, 0, 1234.5, 1234},  // whole to nearest, ties to even
        RoundCase{3, 0, 1235.5, 1236}, RoundCase{3, 0, 123.42, 123},
        RoundCase{3, 0, 0.0012345, 0.00123}, RoundCase{3, 1, 12, 12}, RoundCase{3, 2, 12, 12},
        // ties to even inside the digits
        RoundCase{2, 0, 0.125, 0.12}, RoundCase{2, 0, 0.135, 0.14},
        // modes 1 and 2
        RoundCase{3, 1, 1.239, 1.23}, RoundCase{3, 2, 1.231, 1.24},
        // already whole at 15 significant digits: 0.29 * 100 is 28.999999999999996
        RoundCase{2, 1, 0.29, 0.29}, RoundCase{2, 2, 0.29, 0.29},
        // zero digits: mode 1 cuts towards zero, mode 2 the next higher whole number
        RoundCase{0, 0, 2.5, 2}, RoundCase{0, 1, -2.7, -2}, RoundCase{0, 2, 2.1, 3},
        // negative values behave like their magnitude; modes 1/2 go to -inf/+inf
        RoundCase{3, 0, -1.2345, -1.23}, RoundCase{3, 1, -1.2345, -1.24},
        RoundCase{3, 2, -1.2345, -1.23}, RoundCase{3, 2, -1234.7, -1235},
        RoundCase{3, 1, -99.42, -99.5}, RoundCase{3, 0, -1234.5, -1234},
        // tiny magnitudes find their decade
        RoundCase{3, 0, 0.0000123, 0.0000123}, RoundCase{3, 0, 0.000012345, 0.0000123},
        RoundCase{2, 2, 1.01e-9, 1.1e-9}, RoundCase{3, 0, -4.5678e-12, -4.57e-12},
        RoundCase{3, 0, 0, 0}),
    test::PrintedCaseName());

class RoundDecimalsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundDecimalsTest, Rounds) {
  const RoundCase& c = GetParam();
  EXPECT_DOUBLE_EQ(RoundDecimals(c.places, c.mode, c.value), c.expected);
}

// Negative places round to the left of the decimal point: -1 turns 1235 into 123.5 tens, and the
// tie goes to the even 124, giving 1240. With no decimals mode 1 cuts -2.5 towards zero to -2, but
// with one decimal it goes down from -2.55 to -2.6.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundDecimalsTest,
    ::testing::Values(
        RoundCase{0, 1, -2.5, -2}, RoundCase{1, 1, -2.55, -2.6},  // deliberate difference
        RoundCase{2, 2, 1.25, 1.25}, RoundCase{2, 2, 1.2501, 1.26}, RoundCase{2, 0, 1.25, 1.25},
        RoundCase{2, 1, 1.25, 1.25}, RoundCase{2, 0, 1.251, 1.25}, RoundCase{2, 1, 1.251, 1.25},
        RoundCase{2, 2, 1.251, 1.26}, RoundCase{2, 1, 0.29, 0.29}, RoundCase{0, 0, 2.5, 2},
        RoundCase{0, 0, 3.5, 4}, RoundCase{0, 0, -2.5, -2}, RoundCase{0, 2, 2.1, 3},
        RoundCase{0, 2, -2.1, -2}, RoundCase{1, 0, 0.25, 0.2}, RoundCase{1, 0, 0.35, 0.4},
        RoundCase{-1, 0, 1234, 1230}, RoundCase{-1, 0, 1235, 1240}, RoundCase{-1, 2, 1231, 1240},
        RoundCase{-2, 1, 1299, 1200}, RoundCase{3, 0, 7, 7}),
    test::PrintedCaseName());

TEST(RoundingTest, ValuesBeyondWholeRangeStayUnrounded) {
  // Scaled by their places these values are 1.5e19, about 1.2e16 and 1e300, all above 2^53 (about
  // 9e15), where a double has no fraction left to round. They must come back unchanged.
  EXPECT_DOUBLE_EQ(RoundDecimals(2, 0, 1.5e17), 1.5e17);
  EXPECT_DOUBLE_EQ(RoundDecimals(5, 0, 123456789012.123456), 123456789012.123456);
  EXPECT_DOUBLE_EQ(RoundDecimals(0, 0, 1e300), 1e300);
  EXPECT_TRUE(std::isnan(RoundSignificant(3, 0, NAN)));
  EXPECT_DOUBLE_EQ(RoundTwoDecimals(2.3449), 2.34);
}

TEST(RoundingTest, SafeCeil) {
  EXPECT_EQ(SafeCeil(1.2), 2);
  EXPECT_EQ(SafeCeil(-1.2), -1);
  EXPECT_EQ(SafeCeil(3), 3);
  // 1e12 does not fit an int and NaN has no whole value. Converting either to int is undefined in
  // C++, so the result 0 has to be chosen before the conversion.
  EXPECT_EQ(SafeCeil(1e12), 0);
  EXPECT_EQ(SafeCeil(NAN), 0);
}

// Number texts under both separator settings.
struct TextCase {
  std::string german;
  std::string english;
};

class NumberTextTest : public ::testing::Test {
 protected:
  // The general text of value, made alone and appended to a text.
  void ExpectGeneralText(double value, const TextCase& text) {
    SCOPED_TRACE(FloatToStrDot(value));
    ExpectBoth(text, [value] { return FloatToStr(value); });
    ExpectBoth(text, [value] {
      std::string out;
      AppendFloatToStr(out, value);
      return out;
    });
  }
  // f runs anew inside each scope. It has to build its text there, because a text made beforehand
  // would carry the caller's separators.
  template <typename F>
  void ExpectBoth(const TextCase& c, F f) {
    {
      ScopedFormatSettings s(GermanFormatSettings());
      EXPECT_EQ(f(), c.german);
    }
    {
      ScopedFormatSettings s(EnglishFormatSettings());
      EXPECT_EQ(f(), c.english);
    }
  }
};

TEST_F(NumberTextTest, GeneralText) {
  ExpectBoth({"1,5", "1.5"}, [] { return FloatToStr(1.5); });
  ExpectBoth({"-1234567,891", "-1234567.891"}, [] { return FloatToStr(-1234567.891); });
  ExpectBoth({"0,1", "0.1"}, [] { return FloatToStr(0.1); });
  ExpectBoth({"0,3", "0.3"}, [] { return FloatToStr(0.1 + 0.2); });  // 15 digits
  ExpectBoth({"0,0001", "0.0001"}, [] { return FloatToStr(0.0001); });
  ExpectBoth({"100000000000000", "100000000000000"}, [] { return FloatToStr(1e14); });
  ExpectBoth({"0", "0"}, [] { return FloatToStr(0.0); });
}

// A figure's text never holds an exponent, in either number format and through every
// routine that writes one: below 10^-4 it shows at most 15 decimals and is 0 (never "-0")
// when it rounds to 0 there, as the residue of a unit conversion at 0 Pa; a huge figure
// shows its whole digits.
TEST_F(NumberTextTest, FiguresNeverHaveAnExponent) {
  // The largest double has 309 digits before the decimal point. The first 15 are written as they
  // are and the other 294 as zeros.
  const std::string largest(309 - 15, '0');
  // The cut is at the 15th decimal: 6e-16 rounds up to 0.000000000000001, while 4e-16 rounds to 0
  // and its negative loses the sign.
  const std::pair<double, TextCase> figures[] = {
      {1e-6, {"0,000001", "0.000001"}},
      {1.5e-7, {"0,00000015", "0.00000015"}},
      {-2.5e-8, {"-0,000000025", "-0.000000025"}},
      {6.2088173491403609e-10, {"0,000000000620882", "0.000000000620882"}},
      {-6.2088173491403609e-10, {"-0,000000000620882", "-0.000000000620882"}},
      {9.99999999999999999e-5, {"0,0001", "0.0001"}},
      {6e-16, {"0,000000000000001", "0.000000000000001"}},
      {4e-16, {"0", "0"}},
      {-4e-16, {"0", "0"}},
      {-1e-300, {"0", "0"}},
      {std::numeric_limits<double>::denorm_min(), {"0", "0"}},
      {1e15, {"1000000000000000", "1000000000000000"}},
      {-1.5e20, {"-150000000000000000000", "-150000000000000000000"}},
      {std::numeric_limits<double>::max(),
       {"179769313486232" + largest, "179769313486232" + largest}},
  };
  for (const auto& [value, text] : figures) {
    ExpectGeneralText(value, text);
  }
  // Although five digits are asked for, this tiny figure gets no padding zeros. In library mode
  // the same call pads and gives 1,2300E-7.
  ExpectBoth({"0,000000123", "0.000000123"},
             [] { return FormatSignificant(5, 0, false, 1.23e-7); });
  ExpectBoth({"0,00", "0.00"}, [] { return FormatDecimals(2, 0, false, -1e-9); });
  ExpectBoth({"1.000.000.000.000.000.000", "1,000,000,000,000,000,000"},
             [] { return FloatToStrThousands(1e18); });
  ExpectBoth({"0,0000000000031 kW", "0.0000000000031 kW"},
             [] { return FormatValueUnit("kW", false, 3.1e-12); });
}

// The selection library writes no figures, only responses, which their callers read with
// an exponent for tiny and huge values: there the routines that the figures share with
// the responses (the motor frequency, a value rounded to significant digits) give the
// exponent form.
TEST_F(NumberTextTest, LibraryResponsesKeepTheExponent) {
  SetRunMode(TRunMode::rmLibrary);
  // The destructor restores program mode however the test ends, also after an exception. Without
  // it, later tests that expect figures without an exponent would fail.
  struct ProgramModeAfter {
    ~ProgramModeAfter() { SetRunMode(TRunMode::rmProgram); }
  } after;
  // The plain form reaches down to 0.0001 and ends below 1e15: 5e-5 and 1e15 already have an
  // exponent.
  const std::pair<double, TextCase> numbers[] = {
      {5e-5, {"5E-5", "5E-5"}},
      {6.15388489677571e-5, {"6,15388489677571E-5", "6.15388489677571E-5"}},
      {-1.5e-7, {"-1,5E-7", "-1.5E-7"}},
      {1e15, {"1E15", "1E15"}},
      {0.0001, {"0,0001", "0.0001"}},
  };
  for (const auto& [value, text] : numbers) {
    ExpectGeneralText(value, text);
    // The copy in the capture is needed because C++17 does not let a lambda capture a structured
    // binding directly.
    ExpectBoth(text, [value = value] { return LibraryNumberText(value); });
  }
  ExpectBoth({"1,2300E-7", "1.2300E-7"}, [] { return FormatSignificant(5, 0, false, 1.23e-7); });
}

// The general text is the value rounded to 15 significant digits, as printf's "%.14e"
// rounds it (fifteen digits read back as the same fifteen), for whole numbers, rounded
// values and values of 16 and 17 digits over many magnitudes.
TEST(GeneralNumberText, IsTheValueAtFifteenDigits) {
  // A fixed start value gives the same sequence on each run, so a failure can be repeated.
  std::uint64_t state = 42;
  const auto next = [&state] {
    // A linear congruential step that relies on unsigned wrap-around modulo 2^64. Its low bits
    // repeat quickly; the shift drops 11 of them and leaves 53, which fits the division by 2^53
    // below and gives a mantissa from 0 to just under 1.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 11;
  };
  // Picked by hand: sums and fractions that need 16 or 17 digits, the ends of the double range,
  // and 999999999999999.9, which carries through all 15 digits to 1e15.
  std::vector<double> values = {0.1 + 0.2,
                                1.0 / 3,
                                2.0 / 3,
                                999999999999999.0,
                                999999999999999.9,
                                1e15 - 0.5,
                                123456789012345.6,
                                0.30000000000000004,
                                5e-324,
                                1.7976931348623157e308,
                                -1234.5,
                                99.99999999999999};
  for (int i = 0; i < 20000; ++i) {
    const double mantissa = static_cast<double>(next()) / static_cast<double>(1ULL << 53);
    const int exponent = static_cast<int>(next() % 40) - 20;
    double v = mantissa * std::pow(10.0, exponent);
    // Every third value is rounded to four digits and every fifth to a whole number; the remaining
    // ones keep their full length. Values with an odd index become negative.
    if (i % 3 == 0) v = RoundSignificant(4, 0, v);  // a response's rounded value
    if (i % 5 == 0) v = std::round(v);
    values.push_back(i % 2 ? -v : v);
  }
  for (const double v : values) {
    char reference[40];
    std::snprintf(reference, sizeof reference, "%.14e", v);
    const std::string text = FloatToStrDot(v);
    // The two texts differ in form, such as "0.3" and "3.00000000000000e-01", so they are compared
    // by the double they read back to.
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(reference, nullptr))
        << text << " for " << reference;
  }
}

// The general text as the number texts wrote it before their fast rounding: the digits of
// the shortest text when it has at most 15, else those of printf's "%.14e"; trailing
// zeros cut, exponent form beyond 15 integer digits or below 0.0001.
std::string ReferenceGeneralText(double v) {
  // Negative zero also compares equal to 0 and so gets no sign.
  if (v == 0) return "0";
  // std::to_chars writes no terminator, so it is given one byte less than the buffer holds and the
  // zero goes where it stopped.
  char buf[40];
  *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific).ptr = '\0';
  // The distance to the 'e' counts the digits, the point and a minus sign. 15 digits take 16
  // characters, or 17 with the sign; anything longer needs rounding to 15 digits.
  if (std::strchr(buf, 'e') - buf > (v < 0 ? 17 : 16)) std::snprintf(buf, sizeof buf, "%.14e", v);
  std::string text(buf), sign, digits;
  if (text[0] == '-') sign = "-", text.erase(0, 1);
  const std::size_t e = text.find('e');
  // Collects the digits without the point. From here on the value is the first digit, a point and
  // the remaining digits, times 10 to the exponent.
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int n = static_cast<int>(digits.size());
  // 1e15 has exponent 15 and becomes "1E15"; 0.00005 has exponent -5 and becomes "5E-5". The point
  // appears only when there is more than one digit.
  if (exponent >= 15 || exponent < -4)
    return sign + digits[0] + (n > 1 ? "." + digits.substr(1) : "") + "E" +
           std::to_string(exponent);
  // For 0.0001 the exponent is -4, so three zeros stand between the point and the digit 1.
  if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
  // Whole numbers get back the zeros cut above: 100 has the single digit 1 and exponent 2, so two
  // zeros follow.
  if (n <= exponent + 1) return sign + digits + std::string(exponent + 1 - n, '0');
  // 1234.5 has the digits 12345 and exponent 3, so the point goes after the fourth digit.
  return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

// The number text rounds the shortest text of 16 or 17 digits itself where its last two
// digits decide the 15th, and asks for printf's digits only near a tie: text for text the
// same as from printf's digits, around every tie and carry of random 15-digit prefixes
// (the neighbouring doubles included), and for values of 16 and 17 digits, subnormals and
// the ends of the range.
TEST(GeneralNumberText, FastRoundingKeepsPrintfsDigits) {
  std::uint64_t state = 7;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 11;
  };
  std::vector<double> values = {
      5e-324,     2.2250738585072014e-308, 1.7976931348623157e308, 999999999999999.9,
      1e15 - 0.5, 0.30000000000000004,     9.9999999999999995e-5,  1.0000000000000002};
  for (int i = 0; i < 4000; ++i) {
    char prefix[32];
    // Pads with leading zeros to 15 digits. The first digit is then made nonzero below, so that
    // all 15 are significant.
    std::snprintf(prefix, sizeof prefix, "%015llu",
                  static_cast<unsigned long long>(next() % 1000000000000000ULL));
    // With nothing but nines, rounding up carries through the whole prefix and raises the exponent
    // by one.
    if (i % 7 == 0) std::snprintf(prefix, sizeof prefix, "%s", "999999999999999");
    if (prefix[0] == '0') prefix[0] = '1';
    const int exponent = static_cast<int>(next() % 60) - 30;
    // The tails become the 16th and 17th digits. "5" and "50" are the tie itself, "49" and "51"
    // lie right beside it, and the others lie further off on both sides.
    for (const char* tail :
         {"37", "38", "45", "49", "5", "50", "51", "55", "62", "63", "99", "01"}) {
      char text[64];
      std::snprintf(text, sizeof text, "%c.%s%se%d", prefix[0], prefix + 1, tail, exponent);
      const double v = std::strtod(text, nullptr);
      // A tie in decimal is rarely exact in binary, and printf rounds the exact binary value. The
      // next double below and above v can therefore round differently from v and are tested too.
      for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)})
        values.push_back(i % 2 ? -w : w);
    }
    const double mantissa = static_cast<double>(next()) / static_cast<double>(1ULL << 53);
    values.push_back(mantissa * std::pow(10.0, static_cast<int>(next() % 80) - 40));
    // Everything below about 2.2e-308 is subnormal, where a double holds fewer significant bits.
    values.push_back(mantissa * 1e-310);
    // Values of a few decimals, as a response's rounded values have them.
    const double scale = std::pow(10.0, static_cast<int>(next() % 9));
    // The power of ten runs from -6 to 15; the next line rounds the result to between 0 and 8
    // decimals.
    const double magnitude = mantissa * std::pow(10.0, static_cast<int>(next() % 22) - 6);
    values.push_back(std::round(magnitude * scale) / scale);
    values.push_back(RoundSignificant(static_cast<int>(next() % 8) + 1, 0, magnitude));
  }
  // Here the texts themselves must match, not just the values they read back to, so zeros, signs
  // and the exponent form are checked as well.
  for (const double v : values) EXPECT_EQ(FloatToStrDot(v), ReferenceGeneralText(v)) << v;
}

TEST_F(NumberTextTest, DotTextIgnoresSettings) {
  ExpectBoth({"1.5", "1.5"}, [] { return FloatToStrDot(1.5); });
  ExpectBoth({"-0.001", "-0.001"}, [] { return FloatToStrDot(-0.001); });
  ExpectBoth({"1234567.25", "1234567.25"}, [] { return FloatToStrDot(1234567.25); });
  // The dot text uses the exponent in program mode too, where FloatToStr writes 0,000000025 for
  // the same value.
  ExpectBoth({"2.5E-8", "2.5E-8"}, [] { return FloatToStrDot(2.5e-8); });
}

TEST_F(NumberTextTest, ThousandSeparators) {
  ExpectBoth({"-1.234.567,891", "-1,234,567.891"},
             [] { return FloatToStrThousands(-1234567.891); });
  ExpectBoth({"123", "123"}, [] { return FloatToStrThousands(123); });
  // The three digits after the sign make a full group, yet no separator may come between the sign
  // and the first digit.
  ExpectBoth({"-123.456", "-123,456"}, [] { return FloatToStrThousands(-123456); });
  ExpectBoth({"-1.000", "-1,000"}, [] { return InsertThousandSeparators(FloatToStr(-1000)); });
  // a text that already holds separators or is no number stays
  ExpectBoth({"1.234", "1,234"},
             [] { return InsertThousandSeparators(FloatToStrThousands(1234)); });
  ExpectBoth({"abc", "abc"}, [] { return InsertThousandSeparators("abc"); });
}

TEST_F(NumberTextTest, FormatSignificantPadsToDigits) {
  ExpectBoth({"2,00", "2.00"}, [] { return FormatSignificant(3, 0, false, 2); });
  ExpectBoth({"0,500", "0.500"}, [] { return FormatSignificant(3, 0, false, 0.5); });
  // Leading zeros are not significant, so three digits need four decimals here. 1234 below already
  // has more than three digits and gets no decimals.
  ExpectBoth({"0,0123", "0.0123"}, [] { return FormatSignificant(3, 0, false, 0.0123); });
  ExpectBoth({"1234", "1234"}, [] { return FormatSignificant(3, 0, false, 1234); });
  ExpectBoth({"1.234", "1,234"}, [] { return FormatSignificant(3, 0, true, 1234); });
  ExpectBoth({"99,5", "99.5"}, [] { return FormatSignificant(3, 2, false, 99.42); });
  // the sign is no digit
  ExpectBoth({"-2,00", "-2.00"}, [] { return FormatSignificant(3, 0, false, -2); });
}

TEST_F(NumberTextTest, FormatDecimalsGivesExactDecimals) {
  ExpectBoth({"1,50", "1.50"}, [] { return FormatDecimals(2, 0, false, 1.5); });
  ExpectBoth({"2", "2"}, [] { return FormatDecimals(0, 0, false, 2.4); });
  ExpectBoth({"1.234,57", "1,234.57"}, [] { return FormatDecimals(2, 0, true, 1234.567); });
  ExpectBoth({"-1.234,00", "-1,234.00"}, [] { return FormatDecimals(2, 0, true, -1234); });
  ExpectBoth({"3,000", "3.000"}, [] { return FormatDecimals(3, 1, false, 3); });
}

TEST_F(NumberTextTest, PricesAndUnits) {
  // 0.004 would show as 0,00 at two decimals; a price that rounds to nothing is written as a dash.
  // The currency still follows the dash when one is given.
  ExpectBoth({"-", "-"}, [] { return FormatPrice(0.004, true); });
  ExpectBoth({"1.234,50", "1,234.50"}, [] { return FormatPrice(1234.5, true); });
  ExpectBoth({"1.234,50 EUR", "1,234.50 EUR"},
             [] { return FormatPriceCurrency("EUR", true, 1234.5); });
  ExpectBoth({"- EUR", "- EUR"}, [] { return FormatPriceCurrency("EUR", true, 0.001); });
  // The flag controls the grouping: true gives 1.200,5 and false gives 1200,5. The value is not
  // padded to fixed decimals, unlike a price.
  ExpectBoth({"1.200,5 m³/h", "1,200.5 m³/h"},
             [] { return FormatValueUnit("m³/h", true, 1200.5); });
  ExpectBoth({"1200,5 Pa", "1200.5 Pa"}, [] { return FormatValueUnit("Pa", false, 1200.5); });
  ExpectBoth({"", ""}, [] { return FloatToStrPositive(0); });
  ExpectBoth({"2,5", "2.5"}, [] { return FloatToStrPositive(2.5); });
  // 15 is a percentage: 200 less 30 leaves 170.
  EXPECT_DOUBLE_EQ(ApplyDiscount(200, 15), 170);
}

// The face velocity of a fan-grid opening reads alike in the search page, the fan view and
// the data sheet: one name, three significant digits, a blank before the unit.
TEST_F(NumberTextTest, FaceVelocityOneTextEverywhere) {
  ExpectBoth({"v<sub>AB</sub>=1,11 m/s", "v<sub>AB</sub>=1.11 m/s"},
             [] { return FaceVelocityText(1.1111, "m/s"); });
  ExpectBoth({"v<sub>AB</sub>=16,4 ft/s", "v<sub>AB</sub>=16.4 ft/s"},
             [] { return FaceVelocityText(16.41, "ft/s"); });
  // A velocity of 0 gives an empty text, without the name or the unit.
  ExpectBoth({"", ""}, [] { return FaceVelocityText(0, "m/s"); });
}

// Every window shows a price through one routine: grouped, two decimals, the currency
// after a blank when given, a dash for none.
TEST_F(NumberTextTest, DisplayPriceIsGroupedInTheUsersFormat) {
  struct Case {
    double value;
    std::string currency, german, english;
  };
  // 999.999 reaches four whole digits only by rounding, so the grouping has to work on the rounded
  // value to give 1.000,00.
  const std::vector<Case> cases = {
      {1256, "", "1.256,00", "1,256.00"},
      {1166, "€", "1.166,00 €", "1,166.00 €"},
      {999.999, "EUR", "1.000,00 EUR", "1,000.00 EUR"},
      {1234567.891, "", "1.234.567,89", "1,234,567.89"},
      {12.5, "€", "12,50 €", "12.50 €"},
      {0.004, "", "-", "-"},
      {0, "€", "- €", "- €"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + c.currency);
    ExpectBoth({c.german, c.english}, [&c] { return DisplayPrice(c.value, c.currency); });
  }
}

TEST(NumberToLetterCodeTest, OneLetterPerCharacter) {
  EXPECT_EQ(NumberToLetterCode(0), "");
  for (const auto& settings : {GermanFormatSettings(), EnglishFormatSettings()}) {
    ScopedFormatSettings s(settings);
    const std::string code = NumberToLetterCode(12.5);
    // Four letters for "12.5": the decimal mark gets a letter as well, which the check of code[2]
    // confirms.
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(code, NumberToLetterCode(12.5));
    EXPECT_NE(code[0], code[1]);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(code[2])));
    EXPECT_EQ(NumberToLetterCode(1234567890).size(), 10u);
  }
  ScopedFormatSettings s(GermanFormatSettings());
  const std::string german = NumberToLetterCode(12.5);
  // This scope lies inside the German one, and the two end in reverse order. The code has to be
  // the same although the decimal mark differs.
  ScopedFormatSettings e(EnglishFormatSettings());
  EXPECT_EQ(german, NumberToLetterCode(12.5));
}

struct ParseCase {
  std::string text;
  double expected;
};

std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
  return os << "'" << c.text << "'";
}

class ParseFloatTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseFloatTest, ReadsUnderBothSettings) {
  for (const auto& settings : {GermanFormatSettings(), EnglishFormatSettings()}) {
    ScopedFormatSettings s(settings);
    // 7 is the default, and no readable row has that value, so a 7 means that the text was
    // refused.
    EXPECT_DOUBLE_EQ(ParseFloatDef(GetParam().text, 7), GetParam().expected)
        << GetParam().text << " with decimal " << settings.DecimalSeparator;
  }
}

// When both marks occur, the later one is the decimal mark, so "1.234,5" and "1,234.5" both give
// 1234.5. A single mark is read as decimal under either setting. "1.234.567,8" is refused, and so
// is "1e999", which exceeds the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseFloatTest,
    ::testing::Values(ParseCase{" 1 234,5 ", 1234.5}, ParseCase{"1.234,5", 1234.5},
                      ParseCase{"1,234.5", 1234.5}, ParseCase{"1.234", 1.234},
                      ParseCase{"1,234", 1.234}, ParseCase{"-1.234,5", -1234.5},
                      ParseCase{"-0,5", -0.5}, ParseCase{"+2", 2}, ParseCase{"1E-6", 1e-6},
                      ParseCase{"2,5e3", 2500}, ParseCase{".5", 0.5}, ParseCase{"1.234.567,8", 7},
                      ParseCase{"abc", 7}, ParseCase{"", 7}, ParseCase{"   ", 7},
                      ParseCase{"1e", 7}, ParseCase{"1-2", 7}, ParseCase{"-", 7},
                      ParseCase{"1e999", 7}),
    test::PrintedCaseName());

TEST(ParseIntDefTest, Table) {
  // 9 is the default. Blanks are skipped even between digits, but a fraction, a hexadecimal
  // prefix, a double sign or a value too large for an int gives the default.
  const std::pair<std::string, int> cases[] = {
      {"12 345", 12345}, {" -7", -7},        {"+3", 3},   {"", 9},   {"abc", 9},
      {"1.5", 9},        {"99999999999", 9}, {"0x10", 9}, {"--1", 9}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseIntDef(text, 9), expected) << text;
}

TEST(TextRoutinesTest, CountsAndTests) {
  ScopedFormatSettings s(GermanFormatSettings());
  EXPECT_EQ(DecimalCount("12,345"), 3);
  EXPECT_EQ(DecimalCount("12"), 0);
  EXPECT_EQ(DecimalCount(""), 0);
  // The decimals are counted from the last decimal mark, which leaves "34".
  EXPECT_EQ(DecimalCount("1,2,34"), 2);
  EXPECT_EQ(CountChar("a;b;;c", ';'), 3);
  EXPECT_TRUE(IsDigitText("0123"));
  EXPECT_FALSE(IsDigitText(""));
  EXPECT_FALSE(IsDigitText("12a"));
  // Digits, both separators and blanks are accepted; a sign is not.
  EXPECT_TRUE(IsNumberText("1.234,5 "));
  EXPECT_FALSE(IsNumberText("-1"));
  EXPECT_FALSE(IsNumberText(""));
}

TEST(TextRoutinesTest, Trim) {
  ScopedFormatSettings s(EnglishFormatSettings());
  // Side 0 trims both ends, 1 the front and 2 the end; 3 leaves the text as it is. A text without
  // digits becomes empty.
  const struct {
    std::string text;
    std::uint8_t side;
    std::string digits;
  } cases[] = {{"ab12cd", 0, "12"},   {"abc", 1, ""},       {"ab12cd", 1, "12cd"},
               {"ab12cd", 2, "ab12"}, {"x1.5 m", 0, "1.5"}, {"ab12cd", 3, "ab12cd"}};
  for (const auto& c : cases) {
    std::string t = c.text;
    TrimToDigits(t, c.side);
    EXPECT_EQ(t, c.digits) << c.text << " side " << int(c.side);
  }
  std::string t = "x1.5 m";
  TrimToNumberChars(t, 0);
  // A blank counts as a number character, so it stays here, while TrimToDigits cuts the same text
  // to "1.5".
  EXPECT_EQ(t, "1.5 ");
  t = "ab12cd";
  TrimToNumberChars(t, 3);
  EXPECT_EQ(t, "ab12cd");
}

TEST(TextRoutinesTest, SplitTextNumber) {
  // The number may stand at the front or at the end. The hyphen in "HV-12" belongs to the text and
  // does not make the number negative. A number too large for an int gives 0 but still leaves its
  // text part.
  const struct {
    std::string text;
    std::string part;
    int number;
  } cases[] = {
      {"12abc", "abc", 12}, {"V1", "V", 1},  {"HV-12", "HV-", 12}, {"ABC", "ABC", 0},
      {"", "", 0},          {"V1a", "V", 0}, {"123", "", 123},     {"99999999999x", "x", 0}};
  for (const auto& c : cases) {
    // Both outputs start with values that no row expects, so a call that leaves one untouched is
    // noticed.
    std::string part = "old";
    int number = -1;
    SplitTextNumber(c.text, part, number);
    EXPECT_EQ(part, c.part) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
}

TEST(TextRoutinesTest, PhaseNotation) {
  EXPECT_EQ(TildeToX("3~ 400V / 1~ 230V"), "3x 400V / 1x 230V");
  EXPECT_EQ(XToTilde("3x 400V / 1x 230V"), "3~ 400V / 1~ 230V");
  // The notation changes for one and three phases; "2~" stays, and so does a capital X in the
  // other direction.
  EXPECT_EQ(TildeToX("2~"), "2~");
  EXPECT_EQ(XToTilde("3X"), "3X");
}

// A typed figure reads as the user meant it in both number formats, or not at all:
// never as another figure.
class TypedFigureTest : public ::testing::TestWithParam<test::TTypedFigure> {};

TEST_P(TypedFigureTest, ReadsInBothFormatsOrRefuses) {
  for (const TFormatSettings& fs : {GermanFormatSettings(), EnglishFormatSettings()}) {
    const std::optional<double> read = ReadTypedFigure(GetParam().Text, fs);
    const std::optional<double> expected = GetParam().In(fs);
    // Must be an ASSERT: it leaves the test when just one side has a value, so that read is not
    // dereferenced while empty.
    ASSERT_EQ(read.has_value(), expected.has_value())
        << "decimal " << fs.DecimalSeparator << " read " << read.value_or(0);
    if (expected) {
      EXPECT_DOUBLE_EQ(*read, *expected) << "decimal " << fs.DecimalSeparator;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TypedFigureTest, ::testing::ValuesIn(test::TypedFigures()),
                         test::PrintedCaseName());

TEST(TypedFigureTest, BlankGroupingAndTheOtherMark) {
  TFormatSettings blank = GermanFormatSettings();
  // With a blank for grouping and a comma for decimals, the dot has no role of its own. "2.5" can
  // only be a decimal, but "2.500" could also mean 2500 and is refused. "1 23" is refused because
  // its last group has two digits.
  blank.ThousandSeparator = ' ';
  EXPECT_EQ(ReadTypedFigure("1 234,5", blank), 1234.5);
  EXPECT_EQ(ReadTypedFigure("2.5", blank), 2.5);
  EXPECT_FALSE(ReadTypedFigure("2.500", blank));
  EXPECT_FALSE(ReadTypedFigure("1 23", blank));
  ScopedFormatSettings s(GermanFormatSettings());
  // Without a settings argument the current ones apply, and in the German format the dot groups
  // thousands.
  EXPECT_EQ(ReadTypedFigure("2.000"), 2000);
}

TEST(BinStrTest, Masks) {
  EXPECT_EQ(IntToBinStr(5, 4), "0101");
  // The sign is dropped and the magnitude is written; the lowest four bits of -5 in two's
  // complement would be 1011.
  EXPECT_EQ(IntToBinStr(-5, 4), "0101");
  EXPECT_EQ(IntToBinStr(21, 4), "0101");  // lowest bits only
  EXPECT_EQ(IntToBinStr(6, 5), "00110");
  // A width of 0 writes as many digits as the number needs, without leading zeros.
  EXPECT_EQ(IntToBinStr(6, 0), "110");
  EXPECT_EQ(BinStrToInt("0101"), 5);
  // A character other than 1 counts as a 0 but keeps its place: 1x1 reads as 101, which is 5.
  EXPECT_EQ(BinStrToInt("1x1"), 5);
  EXPECT_EQ(BinStrToInt(""), 0);
  // Positions count from 1 at the left end, so position 2 of "0101" is set and position 1 is not.
  // Positions 0 and 5 lie outside the text and give false.
  EXPECT_TRUE(BinStrBitSet("0101", 2));
  EXPECT_FALSE(BinStrBitSet("0101", 1));
  EXPECT_FALSE(BinStrBitSet("0101", 0));
  EXPECT_FALSE(BinStrBitSet("0101", 5));
  EXPECT_FALSE(BinStrBitSet("", 1));
}

}  // namespace
}  // namespace zephra
