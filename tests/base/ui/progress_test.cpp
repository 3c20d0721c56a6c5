// The progress window: its counters and value, Esc while cancelling is allowed, and the
// message step that only repaints without it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/ui/qm_edit.h"
#include "base/ui/search_screen.h"
#include "tests/support/qt_fixture.h"

namespace zephra::ui {
namespace {

TEST(ProgressStateTest, StepCases) {
  const struct {
    const char* name;
    double steps;
    bool goToStart;
    int nextSteps;
    int value;
  } cases[] = {
      {"zero steps count as one", 0, false, 1, 100},    {"four steps, one", 4, false, 1, 25},
      {"four steps, three", 4, false, 3, 75},           {"four steps, four", 4, false, 4, 100},
      {"four steps, five stay full", 4, false, 5, 100}, {"start counts one", 2, true, 1, 100},
      {"n - 1 after start", 5, true, 4, 100},           {"fractional count", 2.5, false, 1, 40}};
  for (const auto& c : cases) {
    TProgressState s;
    s.SetStep(c.steps);
    if (c.goToStart) s.GoToStart();
    for (int i = 0; i < c.nextSteps; ++i) s.NextStep();
    EXPECT_EQ(s.Value(), c.value) << c.name;
  }
}

TEST(ProgressStateTest, PrevStepEndSubAndInfo) {
  TProgressState s;
  s.PrevStep();
  EXPECT_EQ(s.Counter(), 0);
  EXPECT_EQ(s.Value(), 0);
  s.SetStep(4);
  s.GoToEnd();
  EXPECT_EQ(s.Value(), 100);
  s.PrevStep();
  EXPECT_EQ(s.Counter(), 99);
  EXPECT_EQ(s.Value(), 100);  // 99 x 25, shown full
  EXPECT_FALSE(s.InfoVisible());
  s.NextStep("Series WAX");
  EXPECT_TRUE(s.InfoVisible());
  EXPECT_EQ(s.Info(), "Series WAX");
  s.ShowHideSub();
  s.ShowHideSub();
  EXPECT_FALSE(s.SubVisible());
  s.SetSubStep(4);
  s.GoToSubStart();
  s.NextSubStep();
  EXPECT_EQ(s.SubValue(), 50);
  EXPECT_FALSE(s.Cancel());  // Esc before AllowCancel does nothing
  EXPECT_FALSE(s.Stopped());
}

// Esc from another window: ignored before AllowCancel (the dialog closes as usual);
// afterwards it stops the operation, seen after the next step, and the dialog stays open.
TEST(ProgressWindowTest, EscBeforeAndAfterAllowCancel) {
  TFormSearchScreen screen;
  screen.SetStep(10);
  screen.show();
  QDialog dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(screen.StopSearch());
  EXPECT_FALSE(dialog.isVisible());

  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  screen.SetEscHint("Esc = Cancel");
  screen.AllowCancel();
  EXPECT_TRUE(screen.EscHint()->isVisible());
  QTest::keyClick(&dialog, Qt::Key_Escape);
  screen.NextStep();
  EXPECT_TRUE(screen.StopSearch());
  EXPECT_TRUE(screen.State().Stopped());
  EXPECT_TRUE(dialog.isVisible());
}

// Without AllowCancel a step only repaints: a click posted to another window waits for
// the end of the operation; with it, the step delivers it.
TEST(ProgressWindowTest, PostedClickWaitsWithoutCancel) {
  QPushButton button("Other");
  button.show();
  QSignalSpy clicked(&button, &QPushButton::clicked);
  auto postClick = [&] {
    const QPointF at(5, 5);
    const QPointF global = button.mapToGlobal(at);
    QApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                     Qt::LeftButton, Qt::LeftButton, {}));
    QApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                     Qt::LeftButton, Qt::NoButton, {}));
  };
  TFormSearchScreen screen;
  screen.SetStep(3);
  screen.show();
  postClick();
  for (int i = 0; i < 3; ++i) screen.NextStep();
  EXPECT_EQ(clicked.count(), 0);
  // the operation has ended
  EXPECT_TRUE(test::WaitUntil([&] { return clicked.count() == 1; })) << clicked.count();

  screen.AllowCancel();
  postClick();
  screen.NextStep();
  EXPECT_EQ(clicked.count(), 2);
}

TEST(ProgressWindowTest, WindowTakesNoInput) {
  TFormSearchScreen screen;
  const auto small = TFormSearchScreen::CreateSmall();
  EXPECT_EQ(screen.size(), QSize(250, 250));
  EXPECT_EQ(small->size(), QSize(150, 150));
  EXPECT_TRUE(screen.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(screen.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(screen.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(screen.focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(screen.EscHint()->isVisible());
}

// The ring shows whole inside the screen's free area: centred over an owner anywhere on
// the screen, also one reaching past its edges, and over the screen without an owner.
TEST(ProgressWindowTest, RingStaysInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* name;
    QPoint ownerAt;
  } cases[] = {{"centred owner", area.center() - QPoint(200, 150)},
               {"owner at the right bottom edge", area.bottomRight() - QPoint(60, 40)},
               {"owner past the left top edge", area.topLeft() - QPoint(300, 200)},
               {"no owner", {}}};
  for (const auto& c : cases) {
    QWidget owner;
    owner.resize(400, 300);
    owner.move(c.ownerAt);
    const bool withOwner = std::string(c.name) != "no owner";
    if (withOwner) owner.show();
    for (bool small : {false, true}) {
      auto screen = small ? TFormSearchScreen::CreateSmall(withOwner ? &owner : nullptr)
                          : std::make_unique<TFormSearchScreen>(withOwner ? &owner : nullptr);
      screen->show();
      EXPECT_TRUE(area.contains(screen->frameGeometry())) << c.name << (small ? ", small" : "");
      if (std::string(c.name) == "centred owner") {
        EXPECT_EQ(screen->geometry().center(), owner.frameGeometry().center()) << c.name;
      }
    }
  }
}

// A paint device that keeps the texts drawn on it.
class TTextRecorder : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<std::string> Texts() const { return engine_.Texts; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 400;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 1;
    }
  }

 private:
  struct TEngine : QPaintEngine {
    TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
      Texts.push_back(item.text().toStdString());
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<std::string> Texts;
  };
  mutable TEngine engine_;
};

// The ring and the sub bar write their per cent as every figure beside its unit: the
// value, a blank and the sign.
TEST(ProgressWindowTest, RingAndSubBarSpaceTheirPerCent) {
  TFormSearchScreen screen;
  screen.SetStep(5);
  screen.NextStep();
  screen.NextStep("Series WAX 250");
  screen.SetSubStep(4);
  screen.State().GoToSubStart();
  screen.ShowHideSub();
  screen.State().NextSubStep();
  screen.show();
  TTextRecorder recorder;
  screen.render(&recorder);
  const std::vector<std::string> texts = recorder.Texts();
  for (const char* shown : {"40 %", "50 %"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end())
        << shown << " among " << testing::PrintToString(texts);
}

}  // namespace
}  // namespace zephra::ui
