/*
 * Keeps a SQLite connection and an ODBC server connection side by side, and the provider and
 * source in FDBConn decide which one StartConn opens. Schema reads and writes borrow the
 * connection: they open it when needed and close it again only if it was closed before. Queries
 * live in a list, with one of them active as both a pointer and an index that have to change
 * together. Row copies run in a transaction on Conn.
 */
#include "base/db/connection_owner.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/db/odbc_connection.h"
#include "base/run_mode.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// This comparison is exact, letter case included.
bool IsOneOf(const std::string& value, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return value == name; });
}

bool ContainsName(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& each) { return SameTextAZ(each, name); });
}

// A field-list entry: names with a blank, comma or double quote are quoted.
std::string FieldListItem(const std::string& name) {
  // A name such as net "A" comes out as "net ""A""", while a plain name is returned bare.
  if (name.find_first_of(" ,\"") == std::string::npos) return name;
  std::string quoted = "\"";
  for (char c : name) quoted += (c == '"') ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The value an SQL literal stands for: a single-quoted literal loses its quotes
// (inner doubled quotes become one); any other text stays as it is.
std::string LiteralValue(const std::string& text) {
  // A lone quote is both first and last character, so the length test keeps it as it is.
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return text;
  std::string value;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    value += text[i];
    // The first quote of a pair has just been added and the second is skipped: 'O''Neil' gives
    // O'Neil.
    if (text[i] == '\'' && text[i + 1] == '\'') ++i;
  }
  return value;
}

// The column that is SQLite's row id (a single INTEGER PRIMARY KEY); copies get
// a new one.
std::string RowIdColumn(TDBConnection& connection, const std::string& table) {
  // The table name is bound as a value, so it needs no quoting here.
  TDBParams params;
  params.Set(1, table);
  TDBStatement statement =
      connection.Prepare("SELECT name, upper(type) FROM pragma_table_info(?) WHERE pk>0");
  statement.Bind(params);
  std::string name, type;
  int keys = 0;
  while (statement.Step()) {
    ++keys;
    DBValueToText(statement.Column(0), name);
    DBValueToText(statement.Column(1), type);
  }
  return (keys == 1 && type == "INTEGER") ? name : std::string();
}

}  // namespace

TQmADOCom::TQmADOCom()
    : Conn(std::make_unique<TDBConnection>()),
      FServer(std::make_unique<TOdbcConnection>()),
      FQuerys(std::make_unique<TQmADOQueryList>(this)) {
  // The start value follows the same split as SetProvider, which does not accept kProviderServer
  // in library mode.
  FDBConn.Provider = IsLibraryMode() ? kProviderServer1 : kProviderServer;
  FDBConn.Mode = TDBmode::dbmReadWrite;
  Conn->SetLoginPrompt(false);
}

// An exception leaving a destructor would end the program, so errors while closing are dropped.
TQmADOCom::~TQmADOCom() {
  try {
    StopConn();
    FQuerys->Clear();
  } catch (...) {
  }
}

void TQmADOCom::SetProvider(const std::string& Value) {
  // A provider that is not accepted is ignored without an error and the previous one stays in
  // force.
  const bool accepted =
      IsOneOf(Value, {kProviderServer1, kProviderJet, kProviderAce12, kProviderAce16}) ||
      (Value == kProviderServer && !IsLibraryMode());
  if (accepted) FDBConn.Provider = Value;
}

void TQmADOCom::SetLoginPrompt(bool Value) { Conn->SetLoginPrompt(Value); }

// ---- queries ----

TQmADOQuery* TQmADOCom::NewQuery() {
  // The new query becomes the active one, so a caller that still needs the earlier one has to keep
  // its pointer.
  FActQuery = FQuerys->Add();
  FIndex = FQuerys->Count() - 1;
  return FActQuery;
}

void TQmADOCom::SetIndex(int Value) {
  if (Value == FIndex) return;
  FActQuery = FQuerys->getItem(Value);
  // Where the list has no query at this position, the index falls back to -1 to agree with the
  // null pointer.
  FIndex = FActQuery ? Value : -1;
}

