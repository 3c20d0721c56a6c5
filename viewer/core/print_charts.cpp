#include "viewer/core/print_charts.h"

namespace zephra::viewer {

namespace {

constexpr int kRed = 0x0000FF, kGrey = 0x808080, kBlack = 0x000000;

// A linear axis of the view starts at 0, a logarithmic one at a twentieth of its maximum.
TChartAxis PrintAxis(const TChartAxis& screen, bool logarithmic) {
  TChartAxis a;
  a.Title = screen.Title;
  a.Logarithmic = logarithmic;
  a.Maximum = screen.Maximum;
  a.Minimum = logarithmic ? a.Maximum / 20 : 0;
  a.Increment = AxisIncrement(logarithmic, a.Minimum, a.Maximum);
  return a;
}

}  // namespace

const TPrintChartSpec* FindPrintChart(const std::string& name) {
  for (const TPrintChartSpec& spec : kPrintCharts)
    if (name == spec.Name) return &spec;
  return nullptr;
}

TChart PrintChartModel(const TChart& screen, TPrintChartKind kind, bool fixed, bool logScale) {
  TChart print;
  const bool extra = kind == TPrintChartKind::Extra;
  const int firstOP = extra ? kTagParabola : kTagOPCurve;
  for (const TChartSeries& s : screen.Series) {
    const bool opSeries = s.Tag == firstOP || s.Tag == firstOP + 1;
    if (opSeries && !fixed) continue;
    TChartSeries copy = s;
    if (kind == TPrintChartKind::Compact) {
      copy.Style = s.Tag == 1 ? TLineStyle::Dash : TLineStyle::Solid;
      copy.Color = s.Tag == 1                                         ? kGrey
                   : s.Tag == kTagOPCurve || s.Tag == kTagSystemCurve ? kRed
                                                                      : kBlack;
      copy.Width = s.Tag == kTagSystemCurve ? 2 : 1;
    } else {
      const bool bold = s.Tag == kTagParabola || s.Tag == kTagOPCurve;
      if (bold) copy.Style = TLineStyle::Solid;
      copy.Width = bold ? 2 : 1;
    }
    print.Series.push_back(std::move(copy));
  }
  const bool log = !extra && logScale;
  print.Bottom = PrintAxis(screen.Bottom, log);
  print.Left = PrintAxis(screen.Left, log);
  // The curve page prints both axis titles on the line under each chart, so the chart
  // itself carries none.
  if (extra) print.Bottom.Title.clear(), print.Left.Title.clear();
  return print;
}

}  // namespace zephra::viewer
