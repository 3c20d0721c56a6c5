/*
 * Checks SQLite database files, opens them and runs statements on them. Connect tests the held
 * parameters and the file before SQLite sees either; Prepare then lends a TDBStatement, which the
 * caller binds, steps and reads column by column. Statements with parameters stay in a cache keyed
 * by their SQL text, and the end of a lease hands them back, while others are finalized at that
 * point. A lease points into its connection and that cache, so it has to end before the connection
 * is closed. The file checks read the file system directly and work without a connection.
 */
#include "base/db/sqlite_connection.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "base/io/file_routines.h"
#include "base/text/text_routines.h"

namespace zephra {

// A statement kept by its connection for reuse.
struct TCachedStatement {
  // Owned by the cache entry: ClearCache and EvictOne finalize it, while a lease on it only resets
  // it.
  sqlite3_stmt* stmt = nullptr;
  bool inUse = false;
  // The connection's useTick_ at the last loan; EvictOne drops the idle entry with the lowest one.
  std::uint64_t lastUse = 0;
  int reprepares = -1;  // reprepare count the layout was built at
  std::shared_ptr<const TResultLayout> layout;
};

namespace {

// A soft limit: when every entry is on loan nothing can be evicted, and the cache grows past it.
constexpr std::size_t kStatementCacheSize = 128;
constexpr int kBusyTimeoutMs = 5000;

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Maps a declared column type to a kind by looking for parts of its name; the first match wins, so
// the order counts. "varchar(20)" gives fkText through "CHAR", "DATETIME" gives fkDateTime through
// "DATE", and "POINT" would give fkInteger because it contains "INT". Expressions have no declared
// type and stay fkUnknown.
TFieldKind KindOfDeclType(const char* declType) {
  if (!declType || !*declType) return TFieldKind::fkUnknown;
  std::string type(declType);
  // toupper is undefined for negative values, which a plain char above 127 may be, hence the cast.
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (Contains(type, "INT")) return TFieldKind::fkInteger;
  if (Contains(type, "TIMESTAMP")) return TFieldKind::fkUnknown;
  if (Contains(type, "DATE") || type == "TIME") return TFieldKind::fkDateTime;
  if (Contains(type, "CHAR") || Contains(type, "CLOB") || Contains(type, "TEXT")) {
    return TFieldKind::fkText;
  }
  if (Contains(type, "BLOB")) return TFieldKind::fkBlob;
  if (Contains(type, "REAL") || Contains(type, "FLOA") || Contains(type, "DOUB")) {
    return TFieldKind::fkFloat;
  }
  return TFieldKind::fkUnknown;
}

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

// The columns of a statement with Jet's names: a name that several columns share
// becomes "Table.Column" for every column that comes from a table.
std::shared_ptr<const TResultLayout> BuildLayout(sqlite3_stmt* stmt) {
  auto layout = std::make_shared<TResultLayout>();
  const int count = sqlite3_column_count(stmt);
  // Counted over all columns first, as the first of two equal names can only be renamed once the
  // second is known.
  std::map<std::string, int> occurrences;
  for (int i = 0; i < count; ++i) {
    TDBField field;
    field.FieldName = TextOrEmpty(sqlite3_column_name(stmt, i));
    // The real table name, not the alias of the query. In a self-join "T a JOIN T b" both ID
    // columns therefore become "T.ID", and the name finds the first of them.
    field.TableName = TextOrEmpty(sqlite3_column_table_name(stmt, i));
    field.OriginName = TextOrEmpty(sqlite3_column_origin_name(stmt, i));
    field.Kind = KindOfDeclType(sqlite3_column_decltype(stmt, i));
    ++occurrences[UpperCaseAZ(field.FieldName)];
    layout->Fields.push_back(std::move(field));
  }
  for (int i = 0; i < count; ++i) {
    TDBField& field = layout->Fields[i];
    if (occurrences[UpperCaseAZ(field.FieldName)] > 1 && !field.TableName.empty()) {
      // Uses the column's own name and not its alias: A.X and B.Y both selected as N become "A.X"
      // and "B.Y". Expressions have no table and keep the shared name.
      field.FieldName = field.TableName + "." + field.OriginName;
    }
    layout->Index.emplace(field.FieldName, i);
  }
  // The position is taken from Index, not from the loop, so that both lookups agree: of two
  // expressions named "n" and "N", either spelling leads to the first.
  for (const TDBField& field : layout->Fields)
    layout->Spelt.emplace(field.FieldName, layout->Index.find(field.FieldName)->second);
  return layout;
}

// Binds one value at the 1-based index. Texts and blobs are passed as SQLITE_TRANSIENT: SQLite
// copies them at once, so the parameters may be destroyed before the statement is stepped.
void BindOne(sqlite3_stmt* stmt, int index, const TDBValue& value) {
  int rc = SQLITE_OK;
  switch (value.Kind()) {
    case TDBValueKind::vkNull:
      rc = sqlite3_bind_null(stmt, index);
      break;
    case TDBValueKind::vkInteger:
      rc = sqlite3_bind_int64(stmt, index, value.Integer());
      break;
    case TDBValueKind::vkFloat:
      rc = sqlite3_bind_double(stmt, index, value.Float());
      break;
    case TDBValueKind::vkText:
      rc = sqlite3_bind_text64(stmt, index, value.Text().data(), value.Text().size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    case TDBValueKind::vkBlob:
      rc = sqlite3_bind_blob64(stmt, index, value.Blob().data(), value.Blob().size(),
                               SQLITE_TRANSIENT);
      break;
  }
  if (rc != SQLITE_OK) throw EDBError(std::string("Cannot bind a value: ") + sqlite3_errstr(rc));
}

}  // namespace

// Tries the exact spelling, then the name without regard to case, then "Table.Column". With a
// single ID column from Orders the field is called "ID", so "orders.id" misses both maps and is
// split at its first dot to be compared with TableName and OriginName.
int TResultLayout::Find(const std::string& name) const {
  if (name.empty()) return -1;
  if (auto it = Spelt.find(name); it != Spelt.end()) return it->second;
  if (auto it = Index.find(std::string_view(name)); it != Index.end()) return it->second;
  const auto dot = name.find('.');
  if (dot == std::string::npos) return -1;
  const std::string table = name.substr(0, dot);
  const std::string column = name.substr(dot + 1);
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (SameTextAZ(Fields[i].TableName, table) && SameTextAZ(Fields[i].OriginName, column)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void TDBParams::Set(const std::string& name, TDBValue value) {
  std::string key = name;
  // The prefix is optional here: ":id", "@id" and "ID" all set the entry "ID", and a later call
  // replaces the value. Bind drops the prefix and folds the name in the same way.
  if (!key.empty() && (key[0] == ':' || key[0] == '@' || key[0] == '$')) key.erase(0, 1);
  ByName[UpperCaseAZ(key)] = std::move(value);
}

// ---- TDBStatement ----

TDBStatement::TDBStatement(TDBStatement&& other) noexcept { *this = std::move(other); }

// Gives back the statement held so far, then empties the source, so that just one lease releases
// each statement.
TDBStatement& TDBStatement::operator=(TDBStatement&& other) noexcept {
  if (this != &other) {
    Release();
    owner_ = std::exchange(other.owner_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
    cached_ = std::exchange(other.cached_, nullptr);
    ownLayout_ = std::move(other.ownLayout_);
  }
  return *this;
}

TDBStatement::~TDBStatement() { Release(); }

void TDBStatement::Release() {
  if (!stmt_) return;
  if (cached_) {
    // A reset ends the run and the locks it holds but keeps the bound values; clearing these as
    // well frees SQLite's copies of texts and blobs.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    // From here on Prepare may lend the statement again, so this comes after the reset.
    cached_->inUse = false;
  } else {
    sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  cached_ = nullptr;
  owner_ = nullptr;
}

// Gives every parameter a value or throws; surplus entries in params are ignored. Must run before
// the first Step, as SQLite refuses to bind to a statement that is under way.
void TDBStatement::Bind(const TDBParams& params) {
  const int count = sqlite3_bind_parameter_count(stmt_);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt_, i);
    const TDBValue* value = nullptr;
    // "?" has no name and "?3" is named "?3"; both go by number. The count is the highest number
    // used, so a statement with "?3" alone needs values at positions 1, 2 and 3.
    if (name && name[0] != '?') {
      auto it = params.ByName.find(UpperCaseAZ(name + 1));
      if (it != params.ByName.end()) value = &it->second;
    } else {
      auto it = params.ByPosition.find(i);
      if (it != params.ByPosition.end()) value = &it->second;
    }
    if (!value) {
      throw EDBError("No value for the statement parameter " +
                     (name ? std::string(name) : std::to_string(i)));
    }
    BindOne(stmt_, i, *value);
  }
}

// Stop at the first false: stepping on would start the statement over.
bool TDBStatement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The message belongs to the connection's latest call, so it is fetched before any other call
  // replaces it.
  throw EDBError(owner_->ErrorMessage());
}

// Builds the layout once and shares it: per lease for an uncached statement, across leases for a
// cached one. Callers holding an older layout keep it alive through their pointer.
std::shared_ptr<const TResultLayout> TDBStatement::Layout() {
  if (!cached_) {
    if (!ownLayout_) ownLayout_ = BuildLayout(stmt_);
    return ownLayout_;
  }
  // SQLite recompiles a statement within a step when the schema has changed, and "SELECT *" may
  // then have other columns. A changed count shows this; the 0 leaves the counter running.
  const int reprepares = sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0);
  if (!cached_->layout || cached_->reprepares != reprepares) {
    cached_->layout = BuildLayout(stmt_);
    cached_->reprepares = reprepares;
  }
  return cached_->layout;
}

// Goes by the type of the value in the current row, not by the declared type, so one column can
// give an integer in one row and a text in the next.
TDBValue TDBStatement::Column(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return TDBValue(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
      return TDBValue(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
      // The length is asked for after the text, since fetching the text may convert the value;
      // passing it keeps zero bytes inside the text.
      return TDBValue(std::string(text, sqlite3_column_bytes(stmt_, index)));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, index));
      return TDBValue(TDBBlob(data, data + sqlite3_column_bytes(stmt_, index)));
    }
    default:
      return TDBValue();
  }
}