void TQmADOCom::SetQuery(TQmADOQuery* Value) {
  FIndex = FQuerys->IndexOf(Value);
  FActQuery = FQuerys->getItem(FIndex);
}

// No other query moves up to be the active one; the caller has to select or create the next.
void TQmADOCom::KillActQuery() {
  if (FIndex >= 0 && FQuerys->Count() > 0) FQuerys->Delete(FIndex);
  FActQuery = nullptr;
  FIndex = -1;
}

void TQmADOCom::KillQuery(TQmADOQuery* Value) {
  if (!Value) return;
  if (Value == FActQuery) {
    KillActQuery();
    return;
  }
  const int position = FQuerys->IndexOf(Value);
  if (position < 0) return;
  Value->Close();
  FQuerys->Delete(position);
  // Removing an entry shifts those behind it: with the active query at 3, deleting position 1
  // leaves it at 2. The pointer stays valid, so the index is looked up again from it.
  FIndex = FQuerys->IndexOf(FActQuery);
}

// ---- connection ----

bool TQmADOCom::Connected() const { return Conn->Connected() || FServer->Connected(); }

bool TQmADOCom::StartConn() {
  // A server provider without a source also takes this path, so the server connection is tried
  // only when both are given.
  if (!IsServerProvider(FDBConn.Provider) || FDBConn.Source.empty())
    return OpenDBConnection(Conn.get(), FDBConn);
  if (FServer->Connected()) return true;
  try {
    FServer->Connect(FDBConn.Source, FDBConn.UserName, FDBConn.Password);
    // Clears the message of an earlier failed attempt, so LastError does not report it after a
    // success.
    Conn->SetLastError({});
    return true;
  } catch (const EDBError& error) {
    Conn->SetLastError(FDBConn.Provider + ": " + error.what());
    return false;
  }
}

void TQmADOCom::StopConn() {
  // Both are closed whatever the provider is now, as it may have changed since the connection was
  // opened.
  Conn->Disconnect();
  FServer->Disconnect();
}

bool TQmADOCom::ReConn() {
  // StartConn returns early when the server is already connected, so changed settings take effect
  // there only after this stop.
  StopConn();
  return StartConn();
}

bool TQmADOCom::CheckConn() {
  try {
    // This tries Conn itself without looking at the provider. On success the connection stays
    // open; on failure the reason is left in the last error.
    Conn->Connect();
    return true;
  } catch (const std::exception& error) {
    Conn->Disconnect();
    Conn->SetLastError(error.what());
    return false;
  }
}

std::string TQmADOCom::QuotedStr(const std::string& Value) const {
  return ProviderQuotedStr(Value, FDBConn.Provider);
}

void TQmADOCom::GetInfo(std::string& Version, std::string& Date, const std::string& VersField,
                        const std::string& DateField) {
  ReadDBInfo(Conn.get(), FDBConn, Version, Date, VersField, DateField);
}

std::string TQmADOCom::GetVersion(const std::string& FieldName) {
  return ReadDBVersion(Conn.get(), FDBConn, FieldName);
}

// ---- schema ----

// Runs an action on the open connection and leaves the connection as it was.
template <typename Action>
auto TQmADOCom::WithConnection(Action action) {
  // The state has to be read before StartConn changes it. Nested calls work for the same reason:
  // the inner one finds the connection open and leaves it open.
  const bool wasConnected = Connected();
  if (!StartConn()) throw EDBError(LastError());
  try {
    // The result is stored so that it outlasts the closing below, which means an action has to
    // return a value and cannot be void.
    auto result = action();
    if (!wasConnected) StopConn();
    return result;
  } catch (...) {
    if (!wasConnected) StopConn();
    throw;
  }
}

void TQmADOCom::GetTables(std::vector<std::string>& TableList, bool SysTables,
                          const std::string& Prefix) {
  TableList = WithConnection([&] { return Conn->TableNames(SysTables); });
  if (Prefix.empty()) return;
  // compare gives 0 only for names that begin with the prefix in the same letter case; the rest,
  // including shorter names, are removed.
  std::erase_if(TableList,
                [&](const std::string& name) { return name.compare(0, Prefix.size(), Prefix); });
}

