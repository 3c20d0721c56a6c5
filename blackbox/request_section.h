#pragma once

#include <optional>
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
  // The number or whole number of a key as Number and Integer read it, but nothing
  // when the key is present and its value is no number (an empty value reads 0 as a
  // number and the default as a whole number).
  std::optional<double> NumberIfReadable(std::string_view key, double def) const;
  std::optional<int> IntegerIfReadable(std::string_view key, int def) const;

 private:
  const TRequestText* text_ = nullptr;
  std::string name_;
  pugi::xml_node element_;
};

// The range of a number a request carries.
struct TRange {
  double Min;
  double Max;
  bool AboveMin = false;  // the value must lie above Min, not at it
};

// The input checks of a request: the first value that is no number, not finite or
// outside its range is the fault, named in the "InputError" response. The readers
// still store what Number and Integer read; the command refuses a request with a fault.
class TInputCheck {
 public:
  // Number and Integer of the section, the value checked against its range.
  double Number(const TRequestSection& s, std::string_view key, double def, const TRange& range);
  int Integer(const TRequestSection& s, std::string_view key, int def, int min, int max);
  // A fault the reader found itself: the key and what it needs.
  void Fault(std::string_view key, const std::string& needed);

  bool Failed() const { return !solution_.empty(); }
  // The response's Solution: "<key> (<what it needs>) is needed".
  const std::string& Solution() const { return solution_; }

 private:
  std::string solution_;
};

}  // namespace zephra
