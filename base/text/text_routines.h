#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small text helpers shared by the base routines. Case rules touch the letters
// A to Z only, the way names, keys and file names compare in the system.
namespace zephra {

// Equal when the case of A to Z is ignored.
bool SameTextAZ(std::string_view a, std::string_view b);
// A to Z in upper case; every other character stays.
std::string UpperCaseAZ(std::string_view text);
// Orders texts as their UpperCaseAZ forms compare, without making them: a key for maps
// looked up by names of any case (find and friends take any string or string_view).
struct TLessAZ {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
// The parts between the delimiters, empty ones included ("" gives one empty part);
// quotes and blanks have no meaning.
std::vector<std::string> SplitStrict(std::string_view text, char delimiter);
// Every occurrence of from replaced by to.
std::string ReplaceText(std::string_view text, std::string_view from, std::string_view to);
// Without leading and trailing blanks and tabs.
std::string_view TrimBlanks(std::string_view text);
// Empty or only blanks and tabs.
bool IsBlankText(std::string_view text);
// The lines of a text as a string list takes them: CR LF, LF or CR ends a line; an
// end after the last line adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);
// The text as one value of a URL (a mailto subject or body, a query value): every byte
// but A-Z, a-z, 0-9 and "-._~" written as "%" and two upper-case hex digits.
std::string PercentEncode(std::string_view text);
// The text between Open and Close, each Close inside it doubled: an SQL string ('),
// an SQL name (") or an ODBC attribute value ({ and }) that may hold any character.
std::string QuoteDoubled(std::string_view text, char Open, char Close);

}  // namespace zephra
