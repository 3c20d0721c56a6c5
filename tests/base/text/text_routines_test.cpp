#include "base/text/text_routines.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zephra {
namespace {

TEST(TextRoutinesAZTest, CaseOfAToZOnly) {
  EXPECT_TRUE(SameTextAZ("Options", "OPTIONS"));
  EXPECT_FALSE(SameTextAZ("Option", "Options"));
  EXPECT_FALSE(SameTextAZ("ä", "Ä"));  // other letters keep their case
  EXPECT_EQ(UpperCaseAZ("wahr ä"), "WAHR ä");
  EXPECT_EQ(TrimBlanks(" \tkey \t"), "key");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_TRUE(IsBlankText(" \t"));
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_FALSE(IsBlankText(" x "));
}

// Names are found in any case and ordered as their upper-case forms (bytes unsigned),
// so "_" sorts after "Z" and a letter beyond ASCII after every ASCII one.
TEST(TextRoutinesAZTest, LessAZOrdersAsUpperCaseForms) {
  const std::map<std::string, int, TLessAZ> index{{"FanID", 1}, {"a_b", 2}, {"A[b", 3}};
  EXPECT_EQ(index.find(std::string_view("FANID"))->second, 1);
  EXPECT_EQ(index.find(std::string_view("fanid"))->second, 1);
  EXPECT_EQ(index.find(std::string_view("fanidx")), index.end());
  EXPECT_EQ(index.begin()->second, 3);  // "A[B" < "A_B" although 'a' > '['
  const std::vector<std::string> names = {"zz", "Zy", "\xc3\xa4", "ZZZ", "_", "a"};
  for (const auto& a : names)
    for (const auto& b : names)
      EXPECT_EQ(TLessAZ()(a, b), UpperCaseAZ(a) < UpperCaseAZ(b)) << a << " / " << b;
}

TEST(TextRoutinesAZTest, LinesEndAtCrLfLfOrCr) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("a\r\n"), (Lines{"a"}));
  EXPECT_EQ(SplitTextLines("\n\n"), (Lines{"", ""}));
  EXPECT_EQ(SplitTextLines(""), Lines{});
}

TEST(TextRoutinesAZTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(PercentEncode("A&B #1?%/+="), "A%26B%20%231%3F%25%2F%2B%3D");
  EXPECT_EQ(PercentEncode("Straße\n"), "Stra%C3%9Fe%0A");
  EXPECT_EQ(PercentEncode(""), "");
}

// Only the closing character is doubled: an opening brace inside an ODBC value stays.
TEST(TextRoutinesAZTest, QuoteDoubledDoublesTheClosingCharacter) {
  EXPECT_EQ(QuoteDoubled("O'Neil", '\'', '\''), "'O''Neil'");
  EXPECT_EQ(QuoteDoubled("a\"b\"", '"', '"'), "\"a\"\"b\"\"\"");
  EXPECT_EQ(QuoteDoubled("p{w}d}", '{', '}'), "{p{w}}d}}}");
  EXPECT_EQ(QuoteDoubled("", '"', '"'), "\"\"");
}

}  // namespace
}  // namespace zephra
