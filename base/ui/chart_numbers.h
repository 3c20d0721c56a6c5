#pragma once

// Charts write their axis numbers as the rest of the program does: with the decimal
// separator of the program's number format (base/text/format_settings.h) and no
// thousands separators.

#include <QLocale>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace zephra::ui {

// The Qt locale whose numbers match the program's format settings at the moment of the
// call: "," or "." as decimal separator, no group separators.
QLocale NumberLocale();

// The chart's axis labels written in NumberLocale. Its value axes need a label format
// with a precision ("%.6g"): Qt writes no label for a localized "%g".
void LocalizeChartNumbers(QChart& chart);

}  // namespace zephra::ui
