// The data sheet of a fan view: the view's fan, variant and fixed point on the sheet, the
// print button of the window and the catalogue print of the view as it stands.

#include "viewer/ui/datasheet/datasheet_fan_view.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include "base/globals.h"
#include "base/text/numbers.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "tests/support/case_names.h"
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

// A fan opened as a search hands it over: the point fixed, a belt-driven fan with the
// drive and motor of its point, a count of fans in parallel sharing the point.
struct TCatalogueCase {
  const char* What;
  const char* vTyp;
  int FanCount;
  TdblPoint Point;
};

void PrintTo(const TCatalogueCase& c, std::ostream* os) { *os << c.What; }

class CatalogueSheetOfFanView : public DataSheetOfFanView,
                                public ::testing::WithParamInterface<TCatalogueCase> {
 protected:
  // The operating-point block and the ErP block of the prepared pages' texts, each from its
  // title to the next block's; empty when the sheet has none.
  struct TBlocks {
    std::string Point, ErP;
  };
  static TBlocks Blocks(const report::TPreparedReport& prepared) {
    std::string texts;
    for (const std::string& t : report::test::ItemTexts(prepared)) texts += t + "\n";
    const auto block = [&texts](const std::string& title, const std::string& next) {
      const auto from = texts.find(title);
      if (from == std::string::npos) return std::string();
      return texts.substr(from, texts.find(next, from) - from);
    };
    return {block("Betriebspunkt:", "ERP - Daten"), block("ERP - Daten", "Nenndaten")};
  }
};

// The comparison's catalogue prints each fan as its view shows it: the operating-point block
// at the view's point and the ErP block of the view's variant, as the view's own compact
// sheet prints them (a belt-driven fan's ErP data at the speed of its point); the view keeps
// its point and figures.
TEST_P(CatalogueSheetOfFanView, PrintsTheViewsPointAndErPData) {
  const TCatalogueCase& c = GetParam();
  TFanViewRequest request = views.Request(c.vTyp);
  request.Arretiert = true;
  request.LastOP = c.Point;
  request.FanCount = c.FanCount;
  viewer.Load(request);
  if (viewer.Fan()->BeltDrive) viewer.SetOPPoint();
  ASSERT_NE(viewer.SelVar(), nullptr);
  ASSERT_EQ(viewer.Engine().FanCount(), c.FanCount);
  const double speed = viewer.Engine().rMainOP().N;
  const TERP erp = viewer.SelVar()->fNenndaten.ERP;
  ASSERT_GT(speed, 0);
  ASSERT_GT(erp.rpm, 0);

  SetSampleSheetOptions(false, 1031);
  ASSERT_TRUE(sheet.PrintDatasheet());
  const TBlocks own = Blocks(port.Shown->Prepared());
  ASSERT_TRUE(sheet.PrintForCatalog(2));
  const TBlocks catalogue = Blocks(sheet.Report().Prepared());
  EXPECT_EQ(catalogue.Point, own.Point);
  EXPECT_EQ(catalogue.ErP, own.ErP);
  EXPECT_NE(own.Point.find("\nn\n" + FloatToStr(speed) + "\n"), std::string::npos) << own.Point;
  EXPECT_NE(own.ErP.find("\nn\n" + std::to_string(erp.rpm) + "\n"), std::string::npos) << own.ErP;

  EXPECT_TRUE(viewer.Arretiert());
  EXPECT_EQ(viewer.Engine().rMainOP().N, speed);
  EXPECT_EQ(viewer.SelVar()->fNenndaten.ERP.rpm, erp.rpm);
  EXPECT_EQ(viewer.SelVar()->fNenndaten.ERP.AirFlow, erp.AirFlow);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CatalogueSheetOfFanView,
                         ::testing::Values(TCatalogueCase{"belt drive", "RBR 450", 1, {6796, 498}},
                                           TCatalogueCase{
                                               "two belt drives", "RBR 400", 2, {6796, 498}},
                                           TCatalogueCase{"EC", "BOXE 160-EC", 1, {250, 150}}),
                         [](const auto& info) { return test::CaseName(info.param.What); });

TEST_F(DataSheetOfFanView, NoFanNoDialog) {
  EXPECT_FALSE(sheet.PrintDatasheet());
  EXPECT_EQ(port.Previews, 0);
}

}  // namespace
}  // namespace zephra::viewer
