#pragma once

// The progress window of every long operation: a borderless window on top that shows
// the main progress as a ring with its percentage, an info text, the Esc hint and a sub
// progress bar. It takes no mouse input and never the focus. It shows centred over its
// owner's window (without one, on the screen), always whole inside the screen's free
// area. The operation drives its TProgressState (the core's IProgress) and reads the
// stop flag after each step.

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "base/ui/progress_state.h"

class QLabel;
class QFrame;

namespace zephra::ui {

class TQmEdit;

// The text of a progress value in per cent, as the ring and the sub bar show it: the
// value, a blank and the sign ("40 %"), as every figure stands beside its unit.
QString PercentText(int value);

class TFormSearchScreen : public QWidget, private TProgressState::IView {
  Q_OBJECT

 public:
  explicit TFormSearchScreen(QWidget* owner = nullptr);
  ~TFormSearchScreen() override;
  // The small window: 150 x 150 px, digits of 22 pt; the boxes stay where they are.
  static std::unique_ptr<TFormSearchScreen> CreateSmall(QWidget* owner = nullptr);

  TProgressState& State() { return state_; }
  const TProgressState& State() const { return state_; }
  bool StopSearch() const { return state_.StopSearch; }

  // The step calls of the operation (see TProgressState).
  void SetStep(double count) { state_.SetStep(count); }
  void SetSubStep(double count) { state_.SetSubStep(count); }
  void GoToStart() { state_.GoToStart(); }
  void NextStep() { state_.NextStep(); }
  void NextStep(const QString& info) { state_.NextStep(info.toStdString()); }
  void SetInfo(const QString& info) { state_.SetInfo(info.toStdString()); }
  void ShowHideSub() { state_.ShowHideSub(); }
  // Shows the Esc hint and lets Esc, pressed in any window of the program, stop the
  // operation; step calls then run all pending events.
  void AllowCancel();
  void SetEscHint(const QString& text);

  void SetColor(const QColor& color, const QColor& colorTo);
  void SetSubColor(const QColor& color, const QColor& colorTo);
  void SetShowDigits(bool on);
  bool ShowDigits() const { return showDigits_; }

  TQmEdit* EscHint() const { return escHint_; }
  QLabel* InfoLabel() const { return infoLabel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Changed() override;
  void Step(bool cancelAllowed) override;
  void DrawRing(QPainter& painter) const;
  void DrawSubBar(QPainter& painter) const;

  TProgressState state_;
  TQmEdit* escHint_;
  QFrame* infoPanel_;
  QLabel* infoLabel_;
  QWidget* subBar_;
  QColor ringFrom_{28, 117, 208}, ringTo_{75, 205, 238};
  QColor subFrom_{255, 239, 227}, subTo_{255, 221, 196};
  bool showDigits_ = true;
  int digitPixelSize_ = 40;
  int digitPointSize_ = 0;
  bool filterInstalled_ = false;

  friend class TSubBar;
};

// The progress window as the core's IProgress, shown from its creation until it is
// freed. With a caption, that text stays the info of every step (a download shows its
// document's name, not the transfer's step texts); with cancelling, Esc stops the work.
class TProgressWindow : public IProgress {
 public:
  TProgressWindow(QWidget* owner, int steps, const std::string& caption = {}, bool cancel = false);
  void SetSteps(int count) override { screen_->State().SetSteps(count); }
  void NextStep(const std::string& info) override;
  void SetSubProgress(int position, int maximum) override {
    screen_->State().SetSubProgress(position, maximum);
  }
  bool Stopped() const override { return screen_->State().Stopped(); }

 private:
  std::unique_ptr<TFormSearchScreen> screen_;
  std::string caption_;
};

}  // namespace zephra::ui
