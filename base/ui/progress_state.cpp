/*
 * Keeps the counters and percentages of a main and a sub progress and tells an attached view about
 * them. A move multiplies the counter by a step size of 100 / count, stores the raw result, then
 * calls the view's Changed and after it Step. The step size has to be set before the moves that
 * should use it. Without a view the state is kept all the same.
 */
#include "base/ui/progress_state.h"

#include <algorithm>
#include <cmath>

namespace zephra::ui {

int TProgressState::Percent(double value) {
  return static_cast<int>(std::lround(std::clamp(value, 0.0, 100.0)));
}

void TProgressState::Changed() {
  if (view_) view_->Changed();
}

void TProgressState::MessageStep() {
  if (view_) view_->Step(cancelAllowed_);
}

// Only later moves use the new size; value_ stays until then. A count of 4 gives steps of 25.
void TProgressState::SetStep(double count) { step_ = 100.0 / (count == 0 ? 1 : count); }

void TProgressState::SetSubStep(double count) { subStep_ = 100.0 / (count == 0 ? 1 : count); }

// The counter starts at 1 with the value still 0, so with a step of 25 the next NextStep goes to
// counter 2 and shows 50, not 25.
void TProgressState::GoToStart() {
  s_ = 1;
  value_ = 0;
  Changed();
}

void TProgressState::GoToStart(const std::string& info) {
  GoToStart();
  SetInfo(info);
}

void TProgressState::GoToEnd() {
  s_ = 100;
  value_ = 100;
  Changed();
}

void TProgressState::GoToEnd(const std::string& info) {
  GoToEnd();
  SetInfo(info);
}

// SetInfo calls Changed itself, so either branch notifies once, and the view has the new value
// before its Step runs.
void TProgressState::MoveMain(int counter, const std::string* info) {
  s_ = counter;
  value_ = s_ * step_;
  info ? SetInfo(*info) : Changed();
  MessageStep();
}

void TProgressState::MoveSub(int counter, const std::string* info) {
  subS_ = counter;
  subValue_ = subS_ * subStep_;
  info ? SetInfo(*info) : Changed();
  MessageStep();
}

void TProgressState::NextStep() { MoveMain(s_ + 1, nullptr); }
void TProgressState::NextStep(const std::string& info) { MoveMain(s_ + 1, &info); }
void TProgressState::PrevStep() { MoveMain(std::max(s_ - 1, 0), nullptr); }
void TProgressState::PrevStep(const std::string& info) { MoveMain(std::max(s_ - 1, 0), &info); }
void TProgressState::NextSubStep() { MoveSub(subS_ + 1, nullptr); }
void TProgressState::NextSubStep(const std::string& info) { MoveSub(subS_ + 1, &info); }

void TProgressState::GoToSubStart() {
  subS_ = 1;
  subValue_ = 0;
  Changed();
}

void TProgressState::GoToSubStart(const std::string& info) {
  subS_ = 1;
  subValue_ = 0;
  SetInfo(info);
}

void TProgressState::SetInfo(const std::string& info) {
  infoVisible_ = true;
  info_ = info;
  Changed();
}

void TProgressState::AllowCancel() {
  cancelAllowed_ = true;
  Changed();
}

void TProgressState::ShowHideSub() {
  subVisible_ = !subVisible_;
  Changed();
}

// Only raises the flag: the running operation has to ask Stopped() and end by itself.
bool TProgressState::Cancel() {
  if (!cancelAllowed_) return false;
  StopSearch = true;
  return true;
}

// Works from position and maximum alone, without subStep_: 3 of 12 gives 25. A maximum of 0 or
// below hides the bar and avoids the division.
void TProgressState::SetSubProgress(int position, int maximum) {
  subVisible_ = maximum > 0;
  subS_ = position;
  subValue_ = maximum > 0 ? 100.0 * position / maximum : 0;
  Changed();
}

}  // namespace zephra::ui
