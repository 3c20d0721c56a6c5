// The data sheet of a fan view: the view's fan, variant and fixed point on the sheet, the
// print button of the window and the catalogue print that leaves the view as it was.

#include "viewer/ui/datasheet/datasheet_fan_view.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include "base/globals.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tools/screens/sample_datasheet.h"

namespace zephra::viewer {
namespace {

class DataSheetOfFanView : public ::testing::Test {
 protected:
  DataSheetOfFanView() : viewer(TFanViewServices{&dialogs, {}}), view(viewer), sheet(view, port) {}
  void Load(const std::string& vTyp) {
    TFanViewRequest request = views.Request(vTyp);
    request.Arretiert = true;
    request.LastOP = {400, 60};
    viewer.Load(request);
  }
  test::SampleViewsFixture views;
  test::ScriptedViewDialogs dialogs;
  TFanViewer viewer;
  TFanViewDataSheetView view;
  TScriptedDataSheetPort port;
  TDataSheet sheet;
};

TEST_F(DataSheetOfFanView, PrintsTheViewsVariantAtItsFixedPointAndPosition) {
  Load("WAX 250-4E");
  ASSERT_NE(viewer.SelVar(), nullptr);
  TProjectItem position;
  position.FPosition = "Pos. 7 Halle";
  viewer.SetMyPI(&position);
  SetSampleSheetOptions(false, 1031);
  Globals().ChartStatEta = Globals().ChartPower = Globals().ChartNoise = false;
  ASSERT_TRUE(sheet.PrintDatasheet());
  ASSERT_EQ(port.Previews, 1);
  std::string texts;
  for (const std::string& t : report::test::ItemTexts(port.Shown->Prepared())) texts += t + "\n";
  EXPECT_NE(texts.find(viewer.SelVar()->Bezeichnung), std::string::npos);
  EXPECT_NE(texts.find("Betriebspunkt:"), std::string::npos);
  EXPECT_TRUE(sheet.Source().Arretiert);
  EXPECT_EQ(sheet.Source().ProjectPosition, "Pos. 7 Halle");
  viewer.SetMyPI(nullptr);
}

TEST_F(DataSheetOfFanView, CatalogPrintLeavesTheFixedPoint) {
  Load("WAX 250-4E");
  const double vol = viewer.Engine().OPVol();
  ASSERT_TRUE(sheet.PrintForCatalog(2));
  EXPECT_TRUE(viewer.Arretiert());
  EXPECT_DOUBLE_EQ(viewer.Engine().OPVol(), vol);
  EXPECT_EQ(sheet.Report().Prepared().PageCount(), 1);
}

TEST_F(DataSheetOfFanView, NoFanNoDialog) {
  EXPECT_FALSE(sheet.PrintDatasheet());
  EXPECT_EQ(port.Previews, 0);
}

}  // namespace
}  // namespace zephra::viewer
