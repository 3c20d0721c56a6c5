/*
 * Compares list items by type, ascending and descending, first against a table of expected signs
 * and then for the properties that sorting needs. Both tests install German settings, because the
 * reading of dates and decimal marks depends on them.
 */
#include "base/text/list_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/format_settings.h"

namespace zephra {
namespace {

// Reduces a result to -1, 0 or 1, so that the tests do not depend on its magnitude.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

TEST(ListCompare, CasesByType) {
  struct Case {
    int type;
    std::string a, b;
    int expected;  // sign
  };
  // As an integer "x" counts as 0 and so equals "0". With lstTextNumber the number at the end
  // decides when the texts before it are equal: AB3 comes before AB12, but AB12 before B1.
  const Case cases[] = {
      {lstText, "abc", "ABD", -1},
      {lstText, "Abc", "aBC", 0},
      {lstInteger, "12", "3", 1},
      {lstInteger, "x", "0", 0},
      {lstFloat, "1,5", "1.25", 1},
      {lstFloat, "0.4", "0.6", -1},
      {lstDateTime, "05.03.2024", "04.12.2024", -1},
      {lstDateTime, "2024-03-05 12:00", "2024-03-05 11:00", 1},
      {lstDateTime, "", "05.03.2024", 1},  // does not convert: after the dates
      {lstIntegerText, "12 kW", "3 kW", 1},
      {lstIntegerText, "", "0", 0},
      {lstIntegerText, "99999999999999999999", "100000000000000000000", -1},
      {lstIntegerText, "1.5 kW", "7", 1},  // "1.5" is no integer text
      {lstFloatText, "1,5 kW", "12 kW", -1},
      {lstFloatText, "n/a", "3", 1},
      {lstTextNumber, "AB3", "AB12", -1},
      {lstTextNumber, "AB12", "B1", -1},
      {lstTextNumber, "v2", "V2", 0},
      {99, "b", "A", 1},
  };
  // Day first, 5 March comes before 4 December. Month first, the same texts would be 3 May and 12
  // April, and the expected sign would be wrong.
  ScopedFormatSettings german(GermanFormatSettings());
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareListItems(c.a, c.b, c.type, false)), c.expected)
        << c.type << ": " << c.a << " / " << c.b;
    // Descending order reverses the whole result, so an empty date then comes before the real
    // dates.
    EXPECT_EQ(Sign(CompareListItems(c.a, c.b, c.type, true)), -c.expected)
        << c.type << " descending: " << c.a << " / " << c.b;
  }
}

// Irreflexive, asymmetric and transitive, also in the equivalence, for texts that
// mix convertible and other values: std::sort needs exactly that.
TEST(ListCompare, EveryTypeIsAStrictWeakOrder) {
  const std::vector<std::string> texts = {
      "",     "0",   "12", "3 kW", "12 kW",      "abc",        "ABC", "x1",  "1,5",
      "1.25", "n/a", "V2", "V10",  "05.03.2024", "31.02.2024", "-4",  " 7 ", "2024-01-01"};
  ScopedFormatSettings german(GermanFormatSettings());
  // A type number above 6 is not covered until this bound is raised.
  for (int type = 0; type <= 6; ++type) {
    auto less = [type](const std::string& a, const std::string& b) {
      return CompareListItems(a, b, type, false) < 0;
    };
    auto same = [&](const std::string& a, const std::string& b) {
      return !less(a, b) && !less(b, a);
    };
    for (const auto& a : texts) {
      EXPECT_FALSE(less(a, a)) << type << " " << a;
      for (const auto& b : texts) {
        EXPECT_EQ(Sign(CompareListItems(a, b, type, false)),
                  -Sign(CompareListItems(b, a, type, false)))
            << type << ": " << a << " / " << b;
        for (const auto& c : texts) {
          if (less(a, b) && less(b, c)) {
            EXPECT_TRUE(less(a, c)) << type << ": " << a << " < " << b << " < " << c;
          }
          // If a text that does not convert were equal to any number, 3 and 12 would both equal
          // "abc" while 3 is less than 12, and sorting would break.
          if (same(a, b) && same(b, c)) {
            EXPECT_TRUE(same(a, c)) << type << ": " << a << " ~ " << b << " ~ " << c;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zephra
