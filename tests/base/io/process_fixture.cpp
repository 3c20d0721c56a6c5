/*
 * Runs copies of /bin/sleep under a name containing the test's process id, so that a search by
 * name can tell them from other programs.
 */
#include "process_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

extern char** environ;

namespace zephra::test {

namespace fs = std::filesystem;

SleepingChildren::SleepingChildren(int count) {
  exeName_ = "zsleep-" + std::to_string(getpid());
  exePath_ = (folder_.Path() / exeName_).string();
  fs::copy_file("/bin/sleep", exePath_);
  fs::permissions(exePath_, fs::perms::owner_exec, fs::perm_options::add);
  for (int i = 0; i < count; ++i) {
    pid_t pid = 0;
    char arg0[] = "zsleep", arg1[] = "60";
    char* argv[] = {arg0, arg1, nullptr};
    // A failed start is skipped, so Pids() can be shorter than the requested count.
    if (posix_spawn(&pid, exePath_.c_str(), nullptr, nullptr, argv, environ) == 0)
      pids_.push_back(pid);
  }
}

SleepingChildren::~SleepingChildren() {
  for (pid_t pid : pids_) {
    kill(pid, SIGKILL);
    // Reaping leaves no zombie, and it happens before folder_ is destroyed with the program in it.
    waitpid(pid, nullptr, 0);
  }
}

bool SleepingChildren::WaitUntilRunning() const {
  // Gives up after 500 tries 10 ms apart, about five seconds; an unreadable link just counts as
  // not ready.
  for (int attempt = 0; attempt < 500; ++attempt) {
    bool all = true;
    for (pid_t pid : pids_) {
      std::error_code ec;
      all = all && fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) == exePath_;
    }
    if (all) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace zephra::test
