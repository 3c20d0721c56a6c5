// The curve page's Qt charts offscreen: clicks, keys and moves on the pressure chart,
// the painted layers (probed by pixel), vector output and the behaviour of Qt's
// logarithmic axis that the charts work around.

#include "viewer/ui/curves/chart_widgets.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/ui/drawing.h"
#include "engine/def_areas.h"
#include "engine/kv_curve.h"
#include "engine/zephra.h"
#include "tests/support/curve_captions_fixture.h"
#include "tests/support/fan_charts_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/zephra_test_access.h"
#include "viewer/ui/curves/chart_events.h"

namespace zephra::viewer {
namespace {

using test::TRecordingHost;

// The page on a sample fan, shown offscreen, curves drawn, point free.
struct TPageOnFan {
  explicit TPageOnFan(const std::string& vtyp, const std::string& freq = "50Hz", int motor = 0,
                      TUnitSystem unit = usMetric)
      : Setup(test::SampleCatalogueFolder()), Engine(Setup.Engine) {
    Engine.SetUnitSystem(unit);
    Page = std::make_unique<TFanCurvePage>(Engine, Host);
    Host.Charts = &Page->Charts();
    Load(vtyp, freq, motor);
    Page->resize(1100, 760);
    Page->show();
    zephra::test::SettleEvents();
  }
  // A fan loaded into the page, its first variant selected, curves drawn, its point free at
  // 40 % of the airflow axis and 30 % of the pressure axis.
  void Load(const std::string& vtyp, const std::string& freq, int motor) {
    Engine.LoadData(vtyp, freq, motor);
    EXPECT_TRUE(Engine.DataLoaded()) << vtyp;
    Engine.SetVarIndex(0);
    Page->Charts().DrawCurves();
    const TChart& pres = Page->Charts().Chart(TChartId::Pres);
    Engine.SetOPVol(pres.Bottom.Maximum * 0.4);
    Engine.SetOPdp(pres.Left.Maximum * 0.3);
    Page->Charts().CalcOP();
    Page->RefreshAll();
  }
  TFanChartView& Pres() { return Page->ChartView(TChartId::Pres); }
  // The view pixel of axis values on the pressure chart.
  QPoint Pixel(TChartPoint v) {
    TFanChart& c = Pres().Chart();
    return Pres().mapFromScene(c.mapToScene(c.ToPosition(v)));
  }
  QColor ColorAt(QPoint p) { return Pres().grab().toImage().pixelColor(p); }

