#include "viewer/core/compare_source.h"

#include "base/io/file_routines.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "viewer/core/curve_page.h"
#include "viewer/core/fan_view.h"

namespace zephra::viewer {

namespace {

// "132S-4 7.5 kW M1": size and poles, rated power and part number, each as the view's
// variant list shows it, leaving out what the motor does not state.
std::string OwnMotorText(const TVariante& v) {
  const TMotorDaten& m = v.fMotordaten;
  std::string size = TFanViewer::VariantText(v, vcMotorSize);
  const std::string poles = TFanViewer::VariantText(v, vcPoles);
  if (!size.empty() && !poles.empty()) size += "-";
  std::string text;
  for (const std::string& part :
       {size + poles, m.PNenn > 0 ? TFanViewer::VariantText(v, vcPower) : std::string(), m.ArtNr})
    if (!part.empty()) text += (text.empty() ? "" : " ") + part;
  return text;
}

}  // namespace

TCompareSource CompareSourceOf(TFanViewer& viewer, const TFanViewCharts& charts,
                               const std::string& gridPicture) {
  TCompareSource s;
  // The comparison reads the view as it stands; rounding the point changes nothing.
  TZephra& engine = viewer.Engine();
  const TFanListItem* fan = viewer.Fan();
  s.DataLoaded = engine.DataLoaded() && fan != nullptr;
  if (!s.DataLoaded) return s;
  s.BeltDrive = engine.Riementrieb();
  s.MotorID = engine.MotorID();
  s.vTyp = fan->vTyp;
  s.Voltage = fan->Voltage;
  s.GridType = fan->GridType();
  if (const TVariante* v = viewer.SelVar()) {
    s.ArtNr = v->ArtNr;
    s.Bezeichnung = v->Bezeichnung;
    s.LangID = v->LangID;
    if (v->CustomMotor) s.OwnMotor = OwnMotorText(*v);
    const std::string drawing = v->DrawingFileName();
    if (!v->DrawingFile.empty() && PathExists(drawing)) s.Drawing = drawing;
  }
  // A fan grid is shown by its grid picture once the view has drawn one.
  if (s.GridType != plvNone && !gridPicture.empty()) s.Drawing = gridPicture;
  // The fan's own curves: limit parabolas and the system curve are no curves of a fan.
  for (const TChartSeries& series : charts.Chart(TChartId::Pres).Series) {
    if (series.Tag == kTagParabola || series.Tag == kTagSystemCurve || series.Points.empty())
      continue;
    TCompareSeries c{series.Tag, {}};
    for (const TChartPoint& p : series.Points) c.Points.push_back({p.X, p.Y});
    s.Pressure.push_back(std::move(c));
  }
  s.Found63Hz = charts.f63HzFound;
  s.MainLWA = engine.MainLWA();
  s.Beschreibung = engine.Beschreibung();
  TOperatingPoint op;
  engine.RoundOP(engine.MainOP(), op);
  s.OP = {op.Vol, op.dp, op.P,         op.N,          op.I,         op.eta_stat,
          op.FEI, op.Lw, op.OctavesIN, op.OctavesOUT, op.OctavesCAS};
  // a view with a motor of the motor list shows the shaft power where others show the
  // current, and no current
  if (s.MotorID > 0) s.OP.I = 0;
  return s;
}

}  // namespace zephra::viewer
