#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db/value.h"

// A connection to a database server through ODBC (unixODBC): the nameplate server of
// the label export. Every value is bound ("?" in the statement), never pasted into
// the SQL text. Failures raise EOdbcError (an EDBError) with the server's text and its
// SQLSTATE.
//
//   TOdbcConnection db;
//   db.Connect("Driver={PostgreSQL Unicode};Servername=...;Database=...", user, password);
//   db.BeginTrans();
//   db.Execute("UPDATE Druckdaten SET Auftrag=? WHERE Angebot=?", {order, offer});
//   db.CommitTrans();
//   TOdbcRows rows = db.Query("SELECT DISTINCT Angebot FROM Druckdaten ORDER BY Angebot");

namespace zephra {

// An error the database server reported, with its five-character SQLSTATE.
class EOdbcError : public EDBError {
 public:
  EOdbcError(const std::string& message, std::string sqlState)
      : EDBError(message), sqlState_(std::move(sqlState)) {}
  const std::string& SqlState() const { return sqlState_; }
  // Class 23: a constraint was violated (a duplicate key, a NULL in a NOT NULL column).
  bool IsConstraintViolation() const { return sqlState_.rfind("23", 0) == 0; }
  // 22001: a text is longer than its column holds (the server refused it, cut nothing).
  bool IsTooLong() const { return sqlState_ == "22001"; }

 private:
  std::string sqlState_;
};

// The rows of a query, read at once. Columns are found by name without regard to case.
struct TOdbcRows {
  std::vector<std::string> Columns;
  std::vector<std::vector<TDBValue>> Rows;

  // Position of a column, -1 when there is none.
  int Column(const std::string& name) const;
  // The value of a row's column; NULL for a missing column or row.
  TDBValue Value(std::size_t row, const std::string& name) const;
};

// The connection string with the login added as UID and PWD. The password goes in
// braces (a "}" in it doubled), as ODBC's rules read a value that may hold any
// character; PostgreSQL's driver reads an unbraced one's "+" as a blank and "%41" as
// "A". The user name goes as it is: that driver keeps braces as part of it, so a user
// name can hold neither a ";" (the end of its value) nor begin with a "{" (see
// OdbcUserNameRefusal); blanks at its ends and braces inside it stay. Nothing is added
// for an empty user.
std::string OdbcConnectionString(const std::string& connection, const std::string& user,
                                 const std::string& password);

// Why the user name cannot go into a connection string, translated and naming the
// character ("" when it can): it holds a ";" or begins with a "{".
std::string OdbcUserNameRefusal(const std::string& user);

class TOdbcConnection {
 public:
  TOdbcConnection();
  ~TOdbcConnection();
  TOdbcConnection(const TOdbcConnection&) = delete;
  TOdbcConnection& operator=(const TOdbcConnection&) = delete;

  // Opens the connection (an open one is closed first). The password is passed to the
  // driver only, never written into a message. A user name that cannot be passed
  // (OdbcUserNameRefusal) is refused with that text before anything is connected.
  void Connect(const std::string& connection, const std::string& user = {},
               const std::string& password = {});
  void Disconnect();
  bool Connected() const { return dbc_ != nullptr; }

  // Runs a statement without rows; the number of rows it changed (-1 when the driver
  // cannot tell). Texts go as Unicode, NULL values as NULL.
  std::int64_t Execute(const std::string& sql, const std::vector<TDBValue>& params = {});
  // Runs a query and reads all its rows. Integer columns come as integers, decimal
  // and floating columns as doubles, everything else as text.
  TOdbcRows Query(const std::string& sql, const std::vector<TDBValue>& params = {});

  // Transactions: manual commit from BeginTrans to CommitTrans or RollbackTrans.
  // Nested calls are refused (EDBError).
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return inTransaction_; }

 private:
  void EndTrans(bool commit);
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool inTransaction_ = false;
};

// Rolls back on leaving the scope unless Commit was called.
class TOdbcTransaction {
 public:
  explicit TOdbcTransaction(TOdbcConnection& db) : db_(db) { db_.BeginTrans(); }
  ~TOdbcTransaction();
  TOdbcTransaction(const TOdbcTransaction&) = delete;
  TOdbcTransaction& operator=(const TOdbcTransaction&) = delete;
  void Commit();

 private:
  TOdbcConnection& db_;
  bool done_ = false;
};

}  // namespace zephra
