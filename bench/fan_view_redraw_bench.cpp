// Cost of one previewed operating point on the curve page (the work behind each 20 ms
// preview tick): (a) the engine's ProcessOP alone; (b) the view's CalcOP with all display
// values, operating-point curves and the sound table; (c) (b) plus the hand-over to the
// charts and an offscreen paint of the pressure chart (900 x 560) and two charts of
// 900 x 200. Fans of the sample catalogue; the last case slides a fixed point along its
// system curve. Apart: the placing of the pressure chart's speed captions that each paint
// does, at the fan view's least size and at a common one, with its point fixed and the
// partial-load points shown.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/search_setup.h"
#include "viewer/ui/curves/chart_widgets.h"

namespace {

using namespace zephra;
using namespace zephra::viewer;

class TBenchHost : public IChartHost {
 public:
  void SetOPPoint() override {}
  void CalcOP() override {
    if (Charts) Charts->CalcOP();
  }
  TFanViewCharts* Charts = nullptr;
  bool EditOperatingPoint(TSetOP&) override { return false; }
  void UpdateUnits(int) override {}
  void Refused(const std::string&) override {}
  bool SelectedBeltMotor(TBeltDriveMotor&) override { return false; }
  void ClearVariantsForReload(const TBeltDriveMotor*) override {}
};

class TNoTimer : public IPreviewTimer {
 public:
  void Restart() override {}
  void Stop() override {}
};

struct TFanCase {
  const char* vtyp;
  const char* freq;
  int motor;
};
const TFanCase kFans[] = {
    {"WAX 250-4E", "50Hz", 0}, {"PLGN 400", "50Hz", 1}, {"ANX 355-EC", "50Hz", 0}};

// The fan loaded, curves drawn, and 16 preview points across the chart.
struct TBenchFan {
  explicit TBenchFan(const TFanCase& c)
      : Setup(zephra::test::SampleCatalogueFolder()), Charts(Setup.Engine, Host, Timer) {
    Host.Charts = &Charts;
    Setup.Engine.LoadData(c.vtyp, c.freq, c.motor);
    Setup.Engine.SetVarIndex(0);
    Charts.DrawCurves();
    const TChart& pres = Charts.Chart(TChartId::Pres);
    for (int i = 0; i < 16; ++i)
      Points.push_back(
          {pres.Bottom.Maximum * (0.15 + 0.04 * i), pres.Left.Maximum * (0.5 - 0.02 * i)});
  }
  zephra::test::TSearchSetup Setup;
  TBenchHost Host;
  TNoTimer Timer;
  TFanViewCharts Charts;
  std::vector<TChartPoint> Points;
};

void Paint(TFanChartView& view, QImage& image) {
  view.Chart().Refresh();
  image.fill(Qt::white);
  QPainter p(&image);
  view.scene()->render(&p, QRectF(QPointF(0, 0), image.size()), view.chart()->geometry());
}

// Second argument: 0 engine, 1 view values, 2 view values and charts painted, 3 the
// fixed point slid along its system curve with charts painted.
void BM_PreviewPoint(benchmark::State& state) {
  TBenchFan fan(kFans[state.range(0)]);
  const int level = static_cast<int>(state.range(1));
  TZephra& e = fan.Setup.Engine;
  std::unique_ptr<TFanChartView> pres, eta, power;
  QImage big(900, 560, QImage::Format_RGB32), small(900, 200, QImage::Format_RGB32);
  if (level >= 2) {
    pres = std::make_unique<TFanChartView>(fan.Charts, TChartId::Pres);
    eta = std::make_unique<TFanChartView>(fan.Charts, TChartId::StatEta);
    power = std::make_unique<TFanChartView>(fan.Charts, TChartId::Power);
    pres->resize(900, 560), eta->resize(900, 200), power->resize(900, 200);
  }
  if (level == 3) {
    e.SetOPVol(fan.Points[4].X), e.SetOPdp(fan.Points[4].Y);
    fan.Charts.Arretiert = true;
    fan.Charts.CalcOP();
    fan.Charts.KeyDown(false, true);
  }
  size_t i = 0;
  for (auto _ : state) {
    const TChartPoint p = fan.Points[i++ % fan.Points.size()];
    if (level == 0) {
      benchmark::DoNotOptimize(e.ProcessOP(p.X, p.Y, false));
      continue;
    }
    fan.Charts.MouseMove(static_cast<int>(i), 0, p);
    fan.Charts.TimerMouseMoveTimer();
    if (level >= 2) {
      Paint(*pres, big);
      Paint(*eta, small);
      Paint(*power, small);
    }
  }
}
BENCHMARK(BM_PreviewPoint)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Args({0, 3})
    ->Unit(benchmark::kMicrosecond);

// The fans of the caption placing: a duct fan with two fans side by side (speed curves
// close together), a plug fan with a standard motor (four curves within 40 pixels at the
// least size: captions by leaders), a belt-driven fan at a point where the system curve
// crosses the curves' gaps.
struct TCaptionCase {
  TFanCase Fan;
  int Fans;
  TChartPoint Point;  // m3/h and Pa
};
const TCaptionCase kCaptionCases[] = {{{"ANX 355-EC", "50Hz", 0}, 2, {3000, 250}},
                                      {{"PLGN 400", "50Hz", 4}, 1, {2500, 300}},
                                      {{"RBR 400", "50Hz", 3}, 1, {3972, 805}}};

// First argument: the case; second: the pressure chart's size, 0 its least (390 x 330), 1
// 900 x 560.
void BM_PlaceCaptions(benchmark::State& state) {
  const TCaptionCase& c = kCaptionCases[state.range(0)];
  TBenchFan fan(c.Fan);
  TZephra& e = fan.Setup.Engine;
  if (c.Fans > 1) {
    e.SetFanCount(c.Fans);
    fan.Charts.DrawCurves();
  }
  e.SetOPVol(c.Point.X), e.SetOPdp(c.Point.Y);
  fan.Charts.Arretiert = fan.Charts.ShowOPsInField = true;
  fan.Charts.CalcOP();
  TFanChartView pres(fan.Charts, TChartId::Pres);
  pres.resize(state.range(1) == 0 ? QSize(390, 330) : QSize(900, 560));
  pres.show();
  QCoreApplication::processEvents();
  pres.Chart().Refresh();
  const TChartOverlay overlay = fan.Charts.Overlay(TChartId::Pres);
  for (auto _ : state) benchmark::DoNotOptimize(pres.Chart().PlaceCaptions(overlay));
}
BENCHMARK(BM_PlaceCaptions)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
