// The curve page inside the fan view: drawn when the view loads a fan, the point's
// values in the view's side panel, clicks and the refresh message through the view.

#include "viewer/ui/curves/curve_page_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "calc/model/data_change.h"
#include "calc/model/own_motor.h"
#include "calc/model/set_operating_point.h"
#include "calc/ui/pop_editor_form.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/pic_plenivo.h"
#include "viewer/ui/curves/chart_widgets.h"
#include "viewer/ui/drawing/pic_plenivo_form.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::test {
namespace {

using viewer::TChartId;

class FanViewCurvesTest : public ::testing::Test {
 protected:
  SampleViewsFixture views;
  ScriptedPrompts prompts;

  // ANX 355-EC shown in m³/h, opened with its point fixed at 2000 m³/h and 300 Pa (as
  // from a search) or without a point.
  void ShowAnx(viewer::TFormViewer& view, bool withPoint) {
    SetSelUnit(0);
    view.Request() = views.Request("ANX 355-EC");
    view.Request().Arretiert = withPoint;
    view.Request().LastOP = withPoint ? TdblPoint{2000, 300} : TdblPoint{};
    view.LoadFan(*view.Request().Fan);
    view.resize(1200, 800);
    view.show();
    SettleEvents();
  }
  // A fan of the sample catalogue with its point fixed, as a case names it.
  struct TFixedFan {
    const char* Name;
    const char* Type;
    int MotorID;  // -1: the type's
    TdblPoint Point;
  };
  // The fan opened with its point fixed, shown at 1200 x 800.
  void ShowFixed(viewer::TFormViewer& view, const TFixedFan& fan) {
    view.Request() = views.Request(fan.Type, fan.MotorID);
    view.Request().Arretiert = true;
    view.Request().LastOP = fan.Point;
    view.LoadFan(*view.Request().Fan);
    view.resize(1200, 800);
    view.show();
    SettleEvents();
  }
  // The pressure chart's pixel at the shares x and y of its axes' maxima.
  static QPoint ChartPixel(viewer::TFormViewer& view, double x, double y) {
    viewer::TFanChartView& chart = view.Curves().Page().ChartView(TChartId::Pres);
    const viewer::TChart& pres = view.Curves().Charts().Chart(TChartId::Pres);
    return chart.mapFromScene(chart.Chart().mapToScene(
        chart.Chart().ToPosition({pres.Bottom.Maximum * x, pres.Left.Maximum * y})));
  }
};

TEST_F(FanViewCurvesTest, LoadDrawsTheCurvesAndAClickFixesThePointThroughTheView) {
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("WAX 250-4E");
  view.LoadFan(*view.Request().Fan);
  view.resize(1200, 800);
  view.show();
  SettleEvents();
  viewer::TFanViewCharts& charts = view.Curves().Charts();
  const viewer::TChart& pres = charts.Chart(TChartId::Pres);
  ASSERT_GT(pres.Series.size(), 2u);
  EXPECT_FALSE(view.Viewer().Arretiert());
  viewer::TFanChartView& chart = view.Curves().Page().ChartView(TChartId::Pres);
  viewer::TFanChart& c = chart.Chart();
  const QPoint at = chart.mapFromScene(
      c.mapToScene(c.ToPosition({pres.Bottom.Maximum * 0.4, pres.Left.Maximum * 0.3})));
  QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(view.Viewer().Arretiert());
  EXPECT_DOUBLE_EQ(view.Request().OPVol, view.Viewer().Engine().OPVol());
  // the point's values in the view's side panel
  const std::string shown = view.findChild<QLabel*>("LValue_V")->text().toStdString();
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, charts.Labels().LValue_V);
  EXPECT_EQ(pres.FindTag(viewer::kTagSystemCurve)->Color, 0xFF00FF);
}

