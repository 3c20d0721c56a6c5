#pragma once

#include <string>
#include <vector>

namespace zephra {

// How long operations (searches, downloads, conversions, exports) report their
// progress: a number of steps, one call per unit of work, and a stop flag that the
// caller reads after each step. The progress window implements it in the program;
// the selection library and the tests use SilentProgress.
class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void SetSteps(int count) = 0;
  virtual void NextStep(const std::string& info) = 0;
  virtual void SetSubProgress(int position, int maximum) = 0;
  // The text of the next sub-step (conversions show their steps below the main one).
  virtual void NextSubStep(const std::string& info) { (void)info; }
  virtual bool Stopped() const = 0;
};

// Counts steps and stops on request (or after a given number of steps).
class SilentProgress : public IProgress {
 public:
  void SetSteps(int count) override { steps_ = count; }
  void NextStep(const std::string& info) override {
    ++done_;
    lastInfo_ = info;
    if (stopAfter_ > 0 && done_ >= stopAfter_) stopped_ = true;
  }
  void SetSubProgress(int position, int maximum) override {
    subPosition_ = position;
    subMaximum_ = maximum;
    if (maximum > 0 && position == 0) ++subShown_;
  }
  void NextSubStep(const std::string& info) override { subInfos_.push_back(info); }
  bool Stopped() const override { return stopped_; }

  void RequestStop() { stopped_ = true; }
  void StopAfter(int steps) { stopAfter_ = steps; }
  int Steps() const { return steps_; }
  int Done() const { return done_; }
  const std::string& LastInfo() const { return lastInfo_; }
  // The sub-step texts so far, the sub bar's maximum (0: hidden) and how often it was shown.
  const std::vector<std::string>& SubInfos() const { return subInfos_; }
  int SubMaximum() const { return subMaximum_; }
  int SubPosition() const { return subPosition_; }
  int SubShown() const { return subShown_; }

 private:
  int steps_ = 0;
  int done_ = 0;
  int stopAfter_ = 0;
  bool stopped_ = false;
  std::string lastInfo_;
  std::vector<std::string> subInfos_;
  int subPosition_ = 0;
  int subMaximum_ = 0;
  int subShown_ = 0;
};

}  // namespace zephra