// ---- Whole database files ----

namespace {

// The name SQLite puts its side files beside: that of the file a link leads to, as
// SQLite resolves the database's name before it adds their endings.
std::string SideFileStem(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself. If "a.db" links to "/srv/b.db", the stem is "/srv/b.db"; a
  // link that leads nowhere keeps its own name.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

// The first side file of the database `path` that stands there and is no regular file.
// SQLite opens them without following a link, so a link in their place is refused too.
TDatabaseFileFault SideFileFault(const std::string& path) {
  const std::string stem = SideFileStem(path);
  for (const char* ending : {"-journal", "-wal", "-shm"}) {
    const std::string side = stem + ending;
    struct stat st {};
    // A side file that is missing makes lstat fail and is no fault.
    if (::lstat(side.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {side, kWhyNoRegularFile};
  }
  return {};
}

// Opens the database `path` for reading, as DatabaseFileFault checks it: its file
// descriptor when it may be opened, otherwise -1 and the fault.
int OpenCheckedDatabase(const std::string& path, TDatabaseFileFault& fault) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) {
    struct stat st {};
    // The failed open does not tell the reason, so stat is asked afterwards: a folder or FIFO is
    // no regular file, while a missing or unreadable file cannot be opened.
    fault = {path, ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? kWhyNoRegularFile
                                                                          : kWhyCannotOpen};
    return -1;
  }
  // Also clears whatever the caller's fault held, as no finding gives an empty one. The caller
  // closes the descriptor returned.
  fault = SideFileFault(path);
  if (!fault) return fd;
  ::close(fd);
  return -1;
}

}  // namespace

TDatabaseFileFault DatabaseFileFault(const std::string& path) {
  TDatabaseFileFault fault;
  const int fd = OpenCheckedDatabase(path, fault);
  if (fd >= 0) ::close(fd);
  return fault;
}

std::string DatabaseFileRefusal(const std::string& path) {
  const TDatabaseFileFault fault = DatabaseFileFault(path);
  return fault ? "Cannot open database " + fault.File + ": " + fault.WhyText() : "";
}

std::string TDatabaseFileFault::WhyText() const {
  std::string text = Why;
  // "it lacks the table %1" with the Detail "Orders" becomes "it lacks the table Orders"; a text
  // without the mark is returned unchanged.
  if (const std::size_t mark = text.find("%1"); mark != std::string::npos)
    text.replace(mark, 2, Detail);
  return text;
}

std::string SideFilePath(const std::string& path, const char* ending) {
  return SideFileStem(path) + ending;
}

TDatabaseFileFault SqliteFileDamage(const std::string& path) {
  TDatabaseFileFault fault;
  const int fd = OpenCheckedDatabase(path, fault);
  if (fd < 0) return fault;
  unsigned char header[100] = {};
  struct stat st {};
  // A file of fewer than 100 bytes, an empty one included, gives a short read and is reported as
  // holding no database.
  const bool whole = ::pread(fd, header, sizeof header, 0) == sizeof header;
  const bool sized = ::fstat(fd, &st) == 0;
  ::close(fd);
  // The 16 bytes compared include the zero that ends the text.
  if (!whole || std::memcmp(header, "SQLite format 3", 16) != 0) return {path, kWhyNoDatabase};
  // Reads a big-endian number: 00 00 01 02 gives 258. Each byte is widened before the shift, as a
  // byte of 128 or more shifted by 24 would not fit an int.
  const auto be32 = [&header](int at) {
    return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
           std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
  };
  const std::uint32_t pageSizeField = std::uint32_t{header[16]} << 8 | header[17];
  // Two bytes cannot hold 65536, so 1 stands for it: 10 00 gives 4096, 00 01 gives 65536.
  const std::uint64_t pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
  // The page count holds when the change counter equals the "valid for" number.
  if (be32(24) != be32(92)) return {};
  if (!sized) return {path, kWhyCannotOpen};
  // With 4096-byte pages and a count of 10 the file needs 40960 bytes; 36864 is cut short, more is
  // accepted. The product is taken in 64 bits.
  if (static_cast<std::uint64_t>(st.st_size) < pageSize * be32(28)) return {path, kWhyCutShort};
  return {};
}

// ---- SQLite set-up ----

void SetUpSqlite() {
  // Threads arriving together wait until the first has finished, so none goes on with SQLite half
  // set up. The configuration has to precede sqlite3_initialize, after which SQLite refuses it.
  static std::once_flag once;
  std::call_once(once, [] {
    // Fails harmlessly when the process had SQLite set up before (a program that loads
    // the selection library and uses SQLite itself): the statistics then stay on.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
  });
}

namespace {
// Before main, so that no connection of the program, however opened, comes first.
[[maybe_unused]] const bool sqliteSetUpAtStart = (SetUpSqlite(), true);
}  // namespace

// ---- TDBConnection ----

TDBConnection::TDBConnection() = default;

TDBConnection::~TDBConnection() { Disconnect(); }

// Leaves an open connection as it is: the new parameters count from the next Connect after a
// Disconnect.
void TDBConnection::SetParams(const TDBConn& params) {
  params_ = params;
  hasParams_ = true;
}

void TDBConnection::Connect() {
  if (Connected()) return;
  if (!hasParams_) throw EDBError("The connection has no parameters to open");
  if (IsServerProvider(params_.Provider)) {
    throw EDBError("The database server provider \"" + params_.Provider +
                   "\" is not available in this build");
  }
  if (!IsAccessProvider(params_.Provider)) {
    throw EDBError("Unknown database provider \"" + params_.Provider + "\"");
  }
  const std::string path = DatabaseFilePath(params_);
  // Asked first so that a missing file gets its own message.
  if (!std::filesystem::exists(path)) throw EDBError("Database file not found: " + path);
  OpenFile(path);
}

void TDBConnection::OpenFile(const std::string& path) {
  SetUpSqlite();
  // SQLite opens the file and its side files by their names and would wait there for a
  // writer when a FIFO stands in the place of one: the check opens the name first, in
  // the way that never waits, and looks at the side files, and only a regular file (or
  // a link to one) without a wrong side file goes on to SQLite. What is put in their
  // places between the check and SQLite's opens is not caught.
  if (const std::string refusal = DatabaseFileRefusal(path); !refusal.empty())
    throw EDBError(refusal);
  // A relative name must not be taken as an SQLite URI ("file:...").
  const std::string name = (!path.empty() && path[0] != '/') ? "./" + path : path;
  // Neither mode includes SQLITE_OPEN_CREATE, so opening never creates a database.
  int flags = params_.Mode == TDBmode::dbmRead ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  // Turns off SQLite's own lock on the connection; callers must then keep to one thread at a time.
  if (params_.OneThreadAtATime) flags |= SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    // A misspelt column name in double quotes now raises an error instead of being read as a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A statement that meets another connection's lock retries for up to 5 seconds before it
    // fails.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Reading the schema proves that the file is an SQLite database.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and has to be closed,
    // so the message is copied first.
    const std::string message =
        "Cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    throw EDBError(message);
  }
  // Set only after full success: a failed open leaves the connection closed.
  db_ = db;
  transDepth_ = 0;
}