// A point set by a click in the pressure chart survives any number of unit switches
// (the view's unit command, as the main window's Ctrl+U runs it): in each unit the
// engine aims at the clicked point converted and the side panel shows a point, and back
// in m³/h the target, the computed point and its shown airflow are the ones of the click.
// A view opened with a fixed point (as from a search) frees it at the clicked values; one
// opened without fixes it there.
TEST_F(FanViewCurvesTest, AClickedPointSurvivesUnitSwitches) {
  for (const bool openedWithPoint : {true, false}) {
    SCOPED_TRACE(openedWithPoint ? "opened with a point" : "opened without a point");
    viewer::TFormViewer view(prompts);
    ShowAnx(view, openedWithPoint);
    QWidget* chart = view.Curves().Page().ChartView(TChartId::Pres).viewport();
    QTest::mouseClick(chart, Qt::LeftButton, {}, ChartPixel(view, 0.4, 0.4));
    SettleEvents();
    const TZephra& engine = view.Viewer().Engine();
    const TdblPoint clicked{engine.OPVol(), engine.OPdp()};
    const TOperatingPoint& point = engine.MainOP();
    const double vol = point.Vol, dp = point.dp;
    ASSERT_GT(vol, 0);
    ASSERT_GT(dp, 0);
    const auto shownAirflow = [&] {
      return view.findChild<QLabel*>("LValue_V")->text().toStdString();
    };
    const std::string shown = shownAirflow();
    ASSERT_FALSE(shown.empty());
    for (const int unit : {1, 2, 1, 1, 0}) {
      SCOPED_TRACE(unit);
      SetSelUnit(static_cast<std::uint8_t>(unit));
      view.SetUnit();
      SettleEvents();
      const TdblPoint want = ConvertTarget(0, unit, clicked);
      EXPECT_NEAR(engine.OPVol(), want.X, want.X * 1e-12);
      EXPECT_NEAR(engine.OPdp(), want.Y, want.Y * 1e-12);
      EXPECT_NEAR(point.Vol, ConvertTarget(0, unit, {vol, dp}).X, vol * 1e-6);
      EXPECT_FALSE(shownAirflow().empty());
    }
    EXPECT_EQ(engine.OPVol(), clicked.X);
    EXPECT_EQ(engine.OPdp(), clicked.Y);
    EXPECT_DOUBLE_EQ(point.Vol, vol);
    EXPECT_DOUBLE_EQ(point.dp, dp);
    EXPECT_EQ(shownAirflow(), shown);
  }
}

// The point's own figures do not depend on the units the view shows: its side panel gives
// the same input power, efficiencies, speed, control value (a VSD's frequency), shaft power
// and SFP in m³/h, cfm and l/s, and again back in m³/h, for fans at the point they open
// with and at a fixed point inside their curves, and no figure with an exponent. RRMN 400
// opens on its slowest curve at 0 Pa: its static pressure and static efficiency are 0 in
// every unit (in cfm the curve's end lay a hair above 0 inWG, shown as "6.21E-10", and
// the efficiency rounded up to 1 %).
TEST_F(FanViewCurvesTest, ThePointsFiguresAreTheSameInEveryUnit) {
  struct TCase {
    const char* Name;
    const char* Type;
    int Motor;
    const char* Article;
    double Density;
    TdblPoint Point;  // in m³/h and Pa
  };
  const TCase cases[] = {
      {"RRMN 400 132S-2 at 0 Pa, 1.15 kg/m3", "RRMN 400", 1, "1000088", 1.15, {3000, 0}},
      {"RRMN 400 132S-2 at 0 Pa, 1.2 kg/m3", "RRMN 400", 1, "1000088", 1.2, {3000, 0}},
      {"RRMN 400 80-6 at 0 Pa", "RRMN 400", 1, "1000092", 1.15, {3000, 0}},
      {"RRMN 400 132S-2 at 5000 m3/h and 400 Pa", "RRMN 400", 1, "1000088", 1.15, {5000, 400}},
      {"ANX 355-EC at 2000 m3/h and 300 Pa", "ANX 355-EC", -1, "", 1.15, {2000, 300}},
  };
  const char* const ownFigures[] = {"LValue_P",   "LValue_seta", "LValue_teta", "LValue_n",
                                    "LValue_Con", "LValue_I",    "LValue_SFP"};
  const double density = Globals().AirDensity;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetSelUnit(0);
    Globals().AirDensity = c.Density;
    viewer::TFormViewer view(prompts);
    view.Request() = views.Request(c.Type, c.Motor);
    view.Request().Engine.Density = c.Density;
    view.Request().FindArtNo = c.Article;
    view.Request().Arretiert = true;
    view.Request().LastOP = c.Point;
    view.LoadFan(*view.Request().Fan);
    view.resize(1200, 800);
    view.show();
    SettleEvents();
    const auto shown = [&view](const char* name) {
      return view.findChild<QLabel*>(name)->text().trimmed().toStdString();
    };
    std::map<std::string, std::string> metric;
    for (const char* name : ownFigures) metric[name] = shown(name);
    ASSERT_FALSE(metric["LValue_n"].empty());
    for (const int unit : {1, 2, 0}) {
      SCOPED_TRACE("units " + std::to_string(unit));
      SetSelUnit(static_cast<std::uint8_t>(unit));
      view.SetUnit();
      SettleEvents();
      for (const char* name : ownFigures) EXPECT_EQ(shown(name), metric[name]) << name;
      for (const char* name : {"LValue_V", "LValue_dps", "LValue_dpd"})
        EXPECT_EQ(shown(name).find_first_of("Ee"), std::string::npos) << name << " " << shown(name);
      if (c.Point.Y > 0) continue;
      EXPECT_EQ(shown("LValue_dps"), "0");
      EXPECT_EQ(shown("LValue_seta"), "0");
    }
  }
  Globals().AirDensity = density;
  SetSelUnit(0);
}

