/*
 * Converts a stored database value to text, integer, double or bool. Each conversion switches on
 * the kind the value has, and texts go through the parsers at the top, which accept surrounding
 * blanks but must use up the whole text. NULL converts to nothing, and a blob only to text.
 */
#include "base/db/value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// On false, out may already have changed: "12abc" stores 12 before the rest is refused. "12.5" is
// refused too, while a float 12.5 read as integer gives 12.
bool TextToInt64(std::string_view text, std::int64_t& out) {
  text = TrimBlanks(text);
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A number text as the databases hold it: "." or "," as decimal mark, no
// thousands separators, no blanks inside.
bool TextToDouble(std::string_view text, double& out) {
  std::string number(TrimBlanks(text));
  if (!number.empty() && number.front() == '+') number.erase(0, 1);
  if (number.empty()) return false;
  for (char& c : number) {
    // "1,5" becomes 1.5; "1.234,5" ends up with two points and is refused because parsing stops at
    // the second.
    if (c == ',') c = '.';
    // Also keeps out "inf" and "nan", which from_chars would read.
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E';
    if (!allowed) return false;
  }
  const auto result = std::from_chars(number.data(), number.data() + number.size(), out);
  return result.ec == std::errc() && result.ptr == number.data() + number.size() &&
         std::isfinite(out);
}

// Takes the four words in any case, otherwise a number: "-1" is true, "0,0" false, "maybe" not
// convertible.
bool TextToBool(std::string_view text, bool& out) {
  const std::string word = UpperCaseAZ(TrimBlanks(text));
  if (word == "TRUE" || word == "YES") return out = true, true;
  if (word == "FALSE" || word == "NO") return out = false, true;
  double number = 0;
  if (!TextToDouble(word, number)) return false;
  out = number != 0;
  return true;
}

}  // namespace

bool DBValueToText(const TDBValue& value, std::string& out) {
  switch (value.Kind()) {
    case TDBValueKind::vkInteger:
      out = std::to_string(value.Integer());
      return true;
    case TDBValueKind::vkFloat:
      out = FloatToStrDot(value.Float());
      return true;
    case TDBValueKind::vkText:
      out = value.Text();
      return true;
    case TDBValueKind::vkBlob:
      out.assign(value.Blob().begin(), value.Blob().end());
      return true;
    case TDBValueKind::vkNull:
      break;
  }
  return false;
}

bool DBValueToInt64(const TDBValue& value, std::int64_t& out) {
  switch (value.Kind()) {
    case TDBValueKind::vkInteger:
      out = value.Integer();
      return true;
    case TDBValueKind::vkFloat: {
      // A floating-point field read as integer is rounded, ties to even.
      const double rounded = std::nearbyint(value.Float());
      // As a double this is 2^63, one more than the largest integer, hence ">=" above but "<"
      // below, where -2^63 still fits.
      constexpr double kLimit = 9223372036854775807.0;
      if (!std::isfinite(rounded) || rounded >= kLimit || rounded < -kLimit) return false;
      out = static_cast<std::int64_t>(rounded);
      return true;
    }
    case TDBValueKind::vkText:
      return TextToInt64(value.Text(), out);
    default:
      return false;
  }
}

bool DBValueToDouble(const TDBValue& value, double& out) {
  switch (value.Kind()) {
    case TDBValueKind::vkInteger:
      // Integers beyond 2^53 may lose their last digits.
      out = static_cast<double>(value.Integer());
      return true;
    case TDBValueKind::vkFloat:
      out = value.Float();
      return true;
    case TDBValueKind::vkText:
      return TextToDouble(value.Text(), out);
    default:
      return false;
  }
}

bool DBValueToBool(const TDBValue& value, bool& out) {
  switch (value.Kind()) {
    case TDBValueKind::vkInteger:
      out = value.Integer() != 0;
      return true;
    case TDBValueKind::vkFloat:
      // Not rounded first: 0.5 is true here, though it reads as the integer 0.
      out = value.Float() != 0;
      return true;
    case TDBValueKind::vkText:
      return TextToBool(value.Text(), out);
    default:
      return false;
  }
}

}  // namespace zephra
