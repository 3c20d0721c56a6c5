/*
 * Holds the splash's progress as plain numbers and decides when it may close. A ring runs either
 * in percent or in counted steps, and the model changes its sub ring before it calls Notify.
 * Closing waits for both the end of the start-up and the timer tick, in whichever order they come.
 */
#include "app/core/splash.h"

#include <algorithm>
#include <cmath>

namespace zephra {

void TSplashRing::SetPercent(double max) {
  AsPercent = true;
  // Step and Move divide by MaxValue, so a zero or negative maximum becomes 1.
  MaxValue = max > 0 ? max : 1;
  Maximum = 100;
  Step = 100 / MaxValue;
  Position = 0;
}

void TSplashRing::SetCount(double step, double max) {
  AsPercent = false;
  MaxValue = max;
  Maximum = max;
  Step = step;
  Position = 0;
}

// A negative pos advances by one Step; otherwise pos is absolute. After SetPercent(8), Move(-1)
// gives 12.5, Move(3) gives 37.5 and Move(10) is cut from 125 to 100.
void TSplashRing::Move(double pos) {
  if (pos < 0)
    Position += Step;
  else
    Position = AsPercent ? pos * 100 / MaxValue : pos;
  Position = std::min(Position, Maximum);
}

std::string TSplashRing::Text() const {
  const std::string digits = std::to_string(static_cast<long long>(std::lround(Position)));
  return AsPercent ? digits + " %" : digits;
}

TSplashModel::TSplashModel() { Sub.Visible = false; }

void TSplashModel::NextStep(const std::string& info, double pos) {
  Info = info;
  NextStep(pos);
}

void TSplashModel::SetInfoText(const std::string& info) {
  Info = info;
  Notify();
}

void TSplashModel::HideCircSubProgress() {
  Sub.Visible = false;
  Notify();
}

void TSplashModel::SetCircSubProgress(double max) {
  Sub.SetPercent(max);
  Sub.Visible = true;
  Notify();
}

void TSplashModel::SetCircSubProgress(double step, double max) {
  Sub.SetCount(step, max);
  Sub.Visible = true;
  Notify();
}

void TSplashModel::SetSubProgress(int position, int maximum) {
  if (maximum <= 0) {
    HideCircSubProgress();
    return;
  }
  // Setting up the ring resets its position to 0, so it is done only when the ring is hidden, in
  // percent mode or has another maximum.
  if (!Sub.Visible || Sub.AsPercent || Sub.Maximum != maximum) SetCircSubProgress(1, maximum);
  NextSubStep(position);
}

bool TSplashModel::SetInitializationDone(bool done) {
  done_ = done;
  return ShouldClose();
}

// The one-shot tick is the minimum time: whenever it comes, the timer is off and the
// splash closes once the start-up is done (a tick a few milliseconds early must not
// leave it on screen for good).
bool TSplashModel::TimerTick() {
  timerEnabled_ = false;
  return ShouldClose();
}

bool TSplashModel::ShouldClose() const { return done_ && !timerEnabled_; }

std::string SplashPictureName(const std::string& title) {
  std::string name = title;
  std::replace(name.begin(), name.end(), ' ', '_');
  return "Start_" + name + ".jpg";
}

}  // namespace zephra