// The nozzle pressure of the point is a row of the view's side panel like the values
// above it: "Düsendruck:" in the caption column, the figure in the value column and the
// unit in the unit column (PLG 400-EC, four fans at 17362 m³/h and 540 Pa); a fan
// without a nozzle pressure (WAX 250-4E) shows no such row.
TEST_F(FanViewCurvesTest, SidePanelShowsTheNozzlePressure) {
  SetSelUnit(0);
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("PLG 400-EC");
  view.Request().FanCount = 4;
  view.Request().Arretiert = true;
  view.Request().LastOP = {17362, 540};
  view.LoadFan(*view.Request().Fan);
  view.resize(1200, 800);
  view.show();
  SettleEvents();
  const double nozzle = view.Viewer().Engine().rMainOP().dp_Inlet;
  ASSERT_GT(nozzle, 0);
  const auto label = [](const QWidget& v, const char* kind, const char* line) {
    return v.findChild<QLabel*>(QString(kind) + line);
  };
  const std::array<const char*, 3> kinds{"LTitle_", "LValue_", "LUnit_"};
  for (const char* kind : kinds) ASSERT_NE(label(view, kind, "dpInlet"), nullptr) << kind;
  EXPECT_EQ(label(view, "LTitle_", "dpInlet")->text().trimmed().toStdString(),
            TranslateText("Düsendruck") + ":");
  EXPECT_EQ(label(view, "LValue_", "dpInlet")->text().trimmed().toStdString(), FloatToStr(nozzle));
  EXPECT_EQ(label(view, "LUnit_", "dpInlet")->text().trimmed().toStdString(), "Pa");
  // in the columns of the airflow's row: captions and units from the left, figures to
  // the right
  const auto left = [&](const char* kind, const char* line) {
    return label(view, kind, line)->mapTo(&view, QPoint()).x();
  };
  const auto right = [&](const char* kind, const char* line) {
    const QLabel* l = label(view, kind, line);
    return l->mapTo(&view, QPoint(l->width(), 0)).x();
  };
  for (const char* kind : kinds)
    EXPECT_TRUE(label(view, kind, "dpInlet")->isVisibleTo(&view)) << kind;
  EXPECT_EQ(left("LTitle_", "dpInlet"), left("LTitle_", "V"));
  EXPECT_EQ(right("LValue_", "dpInlet"), right("LValue_", "V"));
  EXPECT_EQ(left("LUnit_", "dpInlet"), left("LUnit_", "V"));

  viewer::TFormViewer other(prompts);
  other.Request() = views.Request("WAX 250-4E");
  other.Request().Arretiert = true;
  other.Request().LastOP = {1000, 60};
  other.LoadFan(*other.Request().Fan);
  other.show();
  SettleEvents();
  ASSERT_EQ(other.Viewer().Engine().rMainOP().dp_Inlet, 0);
  for (const char* kind : kinds) {
    ASSERT_NE(label(other, kind, "dpInlet"), nullptr) << kind;
    EXPECT_FALSE(label(other, kind, "dpInlet")->isVisibleTo(&other)) << kind;
  }
}

