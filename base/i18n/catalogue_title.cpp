/*
 * Builds the titles and curve legends shown for catalogue articles by sending their texts through
 * the translator, and recognises a title that is still the catalogue's own in one of the listed
 * languages.
 */
#include "base/i18n/catalogue_title.h"

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

std::string InLanguage(const std::string& text, int langID) {
  // TranslateTextTo with 0 would pass over the current language and begin at the first fallback,
  // so 0 goes to TranslateText.
  return langID > 0 ? TranslateTextTo(text, langID) : TranslateText(text);
}

}  // namespace

std::string CatalogueTitle(const std::string& designation, const std::string& textKey, int langID) {
  const auto in = [langID](const std::string& text) { return InLanguage(text, langID); };
  if (textKey.rfind("$T_", 0) != 0) return designation.empty() ? in(textKey) : designation;
  if (designation.empty() || designation == TranslateTextTo(textKey, 1031)) return in(textKey);
  return designation;
}

bool IsCatalogueDesignation(const std::string& title, const std::string& designation) {
  if (title == designation) return true;
  const TQmListOfLanguages* languages = Globals().AppLangList;
  if (languages == nullptr) return false;
  for (int i = 0; i < languages->Count(); ++i)
    if (TranslateTextTo(designation, languages->getItem(i)->LangID) == title) return true;
  return false;
}

std::string CurveLegendText(const std::string& legend, int langID) {
  const auto in = [langID](const std::string& text) { return InLanguage(text, langID); };
  if (legend.empty()) return legend;
  // A legend such as "1600 U/min" that has no entry comes back whole from the lookup, and its unit
  // is still exchanged here.
  return ReplaceText(in(legend), "U/min", in("U/min"));
}

}  // namespace zephra
