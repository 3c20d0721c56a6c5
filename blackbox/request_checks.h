#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>

#include "blackbox/request_text.h"

// The checks and loaders of the request file that every command runs first.
namespace zephra {

struct TCallState;

// The largest request file read, in bytes: a real request holds a few kilobytes; a
// larger file is refused before it is read, so that no request costs more memory
// than a small multiple of this.
inline constexpr std::size_t kMaxRequestSize = 1024 * 1024;

// Text request: creates RequestLines when there are none; when the request file
// is missing writes the text error "Missing File" and returns false; when it holds
// more than kMaxRequestSize bytes writes the "InputError" response and returns false.
bool CheckRequestText(TCallState& state);
// XML request: when the request file is missing writes the XML error "Missing File"
// and returns false; a request too large as for text.
bool CheckRequestXML(TCallState& state);

// Reads the text request (after CheckRequestText) and keeps its lines in
// RequestLines.
TRequestText LoadRequestText(TCallState& state);

// Loads the XML request into doc and returns its root element when that is
// "Inputs"; an empty node for another root (the readers take that as an empty
// request). A file that is not well-formed or cannot be read writes the XML error
// "Missing \"Inputs\" - Node" and gives nothing: the command stops there.
std::optional<pugi::xml_node> LoadRequestXML(TCallState& state, pugi::xml_document& doc);

}  // namespace zephra
