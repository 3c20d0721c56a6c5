/*
 * Drives TQmADOCom, which holds connection parameters, one connection and a list of queries with
 * at most one active, against small SQLite files. DBFixture makes a database from an SQL script
 * and supplies a connected object; a test then calls that object and checks the outcome through
 * its queries or with db.Raw. Where a call has to connect by itself, the test calls StopConn
 * first. The run mode and the database password reach beyond a single object, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "base/db/database_password.h"
#include "tests/support/db_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

using test::DBFixture;
using test::RunModeScope;
using test::TempFolder;

// A name is taken only when it matches a known one letter for letter; otherwise the default stays,
// which is SQLOLEDB in a program and SQLOLEDB.1 in a library. The lower-case Jet name therefore
// ends as one or the other, depending on the run mode.
TEST(ComProvider, OnlyExactProviderNamesAreTaken) {
  const struct {
    const char* value;
    const char* program;  // provider afterwards, starting from the default
    const char* library;
  } cases[] = {
      {"Microsoft.JET.OLEDB.4.0", "Microsoft.JET.OLEDB.4.0", "Microsoft.JET.OLEDB.4.0"},
      {"microsoft.jet.oledb.4.0", "SQLOLEDB", "SQLOLEDB.1"},
      {"Microsoft.ACE.OLEDB.16.0", "Microsoft.ACE.OLEDB.16.0", "Microsoft.ACE.OLEDB.16.0"},
      {"SQLOLEDB.1", "SQLOLEDB.1", "SQLOLEDB.1"},
      {"SQLOLEDB", "SQLOLEDB", "SQLOLEDB.1"},
      {"Foo", "SQLOLEDB", "SQLOLEDB.1"},
  };
  for (const auto& c : cases) {
    TQmADOCom program;
    program.SetProvider(c.value);
    EXPECT_EQ(program.Provider(), c.program) << c.value;
    // The scope ends with the loop body, so the next row starts in program mode again. inLibrary
    // has to be declared below it to live under library mode.
    RunModeScope library(TRunMode::rmLibrary);
    TQmADOCom inLibrary;
    inLibrary.SetProvider(c.value);
    EXPECT_EQ(inLibrary.Provider(), c.library) << c.value;
  }
  TQmADOCom com;
  EXPECT_EQ(com.Mode(), TDBmode::dbmReadWrite);
  TDBConn record;
  record.Provider = "anything";
  com.SetDBConn(record);  // the record is copied without the name test
  EXPECT_EQ(com.Provider(), "anything");
}

TEST(ComProvider, ServerProviderReportsFalseWithAMessage) {
  TQmADOCom com;
  com.SetSource("server");
  com.SetCatalog("Vo10_RI");
  EXPECT_FALSE(com.StartConn());
  EXPECT_FALSE(com.ReConn());
  EXPECT_NE(com.LastError().find("SQLOLEDB"), std::string::npos);
}

TEST(ComQueries, ActiveQueryFollowsNewKillAndIndex) {
  TQmADOCom com;
  TQmADOQuery* a = com.NewQuery();
  TQmADOQuery* b = com.NewQuery();
  TQmADOQuery* c = com.NewQuery();
  EXPECT_EQ(com.Query(), c);
  EXPECT_EQ(com.Index(), 2);
  EXPECT_EQ(a->ADOCom(), &com);
  EXPECT_EQ(a->Connection(), com.ADOConnection());
  com.KillQuery(a);  // not the active one: c moves to position 1
  EXPECT_EQ(com.Query(), c);
  EXPECT_EQ(com.Index(), 1);
  // The list now holds b and c at positions 0 and 1, so 2 lies just past the end; such an index
  // clears the selection instead of raising.
  com.SetIndex(2);  // the query count
  EXPECT_EQ(com.Query(), nullptr);
  EXPECT_EQ(com.Index(), -1);
  com.KillActQuery();  // nothing active: nothing freed
  EXPECT_EQ(com.Querys().Count(), 2);
  com.SetQuery(b);
  EXPECT_EQ(com.Index(), 0);
  com.KillQuery(b);  // the active one
  EXPECT_EQ(com.Query(), nullptr);
  EXPECT_EQ(com.Querys().Count(), 1);
  // This query lives on the stack and was never in the list. KillQuery has to look a pointer up
  // before freeing it, or it would delete an object it does not own.
  TQmADOQuery stranger;
  com.KillQuery(&stranger);
  EXPECT_EQ(com.Querys().Count(), 1);
}

TEST(ComConnection, OpenReconnectsOnceThenRaises) {
  DBFixture db("CREATE TABLE T (A); INSERT INTO T VALUES (1);");
  TQmADOQuery* q = db.Com().NewQuery();
  q->SetSQL("SELECT * FROM T");
  db.Com().StopConn();  // a dropped connection
  q->Open();
  EXPECT_TRUE(db.Com().Connected());
  EXPECT_EQ(q->AsInteger("A"), 1);
  db.Com().StopConn();
  // The file is moved while the connection is closed, so the reconnect inside Open finds nothing
  // to open and its message reaches the caller as EDBError.
  std::filesystem::rename(db.File(), db.Folder().Path() / "Away.db");
  try {
    q->Open();
    FAIL() << "the second failure must raise";
  } catch (const EDBError& error) {
    EXPECT_NE(std::string(error.what()).find("not found"), std::string::npos) << error.what();
  }
  // The query held a row from the earlier Open; after the failed one it must not look active with
  // old data.
  EXPECT_FALSE(q->Active());
}

TEST(ComConnection, CheckConnUsesTheHeldParameters) {
  DBFixture db("CREATE TABLE T (A);");
  db.Com().StopConn();
  EXPECT_TRUE(db.Com().CheckConn());
  TQmADOCom fresh;
  EXPECT_FALSE(fresh.CheckConn());
}

TEST(ComConnection, PasswordIsASettingPassedWithTheParameters) {
  DBFixture db("CREATE TABLE T (A);");
  db.Com().StopConn();
  db.Com().SetPassword(DatabasePassword());
  ASSERT_TRUE(db.Com().StartConn());  // the embedded files are not encrypted
  EXPECT_EQ(db.Com().ADOConnection()->Params().Password, kDefaultDatabasePassword);
  // The password is one value for the whole process. It is put back below, because a later test in
  // the same run would otherwise read the changed one.
  SetDatabasePassword("other");
  EXPECT_EQ(DatabasePassword(), "other");
  SetDatabasePassword(kDefaultDatabasePassword);
}

// The prepared statement belongs to the connection and is found again by its SQL text, so killing
// the query that used it does not discard it. Twenty rounds with fresh queries therefore add 1 to
// the count.
TEST(ComConnection, BoundStatementsArePreparedOncePerConnection) {
  DBFixture db(R"sql(CREATE TABLE Typdaten (vtyp TEXT, MotorID INTEGER);
    INSERT INTO Typdaten VALUES ('a', 1), ('b', 2), ('c', 3);)sql");
  TDBConnection* connection = db.Com().ADOConnection();
  const int before = connection->PreparedCount();
  for (int round = 0; round < 20; ++round) {
    TQmADOQuery* q = db.Com().NewQuery();
    q->SetSQL("SELECT * FROM Typdaten WHERE MotorID=:id");
    q->SetParam("id", round % 3 + 1);
    q->Open();
    EXPECT_EQ(q->AsString("vtyp"), std::string(1, static_cast<char>('a' + round % 3)));
    db.Com().KillQuery(q);
  }
  EXPECT_EQ(connection->PreparedCount() - before, 1);
}

TEST(ComConnection, ChangedSchemaIsSeenByAReusedStatement) {
  DBFixture db("CREATE TABLE T (A); INSERT INTO T VALUES (1);");
  TQmADOQuery* q = db.Com().NewQuery();
  q->SetSQL("SELECT * FROM T WHERE A=?");
  q->SetParam(1, 1);
  q->Open();
  EXPECT_FALSE(q->FieldExists("B"));
  // The column is added while the query is open. The second Open runs the same SQL text with the
  // parameter set earlier, and SELECT * has to be expanded anew; the existing row shows the
  // default 'b'.
  db.Com().ADOConnection()->Execute("ALTER TABLE T ADD B TEXT DEFAULT 'b'");
  q->Open();
  EXPECT_EQ(q->AsString("B"), "b");
}

// SQLite itself treats an unbound parameter as NULL, and A=NULL matches no row, so without the
// exception a forgotten SetParam would look like an empty result.
TEST(ComConnection, MissingParameterRaises) {
  DBFixture db("CREATE TABLE T (A);");
  TQmADOQuery* q = db.Com().NewQuery();
  q->SetSQL("SELECT * FROM T WHERE A=:a");
  EXPECT_THROW(q->Open(), EDBError);
}

// ---- information and schema ----

const char* const kCatalog = R"sql(
CREATE TABLE Version (OrderPos INTEGER, Version TEXT, Datum TEXT);
INSERT INTO Version VALUES (1, '10.1', '01.01.2024'), (3, '10.3', '03.03.2024');
CREATE TABLE RT_Riemen (ID INTEGER PRIMARY KEY, Riementyp TEXT, "Riemen länge" REAL);
CREATE TABLE RT_Buchse (ID INTEGER, Bezeichnung TEXT);
CREATE TABLE Kennlinien (ID INTEGER, Kennung TEXT, "a""b" TEXT, KennungAlt TEXT);
CREATE VIEW Latest AS SELECT * FROM Version;
CREATE TABLE Seq (ID INTEGER PRIMARY KEY AUTOINCREMENT);
)sql";

TEST(ComSchema, VersionRowTablesAndFields) {
  DBFixture db(kCatalog);
  TQmADOCom& com = db.Com();
  com.StopConn();
  com.SetTable("Version");
  std::string version, date;
  // The table comes from SetTable and the last two arguments name the columns. The row with
  // OrderPos 3 wins over the one with 1, and the connection opened for the read is closed again.
  com.GetInfo(version, date, "Version", "Datum");
  EXPECT_EQ(version, "10.3");
  EXPECT_EQ(date, "03.03.2024");
  EXPECT_EQ(com.GetVersion("Version"), "10.3");
  EXPECT_FALSE(com.Connected());

  std::vector<std::string> tables{"stale"};
  com.GetTables(tables, false, "RT_");
  EXPECT_EQ(tables, (std::vector<std::string>{"RT_Buchse", "RT_Riemen"}));
  com.GetTables(tables, false, "");
  EXPECT_EQ(tables, (std::vector<std::string>{"Kennlinien", "Latest", "RT_Buchse", "RT_Riemen",
                                              "Seq", "Version"}));
  com.GetTables(tables, true, "sqlite");
  EXPECT_EQ(tables, std::vector<std::string>{"sqlite_sequence"});
  EXPECT_FALSE(com.Connected());

  // Names that are no plain identifiers come back quoted, ready for use in SQL: the blank forces
  // quotes here, and the quote inside a name is doubled further down.
  EXPECT_EQ(com.GetFieldList("RT_Riemen"), "ID,Riementyp,\"Riemen länge\"");
  // An empty argument means the table held from SetTable; when that is empty as well, the list is
  // empty.
  EXPECT_EQ(com.GetFieldList(""), "OrderPos,Version,Datum");
  com.SetTable("");
  EXPECT_EQ(com.GetFieldList(""), "");
  EXPECT_EQ(com.GetFieldList("Kennlinien"), "ID,Kennung,\"a\"\"b\",KennungAlt");
}

// The tools' routine for the catalogue's version: the newest row, or false with a reason
// for a missing catalogue and for one without the table.
TEST(ComSchema, CatalogueVersionOfAFolder) {
  DBFixture db(kCatalog);
  db.Com().StopConn();
  std::string version, date, error;
  EXPECT_TRUE(ReadCatalogueVersion(db.Folder().Dir(), "Test.mdb", version, date, error)) << error;
  EXPECT_EQ(version, "10.3");
  EXPECT_EQ(date, "03.03.2024");
  EXPECT_FALSE(ReadCatalogueVersion("/nonexistent/", "ZephraDB.mdb", version, date, error));
  EXPECT_FALSE(error.empty());
  DBFixture bare("CREATE TABLE T (A);");
  bare.Com().StopConn();
  // Emptied because the failed call before has filled it; its old text would otherwise satisfy the
  // check below.
  error.clear();
  EXPECT_FALSE(ReadCatalogueVersion(bare.Folder().Dir(), "Test.mdb", version, date, error));
  EXPECT_FALSE(error.empty());
}

TEST(ComSchema, ExistenceTestsAreExactNamesWithoutCase) {
  DBFixture db(kCatalog);
  TQmADOCom& com = db.Com();
  EXPECT_TRUE(com.TableExists("rt_riemen"));
  EXPECT_FALSE(com.TableExists("RT_"));
  EXPECT_FALSE(com.TableExists(""));
  EXPECT_TRUE(com.FieldExists("Kennlinien", "kennung"));
  EXPECT_FALSE(com.FieldExists("Kennlinien", "Kenn"));  // a part of a name is not a name
  EXPECT_FALSE(com.FieldExists("Kennlinien", "ungAlt"));
  EXPECT_FALSE(com.FieldExists("NoTable", "ID"));
  // With true an entry is an assignment and the part before the equals sign is looked up; with
  // false the entry is the name itself, so "ID=1" is no column. One unknown name makes the result
  // false, and so does an empty list.
  EXPECT_TRUE(com.FieldsExists("Kennlinien", {"ID=1", "KennungAlt='x'"}, true));
  EXPECT_FALSE(com.FieldsExists("Kennlinien", {"ID=1", "Kenn='x'"}, true));
  EXPECT_FALSE(com.FieldsExists("Kennlinien", {"ID=1"}, false));
  EXPECT_TRUE(com.FieldsExists("Kennlinien", {"ID", "Kennung"}, false));
  EXPECT_FALSE(com.FieldsExists("Kennlinien", {}, false));
}

// The reads differ in how they report a database that cannot be opened: GetTables raises,
// TableExists answers false, and GetInfo returns with the version emptied.
TEST(ComSchema, SchemaReadsOfAnUnreachableDatabaseRaise) {
  TQmADOCom com;
  com.SetProvider(kProviderJet);
  com.SetSource("/nonexistent/");
  com.SetCatalog("ZephraDB.mdb");
  std::vector<std::string> tables;
  EXPECT_THROW(com.GetTables(tables, false, ""), EDBError);
  EXPECT_FALSE(com.TableExists("Version"));
  com.SetTable("Version");
  std::string version = "x", date = "x";
  com.GetInfo(version, date, "Version", "Datum");
  EXPECT_EQ(version, "");
}

TEST(ComCreate, CreatesAnEmptyDatabaseOnlyWhereNoneIs) {
  TempFolder folder;
  TQmADOCom com;
  com.SetSource(folder.Dir());
  com.SetCatalog("New.mdb");
  EXPECT_FALSE(com.CreateNewMDB());  // server provider
  com.SetProvider(kProviderAce12);
  com.SetPassword("secret");
  EXPECT_TRUE(com.CreateNewMDB());
  ASSERT_TRUE(std::filesystem::exists(folder.Path() / "New.db"));
  ASSERT_TRUE(com.StartConn());
  // The table gives the file some content, so that the size comparison below would notice a second
  // CreateNewMDB that emptied it.
  com.ADOConnection()->Execute("CREATE TABLE T (A)");
  com.StopConn();
  const auto size = std::filesystem::file_size(folder.Path() / "New.db");
  EXPECT_FALSE(com.CreateNewMDB());  // exists: left alone
  EXPECT_EQ(std::filesystem::file_size(folder.Path() / "New.db"), size);
  com.SetCatalog("");
  EXPECT_FALSE(com.CreateNewMDB());
}

// A side file of the new database that stands there and is no regular file (a FIFO
// SQLite would wait on): the creation is refused naming it, and no database is left.
TEST(ComCreate, SideFileThatIsNoRegularFileRefusesIt) {
  TempFolder folder;
  TQmADOCom com;
  com.SetProvider(kProviderAce12);
  com.SetSource(folder.Dir());
  com.SetCatalog("New.mdb");
  const std::string journal = folder.Dir() + "New.db-journal";
  ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
  std::string refusal;
  EXPECT_TRUE(test::ReturnsWithoutWaiting(journal, [&] {
    try {
      com.CreateNewMDB();
    } catch (const EDBError& error) {
      refusal = error.what();
    }
  }));
  EXPECT_EQ(refusal, "Cannot open database " + journal + ": it is no regular file");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "New.db"));
  EXPECT_EQ(test::EntryStanding(journal), "fifo");
}

// ---- writes ----

const char* const kWrites = R"sql(
CREATE TABLE Motor (DB_ID INTEGER PRIMARY KEY, Herst INTEGER, Name TEXT, Ex INTEGER,
  Leistung REAL);
INSERT INTO Motor VALUES (1, 7, 'M1', 0, 1.5), (2, 7, 'M2', 0, 2.2), (3, 8, 'M3', 0, 3.0);
CREATE TABLE Texte (Kennung TEXT, Sprache TEXT, Txt TEXT);
INSERT INTO Texte VALUES ('K1', 'de', 'Hallo'), ('K1', 'en', 'Hello'), ('K2', 'de', 'Alt');
)sql";

TEST(ComWrites, UpdateDataBindsTheValue) {
  DBFixture db(kWrites);
  TQmADOCom& com = db.Com();
  // This query is active when UpdateData starts. The call leaves none active, yet the query made
  // here stays in the list.
  com.NewQuery();
  EXPECT_TRUE(com.UpdateData("Motor", "Ex", true, "Herst=7"));
  EXPECT_EQ(db.Raw("SELECT group_concat(Ex) FROM Motor"), "'1,1,0'");
  EXPECT_EQ(com.Query(), nullptr);
  EXPECT_EQ(com.Index(), -1);
  EXPECT_TRUE(com.UpdateData("Motor", "Name", "it's \"x\"", "DB_ID=3"));
  EXPECT_EQ(db.Raw("SELECT Name FROM Motor WHERE DB_ID=3"), "'it''s \"x\"'");
  EXPECT_TRUE(com.UpdateData("Motor", "Leistung", 0.75, "DB_ID=1"));
  EXPECT_EQ(db.Raw("SELECT Leistung FROM Motor WHERE DB_ID=1"), "0.75");
  // An empty value, an unknown column and an empty condition are turned down with false; an UPDATE
  // without a condition would change the whole table. A condition that SQL rejects raises instead.
  EXPECT_FALSE(com.UpdateData("Motor", "Name", "", "DB_ID=3"));
  EXPECT_FALSE(com.UpdateData("Motor", "Nam", 1, "DB_ID=3"));
  EXPECT_FALSE(com.UpdateData("Motor", "Name", 1, ""));
  EXPECT_THROW(com.UpdateData("Motor", "Name", 1, "NoColumn=1"), EDBError);
  EXPECT_EQ(com.Querys().Count(), 1);  // only the caller's own query is left
}

TEST(ComWrites, CopyDataUnderANewKey) {
  DBFixture db(kWrites);
  TQmADOCom& com = db.Com();
  EXPECT_TRUE(com.CopyData("Motor", "Herst", "9", "Herst=7", false));
  EXPECT_EQ(db.Raw("SELECT group_concat(Name || ':' || DB_ID) FROM Motor WHERE Herst=9"),
            "'M1:4,M2:5'");  // the row ids are new
  // The last argument decides whether rows already under the new key are removed first. M1 and M2
  // were copied to 9 above; with true they go, and only M3 is left.
  EXPECT_TRUE(com.CopyData("Motor", "Herst", "9", "Herst=8", true));
  EXPECT_EQ(db.Raw("SELECT group_concat(Name) FROM Motor WHERE Herst=9"), "'M3'");
  EXPECT_EQ(com.Query(), nullptr);
  EXPECT_EQ(com.Querys().Count(), 0);
  EXPECT_FALSE(com.CopyData("Motor", "Hersteller", "9", "Herst=8", true));
  // Removing the old rows and copying the new ones form one transaction: when the copy fails, M3
  // is still there under 9.
  EXPECT_THROW(com.CopyData("Motor", "Herst", "9", "NoColumn=8", true), EDBError);
  EXPECT_EQ(db.Raw("SELECT count(*) FROM Motor WHERE Herst=9"), "1");  // rolled back
}

TEST(ComWrites, CopyDataWithGivenValues) {
  DBFixture db(kWrites);
  TQmADOCom& com = db.Com();
  // This form takes assignments: the listed columns get the given values and the others are
  // copied. The old K2 row with 'Alt' is removed first, and both K1 rows reappear as K2.
  EXPECT_TRUE(com.CopyData("Texte", {"Kennung='K2'"}, "Kennung='K1'", true));
  EXPECT_EQ(db.Raw("SELECT group_concat(Kennung || Sprache || Txt) FROM Texte "
                   "WHERE Kennung='K2'"),
            "'K2deHallo,K2enHello'");
  EXPECT_FALSE(com.CopyData("Texte", {"Kennung"}, "Kennung='K1'", true));
  EXPECT_FALSE(com.CopyData("Texte", {"Kenn='K3'"}, "Kennung='K1'", true));
}

}  // namespace
}  // namespace zephra
