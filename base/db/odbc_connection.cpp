/*
 * Runs SQL on a database server through the ODBC driver manager, with UTF-8 outside and UTF-16
 * towards the driver. A connection holds an environment and a connection handle; Execute and Query
 * each create a statement that lives for that call, bind the values, run it and free it on
 * leaving, also by exception. Query then copies the rows into memory, so the result needs no open
 * statement. Failed calls are turned into exceptions carrying the driver's diagnostic records.
 * Connect must come first, and a transaction is a flag plus the driver's autocommit mode, which
 * the scope guard at the end ties to a block.
 */
#include "base/db/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>

#include "base/i18n/translations.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// The casts between char16_t and SQLWCHAR buffers below rest on this equal size.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC with two-byte SQLWCHAR expected");

// NextCodePoint moves i itself, so the loop has no step. Above U+FFFF a code point becomes a
// surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
std::u16string ToUtf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string FromUtf16(const char16_t* text, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    std::uint32_t cp = text[i];
    // A high unit joins the next one only if that is a low unit within the length: 0xD83D, 0xDE00
    // give 0x10000 + 0xF400 + 0x200 = U+1F600. The extra ++i skips the low half.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// The diagnostic records of a handle as one text, and the first SQLSTATE.
[[noreturn]] void Fail(SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
  std::string message, state;
  SQLCHAR sqlState[6] = {};
  SQLINTEGER native = 0;
  SQLCHAR text[1024];
  SQLSMALLINT length = 0;
  // Diagnostic records count from 1, and the loop ends at the first number that has none. A null
  // handle has no records, so the message falls back to the name of the step.
  for (SQLSMALLINT i = 1; handle && SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, sqlState, &native,
                                                                text, sizeof text, &length));
       ++i) {
    if (state.empty()) state = reinterpret_cast<const char*>(sqlState);
    if (!message.empty()) message += "\n";
    message += reinterpret_cast<const char*>(text);
  }
  if (message.empty()) message = what + " failed";
  throw EOdbcError(message, state);
}

// SQL_NO_DATA passes as success: ODBC 3 returns it for an UPDATE or DELETE that matched no row,
// which is no error here.
void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) Fail(type, handle, what);
}

// A statement handle that is freed with the scope.
class TStatement {
 public:
  // When allocation fails, the diagnostics lie on the connection, since there is no statement
  // handle yet to ask.
  explicit TStatement(SQLHDBC dbc) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_)))
      Fail(SQL_HANDLE_DBC, dbc, "Allocating a statement");
  }
  ~TStatement() { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  SQLHSTMT Handle() const { return stmt_; }
  void Check(SQLRETURN rc, const char* what) const {
    zephra::Check(rc, SQL_HANDLE_STMT, stmt_, what);
  }

  // Binds the values and runs the statement. The buffers live as long as the object.
  void Run(const std::string& sql, const std::vector<TDBValue>& params) {
    // SQLBindParameter stores addresses that the driver reads only at execution. The vectors
    // therefore get their full size before the first Bind; growing one later would leave earlier
    // parameters pointing at freed memory.
    texts_.reserve(params.size());
    integers_.resize(params.size());
    floats_.resize(params.size());
    lengths_.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i)
      Bind(static_cast<SQLUSMALLINT>(i + 1), i, params[i]);
    const std::u16string text = ToUtf16(sql);
    Check(SQLExecDirectW(stmt_,
                         const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.c_str())),
                         static_cast<SQLINTEGER>(text.size())),
          "Running a statement");
  }

 private:
  void Bind(SQLUSMALLINT number, std::size_t i, const TDBValue& value) {
    // A value kind without a case below keeps SQL_ERROR and so raises instead of running with an
    // unbound parameter.
    SQLRETURN rc = SQL_ERROR;
    switch (value.Kind()) {
      case TDBValueKind::vkNull:
        lengths_[i] = SQL_NULL_DATA;
        rc = SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                              nullptr, 0, &lengths_[i]);
        break;
      case TDBValueKind::vkInteger:
        integers_[i] = value.Integer();
        lengths_[i] = 0;
        rc = SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                              &integers_[i], 0, &lengths_[i]);
        break;
      case TDBValueKind::vkFloat:
        floats_[i] = value.Float();
        lengths_[i] = 0;
        rc = SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                              &floats_[i], 0, &lengths_[i]);
        break;
      case TDBValueKind::vkText:
      case TDBValueKind::vkBlob: {
        std::string utf8;
        DBValueToText(value, utf8);
        // Each text sits in its own heap object, so its characters stay put whatever happens to
        // the vector. A blob is sent as text too.
        texts_.push_back(std::make_unique<std::u16string>(ToUtf16(utf8)));
        std::u16string& text = *texts_.back();
        // The length is in bytes, the column size below in UTF-16 units: "abc" gives 6 and 3. An
        // empty text has length 0, which keeps it distinct from NULL, but is declared with size 1
        // because drivers may refuse a size of 0.
        lengths_[i] = static_cast<SQLLEN>(text.size() * sizeof(char16_t));
        rc = SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                              text.empty() ? 1 : text.size(), 0, text.data(), lengths_[i],
                              &lengths_[i]);
        break;
      }
    }
    Check(rc, "Binding a value");
  }

  SQLHSTMT stmt_ = nullptr;
  std::vector<std::unique_ptr<std::u16string>> texts_;
  std::vector<SQLBIGINT> integers_;
  std::vector<double> floats_;
  std::vector<SQLLEN> lengths_;
};

