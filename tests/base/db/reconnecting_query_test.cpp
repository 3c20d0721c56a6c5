/*
 * Checks a query component on small SQLite databases built from scripts: reading fields with
 * defaults, finding them by name, writing, moving the cursor, and storing blobs and pictures.
 * DBFixture builds the database and opens queries on it, and its Raw gives stored values as SQL
 * literals, so that a write is judged by what reached the table and not by what the query shows. A
 * write goes through Edit or Append, then the value writers, then Post; Cancel drops it instead.
 * Readers do not raise on a missing, null or unconvertible field but return the caller's default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "base/run_mode.h"
#include "base/text/date_time.h"
#include "base/text/format_settings.h"
#include "tests/support/db_fixture.h"

namespace zephra {
namespace {

using test::DBFixture;
using test::RunModeScope;

// One row in which each column holds a different hard case: Big does not fit 32 bits, Tie lies
// halfway between two integers, NumText has blanks around its number, CommaText has a decimal
// comma, and Word is 65536 + 1.
const char* const kReadings = R"sql(
CREATE TABLE Readings (ID INTEGER PRIMARY KEY, Txt TEXT, Empty TEXT, Nul TEXT, Num INTEGER,
  Zero INTEGER, Big INTEGER, Real REAL, Tie REAL, NumText TEXT, CommaText TEXT, BadText TEXT,
  BoolText TEXT, Stamp TEXT, StampNum REAL, Word INTEGER, Bytes BLOB);
INSERT INTO Readings VALUES (1, 'abc', '', NULL, 42, 0, 5000000000, 2.75, 2.5, ' 17 ', '1,25',
  'x12', 'True', '2024-03-05 12:47:37.123', 45356.5, 65537, X'0102');
)sql";

struct ReaderCase {
  const char* field;
  std::string expected;  // the reader's result as text
};

// Members are built in the order they are declared, so db has to stand above q, whose initializer
// opens the query on it.
class ReadersTest : public ::testing::Test {
 protected:
  DBFixture db{kReadings};
  TQmADOQuery* q = db.Open("SELECT * FROM Readings");
};

// An empty field name, an unknown column and a null give the default, but an empty text is a value
// and comes back empty.
TEST_F(ReadersTest, StringReaderDefaultsAndTexts) {
  const ReaderCase cases[] = {
      {"", "DEF"},    {"Missing", "DEF"}, {"Nul", "DEF"},   {"Empty", ""},         {"Txt", "abc"},
      {"tXT", "abc"}, {"Num", "42"},      {"Real", "2.75"}, {"Big", "5000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(q->AsString(c.field, "DEF"), c.expected) << c.field;
}

TEST_F(ReadersTest, NumberReadersConvertOrGiveDefault) {
  // Real 2.75 rounds to 3, while Tie 2.5 goes to 2 and not up. Big, 5000000000, is beyond 32 bits
  // and gives the default instead of a cut-off number.
  const ReaderCase integers[] = {
      {"Num", "42"},     {"Big", "-7"}, {"Real", "3"}, {"Tie", "2"},    {"NumText", "17"},
      {"BadText", "-7"}, {"Txt", "-7"}, {"Nul", "-7"}, {"Bytes", "-7"}, {"Missing", "-7"},
  };
  for (const auto& c : integers) {
    EXPECT_EQ(std::to_string(q->AsInteger(c.field, -7)), c.expected) << c.field;
  }
  const ReaderCase doubles[] = {
      {"Real", "2.75"},  {"Num", "42"},     {"CommaText", "1.25"},
      {"NumText", "17"}, {"BadText", "-1"}, {"Empty", "-1"},
  };
  for (const auto& c : doubles) {
    EXPECT_EQ(::testing::PrintToString(q->AsDouble(c.field, -1)), c.expected) << c.field;
  }
  EXPECT_EQ(q->AsInt64("Big", 0), 5000000000);
  // Unlike AsInteger with Big, AsWord keeps the low 16 bits of a number that is too large: 65537 -
  // 65536 = 1. Its default is for values that are no number.
  EXPECT_EQ(q->AsWord("Word", 9), 1);
  EXPECT_EQ(q->AsWord("Txt", 9), 9);
}

// Any number but 0 would do for true, as 42 does here. The text 'abc' is neither true nor false,
// so it is read with both defaults to show that the default decides.
TEST_F(ReadersTest, BooleanReader) {
  EXPECT_TRUE(q->AsBoolean("Num", false));
  EXPECT_FALSE(q->AsBoolean("Zero", true));
  EXPECT_TRUE(q->AsBoolean("BoolText", false));
  EXPECT_TRUE(q->AsBoolean("Txt", true));
  EXPECT_FALSE(q->AsBoolean("Txt", false));
  EXPECT_TRUE(q->AsBoolean("Nul", true));
}

TEST_F(ReadersTest, DateTimeReaderTakesNumbersAndFirst19Characters) {
  // The stored text ends in .123, but its first 19 characters stop after the seconds, so the
  // expected value has 0 milliseconds.
  const TDateTime stamp = EncodeDate(2024, 3, 5) + EncodeTime(12, 47, 37, 0);
  EXPECT_DOUBLE_EQ(q->AsDateTime("Stamp", -1), stamp);
  EXPECT_DOUBLE_EQ(q->AsDate("Stamp", -1), stamp);  // the time part stays
  EXPECT_DOUBLE_EQ(q->AsDateTime("StampNum", -1), 45356.5);
  EXPECT_DOUBLE_EQ(q->AsDateTime("Txt", -1), -1);
  EXPECT_DOUBLE_EQ(q->AsDateTime("Nul", -1), -1);
}

// Positions just outside the range, -1 and FieldCount, give the default. As FindField returns -1
// for an unknown name, its result can be passed on unchecked.
TEST_F(ReadersTest, ReadersByPosition) {
  const int num = q->FindField("Num");
  EXPECT_EQ(q->AsInteger(num, 9), 42);
  EXPECT_EQ(q->AsInteger(-1, 9), 9);
  EXPECT_EQ(q->AsInteger(q->FieldCount(), 9), 9);
  EXPECT_EQ(q->AsString(q->FindField("Empty"), "DEF"), "");
  EXPECT_EQ(q->AsString(q->FindField("Nul"), "DEF"), "DEF");
}

// A name is found in any case; where names differ only in case the first column wins,
// whether a name is spelt as the statement spells it or not; a joined column that
// several tables share is found by "Table.Column" in any case.
TEST(FieldLookupTest, NamesInAnyCaseFirstColumnWins) {
  DBFixture db{
      "CREATE TABLE A (ID INTEGER, Val TEXT); CREATE TABLE B (ID INTEGER, Val TEXT);"
      "INSERT INTO A VALUES (1, 'a'); INSERT INTO B VALUES (1, 'b');"};
  TQmADOQuery* q = db.Open("SELECT 1 AS x, 2 AS X, 3 AS Num, A.Val, B.Val FROM A JOIN B");
  // The columns stand at x 0, X 1, Num 2, A.Val 3 and B.Val 4. "X" gives 0 although column 1 has
  // exactly that spelling, and a bare "Val" gives -1 because it does not say which table is meant.
  const std::pair<const char*, int> cases[] = {
      {"x", 0},     {"X", 0},     {"Num", 2},  {"nUM", 2}, {"A.Val", 3},    {"a.val", 3},
      {"B.Val", 4}, {"b.VAL", 4}, {"Val", -1}, {"", -1},   {"Missing", -1},
  };
  for (const auto& [name, position] : cases) EXPECT_EQ(q->FindField(name), position) << name;
}

TEST_F(ReadersTest, EndOfDataGivesDefaultExceptInTheLibrary) {
  // Readings has a single row, so one Next reaches the end.
  q->Next();
  ASSERT_TRUE(q->Eof());
  EXPECT_EQ(q->AsString("Txt", "DEF"), "DEF");
  EXPECT_EQ(q->AsInteger(q->FindField("Num"), 9), 9);
  EXPECT_EQ(FieldAsString(q, "Txt", "DEF"), "DEF");
  // From here on the same query, still at its end, is read in library mode, where the readers look
  // at the last row instead of giving the default.
  RunModeScope library(TRunMode::rmLibrary);
  EXPECT_EQ(q->AsString("Txt", "DEF"), "abc");  // the last row stays visible
  EXPECT_EQ(q->AsInteger("Num"), 42);
  EXPECT_EQ(q->AsString("Nul"), "");  // forms without a default give the empty value
}

// The type of the variable picks the conversion. flag starts as false and its field is missing, so
// true at the end proves that the default was written into it.
TEST_F(ReadersTest, GetValueFillsTheVariable) {
  std::string text;
  std::int64_t big = 0;
  bool flag = false;
  TDateTime when = 0;
  q->GetValue("Txt", text, "DEF");
  q->GetValue("Big", big);
  q->GetValue("Missing", flag, true);
  q->GetValueDateTime("StampNum", when);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(big, 5000000000);
  EXPECT_TRUE(flag);
  EXPECT_DOUBLE_EQ(when, 45356.5);
}

TEST_F(ReadersTest, ReadersOnMissingOrClosedDataSets) {
  // The free function accepts a null query, which a member call could not.
  EXPECT_EQ(FieldAsString(nullptr, "Txt", "DEF"), "DEF");
  q->Close();
  EXPECT_EQ(q->AsString("Txt", "DEF"), "DEF");
  EXPECT_FALSE(q->FieldExists("Txt"));
}

// The query gets a bare connection and no component. A failed Open shows in Active alone, so a
// caller that does not ask reads defaults as if the fields were missing.
TEST(QueryWithoutComponent, FailedOpenStaysClosedWithoutRaising) {
  DBFixture db(kReadings);
  TQmADOQuery query;
  query.SetConnection(db.Com().ADOConnection());
  query.SetSQL("SELECT * FROM NoSuchTable");
  EXPECT_NO_THROW(query.Open());
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(query.AsString("Txt", "DEF"), "DEF");
}

// ---- writers ----

const char* const kWritable = R"sql(
CREATE TABLE W (ID INTEGER PRIMARY KEY, S TEXT, I INTEGER, R REAL, D TEXT, B INTEGER, DI INTEGER);
INSERT INTO W VALUES (1, 'old', 5, 5.5, 'old', 5, 5);
)sql";

struct WriterCase {
  const char* what;
  std::function<bool(TQmADOQuery&)> write;
  const char* column;
  const char* stored;  // quote() of the column after Post
};

TEST(QueryWriters, ZeroAndEmptyBecomeNullUnlessAllowed) {
  const TDateTime stamp = EncodeDate(2024, 3, 5) + EncodeTime(12, 47, 37, 0);
  // Zero numbers, zero date-times and empty texts are stored as null unless the last argument
  // allows zero; false is stored as 0 all the same. A missing field, and a date into an integer
  // column, write nothing and still return true, so the 5 of the script stays.
  const WriterCase cases[] = {
      {"empty text", [](auto& q) { return q.Value("S", ""); }, "S", "NULL"},
      {"quotes", [](auto& q) { return q.Value("S", "x'y\"z"); }, "S", "'x''y\"z'"},
      {"int 0", [](auto& q) { return q.Value("I", 0); }, "I", "NULL"},
      {"int 0 allowed", [](auto& q) { return q.Value("I", 0, true); }, "I", "0"},
      {"int64 0", [](auto& q) { return q.Value("I", std::int64_t{0}); }, "I", "NULL"},
      {"word 0 allowed", [](auto& q) { return q.Value("I", std::uint16_t{0}, true); }, "I", "0"},
      {"double 0", [](auto& q) { return q.Value("R", 0.0); }, "R", "NULL"},
      {"double", [](auto& q) { return q.Value("R", 1.5); }, "R", "1.5"},
      {"single", [](auto& q) { return q.Value("R", 0.25f); }, "R", "0.25"},
      {"single 0 allowed", [](auto& q) { return q.Value("R", 0.0f, true); }, "R", "0.0"},
      {"false", [](auto& q) { return q.Value("B", false); }, "B", "0"},
      {"true", [](auto& q) { return q.Value("B", true); }, "B", "1"},
      {"date-time 0", [](auto& q) { return q.ValueDateTime("D", 0); }, "D", "NULL"},
      {"date-time", [&](auto& q) { return q.ValueDateTime("D", stamp); }, "D",
       "'2024-03-05 12:47:37'"},
      {"date", [&](auto& q) { return q.ValueDate("D", stamp); }, "D", "'2024-03-05'"},
      {"date into integer", [&](auto& q) { return q.ValueDate("DI", stamp); }, "DI", "5"},
      {"clear", [](auto& q) { return q.Clear("S"); }, "S", "NULL"},
      {"missing field", [](auto& q) { return q.Value("Missing", 7); }, "I", "5"},
      {"variant", [](auto& q) { return q.Value("S", TDBValue(std::int64_t{12})); }, "S", "'12'"},
  };
  for (const auto& c : cases) {
    // A new database for each case brings back the script's values, so a null or a 5 found
    // afterwards belongs to this case.
    DBFixture db(kWritable);
    TQmADOQuery* q = db.Open("SELECT * FROM W WHERE ID=1");
    q->Edit();
    EXPECT_TRUE(c.write(*q)) << c.what;
    q->Post();
    EXPECT_EQ(db.Raw(std::string("SELECT ") + c.column + " FROM W"), c.stored) << c.what;
  }
}

// The column type decides the form: a text column gets a formatted date-time, a float column the
// number itself.
TEST(QueryWriters, DateTimeIntoFloatColumnIsTheNumber) {
  DBFixture db(kWritable);
  TQmADOQuery* q = db.Open("SELECT * FROM W");
  q->Edit();
  EXPECT_TRUE(q->ValueDateTime("R", 45356.5));
  q->Post();
  EXPECT_EQ(db.Raw("SELECT R FROM W"), "45356.5");
}

TEST(QueryWriters, WritingOutsideEditStateReportsFalse) {
  DBFixture db(kWritable);
  TQmADOQuery* q = db.Open("SELECT * FROM W");
  EXPECT_FALSE(q->Value("S", "new"));
  // A missing field reports true even without Edit, so true does not prove that something was
  // stored.
  EXPECT_TRUE(q->Value("Missing", "new"));
  EXPECT_EQ(q->AsString("S"), "old");
}

TEST(QueryWriters, AppendEditAndCancel) {
  DBFixture db(kWritable);
  TQmADOQuery* q = db.Open("SELECT * FROM W ORDER BY ID");
  // ID is left unset. SQLite gives an INTEGER PRIMARY KEY the highest key plus one, here 2, and
  // the query has to show it after Post.
  q->Append();
  q->Value("S", "appended");
  q->Post();
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->AsInteger("ID"), 2);  // the key the database gave the new row
  EXPECT_EQ(db.Raw("SELECT S FROM W WHERE ID=2"), "'appended'");
  q->First();
  q->Edit();
  q->Value("S", "changed");
  // Readers see the pending value before Post, and Cancel brings the old one back.
  EXPECT_EQ(q->AsString("S"), "changed");
  q->Cancel();
  EXPECT_EQ(q->AsString("S"), "old");
  EXPECT_EQ(db.Raw("SELECT S FROM W WHERE ID=1"), "'old'");
}

// Both rows have 'x' in A, and the edited one has a null in C. Matching on A alone would change
// both rows, and a plain C = NULL would find none, so Post has to avoid both.
TEST(QueryWriters, TableWithoutKeyIsEditedByItsValues) {
  DBFixture db(R"sql(CREATE TABLE K (A TEXT, B REAL, C BLOB);
    INSERT INTO K VALUES ('x', 0.1, X'00'), ('x', 0.2, NULL);)sql");
  TQmADOQuery* q = db.Open("SELECT * FROM K ORDER BY B");
  q->Next();
  q->Edit();
  q->Value("A", "second");
  q->Post();
  EXPECT_EQ(db.Raw("SELECT group_concat(A, ',') FROM (SELECT A FROM K ORDER BY B)"), "'x,second'");
}

TEST(QueryWriters, JoinedRowsCannotBeEdited) {
  DBFixture db(
      "CREATE TABLE A (X); CREATE TABLE B (Y); INSERT INTO A VALUES (1);"
      "INSERT INTO B VALUES (2);");
  TQmADOQuery* q = db.Open("SELECT * FROM A, B");
  EXPECT_FALSE(q->CanModify());
  EXPECT_THROW(q->Edit(), EDBError);
}

// A read-only connection still lets Edit begin; the refusal comes at Post, so callers have to
// expect the exception there.
TEST(QueryWriters, ReadOnlyConnectionRefusesThePostAndKeepsTheData) {
  DBFixture db(kWritable, TDBmode::dbmRead);
  TQmADOQuery* q = db.Open("SELECT * FROM W");
  q->Edit();
  q->Value("S", "new");
  EXPECT_THROW(q->Post(), EDBError);
  EXPECT_EQ(db.Raw("SELECT S FROM W"), "'old'");
}

// ---- cursor ----

TEST(QueryCursor, FirstNextLocateAndCount) {
  DBFixture db(
      "CREATE TABLE Artikel (Artikelnummer TEXT, Preis REAL);"
      "INSERT INTO Artikel VALUES ('A-1', 10), ('b-2', 20), ('C-3', 30);");
  TQmADOQuery* q = db.Open("SELECT * FROM Artikel ORDER BY Artikelnummer");
  EXPECT_EQ(q->RecordCount(), 3);
  // Locate ignores case here: "B-2" finds 'b-2'.
  EXPECT_TRUE(q->Locate("Artikelnummer", "B-2"));
  EXPECT_DOUBLE_EQ(q->AsDouble("Preis"), 20);
  EXPECT_FALSE(q->Locate("Artikelnummer", "D-4"));
  EXPECT_DOUBLE_EQ(q->AsDouble("Preis"), 20);  // no move
  // SQLite sorts capitals before small letters, so the order is A-1, C-3, b-2 and the cursor
  // stands on the last row. Finding C-3 shows that Locate does not just search onward from the
  // current row.
  EXPECT_TRUE(q->Locate("Preis", 30));
  EXPECT_EQ(q->AsString("Artikelnummer"), "C-3");
  int rows = 0;
  for (q->First(); !q->Eof(); q->Next()) ++rows;
  EXPECT_EQ(rows, 3);
}

// ---- existence, quoting, blobs, pictures ----

TEST(QueryEntryExists, ValuesAreBoundAndBooleansAreConditions) {
  DBFixture db(R"sql(CREATE TABLE E (Name TEXT COLLATE NOCASE, Num INTEGER, R REAL, Flag INTEGER);
    INSERT INTO E VALUES ('it''s "x"', 3, 1.5, 1);)sql");
  TQmADOQuery* q = db.Com().NewQuery();
  // German settings write 1.5 with a comma. The lookups of R below must work regardless, as a
  // number formatted into the statement with these settings would break it.
  ScopedFormatSettings german(GermanFormatSettings());
  EXPECT_TRUE(q->EntryExists("E", "Name", "IT'S \"X\""));
  // The whole text is compared as one value; spliced into the statement, its OR would make the
  // condition true for the row.
  EXPECT_FALSE(q->EntryExists("E", "Name", "it' OR '1'='1"));
  EXPECT_FALSE(q->EntryExists("E", "Name", ""));
  EXPECT_TRUE(q->EntryExists("E", "Num", 3));
  EXPECT_TRUE(q->EntryExists("E", "R", 1.5));
  EXPECT_FALSE(q->EntryExists("E", "R", 2.5));
  EXPECT_TRUE(q->EntryExists("E", "Flag", true));
  // A boolean is not bound but turned into a condition, so a flag stored as any nonzero number
  // counts as true.
  EXPECT_EQ(q->SQL(), "SELECT \"Flag\" FROM \"E\" WHERE \"Flag\"<>0");
  EXPECT_FALSE(q->EntryExists("E", "Flag", false));
  // An empty table name is answered with false, while an unknown table raises.
  EXPECT_FALSE(q->EntryExists("", "Flag", false));
  EXPECT_THROW(q->EntryExists("NoTable", "Flag", true), EDBError);
}

TEST(QueryBlobs, CopiesBlobFieldsBothWays) {
  DBFixture db(
      "CREATE TABLE P (ID INTEGER PRIMARY KEY, Data BLOB); INSERT INTO P VALUES (1, NULL);");
  TQmADOQuery* q = db.Open("SELECT * FROM P");
  // The stream starts with two bytes, so finding it empty proves that reading a null blob clears
  // it.
  TDBBlob stream{9, 9};
  q->AsMemStream("Data", stream);
  EXPECT_TRUE(stream.empty());
  // The size is 3145745 bytes, 17 over 3 MiB, so it is no round number of blocks. As 7 is odd, i *
  // 7 cut to a byte runs through all 256 values, zero included.
  TDBBlob big(3 * 1024 * 1024 + 17);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  q->Edit();
  q->SaveMemStream("Data", big);
  q->Post();
  // Opening again makes the next read come from the database and not from the row just edited.
  q->Open();
  q->AsMemStream("data", stream);
  EXPECT_EQ(stream, big);
}

TEST(QueryPictures, StoresUnderTheLowestFreePicID) {
  // The search starts at 1 and takes the first gap: 1, 2 and 4 give 3, while 2 and 3 give 1. A
  // null PicID takes no number.
  const struct {
    const char* rows;
    std::int64_t expected;
  } cases[] = {{"", 1}, {"(1),(2),(4)", 3}, {"(NULL),(1),(2)", 3}, {"(2),(3)", 1}};
  for (const auto& c : cases) {
    std::string script = "CREATE TABLE Pics (PicID INTEGER, PicFile TEXT, PicData BLOB);";
    if (*c.rows) script += std::string("INSERT INTO Pics (PicID) VALUES ") + c.rows + ";";
    DBFixture db(script);
    // The length 9 is given because the data has a zero byte in the middle, where a plain C string
    // would end after four bytes.
    const auto file = db.Folder().Write("sub/fan.png", std::string("\x89PNG\0data", 9));
    TQmADOQuery* q = db.Com().NewQuery();
    EXPECT_EQ(q->SaveFileToPics(file.string()), c.expected) << c.rows;
    const std::string where = " FROM Pics WHERE PicID=" + std::to_string(c.expected);
    // The folder "sub/" is dropped, and the file name alone is stored.
    EXPECT_EQ(db.Raw("SELECT PicFile" + where), "'fan.png'");
    EXPECT_EQ(db.Raw("SELECT PicData" + where), "X'89504E470064617461'");
  }
  DBFixture db("CREATE TABLE Pics (PicID INTEGER, PicFile TEXT, PicData BLOB);");
  // A missing file and an empty path return 0, which cannot be mistaken for a stored picture as
  // the numbers start at 1.
  EXPECT_EQ(db.Com().NewQuery()->SaveFileToPics(db.Folder().Dir() + "missing.png"), 0);
  EXPECT_EQ(db.Com().NewQuery()->SaveFileToPics(""), 0);
}

}  // namespace
}  // namespace zephra