  zephra::test::TSearchSetup Setup;
  TZephra& Engine;
  TRecordingHost Host;
  std::unique_ptr<TFanCurvePage> Page;
};

TEST(FanChartView, LeftClickFixesThePointAtThreeDigitsAndTheNextFreesIt) {
  TPageOnFan f("WAX 250-4E");
  const TChart& pres = f.Page->Charts().Chart(TChartId::Pres);
  const QPoint at = f.Pixel({pres.Bottom.Maximum * 0.37, pres.Left.Maximum * 0.41});
  QTest::mouseClick(f.Pres().viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(f.Page->Charts().Arretiert);
  EXPECT_EQ(f.Host.SetOPPoints, 1);
  for (double v : {f.Engine.OPVol(), f.Engine.OPdp()})
    EXPECT_DOUBLE_EQ(v, RoundSignificant(3, 0, v));
  EXPECT_NEAR(f.Engine.OPVol(), pres.Bottom.Maximum * 0.37, pres.Bottom.Maximum * 0.01);
  // fixed: the system curve is fuchsia
  EXPECT_EQ(pres.FindTag(kTagSystemCurve)->Color, 0xFF00FF);
  QTest::mouseClick(f.Pres().viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(f.Page->Charts().Arretiert);
}

TEST(FanChartView, ShiftAndCtrlSlideTheFixedPointAndRightClickChangesUnits) {
  TPageOnFan f("WAX 250-4E");
  TFanViewCharts& charts = f.Page->Charts();
  charts.Arretiert = true;
  charts.CalcOP();
  const double k = f.Engine.MainOP().AnlParabel;
  const TChart& pres = charts.Chart(TChartId::Pres);
  QWidget* vp = f.Pres().viewport();
  f.Pres().setFocus();
  QTest::keyPress(&f.Pres(), Qt::Key_Control, Qt::ControlModifier);
  ASSERT_TRUE(charts.MoveOnBPAnlage);
  // the point follows once the pointer rests
  double before = f.Engine.OPVol();
  QTest::mouseMove(vp, f.Pixel({pres.Bottom.Maximum * 0.3, pres.Left.Maximum * 0.8}));
  zephra::test::WaitUntil([&] { return f.Engine.OPVol() != before; });
  const double q = f.Engine.OPVol();
  EXPECT_NEAR(f.Engine.OPdp(), RoundSignificant(3, 0, q * q * k), 1e-9);
  QTest::keyRelease(&f.Pres(), Qt::Key_Control);
  EXPECT_FALSE(charts.MoveOnBPAnlage);
  QTest::keyPress(&f.Pres(), Qt::Key_Shift, Qt::ShiftModifier);
  ASSERT_TRUE(charts.MoveOnBPLine);
  before = f.Engine.OPVol();
  QTest::mouseMove(vp, f.Pixel({pres.Bottom.Maximum * 0.5, pres.Left.Maximum * 0.2}));
  zephra::test::WaitUntil([&] { return f.Engine.OPVol() != before; });
  // on the point's own curve: its pressure at the new airflow
  f.Engine.SetCurveIndex(-1);
  TKvCurve* own = f.Engine.CurCurve();
  ASSERT_TRUE(own);
  own->CalcIntersectionData(f.Engine.OPVol(), f.Engine.OPdp());
  EXPECT_TRUE(own->HasIntersection);
  EXPECT_NEAR(own->IntersectionData.dp, f.Engine.OPdp(), f.Engine.OPdp() * 0.02);
  QTest::keyRelease(&f.Pres(), Qt::Key_Shift);
  // right click: the scripted dialog switches to l/s
  f.Host.Dialog.UnitSys = uslsPA;
  f.Host.Dialog.Airflow = "250";
  f.Host.Dialog.Pressure = "60";
  QTest::mouseClick(vp, Qt::RightButton, {}, f.Pixel({10, 10}));
  EXPECT_EQ(f.Host.Units, std::vector<int>{2});
  EXPECT_DOUBLE_EQ(f.Engine.OPVol(), 250);
  EXPECT_TRUE(charts.Arretiert);
}

TEST(FanChartView, ThousandPreviewMovesAddNoItems) {
  TPageOnFan f("WAX 250-4E");
  QGraphicsScene* scene = f.Pres().scene();
  const auto before = scene->items().size();
  const TChart& pres = f.Page->Charts().Chart(TChartId::Pres);
  for (int i = 0; i < 1000; ++i) {
    const double share = 0.1 + 0.0006 * i;
    f.Page->Charts().MouseMove(i, i, {pres.Bottom.Maximum * share, pres.Left.Maximum * share});
    f.Page->Charts().TimerMouseMoveTimer();
    f.Page->RefreshAll();
  }
  EXPECT_EQ(scene->items().size(), before);
}

// Each refresh hands only the changed series (and sound rows) to Qt; after previews, a
// fixed point (new colour, the point's spectra) and a redraw of the curves every Qt
// line still shows its model series and the sound table its rows.
TEST(FanChartView, EveryLineShowsItsModelSeriesAfterPreviewsAndRedraws) {
  TPageOnFan f("WAX 250-4E");
  TFanViewCharts& charts = f.Page->Charts();
  const TChart& pres = charts.Chart(TChartId::Pres);
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    for (TChartId id : kViewCharts) {
      const TChart& m = charts.Chart(id);
      const QList<QAbstractSeries*> lines = f.Page->ChartView(id).chart()->series();
      ASSERT_EQ(lines.size(), static_cast<qsizetype>(m.Series.size()) + 1) << ChartName(id);
      for (size_t i = 0; i < m.Series.size(); ++i) {
        auto* line = qobject_cast<QLineSeries*>(lines[static_cast<qsizetype>(i) + 1]);
        ASSERT_TRUE(line);
        const std::vector<TChartPoint>& want = m.Series[i].Points;
        ASSERT_EQ(line->count(), static_cast<qsizetype>(want.size())) << ChartName(id) << " " << i;
        for (size_t k = 0; k < want.size(); ++k)
          EXPECT_EQ(line->at(static_cast<qsizetype>(k)), QPointF(want[k].X, want[k].Y));
        if (m.Series[i].Color != kNoColor) {
          EXPECT_EQ(line->pen().color(), ui::ColorFromBgr(m.Series[i].Color))
              << ChartName(id) << " " << i;
        }
      }
    }
    const std::vector<TSoundRow>& rows = charts.SoundRows();
    QTableWidget& table = f.Page->SoundTable();
    ASSERT_EQ(table.rowCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < table.rowCount(); ++r)
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
        EXPECT_EQ(table.item(r, c)->text().toStdString(), rows[r][c]);
    const char* octaves[] = {"Chart_OctaveIN", "Chart_OctaveOUT", "Chart_OctaveCAS"};
    for (int side = 0; side < 3; ++side) {
      auto* view = f.Page->findChild<QChartView*>(octaves[side]);
      ASSERT_TRUE(view);
      auto* bars = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
      ASSERT_TRUE(bars);
      const QBarSet* set = bars->barSets().value(0);
      ASSERT_TRUE(set);
      ASSERT_EQ(set->count(), charts.f63HzFound ? 10 : 9);
      for (const TOctaveBar& b : charts.OctaveCharts()[side].Bars)
        EXPECT_EQ(set->at(b.X), b.Value) << octaves[side] << " " << b.X;
    }
  };
  for (int i = 0; i < 3; ++i) {
    const double share = 0.2 + 0.1 * i;
    charts.MouseMove(i, i, {pres.Bottom.Maximum * share, pres.Left.Maximum * share});
    charts.TimerMouseMoveTimer();
    f.Page->RefreshAll();
  }
  check("previews");
  charts.Arretiert = true;
  charts.CalcOP();
  f.Page->RefreshAll();
  check("fixed point");
  charts.FixedVoltage = !charts.FixedVoltage;
  charts.DrawCurves();
  charts.CalcOP();
  f.Page->RefreshAll();
  check("curves drawn again");
}

TEST(FanChartView, AreasLieUnderTheCurvesOnLinearAndLogarithmicAxes) {
  for (bool log : {false, true}) {
    TPageOnFan f("WAX 250-4E");
    TFanViewCharts& charts = f.Page->Charts();
    TChart& pres = charts.Chart(TChartId::Pres);
    // an INC area over the middle of the chart, an empty-definition area beside it
    TDefAreas& areas = *f.Engine.DefinedAreas;
    areas.ClearData();
    const double xm = pres.Bottom.Maximum, ym = pres.Left.Maximum;
    if (log) {
      for (TChartAxis* a : {&pres.Bottom, &pres.Left}) {
        a->Logarithmic = true;
        a->Minimum = a->Maximum / 100;
      }
    }
    f.Page->RefreshAll();
    const QPoint probe = f.Pixel({xm * 0.87, ym * 0.83});
    const QColor plain = f.ColorAt(probe);
    TDefArea& inc = areas.AddItem();
    inc.Variante = "FIELD", inc.Definition = "INC";
    inc.Points = {{xm * 0.05, ym * 0.05},
                  {xm * 0.95, ym * 0.05},
                  {xm * 0.95, ym * 0.95},
                  {xm * 0.05, ym * 0.95}};
    f.Page->RefreshAll();
    // a curve point inside the area keeps the curve's colour on top
    const TChartSeries* curve = nullptr;
    for (const TChartSeries& s : pres.Series)
      if (s.Tag < kTagParabola && s.Points.size() > 4) curve = &s;
    ASSERT_TRUE(curve);
    const TChartPoint mid = curve->Points[curve->Points.size() / 2];
    const QImage image = f.Pres().grab().toImage();
    const QPoint onCurve = f.Pixel(mid);
    bool curveColour = false;
    const QColor want = ui::ColorFromBgr(curve->Color);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const QColor c = image.pixelColor(onCurve + QPoint(dx, dy));
        curveColour |= std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                           std::abs(c.blue() - want.blue()) <
                       60;
      }
    EXPECT_TRUE(curveColour) << "log " << log;
    // inside the area, away from curves: the area's colour $CDFFCD
    const QColor inside = image.pixelColor(probe);
    EXPECT_EQ(inside, QColor(0xCD, 0xFF, 0xCD)) << "log " << log;
    // an empty definition: outline only
    inc.Definition = "";
    f.Page->RefreshAll();
    EXPECT_EQ(f.ColorAt(probe), plain) << "log " << log;
  }
}

TEST(FanChartView, ChartStaysVectorInSvg) {
  TPageOnFan f("WAX 250-4E");
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(900, 560));
  svg.setViewBox(QRect(0, 0, 900, 560));
  {
    QPainter p(&svg);
    f.Pres().scene()->render(&p, QRectF(0, 0, 900, 560), f.Pres().chart()->geometry());
  }
  const QByteArray text = buffer.data();
  EXPECT_FALSE(text.contains("<image"));
  EXPECT_TRUE(text.contains("<path") || text.contains("<polyline"));
  EXPECT_TRUE(text.contains("pfs ["));  // the axis title stays text
}

TEST(FanChartView, ChartStaysVectorInPdf) {
  TPageOnFan f("WAX 250-4E");
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    QPainter p(&pdf);
    f.Pres().scene()->render(&p, QRectF(0, 0, 900, 560), f.Pres().chart()->geometry());
  }
  EXPECT_FALSE(buffer.data().contains("/Subtype /Image"));
  EXPECT_TRUE(buffer.data().contains("/Font"));
}

