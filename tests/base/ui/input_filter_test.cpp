// The application-wide input block and the redraw lock.
#include "base/ui/input_filter.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

namespace zephra::ui {
namespace {

// The same three inputs are sent inside the block and again after it. The second round proves that
// focus, shortcut and button work, so the silence of the first can only come from the block.
TEST(InputFilterTest, BlockedInputReachesNoWidget) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  auto* button = new QPushButton("Go", &window);
  button->move(0, 40);
  auto* shortcut = new QShortcut(QKeySequence("Ctrl+K"), &window);
  QSignalSpy clicked(button, &QPushButton::clicked);
  QSignalSpy activated(shortcut, &QShortcut::activated);
  window.show();
  QApplication::setActiveWindow(&window);
  // A window shortcut fires only in the active window, so the test stops here if activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  {
    TBlockInputScope block(true, true);
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
  }
  // The text must end as "x", not "abcx", and each count at 1, not 2: blocked input is dropped,
  // not held back and delivered later.
  QTest::keyClicks(edit, "x");
  QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(edit->text(), "x");
  EXPECT_EQ(activated.count(), 1);
  EXPECT_EQ(clicked.count(), 1);
}

TEST(InputFilterTest, ExceptionUnblocks) {
  try {
    // The first argument stands for the keys, the second for the mouse, as the two flags below
    // show.
    TBlockInputScope block(false, true);
    EXPECT_TRUE(BlockMouseInput);
    EXPECT_FALSE(BlockKeyInput);
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  // Unwinding destroys the scope before the handler runs, so the flag is already reset here.
  EXPECT_FALSE(BlockMouseInput);
}

TEST(LockRedrawTest, LockAndUnlock) {
  QWidget window;
  auto* child = new QWidget(&window);
  LockRedraw(&window, true);
  EXPECT_FALSE(window.updatesEnabled());
  EXPECT_FALSE(child->updatesEnabled());
  LockRedraw(&window, false);
  EXPECT_TRUE(window.updatesEnabled());
  EXPECT_TRUE(child->updatesEnabled());
  // A null widget must be accepted; getting past this call is the whole check.
  LockRedraw(nullptr, true);
}

}  // namespace
}  // namespace zephra::ui