std::string TQmADOCom::GetFieldList(const std::string& FL_Table) {
  // An empty argument stands for the table set in FDBConn.
  const std::string table = FL_Table.empty() ? FDBConn.Table : FL_Table;
  if (table.empty()) return "";
  const auto names = WithConnection([&] { return Conn->ColumnNames(table); });
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ',';
    list += FieldListItem(name);
  }
  return list;
}

bool TQmADOCom::TableExists(const std::string& TabName) {
  if (TabName.empty()) return false;
  const bool wasConnected = Connected();
  // WithConnection would throw here, while this method answers false when no connection can be
  // made. An error while reading the names is still passed on, after the connection is back in its
  // earlier state.
  if (!StartConn()) return false;
  std::vector<std::string> names;
  try {
    names = Conn->TableNames(false);
  } catch (...) {
    if (!wasConnected) StopConn();
    throw;
  }
  if (!wasConnected) StopConn();
  return ContainsName(names, TabName);
}

bool TQmADOCom::FieldExists(const std::string& TabName, const std::string& FieldName) {
  if (TabName.empty() || FieldName.empty() || !TableExists(TabName)) return false;
  return ContainsName(WithConnection([&] { return Conn->ColumnNames(TabName); }), FieldName);
}

bool TQmADOCom::FieldsExists(const std::string& TabName, const std::vector<std::string>& FieldNames,
                             bool UseNames) {
  if (TabName.empty() || FieldNames.empty() || !TableExists(TabName)) return false;
  const auto columns = WithConnection([&] { return Conn->ColumnNames(TabName); });
  return std::all_of(FieldNames.begin(), FieldNames.end(), [&](const std::string& line) {
    // With UseNames the entries are assignments and just the part before the first equals sign is
    // compared: "Kind=3" checks Kind. An entry without the sign is compared whole.
    return ContainsName(columns, UseNames ? line.substr(0, line.find('=')) : line);
  });
}

bool TQmADOCom::CreateNewMDB() {
  // False means there was nothing to do: missing settings, a server provider or a file that is
  // already there. An unsuitable provider and a failed creation throw instead.
  if (FDBConn.Source.empty() || FDBConn.Catalog.empty()) return false;
  if (SameTextAZ(FDBConn.Provider, kProviderServer) ||
      SameTextAZ(FDBConn.Provider, kProviderServer1)) {
    return false;
  }
  if (!IsAccessProvider(FDBConn.Provider)) {
    throw EDBError("Cannot create a database for the provider \"" + FDBConn.Provider + "\"");
  }
  const std::string path = DatabaseFilePath(FDBConn);
  std::error_code error;
  // If this check itself fails, the code goes on and the open below reports the cause.
  if (std::filesystem::exists(path, error)) return false;
  // The empty file is made here under exactly its name (never through a link), and then
  // checked with its side files as every database is before SQLite opens it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Another process may have made the file since the check above, which gets the same answer.
    if (errno == EEXIST) return false;
    throw EDBError("Cannot create the database " + path + ": " + std::strerror(errno));
  }
  ::close(fd);
  if (const std::string refusal = DatabaseFileRefusal(path); !refusal.empty()) {
    ::unlink(path.c_str());
    throw EDBError(refusal);
  }
  // SQLite gives names such as ":memory:" a special meaning; the leading "./" makes a relative
  // path an ordinary file name.
  const std::string name = path[0] == '/' ? path : "./" + path;
  SetUpSqlite();
  sqlite3* db = nullptr;
  // The create flag is left out because the file exists by now; if it has vanished, the open fails
  // instead of making another.
  int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // Writing the header makes the new file a database that every reader accepts.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
  // The text belongs to the handle, so it is copied before the close. Without a handle only the
  // code can be turned into words.
  const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close_v2(db);
  // The unfinished file is removed, as it would make the next attempt return false.
  if (rc != SQLITE_OK) {
    ::unlink(path.c_str());
    throw EDBError("Cannot create the database " + path + ": " + message);
  }
  return true;
}

