// The fan view in the main window, offscreen: a fan opened in the first view tab, its
// pages and variants switched, a discount typed and the fan count set.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/ui/fan_view_factory.h"
#include "app/ui/main_window_form.h"
#include "base/globals.h"
#include "engine/engine_settings.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/shell_fixture.h"
#include "viewer/ui/dialog_windows.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::test {
namespace {

class FanViewWindowTest : public ::testing::Test, public ShellFixture {
 protected:
  FanViewWindowTest() {
    app.Write("version.info", "[update]\nDate=2026-01-01\n");
    SetCatalogueDate(DaysAgo(3));
    window = std::make_unique<TFormMain>(env, ProgramFanViewFactory(prompts));
    window->ExecDialog = [](QDialog&) { return 2; };
    window->FormCreate();
    window->show();
    SettleEvents();
  }
  viewer::TFormViewer* ActiveView() const {
    return dynamic_cast<viewer::TFormViewer*>(window->Shell().Tabs().GetActiveViewer());
  }

  std::unique_ptr<TFormMain> window;
};

TEST_F(FanViewWindowTest, OpenAFanSwitchPagesAndVariantsTypeADiscountSetTheCount) {
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->AdvPageControl1->isVisible());  // no fan yet: the slide show
  if (FindSampleFan("WAX 250-4E") == nullptr) LoadSampleCatalogue(AppDir());
  const TFanListItem* fan = FindSampleFan("WAX 250-4E");
  ASSERT_NE(fan, nullptr);
  view->LoadFan(*fan);
  SettleEvents();
  EXPECT_TRUE(view->AdvPageControl1->isVisible());
  const int tab = window->PageControl()->indexOf(view);
  EXPECT_EQ(window->PageControl()->tabText(tab).toStdString(), view->Viewer().Engine().Typename());

  // Pages by their buttons; the curve page asks for a chart refresh after it shows.
  int refreshes = 0;
  QObject::connect(view, &viewer::TFormViewer::RefreshChart, [&] { ++refreshes; });
  QTest::mouseClick(view->findChild<QPushButton*>("GB_TecData"), Qt::LeftButton);
  EXPECT_EQ(view->AdvPageControl1->currentIndex(), fpTecData);
  QTest::mouseClick(view->findChild<QPushButton*>("GB_LineField"), Qt::LeftButton);
  EXPECT_EQ(view->AdvPageControl1->currentIndex(), fpLineFields);
  SettleEvents();
  EXPECT_EQ(refreshes, 1);

  // Another variant.
  view->ALV_Variants->setCurrentItem(view->ALV_Variants->topLevelItem(1));
  EXPECT_EQ(view->Viewer().SelectedRow(), 1);

  // A discount typed: taken on Return; a letter refuses it, more than 100 is put back.
  QTest::mouseClick(view->findChild<QPushButton*>("GB_Acc"), Qt::LeftButton);
  view->EditDiscount->selectAll();
  QTest::keyClicks(view->EditDiscount, "1x5");
  EXPECT_EQ(view->EditDiscount->text().toStdString(), "1x5");
  QTest::keyClick(view->EditDiscount, Qt::Key_Return);
  EXPECT_NE(view->EditDiscount->text().toStdString(), "1x5");
  view->EditDiscount->selectAll();
  QTest::keyClicks(view->EditDiscount, "15");
  QTest::keyClick(view->EditDiscount, Qt::Key_Return);
  EXPECT_EQ(view->EditDiscount->text().toStdString(), "15");
  EXPECT_EQ(view->Viewer().RabattSatz(), 15);
  view->EditDiscount->setText("150");
  EXPECT_EQ(view->EditDiscount->text().toStdString(), "15");

  // The fan count through its dialog.
  view->Dialogs().Exec = [](QDialog& dialog) {
    dialog.findChild<QLineEdit*>()->setText("3");
    QTest::mouseClick(dialog.findChild<QPushButton*>("GB_OK"), Qt::LeftButton);
    return dialog.result();
  };
  QToolButton* count = view->findChild<QToolButton*>("GB_FanCount");
  ASSERT_TRUE(count->isVisible());
  QTest::mouseClick(count, Qt::LeftButton);
  EXPECT_EQ(view->Viewer().Engine().FanCount(), 3);
  EXPECT_EQ(window->PageControl()->tabText(tab).toStdString(),
            "3x " + view->Viewer().Engine().Typename());
}

}  // namespace
}  // namespace zephra::test