// A freed point follows the pointer 20 ms after its last move. A move just before a unit
// switch read the axes of the units before: the switch drops it, and the point stays the
// clicked one in the new units instead of going to the figures read before.
TEST_F(FanViewCurvesTest, APointerMoveBeforeAUnitSwitchDoesNotMoveThePoint) {
  viewer::TFormViewer view(prompts);
  ShowAnx(view, true);
  QWidget* chart = view.Curves().Page().ChartView(TChartId::Pres).viewport();
  QTest::mouseClick(chart, Qt::LeftButton, {}, ChartPixel(view, 0.4, 0.4));  // frees it
  ASSERT_FALSE(view.Viewer().Arretiert());
  const TZephra& engine = view.Viewer().Engine();
  const TdblPoint clicked{engine.OPVol(), engine.OPdp()};
  QTest::mouseMove(chart, ChartPixel(view, 0.5, 0.3));
  SetSelUnit(1);
  view.SetUnit();
  const TdblPoint want = ConvertTarget(0, 1, clicked);
  WaitUntil([&] { return std::abs(engine.OPVol() - want.X) <= want.X * 1e-12; });
  EXPECT_NEAR(engine.OPVol(), want.X, want.X * 1e-12);
  EXPECT_NEAR(engine.OPdp(), want.Y, want.Y * 1e-12);
  // the next move is followed, in the new axes
  const double before = engine.OPVol();
  QTest::mouseMove(chart, ChartPixel(view, 0.45, 0.3));
  WaitUntil([&] { return engine.OPVol() != before; });
  const double most = view.Curves().Charts().Chart(TChartId::Pres).Bottom.Maximum;
  EXPECT_NEAR(engine.OPVol(), most * 0.45, most * 0.01);
}

// A belt-drive fan through the window: a left click on the pressure chart frees the
// fixed point, keeps the selected row's motor for the reload and shows the hint instead
// of the variants; a right click whose dialog fixes the point again reloads the
// variants with that motor's row selected and the hint gone.
TEST_F(FanViewCurvesTest, BeltDriveClicksKeepTheMotorsVariantOverTheReloadAndShowTheHint) {
  struct TPointDialog : ScriptedViewDialogs {
    bool OperatingPoint(TSetOP& op) override {
      Calls.push_back("point");
      op.Airflow = "5000", op.Pressure = "800";
      return true;
    }
  } dialogs;
  viewer::TFormViewer view(prompts);
  view.Viewer().Services().Dialogs = &dialogs;
  view.Request() = views.Request("RBR 400");
  view.Request().Arretiert = true;
  view.Request().LastOP = {5000, 800};
  view.LoadFan(*view.Request().Fan);
  // the belt-drive variants follow the computed point
  view.Viewer().SetOPPoint();
  view.ShowState();
  view.resize(1200, 800);
  view.show();
  SettleEvents();
  const auto& rows = view.Viewer().Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_FALSE(view.Edit_RTInfo->isVisible());
  // a row whose motor differs from the first row's, chosen in the list
  int chosen = -1;
  for (int r = static_cast<int>(rows.size()) - 1; r > 0 && chosen < 0; --r)
    if (rows[r].Variant->fMotordaten.PNenn != rows[0].Variant->fMotordaten.PNenn) chosen = r;
  ASSERT_GT(chosen, 0);
  view.ALV_Variants->setCurrentItem(view.ALV_Variants->topLevelItem(chosen));
  ASSERT_EQ(view.Viewer().SelectedRow(), chosen);
  const TMotorDaten motor = rows[chosen].Variant->fMotordaten;

  viewer::TFanChartView& chart = view.Curves().Page().ChartView(TChartId::Pres);
  const viewer::TChart& pres = view.Curves().Charts().Chart(TChartId::Pres);
  const QPoint at = chart.mapFromScene(chart.Chart().mapToScene(
      chart.Chart().ToPosition({pres.Bottom.Maximum * 0.4, pres.Left.Maximum * 0.3})));
  QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(view.Viewer().Arretiert());
  const TBeltDriveMotor& kept = view.Request().LastRTMot;
  EXPECT_EQ(kept.Baugroesse, motor.Baugroesse);
  EXPECT_EQ(kept.Polzahl, motor.Polzahl);
  EXPECT_EQ(kept.PNenn, motor.PNenn);
  EXPECT_TRUE(view.Edit_RTInfo->isVisible());
  EXPECT_EQ(view.ALV_Variants->topLevelItemCount(), 0);

  QTest::mouseClick(chart.viewport(), Qt::RightButton, {}, at);
  ASSERT_EQ(dialogs.Calls, std::vector<std::string>{"point"});
  EXPECT_TRUE(view.Viewer().Arretiert());
  EXPECT_DOUBLE_EQ(view.Viewer().Engine().OPVol(), 5000);
  ASSERT_EQ(view.Viewer().SelectedRow(), chosen);
  EXPECT_EQ(view.Viewer().SelVar()->fMotordaten.PNenn, motor.PNenn);
  EXPECT_EQ(view.ALV_Variants->currentItem(), view.ALV_Variants->topLevelItem(chosen));
  EXPECT_FALSE(view.Edit_RTInfo->isVisible());
}