// ---- writes ----

bool TQmADOCom::UpdateValue(const std::string& Tab, const std::string& Field, const TDBValue& Value,
                            const std::string& WhereStr) {
  // An empty condition is refused, since the statement would otherwise change the whole table.
  if (Tab.empty() || Field.empty() || WhereStr.empty()) return false;
  if (!TableExists(Tab) || !FieldExists(Tab, Field)) return false;
  TQmADOQuery* query = NewQuery();
  try {
    // Names are quoted and the value is bound as a parameter, but WhereStr enters the statement as
    // SQL, so the caller has to quote the literals in it.
    query->SetSQL("UPDATE " + QuoteDBIdent(Tab) + " SET " + QuoteDBIdent(Field) +
                  " = :Value WHERE " + WhereStr);
    query->SetParam("Value", Value);
    WithConnection([&] { return query->ExecSQL(); });
  } catch (...) {
    KillQuery(query);
    throw;
  }
  KillQuery(query);
  // True tells that the statement ran, not that a row matched the condition.
  return true;
}

bool TQmADOCom::UpdateData(const std::string& Tab, const std::string& Field,
                           const std::string& Value, const std::string& WhereStr) {
  // An empty text is not written and gives false, whereas the number overloads below do write 0.
  return !Value.empty() && UpdateValue(Tab, Field, Value, WhereStr);
}

// Without this overload a string literal would go to the bool version, because C++ prefers the
// built-in pointer conversion to building a std::string. A null pointer counts as empty text.
bool TQmADOCom::UpdateData(const std::string& Tab, const std::string& Field, const char* Value,
                           const std::string& WhereStr) {
  return UpdateData(Tab, Field, std::string(Value ? Value : ""), WhereStr);
}

bool TQmADOCom::UpdateData(const std::string& Tab, const std::string& Field, std::int32_t Value,
                           const std::string& WhereStr) {
  return UpdateValue(Tab, Field, Value, WhereStr);
}

bool TQmADOCom::UpdateData(const std::string& Tab, const std::string& Field, std::int64_t Value,
                           const std::string& WhereStr) {
  return UpdateValue(Tab, Field, Value, WhereStr);
}

bool TQmADOCom::UpdateData(const std::string& Tab, const std::string& Field, std::uint16_t Value,
                           const std::string& WhereStr) {
  return UpdateValue(Tab, Field, Value, WhereStr);
}

bool TQmADOCom::UpdateData(const std::string& Tab, const std::string& Field, double Value,
                           const std::string& WhereStr) {
  return UpdateValue(Tab, Field, Value, WhereStr);
}

bool TQmADOCom::UpdateData(const std::string& Tab, const std::string& Field, bool Value,
                           const std::string& WhereStr) {
  return UpdateValue(Tab, Field, Value, WhereStr);
}

bool TQmADOCom::CopyData(const std::string& Tab, const std::string& KeyField,
                         const std::string& NewKey, const std::string& WhereStr,
                         bool RemoveBefore) {
  // NewKey is an SQL literal, quotes included for text. 'K2' goes into the condition as it stands
  // and reaches the new row as K2.
  if (Tab.empty() || KeyField.empty() || NewKey.empty() || WhereStr.empty()) return false;
  if (!TableExists(Tab) || !FieldExists(Tab, KeyField)) return false;
  return CopyRows(Tab, {KeyField}, {NewKey}, QuoteDBIdent(KeyField) + "=" + NewKey, WhereStr,
                  RemoveBefore);
}

