#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db/value.h"
#include "base/text/date_time.h"

// Connection parameters and the free routines under the data-access layer: the
// opener, quoting, typed field readers and writers, the SELECT list of joined
// tables, the version row of a database and adding a text column.
//
// The local databases are SQLite files: the Access provider names open the file
// Source + Catalog with its extension replaced by ".db" (ZephraDB.mdb is read from
// ZephraDB.db). The server providers ("SQLOLEDB", "SQLOLEDB.1") are opened by
// TQmADOCom through ODBC (base/db/odbc_connection.h); this opener reports false for them
// with a message in the connection's LastError.

namespace zephra {

class TDBConnection;
class TDBQuery;

enum class TDBmode { dbmRead, dbmReadWrite };

inline constexpr char kProviderJet[] = "Microsoft.JET.OLEDB.4.0";
inline constexpr char kProviderAce12[] = "Microsoft.ACE.OLEDB.12.0";
inline constexpr char kProviderAce16[] = "Microsoft.ACE.OLEDB.16.0";
inline constexpr char kProviderServer[] = "SQLOLEDB";
inline constexpr char kProviderServer1[] = "SQLOLEDB.1";

// The parameters of one connection. For the local databases Source is the folder
// with its trailing separator and Catalog the file name; Password is kept and
// passed on, the embedded files are not encrypted.
struct TDBConn {
  std::string Provider;
  std::string Source;
  std::string Catalog;
  std::string Table;
  TDBmode Mode = TDBmode::dbmRead;
  std::string UserName;
  std::string Password;
  // Used by one thread at a time only (a search worker's connection): SQLite then takes
  // no lock of the connection on each call.
  bool OneThreadAtATime = false;

  void Assign(const TDBConn& SConn) { *this = SConn; }
};

// Provider kinds, compared without regard to case. In the selection library only
// "SQLOLEDB.1" counts as a server provider.
bool IsServerProvider(const std::string& Provider);
bool IsAccessProvider(const std::string& Provider);

// The SQLite file that an Access-provider description names: Source + Catalog
// with the extension replaced by ".db".
std::string DatabaseFilePath(const TDBConn& DBConn);

// An SQL string literal: single quotes, inner single quotes doubled, for every
// provider. Values that callers pass should be bound instead wherever possible.
std::string ProviderQuotedStr(const std::string& Value, const std::string& Provider);
// An SQL identifier (table or column name) in double quotes, inner quotes doubled;
// a name that is already enclosed in [], "" or `` is returned unchanged.
std::string QuoteDBIdent(const std::string& Name);

// Opens Connection as DBConn describes; true when it is connected afterwards. An
// already connected connection stays as it is. Never raises; a failure leaves its
// message in Connection->LastError().
bool OpenDBConnection(TDBConnection* Connection, const TDBConn& DBConn);

// The columns VersField and DateField of the row with the highest OrderPos of
// DBConn.Table; empty when the database cannot be opened or the table has no row.
// Statement errors (missing table or OrderPos) raise EDBError.
void ReadDBInfo(TDBConnection* Connection, const TDBConn& DBConn, std::string& Version,
                std::string& Date, const std::string& VersField, const std::string& DateField);
std::string ReadDBVersion(TDBConnection* Connection, const TDBConn& DBConn,
                          const std::string& FieldName);

// Typed readers of the current row: Default for an empty name, a missing dataset,
// the end of the data, a missing field (names compared without regard to case), a
// NULL field or a value that cannot be converted. An empty text stays empty.
std::string FieldAsString(const TDBQuery* DataSet, const std::string& FieldName,
                          const std::string& Default);
std::int32_t FieldAsInteger(const TDBQuery* DataSet, const std::string& FieldName,
                            std::int32_t Default);
std::int64_t FieldAsInt64(const TDBQuery* DataSet, const std::string& FieldName,
                          std::int64_t Default);
std::uint16_t FieldAsWord(const TDBQuery* DataSet, const std::string& FieldName,
                          std::uint16_t Default);
double FieldAsDouble(const TDBQuery* DataSet, const std::string& FieldName, double Default);
bool FieldAsBoolean(const TDBQuery* DataSet, const std::string& FieldName, bool Default);
// A number is the date-time number itself; a text is converted (only its first 19
// characters, so fractions of seconds go). FieldAsDate keeps the time part too.
TDateTime FieldAsDateTime(const TDBQuery* DataSet, const std::string& FieldName, TDateTime Default);
TDateTime FieldAsDate(const TDBQuery* DataSet, const std::string& FieldName, TDateTime Default);

// Writers into the current row, which the caller has put into edit or append
// state. A missing field is skipped (true); false only when the write failed.
bool SetFieldValueStr(TDBQuery* Query, const std::string& FieldName, const std::string& Value);
bool SetFieldValueInt(TDBQuery* Query, const std::string& FieldName, std::int32_t Value);
bool SetFieldValueInt64(TDBQuery* Query, const std::string& FieldName, std::int64_t Value);
bool SetFieldValueWord(TDBQuery* Query, const std::string& FieldName, std::uint16_t Value);
bool SetFieldValueFloat(TDBQuery* Query, const std::string& FieldName, double Value);
bool SetFieldValueSingle(TDBQuery* Query, const std::string& FieldName, float Value);
bool SetFieldValueBool(TDBQuery* Query, const std::string& FieldName, bool Value);
// By the field's type: text and date columns get "YYYY-MM-DD HH:NN:SS" (the date
// writer "YYYY-MM-DD"), floating-point columns the date-time number; columns of any
// other type are left unchanged (true).
bool SetFieldValueDateTime(TDBQuery* Query, const std::string& FieldName, TDateTime Value);
bool SetFieldValueDate(TDBQuery* Query, const std::string& FieldName, TDateTime Value);
bool SetFieldValueVariant(TDBQuery* Query, const std::string& FieldName, const TDBValue& Value);
bool SetFieldNull(TDBQuery* Query, const std::string& FieldName);

// One column met by SelectFieldList.
struct TSQLPara {
  std::string Table;
  std::string Field;
  bool Unique = true;
};

// The column list of a SELECT over the comma-separated Tables ("A.*, B.*"),
// always followed by one blank. Columns that repeat across the tables are read
// as "Table.Column" (the query layer names them so). Raises EDBError when a
// table's columns cannot be read.
std::string SelectFieldList(TDBConnection* Connection, const std::string& Tables);
// The explicit alias list a server connection needs when columns repeat.
std::string AliasSelectList(const std::vector<TSQLPara>& Columns);

// Adds a text column of 255 characters; false when a parameter is missing.
// Statement errors raise EDBError.
bool AddTextColumn(TDBConnection* Connection, const std::string& Table, const std::string& Field);

}  // namespace zephra
