/*
 * Joins lists into one delimited text, splits such texts again and treats entries of the form
 * name=value as a small lookup table. The strict splitter is the counterpart of DelimitedText,
 * while the loose one also separates at blanks. Both splitters share ReadQuoted, and the name
 * functions share HasName, so they agree on what counts as a match.
 */
#include "base/text/delimited_text.h"

#include <algorithm>

#include "base/text/text_routines.h"

namespace zephra {

namespace {

std::string Quoted(const std::string& entry, char quote) {
  std::string text(1, quote);
  for (char c : entry) {
    text += c;
    // A quote inside the entry is doubled, which ReadQuoted turns back into one.
    if (c == quote) text += quote;
  }
  return text + quote;
}

// Reads a quoted entry starting at pos (on the opening quote); pos ends after the
// closing quote.
std::string ReadQuoted(std::string_view text, size_t& pos, char quote) {
  std::string entry;
  // A missing closing quote is no error: the entry then runs to the end of the text.
  for (++pos; pos < text.size(); ++pos) {
    if (text[pos] != quote) {
      entry += text[pos];
    } else if (pos + 1 < text.size() && text[pos + 1] == quote) {
      entry += quote;
      ++pos;
    } else {
      ++pos;
      break;
    }
  }
  return entry;
}

}  // namespace

std::string DelimitedText(const std::vector<std::string>& entries, char delimiter, char quote) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += delimiter;
    const std::string& entry = entries[i];
    const bool needsQuotes = entry.find(delimiter) != std::string::npos ||
                             entry.find(quote) != std::string::npos ||
                             entry.find_first_of("\r\n") != std::string::npos;
    text += needsQuotes ? Quoted(entry, quote) : entry;
  }
  return text;
}

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter, char quote) {
  std::vector<std::string> entries;
  // An empty text means no entries, so a list holding one empty entry does not survive a join and
  // split.
  if (text.empty()) return entries;
  size_t pos = 0;
  while (true) {
    std::string entry = text[pos] == quote ? ReadQuoted(text, pos, quote) : std::string();
    // Text between a closing quote and the next delimiter is appended to the entry: with a comma
    // as delimiter, "a"b,c gives ab and c.
    const size_t end = std::min(text.find(delimiter, pos), text.size());
    entry.append(text.substr(pos, end - pos));
    entries.push_back(std::move(entry));
    if (end == text.size()) break;
    pos = end + 1;
    // A delimiter at the very end stands for one more, empty entry; it is added here because the
    // next round would read text[pos] past the end.
    if (pos == text.size()) {
      entries.emplace_back();
      break;
    }
  }
  return entries;
}

std::vector<std::string> SplitDelimitedTextLoose(std::string_view text, char delimiter,
                                                 char quote) {
  // Control characters count as blanks too. Blanks end an unquoted entry just as a delimiter does:
  // with a comma, "a b,,c" gives a, b, an empty entry and c.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::vector<std::string> entries;
  size_t pos = 0;
  while (pos < text.size() && blank(text[pos])) ++pos;
  while (pos < text.size()) {
    if (text[pos] == quote) {
      entries.push_back(ReadQuoted(text, pos, quote));
    } else {
      const size_t start = pos;
      while (pos < text.size() && !blank(text[pos]) && text[pos] != delimiter) ++pos;
      entries.emplace_back(text.substr(start, pos - start));
    }
    while (pos < text.size() && blank(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == delimiter) {
      if (pos + 1 == text.size()) entries.emplace_back();
      do {
        ++pos;
      } while (pos < text.size() && blank(text[pos]));
    }
  }
  return entries;
}

namespace {

bool HasName(std::string_view entry, std::string_view name) {
  const size_t equals = entry.find('=');
  // An entry without an equals sign has no name and never matches.
  return equals != std::string::npos && SameTextAZ(entry.substr(0, equals), name);
}

}  // namespace

std::string ValueOfName(const std::vector<std::string>& entries, std::string_view name) {
  for (const std::string& entry : entries) {
    // The value starts after the first equals sign, so "a=b=c" yields "b=c". An empty result may
    // also mean a missing name; HasNameEntry tells the two apart.
    if (HasName(entry, name)) return entry.substr(entry.find('=') + 1);
  }
  return "";
}

bool HasNameEntry(const std::vector<std::string>& entries, std::string_view name) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& entry) { return HasName(entry, name); });
}

void SetValueOfName(std::vector<std::string>& entries, std::string_view name,
                    std::string_view value) {
  for (std::string& entry : entries) {
    if (HasName(entry, name)) {
      // The entry keeps its place and its own spelling of the name. Later duplicates stay
      // unchanged, which ValueOfName does not notice since it reads the first match too;
      // RemoveName drops them all.
      entry = entry.substr(0, entry.find('=') + 1) + std::string(value);
      return;
    }
  }
  entries.push_back(std::string(name) + "=" + std::string(value));
}

void RemoveName(std::vector<std::string>& entries, std::string_view name) {
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const std::string& entry) { return HasName(entry, name); }),
                entries.end());
}

}  // namespace zephra
