#pragma once

// The text key of a catalogue variant as its column "LangID" holds it. "noid" (in any
// case) marks a variant without a key, whose designation is the type's own name in
// every language: it reads as no key, so no route looks the mark up as a text.

#include <string>

#include "base/text/text_routines.h"

namespace zephra {

inline std::string VariantTextKey(std::string column) {
  return UpperCaseAZ(column) == "NOID" ? std::string() : column;
}

}  // namespace zephra
