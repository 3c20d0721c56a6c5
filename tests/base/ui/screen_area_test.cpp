// A window of 1280 x 760 (least 1280 x 640) placed on screens of several sizes, with the
// frame the window manager puts around it: its wanted size where the screen's free room
// (the desktop's panels left out) allows, lower where it does not, its frame inside the
// room, on the screen it opens on; a screen too small for its least size shows its top
// left corner. A dialog kept where it was placed, as far as the room allows, and every
// window shown through the program's filter inside its screen, also when the program makes
// it larger while shown; a dialog on its window's screen.

#include "base/ui/screen_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/qt_fixture.h"

namespace zephra::ui {
namespace {

struct FitCase {
  const char* Name;
  QRect Available;
  QSize Expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.Name; }

class FittedIntoAreaTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedIntoAreaTest, FrameInsideTheFreeRoom) {
  const FitCase& c = GetParam();
  const QSize wanted(1280, 760);
  const QSize least(1280, 640);
  const QMargins frame(4, 30, 4, 4);
  const QRect client = FittedIntoArea(wanted, least, frame, c.Available);
  EXPECT_EQ(client.size(), c.Expected);
  // the frame starts inside the room and ends inside it where the room is large enough
  const QRect framed = client.marginsAdded(frame);
  EXPECT_GE(framed.left(), c.Available.left());
  EXPECT_GE(framed.top(), c.Available.top());
  if (framed.width() <= c.Available.width()) {
    EXPECT_LE(framed.right(), c.Available.right());
  }
  if (framed.height() <= c.Available.height()) {
    EXPECT_LE(framed.bottom(), c.Available.bottom());
  }
  if (c.Expected == least) {
    EXPECT_EQ(framed.topLeft(), c.Available.topLeft());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FittedIntoAreaTest,
    ::testing::Values(
        // 1366 x 768 with a panel of 32 px at the bottom
        FitCase{"LaptopPanelBelow", QRect(0, 0, 1366, 736), QSize(1280, 702)},
        // 1280 x 800 with a panel of 27 px at the top: as wide as the window may be
        FitCase{"PanelAbove", QRect(0, 27, 1280, 773), QSize(1280, 739)},
        FitCase{"LargeScreen", QRect(0, 0, 1920, 1040), QSize(1280, 760)},
        // the second of two screens side by side
        FitCase{"SecondScreen", QRect(1920, 0, 1366, 740), QSize(1280, 706)},
        FitCase{"TooSmallForTheLeastSize", QRect(0, 0, 1024, 600), QSize(1280, 640)}),
    [](const auto& info) { return std::string(info.param.Name); });

// A dialog of 1240 x 760 (least 1000 x 360), placed by its owner, kept where it is as far
// as the free room of the screen allows: no higher or wider than that room leaves inside
// its frame, moved so that its frame lies in the room; one whose least size does not fit
// shows its top left corner.
struct KeepCase {
  const char* Name;
  QRect Available;
  QPoint Placed;
  QRect Expected;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.Name; }

class KeptInsideAreaTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeptInsideAreaTest, LowerAndMovedIntoTheFreeRoom) {
  const KeepCase& c = GetParam();
  const QMargins frame(4, 30, 4, 4);
  EXPECT_EQ(KeptInsideArea(QRect(c.Placed, QSize(1240, 760)), QSize(1000, 360), frame, c.Available),
            c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, KeptInsideAreaTest,
    ::testing::Values(
        // 1366 x 768 with a panel of 32 px at the bottom
        KeepCase{"LaptopPanelBelow", QRect(0, 0, 1366, 736), QPoint(63, 40),
                 QRect(63, 30, 1240, 702)},
        // 1366 x 768 with a panel of 27 px at the top, the dialog placed above it
        KeepCase{"LaptopPanelAbove", QRect(0, 27, 1366, 741), QPoint(63, 20),
                 QRect(63, 57, 1240, 707)},
        KeepCase{"StaysWhereItFits", QRect(0, 0, 1920, 1040), QPoint(100, 100),
                 QRect(100, 100, 1240, 760)},
        KeepCase{"KeptOffTheScreen", QRect(0, 0, 1920, 1040), QPoint(1800, 900),
                 QRect(676, 276, 1240, 760)},
        // the second of two screens side by side
        KeepCase{"SecondScreen", QRect(1920, 0, 1366, 740), QPoint(2000, 10),
                 QRect(2000, 30, 1240, 706)},
        KeepCase{"TooSmallForTheLeastSize", QRect(0, 0, 800, 600), QPoint(100, 50),
                 QRect(4, 30, 1000, 566)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two screens side by side, the second with a panel at its top, and a window placed on,
// across or off them: a window keeps the screen it was placed on (the one holding its
// centre, else the one it overlaps most), whatever its owner's screen; one off both
// screens goes on its owner's.
struct PlaceCase {
  const char* Name;
  QRect Frame;
  int Screen;  // 0, 1, or -1 for the owner's
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.Name; }

class RoomOfPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(RoomOfPlaceTest, ScreenTheWindowWasPlacedOn) {
  const std::vector<TScreenRoom> screens = {
      {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
      {QRect(1920, 0, 1366, 768), QRect(1920, 27, 1366, 741)}};
  const QRect owner(-1, -1, 7, 7);  // stands for the owner's screen
  const QRect room = RoomOfPlace(GetParam().Frame, screens, owner);
  EXPECT_EQ(room, GetParam().Screen < 0 ? owner : screens[GetParam().Screen].Available);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RoomOfPlaceTest,
    ::testing::Values(PlaceCase{"OnTheFirst", QRect(100, 100, 600, 400), 0},
                      PlaceCase{"OnTheSecond", QRect(2100, 200, 600, 400), 1},
                      // its top left on the first, most of it on the second
                      PlaceCase{"MostlyOnTheSecond", QRect(1800, 100, 800, 400), 1},
                      // its centre below the second screen, which it overlaps most
                      PlaceCase{"CentreOffBoth", QRect(1700, 700, 900, 200), 1},
                      PlaceCase{"OffBoth", QRect(4000, 2000, 600, 400), -1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every kind of window the program shows, opened larger than its screen, opens inside the
// screen's free room through the program's filter: a dialog (over its owner or on its
// own), a frameless one (no frame to leave room for) and a plain window.
struct ShownCase {
  const char* Name;
  std::function<std::unique_ptr<QWidget>(QWidget& owner)> Make;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.Name; }

class WindowsKeptInsideTheirScreensTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(WindowsKeptInsideTheirScreensTest, OpensWithinTheFreeRoom) {
  const std::unique_ptr<QObject> keeper(KeepWindowsInsideTheirScreens());
  QWidget owner;
  const std::unique_ptr<QWidget> window = GetParam().Make(owner);
  (new QVBoxLayout(window.get()))->addWidget(new QLabel("content"));
  const QRect area = window->screen()->availableGeometry();
  window->resize(area.size() + QSize(400, 300));
  window->show();
  test::WaitUntil(
      [&] { return area.contains(window->geometry().marginsAdded(WindowFrame(*window))); });
  const QRect framed = window->geometry().marginsAdded(WindowFrame(*window));
  EXPECT_TRUE(area.contains(framed))
      << framed.x() << "," << framed.y() << " " << framed.width() << " x " << framed.height();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowsKeptInsideTheirScreensTest,
    ::testing::Values(ShownCase{"Dialog", [](QWidget&) { return std::make_unique<QDialog>(); }},
                      ShownCase{"DialogOverItsOwner",
                                [](QWidget& owner) { return std::make_unique<QDialog>(&owner); }},
                      ShownCase{"FramelessDialog",
                                [](QWidget&) {
                                  return std::make_unique<QDialog>(nullptr,
                                                                   Qt::FramelessWindowHint);
                                }},
                      ShownCase{"PlainWindow",
                                [](QWidget&) { return std::make_unique<QWidget>(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A shown window that the program makes larger (a file loaded into it, its layout grown by
// the new content) is kept inside its screen's free room again, placed near the screen's
// right and bottom edges or centred over its owner: a filter that acted only when the window
// was shown left the grown frame running past the screen's edge.
struct GrownCase {
  const char* Name;
  bool OverItsOwner;
  std::function<void(QWidget& window, QSize grown)> Grow;
};

void PrintTo(const GrownCase& c, std::ostream* os) { *os << c.Name; }

class WindowsGrownWhileShownTest : public ::testing::TestWithParam<GrownCase> {};

TEST_P(WindowsGrownWhileShownTest, StayWithinTheFreeRoom) {
  const std::unique_ptr<QObject> keeper(KeepWindowsInsideTheirScreens());
  const GrownCase& c = GetParam();
  QWidget owner;
  const QRect area = owner.screen()->availableGeometry();
  owner.setGeometry(area.adjusted(20, 40, -20, -20));
  owner.show();
  QDialog window(c.OverItsOwner ? &owner : nullptr);
  (new QVBoxLayout(&window))->addWidget(new QLabel("content"));
  window.resize(area.width() / 2, area.height() / 2);
  if (!c.OverItsOwner) window.move(area.right() - window.width() - 10, area.top() + 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize grown(area.width() - 20, area.height() - 30);
  c.Grow(window, grown);
  test::WaitUntil([&] {
    return window.width() >= grown.width() - 8 &&
           area.contains(window.geometry().marginsAdded(WindowFrame(window)));
  });
  const QRect framed = window.geometry().marginsAdded(WindowFrame(window));
  EXPECT_TRUE(area.contains(framed))
      << framed.x() << "," << framed.y() << " " << framed.width() << " x " << framed.height();
  EXPECT_GE(window.width(), grown.width() - 8);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowsGrownWhileShownTest,
    ::testing::Values(
        GrownCase{"ResizedPlaced", false, [](QWidget& w, QSize grown) { w.resize(grown); }},
        GrownCase{"ResizedOverItsOwner", true, [](QWidget& w, QSize grown) { w.resize(grown); }},
        // the layout makes the window as large as its content's least size
        GrownCase{"GrownByItsLayout", false,
                  [](QWidget& w, QSize grown) {
                    auto* wide = new QLabel("loaded");
                    wide->setMinimumSize(grown - QSize(20, 80));
                    w.layout()->addWidget(wide);
                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

// An owner window shown in the screen's free room, for a dialog to open over.
void ShowOwner(QWidget& owner) {
  const QRect area = owner.screen()->availableGeometry();
  owner.setGeometry(area.left() + 200, area.top() + 150, 800, 500);
  owner.show();
}

// Whether a dialog stands centred over its owner (its height within the frame Qt adds),
// once it is placed.
void ExpectCentredOver(const QWidget& dialog, const QWidget& owner) {
  const QPoint centre = owner.geometry().center();
  test::WaitUntil([&] {
    return std::abs(dialog.geometry().center().x() - centre.x()) <= 2 &&
           std::abs(dialog.geometry().center().y() - centre.y()) <= 40;
  });
  EXPECT_LE(std::abs(dialog.geometry().center().x() - centre.x()), 2) << dialog.x();
  EXPECT_LE(std::abs(dialog.geometry().center().y() - centre.y()), 40) << dialog.y();
}

// A dialog that fits, shown over its owner through the program's filter, opens where Qt
// places it, centred over its owner, also when shown again after the owner moved; the
// filter leaves the place to Qt (a place set before Qt's own would keep it at the screen's
// corner).
TEST(WindowsKeptInsideTheirScreensTest, DialogThatFitsIsCentredOverItsOwner) {
  const std::unique_ptr<QObject> keeper(KeepWindowsInsideTheirScreens());
  QWidget owner;
  ShowOwner(owner);
  QDialog dialog(&owner);
  dialog.resize(300, 200);
  for (const QPoint moved : {QPoint(0, 0), QPoint(60, 40)}) {
    owner.move(owner.pos() + moved);
    dialog.show();
    ExpectCentredOver(dialog, owner);
    dialog.hide();
  }
}

// A dialog that another filter widens as it shows (as the program's title-width filter
// does, which sees the show before this one) is still centred over its owner: the size
// given it while it is being shown is no growth of a shown window to keep inside at once.
TEST(WindowsKeptInsideTheirScreensTest, DialogWidenedAsItShowsIsCentredOverItsOwner) {
  const std::unique_ptr<QObject> keeper(KeepWindowsInsideTheirScreens());
  class TWidenOnShow : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (event->type() == QEvent::Show && dialog != nullptr) dialog->resize(360, 200);
      return false;
    }
  } widen;
  QApplication::instance()->installEventFilter(&widen);
  QWidget owner;
  ShowOwner(owner);
  QDialog dialog(&owner);
  dialog.resize(300, 200);
  dialog.show();
  ExpectCentredOver(dialog, owner);
  EXPECT_EQ(dialog.width(), 360);
}

// A dialog of 500 x 400 (least 400 x 300) with a place of its own, beside a laptop's screen
// and a second one: on its owner's screen it keeps that place, inside the screen's free
// room; on the other screen, or on none, it has none there (it opens over its owner). The
// DaraVave wizard left on the first screen while its owner stands maximised on the second
// opens over its owner.
struct OwnersScreenCase {
  const char* Name;
  QRect Client;
  int OwnersScreen;  // 0 the first, 1 the second
  std::optional<QRect> Expected;
};

void PrintTo(const OwnersScreenCase& c, std::ostream* os) { *os << c.Name; }

class PlaceOnOwnersScreenTest : public ::testing::TestWithParam<OwnersScreenCase> {};

TEST_P(PlaceOnOwnersScreenTest, KeptOnlyOnTheOwnersScreen) {
  const std::vector<TScreenRoom> screens = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 736)},
                                            {QRect(1366, 0, 1280, 720), QRect(1366, 0, 1280, 720)}};
  const OwnersScreenCase& c = GetParam();
  EXPECT_EQ(PlaceOnOwnersScreen(c.Client, QSize(400, 300), QMargins(4, 30, 4, 4),
                                screens[c.OwnersScreen], screens),
            c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceOnOwnersScreenTest,
    ::testing::Values(
        OwnersScreenCase{"OnTheOwnersScreen", QRect(300, 150, 500, 400), 0,
                         QRect(300, 150, 500, 400)},
        // its frame past the first screen's right edge and its panel
        OwnersScreenCase{"KeptInsideTheOwnersRoom", QRect(1000, 500, 500, 400), 0,
                         QRect(862, 332, 500, 400)},
        OwnersScreenCase{"OwnerOnTheOtherScreen", QRect(300, 150, 500, 400), 1, std::nullopt},
        OwnersScreenCase{"LeftOnTheOtherScreen", QRect(1700, 150, 500, 400), 0, std::nullopt},
        // its top left on the first, most of it on the owner's second
        OwnersScreenCase{"MostlyOnTheOwnersScreen", QRect(1250, 150, 500, 400), 1,
                         QRect(1370, 150, 500, 400)},
        OwnersScreenCase{"OffEveryScreen", QRect(4000, 2000, 500, 400), 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// A window on the first of two screens and its dialogs, each made anew when it opens (as
// the settings) or kept between openings (as the DaraVave wizard): whatever screen the user
// left one on, wherever the program or this filter placed it, the next opening stands on its
// window's screen, centred over the window, also after the window moved to the other screen
// and was maximised there; only a dialog the program places over its window before it shows
// (a picker beside a tile) stays where placed. Runs on two screens (the offscreen platform
// with tests/base/ui/two_screens.json).
struct OpeningCase {
  const char* Name;
  bool Kept;            // the same dialog shown again, else one made anew
  bool LeftOnTheOther;  // the user moved the first opening onto the other screen
  bool OwnerMoves;      // the window stands maximised on the second screen when it opens again
  // where the program places the dialog before it opens again: none, over its window, on
  // the other screen
  enum { None, OverItsWindow, OnTheOther } Placed;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.Name; }

class DialogOpensOnItsWindowsScreenTest : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(DialogOpensOnItsWindowsScreenTest, CentredOverItsWindow) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) GTEST_SKIP() << "needs two screens";
  const std::unique_ptr<QObject> keeper(KeepWindowsInsideTheirScreens());
  const OpeningCase& c = GetParam();
  QWidget owner;
  ShowOwner(owner);
  const QRect second = screens[1]->availableGeometry();
  const auto make = [&owner] {
    auto dialog = std::make_unique<QDialog>(&owner);
    dialog->setObjectName("settings");
    dialog->resize(300, 200);
    return dialog;
  };
  std::unique_ptr<QDialog> first = make();
  first->show();
  ExpectCentredOver(*first, owner);
  const QPoint left = c.LeftOnTheOther ? second.topLeft() + QPoint(300, 120)
                                       : owner.geometry().topLeft() + QPoint(40, 40);
  first->move(left);  // as the filter places a dialog too large for its screen
  first->windowHandle()->setPosition(left);  // as the user drags it
  test::WaitUntil([&] { return first->geometry().topLeft() == left; });
  ASSERT_EQ(first->geometry().topLeft(), left);
  first->reject();
  if (c.OwnerMoves) {
    owner.windowHandle()->setPosition(second.topLeft() + QPoint(20, 40));
    owner.showMaximized();
    test::SettleEvents();  // maximised there before the dialog opens again
    ASSERT_EQ(owner.screen(), screens[1]);
  }
  std::unique_ptr<QDialog> next = c.Kept ? std::move(first) : make();
  const QPoint placed = c.Placed == OpeningCase::OnTheOther
                            ? second.topLeft() + QPoint(200, 100)
                            : owner.geometry().topLeft() + QPoint(60, 30);
  if (c.Placed != OpeningCase::None) next->move(placed);
  next->show();
  if (c.Placed == OpeningCase::OverItsWindow) {
    test::WaitUntil([&] { return next->isVisible() && next->pos() == placed; });
    EXPECT_EQ(next->pos(), placed) << next->x() << "," << next->y();
  } else {
    ExpectCentredOver(*next, owner);
  }
  EXPECT_EQ(next->screen(), owner.screen());
}

INSTANTIATE_TEST_SUITE_P(
    Openings, DialogOpensOnItsWindowsScreenTest,
    ::testing::Values(
        OpeningCase{"MadeAnewAfterOneLeftOnTheOther", false, true, false, OpeningCase::None},
        OpeningCase{"KeptAndLeftOnTheOther", true, true, false, OpeningCase::None},
        OpeningCase{"KeptAndMovedOverItsWindow", true, false, false, OpeningCase::None},
        // the wizard closed on the first screen, its window maximised on the second
        OpeningCase{"KeptWindowMaximisedOnTheOther", true, false, true, OpeningCase::None},
        OpeningCase{"PlacedOnTheOther", false, false, false, OpeningCase::OnTheOther},
        OpeningCase{"PlacedOverItsWindow", true, true, false, OpeningCase::OverItsWindow}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