TEST(FanChartView, LogarithmicFanDrawsEveryCurveOnLogAxes) {
  TPageOnFan f("WAX 250-4E");
  TZephraTestAccess(f.Engine).LogScale() = true;
  TFanViewCharts& charts = f.Page->Charts();
  charts.DrawCurves();
  f.Page->RefreshAll();
  const TChart& pres = charts.Chart(TChartId::Pres);
  EXPECT_TRUE(pres.Bottom.Logarithmic && pres.Left.Logarithmic);
  EXPECT_GT(pres.Bottom.Minimum, 0);
  EXPECT_GT(pres.Left.Minimum, 0);
  QChart* chart = f.Pres().chart();
  ASSERT_FALSE(chart->axes(Qt::Horizontal).isEmpty());
  EXPECT_TRUE(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Horizontal).first()));
  // every curve keeps its line: the points at or below 0 stay out of the Qt series only
  const QList<QAbstractSeries*> lines = chart->series();
  for (size_t i = 0; i < pres.Series.size(); ++i) {
    if (pres.Series[i].Tag >= kTagParabola || pres.Series[i].Points.empty()) continue;
    auto* line = qobject_cast<QLineSeries*>(lines[static_cast<qsizetype>(i) + 1]);
    ASSERT_TRUE(line);
    EXPECT_GT(line->count(), 1) << pres.Series[i].LegendTitle;
  }
}

