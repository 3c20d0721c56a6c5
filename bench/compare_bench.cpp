// The comparison tab's common operating point as the mouse moves it: five fan views of
// the sample catalogue (the program's fan-view windows, offscreen), all compared.
// (a) one mouse move: OP_OverAll sets the rounded point on the five views and reloads
// the compare sheet; (b) the five views' SetOPPoint alone; (c) ReloadCompareSheet
// alone. The sheet's reload is meant to cost at most half of the five recalculations.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/comparison.h"
#include "app/core/view_tabs.h"
#include "base/globals.h"
#include "base/prompts.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/screens/sample_views.h"
#include "viewer/ui/fan_view_form.h"

namespace {

using namespace zephra;

struct TCompareBench {
  TCompareBench() : tabs([this] { return viewer::MakeFanView(prompts); }), comparison(tabs) {
    const std::string data = zephra::test::SampleCatalogueFolder();
    test::LoadSampleCatalogue(data);
    for (const char* vTyp : {"WAX 250-4E", "WAX 315-4E", "PLGN 400", "DRHE 200-EC", "ANX 355-EC"}) {
      const TFanListItem* fan = test::FindSampleFan(vTyp);
      if (fan == nullptr) continue;
      IFanView& view = tabs.NewViewerTab(false);
      view.Request().Engine = test::SampleViewEngine(data);
      view.LoadFan(*fan);
      tabs.SetCaption(tabs.IndexOfView(&view), vTyp);
    }
    comparison.FillCompareSheet();
    for (TCompareRow& row : comparison.Rows) row.Checked = true;
    comparison.ReloadCompareSheet();
    // Mouse positions across the common part of the curves.
    double maxX = 0, maxY = 0;
    for (const TCompareLine& line : comparison.Lines)
      for (const TdblPoint& p : line.Points) maxX = std::max(maxX, p.X), maxY = std::max(maxY, p.Y);
    for (int i = 0; i < 16; ++i)
      Points.push_back({maxX * (0.1 + 0.02 * i), maxY * (0.3 - 0.01 * i)});
  }
  int Fans() const { return static_cast<int>(comparison.Rows.size()); }

  ScriptedPrompts prompts;
  TViewTabs tabs;
  TComparison comparison;
  std::vector<TdblPoint> Points;
};

TCompareBench& Bench() {
  static TCompareBench bench;
  return bench;
}

void BM_MouseMoveOPOverAll(benchmark::State& state) {
  TCompareBench& b = Bench();
  std::size_t i = 0;
  for (auto _ : state) {
    const TdblPoint& p = b.Points[i++ % b.Points.size()];
    b.comparison.MouseMove(p.X, p.Y);
    benchmark::DoNotOptimize(b.comparison.Data.size());
  }
  state.counters["fans"] = b.Fans();
}
BENCHMARK(BM_MouseMoveOPOverAll)->Unit(benchmark::kMillisecond);

void BM_FiveSetOPPoint(benchmark::State& state) {
  TCompareBench& b = Bench();
  std::size_t i = 0;
  for (auto _ : state) {
    const TdblPoint p = RoundCommonPoint(Globals().SelUnit, b.Points[i % b.Points.size()].X,
                                         b.Points[i % b.Points.size()].Y);
    ++i;
    b.tabs.ForEachView([&](IFanView& view) {
      TFanViewRequest& r = view.Request();
      r.OPVol = p.X;
      r.OPdp = p.Y;
      r.Arretiert = true;
      view.SetOPPoint();
    });
  }
  state.counters["fans"] = b.Fans();
}
BENCHMARK(BM_FiveSetOPPoint)->Unit(benchmark::kMillisecond);

void BM_ReloadCompareSheet(benchmark::State& state) {
  TCompareBench& b = Bench();
  for (auto _ : state) {
    b.comparison.ReloadCompareSheet();
    benchmark::DoNotOptimize(b.comparison.Lines.size());
  }
  state.counters["fans"] = b.Fans();
}
BENCHMARK(BM_ReloadCompareSheet)->Unit(benchmark::kMillisecond);

}  // namespace