// Finalizes the cached statements, then closes. An open transaction is rolled back by SQLite, and
// an uncached statement still on loan delays the actual closing until it is finalized.
void TDBConnection::Disconnect() {
  if (!db_) return;
  ClearCache();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  transDepth_ = 0;
}

void TDBConnection::ClearCache() {
  for (auto& [sql, entry] : cache_) sqlite3_finalize(entry->stmt);
  cache_.clear();
}

// Drops the idle statement used longest ago: with ticks 7 (on loan), 9 and 12 it is the one with
// 9. Entries on loan are skipped because their lease points to them.
void TDBConnection::EvictOne() {
  auto oldest = cache_.end();
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->second->inUse) continue;
    if (oldest == cache_.end() || it->second->lastUse < oldest->second->lastUse) oldest = it;
  }
  if (oldest == cache_.end()) return;
  sqlite3_finalize(oldest->second->stmt);
  cache_.erase(oldest);
}

std::string TDBConnection::ErrorMessage() const {
  return db_ ? sqlite3_errmsg(db_) : "The database connection is closed";
}

TDBStatement TDBConnection::Prepare(const std::string& sql) {
  if (!db_) throw EDBError("The database connection is closed");
  TDBStatement lease;
  lease.owner_ = this;
  // The key is the exact text. If the statement is already on loan, as when a query runs inside a
  // loop over itself, a second one is compiled below; it stays out of the cache and is finalized
  // with its lease.
  if (auto it = cache_.find(sql); it != cache_.end() && !it->second->inUse) {
    it->second->inUse = true;
    it->second->lastUse = ++useTick_;
    lease.stmt_ = it->second->stmt;
    lease.cached_ = it->second.get();
    return lease;
  }
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
  if (rc != SQLITE_OK) throw EDBError(ErrorMessage() + " in: " + sql);
  // A text of blanks or comments alone compiles without an error but yields no statement.
  if (!stmt) throw EDBError("Empty statement: " + sql);
  ++preparedCount_;
  lease.stmt_ = stmt;
  // Statements with bound values are the ones run again and again: keep them.
  if (sqlite3_bind_parameter_count(stmt) > 0 && !cache_.contains(sql)) {
    // Makes room before the new entry goes in, so the statement just compiled cannot be the one
    // dropped.
    if (cache_.size() >= kStatementCacheSize) EvictOne();
    auto entry = std::make_unique<TCachedStatement>();
    entry->stmt = stmt;
    entry->inUse = true;
    entry->lastUse = ++useTick_;
    // Moving the unique_ptr into the map leaves the entry at its address, so this pointer stays
    // valid.
    lease.cached_ = entry.get();
    cache_.emplace(sql, std::move(entry));
  }
  return lease;
}

