#pragma once

// The state of the progress window without widgets: step counters of the main and the
// sub progress, the info text, the flags of the hint and the sub bar, the stop flag.
// Long operations see it as the core's IProgress.

#include <string>

#include "base/progress.h"

namespace zephra::ui {

class TProgressState : public IProgress {
 public:
  // The window that shows the state: Changed after every change, Step at the end of
  // NextStep, PrevStep and NextSubStep (the message step).
  class IView {
   public:
    virtual ~IView() = default;
    virtual void Changed() = 0;
    virtual void Step(bool cancelAllowed) = 0;
  };
  void SetView(IView* view) { view_ = view; }

  // A count of 0 counts as 1; the step becomes 100 / count.
  void SetStep(double count);
  void SetSubStep(double count);
  void GoToStart();  // counter 1, the circle at its minimum
  void GoToStart(const std::string& info);
  void GoToEnd();  // counter 100
  void GoToEnd(const std::string& info);
  void NextStep();
  void NextStep(const std::string& info) override;
  void PrevStep();  // never below 0
  void PrevStep(const std::string& info);
  void GoToSubStart();
  void GoToSubStart(const std::string& info);
  void NextSubStep();
  void NextSubStep(const std::string& info);
  void SetInfo(const std::string& info);
  void AllowCancel();
  void ShowHideSub();
  // Esc: sets the stop flag while cancelling is allowed; false when it was not.
  bool Cancel();

  // IProgress: count of steps, one step per unit, the sub progress as position of
  // maximum (shows the sub bar), the stop flag.
  void SetSteps(int count) override { SetStep(count); }
  void SetSubProgress(int position, int maximum) override;
  bool Stopped() const override { return StopSearch; }

  // Shown values, 0 to 100.
  int Value() const { return Percent(value_); }
  int SubValue() const { return Percent(subValue_); }
  int Counter() const { return s_; }
  int SubCounter() const { return subS_; }
  double Step() const { return step_; }
  bool CancelAllowed() const { return cancelAllowed_; }
  bool InfoVisible() const { return infoVisible_; }
  const std::string& Info() const { return info_; }
  bool SubVisible() const { return subVisible_; }

  bool StopSearch = false;  // set by Esc, never reset

 private:
  static int Percent(double value);
  void Changed();
  void MessageStep();
  // The counter moved, the info shown (or only a change), then the message step.
  void MoveMain(int counter, const std::string* info);
  void MoveSub(int counter, const std::string* info);

  IView* view_ = nullptr;
  int s_ = 0;
  int subS_ = 0;
  double step_ = 100;
  double subStep_ = 100;
  double value_ = 0;
  double subValue_ = 0;
  bool cancelAllowed_ = false;
  bool infoVisible_ = false;
  bool subVisible_ = false;
  std::string info_;
};

}  // namespace zephra::ui
