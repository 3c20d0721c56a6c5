// The curve page inside the fan view: drawn when the view loads a fan, the point's
// values in the view's side panel, clicks and the refresh message through the view.

#include "viewer/fan_view_curves.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "base/prompts.h"
#include "engine/zephra.h"
#include "viewer/fan_viewer_fixture.h"
#include "viewer/fan_viewer_form.h"

namespace zephra::test {
namespace {

using viewer::TChartId;

class FanViewCurvesTest : public ::testing::Test {
 protected:
  SampleViewsFixture views;
  ScriptedPrompts prompts;
};

TEST_F(FanViewCurvesTest, LoadDrawsTheCurvesAndAClickFixesThePointThroughTheView) {
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("WAX 250-4E");
  view.LoadFan(*view.Request().Fan);
  view.resize(1200, 800);
  view.show();
  QCoreApplication::processEvents();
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

}  // namespace
}  // namespace zephra::test
