/*
 * Reads a whole text as an int and turns leftover characters, a missing number and overflow into
 * ConvertError.
 */
#include "base/text/convert.h"

#include <charconv>
#include <string>

namespace zephra {

int StrToInt(std::string_view text) {
  std::string_view digits = text;
  // from_chars takes a leading minus but no plus, so one plus is dropped first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  const bool signOnly = digits.empty() || digits.front() == '+' || digits == "-";
  if (signOnly || ec != std::errc() || ptr != end) {
    throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  return value;
}

}  // namespace zephra
