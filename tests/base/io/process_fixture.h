#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/files_fixture.h"

namespace zephra::test {

// Child processes of one copied program with a name of their own ("zsleep-<pid>"),
// stopped and reaped when the object goes.
class SleepingChildren {
 public:
  explicit SleepingChildren(int count);
  ~SleepingChildren();
  SleepingChildren(const SleepingChildren&) = delete;
  SleepingChildren& operator=(const SleepingChildren&) = delete;

  const std::string& ExeName() const { return exeName_; }
  const std::string& ExePath() const { return exePath_; }
  const std::vector<pid_t>& Pids() const { return pids_; }
  // Waits until every child runs the copied program (the exec is done).
  bool WaitUntilRunning() const;

 private:
  TempFolder folder_;
  std::string exeName_;
  std::string exePath_;
  std::vector<pid_t> pids_;
};

}  // namespace zephra::test
