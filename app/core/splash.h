#pragma once

// The splash window without widgets: the main ring of the start-up steps, the sub ring
// of an update's files, the text line and the closing rule (at the later of the
// one-second timer's tick and the end of the start-up). The start-up sees it as its IProgress.

#include <cstdint>
#include <functional>
#include <string>

#include "base/progress.h"

namespace zephra {

// One progress ring: in percent mode its maximum is 100 and a step 100 / Max; in
// count mode the maximum and the step are given.
struct TSplashRing {
  double Maximum = 100;
  double MaxValue = 100;  // Max of the last set-up (the position scale in percent mode)
  double Step = 1;
  double Position = 0;
  bool AsPercent = true;
  bool Visible = true;

  void SetPercent(double max);
  void SetCount(double step, double max);
  // Pos >= 0: go to Pos (in percent mode Pos x 100 / MaxValue); below 0: one step.
  void Move(double pos);
  // "42%" in percent mode, "42" otherwise (whole numbers).
  std::string Text() const;
};

class TSplashModel : public IProgress {
 public:
  TSplashModel();

  // The window repaints (and runs pending events) after each change.
  std::function<void()> Changed;

  void SetCircProgress(double max) {
    Main.SetPercent(max);
    Notify();
  }
  void SetCircProgress(double step, double max) {
    Main.SetCount(step, max);
    Notify();
  }
  void SetAsPercent(bool on) { Main.AsPercent = on; }
  void SetSubAsPercent(bool on) { Sub.AsPercent = on; }
  void NextStep(double pos) {
    Main.Move(pos);
    Notify();
  }
  void NextStep(const std::string& info, double pos);
  void SetInfoText(const std::string& info);
  void HideCircSubProgress();
  void SetCircSubProgress(double max);
  void SetCircSubProgress(double step, double max);
  using IProgress::NextSubStep;
  void NextSubStep(double pos = -1) {
    Sub.Move(pos);
    Notify();
  }

  // The start-up is done; true when the splash closes now.
  bool SetInitializationDone(bool done);
  // The timer's tick (one second after creation): the timer goes off; true when the
  // splash closes now.
  bool TimerTick();
  // Both conditions hold: the timer has ticked and the start-up is done.
  bool ShouldClose() const;
  bool InitializationDone() const { return done_; }

  // IProgress of the start-up: SetSteps prepares the main ring in percent mode with its
  // digits hidden, NextStep(text) is one step with that text, the sub progress shows the
  // sub ring in count mode (maximum 0 hides it).
  void SetSteps(int count) override {
    ShowDigits = false;
    SetCircProgress(count);
  }
  void NextStep(const std::string& info) override { NextStep(info, -1); }
  void SetSubProgress(int position, int maximum) override;
  bool Stopped() const override { return false; }

  TSplashRing Main;
  TSplashRing Sub;
  std::string Info;
  bool ShowDigits = true;

 private:
  void Notify() const {
    if (Changed) Changed();
  }

  bool timerEnabled_ = true;
  bool done_ = false;
};

// "Start_" + the title with every blank as "_" + ".jpg".
std::string SplashPictureName(const std::string& title);

}  // namespace zephra