// The point dialog of a right click in the view of a position (ANX 355-EC fixed at 2000
// m³/h and 300 Pa): cancelled, or the point typed as it is, the position stays unmarked;
// another point marks it.
TEST_F(FanViewCurvesTest, PointDialogMarksThePositionOnlyForAnotherPoint) {
  struct TPointDialog : ScriptedViewDialogs {
    bool OperatingPoint(TSetOP& op) override {
      if (Typed.empty()) return false;
      op.Airflow = Typed, op.Pressure = "300";
      return true;
    }
    std::string Typed;
  } dialogs;
  viewer::TFormViewer view(prompts);
  view.Viewer().Services().Dialogs = &dialogs;
  ShowAnx(view, true);
  TProject project;
  TFanViewHost host;
  host.Project = &project;
  view.Connect(host);
  prompts.AnswerInput(prLater);
  view.findChild<QToolButton*>("GB_Add2Project")->click();
  ASSERT_NE(view.MyPI(), nullptr);
  ASSERT_FALSE(view.MyPI()->FDirty);
  viewer::TFanChartView& chart = view.Curves().Page().ChartView(TChartId::Pres);
  const viewer::TChart& pres = view.Curves().Charts().Chart(TChartId::Pres);
  const QPoint at = chart.mapFromScene(chart.Chart().mapToScene(
      chart.Chart().ToPosition({pres.Bottom.Maximum * 0.4, pres.Left.Maximum * 0.3})));
  for (const char* typed : {"", "2000", "2500"}) {
    SCOPED_TRACE(typed);
    dialogs.Typed = typed;
    QTest::mouseClick(chart.viewport(), Qt::RightButton, {}, at);
    const bool another = dialogs.Typed == "2500";
    EXPECT_EQ(view.MyPI()->FDirty, another);
    EXPECT_EQ(view.Viewer().Toolbar().Button("GB_SaveInProject").Visible, another);
  }
}

// The legends of the pressure chart's curves (the point's own curve, its system curve and
// the limit parabolas left out).
std::vector<std::string> CurveLegends(viewer::TFormViewer& view) {
  std::vector<std::string> legends;
  for (const viewer::TChartSeries& s : view.Curves().Charts().Chart(TChartId::Pres).Series)
    if (s.Tag != viewer::kTagOPCurve && s.Tag != viewer::kTagSystemCurve &&
        s.Tag != viewer::kTagParabola)
      legends.push_back(s.LegendTitle);
  return legends;
}

// Whether the pressure chart shows the point's own curve and its system curve.
bool ShowsThePointsCurves(viewer::TFormViewer& view) {
  const viewer::TChart& pres = view.Curves().Charts().Chart(TChartId::Pres);
  const viewer::TChartSeries* own = pres.FindTag(viewer::kTagOPCurve);
  const viewer::TChartSeries* system = pres.FindTag(viewer::kTagSystemCurve);
  return own && system && !own->Points.empty() && !system->Points.empty();
}

