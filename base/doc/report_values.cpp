/*
 * Picks a footer text by comparing the name, case included, with three literals, and passes the
 * labels through one translating helper.
 */
#include "base/doc/report_values.h"

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"

namespace zephra {

std::string ShellReportValue(const std::string& name, int language) {
  const auto T = [language](const std::string& text) {
    // Negative numbers count like 0 and take the program language.
    return language > 0 ? TranslateTextTo(text, language) : TranslateText(text);
  };
  if (name == "Today") return T("$CN_TODAY");
  if (name == "Version")
    return T("Ver.") + ": " + TQmAppInfo().GetAppVersion() + "/" + Globals().DataVersion;
  if (name == "AddressLine") return Globals().MyAddress.AddressLine(T("Tel"), T("EMail"));
  return {};
}

}  // namespace zephra
