#pragma once

// Names of parameterised test cases made from their descriptions: "name with .xml"
// becomes "name_with_xml" (letters and digits kept, every other run one underscore).
#include <cctype>
#include <sstream>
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

// A name generator for parameters that print themselves (operator<<): the case's
// index, then its printed form, so that equal forms stay apart.
struct PrintedCaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::ostringstream printed;
    printed << info.param;
    // numbers stay readable: "-2.5" becomes "minus2p5"
    const std::string text = printed.str();
    std::string spelled;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool digitNext =
          i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0;
      if (text[i] == '-' && digitNext)
        spelled += "minus";
      else if (text[i] == '.' && digitNext)
        spelled += 'p';
      else
        spelled += text[i];
    }
    return std::to_string(info.index) + "_" + CaseName(spelled);
  }
};

}  // namespace zephra::test
