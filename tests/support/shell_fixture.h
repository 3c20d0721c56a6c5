#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "app/core/shell_environment.h"
#include "app/core/shell_settings.h"
#include "base/io/log_file.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra::test {

// The update server: every path set with SetPath answers 200 with its content,
// everything else 404; requests are counted.
class UpdateServer : public LoopbackServer {
 public:
  UpdateServer();
  void SetPath(const std::string& path, const std::string& content);
  // The path answers with a byte every half second, without end: too slow to use, too
  // fast for the stall limit.
  void SetSlowPath(const std::string& path);
  void Remove(const std::string& path);
  // Requests of one path.
  int Hits(const std::string& path) const;
  // The control file at /Update/Zephra10.INF listing `files` (name -> content, served
  // beside it), dated `date`.
  void Publish(const std::string& date, const std::map<std::string, std::string>& files,
               bool force = false, const std::string& programVersion = "10.0.0");

 private:
  mutable std::mutex pathsMutex_;
  std::map<std::string, std::string> paths_;
  std::set<std::string> slowPaths_;
};

// A data folder holding a copy of the sample catalogue (databases and "res"), a
// private temporary folder, a registry file and an environment with a fixed clock,
// one instance, write access and a counting restarter.
struct ShellFixture {
  ShellFixture();
  ~ShellFixture();

  std::string AppDir() const { return app.Dir(); }
  // The catalogue's newest version row gets this "Datum" text.
  void SetCatalogueDate(const std::string& datum) const;
  // "Datum" of a day `days` before the fixed clock.
  std::string DaysAgo(int days) const;

  TempFolder app;
  TempFolder temp;
  TShellEnvironment env;
  TMainWindowState state;
  ScriptedPrompts prompts;
  SilentProgress splash;
  TQmLogFile log;
  int instances = 1;
  bool writeAccess = true;
  int restarts = 0;
  TDateTime now;
};

// The newest version row of a catalogue file gets this "Datum" (and "Version" when
// not empty).
void SetVersionRow(const std::string& dbFile, const std::string& datum,
                   const std::string& version = "");

// The bytes of a zip file whose one entry `entryName` holds `content`, encrypted with
// `password` when it is not empty.
std::string ZipBytes(const std::string& entryName, const std::string& content,
                     const std::string& password = "");
// A zip file `zipFile` whose one entry `entryName` holds `content`.
void WritePackage(const std::string& zipFile, const std::string& entryName,
                  const std::string& content);
// A database that passes the check of "<stem>.db" and differs from the sample
// catalogue's (a copy of that with a table "PackageMarker" added), as bytes.
std::string PackagedDatabaseBytes(const std::string& stem);
// A database package holding "<stem>.db" as PackagedDatabaseBytes gives it.
std::string DatabasePackageBytes(const std::string& stem);
// A picture archive holding one picture of the bytes `picture`, with the archive
// password.
std::string PictureArchiveBytes(const std::string& picture);
// The bytes of a file.
std::string FileBytes(const std::string& fileName);

}  // namespace zephra::test
