/*
 * Gives the request readers one interface over both request forms: each call goes either to the
 * INI text or to the child elements of an XML node. TInputCheck builds on it and reads a key
 * twice, once strictly to judge the value and once leniently to return it. The strict readers must
 * therefore treat absent and empty values as the lenient ones do, or a value would be judged that
 * is not the one stored.
 */
#include "blackbox/request_section.h"

#include <cmath>
#include <limits>

#include "base/text/numbers.h"
#include "base/text/xml_nodes.h"
#include "blackbox/number_helpers.h"

namespace zephra {

// Only a pointer to the request is kept, so the request must outlive the section.
TRequestSection::TRequestSection(const TRequestText& request, std::string name)
    : text_(&request), name_(std::move(name)) {}

// Leaves text_ null, which is what marks the section as XML, even when the element itself is
// empty.
TRequestSection::TRequestSection(pugi::xml_node element) : element_(element) {}

bool TRequestSection::Exists() const {
  return IsXML() ? static_cast<bool>(element_) : text_->SectionExists(name_);
}

bool TRequestSection::KeyExists(std::string_view key) const {
  return IsXML() ? XMLChildExists(element_, key) : text_->ValueExists(name_, key);
}

std::string TRequestSection::Text(std::string_view key, const std::string& def) const {
  return IsXML() ? XMLChildAsStr(element_, key, def) : text_->ReadText(name_, key, def);
}

int TRequestSection::Integer(std::string_view key, int def) const {
  return IsXML() ? XMLChildAsInt(element_, key, def) : text_->ReadInteger(name_, key, def);
}

bool TRequestSection::Flag(std::string_view key, bool def) const {
  return IsXML() ? XMLChildAsBool(element_, key, def) : text_->ReadFlag(name_, key, def);
}

double TRequestSection::Number(std::string_view key, double def) const {
  if (IsXML()) return XMLChildAsFloat(element_, key, def);
  const std::optional<std::string> value = text_->Value(name_, key);
  // The default stands only for an absent key; a present "abc" gives 0. Float differs here: in a
  // text request it gives the default for an unreadable value.
  return value ? ParseNumber(*value) : def;
}

double TRequestSection::Float(std::string_view key, double def) const {
  return IsXML() ? XMLChildAsFloat(element_, key, def) : text_->ReadFloat(name_, key, def);
}

std::optional<double> TRequestSection::NumberIfReadable(std::string_view key, double def) const {
  if (!KeyExists(key)) return def;
  const std::string text = Text(key);
  if (IsXML()) {
    // Blanks removed, "," and "." both decimal marks; empty is 0.
    const double value = ParseFloatDef(text, std::numeric_limits<double>::quiet_NaN());
    // NaN serves as the mark for "not read", since any ordinary default could also be a real
    // value. A text of blanks only then counts as 0.
    if (std::isnan(value) && text.find_first_not_of(' ') == std::string::npos) return 0.0;
    if (std::isnan(value)) return std::nullopt;
    return value;
  }
  if (text.empty()) return 0.0;
  return ParseNumberIfNumber(text);
}

std::optional<int> TRequestSection::IntegerIfReadable(std::string_view key, int def) const {
  if (!KeyExists(key)) return def;
  const std::string text = Text(key);
  if (IsXML()) {
    if (text.find_first_not_of(' ') == std::string::npos) return 0;
    // A text that is a whole number reads the same whatever the default.
    const int value = ParseIntDef(text, 0);
    // Parsing with two defaults exposes a failure: "12" gives 12 both times, while "abc" gives 0
    // and then 1, so nothing is returned.
    return value == ParseIntDef(text, 1) ? std::optional<int>(value) : std::nullopt;
  }
  // Matches Integer, which falls back to the default here because StrToIntHex refuses an empty
  // text.
  if (text.empty()) return def;
  return StrToIntHex(text);
}

void TInputCheck::Fault(std::string_view key, const std::string& needed) {
  // Keeps the first fault and ignores later ones; the text doubles as the failed mark. Limits 1
  // and 3 give "<key> (a whole number from 1 to 3) is needed".
  if (!Failed()) solution_ = std::string(key) + " (" + needed + ") is needed";
}

double TInputCheck::Number(const TRequestSection& s, std::string_view key, double def,
                           const TRange& range) {
  const std::optional<double> value = s.NumberIfReadable(key, def);
  // The value is tested for presence before it is dereferenced. With Min 0, a value of 0 passes
  // unless AboveMin is set.
  const bool inRange = value && std::isfinite(*value) &&
                       (range.AboveMin ? *value > range.Min : *value >= range.Min) &&
                       *value <= range.Max;
  if (!inRange)
    Fault(key, std::string("a number ") + (range.AboveMin ? ">" : ">=") + FloatToStrDot(range.Min) +
                   " and <=" + FloatToStrDot(range.Max));
  // Returned even after a fault, so the caller must ask Failed() before using what it stored.
  return s.Number(key, def);
}

int TInputCheck::Integer(const TRequestSection& s, std::string_view key, int def, int min,
                         int max) {
  const std::optional<int> value = s.IntegerIfReadable(key, def);
  if (!value || *value < min || *value > max)
    Fault(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return s.Integer(key, def);
}

}  // namespace zephra
