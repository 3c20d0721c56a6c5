/*
 * Decodes a text request, brings its line ends to LF and gives the result to the INI parser,
 * keeping the text itself for Text and Lines. The typed readers rest on Value, which tells an
 * absent key from an empty one; each of them then settles what an unreadable value means.
 * StrToIntHex is the strict integer reader behind ReadInteger and, through it, ReadFlag.
 */
#include "blackbox/request_text.h"

#include <cstdint>

#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Lies above both bases, so the caller's digit >= base test refuses the character.
  return 99;
}

}  // namespace

std::optional<int> StrToIntHex(std::string_view text) {
  bool negative = false;
  // The sign is taken before the prefix, so "-$10" is -16.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // Catches texts with no digits left, such as "-", "$" or "0x".
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  // The decimal limit is 2147483648, one more than the largest int, so that "-2147483648" can
  // pass; the check after the loop refuses it without the minus sign.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : 0x80000000ull;
  for (char c : text) {
    const int digit = DigitValue(c);
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
    // Checked after each digit, which keeps the value far below the 64-bit range however long the
    // text is.
    if (value > limit) return std::nullopt;
  }
  if (base == 10 && value == limit && !negative) return std::nullopt;
  // Hexadecimal texts fill the 32 bits as they stand ("$FFFFFFFF" is -1).
  const auto bits = static_cast<std::int64_t>(negative ? 0 - value : value);
  return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
}

TRequestText TRequestText::FromBytes(std::string_view bytes) {
  TRequestText request;
  const std::string decoded = DecodeText(bytes);
  std::string& text = request.text_;
  text.reserve(decoded.size() + 1);
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const char c = decoded[i];
    if (c != '\r') {
      text += c;
      continue;
    }
    text += '\n';
    // Skips the LF of a CR LF pair, so it counts as one line end: "a\r\nb\rc" becomes "a\nb\nc\n".
    if (i + 1 < decoded.size() && decoded[i + 1] == '\n') ++i;
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  request.ini_.SetText(text);
  return request;
}

std::vector<std::string> TRequestText::Lines() const { return SplitTextLines(text_); }

bool TRequestText::SectionExists(std::string_view section) const {
  return ini_.SectionExists(section);
}

bool TRequestText::ValueExists(std::string_view section, std::string_view key) const {
  return ini_.ValueExists(section, key);
}

std::optional<std::string> TRequestText::Value(std::string_view section,
                                               std::string_view key) const {
  // Without this test an absent key would look like a key with an empty value.
  if (!ini_.ValueExists(section, key)) return std::nullopt;
  return ini_.ReadString(section, key, "");
}

std::string TRequestText::ReadText(std::string_view section, std::string_view key,
                                   const std::string& def) const {
  return Value(section, key).value_or(def);
}

int TRequestText::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const std::optional<std::string> value = Value(section, key);
  if (!value) return def;
  return StrToIntHex(*value).value_or(def);
}

bool TRequestText::ReadFlag(std::string_view section, std::string_view key, bool def) const {
  // The default travels as 1 or 0, so a word such as "yes", which is no integer, gives the default
  // and not true.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TRequestText::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const std::optional<std::string> value = Value(section, key);
  double result = 0;
  // Unlike ParseNumber, no decimal mark is exchanged before the conversion.
  if (!value || value->empty() || !TryStrToFloat(*value, result)) return def;
  return result;
}

}  // namespace zephra
