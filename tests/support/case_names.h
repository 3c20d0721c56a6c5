#pragma once

// Names of parameterised test cases made from their descriptions: "name with .xml"
// becomes "name_with_xml" (letters and digits kept, every other run one underscore).
#include <cctype>
#include <string>
#include <string_view>

namespace zephra::test {

inline std::string CaseName(std::string_view What) {
  std::string name;
  for (const char c : What)
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

}  // namespace zephra::test
