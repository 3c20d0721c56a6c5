#pragma once

// The event that redraws the curve page's charts.

#include <QEvent>

namespace zephra::viewer {

// WM_REFRESHCHART: posted to the view after the curve page was shown by its button.
inline constexpr QEvent::Type kRefreshChartEvent = static_cast<QEvent::Type>(QEvent::User + 135);

}  // namespace zephra::viewer
