#include "tests/support/db_fixture.h"

#include <sqlite3.h>

#include <stdexcept>

namespace zephra::test {

namespace {

sqlite3* OpenRaw(const std::filesystem::path& file, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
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
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture script failed: " + message);
}

std::string RawValue(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = OpenRaw(file, SQLITE_OPEN_READONLY);
  sqlite3_stmt* stmt = nullptr;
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

DBFixture::DBFixture(const std::string& script, TDBmode mode) {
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
