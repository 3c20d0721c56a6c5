#include "base/text/text_routines.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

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

// A name map orders names by length, those of one length as their upper-case forms, so
// a name is found in any case; characters beyond A to Z keep their case and order as
// unsigned bytes.
TEST(TextRoutinesAZTest, OrderOfUpperCaseForms) {
  const struct {
    const char *a, *b;
  } cases[] = {{"abc", "ABD"}, {"ABC", "abd"}, {"Ab", "aBc"}, {"zz", "AAA"},
               {"z", "ä"},     {"", "a"},      {"ab", "A["},  {"A[", "a\x7f"}};
  const TLessAZ less;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " < " + c.b);
    EXPECT_TRUE(less(c.a, c.b));
    EXPECT_FALSE(less(c.b, c.a));
  }
  EXPECT_FALSE(less("Name", "NAME"));
  EXPECT_FALSE(less("NAME", "name"));
  const std::map<std::string, int, TLessAZ> names{{"Artikel_Nr", 1}, {"MOTOR.Frequenz", 2}};
  EXPECT_EQ(names.find(std::string_view("artikel_nr"))->second, 1);
  EXPECT_EQ(names.find("Motor.FREQUENZ")->second, 2);
  EXPECT_EQ(names.find("Motor.Frequen"), names.end());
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

}  // namespace
}  // namespace zephra
