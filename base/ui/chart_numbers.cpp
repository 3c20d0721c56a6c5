/*
 * Gives charts a locale with the program's decimal separator, read at each call, so a chart needs
 * a new call after the separator changes.
 */
#include "base/ui/chart_numbers.h"

#include <QChart>

#include "base/text/format_settings.h"

namespace zephra::ui {

QLocale NumberLocale() {
  QLocale locale =
      GetDecimalSeparator() == ',' ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

void LocalizeChartNumbers(QChart& chart) {
  chart.setLocale(NumberLocale());
  chart.setLocalizeNumbers(true);
}

}  // namespace zephra::ui
