#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

// How the system's XML looks: every value is the text of a child element named after
// the value, numbers with "." as decimal mark, Booleans "1"/"0". Readers fall back to
// the caller's default for anything missing or unreadable. A null node (an empty
// pugi::xml_node) and an empty name are allowed everywhere and never raise.
namespace zephra {

// --- Tests and lookup ---------------------------------------------------------
bool XMLChildExists(pugi::xml_node node, std::string_view name);
// The same over a document's top-level nodes (pass the document itself).
bool XMLChildExistsDoc(pugi::xml_node doc, std::string_view name);
// First child element named name; null when missing.
pugi::xml_node XMLFindChild(pugi::xml_node node, std::string_view name);
// The top-level element named name (the root of a project or data file).
pugi::xml_node XMLFindChildDoc(pugi::xml_node doc, std::string_view name);

// --- Readers (first child element of that name) ---------------------------------
// The child's text, also when empty; def for a missing child.
std::string XMLChildAsStr(pugi::xml_node node, std::string_view name, const std::string& def);
// def for a missing child, an empty or unreadable text.
int XMLChildAsInt(pugi::xml_node node, std::string_view name, int def);
// "," and "." both read as decimal mark, blanks ignored.
double XMLChildAsFloat(pugi::xml_node node, std::string_view name, double def);
// A whole number is true when not 0; otherwise "TRUE", "WAHR" or "T" in any case.
bool XMLChildAsBool(pugi::xml_node node, std::string_view name, bool def);
void XMLGetChildValueStr(pugi::xml_node node, std::string_view name, std::string& value,
                         const std::string& def);
void XMLGetChildValueInt(pugi::xml_node node, std::string_view name, int& value, int def);
void XMLGetChildValueFloat(pugi::xml_node node, std::string_view name, double& value, double def);
void XMLGetChildValueBool(pugi::xml_node node, std::string_view name, bool& value, bool def);

// --- Writers (append a new child, also when one of that name exists) -------------
pugi::xml_node XMLAddChild(pugi::xml_node node, std::string_view name);
pugi::xml_node XMLAddChildStr(pugi::xml_node node, std::string_view name, std::string_view value);
pugi::xml_node XMLAddChildInt(pugi::xml_node node, std::string_view name, long long value);
pugi::xml_node XMLAddChildFloat(pugi::xml_node node, std::string_view name, double value);
pugi::xml_node XMLAddChildBool(pugi::xml_node node, std::string_view name, bool value);
// An empty element carrying the attribute attrName = attrValue; null when attrName is empty.
pugi::xml_node XMLAddChildAttr(pugi::xml_node node, std::string_view name,
                               std::string_view attrName, std::string_view attrValue);
// A container element: attribute "Kind" equal to its own name.
pugi::xml_node XMLAddChildKind(pugi::xml_node node, std::string_view name);

// --- Setters (the first child of that name gets the value; appended when missing).
// An element without any child node is left alone.
void XMLSetChildStr(pugi::xml_node node, std::string_view name, std::string_view value);
void XMLSetChildInt(pugi::xml_node node, std::string_view name, long long value);
void XMLSetChildFloat(pugi::xml_node node, std::string_view name, double value);
void XMLSetChildBool(pugi::xml_node node, std::string_view name, bool value);

// --- Lists: a container with "Kind", a child "Count" and the items named with an
// item word and their 1-based number ("Item1", "Item2" ...), each with "Kind".
pugi::xml_node XMLAddList(pugi::xml_node node, std::string_view name, int count);
pugi::xml_node XMLAddListItem(pugi::xml_node list, std::string_view itemWord, int number);
// "Count" of a list, 0 when missing or unreadable.
int XMLListCount(pugi::xml_node list);
// The item itemWord + number, null when missing.
pugi::xml_node XMLFindListItem(pugi::xml_node list, std::string_view itemWord, int number);
// The number of an element named itemWord + number (decimal, no leading zero, at most
// 9 digits), else -1.
long long XMLItemNumber(std::string_view name, std::string_view itemWord);

}  // namespace zephra
