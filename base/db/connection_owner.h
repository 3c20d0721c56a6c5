#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/db/sqlite_connection.h"

namespace zephra {

class TOdbcConnection;

// The one object through which a part of the system owns a database connection:
// its parameters (TDBConn), the live connection and the queries it hands out.
//
//   TQmADOCom com;
//   com.SetProvider(kProviderJet);            // opens the embedded SQLite file
//   com.SetSource(dataDir + "/");
//   com.SetCatalog("ZephraDB.mdb");           // reads ZephraDB.db
//   com.SetMode(TDBmode::dbmRead);
//   if (!com.StartConn()) report(com.LastError());
//   TQmADOQuery* query = com.NewQuery();
//   ...
//   com.KillQuery(query);
//   com.StopConn();
class TQmADOCom {
 public:
  TQmADOCom();
  ~TQmADOCom();
  TQmADOCom(const TQmADOCom&) = delete;
  TQmADOCom& operator=(const TQmADOCom&) = delete;

  // Only the exact provider names are taken ("SQLOLEDB", "SQLOLEDB.1" and the
  // three Access names; the selection library does not take "SQLOLEDB"); any
  // other value is ignored.
  const std::string& Provider() const { return FDBConn.Provider; }
  void SetProvider(const std::string& Value);
  const std::string& Source() const { return FDBConn.Source; }
  void SetSource(const std::string& Value) { FDBConn.Source = Value; }
  const std::string& Catalog() const { return FDBConn.Catalog; }
  void SetCatalog(const std::string& Value) { FDBConn.Catalog = Value; }
  const std::string& Table() const { return FDBConn.Table; }
  void SetTable(const std::string& Value) { FDBConn.Table = Value; }
  TDBmode Mode() const { return FDBConn.Mode; }
  void SetMode(TDBmode Value) { FDBConn.Mode = Value; }
  // Set before the connection opens: a connection that only one thread at a time ever
  // uses (a search worker's) opens without SQLite's lock per call.
  bool OneThreadAtATime() const { return FDBConn.OneThreadAtATime; }
  void SetOneThreadAtATime(bool Value) { FDBConn.OneThreadAtATime = Value; }
  const std::string& UserName() const { return FDBConn.UserName; }
  void SetUserName(const std::string& Value) { FDBConn.UserName = Value; }
  const std::string& Password() const { return FDBConn.Password; }
  void SetPassword(const std::string& Value) { FDBConn.Password = Value; }
  bool LoginPrompt() const { return Conn->LoginPrompt(); }
  void SetLoginPrompt(bool Value);
  // The whole parameter record (the provider is copied without the name test).
  const TDBConn& DBConn() const { return FDBConn; }
  void SetDBConn(const TDBConn& Value) { FDBConn = Value; }

  TDBConnection* ADOConnection() const { return Conn.get(); }
  // The server connection: the server providers ("SQLOLEDB", "SQLOLEDB.1") open it
  // through ODBC with Source as the connection string and UserName and Password as
  // the login; the local databases never use it.
  TOdbcConnection* ServerConnection() const { return FServer.get(); }
  bool Connected() const;
  // Why the last opening failed.
  const std::string& LastError() const { return Conn->LastError(); }

  // Queries: a new query becomes the active one.
  TQmADOQueryList& Querys() { return *FQuerys; }
  TQmADOQuery* NewQuery();
  int Index() const { return FIndex; }
  void SetIndex(int Value);
  TQmADOQuery* Query() const { return FActQuery; }
  void SetQuery(TQmADOQuery* Value);
  void KillActQuery();
  void KillQuery(TQmADOQuery* Value);
  void AssignConn(const TQmADOCom& Source) { FDBConn = Source.FDBConn; }

  // Connection; these report false and never raise.
  bool StartConn();
  void StopConn();
  bool ReConn();
  bool CheckConn();
  std::string QuotedStr(const std::string& Value) const;

  // Version row of Table (the row with the highest OrderPos).
  void GetInfo(std::string& Version, std::string& Date, const std::string& VersField,
               const std::string& DateField);
  std::string GetVersion(const std::string& FieldName);

  // Schema; database errors raise EDBError.
  void GetTables(std::vector<std::string>& TableList, bool SysTables, const std::string& Prefix);
  // The column names of a table (Table when empty) joined by ",".
  std::string GetFieldList(const std::string& FL_Table);
  bool TableExists(const std::string& TabName);
  // Exact name tests (without regard to case) against the table's columns.
  bool FieldExists(const std::string& TabName, const std::string& FieldName);
  bool FieldsExists(const std::string& TabName, const std::vector<std::string>& FieldNames,
                    bool UseNames);
  // Creates an empty database file at Source + Catalog (as ".db"); false when anything
  // stands there already. Raises EDBError when it cannot be made or a side file of it
  // stands in the way (DatabaseFileFault); nothing is then left.
  bool CreateNewMDB();

  // Writes one column of the rows WhereStr selects (an SQL condition written by
  // the caller); the value is bound. False when a name is missing or unknown.
  bool UpdateData(const std::string& Tab, const std::string& Field, const std::string& Value,
                  const std::string& WhereStr);
  bool UpdateData(const std::string& Tab, const std::string& Field, const char* Value,
                  const std::string& WhereStr);
  bool UpdateData(const std::string& Tab, const std::string& Field, std::int32_t Value,
                  const std::string& WhereStr);
  bool UpdateData(const std::string& Tab, const std::string& Field, std::int64_t Value,
                  const std::string& WhereStr);
  bool UpdateData(const std::string& Tab, const std::string& Field, std::uint16_t Value,
                  const std::string& WhereStr);
  bool UpdateData(const std::string& Tab, const std::string& Field, double Value,
                  const std::string& WhereStr);
  bool UpdateData(const std::string& Tab, const std::string& Field, bool Value,
                  const std::string& WhereStr);

  // Copies the rows WhereStr selects as new rows whose KeyField is NewKey (SQL
  // text: a number or a quoted literal); with RemoveBefore the rows with that
  // key are deleted first. Runs in one transaction.
  bool CopyData(const std::string& Tab, const std::string& KeyField, const std::string& NewKey,
                const std::string& WhereStr, bool RemoveBefore);
  // The same with several key columns given as lines "name=value".
  bool CopyData(const std::string& Tab, const std::vector<std::string>& FieldValues,
                const std::string& WhereStr, bool RemoveBefore);

 private:
  template <typename Action>
  auto WithConnection(Action action);
  bool UpdateValue(const std::string& Tab, const std::string& Field, const TDBValue& Value,
                   const std::string& WhereStr);
  bool CopyRows(const std::string& Tab, const std::vector<std::string>& keyNames,
                const std::vector<std::string>& keyValues, const std::string& keyCondition,
                const std::string& WhereStr, bool RemoveBefore);

  TDBConn FDBConn;
  std::unique_ptr<TDBConnection> Conn;
  std::unique_ptr<TOdbcConnection> FServer;
  std::unique_ptr<TQmADOQueryList> FQuerys;
  int FIndex = -1;
  TQmADOQuery* FActQuery = nullptr;
};

// The version row ("Version", "Datum" of the table "Version") of the catalogue Catalog in
// Folder (with "/"), opened read only; false with the reason in Error when it cannot be
// read. The tools print the catalogue's version on their sheets as the program does.
bool ReadCatalogueVersion(const std::string& Folder, const std::string& Catalog,
                          std::string& Version, std::string& Date, std::string& Error);

}  // namespace zephra
