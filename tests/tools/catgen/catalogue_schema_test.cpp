// The generated catalogue has every table and column the program reads, with the kinds
// and SQLite rules the data-access layer relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "build_paths.h"
#include "tests/tools/catgen/catalogue_db_fixture.h"

namespace zephra::test {
namespace {

// One line of the column list. `tables` may hold several names joined by '|'; the column has to
// exist in at least one of them.
struct ColumnSpec {
  std::string db, tables, column, kind;
};

// Splits each line at white space into four fields, as in "ZephraDB.db Typdaten|Nenndaten vtyp
// text", so no field can contain a space. A file that cannot be opened gives an empty list, which
// the size check in the test below turns into a failure.
std::vector<ColumnSpec> ListedColumns() {
  std::ifstream in(std::string(ZEPHRA_TEST_SOURCE_DIR) + "/catalogue_columns.txt");
  std::vector<ColumnSpec> specs;
  std::string line;
  while (std::getline(in, line)) {
    // The test for an empty line has to come first, as line[0] is read only when there is a first
    // character.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    ColumnSpec c;
    s >> c.db >> c.tables >> c.column >> c.kind;
    specs.push_back(c);
  }
  return specs;
}

// Text, memo and date are all declared TEXT, so the schema test cannot tell these three apart. A
// kind outside the map makes at() throw, which fails the test instead of letting a misspelt kind
// through.
std::string DeclaredTypeOf(const std::string& kind) {
  static const std::map<std::string, std::string> types{
      {"int", "INTEGER"},  {"float", "REAL"}, {"text", "TEXT"}, {"memo", "TEXT"},
      {"bool", "BOOLEAN"}, {"date", "TEXT"},  {"blob", "BLOB"}};
  return types.at(kind);
}

// Declared type of a column, empty when the table has no such column.
std::string ColumnType(const CatalogueDb& db, const std::string& table, const std::string& column) {
  for (const auto& row : db.Query("SELECT name, type FROM pragma_table_info(?)", {table})) {
    // This comparison is case-sensitive, unlike SQLite's own lookup of column names: the list has
    // to spell a column as the schema does.
    if (row[0].text == column) return row[1].text;
  }
  return "";
}

TEST(CatalogueSchema, EveryListedColumnExistsWithItsKind) {
  const auto specs = ListedColumns();
  // Guards against a list that is missing or cut short, with which the loop below would find no
  // problems and pass.
  ASSERT_GT(specs.size(), 500u);
  // Keeps one open database per file name, so the many lines about the same file share a
  // connection.
  std::map<std::string, std::unique_ptr<CatalogueDb>> dbs;
  // Problems are gathered rather than asserted one by one, so a single run names every column that
  // is missing or has the wrong type.
  std::vector<std::string> problems;
  for (const auto& spec : specs) {
    // operator[] puts in a null pointer for a new name; the reference lets the next line fill that
    // same entry.
    auto& db = dbs[spec.db];
    if (!db) db = std::make_unique<CatalogueDb>(DataDir() / spec.db);
    std::string found;
    std::istringstream tables(spec.tables);
    std::string table;
    // Tries the names in turn and stops at the first table with the column: for "A|B" with the
    // column only in B, A gives "" and B its type. found is tested before getline, so no further
    // name is read after a hit, and only the first table's type is compared.
    while (found.empty() && std::getline(tables, table, '|'))
      found = ColumnType(*db, table, spec.column);
    if (found.empty()) {
      problems.push_back(spec.db + " " + spec.tables + "." + spec.column + " missing");
    } else if (found != DeclaredTypeOf(spec.kind)) {
      problems.push_back(spec.db + " " + spec.tables + "." + spec.column + " is " + found +
                         ", not " + spec.kind);
    }
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Jet compares text without case; the catalogue declares its text columns NOCASE.
TEST(CatalogueSchema, TextKeysMatchInAnyCase) {
  // A text column whose values are looked up as keys, with the database file and table that hold
  // it.
  struct Case {
    const char* db;
    const char* table;
    const char* column;
  };
  const Case cases[] = {
      {"ZephraDB.db", "Typdaten", "vtyp"},      {"ZephraDB.db", "Nenndaten", "Kennung"},
      {"ZephraDB.db", "Artikel", "LangID"},     {"ZephraDB.db", "Translations", "ID"},
      {"ZephraDB.db", "Kennlinien", "Kennung"}, {"TxtSDesc.db", "TexteKB", "Kennung"},
      {"TxtBS.db", "TextBausteine", "Kennung"}};
  for (const auto& c : cases) {
    CatalogueDb db(DataDir() / c.db);
    const std::string col = std::string("\"") + c.column + "\"";
    // GLOB picks a value with at least one ASCII letter. A key of digits alone would be the same
    // after flipping and would prove nothing; NOCASE folds only the ASCII letters.
    const auto rows = db.Query("SELECT " + col + " FROM " + c.table + " WHERE " + col +
                               " GLOB '*[a-zA-Z]*' LIMIT 1");
    // Stops here when no such value exists, since the next line reads the first row.
    ASSERT_FALSE(rows.empty()) << c.table;
    std::string flipped = rows[0][0].text;
    // Turns "PLG 400-EC" into "plg 400-ec": lower case goes up, the rest goes through tolower,
    // which leaves digits, blanks and signs as they are.
    for (char& ch : flipped)
      ch = std::islower(static_cast<unsigned char>(ch)) ? std::toupper(ch) : std::tolower(ch);
    // The bound value brings no collation of its own, so the comparison takes that of the column;
    // without NOCASE there the count would normally be 0. More than one row may share the key,
    // hence at least 1.
    EXPECT_GE(db.Number("SELECT COUNT(*) FROM " + std::string(c.table) + " WHERE " + col + " = ?",
                        {flipped}),
              1)
        << c.table << "." << c.column << " " << flipped;
  }
}

// Jet stores true as -1, whereas this catalogue has to hold 1. Tables and columns are taken from
// the schema, so a new BOOLEAN column is covered without a change here.
TEST(CatalogueSchema, BooleansAreStoredAsOneOrZero) {
  CatalogueDb db(DataDir() / "ZephraDB.db");
  for (const auto& t : db.Query("SELECT name FROM sqlite_master WHERE type='table'")) {
    // Compares the declared type as spelled, the same BOOLEAN that DeclaredTypeOf expects for the
    // kind "bool".
    for (const auto& c :
         db.Query("SELECT name FROM pragma_table_info(?) WHERE type='BOOLEAN'", {t[0].text})) {
      const std::string col = "\"" + c[0].text + "\"";
      // NULL is allowed and left out of the count; other values, -1 and 2 among them, are counted
      // as wrong.
      EXPECT_EQ(db.Number("SELECT COUNT(*) FROM \"" + t[0].text + "\" WHERE " + col +
                          " IS NOT NULL AND " + col + " NOT IN (0, 1)"),
                0)
          << t[0].text << "." << c[0].text;
    }
  }
}

// Statements of the program's readers with unqualified column names in joins: SQLite
// rejects a name that more than one joined table has, so these pin where each column lives.
TEST(CatalogueSchema, ReadersJoinsResolveTheirColumnNames) {
  // The literals need not match a row: 'x' stands where a reader puts a key. MOTOR and Motor name
  // the same table, as SQLite ignores ASCII case in names, but the "ä" in Riemenlänge is not
  // folded and has to be spelled as in the schema.
  const char* statements[] = {
      "SELECT DISTINCT MainCat,SubCat,SerieID,SerieName,SortPos FROM (Typdaten INNER JOIN "
      "Nenndaten ON "
      "Typdaten.NomData = Nenndaten.Kennung) INNER JOIN Kategorien ON (Typdaten.Serie_ID = "
      "Kategorien.SerieID) AND "
      "(Typdaten.SubKategorie = Kategorien.SubCat) AND (Typdaten.MainKategorie = "
      "Kategorien.MainCat) "
      "WHERE Frequenz LIKE '%50%' AND (ERP_Status>=3 OR ERP_Status=0) AND EX_Ventilator=0 AND "
      "archiviert=0 "
      "ORDER BY MainCat,SubCat,SortPos",
      "SELECT Typdaten.*, Nenndaten.*, Kategorien.*, Platzbedarf.* FROM ((Typdaten INNER JOIN "
      "Nenndaten ON "
      "Typdaten.NomData = Nenndaten.Kennung) INNER JOIN Kategorien ON (Typdaten.Serie_ID = "
      "Kategorien.SerieID) AND "
      "(Typdaten.SubKategorie = Kategorien.SubCat) AND (Typdaten.MainKategorie = "
      "Kategorien.MainCat)) INNER JOIN "
      "Platzbedarf ON Typdaten.vtyp = Platzbedarf.vtyp WHERE Motortyp='EC' AND MotorID=0 AND "
      "Phase='3' AND "
      "((ERP_grade_n >=40) OR (ERP_grade_n=0) OR (ERP_grade_n IS NULL)) AND SuchSpg LIKE '%400%' "
      "AND "
      "vTypAnzeige LIKE '%EC%' AND maxPressure>=100 AND maxAirflow>=500 ORDER BY Typdaten.vtyp",
      "SELECT Typdaten.* FROM Typdaten LEFT JOIN Kategorien ON (Typdaten.Serie_ID = "
      "Kategorien.SerieID) AND "
      "(Typdaten.SubKategorie = Kategorien.SubCat) AND (Typdaten.MainKategorie = "
      "Kategorien.MainCat) WHERE "
      "Typdaten.MainKategorie=1 ORDER BY MainKategorie, SubKategorie, SortPos, EX_Ventilator DESC, "
      "archiviert, "
      "Spg_Variante, Typanzeige",
      "SELECT Kennlinien.*, KennlinienPkte.* FROM Kennlinien INNER JOIN KennlinienPkte ON "
      "(Kennlinien.ID = "
      "KennlinienPkte.ID) AND (Kennlinien.Kennung = KennlinienPkte.Kennung) WHERE "
      "Kennlinien.Kennung='x' AND "
      "FestSpg=0 AND (cTyp=2 OR cTyp=3) ORDER BY FestSpg DESC, Kennlinien.ID, Pos ASC",
      "SELECT DL_Kennlinie.*, DL_KennlinienPkte.* FROM DL_Kennlinie INNER JOIN DL_KennlinienPkte "
      "ON "
      "DL_Kennlinie.Kennung = DL_KennlinienPkte.Kennung WHERE DL_Kennlinie.Kennung='x' ORDER BY "
      "Pos ASC",
      "SELECT Schalldaten.*, Schallpunkte.* FROM Schalldaten INNER JOIN Schallpunkte ON "
      "Schalldaten.Kennung = "
      "Schallpunkte.Kennung WHERE Schalldaten.Kennung='x' ORDER BY Point_ID",
      "SELECT Def_Bereiche.*, Def_BereichePkte.* FROM Def_Bereiche INNER JOIN Def_BereichePkte ON "
      "(Def_Bereiche.FieldNo = Def_BereichePkte.FNo) AND (Def_Bereiche.Kennung = "
      "Def_BereichePkte.FKennung) WHERE "
      "Kennung='x' ORDER BY FieldNo, FieldLvl, PointID",
      "SELECT Varianten.*, MOTOR.* FROM Varianten INNER JOIN MOTOR ON (Varianten.MotFreq = "
      "MOTOR.Frequenz) AND "
      "(Varianten.MotPol = MOTOR.Polzahl) AND (Varianten.MotPow = MOTOR.NennLeistung) AND "
      "(Varianten.MotBG = "
      "MOTOR.Baugroesse) AND (Varianten.MotBF = MOTOR.Bauform) AND (Varianten.MotHst = "
      "MOTOR.Herst_Kennung) WHERE "
      "vtyp='x' AND Varianten.Frequenz='50Hz' AND MotHst=1 ORDER By MotPow DESC",
      "SELECT Motor_Kennungen.*, Motor.*, Artikel.* FROM (MOTOR INNER JOIN Motor_Kennungen ON "
      "MOTOR.Herst_Kennung = "
      "Motor_Kennungen.Herst_Kennung) LEFT JOIN Artikel ON MOTOR.ArtNr = Artikel.Artikelnummer "
      "WHERE Baugroesse "
      "LIKE '%' AND Motor_Kennungen.Frequenz=50 AND Motor_Kennungen.Herst_Kennung=1 AND "
      "PowerUnit=0 AND EX_Motor=0",
      "SELECT Zubehoer.*, ZubDoku.*, Artikel.* FROM (Zubehoer INNER JOIN Artikel ON "
      "Zubehoer.AccArtNr = "
      "Artikel.Artikelnummer) INNER JOIN ZubDoku ON Artikel.Artikelnummer = ZubDoku.ArtNo WHERE "
      "AccID='x' ORDER BY "
      "SortPos",
      "SELECT Ventilatoren.*, ZubDoku.*, Artikel.* FROM (Ventilatoren INNER JOIN Artikel ON "
      "Ventilatoren.VentArtNr = "
      "Artikel.Artikelnummer) INNER JOIN ZubDoku ON Artikel.Artikelnummer = ZubDoku.ArtNo WHERE "
      "VentID='x' ORDER BY "
      "SortPos",
      "SELECT TLS_TechData.*, Varianten.*, Typdaten.*, Kategorien.* FROM (TLS_TechData INNER JOIN "
      "(Typdaten INNER "
      "JOIN Varianten ON (Typdaten.vtyp = Varianten.vtyp) AND (Typdaten.Frequenz = "
      "Varianten.Frequenz)) ON "
      "TLS_TechData.Typ = Varianten.TLSType) INNER JOIN Kategorien ON (Typdaten.Serie_ID = "
      "Kategorien.SerieID) AND "
      "(Typdaten.SubKategorie = Kategorien.SubCat) AND (Typdaten.MainKategorie = "
      "Kategorien.MainCat) WHERE "
      "DataType=0 AND Motortyp='EC' AND Horizontal<>0 AND max_Length>=1000 AND "
      "max_MountingHeight>=2000 AND "
      "Location LIKE '%GUE%' AND Application LIKE '%STD%' ORDER BY Variante, Typ, max_Length",
      "SELECT RT_Scheiben.*, RT_Buchse.* FROM RT_Buchse INNER JOIN RT_Scheiben ON "
      "RT_Buchse.Bezeichnung = "
      "RT_Scheiben.Buchse WHERE Welle=38 AND Anzahl>=1 AND Anzahl<=3 AND Riementyp='SPA' ORDER BY "
      "Riementyp, Anzahl, "
      "Wirkdurchmesser",
      "SELECT RT_Nennleistung.*, RT_Zuschlag.* FROM RT_Nennleistung INNER JOIN RT_Zuschlag ON "
      "(RT_Nennleistung.nk = "
      "RT_Zuschlag.Drehzahl) AND (RT_Nennleistung.Riementyp = RT_Zuschlag.Riementyp) WHERE "
      "RT_Nennleistung.Riementyp='SPA' AND dwk=125 ORDER BY nk",
      "SELECT RT_VentilatorDaten.*, RT_Lagerberechnung.* FROM RT_VentilatorDaten INNER JOIN "
      "RT_Lagerberechnung ON "
      "RT_VentilatorDaten.Ventilatortyp = RT_Lagerberechnung.vTyp WHERE Ventilatortyp='x' AND "
      "Bauform='LG90' AND "
      "MotorBG='132'",
      "SELECT * FROM RT_Riemen WHERE Riementyp='SPZ' ORDER BY Riemenlänge",
  };
  // All statements run on this one file, so every table they join has to be in it.
  CatalogueDb db(DataDir() / "ZephraDB.db");
  // Only an exception counts as a failure; the rows are ignored and an empty result passes. EXPECT
  // lets the remaining statements run after one fails, and the message shows the SQL concerned.
  for (const char* sql : statements) EXPECT_NO_THROW(db.Query(sql)) << sql;
}

}  // namespace
}  // namespace zephra::test
