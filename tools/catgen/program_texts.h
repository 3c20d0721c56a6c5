#pragma once

#include <map>
#include <string>

#include "tools/catgen/catalogue_context.h"

namespace zephra::catgen {

// The program's own texts (captions, headers, messages, dialogs, printouts, exports) and
// the catalogue words that reach the user (mounting words, document kinds), by key or
// German source text, with their German and English texts.
const std::map<std::string, TextEntry>& ProgramTexts();

}  // namespace zephra::catgen
