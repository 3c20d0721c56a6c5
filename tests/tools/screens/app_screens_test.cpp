// The main window with a fan view of each kind, opened in a new tab as the searches open
// it, and on its comparison and project tabs, at the program's font (the test fixture sets
// it up as the program does): it opens at the room a 1280 x 800 screen leaves inside the
// window's frame and title bar; its least size fits the room a 1280 x 720 screen with the
// desktop's panel leaves inside the frame, and placed on that screen it takes all of that
// room.
// A picture filled in before the view is laid out (the wiring diagram at its first-guess
// size) once widened the window past the screen. The column of small charts beside the
// pressure chart shows its charts whole, without scrolling.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>

#include "app/ui/main_window_form.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/screens/layout_check.h"
#include "tools/screens/screens.h"

namespace zephra::ui {
namespace {

struct TMainWindowCase {
  const char* Name;
  const char* Entry;  // of the screenshot tool
};

void PrintTo(const TMainWindowCase& c, std::ostream* os) { *os << c.Entry; }

class MainWindowWithViewTest : public ::testing::TestWithParam<TMainWindowCase> {};

TEST_P(MainWindowWithViewTest, LeastSizeFitsTheScreen) {
  TScreenList list;
  AddAppScreens(list);
  const std::string name = GetParam().Entry;
  const TScreenEntry* entry = list.Find(name);
  ASSERT_NE(entry, nullptr) << name;
  TScreenContext context(test::SampleCatalogueFolder(), 1033);
  const std::unique_ptr<QWidget> window = entry->Factory(context);
  test::SettleEvents();  // laid out
  const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
  EXPECT_LE(least.width(), kScreenClientWidth) << name;
  EXPECT_LE(least.height(), kScreenClientHeight) << name;
  // measured at the size the window opens with on a 1280 x 800 screen, not at a larger one
  EXPECT_EQ(window->size(), QSize(TFormMain::kDefaultWidth, TFormMain::kDefaultHeight)) << name;
  // the open view's column: every chart it shows lies within its viewport
  for (const QScrollArea* column : window->findChildren<QScrollArea*>("SB_Panels")) {
    if (!column->isVisible()) continue;
    for (const QWidget* chart :
         column->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!chart->isVisible()) continue;
      const QRect place(chart->mapTo(column->viewport(), QPoint(0, 0)), chart->size());
      EXPECT_TRUE(column->viewport()->rect().contains(place))
          << name << ": " << chart->objectName().toStdString() << " at " << place.y() << " + "
          << place.height() << " in " << column->viewport()->height();
    }
  }
  // on the small screen it takes all of the room (the column scrolls there)
  PlaceOnTheScreen(*window);
  test::WaitUntil([&] { return window->size() == QSize(kScreenClientWidth, kScreenClientHeight); });
  EXPECT_EQ(window->size(), QSize(kScreenClientWidth, kScreenClientHeight)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MainWindowWithViewTest,
    ::testing::Values(TMainWindowCase{"fan", "main-window-fan-curves"},
                      TMainWindowCase{"belt", "main-window-belt-curves"},
                      TMainWindowCase{"grid", "main-window-grid-curves"},
                      TMainWindowCase{"curtain", "main-window-curtain-curves"},
                      TMainWindowCase{"compact", "main-window-compact-curves"},
                      TMainWindowCase{"comparison", "main-window-compare-two-fans"},
                      TMainWindowCase{"project", "main-window-project-least-size"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
