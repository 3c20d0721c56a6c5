#pragma once

// The print charts of the data sheet as copies of the curve page's charts: which screen
// chart each copies, the series a copy leaves out and the pens it gives by series tag,
// and the axes of the copy.

#include <array>

#include "viewer/core/curve_page.h"

namespace zephra::viewer {

struct TPrintChartSpec {
  const char* Name;  // "ChartPreviewCompact" ...
  TChartId Source;
  TPrintChartKind Kind;
};

// The seven print line charts in preparation order.
inline constexpr std::array<TPrintChartSpec, 7> kPrintCharts{{
    {"ChartPreviewCompact", TChartId::Pres, TPrintChartKind::Compact},
    {"ChartPreviewDetail", TChartId::Pres, TPrintChartKind::Detail},
    {"ChartPreviewStatEta", TChartId::StatEta, TPrintChartKind::Extra},
    {"ChartPreviewPower", TChartId::Power, TPrintChartKind::Extra},
    {"ChartPreviewNoise", TChartId::Noise, TPrintChartKind::Extra},
    {"ChartPreviewSpeed", TChartId::Speed, TPrintChartKind::Extra},
    {"ChartPreviewCurrent", TChartId::Current, TPrintChartKind::Extra},
}};

// The print chart of that name; nullptr for any other name.
const TPrintChartSpec* FindPrintChart(const std::string& name);

// The print copy of a screen chart: without the operating-point series while the point
// is not fixed (tags 5 and 6 on the pressure charts, 4 and 5 on the extra charts), the
// pens by tag, and the axes: logarithmic on the pressure charts exactly when the fan's
// curves are drawn logarithmic (the extra charts linear), the screen's maxima, linear
// axes from 0, logarithmic ones from a twentieth of their maximum, and the increment
// for that range.
TChart PrintChartModel(const TChart& screen, TPrintChartKind kind, bool fixed, bool logScale);

}  // namespace zephra::viewer
