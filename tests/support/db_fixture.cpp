/*
 * Makes SQLite databases by calling SQLite directly and hands them over as files, as bytes or
 * behind an opened connection component. The byte helpers that run SQL go through
 * DatabaseBytesAfter, which writes the bytes to a scratch folder, has CreateSQLiteFile run the
 * script there and reads the file back. Handles are closed before a helper returns or throws,
 * except in the child process of LeaveUnfinishedChange, which depends on leaving its own open.
 */
#include "tests/support/db_fixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "tests/support/sample_catalogue.h"

namespace zephra::test {

namespace {

sqlite3* OpenRaw(const std::filesystem::path& file, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when the open fails; closing null does nothing.
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + file.string());
  }
  return db;
}

}  // namespace

void CreateSQLiteFile(const std::filesystem::path& file, const std::string& script) {
  sqlite3* db = OpenRaw(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
  // The message is SQLite's memory, so it is copied before sqlite3_free.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture script failed: " + message);
}

std::string RawValue(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = OpenRaw(file, SQLITE_OPEN_READONLY);
  sqlite3_stmt* stmt = nullptr;
  // The inner parentheses make sql a scalar subquery: its first row counts, and a query without
  // rows reads as NULL. SQL that does not prepare gives the empty string.
  const std::string quoted = "SELECT quote((" + sql + "))";
  std::string value;
  if (sqlite3_prepare_v2(db, quoted.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

std::string DatabaseBytesAfter(const std::string& bytes, const std::string& script) {
  TempFolder scratch;
  const std::filesystem::path file = scratch.Write("database.db", bytes);
  if (!script.empty()) CreateSQLiteFile(file, script);
  return ReadFileText(file);
}

std::string SampleDatabaseBytes(const std::string& name, const std::string& script) {
  return DatabaseBytesAfter(ReadFileText(SampleCatalogueFile(name)), script);
}

std::string WithLastPageZeroed(std::string bytes) {
  if (bytes.size() < 100) return bytes;
  const auto high = static_cast<unsigned char>(bytes[16]),
             low = static_cast<unsigned char>(bytes[17]);
  // The page size is big-endian at offset 16, and 1 stands for 65536: bytes 0x10 0x00 give 4096.
  const std::size_t pageSize = (high << 8 | low) == 1 ? 65536 : (high << 8 | low);
  if (pageSize == 0 || bytes.size() < pageSize) return bytes;
  std::fill(bytes.end() - static_cast<std::ptrdiff_t>(pageSize), bytes.end(), '\0');
  return bytes;
}

std::string InWriteAheadLogMode(const std::string& bytes) {
  // Closing the last connection moves the log into the file, so these bytes are complete without
  // it.
  return DatabaseBytesAfter(bytes, "PRAGMA journal_mode=WAL");
}

std::string OneTableDatabaseBytes() {
  return DatabaseBytesAfter("",
                            "CREATE TABLE Version (Version TEXT, Datum TEXT);"
                            "INSERT INTO Version VALUES ('1.0', '01.06.2026');");
}

void LeaveUnfinishedChange(const std::filesystem::path& file, const std::string& script) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    // The tiny cache makes SQLite spill changed pages into the file before a commit; _exit without
    // sqlite3_close then skips the rollback and keeps the journal.
    sqlite3* db = nullptr;
    const bool written =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, ("PRAGMA cache_size=1; BEGIN; " + script).c_str(), nullptr, nullptr,
                     nullptr) == SQLITE_OK;
    ::_exit(written ? 0 : 1);  // killed: neither committed nor rolled back
  }
  int status = -1;
  ::waitpid(writer, &status, 0);
  if (writer < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the unfinished change could not be made on " + file.string());
}

DBFixture::DBFixture(const std::string& script, TDBmode mode) {
  // The file must exist before StartConn looks for it.
  CreateSQLiteFile(File(), script);
  com_.SetProvider(kProviderJet);
  com_.SetSource(folder_.Dir());
  com_.SetCatalog("Test.mdb");
  com_.SetMode(mode);
  if (!com_.StartConn()) throw std::runtime_error("fixture cannot connect: " + com_.LastError());
}

TQmADOQuery* DBFixture::Open(const std::string& sql) {
  TQmADOQuery* query = com_.NewQuery();
  query->SetSQL(sql);
  query->Open();
  return query;
}

}  // namespace zephra::test