// Runs the statement to its end and drops any rows. The count is that of the latest INSERT, UPDATE
// or DELETE, so after "BEGIN" it says nothing about this call.
int TDBConnection::Execute(const std::string& sql, const TDBParams& params) {
  TDBStatement statement = Prepare(sql);
  statement.Bind(params);
  while (statement.Step()) {
  }
  return sqlite3_changes(db_);
}

std::int64_t TDBConnection::LastInsertRowId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

std::vector<std::string> TDBConnection::TableNames(bool SysTables) {
  TDBStatement statement = Prepare(
      "SELECT name FROM sqlite_schema WHERE type IN ('table','view') ORDER BY name COLLATE NOCASE");
  std::vector<std::string> names;
  while (statement.Step()) {
    std::string name;
    DBValueToText(statement.Column(0), name);
    // Tests the start of the name only: "sqlite_sequence" is left out, "my_sqlite_x" stays.
    if (SysTables || UpperCaseAZ(name).rfind("SQLITE_", 0) != 0) names.push_back(name);
  }
  return names;
}

std::vector<std::string> TDBConnection::ColumnNames(const std::string& table) {
  TDBParams params;
  params.Set(1, table);
  TDBStatement statement = Prepare("SELECT name FROM pragma_table_info(?) ORDER BY cid");
  statement.Bind(params);
  std::vector<std::string> names;
  while (statement.Step()) {
    std::string name;
    DBValueToText(statement.Column(0), name);
    names.push_back(name);
  }
  return names;
}

// The first call opens the transaction, inner ones set savepoints: BEGIN at depth 0, "SAVEPOINT
// level1" at depth 1. The depth rises only once the statement has succeeded.
void TDBConnection::BeginTrans() {
  Execute(transDepth_ == 0 ? "BEGIN" : "SAVEPOINT level" + std::to_string(transDepth_));
  ++transDepth_;
}

void TDBConnection::CommitTrans() {
  if (transDepth_ == 0) return;
  // Lowered first so that the name matches the one BeginTrans used: from depth 2 it releases
  // level1, from depth 1 it commits.
  --transDepth_;
  Execute(transDepth_ == 0 ? "COMMIT" : "RELEASE level" + std::to_string(transDepth_));
}

void TDBConnection::RollbackTrans() {
  if (transDepth_ == 0) return;
  --transDepth_;
  if (transDepth_ == 0) {
    Execute("ROLLBACK");
    return;
  }
  const std::string name = "level" + std::to_string(transDepth_);
  // This undoes the inner level but leaves its savepoint standing; the RELEASE removes it. The
  // outer levels stay open with their changes.
  Execute("ROLLBACK TO " + name);
  Execute("RELEASE " + name);
}

}  // namespace zephra
