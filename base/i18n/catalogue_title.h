#pragma once

#include <string>

namespace zephra {

// A catalogue article's designation in a language (0: the current one): the translation
// of its text key ("$T_...") while the designation is still the catalogue's German text
// (or empty); a designation the user changed stays as it is, and without a text key the
// designation, else the translated key, is the title.
std::string CatalogueTitle(const std::string& designation, const std::string& textKey,
                           int langID = 0);

}  // namespace zephra
