#pragma once

// What the start-up and the close of the program borrow from their surroundings.
// The program fills it from the system; tests inject clocks, instance counts, write
// access and a restarter of their own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/db/sqlite_connection.h"
#include "base/text/date_time.h"

namespace zephra {

class IPrompts;
class IProgress;
class TQmLogFile;

struct TShellEnvironment {
  std::string AppDir;                  // the data folder, with "/"
  std::string TempDir;                 // the private temporary folder, with "/"
  std::string RegistryFile;            // "registry.ini" (DefaultRegistryFile)
  std::vector<std::string> Arguments;  // the command line without the program
  // The installed catalogue that was not copied into the data folder, being damaged
  // (FindDataFolder): the start ends naming it.
  TDatabaseFileFault InstalledDamage;

  std::function<TDateTime()> Clock;                     // now (local)
  std::function<int()> InstanceCount;                   // running instances of the program
  std::function<bool(const std::string&)> WriteAccess;  // the folder is writable
  std::function<void()> Restart;                        // starts the program again
  // A steady clock in milliseconds for the view tabs' one-second close rule; none: the
  // system's.
  std::function<std::int64_t()> SteadyMs;

  IPrompts* Prompts = nullptr;  // questions and message boxes (required)
  IProgress* Splash = nullptr;  // splash texts; none: silent
  TQmLogFile* Log = nullptr;    // the start-up log; none: no log lines

  // The system's services for whatever is not set: the clock, the instance count of
  // the running program, the write test of the folder; Restart does nothing.
  void FillDefaults();
  // Convenience for the steps.
  TDateTime Today() const;
  void LogLine(const std::string& line) const;
  void SplashStep(const std::string& text) const;
};

}  // namespace zephra
