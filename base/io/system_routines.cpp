/*
 * Answers questions about the user, folders, file times and processes from the account database,
 * the environment, statx and /proc. Failed lookups turn into fallback values such as an empty
 * text, 0 or yesterday's date. FindProcessByExeName and SessionRuns each take a new
 * ProcessSnapshot, so their answers hold for that moment only and each call costs a scan of /proc.
 */
#include "base/io/system_routines.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/text/text_routines.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// TDateTime counts in days, so the fraction is cut to whole milliseconds and divided by the
// milliseconds of a day: 1999999 ns adds 1/86400000.
TDateTime LocalTimeOf(std::int64_t seconds, std::uint32_t nanoseconds) {
  return UnixToLocalDateTime(static_cast<std::time_t>(seconds)) +
         std::floor(nanoseconds / 1e6) / 86400000.0;
}

// Time stamp of an open file; creation time where the file system keeps one.
TDateTime FileTimeOf(int fd, std::uint8_t kind) {
  struct statx sx {};
  // With AT_EMPTY_PATH the empty name means the open descriptor itself. The exception ends in
  // GetFileDateTime, which closes the descriptor.
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
    throw std::system_error(errno, std::generic_category());
  // The mask tells whether the file system supplied a creation time; without this test an unset
  // field would pass for a real date.
  if (kind == ftkCreation && (sx.stx_mask & STATX_BTIME) != 0)
    return LocalTimeOf(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
  if (kind == ftkCreation) return LocalTimeOf(sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec);
  if (kind == ftkAccess) return LocalTimeOf(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
  // Any kind other than creation or access ends here, not just ftkWrite.
  return LocalTimeOf(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
}

// The session of a process from its "stat" line: the fourth field after the program
// name in parentheses (which may itself hold blanks and parentheses); 0 when unreadable.
std::uint32_t SessionOf(const fs::path& processFolder) {
  std::ifstream in(processFolder / "stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // Searching from the end skips parentheses inside the program name: "42 (a) b) S 1 40 40" leaves
  // " S 1 40 40", so the session is 40.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 1));
  std::string state;
  long parent = 0, group = 0, session = 0;
  if (!(fields >> state >> parent >> group >> session) || session <= 0) return 0;
  return static_cast<std::uint32_t>(session);
}

}  // namespace

std::string GetWindowsUserName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  // getpwuid_r also returns 0 when the account has no entry, hence the test of result. Its strings
  // lie in buffer, so the name is copied out before returning.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result)
    return result->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

namespace {

// An absolute folder without its trailing "/" ("/" itself as the empty text); empty
// for a missing or relative one.
std::string AbsoluteFolder(const char* folder) {
  if (folder == nullptr || folder[0] != '/') return {};
  std::string text(folder);
  while (!text.empty() && text.back() == '/') text.pop_back();
  // A path of slashes only comes back as "/", which keeps the root folder apart from a missing
  // one.
  return text.empty() ? std::string("/") : text;
}

}  // namespace

std::string HomeFolder() {
  if (std::string home = AbsoluteFolder(std::getenv("HOME")); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result)
    return AbsoluteFolder(result->pw_dir);
  return {};
}

std::string XdgBaseFolder(const char* variable, const std::string& belowHome) {
  if (std::string value = AbsoluteFolder(std::getenv(variable)); !value.empty()) return value;
  if (belowHome.empty()) return {};
  const std::string home = HomeFolder();
  // A home of "/" is dropped before joining, so ".config" gives "/.config" and not "//.config".
  return (home == "/" ? std::string() : home) + "/" + belowHome;
}

std::string GetTempDir() {
  std::error_code ec;
  std::string dir = fs::temp_directory_path(ec).string();
  if (ec || dir.empty()) dir = "/tmp";
  return dir.back() == '/' ? dir : dir + "/";
}

TDateTime GetFileDateTime(const std::string& fileName, std::uint8_t kind) {
  // Only its times are read: a FIFO is not waited on.
  const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Today() - 1;
  try {
    const TDateTime result = FileTimeOf(fd, kind);
    close(fd);
    return result;
  } catch (const std::exception&) {
    close(fd);
    return Today() - 1;
  }
}

std::vector<TProcessEntry> ProcessSnapshot() {
  std::vector<TProcessEntry> processes;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    // Folders of /proc with all-digit names are processes; the test also keeps stoul below from
    // meeting other text.
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    std::error_code linkError;
    std::string exe = fs::read_symlink(entry.path() / "exe", linkError).string();
    // The link of a kernel thread or of another user's process normally cannot be read, which is
    // what limits the list.
    if (linkError || exe.empty()) continue;
    constexpr std::string_view kDeleted = " (deleted)";
    // Linux adds this ending once the program file is removed or replaced; cutting it lets the
    // running process still match its name.
    if (exe.size() > kDeleted.size() && exe.ends_with(kDeleted))
      exe.resize(exe.size() - kDeleted.size());
    processes.push_back(
        TProcessEntry{static_cast<std::uint32_t>(std::stoul(name)), exe, SessionOf(entry.path())});
  }
  // Directory order is not guaranteed; sorting makes FindProcessByExeName return the lowest
  // matching id.
  std::sort(processes.begin(), processes.end(),
            [](const TProcessEntry& a, const TProcessEntry& b) { return a.Pid < b.Pid; });
  return processes;
}

bool ProcessMatchesName(const TProcessEntry& process, const std::string& name) {
  return SameTextAZ(fs::path(process.ExePath).filename().string(), name) ||
         SameTextAZ(process.ExePath, name);
}

std::uint32_t FindProcessByExeName(const std::string& name) {
  for (const TProcessEntry& process : ProcessSnapshot())
    if (ProcessMatchesName(process, name)) return process.Pid;
  return 0;
}

bool SessionRuns(std::uint32_t session) {
  if (session == 0) return false;
  // Any listed member counts, so a session still runs after its leader has ended.
  const std::vector<TProcessEntry> processes = ProcessSnapshot();
  return std::any_of(processes.begin(), processes.end(),
                     [session](const TProcessEntry& p) { return p.Session == session; });
}

std::string RunningExePath() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace zephra
