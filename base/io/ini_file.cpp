#include "base/io/ini_file.h"

#include <optional>

#include "base/io/file_routines.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Inside the quotes of a value written quoted: "%", carriage return and line feed
// stand as %25, %0D and %0A. Backslashes and quotes stand as they are, so a quoted
// Windows path of another writer keeps its backslashes.
std::string EscapeQuoted(std::string_view value) {
  std::string text;
  text.reserve(value.size() + 2);
  for (const char c : value) {
    switch (c) {
      case '%':
        text += "%25";
        break;
      case '\r':
        text += "%0D";
        break;
      case '\n':
        text += "%0A";
        break;
      default:
        text += c;
    }
  }
  return text;
}

// The value of an escaped text; nothing when a "%" stands for none of the three.
std::optional<std::string> UnescapeQuoted(std::string_view text) {
  std::string value;
  value.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      value += text[i];
      continue;
    }
    const std::string_view code = text.substr(i + 1, 2);
    if (code == "25")
      value += '%';
    else if (code == "0D")
      value += '\r';
    else if (code == "0A")
      value += '\n';
    else
      return std::nullopt;
    i += 2;
  }
  return value;
}

bool NeedsQuotes(std::string_view value) {
  return !value.empty() &&
         (value.find_first_of("\r\n") != std::string_view::npos || IsBlank(value.front()) ||
          IsBlank(value.back()) || value.front() == '"');
}

bool IsQuoted(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

}  // namespace

std::string IniValueText(std::string_view value) {
  if (!NeedsQuotes(value)) return std::string(value);
  return "\"" + EscapeQuoted(value) + "\"";
}

std::string IniValueOfText(std::string_view text) {
  if (!IsQuoted(text)) return std::string(text);
  const std::string_view inner = text.substr(1, text.size() - 2);
  // Only a text this program writes for its value is unescaped; any other quoted text
  // (a Windows path, a name another program or a user put in quotes) is the text
  // between the quotes as it stands.
  if (const std::optional<std::string> value = UnescapeQuoted(inner);
      value && IniValueText(*value) == text)
    return *value;
  return std::string(inner);
}

TIniFile::TIniFile(std::string fileName, bool writeThrough)
    : fileName_(std::move(fileName)), writeThrough_(writeThrough) {
  std::string bytes;
  if (ReadFileUpTo(fileName_, kMaxTextFileSize, bytes))
    SetText(DecodeText(bytes));
  else
    // Something that stands there but is not read (no regular file, too large) is
    // kept as it is: UpdateFile does not write over it.
    unreadable_ = PathExists(fileName_);
}

namespace {

// The name a section or key is found by: trimmed, A to Z in lower case.
std::string FoldedName(std::string_view name) {
  std::string folded(TrimBlanks(name));
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace

TIniFile::Section::Section(const Section& other)
    : name(other.name),
      lines(other.lines),
      keys(other.keys ? std::make_unique<KeyIndex>(*other.keys) : nullptr),
      indexed(other.indexed) {}

std::vector<TIniFile::Section> TIniFile::FirstSection() {
  std::vector<Section> sections;
  sections.emplace_back("", true);
  return sections;
}

TIniFile::Section& TIniFile::Section::operator=(const Section& other) {
  if (this != &other) *this = Section(other);
  return *this;
}

const std::size_t* TIniFile::Section::FindKey(const std::string& folded) const {
  if (!keys) return nullptr;
  const auto found = keys->find(folded);
  return found == keys->end() ? nullptr : &found->second;
}

void TIniFile::Section::IndexKey(std::string folded, std::size_t index) {
  if (!indexed) return;
  if (!keys) keys = std::make_unique<KeyIndex>();
  keys->try_emplace(std::move(folded), index);
}

void TIniFile::Section::IndexKeys() {
  keys.reset();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].key.empty()) IndexKey(FoldedName(lines[i].key), i);
}

// A comment or blank line joins a run of them before it.
void TIniFile::Section::AddLine(Line line) {
  if (line.key.empty() && !lines.empty() && lines.back().key.empty()) {
    lines.back().value.append("\n").append(line.value);
    return;
  }
  if (!line.key.empty()) IndexKey(FoldedName(line.key), lines.size());
  lines.push_back(std::move(line));
}

void TIniFile::AddSection(std::string name) {
  // Only the first section of a name is indexed; a later one costs no index entry.
  std::string folded = FoldedName(name);
  const bool first = sectionIndex_.find(folded) == sectionIndex_.end();
  if (first) sectionIndex_.emplace(std::move(folded), sections_.size());
  sections_.emplace_back(std::move(name), first);
}

void TIniFile::IndexSections() {
  sectionIndex_.clear();
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    Section& section = sections_[i];
    const bool first = sectionIndex_.emplace(FoldedName(section.name), i).second;
    // A section that became the first of its name (the one before it erased) is found now.
    if (first && !section.indexed) {
      section.indexed = true;
      section.IndexKeys();
    }
  }
}

namespace {

// The section header of a line: the trimmed text between "[" and the first "]".
std::optional<std::string_view> SectionHeader(std::string_view line) {
  const auto close = line.find(']');
  if (line.empty() || line[0] != '[' || close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(1, close - 1));
}

// The lines of a text, each without its line end ("\n" or "\r\n").
template <class Each>
void ForEachLine(std::string_view text, Each each) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;
    each(raw);
  }
}

}  // namespace