bool TQmADOCom::CopyData(const std::string& Tab, const std::vector<std::string>& FieldValues,
                         const std::string& WhereStr, bool RemoveBefore) {
  if (Tab.empty() || WhereStr.empty() || FieldValues.empty()) return false;
  std::vector<std::string> names, values;
  std::string condition;
  for (const std::string& line : FieldValues) {
    // Only the first equals sign splits the line, so a value may contain more of them.
    const auto equals = line.find('=');
    if (equals == std::string::npos) return false;
    names.push_back(line.substr(0, equals));
    values.push_back(line.substr(equals + 1));
    // Each line doubles as a condition: "Kind=3" and "Name='x'" join to "Kind=3 AND Name='x'".
    condition += (condition.empty() ? "" : " AND ") + line;
  }
  if (!TableExists(Tab) || !FieldsExists(Tab, FieldValues, true)) return false;
  return CopyRows(Tab, names, values, condition, WhereStr, RemoveBefore);
}

bool TQmADOCom::CopyRows(const std::string& Tab, const std::vector<std::string>& keyNames,
                         const std::vector<std::string>& keyValues, const std::string& keyCondition,
                         const std::string& WhereStr, bool RemoveBefore) {
  TQmADOQuery* source = NewQuery();
  TQmADOQuery* target = NewQuery();
  auto freeBoth = [&] {
    KillQuery(source);
    KillQuery(target);
    SetIndex(-1);
  };
  try {
    WithConnection([&] {
      const std::string table = QuoteDBIdent(Tab);
      const std::string rowId = RowIdColumn(*Conn, Tab);
      // Delete and inserts share one transaction, so a copy that fails halfway also brings back
      // the rows removed before it.
      Conn->BeginTrans();
      try {
        if (RemoveBefore) {
          target->SetSQL("DELETE FROM " + table + " WHERE " + keyCondition);
          target->ExecSQL();
        }
        // This opens the rows of the new key as the set to append to. Without RemoveBefore, rows
        // already there stay and the copies join them.
        target->SetSQL("SELECT * FROM " + table + " WHERE " + keyCondition);
        target->Open();
        // The source is read after the delete, so with RemoveBefore its condition must not rely on
        // rows that carry the new key.
        source->SetSQL("SELECT * FROM " + table + " WHERE " + WhereStr);
        source->Open();
        for (source->First(); !source->Eof(); source->Next()) {
          target->Append();
          for (std::size_t k = 0; k < keyNames.size(); ++k) {
            // The query takes a value here and not SQL, so the quotes of the literal have to come
            // off.
            target->Value(keyNames[k], LiteralValue(keyValues[k]));
          }
          for (int i = 0; i < source->FieldCount(); ++i) {
            const std::string& name = source->Field(i).FieldName;
            // The key fields already hold their new values and the old ones would overwrite them.
            // The row id stays unset so that SQLite assigns a free one.
            if (ContainsName(keyNames, name) || SameTextAZ(name, rowId)) continue;
            target->Value(name, source->FieldValue(i));
          }
          target->Post();
        }
        Conn->CommitTrans();
      } catch (...) {
        // The rollback has to come before the rethrow, because WithConnection may close the
        // connection on the way out.
        Conn->RollbackTrans();
        throw;
      }
      return true;
    });
  } catch (...) {
    freeBoth();
    throw;
  }
  freeBoth();
  // Also true when WhereStr matched no row and nothing was copied.
  return true;
}

bool ReadCatalogueVersion(const std::string& Folder, const std::string& Catalog,
                          std::string& Version, std::string& Date, std::string& Error) {
  // A connection owner of its own, opened for reading, leaves the caller's connection and settings
  // alone.
  TQmADOCom catalogue;
  catalogue.SetProvider(kProviderJet);
  catalogue.SetSource(Folder);
  catalogue.SetCatalog(Catalog);
  catalogue.SetMode(TDBmode::dbmRead);
  if (!catalogue.StartConn()) {
    Error = catalogue.LastError();
    return false;
  }
  try {
    // GetInfo gets its table through the settings, so the table has to be set before the call.
    catalogue.SetTable("Version");
    catalogue.GetInfo(Version, Date, "Version", "Datum");
  } catch (const std::exception& error) {
    Error = error.what();
    catalogue.StopConn();
    return false;
  }
  catalogue.StopConn();
  return true;
}

}  // namespace zephra
