#include "blackbox/number_helpers.h"

#include <string>

#include "base/format_settings.h"
#include "base/numbers.h"

namespace zephra {

double ParseNumber(std::string_view text) {
  std::string number(text);
  const char separator = GetDecimalSeparator();
  const char other = separator == '.' ? ',' : '.';
  if (const std::size_t pos = number.find(other); pos != std::string::npos) number[pos] = separator;
  double value = 0;
  return TryStrToFloat(number, value) ? value : 0;
}

double RoundSig4(double value) { return RoundSignificant(4, 0, value); }

}  // namespace zephra