struct CaptionUnitCase {
  const char* name;
  const char* vTyp;
  TUnitSystem unit;
  int fans;
};

class SpeedCaptionsInEveryUnit : public ::testing::TestWithParam<CaptionUnitCase> {};

// The speed captions keep their gap in every unit system, as the fan view shows them at
// its least size and at a common one.
TEST_P(SpeedCaptionsInEveryUnit, KeepTheirGap) {
  const CaptionUnitCase& c = GetParam();
  TPageOnFan f(c.vTyp, "50Hz", 0, c.unit);
  if (c.fans > 1) {
    f.Engine.SetFanCount(c.fans);
    f.Page->Charts().DrawCurves();
    f.Page->Charts().CalcOP();
    f.Page->RefreshAll();
  }
  for (const QSize size : {f.Page->minimumSizeHint(), QSize(1100, 760)}) {
    f.Page->resize(size);
    zephra::test::SettleEvents();
    TFanChart& chart = f.Pres().Chart();
    const std::vector<TFanChart::TPlacedCaption> placed =
        chart.PlaceCaptions(f.Page->Charts().Overlay(TChartId::Pres));
    ASSERT_GE(placed.size(), 3u) << c.vTyp;
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(placed[i]
                         .Box.adjusted(-kCaptionGap, -kCaptionGap, kCaptionGap, kCaptionGap)
                         .intersects(placed[j].Box))
            << c.vTyp << " at " << size.width() << " x " << size.height() << ": \""
            << placed[i].Text.toStdString() << "\" and \"" << placed[j].Text.toStdString()
            << "\" closer than the gap";
  }
}

