#pragma once

#include <string>

namespace zephra {

// The message refusing a typed value: the translated pattern with %1 the field's label
// (translated), %2 the value as typed, %3 and %4 the range's limits.
std::string RangeRefusalText(const char* pattern, const std::string& label,
                             const std::string& shown, double min, double max);

}  // namespace zephra
