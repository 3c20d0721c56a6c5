/*
 * Compares, splits, trims and encodes texts byte by byte, with no locale involved. The case-blind
 * routines all fold through UpperAZ, so SameTextAZ, UpperCaseAZ and TLessAZ agree on which texts
 * are equal. No state is shared.
 */
#include "base/text/text_routines.h"

#include <algorithm>

namespace zephra {

namespace {

// The bytes of a multi-byte UTF-8 character are 0x80 or above and never fall in this range, so
// folding cannot damage them.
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

bool TLessAZ::operator()(std::string_view a, std::string_view b) const {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared unsigned, so that UTF-8 bytes sort after ASCII. Folding to upper case also fixes
    // the place of "_": "aab" comes before "A_b", as 'A' (0x41) is below '_' (0x5F).
    const auto x = static_cast<unsigned char>(UpperAZ(a[i]));
    const auto y = static_cast<unsigned char>(UpperAZ(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

std::vector<std::string> SplitStrict(std::string_view text, char delimiter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t pos = text.find(delimiter); pos != std::string_view::npos;
       pos = text.find(delimiter, start)) {
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string ReplaceText(std::string_view text, std::string_view from, std::string_view to) {
  // An empty from would match at start without ever moving it, and the loop would not end.
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t pos = text.find(from); pos != std::string_view::npos;
       pos = text.find(from, start)) {
    result.append(text.substr(start, pos - start)).append(to);
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // "aa" to "a" turns "aaa" into "aa".
    start = pos + from.size();
  }
  return result.append(text.substr(start));
}

// The result points into the caller's text and must not outlive it.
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
    // CR LF counts as one end: "a\r\n\nb\r" gives "a", "" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string PercentEncode(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    // Unsigned, since a negative char would index outside kHex: byte 0xC3 gives "%C3".
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
        b == '.' || b == '_' || b == '~') {
      result += c;
    } else {
      result += '%';
      result += kHex[b >> 4];
      result += kHex[b & 15];
    }
  }
  return result;
}

std::string QuoteDoubled(std::string_view text, char Open, char Close) {
  std::string result;
  result.reserve(text.size() + 2);
  result += Open;
  for (const char c : text) {
    result += c;
    if (c == Close) result += c;
  }
  result += Close;
  return result;
}

}  // namespace zephra
