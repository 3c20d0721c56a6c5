#include "tests/support/qt_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "base/text/format_settings.h"
#include "base/ui/fonts.h"

namespace zephra::ui::test {

namespace {

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    InstallFontSubstitutions();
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

namespace {

// Whether `test` holds for a point of the line, taken every half pixel.
template <class Test>
bool AnyPointOf(const QPolygonF& line, Test test) {
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QLineF segment(line[i - 1], line[i]);
    const int parts = std::max(1, static_cast<int>(segment.length() * 2));
    for (int k = 0; k <= parts; ++k)
      if (test(segment.pointAt(static_cast<double>(k) / parts))) return true;
  }
  return false;
}

}  // namespace

double BoxDistance(const QRectF& box, const QPolygonF& line) {
  double nearest = std::numeric_limits<double>::infinity();
  AnyPointOf(line, [&](QPointF p) {
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    nearest = std::min(nearest, std::hypot(dx, dy));
    return false;
  });
  return nearest;
}

bool OtherLineNearer(QPointF at, double distance, const QPolygonF& own,
                     const std::vector<QPolygonF>& lines) {
  return std::any_of(lines.begin(), lines.end(), [&](const QPolygonF& line) {
    return AnyPointOf(line, [&](QPointF p) {
      return std::hypot(p.x() - at.x(), p.y() - at.y()) < distance &&
             BoxDistance(QRectF(p, QSizeF(0, 0)), own) > 1;
    });
  });
}

}  // namespace zephra::ui::test
