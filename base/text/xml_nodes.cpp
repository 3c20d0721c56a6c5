/*
 * Reads and writes values as the text of named child elements. Lookups go through XMLFindChild,
 * and the typed writers turn their value into text and end in XMLAddChildStr, so null nodes and
 * empty names are caught in few places. The setters search first and fall back to the matching
 * writer. IsLibraryMode is asked at each conversion and changes both the number and Boolean texts
 * written and the fall-back used for unreadable ones.
 */
#include "base/text/xml_nodes.h"

#include <cctype>

#include "base/run_mode.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// The type test keeps out text, comments and other nodes; the name must match exactly, including
// its case.
bool IsElementNamed(pugi::xml_node child, std::string_view name) {
  return child.type() == pugi::node_element && name == child.name();
}

// The text of an element: all its text content, in document order.
std::string TextOf(pugi::xml_node element) {
  // Text can be split over several nodes: "12" followed by a CDATA section "3" reads as "123".
  // Text inside nested elements is not collected.
  std::string text;
  for (pugi::xml_node c : element.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  return text;
}

// Removes all child nodes, nested elements too, while attributes stay. An empty value leaves the
// element without a child node.
void SetText(pugi::xml_node element, std::string_view value) {
  while (element.first_child()) element.remove_child(element.first_child());
  if (!value.empty()) element.append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
}

// Setters: the first child of that name gets the text, else the writer appends one.
template <typename Writer>
void SetChild(pugi::xml_node node, std::string_view name, const std::string& text, Writer append) {
  // The parent must already hold some child node, so a setter cannot fill an element just made by
  // XMLAddChild; the XMLAddChild writers can.
  if (!node || name.empty() || !node.first_child()) return;
  pugi::xml_node child = XMLFindChild(node, name);
  if (child)
    SetText(child, text);
  else
    append();
}

// The selection library writes true as "-1" and Doubles with the process's decimal
// separator; its readers take the caller's default only for a missing child and
// read a present one with fall-back 0 (a Boolean is a whole number other than 0).
std::string BoolText(bool value) {
  if (IsLibraryMode()) return value ? "-1" : "0";
  return value ? "1" : "0";
}

std::string FloatText(double value) {
  return IsLibraryMode() ? LibraryNumberText(value) : FloatToStrDot(value);
}

// With a default of 7, a missing child gives 7 in both modes, but a present one is parsed with
// fall-back 0 in library mode and 7 otherwise.
template <typename T>
T PresentDefault(T def) {
  return IsLibraryMode() ? T{} : def;
}

}  // namespace

bool XMLChildExists(pugi::xml_node node, std::string_view name) {
  return static_cast<bool>(XMLFindChild(node, name));
}

bool XMLChildExistsDoc(pugi::xml_node doc, std::string_view name) {
  return XMLChildExists(doc, name);
}

// Among children of the same name the first one wins, for readers and setters alike. The returned
// node is a handle into the document, so changes made through it change the tree.
pugi::xml_node XMLFindChild(pugi::xml_node node, std::string_view name) {
  if (!node || name.empty()) return {};
  for (pugi::xml_node child : node.children())
    if (IsElementNamed(child, name)) return child;
  return {};
}

pugi::xml_node XMLFindChildDoc(pugi::xml_node doc, std::string_view name) {
  return XMLFindChild(doc, name);
}

std::string XMLChildAsStr(pugi::xml_node node, std::string_view name, const std::string& def) {
  pugi::xml_node child = XMLFindChild(node, name);
  return child ? TextOf(child) : def;
}

int XMLChildAsInt(pugi::xml_node node, std::string_view name, int def) {
  pugi::xml_node child = XMLFindChild(node, name);
  return child ? ParseIntDef(TextOf(child), PresentDefault(def)) : def;
}

double XMLChildAsFloat(pugi::xml_node node, std::string_view name, double def) {
  pugi::xml_node child = XMLFindChild(node, name);
  return child ? ParseFloatDef(TextOf(child), PresentDefault(def)) : def;
}

// def counts only for a missing child. In library mode the text is read as a number alone, so "-1"
// is true and "TRUE" is not; otherwise a text that is no number is compared with the three words,
// and anything else, an empty text included, is false.
bool XMLChildAsBool(pugi::xml_node node, std::string_view name, bool def) {
  pugi::xml_node child = XMLFindChild(node, name);
  if (!child) return def;
  const std::string text = TextOf(child);
  if (IsLibraryMode()) return ParseIntDef(text, 0) != 0;
  constexpr int kNoNumber = -555;
  const int number = ParseIntDef(text, kNoNumber);
  if (number != kNoNumber) return number != 0;
  const std::string upper = UpperCaseAZ(text);
  return upper == "TRUE" || upper == "WAHR" || upper == "T";
}

