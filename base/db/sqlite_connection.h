#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/db/connection_params.h"
#include "base/db/value.h"
#include "base/text/text_routines.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zephra {

// Sets SQLite up once per process, before its first connection: without the memory
// statistics, which take one lock of the whole process on every allocation and so
// serialise the search workers' connections. Opening a connection here calls it; code
// that opens SQLite directly calls it first.
void SetUpSqlite();

// What keeps a database from being opened: the file that is wrong (the database file
// itself, or a side file SQLite opens beside it of its own accord) and why; an empty Why
// when nothing does.
struct TDatabaseFileFault {
  std::string File;
  std::string Why;       // one of the kWhy... texts below
  std::string Detail{};  // what stands for "%1" in Why (the table a database lacks)
  explicit operator bool() const { return !Why.empty(); }
  // Why with Detail in its place.
  std::string WhyText() const;
};

// Why a database file is not opened or not read.
inline constexpr const char* kWhyNoRegularFile = "it is no regular file";
inline constexpr const char* kWhyCannotOpen = "it cannot be opened";
inline constexpr const char* kWhyNoDatabase = "it holds no database";
inline constexpr const char* kWhyCutShort = "it is cut short";
inline constexpr const char* kWhyDamaged = "it is damaged";
// The check of database_check.h only: a database that is not kept in rollback mode, and
// one that lacks a table its readers read.
inline constexpr const char* kWhyUnfinishedChange = "it is left over from an unfinished change";
inline constexpr const char* kWhyWriteAheadLog =
    "it is left over from a change in write-ahead-log mode";
inline constexpr const char* kWhyWriteAheadLogMode = "it is kept in write-ahead-log mode";
inline constexpr const char* kWhyLacksTable = "it lacks the table %1";

// The one check of a database before SQLite opens it. The file `path` must be a regular
// file (or a link to one) that opens for reading: it is opened in the way that never
// waits on a FIFO. Its side files, the rollback journal, the write-ahead log and its
// index ("-journal", "-wal", "-shm" after the name of the file a link leads to, where
// SQLite looks for them), need not exist, but one that stands there must be a regular
// file: SQLite would wait for ever on a FIFO in their place. The first fault found.
TDatabaseFileFault DatabaseFileFault(const std::string& path);

// The check of DatabaseFileFault as the message of a database that is not opened, naming
// the file that is wrong ("Cannot open database <file>: it is no regular file", or
// "...: it cannot be opened"); "" when the database may be opened.
std::string DatabaseFileRefusal(const std::string& path);

// What makes a database unreadable as a whole: the faults of DatabaseFileFault (a FIFO is
// never waited on, a device or a folder never read), then what its header alone tells
// of the file: no database in it, or cut short (fewer bytes than the pages its header
// counts). None for a file that holds a whole database.
TDatabaseFileFault SqliteFileDamage(const std::string& path);

// The side file of the database `path` that SQLite names by `ending` ("-journal", "-wal",
// "-shm"): beside the file a link leads to, as SQLite resolves the database's name before
// it adds the ending.
std::string SideFilePath(const std::string& path, const char* ending);

enum class TFieldKind { fkUnknown, fkInteger, fkFloat, fkText, fkDateTime, fkBlob };

// One column of a result. FieldName is the name callers read it by: a column name
// that occurs in several tables of a join is "Table.Column", as Jet names it.
struct TDBField {
  std::string FieldName;
  std::string TableName;   // the table the column comes from; empty for expressions
  std::string OriginName;  // the column's name in that table
  TFieldKind Kind = TFieldKind::fkUnknown;
};

// The columns of a prepared statement and the lookup of a name.
struct TResultLayout {
  std::vector<TDBField> Fields;
  std::map<std::string, int, TLessAZ> Index;  // field name -> position (first wins)
  // Each field name as it is spelt -> its position in Index: most callers spell a name
  // as the statement does, and a hash finds it without comparing case-folded names.
  std::unordered_map<std::string, int> Spelt;