// Custom speeds (F5) draw a curve each beside the fan's own, with the point's curves on
// them; they stay over the reload a click on a belt-driven fan makes and come back in the
// dialog opened again.
TEST_F(FanViewCurvesTest, CustomSpeedsDrawACurveEachAndStayWithTheFan) {
  for (const TFixedFan& c : {TFixedFan{"direct drive", "PLGN 400", 1, {4000, 600}},
                             TFixedFan{"belt drive", "RBR 400", 3, {5000, 800}}}) {
    SCOPED_TRACE(c.Name);
    ScriptedViewDialogs dialogs;
    viewer::TFormViewer view(prompts);
    view.Viewer().Services().Dialogs = &dialogs;
    ShowFixed(view, c);
    const std::vector<std::string> before = CurveLegends(view);
    std::vector<int> offered;
    dialogs.OnCustomCurves = [&offered](TCustomCurves& curves) {
      offered = curves.GetCurves();
      for (const auto& [field, speed] : {std::pair{0, "1200"}, {1, "2000"}, {2, "800"}})
        curves.Edits[field] = speed;
      return curves.OkEnabled();
    };
    view.CreateMyCurves();
    ASSERT_EQ(dialogs.Calls, std::vector<std::string>{"CustomCurves"});
    const auto shown = [&view, &before](int speed) {
      const std::string legend = FloatToStr(speed) + " " + TranslateText("U/min");
      const std::vector<std::string> now = CurveLegends(view);
      return std::count(now.begin(), now.end(), legend) -
             std::count(before.begin(), before.end(), legend);
    };
    for (int speed : {1200, 2000, 800}) EXPECT_EQ(shown(speed), 1) << speed;
    EXPECT_TRUE(ShowsThePointsCurves(view));

    QTest::mouseClick(view.Curves().Page().ChartView(TChartId::Pres).viewport(), Qt::LeftButton, {},
                      ChartPixel(view, 0.4, 0.3));
    SettleEvents();
    for (int speed : {1200, 2000, 800}) EXPECT_EQ(shown(speed), 1) << "after a click " << speed;
    view.CreateMyCurves();
    EXPECT_EQ(offered, (std::vector<int>{1200, 2000, 800}));
  }
}

// Curves hidden or renamed through "Change Data" (F8) leave the point's own curve and
// its system curve on the chart, and the point as it was.
TEST_F(FanViewCurvesTest, HidingACurveKeepsThePointsCurves) {
  ScriptedViewDialogs dialogs;
  viewer::TFormViewer view(prompts);
  view.Viewer().Services().Dialogs = &dialogs;
  ShowAnx(view, true);
  ASSERT_TRUE(ShowsThePointsCurves(view));
  const std::vector<std::string> before = CurveLegends(view);
  const TOperatingPoint& point = view.Viewer().Engine().MainOP();
  const double vol = point.Vol, dp = point.dp;
  dialogs.OnChangeData = [](TDataChange& data) {
    data.SetRowChecked(0, false);
    return true;
  };
  view.ChangeMyData();
  ASSERT_EQ(dialogs.Calls, std::vector<std::string>{"ChangeData"});
  EXPECT_EQ(CurveLegends(view).size() + 1, before.size());
  EXPECT_TRUE(ShowsThePointsCurves(view));
  EXPECT_DOUBLE_EQ(point.Vol, vol);
  EXPECT_DOUBLE_EQ(point.dp, dp);
}

