// Small GoogleTest cases that the test of tools/test_shards.py runs the script on, each
// suite chosen by the script's filter: tests that exit with 0 in the middle of a shard,
// fail, leak, skip, must run one at a time, hang, take a while each, write without end,
// leave a process running or put something else in place of GoogleTest's report; and a
// program that hangs while it lists its tests or at its exit after the list, or leaves a
// process running or writes without end when it lists them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Starts a process in a session of its own that runs for half a minute, holding the
// output of this one or with its own output closed, and adds its process id to the file
// SHARD_CASES_PIDS names. It returns once the process is in its session.
void LeaveAProcess(bool HoldingTheOutput) {
  int started[2];
  if (pipe(started) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    close(started[1]);
    if (!HoldingTheOutput) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    sleep(30);
    _exit(0);
  }
  close(started[1]);
  char none;
  while (read(started[0], &none, 1) < 0 && errno == EINTR) {
  }
  close(started[0]);
  if (const char* pids = std::getenv("SHARD_CASES_PIDS")) {
    if (FILE* file = std::fopen(pids, "a")) {
      std::fprintf(file, "%d\n", static_cast<int>(pid));
      std::fclose(file);
    }
  }
}

// Writes the text again and again without end, as fast as it can.
void WriteWithoutEnd(const std::string& Text) {
  std::string block;
  while (block.size() < 64 * 1024) block += Text;
  for (;;) {
    if (write(STDOUT_FILENO, block.data(), block.size()) < 0) return;
  }
}

// Whether the environment variable asks the whole program for something at a time:
// "start" before GoogleTest lists or runs anything, "exit" in a global destructor, after
// the list or the tests.
bool Asked(const char* Variable, const char* When) {
  const char* asked = std::getenv(Variable);
  return asked != nullptr && std::strcmp(asked, When) == 0;
}
// SHARD_CASES_HANG: it hangs for half a minute; SHARD_CASES_LEAVE: it leaves a process
// running that holds its output; SHARD_CASES_FLOOD: it writes lines without end.
struct DoesWhenAsked {
  DoesWhenAsked() {
    if (Asked("SHARD_CASES_HANG", "start")) sleep(30);
    if (Asked("SHARD_CASES_LEAVE", "start")) LeaveAProcess(true);
    if (Asked("SHARD_CASES_FLOOD", "start"))
      WriteWithoutEnd("Warning: a line written at the start\n");
  }
  ~DoesWhenAsked() {
    if (Asked("SHARD_CASES_HANG", "exit")) sleep(30);
  }
} does_when_asked;

TEST(Passes, First) {}
TEST(Passes, Second) {}
class PassesWith : public testing::TestWithParam<int> {};
TEST_P(PassesWith, Value) { EXPECT_GT(GetParam(), 0); }
INSTANTIATE_TEST_SUITE_P(Values, PassesWith, testing::Values(1, 2, 3));

// A test that ends the process with exit code 0, before the failing test after it.
TEST(ExitsEarly, Passes) {}
TEST(ExitsEarly, ExitsWithZero) { std::exit(0); }
TEST(ExitsEarly, FailsAfterExit) { FAIL() << "hidden by the exit before it"; }

// A failing test, then a test that ends the process with exit code 0 before GoogleTest
// could report the failure in its summary and exit code (parameterised: GoogleTest's
// line of a failed case carries its parameter).
class FailsThenExits : public testing::TestWithParam<int> {};
TEST_P(FailsThenExits, Case) {
  if (GetParam() == 0) {
    FAIL() << "reported only in the log";
  }
  std::exit(0);
}
INSTANTIATE_TEST_SUITE_P(InOrder, FailsThenExits, testing::Values(0, 1));

// A block lost for good: the leak checker reports it when the process ends.
void* volatile lost_block = nullptr;
TEST(Leaks, ABlock) {
  lost_block = std::malloc(64);
  lost_block = nullptr;
}

TEST(Skips, Always) { GTEST_SKIP() << "nothing to check here"; }
TEST(Skips, Passes) {}

// Each holds a lock folder (SHARD_CASES_LOCK) for a moment and fails when another
// process holds it: with one job at a time none fails.
class OneAtATime : public testing::TestWithParam<int> {};
TEST_P(OneAtATime, HoldsTheLock) {
  const char* lock = std::getenv("SHARD_CASES_LOCK");
  ASSERT_NE(lock, nullptr);
  ASSERT_EQ(mkdir(lock, 0700), 0) << "another shard runs at the same time (errno " << errno << ")";
  usleep(300 * 1000);
  rmdir(lock);
}
INSTANTIATE_TEST_SUITE_P(Shards, OneAtATime, testing::Range(0, 4));