  // Position of a field name (without regard to case), -1 when missing. A name
  // "Table.Column" also finds a column of that table that kept its bare name.
  int Find(const std::string& name) const;
};

// Parameters bound to a statement: by position (1-based "?") or by name
// (":name", "@name" or "$name", given without the prefix).
struct TDBParams {
  std::map<int, TDBValue> ByPosition;
  std::map<std::string, TDBValue> ByName;  // folded names

  void Set(int position, TDBValue value) { ByPosition[position] = std::move(value); }
  void Set(const std::string& name, TDBValue value);
  void Clear() {
    ByPosition.clear();
    ByName.clear();
  }
};

class TDBConnection;

// A prepared statement lent by its connection. Statements with bound values are
// kept by the connection and reused; the lease resets them when it ends.
class TDBStatement {
 public:
  TDBStatement() = default;
  TDBStatement(TDBStatement&& other) noexcept;
  TDBStatement& operator=(TDBStatement&& other) noexcept;
  ~TDBStatement();

  sqlite3_stmt* Handle() const { return stmt_; }
  void Bind(const TDBParams& params);
  // Steps once; true when a row is ready. Raises EDBError on failure.
  bool Step();
  // The columns of the statement (valid after the first Step).
  std::shared_ptr<const TResultLayout> Layout();
  TDBValue Column(int index) const;

 private:
  friend class TDBConnection;
  void Release();

  TDBConnection* owner_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  struct TCachedStatement* cached_ = nullptr;
  std::shared_ptr<const TResultLayout> ownLayout_;
};

// The live connection to one database file ("the ADO connection"). It keeps the
// parameters it was last opened with, so it can be opened again from them.
class TDBConnection {
 public:
  TDBConnection();
  ~TDBConnection();
  TDBConnection(const TDBConnection&) = delete;
  TDBConnection& operator=(const TDBConnection&) = delete;

  const TDBConn& Params() const { return params_; }
  bool HasParams() const { return hasParams_; }
  void SetParams(const TDBConn& params);
  // The provider name the connection reports: the one of its parameters.
  const std::string& Provider() const { return params_.Provider; }

  // Opens from the held parameters; raises EDBError with a clear message that names
  // the file. A database file is opened only when DatabaseFileFault finds nothing: a
  // FIFO in its place or in that of a side file is refused, never waited on, and so are
  // a device and a folder.
  void Connect();
  void Disconnect();
  bool Connected() const { return db_ != nullptr; }

  bool LoginPrompt() const { return loginPrompt_; }
  void SetLoginPrompt(bool value) { loginPrompt_ = value; }
  const std::string& LastError() const { return lastError_; }
  void SetLastError(std::string message) { lastError_ = std::move(message); }

  // A prepared statement; raises EDBError when not connected or on a bad statement.
  TDBStatement Prepare(const std::string& sql);
  // Runs a statement that returns no rows; the number of rows it changed.
  int Execute(const std::string& sql, const TDBParams& params = {});
  std::int64_t LastInsertRowId() const;

  // Schema: the names of the tables and views (sorted without regard to case;
  // SQLite's own tables only with SysTables) and the column names of a table in
  // their order (empty when there is no such table). Raise EDBError.
  std::vector<std::string> TableNames(bool SysTables);
  std::vector<std::string> ColumnNames(const std::string& table);

  // Transactions; nested calls only count, the outermost one commits.
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return transDepth_ > 0; }

  // How many statements were compiled since the connection was created.
  int PreparedCount() const { return preparedCount_; }
  sqlite3* Handle() const { return db_; }
  std::string ErrorMessage() const;

 private:
  friend class TDBStatement;
  void OpenFile(const std::string& path);
  void ClearCache();
  void EvictOne();

  sqlite3* db_ = nullptr;
  TDBConn params_;
  bool hasParams_ = false;
  bool loginPrompt_ = false;
  std::string lastError_;
  int transDepth_ = 0;
  int preparedCount_ = 0;
  std::uint64_t useTick_ = 0;
  std::map<std::string, std::unique_ptr<TCachedStatement>> cache_;
};

}  // namespace zephra
