// The ODBC layer on a PostgreSQL server of the test program.
#include "base/db/odbc_connection.h"

#include <gtest/gtest.h>

#include "base/db/connection_owner.h"
#include "tests/support/postgres_fixture.h"

namespace zephra {
namespace {

using test::PostgresTest;

// The password always in braces, as ODBC's rules read any value; the user name as it
// is, as PostgreSQL's driver keeps braces in it.
TEST(OdbcConnectionString, PasswordBracedUserNameAsItIs) {
  // An empty user name leaves out UID and PWD together, even though a password is given, while a
  // named user with an empty password still gets PWD={}. A closing brace inside the password is
  // doubled so that it does not end the braced value: a;b}c becomes {a;b}}c}.
  const struct {
    const char* user;
    const char* password;
    const char* expected;
  } cases[] = {
      {"", "secret", "DSN=plates"},
      {"Vo10RI", "Tk$58waP93!", "DSN=plates;UID=Vo10RI;PWD={Tk$58waP93!}"},
      {"label user", "", "DSN=plates;UID=label user;PWD={}"},
      {"Vo10RI", "a;b}c", "DSN=plates;UID=Vo10RI;PWD={a;b}}c}"},
      {" in{side} ", "a+b%41\t", "DSN=plates;UID= in{side} ;PWD={a+b%41\t}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OdbcConnectionString("DSN=plates", c.user, c.password), c.expected) << c.user;
  }
}

// A statement and the start of a transaction both need Connect first; without it they raise
// EDBError.
TEST(OdbcConnection, UnconnectedStatementsRaise) {
  TOdbcConnection db;
  EXPECT_FALSE(db.Connected());
  EXPECT_THROW(db.Execute("SELECT 1"), EDBError);
  EXPECT_THROW(db.BeginTrans(), EDBError);
}

// Gives each test an open connection and an empty table t, so that a test can count its rows from
// zero.
class OdbcServer : public PostgresTest {
 protected:
  void SetUp() override {
    PostgresTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this check the
    // code would go on to connect all the same.
    if (HasFatalFailure()) return;
    db.Connect(Connection);
    // The table outlasts the connection that made it, so one left by an earlier test has to go
    // before CREATE TABLE.
    db.Execute("DROP TABLE IF EXISTS t");
    db.Execute("CREATE TABLE t (ID integer PRIMARY KEY, Name varchar(20), X double precision)");
  }
  TOdbcConnection db;
};

TEST_F(OdbcServer, BoundValuesComeBackAsTheyWent) {
  // Pasted into the statement, the apostrophe would end the text literal early; as a bound value
  // the text has to come back unchanged.
  const std::string tricky = "O'Brien\"; --";
  db.Execute("INSERT INTO t (ID, Name, X) VALUES (?, ?, ?)", {1, tricky, 2.5});
  db.Execute("INSERT INTO t (ID, Name, X) VALUES (?, ?, ?)", {2, "Größe €", TDBValue()});
  db.Execute("INSERT INTO t (ID, Name, X) VALUES (?, ?, ?)", {3, TDBValue(), 0.0});
  // PostgreSQL folds unquoted names to lower case, so the columns come back as id, name and x
  // however they are spelt here, and the lookups below must ignore case.
  const TOdbcRows rows = db.Query("SELECT id, NAME, x FROM t WHERE ID>=? ORDER BY ID", {1});
  ASSERT_EQ(rows.Rows.size(), 3u);
  EXPECT_EQ(rows.Column("Id"), 0);
  EXPECT_EQ(rows.Column("name"), 1);
  EXPECT_EQ(rows.Column("none"), -1);
  EXPECT_EQ(rows.Value(0, "Name"), TDBValue(tricky));
  EXPECT_EQ(rows.Value(0, "X"), TDBValue(2.5));
  EXPECT_EQ(rows.Value(0, "ID"), TDBValue(1));
  EXPECT_EQ(rows.Value(1, "Name"), TDBValue("Größe €"));
  EXPECT_TRUE(rows.Value(1, "X").IsNull());
  EXPECT_TRUE(rows.Value(2, "Name").IsNull());
  EXPECT_EQ(rows.Value(2, "X"), TDBValue(0.0));
  // IDs 1 and 2 are below 3, so Execute returns 2, the number of rows changed.
  EXPECT_EQ(db.Execute("UPDATE t SET X=? WHERE ID<?", {1.0, 3}), 2);
}

TEST_F(OdbcServer, ErrorsCarryTheServersStateAndRollBack) {
  db.Execute("INSERT INTO t (ID) VALUES (?)", {1});
  try {
    db.Execute("INSERT INTO t (ID) VALUES (?)", {1});
    FAIL() << "duplicate key accepted";
  } catch (const EOdbcError& error) {
    EXPECT_EQ(error.SqlState(), "23505");
    EXPECT_TRUE(error.IsConstraintViolation());
  }
  try {
    // The text has 21 characters, one more than varchar(20) holds.
    db.Execute("INSERT INTO t (ID, Name) VALUES (?, ?)", {2, "twenty-one characters"});
    FAIL() << "too long text accepted";
  } catch (const EOdbcError& error) {
    EXPECT_EQ(error.SqlState(), "22001");
    EXPECT_FALSE(error.IsConstraintViolation());
  }
  {
    TOdbcTransaction transaction(db);
    db.Execute("INSERT INTO t (ID) VALUES (?)", {5});
    // TOdbcTransaction has already begun a transaction on this connection, and a second one inside
    // it is refused.
    EXPECT_THROW(db.BeginTrans(), EDBError);
  }  // not committed
  // Row 1 alone remains: the two refused inserts stored nothing, and row 5 went when its
  // transaction left scope without Commit.
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM t").Rows[0][0], TDBValue(1));
  {
    TOdbcTransaction transaction(db);
    db.Execute("INSERT INTO t (ID) VALUES (?)", {6});
    transaction.Commit();
  }
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM t").Rows[0][0], TDBValue(2));
}

// Roles that log in with a password, as the nameplate export does: the login comes
// whole to the server, also with the characters ODBC's rules quote. A user name that
// the driver cannot be given is refused before connecting, naming the character.
TEST_F(OdbcServer, LogsInWithUserAndPassword) {
  const struct {
    std::string user, password;
    const char* refused;  // the character named, nullptr for a login
  } logins[] = {
      {"Vo10RI", "Tk$58waP93!", nullptr},
      {"label user", "p;w}d{=x", nullptr},
      {"plate", " spaced ", nullptr},
      {" lead", "a+b", nullptr},
      {"trail ", "100%", nullptr},
      {"in{side}", "%41}", nullptr},
      {"u;semi", "pw", ";"},
      {"{u", "pw", "{"},
  };
  for (const auto& login : logins) {
    // Roles belong to the server, not to a connection, so one left by an earlier run is dropped
    // first. The double quotes keep capitals, spaces and braces in the name.
    db.Execute("DROP ROLE IF EXISTS \"" + login.user + "\"");
    db.Execute("CREATE ROLE \"" + login.user + "\" LOGIN PASSWORD '" + login.password + "'");
    TOdbcConnection own;
    if (login.refused != nullptr) {
      try {
        own.Connect(Server, login.user, login.password);
        FAIL() << "logged in as " << login.user;
      } catch (const EDBError& error) {
        // A plain EDBError, not an EOdbcError, tells that the refusal did not come from the driver
        // or the server.
        EXPECT_EQ(dynamic_cast<const EOdbcError*>(&error), nullptr) << error.what();
        EXPECT_EQ(error.what(), OdbcUserNameRefusal(login.user));
        EXPECT_NE(std::string(error.what()).find("\"" + std::string(login.refused) + "\""),
                  std::string::npos)
            << error.what();
      }
      EXPECT_FALSE(own.Connected());
      continue;
    }
    ASSERT_NO_THROW(own.Connect(Server, login.user, login.password)) << "[" << login.user << "]";
    EXPECT_EQ(own.Query("SELECT current_user").Rows[0][0], TDBValue(login.user));
    // One character more in the password must fail. This shows that the server checks it; a server
    // that lets users in unasked would pass the login above whatever was sent.
    EXPECT_THROW(own.Connect(Server, login.user, login.password + "x"), EOdbcError) << login.user;
  }
  try {
    TOdbcConnection own;
    own.Connect(Server, "Vo10RI", "wrong");
    FAIL() << "a wrong password logged in";
  } catch (const EOdbcError& error) {
    EXPECT_NE(std::string(error.what()).find("password authentication failed for user \"Vo10RI\""),
              std::string::npos)
        << error.what();
  }
}

TEST_F(OdbcServer, ServerProviderOfTheConnectionComponentOpensIt) {
  TQmADOCom com;
  com.SetProvider(kProviderServer);
  com.SetSource(Connection);
  ASSERT_TRUE(com.StartConn()) << com.LastError();
  EXPECT_TRUE(com.Connected());
  EXPECT_EQ(com.ServerConnection()->Query("SELECT COUNT(*) FROM t").Rows[0][0], TDBValue(0));
  com.StopConn();
  EXPECT_FALSE(com.Connected());
  // A source that cannot be opened makes StartConn return false and fill LastError rather than
  // raise.
  com.SetSource("Driver={PostgreSQL Unicode};Servername=/nonexistent;Database=postgres");
  EXPECT_FALSE(com.StartConn());
  EXPECT_NE(com.LastError().find("SQLOLEDB"), std::string::npos);
}

}  // namespace
}  // namespace zephra
