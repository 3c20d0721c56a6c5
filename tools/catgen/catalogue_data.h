#pragma once

#include <string>
#include <vector>

#include "tools/catgen/table_schema.h"

namespace zephra::catgen {

// German and English released, Italian released without texts (falls back), French
// not released.
const std::vector<Language>& CatalogueLanguages();
// EUR (id 1, column "Preis"), USD and GBP released, CHF not released.
const std::vector<Currency>& CatalogueCurrencies();

// A calendar date; `days` offsets move it by whole days.
struct CivilDate {
  int year, month, day;
};
CivilDate Today();
CivilDate AddDays(CivilDate date, int days);
std::string DateDdMmYyyy(CivilDate date, int offsetDays);  // "dd.mm.yyyy"
std::string DateIso(CivilDate date, int offsetDays);       // "yyyy-mm-dd"
// "yyyy-mm-dd" -> date; false when the text is no date.
bool ParseIsoDate(const std::string& text, CivilDate& date);

// A plain (UTF-8) text as an RTF document the way the text databases keep it; each "\n"
// starts a new paragraph, non-ASCII characters become \uN? escapes.
std::string ToRtf(const std::string& text);

}  // namespace zephra::catgen