// Curves hidden or renamed through "Change Data" stay so while the fan is shown, over
// every new build of its curves: another variant of a fan with an IEC motor (its curves
// follow the variant's motor) and other conversion factors of a fan with measured curves;
// the point's own curve and its system curve stay on the chart.
TEST_F(FanViewCurvesTest, HiddenCurvesStayHiddenOverNewCurves) {
  struct TCase {
    TFixedFan Fan;
    bool OtherVariant;  // else other conversion factors
  };
  for (const TCase& c :
       {TCase{{"IEC motor, another variant", "PLGN 400", 1, {4000, 600}}, true},
        TCase{{"measured curves, factors", "ANX 355-EC", -1, {2000, 300}}, false}}) {
    SCOPED_TRACE(c.Fan.Name);
    ScriptedViewDialogs dialogs;
    viewer::TFormViewer view(prompts), plain(prompts);
    int factor = 1;
    for (viewer::TFormViewer* v : {&view, &plain}) {
      v->Viewer().Services().Dialogs = &dialogs;
      ShowFixed(*v, c.Fan);
    }
    // another variant or other factors: the curves built anew
    dialogs.OnLineFactors = [&factor](TLineFactors& factors) {
      factors.Edit_Input = std::to_string(factor);
      factors.Edit_Input2 = "1";
      return true;
    };
    const auto rebuild = [&](viewer::TFormViewer& v) {
      if (c.OtherVariant) {
        ASSERT_GT(v.Viewer().Rows().size(), 1u);
        const int other = v.Viewer().SelectedRow() == 0 ? 1 : 0;
        v.Viewer().SelectRow(other);
        ASSERT_EQ(v.Viewer().SelectedRow(), other);
      } else {
        v.Viewer().SetVolPresFacts();
        ASSERT_DOUBLE_EQ(v.Viewer().Engine().VolFact(), factor);
      }
      SettleEvents();
    };
    std::string hidden;
    dialogs.OnChangeData = [&hidden](TDataChange& data) {
      hidden = data.Rows.at(0).Caption;
      data.SetRowChecked(0, false);
      data.SetRowCaption(1, "Meine Kurve");
      return true;
    };
    view.ChangeMyData();
    ASSERT_EQ(std::count(dialogs.Calls.begin(), dialogs.Calls.end(), "ChangeData"), 1);
    factor = 2;
    for (viewer::TFormViewer* v : {&view, &plain}) ASSERT_NO_FATAL_FAILURE(rebuild(*v));
    const std::vector<std::string> legends = CurveLegends(view);
    EXPECT_EQ(std::count(legends.begin(), legends.end(), hidden), 0) << hidden;
    EXPECT_EQ(std::count(legends.begin(), legends.end(), "Meine Kurve"), 1);
    EXPECT_EQ(legends.size() + 1, CurveLegends(plain).size());
    EXPECT_TRUE(ShowsThePointsCurves(view));
  }
}

// Typing into one sound-distance edit copies the text into the other without a second
// recalculation: the fan's edit refills the sound display once per keystroke, the air
// curtain's edit not at all (its steps are recalculated instead).
TEST_F(FanViewCurvesTest, ADistanceEditRecalculatesOnce) {
  struct TCounter : IFanViewPart {
    void NoiseDistanceChanged(TFanViewer&) override { ++Calls; }
    int Calls = 0;
  } counter;
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("WAX 250-4E");
  view.LoadFan(*view.Request().Fan);
  view.Viewer().AddPart(counter);
  view.EditLpAxm->clear();
  counter.Calls = 0;
  QTest::keyClicks(view.EditLpAxm, "8");
  EXPECT_EQ(counter.Calls, 1);
  EXPECT_EQ(view.Edit_TLSNoise->text(), "8");
  EXPECT_DOUBLE_EQ(view.Viewer().Engine().NoiseDistance(), 8);
  QTest::keyClicks(view.Edit_TLSNoise, "5");
  EXPECT_EQ(counter.Calls, 1);
  EXPECT_EQ(view.EditLpAxm->text(), "85");
  EXPECT_DOUBLE_EQ(view.Viewer().Engine().NoiseDistance(), 85);
}

// The chart column beside the pressure chart by the program's switches: the shown
// panels top-aligned in the fixed order whatever the switches, 200 pixels per chart,
// the whole column hidden without a switch, the partial-load list filled when shown.
// The cases run one after the other on one view, as a user changes the settings.
struct ColumnCase {
  const char* name;
  std::array<bool, 7> on;  // static eta, total eta, power, sound, speed, current, list
};

