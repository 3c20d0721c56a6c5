/*
 * Orders two list-view texts by a column's sort type: the texts are swapped for a descending sort,
 * converted as the type asks, and compared. Date-times and the two stripped number types return an
 * empty optional for a failed conversion, while plain integers and floats count it as 0.
 */
#include "base/text/list_compare.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "base/text/date_time.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// Text order without regard to the case of A to Z (bytes compared unsigned).
int CompareText(const std::string& a, const std::string& b) {
  const int order = UpperCaseAZ(a).compare(UpperCaseAZ(b));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

template <class T>
int Sign(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Digit texts as numbers of any length: fewer significant digits is smaller.
int CompareDigits(std::string a, std::string b) {
  // An all-zero text is emptied, so 0 and 000 are equal; 007 becomes 7 and sorts before 12 by
  // length.
  a.erase(0, std::min(a.find_first_not_of('0'), a.size()));
  b.erase(0, std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return Sign(a, b);
}

// Converted values first (compared by `compare`), then the texts that do not convert.
template <class T, class Compare>
int CompareConverted(const std::optional<T>& a, const std::optional<T>& b, const std::string& ta,
                     const std::string& tb, Compare compare) {
  if (a && b) return compare(*a, *b);
  if (a || b) return a ? -1 : 1;
  return CompareText(ta, tb);
}

std::optional<double> DateTimeOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // NaN marks the failure, since it is no date-time; left in, it would compare equal to everything
  // and break the order.
  const double value =
      VarToDateTimeDef(std::string_view(text), std::numeric_limits<double>::quiet_NaN());
  if (std::isnan(value)) return std::nullopt;
  return value;
}

std::optional<std::string> DigitsOf(std::string text) {
  // An empty text counts as 0, whereas one without digits trims to nothing and does not convert;
  // 1a2 keeps its inner letter and fails too.
  if (text.empty()) text = "0";
  if (!IsDigitText(text)) TrimToDigits(text, 0);
  if (!IsDigitText(text)) return std::nullopt;
  return text;
}

std::optional<double> NumberOf(std::string text) {
  if (text.empty()) text = "0";
  if (!IsNumberText(text)) TrimToNumberChars(text, 0);
  if (!IsNumberText(text)) return std::nullopt;
  return ParseFloatDef(text, 0);
}

int CompareTextNumber(const std::string& a, const std::string& b) {
  std::string textA, textB;
  int numberA = 0, numberB = 0;
  SplitTextNumber(a, textA, numberA);
  SplitTextNumber(b, textB, numberB);
  // V2 and V10 share the text V, so 2 against 10 decides; a missing number is 0, which makes V
  // equal to V0.
  if (const int byText = CompareText(textA, textB); byText != 0) return byText;
  return Sign(numberA, numberB);
}

}  // namespace

int CompareListItems(const std::string& text1, const std::string& text2, int sortType,
                     bool descending) {
  // Swapping the inputs reverses the whole order, so texts that do not convert come first when
  // descending.
  const std::string& a = descending ? text2 : text1;
  const std::string& b = descending ? text1 : text2;
  switch (sortType) {
    case lstInteger:
      return Sign(ParseIntDef(a, 0), ParseIntDef(b, 0));
    case lstFloat:
      return Sign(ParseFloatDef(a, 0), ParseFloatDef(b, 0));
    case lstDateTime:
      return CompareConverted(DateTimeOf(a), DateTimeOf(b), a, b, Sign<double>);
    case lstIntegerText:
      return CompareConverted(DigitsOf(a), DigitsOf(b), a, b, CompareDigits);
    case lstFloatText:
      return CompareConverted(NumberOf(a), NumberOf(b), a, b, Sign<double>);
    case lstTextNumber:
      return CompareTextNumber(a, b);
    default:
      return CompareText(a, b);
  }
}

}  // namespace zephra
