/*
 * Creates the one QApplication that the GUI tests share, through a gtest environment registered
 * during static initialisation, and offers functions that run its event loop, send input and
 * measure drawn widgets. The environment also owns a hidden widget, to which a listener sends any
 * mouse release still due before a test starts. The waiting functions need the application, so
 * they work only between the environment's SetUp and TearDown. Work meant for the inside of a
 * modal dialog is queued on a guard object, which the caller has to keep until the dialog has
 * closed.
 */
#include "tests/support/qt_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "base/text/format_settings.h"
#include "base/ui/figure_edit.h"
#include "base/ui/fonts.h"
#include "base/ui/scroll_bars.h"

namespace zephra::test {

namespace {

// Every test starts with no mouse button pressed, whatever a test before it left (a refusal
// waits for the button's release): a hidden widget takes the release.
class TMouseReleasedAtStart : public ::testing::EmptyTestEventListener {
 public:
  explicit TMouseReleasedAtStart(const std::unique_ptr<QWidget>& sink) : sink_(sink) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!sink_) return;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (QGuiApplication::mouseButtons().testFlag(button))
        QTest::mouseRelease(sink_.get(), button);
  }

 private:
  // Refers to the environment's pointer and not to the widget, so after TearDown the listener sees
  // null instead of a deleted widget.
  const std::unique_ptr<QWidget>& sink_;
};

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Qt picks its platform plugin while the QApplication is constructed, so this has to come
    // first. A platform set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps using argc and argv after its constructor returns, so both must outlive
    // it.
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    ui::InstallFontSubstitutions();
    ui::InstallScrollBarLook();
    SetFormatSettings(EnglishFormatSettings());
    // A widget can be made only once the application exists. gtest owns the listener appended
    // below.
    sink_ = std::make_unique<QWidget>();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TMouseReleasedAtStart(sink_));
  }
  void TearDown() override {
    // The widget has to go before the application it depends on.
    sink_.reset();
    app_.reset();
  }

 private:
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QWidget> sink_;
};

// The initialiser does the registration before main runs; gtest then owns the environment.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

// Both ways out go through quit(), so only the flag set by the timer tells them apart.
bool ExecUntilQuit(int limitMs) {
  bool limitReached = false;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &limit, [&limitReached] {
    limitReached = true;
    QApplication::quit();
  });
  limit.start(limitMs);
  QApplication::exec();
  return !limitReached;
}

bool WaitUntil(const std::function<bool()>& state, int limitMs) {
  return QTest::qWaitFor(state, limitMs);
}

// At least one round runs even with a limit of 0. The deadline is looked at between rounds, so one
// long round can overrun it.
void SettleEvents(int limitMs) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  const QDeadlineTimer deadline(limitMs);
  do {
    // Objects given to deleteLater() may stay alive when events are processed outside exec(), so
    // their deletion is sent explicitly in each round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } while (dispatcher->processEvents(QEventLoop::AllEvents) && !deadline.hasExpired());
}

bool ScrollBarsSettled(const QAbstractScrollArea& area) {
  const auto settled = [](Qt::ScrollBarPolicy policy, const QScrollBar* bar) {
    // A range of 0 to 0 wants a hidden bar, 0 to 40 a visible one. isVisible() is also false while
    // the area itself is hidden, so show the area before asking.
    return policy != Qt::ScrollBarAsNeeded || bar->isVisible() == (bar->maximum() > bar->minimum());
  };
  return settled(area.horizontalScrollBarPolicy(), area.horizontalScrollBar()) &&
         settled(area.verticalScrollBarPolicy(), area.verticalScrollBar());
}

bool RefusalPending(const QObject& root) {
  const QList<ui::TFigureGuard*> guards = root.findChildren<ui::TFigureGuard*>();
  return std::any_of(guards.begin(), guards.end(),
                     [](const ui::TFigureGuard* g) { return g->Pending(); });
}

void DoubleClick(QWidget& widget, const QPoint& at) {
  // The second press may delete the widget, for example by closing its window, so the release goes
  // out only if it still exists.
  const QPointer<QWidget> alive(&widget);
  QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(&widget, Qt::LeftButton, {}, at);
  if (alive) QTest::mouseRelease(alive.data(), Qt::LeftButton, {}, at);
}

std::unique_ptr<QObject> WhenEventsRun(std::function<void()> act) {
  auto guard = std::make_unique<QObject>();
  // The guard is the timer's context object: destroying it before the next event round cancels the
  // call.
  QTimer::singleShot(0, guard.get(), std::move(act));
  return guard;
}

std::unique_ptr<QObject> AnswerFileChooser(const QString& name) {
  return WhenEventsRun([name] {
    // Null when no modal widget is active or it is no QFileDialog. The assertions below leave only
    // this lambda, not the calling test.
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr) << "no file chooser shown";
    // This is the object name in Qt's own dialog; a native chooser has no such child.
    auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    // a path: the chooser goes to its folder first, the name is typed there
    const QFileInfo file(name);
    // For "out/a.pdf" the chooser goes to the absolute path of "out", and only "a.pdf" is typed.
    if (name.contains('/')) chooser->setDirectory(file.absolutePath());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, file.fileName());
    QTest::keyClick(edit, Qt::Key_Return);
    if (chooser->isVisible()) chooser->reject();  // not taken: the caller's check fails
  });
}

// Rebuilds the style option from the bar's public state, because QScrollBar's own
// initStyleOption() is protected.
TScrollBarShot ShotOfScrollBar(QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar.orientation();
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  // Position and value differ while a handle is dragged with tracking off, so both are passed on.
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.upsideDown = bar.invertedAppearance();
  const QStyle* style = bar.style();
  return {bar.grab().toImage(),
          style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar),
          style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar)};
}

// The point is in widget coordinates while the image is in device pixels: at a ratio of 2, point
// (10, 4) reads pixel (20, 8).
int TScrollBarShot::LightnessAt(const QPoint& point) const {
  return Image.pixelColor(point * Image.devicePixelRatio()).lightness();
}

}  // namespace zephra::test
