#pragma once

#include <stdexcept>
#include <string_view>

namespace zephra {

// A text that a strict conversion cannot read as the asked type.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict integer text: an optional sign and decimal digits, nothing else, within the
// range of int. Throws ConvertError otherwise (the lenient form is ParseIntDef).
int StrToInt(std::string_view text);

}  // namespace zephra
