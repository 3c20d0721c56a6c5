/*
 * Builds the message that refuses a typed value by translating the pattern first and then filling
 * its marks %1 to %4 one after another, so a translation may place the marks in any order.
 */
#include "calc/model/range_refusal.h"

#include <utility>

#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

std::string RangeRefusalText(const char* pattern, const std::string& label,
                             const std::string& shown, double min, double max) {
  std::string text = TranslateText(pattern);
  for (const auto& [mark, part] : {std::pair<const char*, std::string>{"%1", TranslateText(label)},
                                   {"%2", shown},
                                   {"%3", FloatToStr(min)},
                                   {"%4", FloatToStr(max)}})
    text = ReplaceText(text, mark, part);
  return text;
}

}  // namespace zephra
