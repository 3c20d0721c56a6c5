#include "tests/support/qt_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <memory>

#include "base/text/format_settings.h"
#include "base/ui/fonts.h"
#include "base/ui/scroll_bars.h"

namespace zephra::test {

namespace {

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    ui::InstallFontSubstitutions();
    ui::InstallScrollBarLook();
    SetFormatSettings(EnglishFormatSettings());
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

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

std::unique_ptr<QObject> WhenEventsRun(std::function<void()> act) {
  auto guard = std::make_unique<QObject>();
  QTimer::singleShot(0, guard.get(), std::move(act));
  return guard;
}

std::unique_ptr<QObject> AnswerFileChooser(const QString& name) {
  return WhenEventsRun([name] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr) << "no file chooser shown";
    auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    // a path: the chooser goes to its folder first, the name is typed there
    const QFileInfo file(name);
    if (name.contains('/')) chooser->setDirectory(file.absolutePath());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, file.fileName());
    QTest::keyClick(edit, Qt::Key_Return);
    if (chooser->isVisible()) chooser->reject();  // not taken: the caller's check fails
  });
}

TScrollBarShot ShotOfScrollBar(QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar.orientation();
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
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

int TScrollBarShot::LightnessAt(const QPoint& point) const {
  return Image.pixelColor(point * Image.devicePixelRatio()).lightness();
}

}  // namespace zephra::test
