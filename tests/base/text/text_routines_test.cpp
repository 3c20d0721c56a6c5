#include "base/text/text_routines.h"

#include <gtest/gtest.h>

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
