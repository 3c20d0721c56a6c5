#pragma once

// The figures a user may type into a number edit, with what each is in the program's two
// number formats (comma decimals with "." grouping, point decimals with "," grouping):
// the value, or none where the text must be refused. Shared by the reader's test and the
// tests of the windows whose edits take typed figures.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/text/format_settings.h"

namespace zephra::test {

struct TTypedFigure {
  std::string Text;
  std::optional<double> Comma, Point;

  std::optional<double> In(const TFormatSettings& fs) const {
    return fs.DecimalSeparator == ',' ? Comma : Point;
  }
};

inline std::ostream& operator<<(std::ostream& os, const TTypedFigure& c) {
  return os << "typed " << c.Text;
}

inline const std::vector<TTypedFigure>& TypedFigures() {
  static const std::vector<TTypedFigure> cases{
      {"2,5", 2.5, 2.5},           // the decimal comma, or the other convention's mark
      {"2.5", 2.5, 2.5},           // the same with the point
      {"2.000", 2000, 2},          // grouping with comma decimals
      {"2,000", 2, 2000},          // grouping with point decimals
      {"1.234,5", 1234.5, {}},     // grouping and decimals of one format only
      {"1,234.5", {}, 1234.5},     //
      {"1.234.567", 1234567, {}},  // two marks: grouping or nothing
      {"0.500", {}, 0.5},          // a point before three digits is no grouping after a 0
      {",5", 0.5, 0.5},            //
      {" 12 ", 12, 12},            // blanks around a figure
      {"-5", -5, -5},              // a sign (the field's range decides)
      {"1E23", {}, {}},            // an exponent
      {"-5abc", {}, {}},           // letters
      {"2.5.3", {}, {}},           // two decimal marks
      {"", {}, {}},                // empty
      {"99999999999999999999999", 1e23, 1e23}};
  return cases;
}

// Runs `check(figure, format)` for every typed figure in both number formats, the format
// set as the program's and each under a trace naming the text and the decimal mark.
template <class Check>
void ForEachTypedFigure(Check check) {
  for (const TFormatSettings& fs : {GermanFormatSettings(), EnglishFormatSettings()}) {
    ScopedFormatSettings format(fs);
    for (const TTypedFigure& c : TypedFigures()) {
      SCOPED_TRACE(c.Text + " with decimal " + fs.DecimalSeparator);
      check(c, fs);
    }
  }
}

}  // namespace zephra::test
