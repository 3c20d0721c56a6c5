#include "blackbox/request_section.h"

#include "base/text/xml_nodes.h"
#include "blackbox/number_helpers.h"

namespace zephra {

TRequestSection::TRequestSection(const TRequestText& request, std::string name)
    : text_(&request), name_(std::move(name)) {}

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
  return value ? ParseNumber(*value) : def;
}

double TRequestSection::Float(std::string_view key, double def) const {
  return IsXML() ? XMLChildAsFloat(element_, key, def) : text_->ReadFloat(name_, key, def);
}

}  // namespace zephra
