#pragma once

#include <string>

namespace zephra {

// A catalogue article's designation in a language (0: the current one): the translation
// of its text key ("$T_...") while the designation is still the catalogue's German text
// (or empty); a designation the user changed stays as it is, and without a text key the
// designation, else the translated key, is the title.
std::string CatalogueTitle(const std::string& designation, const std::string& textKey,
                           int langID = 0);

// Whether a variant's title is the catalogue's designation, as it stands or in one of the
// program's languages (a change of language gives the variants their titles translated);
// any other title is one the user gave the variant ("Change Data").
bool IsCatalogueDesignation(const std::string& title, const std::string& designation);

// A curve's legend from the catalogue or the engine ("1600 U/min", "max. U/min") in a
// language (0: the current one): the legend's own translation, with the speed unit
// written in that language wherever it stands.
std::string CurveLegendText(const std::string& legend, int langID = 0);

}  // namespace zephra
