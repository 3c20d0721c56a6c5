/*
 * Joins entries into one delimited text, splits such texts strictly or loosely, and looks up
 * values by name in a list of entries. Without further arguments the delimiter is a blank and the
 * quote is a double quote.
 */
#include "base/text/delimited_text.h"

#include <gtest/gtest.h>

namespace zephra {
namespace {

using Entries = std::vector<std::string>;

TEST(DelimitedText, JoinQuotesOnlyWhereNeededAndSplitReadsItBack) {
  // An entry holding a blank or a quote is quoted whole, with its inner quotes doubled. An empty
  // entry keeps its place, so "A=1 " splits into two entries.
  const struct {
    Entries entries;
    const char* text;
  } cases[] = {
      {{"A=1", "B=2"}, "A=1 B=2"},
      {{"A=x y", "B=2"}, "\"A=x y\" B=2"},
      {{"A=say \"hi\""}, "\"A=say \"\"hi\"\"\""},
      {{"A=", "B"}, "A= B"},
      {{"A=1", ""}, "A=1 "},
      {{"", "B=2"}, " B=2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DelimitedText(c.entries), c.text);
    EXPECT_EQ(SplitDelimitedText(c.text), c.entries) << c.text;
  }
  EXPECT_TRUE(SplitDelimitedText("").empty());
}

TEST(DelimitedText, SplitIsStrictAndTolerant) {
  // Only the delimiter separates: two blanks make an empty entry; text after a
  // closing quote stays with its entry; an unclosed quote runs to the end.
  EXPECT_EQ(SplitDelimitedText("A=1  B=2"), (Entries{"A=1", "", "B=2"}));
  EXPECT_EQ(SplitDelimitedText("\"A=x y\"z B"), (Entries{"A=x yz", "B"}));
  EXPECT_EQ(SplitDelimitedText("\"A=x y"), (Entries{"A=x y"}));
  EXPECT_EQ(SplitDelimitedText("A;\"b;c\"", ';', '"'), (Entries{"A", "b;c"}));
}

TEST(DelimitedText, LooseSplitTakesBlanksAsSeparators) {
  // Blanks around a semicolon vanish and a blank between values separates them, yet ";;" and a
  // final ";" still make an empty entry.
  const struct {
    const char* text;
    Entries entries;
  } cases[] = {
      {"70;72;74", {"70", "72", "74"}},
      {" 70 ; 72 ;74 ", {"70", "72", "74"}},
      {"70 72", {"70", "72"}},
      {"70;;74", {"70", "", "74"}},
      {"70;", {"70", ""}},
      {"\"7 0\";x", {"7 0", "x"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitDelimitedTextLoose(c.text, ';'), c.entries) << c.text;
  }
}

TEST(DelimitedText, ValueOfNameTakesTheFirstMatchIgnoringCase) {
  // "beltcount=2" comes before "BELTCOUNT=3", so 2 is found. "BELT" is just the start of a name
  // and does not match.
  const Entries entries{"BELTTYPE=SPA", "NOVALUE", "beltcount=2", "BELTCOUNT=3", "EMPTY="};
  EXPECT_EQ(ValueOfName(entries, "BeltType"), "SPA");
  EXPECT_EQ(ValueOfName(entries, "BELTCOUNT"), "2");
  EXPECT_EQ(ValueOfName(entries, "EMPTY"), "");
  EXPECT_EQ(ValueOfName(entries, "NOVALUE"), "");
  EXPECT_EQ(ValueOfName(entries, "BELT"), "");
}

}  // namespace
}  // namespace zephra
