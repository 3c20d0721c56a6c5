/*
 * Resolves a few named report values to text, translating their words into the given language when
 * its number is above zero and through TranslateText otherwise; an unknown name yields an empty
 * string.
 */
#include "base/report_values.h"

#include "base/app_info.h"
#include "base/globals.h"
#include "base/qm_language.h"

namespace zephra {

std::string ShellReportValue(const std::string& name, int language) {
  const auto T = [language](const std::string& text) {
    return language > 0 ? TranslateTextTo(text, language) : TranslateText(text);
  };
  if (name == "Today") return T("$CN_TODAY");
  if (name == "Version")
    return T("Ver.") + ": " + TQmAppInfo().GetAppVersion() + "/" + Globals().DataVersion;
  if (name == "AddressLine") return Globals().MyAddress.AddressLine(T("Tel"), T("EMail"));
  return {};
}

}  // namespace zephra
