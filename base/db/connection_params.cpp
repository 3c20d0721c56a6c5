/*
 * Opens a database from a TDBConn record, reads its version row, moves typed values in and out of
 * a query's current row, and builds SQL text for joined tables and new columns. The version reader
 * goes through the opener first and closes again only what it opened itself. The typed readers and
 * writers share one lookup each, so the rules for missing fields and failures are kept in one
 * place. The opener and the writers' common step turn standard exceptions into false, while the
 * version row, select list and column routines let database errors reach the caller.
 */
#include "base/db/connection_params.h"

#include <filesystem>
#include <system_error>

#include "base/db/field_readers.h"
#include "base/db/query.h"
#include "base/db/sqlite_connection.h"
#include "base/run_mode.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// The error_code overload does not raise; a path that cannot be examined, for instance for lack of
// rights, counts as not there.
bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Parts are neither trimmed nor dropped: "A, B" gives "A" and " B", and "A," gives "A" and an
// empty part. Only an empty text gives no parts at all.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The current row's value of a field, or nullptr when a reader gives its default.
const TDBValue* ReadableValue(const TDBQuery* dataSet, const std::string& name) {
  return db_read::Readable(dataSet, name, true);
}

// Common end of the field writers. A null query gives false, a field the query lacks gives true
// with nothing written, so callers can write optional columns without testing for them. Standard
// exceptions raised by the query become false.
bool WriteField(TDBQuery* query, const std::string& name, TDBValue value) {
  try {
    if (!query) return false;
    const int index = query->FindField(name);
    if (index < 0) return true;
    query->SetFieldValue(index, std::move(value));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The ".1" name is tested first because it counts in both run modes; the plain name counts only
// outside library mode.
bool IsServerProvider(const std::string& Provider) {
  if (SameTextAZ(Provider, kProviderServer1)) return true;
  return !IsLibraryMode() && SameTextAZ(Provider, kProviderServer);
}

bool IsAccessProvider(const std::string& Provider) {
  return SameTextAZ(Provider, kProviderJet) || SameTextAZ(Provider, kProviderAce12) ||
         SameTextAZ(Provider, kProviderAce16);
}

// Source and Catalog are joined with nothing between them, so "/data/" and "ZephraDB.mdb" give
// "/data/ZephraDB.db", but "/data" would give "/dataZephraDB.db". A catalog without an extension
// gets ".db" appended.
std::string DatabaseFilePath(const TDBConn& DBConn) {
  std::filesystem::path path(DBConn.Source + DBConn.Catalog);
  return path.replace_extension(".db").string();
}

std::string ProviderQuotedStr(const std::string& Value, const std::string& /*Provider*/) {
  return QuoteDoubled(Value, '\'', '\'');
}

std::string QuoteDBIdent(const std::string& Name) {
  // Only the first character decides whether the name counts as already enclosed.
  if (!Name.empty() && (Name.front() == '[' || Name.front() == '"' || Name.front() == '`')) {
    return Name;
  }
  return QuoteDoubled(Name, '"', '"');
}

bool OpenDBConnection(TDBConnection* Connection, const TDBConn& DBConn) {
  if (!Connection) return false;
  if (Connection->Connected()) return true;
  try {
    if (IsAccessProvider(DBConn.Provider)) {
      const std::string path = DatabaseFilePath(DBConn);
      // Tested before SetParams, so a missing file leaves the connection's parameters as they were
      // and the message names the path that was tried.
      if (!FileExists(path)) {
        Connection->SetLastError("Database file not found: " + path);
        return false;
      }
      Connection->SetParams(DBConn);
    } else if (IsServerProvider(DBConn.Provider)) {
      Connection->SetParams(DBConn);
    }
    // Any other provider connects with the parameters the connection holds.
    Connection->Connect();
    // Clears the message of an earlier failed attempt, so that LastError speaks of this opening
    // only.
    Connection->SetLastError("");
    return true;
  } catch (const std::exception& error) {
    // Drops whatever a failed Connect left behind. The message is set after that, so disconnecting
    // cannot replace it.
    Connection->Disconnect();
    Connection->SetLastError(error.what());
    return false;
  }
}

void ReadDBInfo(TDBConnection* Connection, const TDBConn& DBConn, std::string& Version,
                std::string& Date, const std::string& VersField, const std::string& DateField) {
  Version.clear();
  Date.clear();
  // Remembered before opening: a connection the caller already had open must stay open, one opened
  // here is closed on both ways out.
  const bool wasConnected = Connection && Connection->Connected();
  if (!OpenDBConnection(Connection, DBConn)) return;
  try {
    // The query lives inside the try block, so it is destroyed before either Disconnect below
    // runs.
    TDBQuery query(Connection);
    query.SetSQL("SELECT * FROM " + QuoteDBIdent(DBConn.Table) + " ORDER BY OrderPos DESC");
    query.Open();
    // Descending order puts the highest OrderPos first, so only this one row is read; with no row
    // both results keep the empty text set above.
    query.First();
    if (!query.Eof()) {
      Version = FieldAsString(&query, VersField, "");
      Date = FieldAsString(&query, DateField, "");
    }
  } catch (...) {
    if (!wasConnected) Connection->Disconnect();
    throw;
  }
  if (!wasConnected) Connection->Disconnect();
}

std::string ReadDBVersion(TDBConnection* Connection, const TDBConn& DBConn,
                          const std::string& FieldName) {
  std::string version, unused;
  // The empty date field name makes its reader return the default, so only the version is looked
  // up.
  ReadDBInfo(Connection, DBConn, version, unused, FieldName, "");
  return version;
}

// ---- readers ----

std::string FieldAsString(const TDBQuery* DataSet, const std::string& FieldName,
                          const std::string& Default) {
  // The typed readers all work this way: the lookup yields the cell or nullptr, and the conversion
  // falls back to Default for nullptr.
  return db_read::AsText(ReadableValue(DataSet, FieldName), Default);
}

std::int32_t FieldAsInteger(const TDBQuery* DataSet, const std::string& FieldName,
                            std::int32_t Default) {
  return db_read::AsInt32(ReadableValue(DataSet, FieldName), Default);
}

std::int64_t FieldAsInt64(const TDBQuery* DataSet, const std::string& FieldName,
                          std::int64_t Default) {
  return db_read::AsInt64(ReadableValue(DataSet, FieldName), Default);
}

std::uint16_t FieldAsWord(const TDBQuery* DataSet, const std::string& FieldName,
                          std::uint16_t Default) {
  return db_read::AsWord(ReadableValue(DataSet, FieldName), Default);
}

double FieldAsDouble(const TDBQuery* DataSet, const std::string& FieldName, double Default) {
  return db_read::AsDouble(ReadableValue(DataSet, FieldName), Default);
}

bool FieldAsBoolean(const TDBQuery* DataSet, const std::string& FieldName, bool Default) {
  return db_read::AsBool(ReadableValue(DataSet, FieldName), Default);
}

TDateTime FieldAsDateTime(const TDBQuery* DataSet, const std::string& FieldName,
                          TDateTime Default) {
  return db_read::AsDateTime(ReadableValue(DataSet, FieldName), Default);
}

TDateTime FieldAsDate(const TDBQuery* DataSet, const std::string& FieldName, TDateTime Default) {
  return FieldAsDateTime(DataSet, FieldName, Default);
}

// ---- writers ----

bool SetFieldValueStr(TDBQuery* Query, const std::string& FieldName, const std::string& Value) {
  return WriteField(Query, FieldName, Value);
}

bool SetFieldValueInt(TDBQuery* Query, const std::string& FieldName, std::int32_t Value) {
  return WriteField(Query, FieldName, Value);
}

bool SetFieldValueInt64(TDBQuery* Query, const std::string& FieldName, std::int64_t Value) {
  return WriteField(Query, FieldName, Value);
}

bool SetFieldValueWord(TDBQuery* Query, const std::string& FieldName, std::uint16_t Value) {
  return WriteField(Query, FieldName, Value);
}

bool SetFieldValueFloat(TDBQuery* Query, const std::string& FieldName, double Value) {
  return WriteField(Query, FieldName, Value);
}

bool SetFieldValueSingle(TDBQuery* Query, const std::string& FieldName, float Value) {
  // Widening is exact but shows the float's own rounding: 0.1f is passed on as about
  // 0.100000001490116.
  return WriteField(Query, FieldName, static_cast<double>(Value));
}

bool SetFieldValueBool(TDBQuery* Query, const std::string& FieldName, bool Value) {
  return WriteField(Query, FieldName, Value);
}

namespace {

bool WriteDateText(TDBQuery* Query, const std::string& FieldName, TDateTime Value,
                   const std::string& text) {
  const int index = Query ? Query->FindField(FieldName) : -1;
  // Stores nothing: with index below 0 WriteField only settles the result, false for a null query
  // and true for a missing field.
  if (index < 0) return WriteField(Query, FieldName, TDBValue());
  // The column's kind picks the form, because the same date may be kept as text in one table and
  // as a number in another.
  switch (Query->Field(index).Kind) {
    case TFieldKind::fkText:
    case TFieldKind::fkDateTime:
      return WriteField(Query, FieldName, text);
    case TFieldKind::fkFloat:
      return WriteField(Query, FieldName, Value);
    default:
      return true;
  }
}

}  // namespace

bool SetFieldValueDateTime(TDBQuery* Query, const std::string& FieldName, TDateTime Value) {
  // The text is built before the column's kind is known; a floating-point column takes Value and
  // ignores it.
  return WriteDateText(Query, FieldName, Value, DateTimeToStrLayout(7, "-", 0, Value, ":", 0, " "));
}

bool SetFieldValueDate(TDBQuery* Query, const std::string& FieldName, TDateTime Value) {
  return WriteDateText(Query, FieldName, Value, DateToStrLayout(7, "-", Value));
}

bool SetFieldValueVariant(TDBQuery* Query, const std::string& FieldName, const TDBValue& Value) {
  return WriteField(Query, FieldName, Value);
}

bool SetFieldNull(TDBQuery* Query, const std::string& FieldName) {
  return WriteField(Query, FieldName, TDBValue());
}

// ---- select list, text column ----

std::string AliasSelectList(const std::vector<TSQLPara>& Columns) {
  // Only repeated columns are qualified: ID repeated in A and Name unique give "A.ID AS
  // 'A.ID',Name".
  std::string list;
  for (const TSQLPara& column : Columns) {
    std::string item = column.Field;
    if (!column.Unique) {
      const std::string qualified = column.Table + "." + column.Field;
      item = qualified + " AS '" + qualified + "'";
    }
    if (item.find_first_of(",\"") != std::string::npos) {
      item = QuoteDoubled(item, '"', '"');
    }
    if (!list.empty()) list += ',';
    list += item;
  }
  return list;
}

std::string SelectFieldList(TDBConnection* Connection, const std::string& Tables) {
  if (!Connection) throw EDBError("SelectFieldList without a connection");
  std::vector<TSQLPara> columns;
  std::string starList;
  bool repeated = false;
  for (const std::string& table : SplitAtCommas(Tables)) {
    const std::vector<std::string> names = Connection->ColumnNames(table);
    // An empty column list is taken as a table that cannot be read, since skipping it would leave
    // its columns out of the result unnoticed.
    if (names.empty()) throw EDBError("Cannot read the columns of table \"" + table + "\"");
    for (const std::string& name : names) {
      bool unique = true;
      for (TSQLPara& earlier : columns) {
        // Marks both sides of a repeat. With A(ID, Name) and B(ID, Size), reaching B's ID clears
        // Unique on A's ID and on itself, while Name and Size stay unique.
        if (SameTextAZ(earlier.Field, name)) earlier.Unique = unique = false;
      }
      repeated = repeated || !unique;
      columns.push_back({table, name, unique});
    }
    starList += (starList.empty() ? "" : ", ") + table + ".*";
  }
  // A server names repeated columns only through aliases; the embedded provider
  // names them "Table.Column" by itself.
  const std::string& provider = Connection->Provider();
  const bool server =
      provider == kProviderServer1 || (provider == kProviderServer && !IsLibraryMode());
  // For that example a server gets "A.ID AS 'A.ID',Name,B.ID AS 'B.ID',Size " and any other
  // provider "A.*, B.* ". Without repeats a server gets the star list too.
  if (repeated && server) return AliasSelectList(columns) + " ";
  return starList + " ";
}

bool AddTextColumn(TDBConnection* Connection, const std::string& Table, const std::string& Field) {
  if (!Connection || Table.empty() || Field.empty()) return false;
  // Names cannot be bound as parameters, so they are quoted into the statement. SQLite accepts
  // Char(255) as a text type but does not enforce the length; adding a column that already exists
  // is a statement error.
  Connection->Execute("ALTER TABLE " + QuoteDBIdent(Table) + " ADD " + QuoteDBIdent(Field) +
                      " Char(255)");
  return true;
}

}  // namespace zephra
