// Every command settles the figure being typed in its window first: a button that keeps the
// focus where it is, a shortcut typed in the edit, a tab's close button, the menu bar (by the
// mouse, or by Alt and the arrow keys) and the window's close each see the figure typed
// (taken as on leaving the edit) or do not run when the edit's rule refuses it.
#include "base/ui/command_gate.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/messages.h"
#include "base/text/range_refusal.h"
#include "base/ui/figure_edit.h"
#include "base/ui/tile.h"
#include "tests/support/qt_fixture.h"

namespace zephra::ui {
namespace {

// A line edit with the binding the X11 key scheme gives Ctrl+U (the offscreen platform gives
// it none): the edit takes the key before the shortcuts and deletes its line.
class TLineDeletingEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && DeletesLine(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QLineEdit::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (DeletesLine(*event)) {
      selectAll();
      del();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  static bool DeletesLine(const QKeyEvent& key) {
    return key.key() == Qt::Key_U && key.modifiers() == Qt::ControlModifier;
  }
};

// A window that records the figure its owner took whenever its close is asked.
class TRecordingWindow : public QWidget {
 public:
  std::function<void()> Closing;

 protected:
  void closeEvent(QCloseEvent* event) override {
    Closing();
    event->ignore();  // the window stays for the next case
  }
};

// A window with a discount edit (0 to 100, "7") whose owner takes the figure when the edit
// is left, and one command of each kind; every command records the figure the owner held
// when it ran.
class CommandGateTest : public ::testing::Test {
 public:
  CommandGateTest() {
    auto* layout = new QVBoxLayout(&window);
    menus = new QMenuBar(&window);
    menus->addMenu("&File");
    layout->setMenuBar(menus);
    layout->addWidget(figure);
    layout->addWidget(button);
    layout->addWidget(tabs);
    tabs->setTabsClosable(true);
    tabs->addTab(new QWidget, "view");
    figure->setText("7");
    InstallFigureRule(*figure, {range, &messages});
    QObject::connect(figure, &QLineEdit::editingFinished,
                     [this] { taken = FigureOf(*figure).value_or(-1); });
    button->setText("Overwrite");
    QObject::connect(button, &QToolButton::clicked, [this] { Ran(); });
    unit->setShortcut(QKeySequence("Ctrl+U"));
    window.addAction(unit);
    QObject::connect(unit, &QAction::triggered, [this] { Ran(); });
    QObject::connect(tabs, &QTabWidget::tabCloseRequested, [this] { Ran(); });
    QObject::connect(menus->actions()[0]->menu(), &QMenu::aboutToShow, [this] {
      Ran();
      QTimer::singleShot(0, menus, [this] { menus->actions()[0]->menu()->close(); });
    });
    window.Closing = [this] { Ran(); };
    window.show();
    QApplication::setActiveWindow(&window);
  }
  void Ran() { ran = taken; }
  void Type(const char* text) {
    figure->setFocus();
    figure->selectAll();
    QTest::keyClicks(figure, text);
  }
  const TValueRange range{"Discount:", 0, 100, true};
  RecordedMessages messages;
  TRecordingWindow window;
  QLineEdit* figure = new TLineDeletingEdit;
  QToolButton* button = new QToolButton;  // takes no focus by a click
  QTabWidget* tabs = new QTabWidget;
  QMenuBar* menus = nullptr;
  QAction* unit = new QAction("Next unit", &window);
  double taken = 7;
  // The figure the owner held when a command ran; none while no command ran.
  std::optional<double> ran;
};

struct TCommandCase {
  const char* Name;
  std::function<void(CommandGateTest&)> Run;
};

void PrintTo(const TCommandCase& c, std::ostream* os) { *os << c.Name; }

class EveryCommandTest : public CommandGateTest,
                         public ::testing::WithParamInterface<TCommandCase> {};

// "30" typed without Return or Tab: the command runs on 30, the edit shows it and keeps the
// focus. "1E23": the rule's message, the text from before selected, and the command does
// not run.
TEST_P(EveryCommandTest, SeesTheFigureTypedOrDoesNotRun) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Type("30");
  GetParam().Run(*this);
  test::WaitUntil([this] { return ran == 30 && figure->hasFocus(); });
  test::SettleEvents();
  EXPECT_EQ(ran, 30);
  EXPECT_EQ(figure->text(), "30");
  EXPECT_TRUE(figure->hasFocus());
  EXPECT_TRUE(messages.Entries().empty());

  ran.reset();
  Type("1E23");
  GetParam().Run(*this);
  test::WaitUntil([this] { return !messages.Entries().empty() && figure->selectedText() == "30"; });
  EXPECT_EQ(ran, std::nullopt) << "the command ran";
  ASSERT_EQ(messages.Entries().size(), 1u);
  EXPECT_EQ(messages.Entries()[0].Text, RangeRefusalText(range, "1E23"));
  EXPECT_EQ(figure->text(), "30");
  EXPECT_EQ(figure->selectedText(), "30");
  EXPECT_EQ(taken, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryCommandTest,
    ::testing::Values(
        TCommandCase{"ButtonKeepingTheFocus",
                     [](CommandGateTest& t) { QTest::mouseClick(t.button, Qt::LeftButton); }},
        TCommandCase{
            "ShortcutInTheEdit",
            [](CommandGateTest& t) { QTest::keyClick(t.figure, Qt::Key_U, Qt::ControlModifier); }},
        TCommandCase{"TabCloseButton",
                     [](CommandGateTest& t) {
                       QTest::mouseClick(t.tabs->tabBar()->tabButton(0, QTabBar::RightSide),
                                         Qt::LeftButton);
                     }},
        TCommandCase{"MenuBar",
                     [](CommandGateTest& t) {
                       QTest::mouseClick(t.menus, Qt::LeftButton, {},
                                         t.menus->actionGeometry(t.menus->actions()[0]).center());
                     }},
        TCommandCase{"MenuBarByKeyboard",
                     [](CommandGateTest& t) {
                       // Alt alone moves the focus to the menu bar, Down opens its menu
                       QTest::keyPress(t.figure, Qt::Key_Alt, Qt::AltModifier);
                       QTest::keyRelease(t.figure, Qt::Key_Alt);
                       test::SettleEvents();
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                       test::SettleEvents();
                       QTest::keyClick(t.menus, Qt::Key_Escape);  // the keys back to the window
                     }},
        TCommandCase{"WindowClose", [](CommandGateTest& t) { t.window.close(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A program shortcut typed in an edit of a dialog, where no command of the dialog takes it,
// leaves the text as typed; keys the program does not bind keep the edit's own meaning.
TEST_F(CommandGateTest, ProgramShortcutNeverEditsTheText) {
  QDialog dialog(&window);
  auto* airflow = new TLineDeletingEdit("3000", &dialog);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  airflow->setFocus();
  airflow->setCursorPosition(4);
  QTest::keyClick(airflow, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(airflow->text(), "3000");
  EXPECT_EQ(ran, std::nullopt);
  QTest::keyClick(airflow, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(airflow, "250");
  EXPECT_EQ(airflow->text(), "250");
}

// A label that runs something when the mouse is let go on it, as the kit's clickable labels
// do: it shows the pointing hand.
class TClickableLabel : public QLabel {
 public:
  TClickableLabel(const QString& text, std::function<void()> clicked)
      : QLabel(text), clicked_(std::move(clicked)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent*) override { clicked_(); }

 private:
  std::function<void()> clicked_;
};

// A dialog with the discount edit (0 to 100, "7"), shown over its owner, "1E23" typed in the
// edit; a press sent where the dialog shows a widget reaches the dialog's window first (before
// the widget under it takes the focus), as on a display.
class TTypedDialog {
 public:
  TTypedDialog(QWidget& owner, const TValueRange& range) : dialog(&owner) {
    layout->addWidget(figure);
    InstallFigureRule(*figure, {range, &messages});
  }
  void ShowAndType() {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    figure->setFocus();
    figure->selectAll();
    QTest::keyClicks(figure, "1E23");
  }
  void Press(QWidget& target) {
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                      target.mapTo(&dialog, target.rect().center()));
  }

  RecordedMessages messages;
  QDialog dialog;
  QVBoxLayout* layout = new QVBoxLayout(&dialog);
  QLineEdit* figure = new QLineEdit("7");
};

struct TPressCase {
  const char* Name;
  // The widget; run() is its command.
  std::function<QWidget*(QDialog&, std::function<void()> run)> Make;
  // The press settles the figure: a refused one is refused and the command does not run.
  // Otherwise the figure stays typed, without a message.
  bool Settles;
};

void PrintTo(const TPressCase& c, std::ostream* os) { *os << c.Name; }

class PressTest : public ::testing::TestWithParam<TPressCase> {
 protected:
  const TValueRange range{"Discount:", 0, 100, true};
  QWidget owner;
  bool ran = false;
};

// Each widget the mouse works in a dialog, pressed on the screen with a refused figure typed.
TEST_P(PressTest, RefusedFigureStopsWhatThePressRuns) {
  TTypedDialog t(owner, range);
  QWidget* target = GetParam().Make(t.dialog, [this] { ran = true; });
  if (target->parentWidget() == nullptr) t.layout->addWidget(target);
  t.ShowAndType();
  t.Press(*target);
  if (GetParam().Settles)
    test::WaitUntil([&] { return !t.messages.Entries().empty() && t.figure->text() == "7"; });
  else
    test::SettleEvents();
  EXPECT_FALSE(ran) << "the command ran";
  if (GetParam().Settles) {
    ASSERT_EQ(t.messages.Entries().size(), 1u);
    EXPECT_EQ(t.messages.Entries()[0].Text, RangeRefusalText(range, "1E23"));
    EXPECT_EQ(t.figure->text(), "7");
  } else {
    EXPECT_TRUE(t.messages.Entries().empty());
    EXPECT_EQ(t.figure->text(), "1E23");
  }
  EXPECT_TRUE(t.figure->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, PressTest,
    ::testing::Values(TPressCase{"ButtonTakingTheFocus",
                                 [](QDialog&, std::function<void()> run) -> QWidget* {
                                   auto* button = new QPushButton("Add group");
                                   QObject::connect(button, &QPushButton::clicked, run);
                                   return button;
                                 },
                                 true},
                      TPressCase{"TabSwitchedByThePress",
                                 [](QDialog&, std::function<void()> run) -> QWidget* {
                                   auto* tabs = new QTabBar;
                                   tabs->addTab("Overview");
                                   tabs->addTab("Payback");
                                   tabs->setMinimumWidth(300);
                                   tabs->setCurrentIndex(
                                       1);  // the press at the centre goes to the first
                                   QObject::connect(tabs, &QTabBar::currentChanged, run);
                                   return tabs;
                                 },
                                 true},
                      TPressCase{"ListEntrySwitchingAPage",
                                 [](QDialog&, std::function<void()> run) -> QWidget* {
                                   auto* pages = new QListWidget;
                                   for (int i = 0; i < 20; ++i)
                                     pages->addItem(QString("Page %1").arg(i));
                                   QObject::connect(pages, &QListWidget::currentRowChanged, run);
                                   return pages;
                                 },
                                 true},
                      TPressCase{"ClickableLabel",
                                 [](QDialog&, std::function<void()> run) -> QWidget* {
                                   return new TClickableLabel("Online", run);
                                 },
                                 true},
                      TPressCase{"Tile",
                                 [](QDialog&, std::function<void()> run) -> QWidget* {
                                   auto* tile = new Tile;
                                   tile->SetMainText("Axial fans");
                                   QObject::connect(tile, &Tile::clicked, run);
                                   return tile;
                                 },
                                 true},
                      TPressCase{"Label",
                                 [](QDialog&, std::function<void()>) -> QWidget* {
                                   return new QLabel("Discount in percent");
                                 },
                                 false},
                      TPressCase{"TheEditItself",
                                 [](QDialog& dialog, std::function<void()>) -> QWidget* {
                                   return dialog.findChild<QLineEdit*>();
                                 },
                                 false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A dialog's Cancel pressed on the screen with a refused figure closes the dialog without a
// message; the dialog's close does so as well. A dialog without a Cancel (an editor of its
// own) refuses the figure on its close and stays. The dialog given up holds the figure from
// before when shown again.
TEST(DialogGivingUpTest, CancelAndCloseGiveUpTheFigureOnlyWhereTheDialogHasACancel) {
  const TValueRange range{"Discount:", 0, 100, true};
  QWidget owner;
  const struct {
    const char* Name;
    bool Cancel;    // the dialog has a Cancel
    bool ByButton;  // pressed; otherwise the dialog closed
  } ways[] = {
      {"Cancel", true, true}, {"close with a Cancel", true, false}, {"close", false, false}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    TTypedDialog t(owner, range);
    auto* button = new QPushButton(way.Cancel ? "Cancel" : "Add group");
    t.layout->addWidget(button);
    if (way.Cancel) {
      QObject::connect(button, &QPushButton::clicked, &t.dialog, &QDialog::reject);
      MarkGivingUpTyping(*button);
    }
    t.ShowAndType();
    if (way.ByButton)
      t.Press(*button);
    else
      t.dialog.close();
    // a refusal waiting for the button to be let go looks again
    test::WaitUntil([&] { return !test::RefusalPending(t.dialog); });
    EXPECT_EQ(t.dialog.isVisible(), !way.Cancel);
    EXPECT_EQ(t.messages.Entries().size(), way.Cancel ? 0u : 1u);
    if (!way.Cancel) continue;
    // given up, the figure is the one from before: shown again, the dialog holds it and
    // its confirmation reads it
    EXPECT_EQ(t.figure->text(), "7");
    t.dialog.show();
    EXPECT_TRUE(CheckFigures(t.dialog));
    EXPECT_TRUE(t.messages.Entries().empty());
  }
}

// A figure typed in an editable combo box (its edit hands the focus to the box) is settled as
// one typed in a line edit: a button pressed with a refused one does not run.
TEST(ComboBoxFigureTest, RefusedFigureStopsTheCommand) {
  RecordedMessages messages;
  QWidget owner;
  QDialog dialog(&owner);
  auto* layout = new QVBoxLayout(&dialog);
  auto* box = new QComboBox;
  box->setEditable(true);
  box->addItems({"50", "60"});
  InstallFigureRule(*box->lineEdit(), {TValueRange{"Frequency:", 0, 100, true}, &messages});
  auto* search = new QPushButton("Search");
  bool ran = false;
  QObject::connect(search, &QPushButton::clicked, [&] { ran = true; });
  layout->addWidget(box);
  layout->addWidget(search);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  box->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "abc");
  QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                    search->mapTo(&dialog, search->rect().center()));
  test::WaitUntil([&] { return !messages.Entries().empty(); });
  EXPECT_FALSE(ran) << "the command ran";
  EXPECT_EQ(messages.Entries().size(), 1u);
  EXPECT_EQ(box->currentText(), "50");
}

}  // namespace
}  // namespace zephra::ui
