/*
 * Keeps the number and date settings in one global value and fills it from a locale. The locale is
 * opened as a separate object; its decimal mark is read before its thousands mark, whose fallback
 * depends on it, and then its date pattern. A locale that cannot be opened gives the defaults.
 */
#include "base/text/format_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace zephra {

namespace {

TFormatSettings g_settings;

// One byte of a locale text, or the fallback for an empty or multi-byte text;
// a non-breaking space (U+00A0, U+202F) becomes a blank.
char SingleByte(const char* text, char fallback) {
  if (text == nullptr || text[0] == '\0') return fallback;
  if (text[1] == '\0' && static_cast<unsigned char>(text[0]) < 0x80) return text[0];
  if (std::strcmp(text, "\xC2\xA0") == 0 || std::strcmp(text, "\xE2\x80\xAF") == 0) return ' ';
  return fallback;
}

// Separator and order of the locale's short date format, e.g. "%d.%m.%Y".
void ReadDateFormat(const char* format, TFormatSettings& settings) {
  if (format == nullptr) return;
  std::string order;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%' || p[1] == '\0') continue;
    // Steps onto the conversion letter, so the second % of a literal %% does not start a new
    // conversion.
    const char c = *++p;
    if (c == 'd' || c == 'e') order += 'D';
    if (c == 'm') order += 'M';
    if (c == 'y' || c == 'Y') order += 'Y';
    if (c == 'D') order += "MDY";  // %D is %m/%d/%y
    // The last separator found wins: in %d.%m.%Y both hits give a dot, and the year ends the text.
    if ((c == 'd' || c == 'e' || c == 'm' || c == 'y' || c == 'Y') && p[1] != '\0' && p[1] != '%')
      settings.DateSeparator = p[1];
    if (c == 'D') settings.DateSeparator = '/';
    if (c == 'F') order += "YMD", settings.DateSeparator = '-';
  }
  // Day-first orders keep the default; %m/%d/%Y gives MDY and %F gives YMD.
  if (order.rfind("MD", 0) == 0) settings.DateOrder = TDateOrder::doMDY;
  if (order.rfind("Y", 0) == 0) settings.DateOrder = TDateOrder::doYMD;
}

}  // namespace

const TFormatSettings& FormatSettings() { return g_settings; }

void SetFormatSettings(const TFormatSettings& settings) { g_settings = settings; }

TFormatSettings FormatSettingsOfLocale(const std::string& localeName) {
  TFormatSettings settings;
  locale_t loc = newlocale(LC_ALL_MASK, localeName.c_str(), static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return settings;
  settings.DecimalSeparator = SingleByte(nl_langinfo_l(RADIXCHAR, loc), '.');
  // Differs from the decimal mark in either case, so it can also settle a clash between the two
  // marks.
  const char thousandsFallback = settings.DecimalSeparator == ',' ? '.' : ',';
  settings.ThousandSeparator = SingleByte(nl_langinfo_l(THOUSEP, loc), thousandsFallback);
  if (settings.ThousandSeparator == settings.DecimalSeparator)
    settings.ThousandSeparator = thousandsFallback;
  ReadDateFormat(nl_langinfo_l(D_FMT, loc), settings);
  freelocale(loc);
  return settings;
}

void LoadUserFormatSettings() { SetFormatSettings(FormatSettingsOfLocale("")); }

TFormatSettings GermanFormatSettings() { return TFormatSettings{',', '.', '.', TDateOrder::doDMY}; }

TFormatSettings EnglishFormatSettings() {
  return TFormatSettings{'.', ',', '/', TDateOrder::doMDY};
}

char GetDecimalSeparator() { return g_settings.DecimalSeparator; }

// Nested scopes must end in reverse order, since each puts back the value it found.
ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings& settings) : saved_(g_settings) {
  g_settings = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() { g_settings = saved_; }

}  // namespace zephra
