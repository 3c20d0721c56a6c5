// The annotations over the data sheet's print charts: what the overlay holds for each
// kind of print chart, and the charts drawn offscreen into an image where the marks,
// labels and their styles must land.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "base/db/connection_params.h"
#include "base/i18n/translations.h"
#include "base/ui/report/report_output.h"
#include "engine/def_areas.h"
#include "engine/kv_curve.h"
#include "engine/zephra.h"
#include "tests/support/case_names.h"
#include "tests/support/fan_charts_fixture.h"
#include "tests/support/qt_fixture.h"
#include "viewer/core/print_charts.h"
#include "viewer/ui/curves/chart_widgets.h"

namespace zephra::viewer {
namespace {

using test::TChartsOnFan;

constexpr QSize kSize(600, 400);

// A print chart drawn onto white, with the pixels of the values asked, the plot area
// and the axes it was drawn with.
struct TPrinted {
  QImage Image;
  QRectF Plot;
  std::vector<QPointF> Pixels;
};

TPrinted Print(TFanViewCharts& charts, TPrintChartKind kind, TChartId source,
               const TPrintChartContext& context, const std::vector<TChartPoint>& values = {},
               bool log = false) {
  auto chart =
      kind == TPrintChartKind::SecondDS
          ? std::make_unique<TFanChart>(charts, TChartId::SecondDS)
          : std::make_unique<TFanChart>(
                charts, source, PrintChartModel(charts.Chart(source), kind, context.Fixed, log));
  TPrinted out;
  const auto picture = report::ChartToPicture(*chart, QSizeF(kSize), [&](QPainter& p, QChart&) {
    AnnotatePrintChart(p, *chart, kind, context);
    out.Plot = chart->plotArea();
    for (const TChartPoint& v : values) out.Pixels.push_back(chart->ToPosition(v));
  });
  out.Image = QImage(kSize, QImage::Format_RGB32);
  out.Image.fill(Qt::white);
  QPainter painter(&out.Image);
  painter.drawPicture(0, 0, *picture);
  return out;
}

// Pixels in the box (clipped to the image) that the test accepts.
int Count(const QImage& image, QRect box, const std::function<bool(QColor)>& is) {
  box &= image.rect();
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) n += is(image.pixelColor(x, y));
  return n;
}
bool Fuchsia(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() > 200; }
bool Green(QColor c) { return c.green() > 150 && c.red() < 90 && c.blue() < 90; }
constexpr int kGreen = 0x00FF00;  // $BBGGRR

QRect Around(QPointF at, int half) {
  return QRect(static_cast<int>(std::lround(at.x())) - half,
               static_cast<int>(std::lround(at.y())) - half, 2 * half + 1, 2 * half + 1);
}

TPrintChartContext Fixed(TProcessOPResult result = popReached) {
  TPrintChartContext c;
  c.Fixed = true;
  c.OPResult = result;
  return c;
}

// --- Marks of the fixed point --------------------------------------------------------

struct TMarkCase {
  const char* What;
  bool Fixed;
  TProcessOPResult Result;
  bool Target;  // the target's mark is drawn
};

class PrintChartMarks : public ::testing::TestWithParam<TMarkCase> {};

TEST_P(PrintChartMarks, CompactChartMarksTheMainPointAndAMissedTarget) {
  const TMarkCase& c = GetParam();
  TChartsOnFan f("WAX 250-4E");
  const TOperatingPoint& mp = f.Engine.MainOP();
  TPrintChartContext context = Fixed(c.Result);
  context.Fixed = c.Fixed;
  const TPrinted p = Print(f.Charts, TPrintChartKind::Compact, TChartId::Pres, context,
                           {{mp.Vol, mp.dp}, {mp.sVol, mp.sdp}});
  ASSERT_GT(std::hypot(p.Pixels[0].x() - p.Pixels[1].x(), p.Pixels[0].y() - p.Pixels[1].y()), 12)
      << "main point and target apart";
  const int main = Count(p.Image, Around(p.Pixels[0], 4), Fuchsia);
  const int target = Count(p.Image, Around(p.Pixels[1], 2), Fuchsia);
  if (!c.Fixed) {
    EXPECT_EQ(Count(p.Image, p.Image.rect(), Fuchsia), 0) << "nothing without a fixed point";
    return;
  }
  EXPECT_GT(main, 30) << "the filled circle of +-4 pixels";
  EXPECT_EQ(target > 4, c.Target) << target;
  // the extra and detailed charts mark the point with the chart marker
  const TChartOverlay power = f.Charts.PrintOverlay(TPrintChartKind::Extra, TChartId::Power,
                                                    f.Charts.Chart(TChartId::Power), context);
  ASSERT_EQ(power.Markers.size(), 1u);
  EXPECT_DOUBLE_EQ(power.Markers[0].At.Y, mp.P);
  EXPECT_DOUBLE_EQ(power.Markers[0].Size, 0.03);
  EXPECT_EQ(power.AxisTitle, "") << "the curve page prints it once, under the chart";
  const TChartOverlay detail = f.Charts.PrintOverlay(TPrintChartKind::Detail, TChartId::Pres,
                                                     f.Charts.Chart(TChartId::Pres), context);
  EXPECT_EQ(detail.Markers.size(), c.Target ? 2u : 1u);
  EXPECT_NE(detail.AxisTitle, "");
}

INSTANTIATE_TEST_SUITE_P(
    Results, PrintChartMarks,
    ::testing::Values(TMarkCase{"fixed reached", true, popReached, false},
                      TMarkCase{"fixed not reached", true, popNotReached, true},
                      TMarkCase{"fixed in tolerance", true, popInTolerance, true},
                      TMarkCase{"free", false, popNotReached, false}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

TEST(PrintChartOverlay, NothingOfThePointWithoutAFixedPoint) {
  TChartsOnFan f("WAX 250-4E");
  f.Charts.ShowOPsInField = true;
  TPrintChartContext free;
  free.ShowOPsInField = true;
  for (TPrintChartKind kind :
       {TPrintChartKind::Compact, TPrintChartKind::Detail, TPrintChartKind::Extra}) {
    const TChartId source = kind == TPrintChartKind::Extra ? TChartId::Noise : TChartId::Pres;
    const TChartOverlay o = f.Charts.PrintOverlay(kind, source, f.Charts.Chart(source), free);
    EXPECT_TRUE(o.Dots.empty() && o.Markers.empty() && o.PartialLoads.empty())
        << static_cast<int>(kind);
  }
  TPrintChartContext fixed = Fixed();
  fixed.ShowOPsInField = true;
  const TChartOverlay o = f.Charts.PrintOverlay(TPrintChartKind::Detail, TChartId::Pres,
                                                f.Charts.Chart(TChartId::Pres), fixed);
  EXPECT_EQ(o.PartialLoads.size(), 1u + static_cast<size_t>(f.Engine.OPList().Count()));
  EXPECT_EQ(o.PointFontSize, 7);
}

// --- Sound rings ------------------------------------------------------------------------

// The first curve of the current set with visible noise points above zero flow.
TKvCurve& NoisyCurve(TZephra& e) {
  for (int i = 0; i < e.CurveCount(); ++i) {
    e.SetCurveIndex(i);
    TKvCurve* c = e.CurCurve();
    for (int n = 0; c && n < c->NoiseData.Count(); ++n)
      if (c->NoiseData.GetItem(n)->fVisible && c->NoiseData.GetItem(n)->vol > 0 && c->ShowNoise &&
          c->Visible)
        return *c;
  }
  throw std::runtime_error("no curve with sound values");
}

TEST(PrintChartOverlay, DetailedRingsGrowAtHundredAndStayInsideTheAxes) {
  TChartsOnFan f("WAX 250-4E");
  const TChart& shown = f.Charts.Chart(TChartId::Pres);
  auto rings = [&] {
    return f.Charts.PrintOverlay(TPrintChartKind::Detail, TChartId::Pres, shown, Fixed())
        .SoundLabels;
  };
  TKvCurve& c = NoisyCurve(f.Engine);
  const std::vector<TSoundLabel> before = rings();
  ASSERT_FALSE(before.empty());
  for (const TSoundLabel& s : before) ASSERT_EQ(s.Radius, 9) << s.Text;
  TNoiseData* point = nullptr;
  for (int n = 0; n < c.NoiseData.Count(); ++n)
    if (c.NoiseData.GetItem(n)->fVisible && c.NoiseData.GetItem(n)->vol > 0)
      point = c.NoiseData.GetItem(n);
  point->Noise = 99.6;  // rounds to 100: every ring of the chart grows
  std::vector<TSoundLabel> large = rings();
  ASSERT_EQ(large.size(), before.size());
  for (const TSoundLabel& s : large) EXPECT_EQ(s.Radius, 12) << s.Text;
  EXPECT_EQ(std::count_if(large.begin(), large.end(), [](auto& s) { return s.Text == "100"; }), 1);
  // outside the airflow axis, or at zero flow: no ring (the size still counts)
  point->vol = shown.Bottom.Maximum * 1.5;
  EXPECT_EQ(rings().size(), before.size() - 1);
  point->vol = 0;
  large = rings();
  EXPECT_EQ(large.size(), before.size() - 1);
  EXPECT_EQ(large.front().Radius, 12);
}

TEST(PrintChartOverlay, SecondDataSetRingsOnTypeTwoAndThreeCurvesAndTheSecondSet) {
  TChartsOnFan f("DRHE 200-EC");
  TZephra& e = f.Engine;
  ASSERT_TRUE(e.HasSecDS(false));
  const TChart& shown = f.Charts.Chart(TChartId::SecondDS);
  const double vol = shown.Bottom.Maximum / 2, dp = shown.Left.Maximum / 2;
  ASSERT_GT(e.CurveCount(), 1);
  // the first curve of the shown set is of type 2, the others of type 0, each with one
  // sound value of its own; the second set's curves 70 and on
  for (int i = 0; i < e.CurveCount(); ++i) {
    e.SetCurveIndex(i);
    TKvCurve& c = *e.CurCurve();
    c.CurveType = i == 0 ? 2 : 0;
    c.ShowNoise = true;
    c.NoiseData.ClearData();
    c.AddNoisePoint(true, 0, vol, dp, 0, 50 + i);
  }
  ASSERT_GT(e.SecDSCurveCount(), 0);
  for (int i = 0; i < e.SecDSCurveCount(); ++i) {
    e.SetSecDSCurveIndex(i);
    TKvCurve& c = *e.SecDSCurCurve();
    c.ShowNoise = i == 0;
    c.NoiseData.ClearData();
    c.AddNoisePoint(true, 0, vol, dp, 0, 70 + i);
  }
  auto texts = [&] {
    std::vector<std::string> out;
    for (const TSoundLabel& s :
         f.Charts.PrintOverlay(TPrintChartKind::SecondDS, TChartId::SecondDS, shown, Fixed())
             .SoundLabels) {
      out.push_back(s.Text + "/" + std::to_string(s.Radius));
    }
    return out;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"50/7", "70/7"}));
  e.SetSecDSCurveIndex(0);
  e.SecDSCurCurve()->NoiseData.GetItem(0)->Noise = 100;
  EXPECT_EQ(texts(), (std::vector<std::string>{"50/9", "100/9"}));
  // the detailed chart rings the shown set's curves of every type
  const TChartOverlay detail = f.Charts.PrintOverlay(TPrintChartKind::Detail, TChartId::Pres,
                                                     f.Charts.Chart(TChartId::Pres), Fixed());
  EXPECT_EQ(detail.SoundLabels.size(), static_cast<size_t>(e.CurveCount()));
}

// --- Curve and area labels --------------------------------------------------------------

// The topmost curve series of the detailed chart (no other curve between it and a
// caption above it), made green; the pressure chart's axes reach 2000 m³/h and 600 Pa.
TChartSeries& GreenCurve(TChartsOnFan& f) {
  TChart& pres = f.Charts.Chart(TChartId::Pres);
  pres.Bottom.Maximum = 2000, pres.Left.Maximum = 600;
  TChartSeries* top = nullptr;
  for (TChartSeries& s : pres.Series)
    if (s.Tag < kTagParabola && !s.Points.empty() &&
        (top == nullptr || s.MaxYValue() > top->MaxYValue()))
      top = &s;
  if (top == nullptr) throw std::runtime_error("no curve series");
  top->Color = kGreen;
  return *top;
}

TEST(PrintChartLabels, StoredPositionPlacesTheLabelAndRpmIsPrintedInTheLanguage) {
  TChartsOnFan f("WAX 250-4E");
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  TChartSeries& curve = GreenCurve(f);
  curve.LegendTitle = "1450 U/min";
  curve.Title = "1200;80";  // just above the curve (a stored place off it reads as no curve's)
  TPrintChartContext english = Fixed();
  english.LangID = 1033;
  const TChartOverlay o = f.Charts.PrintOverlay(TPrintChartKind::Detail, TChartId::Pres,
                                                f.Charts.Chart(TChartId::Pres), english);
  const auto label = std::find_if(o.CurveLabels.begin(), o.CurveLabels.end(),
                                  [](const TCurveLabel& l) { return l.Color == kGreen; });
  ASSERT_NE(label, o.CurveLabels.end());
  EXPECT_EQ(label->Text, "1450 " + TranslateTextTo("U/min", 1033));
  EXPECT_EQ(label->Text, "1450 rpm");
  EXPECT_DOUBLE_EQ(label->At.X, 1200);
  EXPECT_DOUBLE_EQ(label->At.Y, 80);
  EXPECT_EQ(o.LabelFontSize, 12);

  // drawn: the label's ink right below (1200, 80), gone when the label stands elsewhere
  auto ink = [&] {
    const TPrinted p =
        Print(f.Charts, TPrintChartKind::Detail, TChartId::Pres, english, {{1200, 80}});
    return Count(p.Image, QRect(p.Pixels[0].toPoint(), QSize(70, 18)), Green);
  };
  const int there = ink();
  curve.Title.clear();
  EXPECT_GT(there, ink() + 20);
}

TEST(PrintChartLabels, LabelWithoutPositionStartsAtTheLeftEndOfALogarithmicAxis) {
  TChartsOnFan f("WAX 250-4E");
  TChartSeries& curve = GreenCurve(f);
  curve.Title.clear();
  const TChart shown =
      PrintChartModel(f.Charts.Chart(TChartId::Pres), TPrintChartKind::Detail, true, true);
  ASSERT_TRUE(shown.Bottom.Logarithmic);
  const TChartOverlay o =
      f.Charts.PrintOverlay(TPrintChartKind::Detail, TChartId::Pres, shown, Fixed());
  const auto label = std::find_if(o.CurveLabels.begin(), o.CurveLabels.end(),
                                  [](const TCurveLabel& l) { return l.Color == kGreen; });
  ASSERT_NE(label, o.CurveLabels.end());
  EXPECT_DOUBLE_EQ(label->At.X, shown.Bottom.Minimum);
  EXPECT_DOUBLE_EQ(label->At.Y, curve.MaxYValue());
  EXPECT_EQ(label->PixelDown, 5);

  auto print = [&] {
    return Print(f.Charts, TPrintChartKind::Detail, TChartId::Pres, Fixed(), {label->At}, true);
  };
  const std::string legend = curve.LegendTitle;
  TPrinted p = print();
  const QPointF at = p.Pixels[0];
  ASSERT_TRUE(std::isfinite(at.x()) && std::isfinite(at.y()));
  EXPECT_TRUE(p.Plot.adjusted(-1, -1, 1, 1).contains(at)) << at.x() << "," << at.y();
  // the caption drawn in the plot (beside its curve, which starts right of the axis's
  // left end with the system curve between: not at that end)
  const QRect box = p.Plot.toAlignedRect();
  const int with = Count(p.Image, box, Green);
  curve.LegendTitle.clear();
  p = print();
  EXPECT_GT(with, Count(p.Image, box, Green) + 10) << legend;
}

struct TAreaCase {
  const char* What;
  bool ShowErP, ShowEta;
  std::vector<std::string> Labels;
};

class PrintChartAreaLabels : public ::testing::TestWithParam<TAreaCase> {};

// An ErP area, an efficiency area and a plain one, each with a label.
void AddLabelledAreas(TZephra& e, int style) {
  TDefAreas& areas = *e.DefinedAreas;
  areas.ClearData();
  for (const char* typ : {"ErP", "Eta", ""}) {
    TDefArea& a = areas.AddItem();
    a.Variante = "FIELD";
    a.FieldTyp = typ;
    a.FieldLabel = std::string("area ") + (*typ ? typ : "plain");
    a.LabelVol = 300, a.LabelDP = 100;
    a.LabelSize = 14;
    a.LabelColor = kGreen;
    a.LabelStyle = style;
  }
}

TEST_P(PrintChartAreaLabels, ShownByTheSwitches) {
  const TAreaCase& c = GetParam();
  TChartsOnFan f("WAX 250-4E");
  AddLabelledAreas(f.Engine, 0);
  f.Charts.Settings.Show_ErP = c.ShowErP;
  f.Charts.Settings.Show_ErPAll = true;
  f.Charts.Settings.ShowEtaFields = c.ShowEta;
  for (TPrintChartKind kind : {TPrintChartKind::Compact, TPrintChartKind::Detail}) {
    std::vector<std::string> labels;
    for (const TAreaLabel& l :
         f.Charts.PrintOverlay(kind, TChartId::Pres, f.Charts.Chart(TChartId::Pres), Fixed())
             .AreaLabels)
      labels.push_back(l.Text);
    EXPECT_EQ(labels, c.Labels) << static_cast<int>(kind);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, PrintChartAreaLabels,
    ::testing::Values(TAreaCase{"none", false, false, {}},
                      TAreaCase{"efficiency only", false, true, {"area Eta", "area plain"}},
                      TAreaCase{"ErP only", true, false, {"area ErP", "area plain"}},
                      TAreaCase{"both", true, true, {"area ErP", "area Eta", "area plain"}}),
    [](const auto& info) { return zephra::test::CaseName(info.param.What); });

TEST(PrintChartLabels, AreaLabelStyleFiveIsBoldAndUnderlined) {
  TChartsOnFan f("WAX 250-4E");
  f.Charts.Settings.ShowEtaFields = true;
  f.Charts.Chart(TChartId::Pres).Bottom.Maximum = 2000;
  f.Charts.Chart(TChartId::Pres).Left.Maximum = 600;
  auto ink = [&](int style) {
    AddLabelledAreas(f.Engine, style);
    const TPrinted p =
        Print(f.Charts, TPrintChartKind::Compact, TChartId::Pres, Fixed(), {{300, 100}});
    return Count(p.Image, QRect(p.Pixels[0].toPoint(), QSize(200, 30)), Green);
  };
  const int plain = ink(0), bold = ink(1), underlined = ink(4), both = ink(5);
  ASSERT_GT(plain, 50);
  EXPECT_GT(bold, plain + 20);
  EXPECT_GT(underlined, plain + 20);
  EXPECT_GT(both, std::max(bold, underlined) + 20);
}

// A curve never shows one sound value twice in a row: BOXE 160-EC's sound points 3 and 4
// (85.5 and 85.9 dB(A) at its top speed) give one ring each curve, on the screen and in
// the detailed data sheet's chart.
TEST(SoundRings, OneValueOnceAlongACurve) {
  TChartsOnFan f("BOXE 160-EC");
  const auto once = [](const TChartOverlay& o, const char* where) {
    ASSERT_FALSE(o.SoundLabels.empty()) << where;
    for (std::size_t i = 1; i < o.SoundLabels.size(); ++i) {
      const TSoundLabel& a = o.SoundLabels[i - 1];
      const TSoundLabel& b = o.SoundLabels[i];
      EXPECT_FALSE(a.Color == b.Color && a.Text == b.Text)
          << where << ": " << b.Text << " twice, at " << a.At.X << " and " << b.At.X;
    }
  };
  once(f.Charts.Overlay(TChartId::Pres), "screen");
  once(f.Charts.PrintOverlay(TPrintChartKind::Detail, TChartId::Pres,
                             f.Charts.Chart(TChartId::Pres), TPrintChartContext{}),
       "detailed print");
}

}  // namespace
}  // namespace zephra::viewer
