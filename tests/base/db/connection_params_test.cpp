/*
 * Checks the functions that turn a TDBConn into an open SQLite connection and those that read or
 * change a database through it. Opener tests write files into a TempFolder, describe them with
 * AccessConn and call OpenDBConnection, which reports failure by false and LastError. The other
 * groups mostly start from a ready DBFixture, and there bad SQL or an unknown table raises
 * EDBError. Catalogue names keep their Access ending while the files on disk end in .db.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "base/db/sqlite_connection.h"
#include "base/run_mode.h"
#include "tests/support/db_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

using test::DBFixture;
using test::RunModeScope;
using test::TempFolder;

// Fills the fields for a file database and leaves the rest at their defaults. The catalogue is
// given by its Access name, so "One.mdb" stands for One.db in the folder.
TDBConn AccessConn(const std::string& folder, const std::string& catalog,
                   TDBmode mode = TDBmode::dbmRead) {
  TDBConn conn;
  conn.Provider = kProviderJet;
  conn.Source = folder;
  conn.Catalog = catalog;
  conn.Mode = mode;
  return conn;
}

// Inner single quotes are doubled, double quotes stay, and the provider changes nothing. Two
// single quotes as input become four, and with the outer pair six.
TEST(ProviderQuotedStr, SingleQuotesWithDoubledInnerQuotesForEveryProvider) {
  const struct {
    const char* value;
    const char* provider;
    const char* expected;
  } cases[] = {
      {"", "", "''"},
      {"abc", "SQLOLEDB", "'abc'"},
      {"it's", "Microsoft.JET.OLEDB.4.0", "'it''s'"},
      {"a\"b", "Unknown", "'a\"b'"},
      {"''", "SQLOLEDB.1", "''''''"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProviderQuotedStr(c.value, c.provider), c.expected);
}

TEST(DatabaseFilePath, AccessNamesMapToTheSQLiteFileOfTheSameStem) {
  EXPECT_EQ(DatabaseFilePath(AccessConn("/data/", "ZephraDB.mdb")), "/data/ZephraDB.db");
  EXPECT_EQ(DatabaseFilePath(AccessConn("/data/", "Texts.accdb")), "/data/Texts.db");
  EXPECT_EQ(DatabaseFilePath(AccessConn("/data/", "LangStr")), "/data/LangStr.db");
}

// A statement assembled as text with quoted values, and the same with bound
// values, select exactly the intended rows.
TEST(SqlValues, QuotedAndBoundValuesMatchExactlyTheIntendedRows) {
  DBFixture db(R"sql(CREATE TABLE Texte (Kennung TEXT, Frequenz TEXT);
    INSERT INTO Texte VALUES ('a''b"c', 'x'), ('Frequenz', 'Frequenz'), ('other', 'Frequenz'),
                             ('Kennung', 'y');)sql");
  const struct {
    const char* value;
    const char* column;
    int rows;
  } cases[] = {
      {"a'b\"c", "Kennung", 1},
      {"Frequenz", "Frequenz", 2},  // a value equal to a column name
                                    // stays a value
      {"Kennung", "Kennung", 1},
      {"x' OR '1'='1", "Kennung", 0},
      {"a'b", "Kennung", 0},
  };
  TQmADOQuery* q = db.Com().NewQuery();
  for (const auto& c : cases) {
    // The column is pasted in bare and only the value is quoted. The second case gives
    // Frequenz='Frequenz', which meets two rows; read as a column, the right side would match all
    // four.
    q->SetSQL(std::string("SELECT * FROM Texte WHERE ") + c.column + "=" + q->QuotedStr(c.value));
    q->Open();
    EXPECT_EQ(q->RecordCount(), c.rows) << q->SQL();
    q->SetSQL(std::string("SELECT * FROM Texte WHERE ") + c.column + "=:v");
    q->SetParam("v", c.value);
    q->Open();
    EXPECT_EQ(q->RecordCount(), c.rows) << c.value;
  }
}

// SQLite by default falls back to a string when a double-quoted name is no column. That fallback
// has to be off, or this statement would find the row instead of raising.
TEST(SqlValues, DoubleQuotedTextIsNeverALiteral) {
  DBFixture db("CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('x');");
  TQmADOQuery* q = db.Com().NewQuery();
  q->SetSQL("SELECT * FROM T WHERE A=\"x\"");
  EXPECT_THROW(q->Open(), EDBError);
}

// ---- opener ----

TEST(OpenDBConnection, FailuresReportFalseWithAMessage) {
  TempFolder folder;
  // Long enough to hold a database header, but with the wrong bytes, so the file is refused for
  // its content and not for its length.
  folder.Write("Broken.db", std::string(2048, 'z'));
  folder.Write("Empty.db", "");
  const struct {
    const char* what;
    TDBConn conn;
    const char* message;
  } cases[] = {
      {"missing file", AccessConn(folder.Dir(), "Missing.mdb"), "not found"},
      {"not a database", AccessConn(folder.Dir(), "Broken.mdb"), "not a database"},
      {"server provider",
       {"SQLOLEDB", "server", "Vo10_RI", "", TDBmode::dbmRead, "u", "p"},
       "SQLOLEDB"},
      {"unknown provider without parameters",
       {"Foo", "", "", "", TDBmode::dbmRead, "", ""},
       "no parameters"},
  };
  for (const auto& c : cases) {
    // A fresh connection for each case, so that LastError cannot stem from the case before.
    TDBConnection connection;
    EXPECT_FALSE(OpenDBConnection(&connection, c.conn)) << c.what;
    EXPECT_FALSE(connection.Connected()) << c.what;
    EXPECT_NE(connection.LastError().find(c.message), std::string::npos)
        << c.what << ": " << connection.LastError();
  }
  EXPECT_FALSE(OpenDBConnection(nullptr, AccessConn(folder.Dir(), "Empty.mdb")));
  TDBConnection empty;  // an empty file is an empty database
  EXPECT_TRUE(OpenDBConnection(&empty, AccessConn(folder.Dir(), "Empty.mdb")));
}

// Something other than a regular file in the place of a database file, or of a side
// file that SQLite opens beside it (its rollback journal, write-ahead log or that log's
// index), is refused naming that file in either mode, and the header check says the
// same: a FIFO is never waited on, a device and a folder are not read.
struct TDatabasePlace {
  const char* Name;
  const char* Ending;  // after the database file's name; "" for the file itself
  friend void PrintTo(const TDatabasePlace& p, std::ostream* os) { *os << p.Name; }
};
const TDatabasePlace kDatabasePlaces[] = {
    {"Database", ""}, {"Journal", "-journal"}, {"WriteAheadLog", "-wal"}, {"LogIndex", "-shm"}};

class SpecialDatabaseFile
    : public ::testing::TestWithParam<std::tuple<TDatabasePlace, test::TSpecialEntry>> {};

TEST_P(SpecialDatabaseFile, IsRefusedNamingIt) {
  const auto& [place, entry] = GetParam();
  TempFolder folder;
  const std::string path = folder.Dir() + "Special.db";
  const std::string special = path + place.Ending;
  // For a side file a proper database is made first, so that the side file is the only obstacle.
  // With an empty ending the special entry itself takes the place of the database.
  if (special != path) test::CreateSQLiteFile(path, "CREATE TABLE T (A);");
  if (!entry.Make(special)) GTEST_SKIP() << "not allowed here: " << entry.Name;
  const std::string before = test::EntryStanding(special);
  for (const TDBmode mode : {TDBmode::dbmRead, TDBmode::dbmReadWrite}) {
    TDBConnection connection;
    // Starts as true so that the check below fails if the opener never stored a result.
    bool opened = true;
    EXPECT_TRUE(test::ReturnsWithoutWaiting(special, [&] {
      opened = OpenDBConnection(&connection, AccessConn(folder.Dir(), "Special.mdb", mode));
    }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(connection.LastError(),
              "Cannot open database " + special + ": it is no regular file");
  }
  TDatabaseFileFault damage;
  // The check is given the database path, yet it must name the side file that stands in the way.
  EXPECT_TRUE(test::ReturnsWithoutWaiting(special, [&] { damage = SqliteFileDamage(path); }));
  EXPECT_EQ(damage.File, special);
  EXPECT_EQ(damage.Why, "it is no regular file");
  EXPECT_EQ(test::EntryStanding(special), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, SpecialDatabaseFile,
                         ::testing::Combine(::testing::ValuesIn(kDatabasePlaces),
                                            ::testing::ValuesIn(test::SpecialEntries())),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so the place and the
                           // entry are joined, giving names that start with Journal_ or LogIndex_,
                           // for example.
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::get<1>(info.param).Name;
                         });

// SQLite puts the side files of a database opened through a link beside the file the
// link leads to: those are checked, not those beside the link.
TEST(OpenDBConnection, LinkToADatabaseFileOpensItWithTheSideFilesOfItsTarget) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "sub");
  test::CreateSQLiteFile(folder.Path() / "sub/Real.db", "CREATE TABLE T (A);");
  ASSERT_EQ(::symlink("sub/Real.db", (folder.Dir() + "Link.db").c_str()), 0);
  ASSERT_EQ(::mkfifo((folder.Dir() + "Link.db-journal").c_str(), 0600), 0);
  TDBConnection connection;
  ASSERT_TRUE(OpenDBConnection(&connection, AccessConn(folder.Dir(), "Link.mdb")))
      << connection.LastError();
  EXPECT_EQ(connection.TableNames(false), std::vector<std::string>{"T"});
  EXPECT_FALSE(SqliteFileDamage(folder.Dir() + "Link.db"));

  // The error names the resolved path. canonical is needed because the temporary folder may itself
  // be reached through a link, and the messages are compared as a whole.
  const std::string journal =
      (std::filesystem::canonical(folder.Path() / "sub") / "Real.db-journal").string();
  ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
  // A second object is needed: the first is still connected, and opening a connected one returns
  // true and keeps what it has.
  TDBConnection again;
  bool opened = true;
  EXPECT_TRUE(test::ReturnsWithoutWaiting(
      journal, [&] { opened = OpenDBConnection(&again, AccessConn(folder.Dir(), "Link.mdb")); }));
  EXPECT_FALSE(opened);
  EXPECT_EQ(again.LastError(), "Cannot open database " + journal + ": it is no regular file");
}

TEST(OpenDBConnection, ConnectedConnectionKeepsItsParameters) {
  TempFolder folder;
  test::CreateSQLiteFile(folder.Path() / "One.db", "CREATE TABLE T (A);");
  test::CreateSQLiteFile(folder.Path() / "Two.db", "CREATE TABLE U (A);");
  TDBConnection connection;
  ASSERT_TRUE(OpenDBConnection(&connection, AccessConn(folder.Dir(), "One.mdb")));
  // Being connected already counts as success: the call returns true, but One stays open and Two
  // is not used. A caller who wants another database has to disconnect first.
  EXPECT_TRUE(OpenDBConnection(&connection, AccessConn(folder.Dir(), "Two.mdb")));
  EXPECT_EQ(connection.Params().Catalog, "One.mdb");
  // Any other provider reopens what the connection holds.
  connection.Disconnect();
  // Foo names neither a file nor a server provider, so the held One.mdb is opened again. The
  // failure test above uses the same name on a connection that holds nothing, which yields "no
  // parameters".
  TDBConn other;
  other.Provider = "Foo";
  EXPECT_TRUE(OpenDBConnection(&connection, other));
  EXPECT_EQ(connection.TableNames(false), std::vector<std::string>{"T"});
}

TEST(OpenDBConnection, ReadModeOpensReadOnly) {
  DBFixture db("CREATE TABLE T (A); INSERT INTO T VALUES (1);", TDBmode::dbmRead);
  EXPECT_THROW(db.Com().ADOConnection()->Execute("UPDATE T SET A=2"), EDBError);
  EXPECT_EQ(db.Raw("SELECT A FROM T"), "1");
}

// SQLite runs without its memory statistics, which lock the whole process on every
// allocation: set up before the program's first connection. A connection for one thread
// at a time goes without SQLite's lock per call; any other keeps it.
TEST(OpenDBConnection, SqliteLocksOnlyAConnectionThreadsMayShare) {
  TempFolder folder;
  test::CreateSQLiteFile(folder.Path() / "One.db", "CREATE TABLE T (A); INSERT INTO T VALUES (1);");
  for (const bool oneThread : {false, true}) {
    SCOPED_TRACE(oneThread ? "one thread at a time" : "shared");
    TDBConn conn = AccessConn(folder.Dir(), "One.mdb");
    conn.OneThreadAtATime = oneThread;
    TDBConnection connection;
    ASSERT_TRUE(OpenDBConnection(&connection, conn));
    EXPECT_EQ(connection.TableNames(false), std::vector<std::string>{"T"});
    // sqlite3_db_mutex gives null for a connection opened without its own lock, so one comparison
    // covers both rounds: null when oneThread is true, a mutex when it is false.
    EXPECT_EQ(sqlite3_db_mutex(connection.Handle()) == nullptr, oneThread);
    // The counter runs only while memory statistics are on, so 0 with a connection open shows that
    // they are off.
    EXPECT_EQ(sqlite3_memory_used(), 0);
  }
}

TEST(OpenDBConnection, LibraryTakesOnlySQLOLEDB1AsServer) {
  RunModeScope library(TRunMode::rmLibrary);
  // IsServerProvider ignores case, unlike SetProvider of TQmADOCom, but in library mode the name
  // without .1 does not count. SQLOLEDB is then an unknown provider, and the new connection holds
  // no parameters to fall back on.
  EXPECT_TRUE(IsServerProvider("sqloledb.1"));
  EXPECT_FALSE(IsServerProvider("SQLOLEDB"));
  TDBConnection connection;
  TDBConn server;
  server.Provider = "SQLOLEDB";
  EXPECT_FALSE(OpenDBConnection(&connection, server));
  EXPECT_NE(connection.LastError().find("no parameters"), std::string::npos);
}

// ---- joins and select lists ----

const char* const kTypesAndVariants = R"sql(
CREATE TABLE Typdaten (vtyp TEXT COLLATE NOCASE, Frequenz TEXT COLLATE NOCASE, MotorID INTEGER,
  Typanzeige TEXT);
CREATE TABLE Varianten (VarID INTEGER PRIMARY KEY, vtyp TEXT COLLATE NOCASE,
  Frequenz TEXT COLLATE NOCASE, MotHst INTEGER, Bezeichnung TEXT);
INSERT INTO Typdaten VALUES ('AX-400', '50Hz', 3, 'AX 400'), ('AX-500', '50Hz', 3, 'AX 500');
INSERT INTO Varianten VALUES (1, 'ax-400', '50HZ', 3, 'AX 400 standard');
)sql";

TEST(JoinNames, RepeatedColumnsAreReadAsTableDotColumn) {
  DBFixture db(kTypesAndVariants);
  const std::string list = SelectFieldList(db.Com().ADOConnection(), "Typdaten,Varianten");
  EXPECT_EQ(list, "Typdaten.*, Varianten.* ");
  TQmADOQuery* q = db.Com().NewQuery();
  // Just one pair joins: AX-400 and ax-400, with 50Hz and 50HZ, agree under NOCASE, and the motor
  // is 3 in both. AX-500 has no variant.
  q->SetSQL("SELECT " + list +
            "FROM Typdaten INNER JOIN Varianten ON (Typdaten.vtyp = Varianten.vtyp) AND "
            "(Typdaten.Frequenz = Varianten.Frequenz) AND (Typdaten.MotorID = Varianten.MotHst) "
            "WHERE Typdaten.vtyp=:vtyp");
  q->SetParam("vtyp", "Ax-400");  // text keys compare without case
  q->Open();
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->AsString("Typdaten.vtyp"), "AX-400");
  EXPECT_EQ(q->AsString("Varianten.vtyp"), "ax-400");
  EXPECT_EQ(q->AsString("VARIANTEN.FREQUENZ"), "50HZ");
  EXPECT_EQ(q->AsString("vtyp", "gone"), "gone");  // as Jet: the bare name no longer exists
  EXPECT_EQ(q->AsString("Typanzeige"), "AX 400");  // a name met once keeps its bare name
  EXPECT_EQ(q->AsString("Typdaten.Typanzeige"), "AX 400");
  EXPECT_EQ(q->AsInteger("MotHst"), 3);
}

TEST(JoinNames, ExplicitColumnListsAndExpressions) {
  DBFixture db(kTypesAndVariants);
  TQmADOQuery* q = db.Open(
      "SELECT Typdaten.vtyp, Varianten.vtyp, count(*) AS n, 1 AS n FROM Typdaten "
      "JOIN Varianten ON Typdaten.vtyp = Varianten.vtyp");
  EXPECT_EQ(q->Field(0).FieldName, "Typdaten.vtyp");
  EXPECT_EQ(q->Field(1).FieldName, "Varianten.vtyp");
  EXPECT_EQ(q->Field(2).FieldName, "n");  // expressions keep their names
  EXPECT_EQ(q->AsInteger("n"), 1);        // the first of equal names is read
}

TEST(SelectFieldList, EdgeCases) {
  DBFixture db(kTypesAndVariants);
  TDBConnection* connection = db.Com().ADOConnection();
  EXPECT_EQ(SelectFieldList(connection, "Typdaten"), "Typdaten.* ");
  EXPECT_EQ(SelectFieldList(connection, ""), " ");
  EXPECT_THROW(SelectFieldList(connection, "Typdaten,NoTable"), EDBError);
  // The list is split at commas without trimming, so " Varianten" with its leading blank is no
  // known table.
  EXPECT_THROW(SelectFieldList(connection, "Typdaten, Varianten"), EDBError);
}

// The flag marks a column that can be named bare. vtyp occurs in two tables, has false and gets an
// alias with its table; Typanzeige has true and stays short, and "a,b" is quoted because of the
// comma.
TEST(SelectFieldList, ServerAliasListNamesRepeatedColumns) {
  const std::vector<TSQLPara> columns = {{"Typdaten", "vtyp", false},
                                         {"Typdaten", "Typanzeige", true},
                                         {"Varianten", "vtyp", false},
                                         {"Varianten", "a,b", true}};
  EXPECT_EQ(AliasSelectList(columns),
            "Typdaten.vtyp AS 'Typdaten.vtyp',Typanzeige,Varianten.vtyp AS 'Varianten.vtyp',"
            "\"a,b\"");
}

// ---- version row and text column ----

TEST(ReadDBInfo, ReadsTheRowWithTheHighestOrderPosAndRestoresTheState) {
  TempFolder folder;
  test::CreateSQLiteFile(folder.Path() / "Cat.db", R"sql(
    CREATE TABLE Version (OrderPos INTEGER, Version TEXT, Datum TEXT);
    INSERT INTO Version VALUES (2, '10.2', '01.02.2024'), (10, '10.10', '05.03.2024'),
                               (9, '10.9', '04.03.2024');
    CREATE TABLE Empty (OrderPos INTEGER, Version TEXT);)sql");
  TDBConn conn = AccessConn(folder.Dir(), "Cat.mdb");
  conn.Table = "Version";
  TDBConnection connection;
  std::string version = "x", date = "x";
  // OrderPos is compared as a number: of 2, 10 and 9 the highest is 10, which as text would sort
  // first. The table name comes from conn, and the connection, closed before, is closed again
  // after the call.
  ReadDBInfo(&connection, conn, version, date, "Version", "Datum");
  EXPECT_EQ(version, "10.10");
  EXPECT_EQ(date, "05.03.2024");
  EXPECT_FALSE(connection.Connected());
  conn.Table = "Empty";
  EXPECT_EQ(ReadDBVersion(&connection, conn, "Version"), "");
  conn.Table = "NoTable";
  // A missing table raises, yet the connection must still be closed on that way out.
  EXPECT_THROW(ReadDBVersion(&connection, conn, "Version"), EDBError);
  EXPECT_FALSE(connection.Connected());
  // The table name is still a wrong one, but with the file missing the opening fails first, and
  // the result is an empty string, not an exception.
  conn.Catalog = "Missing.mdb";
  EXPECT_EQ(ReadDBVersion(&connection, conn, "Version"), "");
}

TEST(AddTextColumn, AddsAColumnOrReportsMissingNames) {
  DBFixture db("CREATE TABLE Translations (ID TEXT);");
  TDBConnection* connection = db.Com().ADOConnection();
  // An empty column name or a null connection gives false, whereas a table that does not exist
  // raises.
  EXPECT_FALSE(AddTextColumn(connection, "Translations", ""));
  EXPECT_FALSE(AddTextColumn(nullptr, "Translations", "fr"));
  EXPECT_TRUE(AddTextColumn(connection, "Translations", "fr_Date"));
  EXPECT_EQ(connection->ColumnNames("Translations"), (std::vector<std::string>{"ID", "fr_Date"}));
  EXPECT_THROW(AddTextColumn(connection, "NoTable", "fr"), EDBError);
}

}  // namespace
}  // namespace zephra