// A test that does not end within the script's limit (it ends after half a minute).
TEST(Hangs, HalfAMinute) { sleep(30); }

// Tests that hang for half a minute writing, every tenth of a second, a line of the shape
// of GoogleTest's progress: the end of a test that does not run, the start of a test of
// the list (the one after it) and its own start again, and its own end.
void WriteForHalfAMinute(const std::string& Lines) {
  for (int i = 0; i < 300; ++i) {
    std::fputs(Lines.c_str(), stdout);
    std::fflush(stdout);
    usleep(100 * 1000);
  }
}
TEST(HangsWritingProgress, OtherTestEnded) {
  WriteForHalfAMinute("[       OK ] Other.Test (0 ms)\n");
}
TEST(HangsWritingProgress, ListedTestStarted) {
  WriteForHalfAMinute(
      "[ RUN      ] HangsWritingProgress.After\n[ RUN      ] "
      "HangsWritingProgress.ListedTestStarted\n");
}
TEST(HangsWritingProgress, After) {}
TEST(HangsWritingProgress, OwnEnd) {
  WriteForHalfAMinute("[       OK ] HangsWritingProgress.OwnEnd (0 ms)\n");
}

// A test that fails with a message of 20 MiB: GoogleTest's report of it is larger than
// the script reads.
TEST(FailsAtLength, TwentyMebibytes) { FAIL() << std::string(20 * 1024 * 1024, 'x'); }

// Tests that write without end: lines (as a warning written in a loop) or one line
// without a newline.
TEST(Floods, Lines) { WriteWithoutEnd("Warning: a line written in a loop without end\n"); }
TEST(Floods, OneLine) { WriteWithoutEnd("one line without end "); }

// Tests that leave a process in a session of its own running: then end, end their own
// process group, or end the process they were started by.
TEST(LeavesAProcess, HoldingTheOutput) { LeaveAProcess(true); }
TEST(LeavesAProcess, WithItsOutputClosed) { LeaveAProcess(false); }
TEST(LeavesAProcess, ThenEndsItsGroup) {
  LeaveAProcess(false);
  kill(0, SIGKILL);
}
TEST(LeavesAProcess, ThenEndsItsParent) {
  LeaveAProcess(false);
  kill(getppid(), SIGKILL);
}

// After GoogleTest has written its report and the program is ending, puts in its place what
// SHARD_CASES_REPORT asks for: "fifo" a FIFO, "zero" a link to /dev/zero, "brackets"
// 200,000 "[", "text:..." the text after the colon.
std::string report_path;
void ReplaceTheReport() {
  const std::string asked = std::getenv("SHARD_CASES_REPORT");
  unlink(report_path.c_str());
  if (asked == "fifo") {
    mkfifo(report_path.c_str(), 0600);
  } else if (asked == "zero") {
    symlink("/dev/zero", report_path.c_str());
  } else if (FILE* file = std::fopen(report_path.c_str(), "w")) {
    const std::string text =
        asked == "brackets" ? std::string(200000, '[') : asked.substr(asked.find(':') + 1);
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
}
TEST(ReplacesItsReport, AtExit) {
  if (std::getenv("SHARD_CASES_REPORT") == nullptr) return;
  const std::string output = GTEST_FLAG_GET(output);
  report_path = output.substr(output.find(':') + 1);
  std::atexit(ReplaceTheReport);
}

// Tests whose output does not end its line, so that GoogleTest's line of their end follows
// on the same line: a short text, and a line longer than the script follows.
TEST(EndsWithoutNewline, ShortText) {
  std::fputs("a text without an end of line", stdout);
  std::fflush(stdout);
}
TEST(EndsWithoutNewline, LongLine) {
  const std::string line(2 * 1024 * 1024, 'x');
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

// Tests that each end well within the script's limit, together not.
class Slow : public testing::TestWithParam<int> {};
TEST_P(Slow, OneAndAHalfSeconds) { usleep(1500 * 1000); }
INSTANTIATE_TEST_SUITE_P(Four, Slow, testing::Range(0, 4));

}  // namespace
