/*
 * Wraps the SQLite C interface so that failures surface as CatalogueWriteError. SqliteDb owns the
 * connection and runs plain SQL, while SqliteStatement prepares one statement on it and repeats a
 * cycle of Bind calls followed by Run. A statement keeps a reference to its SqliteDb for error
 * messages, so the database object must outlive it.
 */
#include "tools/catgen/sqlite_db.h"

#include "base/db/sqlite_connection.h"

namespace zephra::catgen {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw CatalogueWriteError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SqliteDb::SqliteDb(const std::filesystem::path& file, bool truncate) : file_(file) {
  if (truncate) std::filesystem::remove(file);
  SetUpSqlite();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string msg = "cannot open " + file.string();
    Fail(db_, msg);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Without a journal there is no ROLLBACK, and without syncing a crash can leave a damaged file,
  // so a failed write means building the file again.
  Exec("PRAGMA journal_mode=OFF");
  Exec("PRAGMA synchronous=OFF");
}

SqliteDb::~SqliteDb() { sqlite3_close_v2(db_); }

void SqliteDb::Exec(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw CatalogueWriteError(file_.filename().string() + ": " + msg + " in: " + sql);
  }
}

std::vector<std::string> SqliteDb::Strings(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    Fail(db_, "cannot prepare " + sql);
  std::vector<std::string> out;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt, 0);
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  // The loop also ends on an error, so rows read up to then are discarded by the throw.
  if (rc != SQLITE_DONE) Fail(db_, "query failed");
  return out;
}

SqliteStatement::SqliteStatement(SqliteDb& db, const std::string& sql) : db_(db) {
  if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
    Fail(db.Handle(), "cannot prepare " + sql);
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Bind(int index, const Value& value) {
  int rc = SQLITE_OK;
  const auto& raw = value.Raw();
  if (const auto* i = std::get_if<std::int64_t>(&raw)) {
    rc = sqlite3_bind_int64(stmt_, index, *i);
  } else if (const auto* d = std::get_if<double>(&raw)) {
    rc = sqlite3_bind_double(stmt_, index, *d);
  } else if (const auto* s = std::get_if<std::string>(&raw)) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the Value may be a temporary that
    // dies before Run.
    rc = sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  } else {
    rc = sqlite3_bind_null(stmt_, index);
  }
  if (rc != SQLITE_OK) Fail(db_.Handle(), "cannot bind a value");
}

void SqliteStatement::Run() {
  int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(db_.Handle(), "statement failed");
  sqlite3_reset(stmt_);
  // A reset alone keeps the old bindings. Clearing them makes a parameter left unbound in the next
  // row NULL instead of repeating the previous row's value.
  sqlite3_clear_bindings(stmt_);
}

}  // namespace zephra::catgen
