#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// Writing the library's response files: text responses as lines ended by CR LF,
// saved in one piece either in the ANSI code page (Windows-1252, no byte-order
// mark) or in the data encoding (UTF-16 little endian with byte-order mark); XML
// responses as a document below the root "ZephraBB", saved as UTF-8.
namespace zephra {

struct TCallState;

enum class TTextEncoding { teAnsi, teData };

// The response path for a text (or XML) response: the call state's path, or, when
// that is empty, the library folder's "out.txt" ("out.xml"), kept as the new path.
std::string TextResponsePath(TCallState& state);
std::string XMLResponsePath(TCallState& state);

// Removes the response an earlier call left where this call answers (or empties it
// when the folder forbids removing), so that a caller never takes it for this call's;
// false when it is still there.
bool RemoveEarlierResponse(TCallState& state);

// Saves the lines to the text response path.
void SaveResponseText(TCallState& state, const std::vector<std::string>& lines,
                      TTextEncoding encoding);
// Saves a text whose lines each end in CR LF already.
void SaveResponseText(TCallState& state, std::string_view text, TTextEncoding encoding);

// A new response document: root "ZephraBB" whose first child is "File-Version" 100.
pugi::xml_document NewResponseXML();
// The root element of a response document.
pugi::xml_node ResponseRoot(pugi::xml_document& doc);
void SaveResponseXML(TCallState& state, const pugi::xml_document& doc);

// The two error responses; File is left out when empty.
void WriteErrorText(TCallState& state, const std::string& type, const std::string& solution,
                    const std::string& file = "");
void WriteErrorXML(TCallState& state, const std::string& type, const std::string& solution,
                   const std::string& file = "");
// The error in the form of the response name.
void WriteErrorResponse(TCallState& state, const std::string& type, const std::string& solution,
                        const std::string& file = "");

}  // namespace zephra
