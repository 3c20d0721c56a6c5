#include "base/io/ini_file.h"

#include "base/io/file_routines.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string IniValueText(std::string_view value) {
  const bool quote =
      !value.empty() && (value.find_first_of("\r\n") != std::string_view::npos ||
                         IsBlank(value.front()) || IsBlank(value.back()) || value.front() == '"');
  if (!quote) return std::string(value);
  std::string text = "\"";
  for (const char c : value) {
    switch (c) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      default:
        text += c;
    }
  }
  return text + "\"";
}

std::string IniValueOfText(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
  text = text.substr(1, text.size() - 2);
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] != '\\' || (next != '"' && next != '\\' && next != 'n' && next != 'r')) {
      value += text[i];
      continue;
    }
    value += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    ++i;
  }
  return value;
}

TIniFile::TIniFile(std::string fileName, bool writeThrough)
    : fileName_(std::move(fileName)), writeThrough_(writeThrough) {
  SetText(ReadTextFile(fileName_));
}

void TIniFile::SetText(std::string_view text) {
  sections_.assign(1, Section{});
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;
    const std::string_view line = TrimBlanks(raw);
    const auto close = line.find(']');
    if (!line.empty() && line[0] == '[' && close != std::string_view::npos) {
      sections_.push_back(Section{std::string(TrimBlanks(line.substr(1, close - 1))), {}});
      continue;
    }
    const auto eq = line.find('=');
    const bool comment = line.empty() || line[0] == ';' || line[0] == '#';
    if (!comment && eq != std::string_view::npos && !IsBlankText(line.substr(0, eq)))
      sections_.back().lines.push_back(Line{std::string(TrimBlanks(line.substr(0, eq))),
                                            IniValueOfText(TrimBlanks(line.substr(eq + 1)))});
    else
      sections_.back().lines.push_back(Line{"", std::string(raw)});
  }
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
  for (std::size_t i = 1; i < sections_.size(); ++i)
    if (SameTextAZ(sections_[i].name, TrimBlanks(name))) return &sections_[i];
  return nullptr;
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
  return const_cast<TIniFile*>(this)->FindSection(name);
}

const TIniFile::Line* TIniFile::FindLine(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (s == nullptr || IsBlankText(key)) return nullptr;
  for (const Line& line : s->lines)
    if (!line.key.empty() && SameTextAZ(line.key, TrimBlanks(key))) return &line;
  return nullptr;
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
    sections_.push_back(Section{std::string(TrimBlanks(section)), {}});
    s = &sections_.back();
  }
  Line* line = const_cast<Line*>(FindLine(section, key));
  if (line != nullptr) {
    line->value = std::string(value);
  } else {
    // after the last key of the section, before trailing blank lines and comments
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && std::prev(pos)->key.empty()) --pos;
    s->lines.insert(pos, Line{std::string(TrimBlanks(key)), std::string(value)});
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
  Changed();
}

void TIniFile::EraseSection(std::string_view section) {
  Section* s = FindSection(section);
  if (s == nullptr) return;
  sections_.erase(sections_.begin() + (s - sections_.data()));
  Changed();
}

void TIniFile::UpdateFile() const {
  if (fileName_.empty()) return;
  if (!WriteFileReplacing(fileName_, Text(), ownerOnly_ ? 0600 : -1))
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
