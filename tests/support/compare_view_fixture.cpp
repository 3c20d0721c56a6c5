/*
 * Makes fake fan views with invented but fixed figures and puts them into tabs for a comparison to
 * read. SampleSource computes the curves from a size factor, and CompareFixture gives successive
 * views growing sizes so that they can be told apart. The views are reached again by position,
 * which ties View to the page order the constructor relies on.
 */
#include "tests/support/compare_view_fixture.h"

#include <cmath>

namespace zephra::test {

TCompareSource SampleSource(const std::string& vTyp, double size) {
  TCompareSource s;
  s.DataLoaded = true;
  s.vTyp = vTyp;
  s.Voltage = "3x400V 50Hz";
  s.ArtNr = "A-" + vTyp;
  s.Bezeichnung = vTyp + " 3~400V";
  s.LangID = "V-" + vTyp;
  s.MainLWA = "Ausblas";
  s.Beschreibung = "PI-" + vTyp;
  TCompareSeries curve{2, {}}, op{5, {}};
  for (int i = 0; i <= 10; ++i) {
    const double x = size * 100 * i;
    // For size 1 the curve falls from 50 at 0 to 10 at 1000; at 500 it is 40, and the operating
    // curve half of that, 20.
    curve.Points.push_back({x, size * 50 * (1 - 0.008 * i * i)});
    op.Points.push_back({x, 0.5 * size * 50 * (1 - 0.008 * i * i)});
  }
  s.Pressure = {curve, op};
  s.OP.Vol = size * 500, s.OP.dp = size * 30, s.OP.P = 0.25 * size, s.OP.N = 1400;
  s.OP.I = 0.5, s.OP.eta_stat = 55.5, s.OP.FEI = 1.234, s.OP.Lw = 70;
  for (TOctaves* o : {&s.OP.OctavesIN, &s.OP.OctavesOUT}) {
    o->Loaded = true;
    o->Total = 70.4;
    o->Oct63Hz = 50.6, o->Oct125Hz = 55, o->Oct250Hz = 60, o->Oct500Hz = 63;
    o->Oct1kHz = 64, o->Oct2kHz = 62, o->Oct4kHz = 58, o->Oct8kHz = 50;
  }
  return s;
}

CompareFixture::CompareFixture(int count) : comparison(f.tabs) {
  // Must be set before the first tab is made, as the casts below rely on the views being
  // CompareView.
  f.tabs.SetFactory([] { return std::make_unique<CompareView>(); });
  static const char* const types[] = {"WAX 250-4E", "PLGN 400", "RBR 400", "DRHE 200-EC",
                                      "TAX 250-EC"};
  for (int i = 0; i < count; ++i) {
    f.tabs.NewViewerTab(false);
    // The new page is taken as the last but one; View in turn expects two pages before the first
    // fan.
    const int page = f.tabs.PageCount() - 2;
    f.tabs.SetCaption(page, "Fan " + std::to_string(i + 1));
    auto& v = static_cast<CompareView&>(*f.tabs.GetATSViewer(page));
    // Types repeat after five, but the size goes on: the sixth view is "WAX 250-4E" again, at size
    // 6.
    v.source = SampleSource(types[i % 5], 1 + i);
    v.request.Arretiert = true;
    v.request.FanCount = 1;
  }
}

CompareView& CompareFixture::View(int i) const {
  return static_cast<CompareView&>(*f.tabs.GetATSViewer(2 + i));
}

}  // namespace zephra::test
