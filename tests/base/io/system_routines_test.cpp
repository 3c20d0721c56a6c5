/*
 * Checks the system helpers against the real machine: user name and temporary folder, file times
 * as local date values, and the search for a running process. Times are set on a file and read
 * back, and the search runs against child processes that the fixture starts.
 */
#include "base/io/system_routines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "process_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

TEST(SystemRoutinesTest, UserNameAndTempDir) {
  EXPECT_FALSE(GetWindowsUserName().empty());
  const std::string temp = GetTempDir();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(temp));
}

TEST(SystemRoutinesTest, FileTimesAsLocalTime) {
  test::TempFolder folder;
  const std::string file = folder.Write("f.txt", "x").string();
  // Date values count days, so 2.0 / 86400 is two seconds of slack on either side.
  const TDateTime before = Now() - 2.0 / 86400;
  // The two times lie far apart, so mixing them up would show. The 500000000 ns are half a second,
  // expected below as 0.5 / 86400 of a day.
  const timespec times[2] = {{1700000000, 0}, {1600000000, 500000000}};  // access, write
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  const TDateTime after = Now() + 2.0 / 86400;

  EXPECT_NEAR(GetFileDateTime(file, ftkAccess), UnixToLocalDateTime(1700000000), 1e-9);
  EXPECT_NEAR(GetFileDateTime(file, ftkWrite), UnixToLocalDateTime(1600000000) + 0.5 / 86400, 1e-9);
  // creation time, or the status-change time where the file system keeps none: both
  // lie in this test, never at the changed write time
  const TDateTime created = GetFileDateTime(file, ftkCreation);
  EXPECT_GE(created, before);
  EXPECT_LE(created, after);
}

TEST(SystemRoutinesTest, MissingFileGivesYesterday) {
  // A missing file raises no error but gives the start of yesterday.
  EXPECT_DOUBLE_EQ(GetFileDateTime("/nonexistent/zephra/file", ftkWrite), Today() - 1);
}

TEST(SystemRoutinesTest, FindsProcessByNameOrPath) {
  test::SleepingChildren children(2);
  ASSERT_EQ(children.Pids().size(), 2u);
  ASSERT_TRUE(children.WaitUntilRunning());
  // Both children match the name, and the search must return the lower process id.
  const std::uint32_t first = std::min(children.Pids()[0], children.Pids()[1]);
  EXPECT_EQ(FindProcessByExeName(children.ExeName()), first);
  std::string upper = children.ExeName();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The name must match regardless of case.
  EXPECT_EQ(FindProcessByExeName(upper), first);
  EXPECT_EQ(FindProcessByExeName(children.ExePath()), first);
  EXPECT_EQ(FindProcessByExeName("zsleep-no-such-program"), 0u);
  EXPECT_EQ(FindProcessByExeName(""), 0u);
  EXPECT_EQ(FindProcessByExeName(RunningExePath()) != 0, true);
}

}  // namespace
}  // namespace zephra
