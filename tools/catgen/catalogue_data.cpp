#include "tools/catgen/catalogue_data.h"

#include <cstdio>
#include <ctime>

namespace zephra::catgen {

namespace {

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian calendar).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Decodes one UTF-8 sequence starting at i; advances i.
unsigned DecodeUtf8(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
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

CivilDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

CivilDate AddDays(CivilDate date, int days) {
  return CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + days);
}

std::string DateDdMmYyyy(CivilDate date, int offsetDays) {
  const CivilDate d = AddDays(date, offsetDays);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
  return buf;
}

std::string DateIso(CivilDate date, int offsetDays) {
  const CivilDate d = AddDays(date, offsetDays);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

bool ParseIsoDate(const std::string& text, CivilDate& date) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  date = {y, m, d};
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
