#include "tests/support/qt_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "base/text/format_settings.h"
#include "base/ui/fonts.h"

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

}  // namespace zephra::test