// The value is overwritten even when the child is missing. Passing the variable itself as def
// keeps its content then, because the result is a separate string before it is assigned.
void XMLGetChildValueStr(pugi::xml_node node, std::string_view name, std::string& value,
                         const std::string& def) {
  value = XMLChildAsStr(node, name, def);
}

void XMLGetChildValueInt(pugi::xml_node node, std::string_view name, int& value, int def) {
  value = XMLChildAsInt(node, name, def);
}

void XMLGetChildValueFloat(pugi::xml_node node, std::string_view name, double& value, double def) {
  value = XMLChildAsFloat(node, name, def);
}

void XMLGetChildValueBool(pugi::xml_node node, std::string_view name, bool& value, bool def) {
  value = XMLChildAsBool(node, name, def);
}

// Does not look for an existing child of that name, so repeated calls build duplicates, of which
// XMLFindChild sees only the first.
pugi::xml_node XMLAddChild(pugi::xml_node node, std::string_view name) {
  if (!node || name.empty()) return {};
  return node.append_child(std::string(name).c_str());
}

pugi::xml_node XMLAddChildStr(pugi::xml_node node, std::string_view name, std::string_view value) {
  pugi::xml_node child = XMLAddChild(node, name);
  if (child) SetText(child, value);
  return child;
}

pugi::xml_node XMLAddChildInt(pugi::xml_node node, std::string_view name, long long value) {
  return XMLAddChildStr(node, name, std::to_string(value));
}

pugi::xml_node XMLAddChildFloat(pugi::xml_node node, std::string_view name, double value) {
  return XMLAddChildStr(node, name, FloatText(value));
}

pugi::xml_node XMLAddChildBool(pugi::xml_node node, std::string_view name, bool value) {
  return XMLAddChildStr(node, name, BoolText(value));
}

pugi::xml_node XMLAddChildAttr(pugi::xml_node node, std::string_view name,
                               std::string_view attrName, std::string_view attrValue) {
  // Tested before the child is appended, so that a refused call leaves no element behind.
  if (attrName.empty()) return {};
  pugi::xml_node child = XMLAddChild(node, name);
  if (child)
    child.append_attribute(std::string(attrName).c_str()).set_value(std::string(attrValue).c_str());
  return child;
}

pugi::xml_node XMLAddChildKind(pugi::xml_node node, std::string_view name) {
  return XMLAddChildAttr(node, name, "Kind", name);
}

void XMLSetChildStr(pugi::xml_node node, std::string_view name, std::string_view value) {
  SetChild(node, name, std::string(value), [&] { XMLAddChildStr(node, name, value); });
}

void XMLSetChildInt(pugi::xml_node node, std::string_view name, long long value) {
  SetChild(node, name, std::to_string(value), [&] { XMLAddChildInt(node, name, value); });
}

void XMLSetChildFloat(pugi::xml_node node, std::string_view name, double value) {
  SetChild(node, name, FloatText(value), [&] { XMLAddChildFloat(node, name, value); });
}

void XMLSetChildBool(pugi::xml_node node, std::string_view name, bool value) {
  SetChild(node, name, BoolText(value), [&] { XMLAddChildBool(node, name, value); });
}

// The count is written as given and XMLAddListItem does not update it, so the caller must know the
// number of items beforehand. For a null node the list is null and the Count call does nothing.
pugi::xml_node XMLAddList(pugi::xml_node node, std::string_view name, int count) {
  pugi::xml_node list = XMLAddChildKind(node, name);
  XMLAddChildInt(list, "Count", count);
  return list;
}

pugi::xml_node XMLAddListItem(pugi::xml_node list, std::string_view itemWord, int number) {
  return XMLAddChildKind(list, std::string(itemWord) + std::to_string(number));
}

int XMLListCount(pugi::xml_node list) { return XMLChildAsInt(list, "Count", 0); }

pugi::xml_node XMLFindListItem(pugi::xml_node list, std::string_view itemWord, int number) {
  return XMLFindChild(list, std::string(itemWord) + std::to_string(number));
}

// With the word "Item", "Item12" gives 12 and "Item0" gives 0, while "Item" and "Item07" give -1.
long long XMLItemNumber(std::string_view name, std::string_view itemWord) {
  if (name.size() <= itemWord.size() || name.substr(0, itemWord.size()) != itemWord) return -1;
  const std::string_view digits = name.substr(itemWord.size());
  // Nine digits at most keep std::stoll from overflowing, and the length test above makes
  // digits[0] exist.
  if (digits.size() > 9 || (digits[0] == '0' && digits.size() > 1) ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  return std::stoll(std::string(digits));
}

}  // namespace zephra
