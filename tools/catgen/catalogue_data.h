#pragma once

#include <string>
#include <vector>

#include "base/text/date_time.h"
#include "tools/catgen/table_schema.h"

namespace zephra::catgen {

// German and English released, Italian released without texts (falls back), French
// not released.
const std::vector<Language>& CatalogueLanguages();
// EUR (id 1, column "Preis"), USD and GBP released, CHF not released.
const std::vector<Currency>& CatalogueCurrencies();

// Texts of a date moved by whole days: "dd.mm.yyyy" and ISO "yyyy-mm-dd".
std::string DateDdMmYyyy(TDateTime date, int offsetDays);
std::string DateIso(TDateTime date, int offsetDays);
// "yyyy-mm-dd" -> date; false when the text is no date.
bool ParseIsoDate(const std::string& text, TDateTime& date);

// A plain (UTF-8) text as an RTF document the way the text databases keep it; each "\n"
// starts a new paragraph, non-ASCII characters become \uN? escapes.
std::string ToRtf(const std::string& text);

}  // namespace zephra::catgen
