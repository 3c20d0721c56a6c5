#include "base/i18n/catalogue_title.h"

#include "base/i18n/translations.h"

namespace zephra {

std::string CatalogueTitle(const std::string& designation, const std::string& textKey, int langID) {
  const auto in = [langID](const std::string& text) {
    return langID > 0 ? TranslateTextTo(text, langID) : TranslateText(text);
  };
  if (textKey.rfind("$T_", 0) != 0) return designation.empty() ? in(textKey) : designation;
  if (designation.empty() || designation == TranslateTextTo(textKey, 1031)) return in(textKey);
  return designation;
}

}  // namespace zephra