TEST_F(FanViewCurvesTest, ChartColumnStacksThePanelsInTheFixedOrderByTheSwitches) {
  const ColumnCase cases[] = {
      {"all on", {true, true, true, true, true, true, true}},
      {"none on", {}},
      {"only the partial-load list", {false, false, false, false, false, false, true}},
      {"current, power and static eta", {true, false, true, false, false, true, false}}};
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("WAX 250-4E");
  view.LoadFan(*view.Request().Fan);
  view.resize(1200, 2000);
  view.show();
  viewer::TFanCurvePage& page = view.Curves().Page();
  TGlobals& g = Globals();
  bool* switches[] = {&g.ChartStatEta, &g.ChartTotEta,  &g.ChartPower, &g.ChartNoise,
                      &g.ChartSpeed,   &g.ChartCurrent, &g.ShowMyPOP};
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 7; ++i) *switches[i] = c.on[i];
    view.ResizePanels();
    SettleEvents();
    const bool any = std::find(c.on.begin(), c.on.end(), true) != c.on.end();
    EXPECT_EQ(page.ColumnArea().isVisibleTo(&page), any);
    int lastBottom = -1;
    for (int i = 0; i < 7; ++i) {
      QWidget* w = page.PanelWidget(static_cast<TChartPanel>(i));
      SCOPED_TRACE(i);
      EXPECT_EQ(w->isVisibleTo(&page), c.on[i]);
      if (!c.on[i]) continue;
      // below the panel shown before it, with nothing between them
      EXPECT_EQ(w->y(), lastBottom + 1);
      lastBottom = w->geometry().bottom();
      if (i < 6) {
        EXPECT_EQ(w->height(), 200);
      }
    }
    if (c.on[6]) {
      // the list was filled: the main point's row sits in its panel
      EXPECT_FALSE(page.POPViewer().PanelMainFanData->findChildren<QWidget*>().empty());
    }
  }
}

// The fan view draws a fan grid through the hidden drawing window: ImageFG is the
// picture size grown by 100 pixels each way, fans and blind plates painted from their
// pictures, shown on the drawing page and handed to the comparison; the window is gone
// afterwards.
TEST_F(FanViewCurvesTest, FanGridIsDrawnIntoTheViewsPictureByTheHiddenDrawingWindow) {
  TempFolder pics;
  QImage open(373, 450, QImage::Format_RGB32), closed(373, 450, QImage::Format_RGB32);
  open.fill(Qt::red);
  closed.fill(Qt::blue);
  ASSERT_TRUE(open.save(QString::fromStdString(pics.Dir() + "OpenFan.png")));
  ASSERT_TRUE(closed.save(QString::fromStdString(pics.Dir() + "CloseFan.png")));
  Globals().PicsDir = pics.Dir();
  viewer::TPicPlenivo grid;
  grid.FCWidth = 2, grid.FCHeight = 1, grid.maxFans = 2, grid.FanCount = 1;
  grid.RealData.BoxWidth = 1400, grid.RealData.BoxHeight = 700, grid.RealData.BoxLength = 600;
  grid.RealData.PlateSizeWidth = grid.RealData.PlateSizeHeight = 650;
  grid.RealData.PanelWidth = 50;
  viewer::TDrawData& d = grid.DrawData;
  d.BoxWidth = 280, d.BoxHeight = 140, d.BoxLength = 120, d.PanelWidth = 10;
  d.PlateSizeWidth = d.PlateSizeHeight = 130, d.FanCountWidth = 2, d.FanCountHeight = 1;

  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("XRC 250-EC");
  view.LoadFan(*view.Request().Fan);
  view.resize(1200, 800);
  EXPECT_TRUE(view.CompareSource().Drawing.empty());
  view.ShowFanGrid(grid);
  viewer::TPicPlenivo expected = grid;
  int height = 0, width = 0;
  expected.CreatePicture(height, width);
  const QImage& image = view.ImageFG();
  EXPECT_EQ(image.size(), QSize(width + 100, height + 100));
  bool fan = false, blind = false;
  for (const viewer::TPlate& plate : expected.Layout().Plates) {
    const QColor at = image.pixelColor((plate.Rect.Left + plate.Rect.Right) / 2,
                                       (plate.Rect.Top + plate.Rect.Bottom) / 2);
    fan = fan || (plate.FanType == 1 && at == QColor(Qt::red));
    blind = blind || (plate.FanType == 0 && at == QColor(Qt::blue));
  }
  EXPECT_TRUE(fan);
  EXPECT_TRUE(blind);
  EXPECT_FALSE(view.ImageDrawing->pixmap().isNull());
  // the comparison shows the grid by this picture
  const std::string drawing = view.CompareSource().Drawing;
  ASSERT_FALSE(drawing.empty());
  EXPECT_EQ(QImage(QString::fromStdString(drawing)).size(), image.size());
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "FormPic");
  // without the fan pictures the drawing says so instead of drawing
  Globals().PicsDir = pics.Dir() + "missing/";
  EXPECT_THROW(view.ShowFanGrid(grid), std::runtime_error);
}

}  // namespace
}  // namespace zephra::test
