#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "blackbox/request_text.h"

namespace zephra {

// One section of a request in either form: a [section] of a text request or an
// element of an XML request (its child elements are the keys). The readers of both
// forms read through it; the ways of reading follow the form:
//   text request: text, integer (decimal or hex), flag, number by ParseNumber,
//                 float in the process's number format (default also when empty);
//   XML request:  a default only for a missing element; a present one is read with
//                 fall-back 0 (blanks removed, "," and "." both decimal marks), a
//                 flag is a whole number other than 0; float reads as number.
class TRequestSection {
 public:
  TRequestSection(const TRequestText& request, std::string name);
  explicit TRequestSection(pugi::xml_node element);

  bool IsXML() const { return text_ == nullptr; }
  bool Exists() const;
  bool KeyExists(std::string_view key) const;
  std::string Text(std::string_view key, const std::string& def = "") const;
  int Integer(std::string_view key, int def = 0) const;
  bool Flag(std::string_view key, bool def = false) const;
  double Number(std::string_view key, double def = 0) const;
  double Float(std::string_view key, double def = 0) const;

 private:
  const TRequestText* text_ = nullptr;
  std::string name_;
  pugi::xml_node element_;
};

}  // namespace zephra
