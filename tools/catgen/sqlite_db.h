#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zephra::catgen {

// A failure of SQLite while the catalogue is written.
class CatalogueWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value bound to a statement: NULL, integer, double or UTF-8 text.
// Booleans are stored as 1/0, the way the catalogue keeps them.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(static_cast<std::int64_t>(b ? 1 : 0)) {}
  Value(int i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  const std::variant<std::monostate, std::int64_t, double, std::string>& Raw() const { return v_; }

 private:
  std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

class SqliteStatement;

// An SQLite database file opened for writing. Double-quoted string literals are
// switched off so that every literal must be single-quoted (or, better, bound).
class SqliteDb {
 public:
  // Opens (and creates) the file; with `truncate` an existing file is removed first.
  SqliteDb(const std::filesystem::path& file, bool truncate);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  void Exec(const std::string& sql);
  // The first column of every result row as text (NULL gives an empty text).
  std::vector<std::string> Strings(const std::string& sql);
  void Begin() { Exec("BEGIN"); }
  void Commit() { Exec("COMMIT"); }
  sqlite3* Handle() const { return db_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
};

// A prepared statement; values are bound by position (1-based), never spliced into SQL.
class SqliteStatement {
 public:
  SqliteStatement(SqliteDb& db, const std::string& sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void Bind(int index, const Value& value);
  // Runs the statement to its end (inserts, updates) and resets it for the next use.
  void Run();

 private:
  SqliteDb& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace zephra::catgen
