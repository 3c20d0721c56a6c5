#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/io/ini_file.h"

namespace zephra {

// An INI-style text request as the calling program wrote it. The bytes are decoded
// first (byte-order mark, else UTF-8 when valid, else Windows-1252); section and key
// names compare without regard to case; the first section and the first key of a
// name count; values are trimmed.
class TRequestText {
 public:
  static TRequestText FromBytes(std::string_view bytes);

  // The decoded text with every line ended by LF (CR LF, LF or CR ended it).
  const std::string& Text() const { return text_; }
  // Every line of the decoded text.
  std::vector<std::string> Lines() const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // The ways a key is read (missing or unreadable gives the default):
  // text as written; integer in decimal or hexadecimal after "0x" or "$";
  // flag an integer, 0 false and any other value true;
  // float a number in the process's number format (the default also when empty).
  std::string ReadText(std::string_view section, std::string_view key,
                       const std::string& def = "") const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  bool ReadFlag(std::string_view section, std::string_view key, bool def) const;
  double ReadFloat(std::string_view section, std::string_view key, double def) const;

 private:
  std::string text_;
  TIniFile ini_;
};

// A whole number as the INI reader takes it: optional sign, decimal digits or
// hexadecimal digits after "0x" or "$", within 32 bits; nothing else.
std::optional<int> StrToIntHex(std::string_view text);

}  // namespace zephra
