#include "app/core/splash.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zephra {

void TSplashRing::SetPercent(double max) {
  AsPercent = true;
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

void TSplashRing::Move(double pos) {
  if (pos < 0)
    Position += Step;
  else
    Position = AsPercent ? pos * 100 / MaxValue : pos;
  Position = std::min(Position, Maximum);
}

std::string TSplashRing::Text() const {
  const std::string digits = std::to_string(static_cast<long long>(std::lround(Position)));
  return AsPercent ? digits + "%" : digits;
}

TSplashModel::TSplashModel(std::function<std::int64_t()> clockMs) : clockMs_(std::move(clockMs)) {
  created_ = Now();
  Sub.Visible = false;
}

std::int64_t TSplashModel::Now() const {
  if (clockMs_) return clockMs_();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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
  if (!Sub.Visible || Sub.AsPercent || Sub.Maximum != maximum) SetCircSubProgress(1, maximum);
  NextSubStep(position);
}

bool TSplashModel::SetInitializationDone(bool done) {
  done_ = done;
  return ShouldClose();
}

bool TSplashModel::TimerTick() {
  if (Now() - created_ >= 1000) timerEnabled_ = false;
  return ShouldClose();
}

bool TSplashModel::ShouldClose() const {
  return done_ && (!timerEnabled_ || Now() - created_ >= 1000);
}

std::string SplashPictureName(const std::string& title) {
  std::string name = title;
  std::replace(name.begin(), name.end(), ' ', '_');
  return "Start_" + name + ".jpg";
}

}  // namespace zephra
