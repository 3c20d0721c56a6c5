/*
 * Fills the callbacks a caller left empty with the system's own services, and wraps the optional
 * log and splash pointers so that callers need no null test.
 */
#include "app/core/shell_environment.h"

#include <cmath>

#include "base/io/app_info.h"
#include "base/io/file_routines.h"
#include "base/io/log_file.h"
#include "base/progress.h"

namespace zephra {

void TShellEnvironment::FillDefaults() {
  if (!Clock) Clock = [] { return Now(); };
  if (!InstanceCount) InstanceCount = [] { return TQmAppInfo().GetAppCount(); };
  if (!WriteAccess) {
    WriteAccess = [](const std::string& folder) {
      return CheckAccess(kGenericWrite, folder) && CanWriteDir(folder);
    };
  }
  if (!Restart) Restart = [] {};
}

// Falls back to Now() so it works before FillDefaults too; floor drops the time of day.
TDateTime TShellEnvironment::Today() const { return std::floor(Clock ? Clock() : Now()); }

void TShellEnvironment::LogLine(const std::string& line) const {
  if (Log != nullptr) Log->Add(line);
}

void TShellEnvironment::SplashStep(const std::string& text) const {
  if (Splash != nullptr) Splash->NextStep(text);
}

}  // namespace zephra
