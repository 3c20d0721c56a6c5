/*
 * Drives the part-load point list, its rows and the viewer through simulated keys and clicks, then
 * reads the results back from the engine's point list. The fixture brings a fan to a reached
 * operating point and empties that list, so each test starts without points. Typed loads pass
 * through a delay timer before they change a point, while adding or deleting rows resizes the
 * window.
 */
#include "calc/ui/pop_editor_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "base/ui/qm_edit.h"
#include "engine/operating_point.h"
#include "tests/support/fan_engine_fixture.h"

namespace zephra::ui {
namespace {

class PartialLoadForms : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on an engine without a
    // reached point.
    ASSERT_EQ(z.ProcessOP(3000, 300, false), popReached);
    z.OPList().ClearData();  // loading made the standard points
    z.CustomOPEdit = true;
  }
  zephra::test::TFanEngine fan_;
  // Must stay declared after fan_, because members initialise in declaration order and this binds
  // to its Engine.
  TZephra& z = fan_.Engine;
};

TEST_F(PartialLoadForms, TypingWaitsForTheTimerAndFocusOutComputesAtOnce) {
  z.MainOP().Vol = 10000;
  z.MainOP().dp = 400;
  TOperatingPoint& point = z.OPList().AddItem();
  auto* timer = new QTimer;
  QWidget list;
  TFormPartialOP row(z, point, &list, &list, timer);
  row.SetInputs();
  row.FillData();
  QTest::keyClicks(row.EditLoad, "50");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  EXPECT_TRUE(timer->isSingleShot());
  EXPECT_EQ(point.sVol, 0);
  // Called directly to avoid waiting out the 1000 ms, so the handler itself has to stop the timer.
  row.TimerEditPointTimer();  // the timer fires
  EXPECT_FALSE(timer->isActive());
  // Volume scales with the load and pressure with its square: 10000 * 0.5 = 5000 and 400 * 0.5 *
  // 0.5 = 100.
  EXPECT_DOUBLE_EQ(point.sVol, 5000);
  EXPECT_DOUBLE_EQ(point.sdp, 100);

  QTest::keyClicks(row.EditLoad, "0");  // "500"
  EXPECT_DOUBLE_EQ(point.sVol, 5000);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(row.EditLoad, &out);
  EXPECT_FALSE(timer->isActive());
  EXPECT_DOUBLE_EQ(point.sVol, 50000);
}

TEST_F(PartialLoadForms, AddDeleteAndDeleteList) {
  z.MainOP().SetCaption("Main");
  TOPsEditor editor(z);
  TFormOPs form(editor);
  form.FillData(false);
  EXPECT_EQ(form.height(), 140);
  form.GB_AddOP->click();
  form.GB_AddOP->click();
  std::vector<TFormPartialOP*> rows = form.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(form.focusWidget(), rows[1]->EditLoad);  // the new last row's load edit
  EXPECT_EQ(form.height(), 23 * 2 + 140);

  // A row deleted with its change pending computes nothing.
  QTest::keyClicks(rows[1]->EditLoad, "70");
  QTimer* timer = rows[1]->TimerEditPoint();
  EXPECT_TRUE(timer->isActive());
  rows[1]->GB_DelPoint->click();
  EXPECT_FALSE(timer->isActive());
  ASSERT_EQ(z.OPList().Count(), 1);
  EXPECT_EQ(z.OPList().GetItem(0)->sVol, 0);
  // No event loop runs here, and deferred deletions are delivered only when asked for by type,
  // hence the second call.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.Rows().size(), 1u);
  EXPECT_EQ(form.height(), 23 + 140);

  form.GB_DelAll->click();
  EXPECT_EQ(z.OPList().Count(), 0);
  EXPECT_FALSE(z.CustomOPEdit);
  EXPECT_EQ(form.EditCaption->text(), "Main");
  EXPECT_TRUE(form.Rows().empty());
}

// The shown list window grows and shrinks from where it stands as points come and go.
TEST_F(PartialLoadForms, ListWindowKeepsItsPlaceAsItGrows) {
  TOPsEditor editor(z);
  TFormOPs form(editor);
  form.FillData(false);
  form.move(300, 200);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Read after exposure, since the window manager may have placed the window elsewhere than asked.
  const QPoint place = form.geometry().topLeft();
  for (QPushButton* button : {form.GB_AddOP, form.GB_AddOP, form.GB_DelAll}) {
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form.geometry().topLeft(), place);
    EXPECT_EQ(form.windowHandle()->geometry().topLeft(), place);
  }
}

TEST_F(PartialLoadForms, ViewerHeightsFollowThePoints) {
  TFormPOPViewer viewer(z);
  viewer.FillSurface();
  EXPECT_EQ(viewer.height(), 82);
  for (int i = 0; i < 3; ++i) z.OPList().AddItem();
  viewer.FillSurface();
  EXPECT_EQ(viewer.height(), 103);
  // Also shows that the second FillSurface leaves no surplus items from the first.
  EXPECT_EQ(viewer.findChildren<TFormPOPItem*>().size(), 4u);  // main point and 3 rows
}

}  // namespace
}  // namespace zephra::ui
