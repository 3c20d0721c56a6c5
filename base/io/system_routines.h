#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/date_time.h"

// Operating-system services: user name, temporary folder, file times and running
// processes. Nothing here raises.
namespace zephra {

// Name of the logged-on user; empty when it cannot be read.
std::string GetWindowsUserName();

// The system folder for temporary files ($TMPDIR or /tmp) with a trailing "/".
std::string GetTempDir();

// The user's home folder without a trailing "/": $HOME when it is an absolute path,
// else the one of the user's account; empty when there is none.
std::string HomeFolder();

// A per-user base folder of the freedesktop rules without a trailing "/": the value of
// `variable` (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR) when it is an absolute
// path; unset, empty or relative (which those rules say to ignore, and which would put
// the user's files into whatever folder the program was started in) it is
// `belowHome` in HomeFolder() (below "/" without a home), or empty when belowHome is.
std::string XdgBaseFolder(const char* variable, const std::string& belowHome);

// Kind of time stamp of GetFileDateTime.
enum TFileTimeKind : std::uint8_t { ftkCreation = 0, ftkAccess = 1, ftkWrite = 2 };

// Creation (0), last access (1) or last write (2) time of a file as local time. A
// file system without creation time gives the time of the last status change. A
// file that cannot be opened for reading gives yesterday's date (00:00).
TDateTime GetFileDateTime(const std::string& fileName, std::uint8_t kind);

// One running process of the current user, as the /proc scan lists it.
struct TProcessEntry {
  std::uint32_t Pid = 0;
  std::string ExePath;        // full path of the executable
  std::uint32_t Session = 0;  // id of its session (the process id of the session's leader)
};

// The current user's processes whose executable can be read, in process-id order.
std::vector<TProcessEntry> ProcessSnapshot();

// The process matches when the file-name part of its executable, or its full path,
// equals name without the case of A to Z.
bool ProcessMatchesName(const TProcessEntry& process, const std::string& name);

// Id of the first process (in snapshot order) that matches name; 0 when none.
std::uint32_t FindProcessByExeName(const std::string& name);

// True while a process of the session runs: the program started as the leader of a
// session of its own, or what it started or became, even under another program file.
bool SessionRuns(std::uint32_t session);

// Full path of the running program file.
std::string RunningExePath();

}  // namespace zephra