void TIniFile::SetText(std::string_view text) {
  sections_.clear();
  sectionIndex_.clear();
  // Room for exactly the sections of the text: no growth doubles the list.
  std::size_t headers = 0;
  ForEachLine(text,
              [&](std::string_view raw) { headers += SectionHeader(TrimBlanks(raw)) ? 1 : 0; });
  sections_.reserve(headers + 1);
  sections_.emplace_back("", true);
  ForEachLine(text, [&](std::string_view raw) {
    const std::string_view line = TrimBlanks(raw);
    if (const auto header = SectionHeader(line)) {
      AddSection(std::string(*header));
      return;
    }
    const auto eq = line.find('=');
    const bool comment = line.empty() || line[0] == ';' || line[0] == '#';
    if (!comment && eq != std::string_view::npos && !IsBlankText(line.substr(0, eq)))
      sections_.back().AddLine(Line{std::string(TrimBlanks(line.substr(0, eq))),
                                    IniValueOfText(TrimBlanks(line.substr(eq + 1)))});
    else
      sections_.back().AddLine(Line{"", std::string(raw)});
  });
}

std::string TIniFile::Text() const {
  std::string text;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (i > 0) text += "[" + sections_[i].name + "]\n";
    for (const Line& line : sections_[i].lines)
      text += (line.key.empty() ? line.value : line.key + "=" + IniValueText(line.value)) + "\n";
  }
  return text;
}

TIniFile::Section* TIniFile::FindSection(std::string_view name) {
  const auto found = sectionIndex_.find(FoldedName(name));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
  return const_cast<TIniFile*>(this)->FindSection(name);
}

const TIniFile::Line* TIniFile::FindLine(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (s == nullptr || IsBlankText(key)) return nullptr;
  const std::size_t* found = s->FindKey(FoldedName(key));
  return found == nullptr ? nullptr : &s->lines[*found];
}

bool TIniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindLine(section, key) != nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 const std::string& def) const {
  const Line* line = FindLine(section, key);
  return line ? line->value : def;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const Line* line = FindLine(section, key);
  return line ? ParseIntDef(line->value, def) : def;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const Line* line = FindLine(section, key);
  return line ? ParseFloatDef(line->value, def) : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section))
    for (const Line& line : s->lines)
      if (!line.key.empty()) keys.push_back(line.key);
  return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < sections_.size(); ++i) names.push_back(sections_[i].name);
  return names;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  if (const Section* s = FindSection(section))
    for (const Line& line : s->lines)
      if (!line.key.empty()) values.emplace_back(line.key, line.value);
  return values;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (IsBlankText(section) || IsBlankText(key)) return;
  Section* s = FindSection(section);
  if (s == nullptr) {
    AddSection(std::string(TrimBlanks(section)));
    s = &sections_.back();
  }
  Line* line = const_cast<Line*>(FindLine(section, key));
  if (line != nullptr) {
    line->value = std::string(value);
  } else {
    // after the last key of the section, before trailing blank lines and comments
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && std::prev(pos)->key.empty()) --pos;
    // Only comment and blank lines follow: no key's index moves.
    const auto at = static_cast<std::size_t>(pos - s->lines.begin());
    s->lines.insert(pos, Line{std::string(TrimBlanks(key)), std::string(value)});
    s->IndexKey(FoldedName(key), at);
  }
  Changed();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FloatToStrDot(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  const Line* line = FindLine(section, key);
  if (s == nullptr || line == nullptr) return;
  s->lines.erase(s->lines.begin() + (line - s->lines.data()));
  s->IndexKeys();
  Changed();
}

void TIniFile::EraseSection(std::string_view section) {
  Section* s = FindSection(section);
  if (s == nullptr) return;
  sections_.erase(sections_.begin() + (s - sections_.data()));
  IndexSections();
  Changed();
}

void TIniFile::UpdateFile() const {
  if (fileName_.empty()) return;
  if (unreadable_ || !WriteFileReplacing(fileName_, Text(), ownerOnly_ ? 0600 : -1))
    throw IniFileError("Cannot write the file " + fileName_);
}

void TIniFile::Changed() {
  if (writeThrough_) UpdateFile();
}

namespace {

bool CanWrite(const TIniFile* ini, std::string_view section, std::string_view key) {
  return ini != nullptr && !IsBlankText(section) && !IsBlankText(key);
}

template <typename Write>
void GuardedWrite(TIniFile* ini, std::string_view section, std::string_view key, Write write) {
  if (!CanWrite(ini, section, key)) return;
  try {
    write();
  } catch (const IniFileError&) {
    // reported by nothing: the settings stay as they were on disk
  }
}

}  // namespace

bool IniValueExists(const TIniFile* ini, std::string_view section, std::string_view key) {
  return CanWrite(ini, section, key) && ini->SectionExists(section) &&
         ini->ValueExists(section, key);
}

void IniDeleteValue(TIniFile* ini, std::string_view section, std::string_view key) {
  if (!IniValueExists(ini, section, key)) return;
  GuardedWrite(ini, section, key, [&] { ini->DeleteKey(section, key); });
}

void IniWriteStr(TIniFile* ini, std::string_view section, std::string_view key,
                 std::string_view value) {
  GuardedWrite(ini, section, key, [&] { ini->WriteString(section, key, value); });
}

void IniWriteInt(TIniFile* ini, std::string_view section, std::string_view key, long long value) {
  GuardedWrite(ini, section, key, [&] { ini->WriteInteger(section, key, value); });
}

void IniWriteFloat(TIniFile* ini, std::string_view section, std::string_view key, double value) {
  GuardedWrite(ini, section, key, [&] { ini->WriteFloat(section, key, value); });
}

}  // namespace zephra