INSTANTIATE_TEST_SUITE_P(Units, SpeedCaptionsInEveryUnit,
                         ::testing::Values(CaptionUnitCase{"XRC12_m3h", "XRC 250-EC", usMetric, 12},
                                           CaptionUnitCase{"XRC12_ls", "XRC 250-EC", uslsPA, 12},
                                           CaptionUnitCase{"XRC_cfm", "XRC 250-EC", usImperial, 1},
                                           CaptionUnitCase{"KRDE_ls", "KRDE 200-EC", uslsPA, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts Qt lays out in a chart (axis numbers and titles), each as shown.
std::vector<std::string> ChartTexts(QGraphicsItem& item) {
  std::vector<std::string> texts;
  for (QGraphicsItem* child : item.childItems()) {
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(child); text && text->isVisible())
      texts.push_back(text->toPlainText().toStdString());
    for (const std::string& t : ChartTexts(*child)) texts.push_back(t);
  }
  return texts;
}

// At the fan view's least size the side charts keep their axis numbers and titles whole,
// and the turned title a readable type size (the column scrolls rather than squeeze them).
TEST(FanChartView, SideChartsStayReadableAtTheLeastSize) {
  for (const char* vTyp : {"BOXE 160-EC", "KRDE 200-EC"}) {
    TPageOnFan f(vTyp);
    f.Page->ArrangeColumn({true, {cpStatEta, cpPower, cpNoise}});
    f.Page->resize(f.Page->minimumSizeHint());
    zephra::test::SettleEvents();
    for (TChartId id : {TChartId::StatEta, TChartId::Power, TChartId::Noise}) {
      TFanChartView& view = f.Page->ChartView(id);
      view.grab();  // paints the turned title
      const std::vector<std::string> texts = ChartTexts(*view.chart());
      EXPECT_FALSE(texts.empty()) << vTyp;
      for (const std::string& text : texts)
        EXPECT_EQ(text.find("..."), std::string::npos) << vTyp << ": \"" << text << "\" cut";
      const QVariantList title = view.chart()->property(ui::kAxisTitleProperty).toList();
      ASSERT_GE(title.size(), 2) << vTyp;
      EXPECT_FALSE(view.chart()->property(ui::kElidesProperty).toBool()) << vTyp;
      // one point smaller at most: three charts share the column's height at the default size
      EXPECT_GE(title[1].value<QFont>().pointSize(), f.Page->Charts().Overlay(id).TitleFontSize - 1)
          << vTyp << ": \"" << title[0].toString().toStdString() << "\" shrunk";
    }
  }
}

// A unit system, a fan count and a program language of the fan view; with a type, that
// fan alone with its point fixed where it was reported (also at a common size), else every
// fan of the sample catalogue.
struct CaptionViewCase {
  const char* Name;
  TUnitSystem Unit;
  int Fans;
  int Language;
  const char* Type = nullptr;
  int Motor = 0;
  TChartPoint Point = {};  // in m3/h and Pa
};
void PrintTo(const CaptionViewCase& c, std::ostream* os) { *os << c.Name; }

class SpeedCaptionsOfEverySampleFan : public ::testing::TestWithParam<CaptionViewCase> {
 protected:
  void TearDown() override { ResetGlobals(); }
  // The types with curves of their own (a type table row may name a type that is only
  // loaded through another), found once for every case.
  static const std::vector<zephra::test::TSampleType>& Types() {
    static const std::vector<zephra::test::TSampleType> types = [] {
      std::vector<zephra::test::TSampleType> loaded;
      zephra::test::TSearchSetup setup(zephra::test::SampleCatalogueFolder());
      for (const zephra::test::TSampleType& t : zephra::test::SampleCatalogueTypes(setup.Engine)) {
        setup.Engine.LoadData(t.vTyp, t.Frequenz, t.MotorID);
        if (setup.Engine.DataLoaded()) loaded.push_back(t);
      }
      return loaded;
    }();
    return types;
  }
};

// The fan view's pressure chart with its point fixed in its field, the fields with their
// labels and the partial-load points shown (marks to keep clear of), at its least size (as
// in the fan view at 1280 x 800, where the curves lie closest): every speed curve shows its
// caption, beside its own curve, on it, or joined to it by a leader, none over a sound ring
// or reading as another line's (CaptionFaults).
TEST_P(SpeedCaptionsOfEverySampleFan, EveryCaptionShownAsItsOwnCurves) {
  const CaptionViewCase& view = GetParam();
  std::optional<zephra::test::SampleTranslations> translations;
  if (view.Language != 1033) {
    translations.emplace();
    Globals().AppLanguage->SetLangID(view.Language);
  }
  std::vector<zephra::test::TSampleType> types;
  if (view.Type != nullptr)
    types.push_back({view.Type, "50Hz", view.Motor});
  else
    types = Types();
  ASSERT_FALSE(types.empty());
  // one page for every fan, laid out at its least size once (as in the fan view at
  // 1280 x 800, where the curves lie closest); a reported view also at a common size
  TPageOnFan f(types.front().vTyp, types.front().Frequenz, types.front().MotorID, view.Unit);
  TFanViewCharts& charts = f.Page->Charts();
  charts.Settings.ShowEtaFields = charts.Settings.Show_ErP = charts.Settings.Show_ErPAll = true;
  charts.ShowOPsInField = true;
  std::vector<QSize> sizes{f.Page->minimumSizeHint()};
  if (view.Type != nullptr) sizes.emplace_back(1100, 760);
  f.Page->resize(sizes.front());
  int captions = 0;
  for (const zephra::test::TSampleType& t : types) {
    f.Load(t.vTyp, t.Frequenz, t.MotorID);
    if (view.Fans > 1) {
      f.Engine.SetFanCount(view.Fans);
      charts.DrawCurves();
    }
    charts.Arretiert = true;
    if (view.Type != nullptr) {
      // the reported point, in the units shown
      f.Engine.SetOPVol(f.Engine.VolFromM3h(view.Point.X));
      f.Engine.SetOPdp(f.Engine.PresFromPa(view.Point.Y));
    }
    charts.CalcOP();
    f.Page->RefreshAll();
    for (const QSize size : sizes) {
      f.Page->resize(size);
      zephra::test::SettleEvents();
      TFanChart& chart = f.Pres().Chart();
      const TChartOverlay overlay = charts.Overlay(TChartId::Pres);
      for (const std::string& fault : test::CaptionFaults(chart, overlay))
        ADD_FAILURE() << t.vTyp << " " << t.Frequenz << " at " << size.width() << " x "
                      << size.height() << ": " << fault;
      captions +=
          static_cast<int>(std::count_if(overlay.CurveLabels.begin(), overlay.CurveLabels.end(),
                                         [](const TCurveLabel& l) { return !l.Text.empty(); }));
    }
  }
  EXPECT_GT(captions, static_cast<int>(types.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Views, SpeedCaptionsOfEverySampleFan,
    ::testing::Values(CaptionViewCase{"m3h_one_fan_English", usMetric, 1, 1033},
                      CaptionViewCase{"m3h_two_fans_German", usMetric, 2, 1031},
                      CaptionViewCase{"cfm_one_fan_German", usImperial, 1, 1031},
                      CaptionViewCase{"cfm_two_fans_German", usImperial, 2, 1031},
                      // as reported: RBR 400 with its point at 3972 m3/h and 805 Pa (a
                      // caption stood on a plate beside the system curve), ANX 355-EC at
                      // 3000 m3/h and 250 Pa ("1000 U/min" left out)
                      CaptionViewCase{"RBR400_m3h", usMetric, 1, 1031, "RBR 400", 3, {3972, 805}},
                      CaptionViewCase{"RBR400_cfm", usImperial, 1, 1031, "RBR 400", 3, {3972, 805}},
                      CaptionViewCase{"RBR400_ls", uslsPA, 1, 1031, "RBR 400", 3, {3972, 805}},
                      CaptionViewCase{
                          "ANX355_m3h", usMetric, 1, 1031, "ANX 355-EC", 0, {3000, 250}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The operating point set onto a sound ring's point: that ring is left out, and no ring
// drawn (its ellipse and its value) is crossed by the marker's lines or lies on the dot
// of the point.
struct RingFanCase {
  const char* Name;
  const char* Type;
  int Motor;
};

class SoundRingsTest : public ::testing::TestWithParam<RingFanCase> {};

TEST_P(SoundRingsTest, KeepClearOfTheOperatingPoint) {
  const char* type = GetParam().Type;
  TPageOnFan f(type, "50Hz", GetParam().Motor);
  TFanViewCharts& charts = f.Page->Charts();
  TFanChart& chart = f.Pres().Chart();
  const std::vector<TSoundLabel> all = charts.Overlay(TChartId::Pres).SoundLabels;
  ASSERT_GT(all.size(), 2u) << type;
  const TSoundLabel& under = all[all.size() / 2];
  f.Engine.SetOPVol(under.At.X);
  f.Engine.SetOPdp(under.At.Y);
  charts.Arretiert = true;  // the point set (a belt-driven fan shows only a fixed one)
  charts.CalcOP();
  f.Page->RefreshAll();
  zephra::test::SettleEvents();
  const TChartOverlay overlay = charts.Overlay(TChartId::Pres);
  const std::vector<TSoundLabel> shown = chart.ShownRings(overlay);
  EXPECT_LT(shown.size(), overlay.SoundLabels.size());
  const QFontMetricsF values(QFont("Segoe UI", overlay.Rings.FontSize));
  for (const TSoundLabel& s : shown) {
    EXPECT_FALSE(s.At.X == under.At.X && s.At.Y == under.At.Y) << s.Text;
    const QPointF at = chart.ToPosition(s.At);
    const QRectF value(std::lround(at.x()) - overlay.Rings.LongDx,
                       std::lround(at.y()) - overlay.Rings.Dy,
                       values.horizontalAdvance(QString::fromStdString(s.Text)), values.height());
    const QRectF box = chart.RingBox(s, overlay.Rings).united(value);
    for (const TChartMarker& m : overlay.Markers)
      for (const QLineF& l : ui::ChartMarkerLines(chart, m.At.X, m.At.Y, m.Size)) {
        QPainterPath path(l.p1());
        path.lineTo(l.p2());
        QPainterPathStroker pen;
        pen.setWidth(1);
        EXPECT_FALSE(pen.createStroke(path).intersects(box))
            << type << ": the marker through ring " << s.Text;
      }
    for (const TChartDot& d : overlay.Dots)
      EXPECT_FALSE(box.contains(chart.ToPosition(d.At)))
          << type << ": ring " << s.Text << " on the point";
  }
}

INSTANTIATE_TEST_SUITE_P(Fans, SoundRingsTest,
                         ::testing::Values(RingFanCase{"BeltDriven", "RBR 400", 3},
                                           RingFanCase{"EC", "PLG 400-EC", 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A caption with no place beside or on its curve (the belt-driven fan at its least size,
// its 1200 curve's room taken by rings and the system curve) is drawn where it was placed,
// its leader a line in the caption's colour from its curve to the caption.
TEST(FanChartView, CaptionOffItsCurveJoinedByALeaderInItsColour) {
  TPageOnFan f("RBR 400", "50Hz", 3);
  TFanViewCharts& charts = f.Page->Charts();
  f.Engine.SetOPVol(3972);
  f.Engine.SetOPdp(805);
  charts.Arretiert = true;
  charts.CalcOP();
  f.Page->RefreshAll();
  f.Page->resize(f.Page->minimumSizeHint());
  zephra::test::SettleEvents();
  TFanChart& chart = f.Pres().Chart();
  const std::vector<TFanChart::TPlacedCaption> placed =
      chart.PlaceCaptions(charts.Overlay(TChartId::Pres));
  const auto led =
      std::find_if(placed.begin(), placed.end(),
                   [](const TFanChart::TPlacedCaption& c) { return !c.Leader.isNull(); });
  ASSERT_NE(led, placed.end()) << "no caption by a leader";
  const QImage image = f.Pres().grab().toImage();
  const QColor color = ui::ColorFromBgr(led->Color);
  // the pixels along the leader (but its ends) in the caption's colour, anti-aliased: each
  // nearer to that colour than to the white of the plot
  const auto distance = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
  };
  for (const int percent : {30, 50, 70}) {
    const QPoint pixel =
        f.Pres().mapFromScene(chart.mapToScene(led->Leader.pointAt(percent / 100.0)));
    int nearest = std::numeric_limits<int>::max();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        nearest = std::min(nearest, distance(image.pixelColor(pixel + QPoint(dx, dy)), color));
    EXPECT_LT(nearest, distance(Qt::white, color) / 2)
        << led->Text.toStdString() << ": the leader at " << percent << " % not in its colour";
  }
}

// The places a chart keeps for its captions between redraws: with the operating point
// moved and the chart made smaller, the captions go where a new chart of that size puts
// them.
TEST(FanChartView, CaptionsAfterAMovedPointAndAResizeLieWhereANewChartPutsThem) {
  TPageOnFan f("PLG 400-EC");
  TFanViewCharts& charts = f.Page->Charts();
  TFanChart& chart = f.Pres().Chart();
  ASSERT_FALSE(chart.PlaceCaptions(charts.Overlay(TChartId::Pres)).empty());
  const TChart& pres = charts.Chart(TChartId::Pres);
  f.Engine.SetOPVol(pres.Bottom.Maximum * 0.6);
  f.Engine.SetOPdp(pres.Left.Maximum * 0.2);
  charts.CalcOP();
  f.Page->RefreshAll();
  f.Page->resize(f.Page->minimumSizeHint());
  zephra::test::SettleEvents();
  const TChartOverlay overlay = charts.Overlay(TChartId::Pres);
  TFanChartView fresh(charts, TChartId::Pres);
  fresh.resize(f.Pres().size());
  fresh.Chart().Refresh();
  fresh.show();
  zephra::test::SettleEvents();
  ASSERT_EQ(fresh.Chart().plotArea(), chart.plotArea());
  const auto kept = chart.PlaceCaptions(overlay), made = fresh.Chart().PlaceCaptions(overlay);
  ASSERT_EQ(kept.size(), made.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].Text, made[i].Text);
    EXPECT_EQ(kept[i].Box, made[i].Box) << kept[i].Text.toStdString();
  }
}

TEST(FanChartView, RefreshMessageRedrawsThePressureChart) {
  TPageOnFan f("WAX 250-4E");
  f.Page->Charts().Chart(TChartId::Pres).Series.push_back({});
  QCoreApplication::postEvent(f.Page.get(), new QEvent(kRefreshChartEvent));
  zephra::test::SettleEvents();
  // the new (empty) series has its line in the chart
  EXPECT_EQ(f.Pres().chart()->series().size(),
            static_cast<qsizetype>(f.Page->Charts().Chart(TChartId::Pres).Series.size()) + 1);
}

// What Qt's logarithmic axis does that the charts work around.
TEST(QtLogAxis, IgnoresAMinimumAtOrBelowZeroAndTicksOnlyAtPowersOfTen) {
  QLogValueAxis axis;
  axis.setBase(10);
  axis.setRange(10, 1000);
  axis.setMin(0);
  EXPECT_EQ(axis.min(), 10);
  axis.setMin(-5);
  EXPECT_EQ(axis.min(), 10);
  EXPECT_EQ(axis.tickCount(), 3);  // 10, 100, 1000
}

// A speed caption (60 x 15 at the start of its curve) beside the sound rings and the
// curves: it keeps its place when free, else moves to the nearest free place up or down
// inside the chart or along its own curve, with no other curve nearer to it than its own;
// with no place clear of rings and lines beside its own curve it is left out.
struct LabelPlaceCase {
  const char* Name;
  std::vector<QRectF> Taken;
  std::optional<QPointF> Expected;  // the caption's top left; none: left out
  std::vector<QPolygonF> Lines = {};
  QPolygonF Own = {};
};

// Lines up and down the whole room, 20 pixels apart: no caption is clear of them.
QPolygonF Comb() {
  QPolygonF comb;
  for (int x = 0; x <= 400; x += 40)
    comb << QPointF(x, 0) << QPointF(x, 300) << QPointF(x + 20, 300) << QPointF(x + 20, 0);
  return comb;
}

// Level lines every 16 pixels from 20 to 180 across the room: too close for a caption
// with its clearance anywhere between them.
std::vector<QPolygonF> Crowd() {
  std::vector<QPolygonF> crowd;
  for (int y = 20; y <= 180; y += 16) crowd.push_back(QPolygonF({QPointF(0, y), QPointF(400, y)}));
  return crowd;
}

// Where the cases along a curve come out (filled in below from a first run).
constexpr double AlongX = 235, AlongY = 211, CrossX = 45, CrossY = 106;

class FreeLabelPlaceTest : public ::testing::TestWithParam<LabelPlaceCase> {};

TEST_P(FreeLabelPlaceTest, KeepsClearOfRingsCaptionsAndLines) {
  const LabelPlaceCase& c = GetParam();
  const QRectF room(0, 0, 400, 300);
  const QRectF caption(50, 100, 60, 15);
  std::vector<QPolygonF> lines = c.Lines;
  if (!c.Own.isEmpty()) lines.push_back(c.Own);
  const std::optional<QRectF> place = FreeLabelPlace(caption, c.Taken, room, lines, c.Own);
  ASSERT_EQ(place.has_value(), c.Expected.has_value());
  if (!place) return;
  EXPECT_DOUBLE_EQ(place->left(), c.Expected->x());
  EXPECT_DOUBLE_EQ(place->top(), c.Expected->y());
  EXPECT_EQ(place->size(), caption.size());
  // whatever the place, no line comes near it
  const QRectF wide =
      place->adjusted(-kLineClearance, -kLineClearance, kLineClearance, kLineClearance);
  for (const QPolygonF& l : lines) {
    QPainterPath path;
    path.addPolygon(l);
    QPainterPathStroker pen;
    pen.setWidth(0.5);
    EXPECT_FALSE(pen.createStroke(path).intersects(wide)) << "a line through the caption";
  }
  // and no other curve runs between it and its own
  if (c.Own.isEmpty()) return;
  const double own = test::TSampledLine(c.Own).Distance(*place);
  for (const QPolygonF& l : c.Lines)
    EXPECT_GE(test::TSampledLine(l).Distance(*place) + 0.5, own)
        << "another curve nearer than its own";
}

INSTANTIATE_TEST_SUITE_P(
    Places, FreeLabelPlaceTest,
    ::testing::Values(
        LabelPlaceCase{"FreeKeepsItsPlace", {QRectF(200, 100, 20, 20)}, QPointF(50, 100)},
        // a ring over the caption's end: the caption goes below it, a gap away
        LabelPlaceCase{"UnderARing", {QRectF(100, 95, 20, 20)}, QPointF(50, 120)},
        // a caption already below: the caption goes above the ring
        LabelPlaceCase{"BetweenRingAndCaption",
                       {QRectF(100, 95, 20, 20), QRectF(50, 115, 60, 30)},
                       QPointF(50, 75)},
        // a caption placed just right of it, touching: the two would read as one text,
        // so it moves the gap away
        LabelPlaceCase{"BesideACaptionKeepsAGap", {QRectF(110, 100, 60, 15)}, QPointF(50, 120)},
        // no free place within reach: left out
        LabelPlaceCase{"NoRoomLeftOut", {QRectF(0, 0, 400, 300)}, std::nullopt},
        // a curve through the caption: the nearest place clear of it, below
        LabelPlaceCase{
            "OffACurve", {}, QPointF(50, 110), {QPolygonF({QPointF(0, 100), QPointF(400, 120)})}},
        // a curve beside it, its points outside the caption: it stays
        LabelPlaceCase{"CurveBesideKeepsItsPlace",
                       {},
                       QPointF(50, 100),
                       {QPolygonF({QPointF(0, 130), QPointF(400, 140)})}},
        // a line one pixel under the caption is as good as through it
        LabelPlaceCase{"LineTouchingMoves",
                       {},
                       QPointF(50, 95),
                       {QPolygonF({QPointF(0, 116), QPointF(400, 116)})}},
        // curves everywhere in reach: left out, not drawn over a line
        LabelPlaceCase{
            "CurvesEverywhereLeftOut", {QRectF(100, 95, 20, 20)}, std::nullopt, {Comb()}},
        // lines crowd the caption's place and all within reach up and down: it goes
        // beside its own curve, left of it, below the crowd where the curve leaves it and
        // nearer to its curve than to the crowd's last line
        LabelPlaceCase{"AlongItsOwnCurve",
                       {},
                       QPointF(AlongX, AlongY),
                       Crowd(),
                       QPolygonF({QPointF(0, 100), QPointF(300, 100), QPointF(300, 290)})},
        // two curves 20 pixels apart, the caption's own the lower one: free above both,
        // it goes below its own rather than beside the other
        LabelPlaceCase{"NotBesideTheNeighbour",
                       {},
                       QPointF(50, 153),
                       {QPolygonF({QPointF(0, 130), QPointF(400, 130)})},
                       QPolygonF({QPointF(0, 150), QPointF(400, 150)})},
        // another curve crossing between the caption's place and its curve
        LabelPlaceCase{"CurveCrossingBetween",
                       {},
                       QPointF(CrossX, CrossY),
                       {QPolygonF({QPointF(0, 60), QPointF(400, 200)})},
                       QPolygonF({QPointF(0, 130), QPointF(400, 130)})},
        // its curve between two others, too close on both sides: left out rather than
        // beside another curve
        LabelPlaceCase{"HemmedInLeftOut",
                       {},
                       std::nullopt,
                       {QPolygonF({QPointF(0, 140), QPointF(400, 140)}),
                        QPolygonF({QPointF(0, 160), QPointF(400, 160)})},
                       QPolygonF({QPointF(0, 150), QPointF(400, 150)})}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::viewer
