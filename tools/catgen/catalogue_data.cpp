/*
 * Supplies the fixed language and currency lists and the date and RTF conversions for catalogue
 * contents. The lists are built once and handed out by reference; the conversions keep no state.
 */
#include "tools/catgen/catalogue_data.h"

namespace zephra::catgen {

namespace {

// Decodes one UTF-8 sequence starting at i; advances i.
unsigned DecodeUtf8(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  // The longer the sequence, the fewer payload bits its first byte has. For the euro sign, E2 82
  // AC, extra is 2 and the mask 0x0F: 2, then 0x82, then 0x20AC. Input that ends early stops the
  // loop.
  unsigned cp = c & (0x3F >> extra);
  while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

}  // namespace

const std::vector<Language>& CatalogueLanguages() {
  static const std::vector<Language> langs{{1031, "de", "Deutsch", true},
                                           {1033, "en", "English", true},
                                           {1040, "it", "Italiano", true},
                                           {1036, "fr", "Français", false}};
  return langs;
}

const std::vector<Currency>& CatalogueCurrencies() {
  static const std::vector<Currency> currencies{
      {1, "EUR", "Euro", true, "€", "Preis", 1.0},
      {2, "USD", "US-Dollar", true, "$", "Preis_USD", 1.08},
      {3, "GBP", "Britisches Pfund", true, "£", "Preis_GBP", 0.86},
      {4, "CHF", "Schweizer Franken", false, "CHF", "Preis_CHF", 0.97}};
  return currencies;
}

std::string DateDdMmYyyy(TDateTime date, int offsetDays) {
  return DateToStrLayout(0, ".", date + offsetDays);
}

std::string DateIso(TDateTime date, int offsetDays) {
  return DateToStrLayout(7, "-", date + offsetDays);
}

bool ParseIsoDate(const std::string& text, TDateTime& date) {
  // The length check turns away shortened forms such as "2024-1-5" before the mask is applied.
  if (text.size() != 10) return false;
  try {
    date = StrToDateTimeMask(text, "YYYY-MM-DD");
  } catch (const DateTimeError&) {
    return false;
  }
  return true;
}

std::string ToRtf(const std::string& text) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
  for (size_t i = 0; i < text.size();) {
    const unsigned cp = DecodeUtf8(text, i);
    if (cp == '\n') {
      out += "\\par ";
    } else if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      out += "\\u" +
             std::to_string(cp <= 0x7FFF ? static_cast<int>(cp) : static_cast<int>(cp) - 0x10000) +
             "?";
    }
  }
  return out + "\\par}";
}

}  // namespace zephra::catgen