enum class TColumnRead { Integer, Float, Text };

// Decides which C type SQLGetData is asked for. Types without a case, such as dates, are left to
// the driver to convert to text.
TColumnRead ReadKind(SQLSMALLINT type) {
  switch (type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return TColumnRead::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return TColumnRead::Float;
    default:
      return TColumnRead::Text;
  }
}

// Fetches a value of unknown length piece by piece; each SQLGetData call on the same column
// continues where the last one stopped.
TDBValue ReadText(const TStatement& stmt, SQLUSMALLINT column) {
  std::u16string text;
  char16_t buffer[512];
  for (;;) {
    SQLLEN length = 0;
    const SQLRETURN rc =
        SQLGetData(stmt.Handle(), column, SQL_C_WCHAR, buffer, sizeof buffer, &length);
    if (rc == SQL_NO_DATA) break;
    stmt.Check(rc, "Reading a value");
    if (length == SQL_NULL_DATA) return TDBValue();
    // One of the 512 units goes to the terminator, so a piece holds at most 511. The driver
    // reports the bytes still left before the call, or SQL_NO_TOTAL: a text of 1200 units reports
    // 2400, then 1378, then 356 bytes and arrives as 511, 511 and 178 units.
    const std::size_t room = sizeof buffer / sizeof(char16_t) - 1;
    const std::size_t got = (length == SQL_NO_TOTAL || length / 2 > static_cast<SQLLEN>(room))
                                ? room
                                : static_cast<std::size_t>(length / 2);
    text.append(buffer, got);
    // SQL_SUCCESS means the rest fitted; a cut piece returns SQL_SUCCESS_WITH_INFO and the loop
    // goes on.
    if (rc == SQL_SUCCESS) break;
  }
  return TDBValue(FromUtf16(text.data(), text.size()));
}

// NULL shows only in the length indicator, so it is tested before the number is used; otherwise a
// NULL would read as 0.
TDBValue ReadValue(const TStatement& stmt, SQLUSMALLINT column, TColumnRead kind) {
  SQLLEN length = 0;
  if (kind == TColumnRead::Integer) {
    SQLBIGINT value = 0;
    stmt.Check(SQLGetData(stmt.Handle(), column, SQL_C_SBIGINT, &value, 0, &length),
               "Reading a value");
    return length == SQL_NULL_DATA ? TDBValue() : TDBValue(static_cast<std::int64_t>(value));
  }
  if (kind == TColumnRead::Float) {
    double value = 0;
    stmt.Check(SQLGetData(stmt.Handle(), column, SQL_C_DOUBLE, &value, 0, &length),
               "Reading a value");
    return length == SQL_NULL_DATA ? TDBValue() : TDBValue(value);
  }
  return ReadText(stmt, column);
}

}  // namespace

// ---- rows ----

int TOdbcRows::Column(const std::string& name) const {
  // With duplicate column names the first one wins.
  for (std::size_t i = 0; i < Columns.size(); ++i)
    if (SameTextAZ(Columns[i], name)) return static_cast<int>(i);
  return -1;
}

TDBValue TOdbcRows::Value(std::size_t row, const std::string& name) const {
  const int column = Column(name);
  if (column < 0 || row >= Rows.size()) return TDBValue();
  return Rows[row][column];
}

std::string OdbcUserNameRefusal(const std::string& user) {
  const char* pattern = nullptr;
  const char* character = nullptr;
  // The ";" is tested first, so a name with both faults is refused for the ";".
  if (user.find(';') != std::string::npos) {
    pattern =
        "Ein Benutzername mit dem Zeichen \"%1\" lässt sich dem Datenbanktreiber nicht "
        "übergeben.";
    character = ";";
  } else if (!user.empty() && user.front() == '{') {
    pattern =
        "Ein Benutzername, der mit dem Zeichen \"%1\" beginnt, lässt sich dem "
        "Datenbanktreiber nicht übergeben.";
    character = "{";
  }
  // The character is filled in after translation, so the lookup uses the fixed text with "%1".
  return pattern ? ReplaceText(TranslateText(pattern), "%1", character) : std::string();
}

std::string OdbcConnectionString(const std::string& connection, const std::string& user,
                                 const std::string& password) {
  std::string out = connection;
  // Without a user the password is dropped as well. Otherwise "Driver=X" with user "app" and
  // password "a}b" becomes "Driver=X;UID=app;PWD={a}}b}".
  if (user.empty()) return out;
  if (!out.empty() && out.back() != ';') out += ';';
  out += "UID=" + user + ";PWD=" + QuoteDoubled(password, '{', '}');
  return out;
}

// ---- connection ----

TOdbcConnection::TOdbcConnection() = default;

