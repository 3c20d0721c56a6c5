/*
 * Checks the rules that decide whether a typed entry is valid and whether a memo takes another
 * line break. The entry cases form one table: each row fills a TInputCheck, sets the number format
 * for its own pass and asks InputValid twice, with checking on and then off. The memo rule needs
 * no such object, only the text and a line limit.
 */
#include "base/input_check.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"

namespace zephra {
namespace {

struct EntryCase {
  const char* what;
  TkeyPressType type;
  double maxZahl;
  std::vector<std::string> checkList;
  const char* entry;
  bool german;  // number format of the German locale
  bool valid;
};

TEST(InputCheck, EntriesThatEnableOK) {
  const auto kpDbl = TkeyPressType::kpDbl, kpInt = TkeyPressType::kpInt,
             kpAll = TkeyPressType::kpAll;
  // The list does not name the permitted texts: "abc" differs from "ABC" only in case and is
  // refused, while "ABCD" matches nothing and passes. These rows have maxZahl 0, so the limit
  // plays no part for kpAll.
  const std::vector<EntryCase> cases = {
      {"decimal at the limit", kpDbl, 100, {}, "100", false, true},
      {"decimal zero", kpDbl, 100, {}, "0", false, true},
      {"decimal above the limit", kpDbl, 100, {}, "100.5", false, false},
      {"decimal empty", kpDbl, 100, {}, "", false, false},
      {"decimal with German comma", kpDbl, 100, {}, "99,5", true, true},
      {"German format reads the other mark as meant", kpDbl, 100, {}, "99.5", true, true},
      {"a letter is no figure", kpDbl, 100, {}, "9x", false, false},
      {"negative decimal: no lower limit", kpDbl, 100, {}, "-5", false, true},
      {"whole number at the limit", kpInt, 20, {}, "20", false, true},
      {"whole number above", kpInt, 20, {}, "21", false, false},
      {"decimal is no whole number", kpInt, 20, {}, "2.5", false, false},
      {"decimal comma is no whole number", kpInt, 20, {}, "2,5", false, false},
      {"list refuses another case", kpAll, 0, {"ABC"}, "abc", false, false},
      {"list lets other texts pass", kpAll, 0, {"ABC"}, "ABCD", false, true},
      {"empty list takes empty text", kpAll, 0, {}, "", false, true},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedFormatSettings format(c.german ? GermanFormatSettings() : EnglishFormatSettings());
    TInputCheck check;
    check.CheckInput = true;
    check.KeyPressType = c.type;
    check.maxZahl = c.maxZahl;
    check.CheckList = c.checkList;
    EXPECT_EQ(InputValid(check, c.entry), c.valid);
    // Only the switch changes here, so entries refused above, such as "9x", must now pass.
    check.CheckInput = false;
    EXPECT_TRUE(InputValid(check, c.entry)) << "unchecked entries are always valid";
  }
}

TEST(InputCheck, MemoEnterRule) {
  std::string lines;
  for (int i = 0; i < 18; ++i) lines += "line\n";
  EXPECT_EQ(MemoLineCount(lines), 18) << "the last empty line does not count";
  EXPECT_TRUE(MemoAcceptsEnter(20, lines));
  // This fills the open last line without a new break, so the count goes from 18 to 19.
  lines += "line";
  EXPECT_EQ(MemoLineCount(lines), 19);
  EXPECT_FALSE(MemoAcceptsEnter(20, lines)) << "19 lines of 20";
  EXPECT_TRUE(MemoAcceptsEnter(0, lines + std::string(200, '\n'))) << "no limit";
  EXPECT_TRUE(MemoAcceptsEnter(20, ""));
}

}  // namespace
}  // namespace zephra
