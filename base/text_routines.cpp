/*
 * Compares texts without regard to the case of A to Z, trims blanks and splits texts into lines.
 * IsBlankText relies on TrimBlanks, and both comparisons of case rest on UpperAZ.
 */
#include "base/text_routines.h"

namespace zephra {

namespace {

char UpperAZ(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool SameTextAZ(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAZ(a[i]) != UpperAZ(b[i])) return false;
  return true;
}

std::string UpperCaseAZ(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAZ(c);
  return upper;
}

// Returns a view into the caller's text, which must stay alive as long as the result is used.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsBlankText(std::string_view text) { return TrimBlanks(text).empty(); }

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Only a last line without an end is still open here: "a\n" gives one line, "a\nb" two, and an
  // empty text none.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace zephra