TOdbcConnection::~TOdbcConnection() { Disconnect(); }

void TOdbcConnection::Connect(const std::string& connection, const std::string& user,
                              const std::string& password) {
  Disconnect();
  if (const std::string refusal = OdbcUserNameRefusal(user); !refusal.empty())
    throw EDBError(refusal);
  SQLHENV env = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
    throw EDBError("The ODBC driver manager cannot be used");
  // Stored at once, so that Disconnect frees it on the failure paths below.
  env_ = env;
  // The version must be set before a connection handle is allocated from this environment.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    Disconnect();
    throw EDBError("The ODBC driver manager cannot be used");
  }
  const std::u16string text = ToUtf16(OdbcConnectionString(connection, user, password));
  const SQLRETURN rc = SQLDriverConnectW(
      dbc, nullptr, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.c_str())),
      static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    // Fail reads the diagnostics from the handle, so the handle may be freed only after it has
    // thrown. The connection handle goes before the environment it belongs to.
    try {
      Fail(SQL_HANDLE_DBC, dbc, "Connecting to the database server");
    } catch (...) {
      SQLFreeHandle(SQL_HANDLE_DBC, dbc);
      Disconnect();
      throw;
    }
  }
  // Set only after the login succeeded, because a non-null dbc_ is what Connected and the other
  // methods take as an open connection.
  dbc_ = dbc;
}

void TOdbcConnection::Disconnect() {
  if (dbc_) {
    // The driver refuses to disconnect while a transaction is open, so it is rolled back first.
    // Then the order is disconnect, free the connection, free the environment. Calling this when
    // nothing is open does nothing.
    if (inTransaction_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
  }
  inTransaction_ = false;
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
  env_ = nullptr;
}

std::int64_t TOdbcConnection::Execute(const std::string& sql, const std::vector<TDBValue>& params) {
  if (!dbc_) throw EDBError("Not connected to the database server");
  TStatement stmt(dbc_);
  stmt.Run(sql, params);
  // Stays -1 if the driver gives no count.
  SQLLEN rows = -1;
  SQLRowCount(stmt.Handle(), &rows);
  return rows;
}

TOdbcRows TOdbcConnection::Query(const std::string& sql, const std::vector<TDBValue>& params) {
  if (!dbc_) throw EDBError("Not connected to the database server");
  TStatement stmt(dbc_);
  stmt.Run(sql, params);
  TOdbcRows result;
  SQLSMALLINT count = 0;
  stmt.Check(SQLNumResultCols(stmt.Handle(), &count), "Reading the columns");
  std::vector<TColumnRead> kinds;
  for (SQLUSMALLINT i = 1; i <= count; ++i) {
    SQLWCHAR name[256];
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    stmt.Check(
        SQLDescribeColW(stmt.Handle(), i, name, 255, &nameLength, &type, &size, &digits, &nullable),
        "Reading the columns");
    result.Columns.push_back(
        FromUtf16(reinterpret_cast<const char16_t*>(name),
                  static_cast<std::size_t>(std::min<SQLSMALLINT>(nameLength, 255))));
    kinds.push_back(ReadKind(type));
  }
  for (;;) {
    const SQLRETURN rc = SQLFetch(stmt.Handle());
    if (rc == SQL_NO_DATA) break;
    stmt.Check(rc, "Reading a row");
    std::vector<TDBValue>& row = result.Rows.emplace_back();
    // Columns are read in ascending order, as many drivers require of SQLGetData. ODBC counts them
    // from 1, the kinds from 0.
    for (SQLUSMALLINT i = 1; i <= count; ++i) row.push_back(ReadValue(stmt, i, kinds[i - 1]));
  }
  return result;
}

void TOdbcConnection::BeginTrans() {
  if (!dbc_) throw EDBError("Not connected to the database server");
  if (inTransaction_) throw EDBError("A transaction is already running");
  Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
        SQL_HANDLE_DBC, dbc_, "Starting a transaction");
  // Set only once autocommit is off, so a failed start leaves no transaction marked as running.
  inTransaction_ = true;
}

void TOdbcConnection::CommitTrans() { EndTrans(true); }
void TOdbcConnection::RollbackTrans() { EndTrans(false); }

void TOdbcConnection::EndTrans(bool commit) {
  if (!dbc_ || !inTransaction_) throw EDBError("No transaction is running");
  // Cleared before the call, so after a failed commit the guard's destructor sees no transaction
  // and does not attempt a rollback.
  inTransaction_ = false;
  const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, commit ? SQL_COMMIT : SQL_ROLLBACK);
  SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  Check(rc, SQL_HANDLE_DBC, dbc_, commit ? "Committing" : "Rolling back");
}

TOdbcTransaction::~TOdbcTransaction() {
  if (done_ || !db_.InTransaction()) return;
  // The destructor may run while another exception is unwinding; one escaping from here would end
  // the program.
  try {
    db_.RollbackTrans();
  } catch (...) {
  }
}

void TOdbcTransaction::Commit() {
  db_.CommitTrans();
  // Reached only when the commit did not throw.
  done_ = true;
}

}  // namespace zephra
