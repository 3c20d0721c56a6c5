/*
 * Gives shell tests a private copy of the sample catalogue, a controllable environment and a local
 * update server. ShellFixture wires the environment to its own members, so a test steers the
 * clock, instance count and write access by changing fields. UpdateServer answers from maps that
 * Publish fills, and the archive helpers make the bytes to be served.
 */
#include "tests/support/shell_fixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/web_updater.h"
#include "base/db/database_password.h"
#include "base/globals.h"
#include "base/io/zip_archive.h"
#include "base/text/date_time.h"
#include "engine/engine_settings.h"
#include "tests/support/db_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {

namespace fs = std::filesystem;

UpdateServer::UpdateServer() : LoopbackServer(false) {
  Server().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    // Requests are handled on the server's threads while the test changes the paths, so both sides
    // take this lock.
    std::lock_guard<std::mutex> lock(pathsMutex_);
    // Checked first, so a slow path stays slow even if it also has content, until Remove clears
    // both.
    if (slowPaths_.count(request.path) != 0) {
      Trickle(response, std::chrono::milliseconds(500));
      return;
    }
    const auto it = paths_.find(request.path);
    if (it == paths_.end()) {
      response.status = 404;
      return;
    }
    response.set_content(it->second, "application/octet-stream");
  });
  // Started only once the handler is registered, so no request can arrive without it.
  Start();
}

void UpdateServer::SetPath(const std::string& path, const std::string& content) {
  std::lock_guard<std::mutex> lock(pathsMutex_);
  paths_[path] = content;
}

void UpdateServer::SetSlowPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(pathsMutex_);
  slowPaths_.insert(path);
}

void UpdateServer::Remove(const std::string& path) {
  std::lock_guard<std::mutex> lock(pathsMutex_);
  paths_.erase(path);
  slowPaths_.erase(path);
}

int UpdateServer::Hits(const std::string& path) const {
  int hits = 0;
  for (const std::string& seen : PathsSeen()) hits += seen == path ? 1 : 0;
  return hits;
}

// Sections are numbered from 1 in the name order of the map: files a and b become [file1] and
// [file2] under count=2. Size and hash are taken from the very bytes that are served.
void UpdateServer::Publish(const std::string& date, const std::map<std::string, std::string>& files,
                           bool force, const std::string& programVersion) {
  std::ostringstream control;
  control << "[update]\nDate=" << date << "\nForce=" << (force ? 1 : 0)
          << "\nProgramVersion=" << programVersion << "\n[files]\ncount=" << files.size() << "\n";
  int n = 0;
  for (const auto& [name, content] : files) {
    control << "[file" << ++n << "]\nname=" << name << "\nsize=" << content.size()
            << "\nsha256=" << Sha256OfText(content) << "\n";
    SetPath("/Update/" + name, content);
  }
  // Set last, so a client that reads the new control file finds every file it lists already in
  // place.
  SetPath("/Update/Zephra10.INF", control.str());
}

// A whole TDateTime is a day, so adding 0.5 puts the clock at noon.
ShellFixture::ShellFixture() : now(EncodeDate(2026, 6, 15) + 0.5) {
  ResetGlobals();
  ResetEngineGlobals();
  std::error_code ec;
  const fs::path data = SampleCatalogueFolder();
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() == ".db")
      fs::copy_file(entry.path(), app.Path() / entry.path().filename());
  }
  // The error code keeps a failed copy of the pictures from throwing, whereas a database that
  // cannot be copied ends the setup.
  fs::copy(data / "res", app.Path() / "res", fs::copy_options::recursive, ec);
  env.AppDir = app.Dir();
  env.TempDir = temp.Dir() + "Zephra/";
  env.RegistryFile = temp.Dir() + "config/registry.ini";
  // These callbacks capture this and read the fields at each call, so later changes take effect at
  // once; the fixture must stay where it was built.
  env.Clock = [this] { return now; };
  env.InstanceCount = [this] { return instances; };
  env.WriteAccess = [this](const std::string&) { return writeAccess; };
  env.Restart = [this] { ++restarts; };
  env.Prompts = &prompts;
  env.Splash = &splash;
  env.Log = &log;
  log.SetLogState(TLogState::lsMemory);
  Globals().Messages = &prompts;
}

// The globals point at the prompts member, so they are reset before the members are destroyed.
ShellFixture::~ShellFixture() {
  ResetEngineGlobals();
  ResetGlobals();
}

void ShellFixture::SetCatalogueDate(const std::string& datum) const {
  SetVersionRow(app.Dir() + "ZephraDB.db", datum);
}

// An empty version becomes NULL through nullif, and coalesce then keeps the stored one. The ASSERT
// macros return from the function, which therefore has to be void.
void SetVersionRow(const std::string& dbFile, const std::string& datum,
                   const std::string& version) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dbFile.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db,
                         "UPDATE Version SET Datum=?1, Version=coalesce(nullif(?2,''),Version) "
                         "WHERE OrderPos=(SELECT MAX(OrderPos) FROM Version)",
                         -1, &stmt, nullptr),
      SQLITE_OK);
  sqlite3_bind_text(stmt, 1, datum.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, version.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

std::string ShellFixture::DaysAgo(int days) const { return DateToStrLayout(0, ".", now - days); }

std::string ZipBytes(const std::string& entryName, const std::string& content,
                     const std::string& password) {
  // The entry passes through a file in a scratch folder, which lasts until the bytes have been
  // read.
  TempFolder scratch;
  scratch.Write(entryName, content);
  const std::string zip = scratch.Dir() + "archive.zip";
  EXPECT_EQ(ZipAddFile(scratch.Dir() + entryName, zip, password), 1);
  return FileBytes(zip);
}

void WritePackage(const std::string& zipFile, const std::string& entryName,
                  const std::string& content) {
  std::ofstream(zipFile, std::ios::binary) << ZipBytes(entryName, content);
}

std::string PackagedDatabaseBytes(const std::string& stem) {
  // The added table is what makes the bytes differ from the installed copy.
  return SampleDatabaseBytes(stem + ".db", "CREATE TABLE PackageMarker (Marker TEXT)");
}

std::string DatabasePackageBytes(const std::string& stem) {
  return ZipBytes(stem + ".db", PackagedDatabaseBytes(stem));
}

std::string PictureArchiveBytes(const std::string& picture) {
  return ZipBytes("picture.png", picture, kDefaultArchivePassword);
}

std::string FileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zephra::test
