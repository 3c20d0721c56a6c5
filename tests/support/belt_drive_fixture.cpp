/*
 * Supplies belt-drive data for tests in two ways: a small set of tables made by hand, and rated
 * points read from a catalogue by query. The hand-made tables can be used in memory or written to
 * a fresh SQLite file, where a small wrapper owns the connection and turns SQL errors into
 * exceptions. Rows are inserted by position, so the column order of the schema and the order of
 * the values must change together. Two setters fill a TBeltDrive with inputs that suit one source
 * or the other, both with design "LG90" and the same tolerances.
 */
#include "tests/support/belt_drive_fixture.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <variant>
#include <vector>

#include "base/db/reconnecting_query.h"

namespace zephra::test {

// The tables refer to one another by value: the fan type, the shaft diameters and the bush names
// must agree across them, and with SetHandWorkedInputs, or a lookup finds no row.
TBeltDriveTables HandWorkedTables() {
  TBeltDriveTables t;
  // Both rows share fan type and frame and differ in the design, so a lookup that ignored the
  // design could take 450 where "LG90" has 500.
  t.VentilatorDaten = {{"RZX 400", "LG270", "132S", 450, 30}, {"RZX 400", "LG90", "132S", 500, 30}};
  t.Lagerberechnung = {{"RZX 400", 40, 8, 300, 10000, 80, 60}};
  // The first pulley fits the 38 mm motor shaft, the others the 30 mm fan shaft. From 1450 rpm on
  // 125 mm down to 1000 rpm the diameters' ratio asks for about 181 mm: 180 mm gives some 1007
  // rpm, inside the 4 % tolerance, while 160 mm gives 1133 and 200 mm gives 906.
  t.Scheiben = {
      {38, "SPA", 2, 125, "1610-38", "SPA125-2", 2.1},
      {30, "SPA", 2, 125, "1610-30", "SPA125-2F", 2.1},
      {30, "SPA", 2, 160, "1610-30", "SPA160-2", 2.8},
      {30, "SPA", 2, 180, "2012-30", "SPA180-2", 3.4},
      {30, "SPA", 2, 200, "2012-30", "SPA200-2", 4.0},
      {30, "SPA", 2, 225, "2012-30", "SPA225-2", 4.6},
  };
  // Holds one row for each bush named by the pulleys above; a pulley with a new bush needs its row
  // here too.
  t.Buchse = {{"1610-38", "TB1610-38"}, {"1610-30", "TB1610-30"}, {"2012-30", "TB2012-30"}};
  t.Riemen = {{"SPA", 1400, "SPA1400"},
              {"SPA", 1450, "SPA1450"},
              {"SPA", 1482, "SPA1482"},
              {"SPA", 1500, "SPA1500"},
              {"SPA", 1532, "SPA1532"}};
  // The motor speed of 1450 rpm lies between the rows for 1400 and 1500, so no row matches it
  // exactly. The same speeds are used in the next table.
  t.Nennleistung = {{"SPA", 125, 950, 2.07}, {"SPA", 125, 1400, 2.80}, {"SPA", 125, 1500, 2.98}};
  t.Zuschlag = {{"SPA", 950, 0.0, 0.07, 0.14, 0.17},
                {"SPA", 1400, 0.0, 0.10, 0.20, 0.25},
                {"SPA", 1500, 0.0, 0.11, 0.22, 0.27}};
  t.Winkelfaktor = {{0.0, 1.00}, {0.1, 0.99}, {0.2, 0.97}, {0.5, 0.93}, {1.0, 0.86}};
  // The two lengths enclose all belts listed above, which run from 1400 to 1532.
  t.Laengenfaktor = {{"SPA", 1400, 0.95}, {"SPA", 1600, 0.97}};
  // Gives the order of the values in the rows below: for "SPA", the second name, the row of 100
  // holds 2.6.
  t.DeflectionColumns = {"SPZ", "SPA", "SPB"};
  t.Eindruecktiefe = {{100, {3.0, 2.6, 2.2}}, {300, {2.0, 1.8, 1.6}}, {600, {1.4, 1.3, 1.2}}};
  return t;
}

// The texts and the motor shaft are keys into HandWorkedTables and must be changed there as well.
// With 4 % each way, a fan speed of 1000 rpm allows 960 to 1040.
void SetHandWorkedInputs(TBeltDrive& drive) {
  drive.FanType = "RZX 400";
  drive.Design = "LG90";
  drive.MotorSize = "132S";
  drive.PShaftFan = 4.0;
  drive.MotShaft = 38;
  drive.PNomMot = 5.5;
  drive.nNomMot = 1450;
  drive.nFan = 1000;
  drive.posTol = 4;
  drive.negTol = 4;
}

}  // namespace zephra::test

namespace zephra::test {

namespace {

using Value = std::variant<std::string, int, double>;

// Owns one SQLite connection for the time a fixture file is written. Errors leave as exceptions,
// so a test stops at the failed statement instead of running on a half-filled file.
class FixtureDb {
 public:
  explicit FixtureDb(const std::string& path) {
    // An old file is deleted first, since the CREATE TABLE statements would fail on tables left by
    // an earlier run. A missing file is no error for remove.
    std::filesystem::remove(path);
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(path);
  }
  ~FixtureDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      // The message is copied before SQLite's buffer is freed; without a message the SQL text
      // itself goes into the exception.
      const std::string message = error ? error : sql;
      sqlite3_free(error);
      throw std::runtime_error(message);
    }
  }
  // Binds the values by position to a statement built for their number: three values give "VALUES
  // (?,?,?)". There must be as many values as the table has columns, in the same order, or the
  // statement does not prepare and the insert ends in the exception below.
  void Insert(const std::string& table, const std::vector<Value>& values) {
    std::string sql = "INSERT INTO " + table + " VALUES (";
    for (size_t i = 0; i < values.size(); ++i) sql += i ? ",?" : "?";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, (sql + ")").c_str(), -1, &statement, nullptr);
    for (size_t i = 0; i < values.size(); ++i) {
      // SQLite counts parameters from 1, the vector from 0.
      const int index = static_cast<int>(i) + 1;
      if (const auto* text = std::get_if<std::string>(&values[i])) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how
        // long the string lives.
        sqlite3_bind_text(statement, index, text->c_str(), -1, SQLITE_TRANSIENT);
      } else if (const auto* number = std::get_if<int>(&values[i])) {
        sqlite3_bind_int(statement, index, *number);
      } else {
        sqlite3_bind_double(statement, index, std::get<double>(values[i]));
      }
    }
    const int rc = sqlite3_step(statement);
    // Finalized before the result is checked, so that the statement is released on the failing
    // path too and the destructor can close the connection.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) throw std::runtime_error("insert into " + table);
  }

 private:
  sqlite3* db_ = nullptr;
};

// The deflection table is missing here because its columns depend on the data. Column names matter
// to readers of the file, not to Insert, which goes by order alone.
constexpr const char* kSchema =
    "CREATE TABLE RT_VentilatorDaten (Ventilatortyp TEXT COLLATE NOCASE, Bauform TEXT COLLATE "
    "NOCASE, MotorBG TEXT COLLATE NOCASE, Achsabstand INTEGER, DVentiWelle INTEGER);"
    "CREATE TABLE RT_Lagerberechnung (vTyp TEXT COLLATE NOCASE, GLaufrad REAL, GVentiWelle REAL,"
    " Lagerabstand REAL, dynTragzahl INTEGER, Scheibenabstand REAL, Alpha REAL);"
    "CREATE TABLE RT_Scheiben (Welle INTEGER, Riementyp TEXT COLLATE NOCASE, Anzahl INTEGER,"
    " Wirkdurchmesser INTEGER, Buchse TEXT COLLATE NOCASE, Artikelnummer TEXT, Gewicht REAL);"
    "CREATE TABLE RT_Buchse (Bezeichnung TEXT COLLATE NOCASE, Artikelnummer TEXT);"
    "CREATE TABLE RT_Riemen (Riementyp TEXT COLLATE NOCASE, Riemenlänge INTEGER,"
    " Artikelnummer TEXT);"
    "CREATE TABLE RT_Nennleistung (Riementyp TEXT COLLATE NOCASE, dwk INTEGER, nk INTEGER,"
    " PN REAL);"
    "CREATE TABLE RT_Zuschlag (Riementyp TEXT COLLATE NOCASE, Drehzahl INTEGER, Zuschlag105 REAL,"
    " Zuschlag126 REAL, Zuschlag157 REAL, ZuschlagMAX REAL);"
    "CREATE TABLE RT_Winkelfaktor (Wnk REAL, C1 REAL);"
    "CREATE TABLE RT_Laengenfaktor (Riementyp TEXT COLLATE NOCASE, Wirklaenge INTEGER, c3 REAL);";

// Makes the columns from the data: SPZ, SPA and SPB give "E REAL, SPZ REAL, SPA REAL, SPB REAL".
// Every row must carry as many values as there are names, as E and the values fill the columns
// from left to right.
void WriteDeflectionTable(FixtureDb& db, const TBeltDriveTables& t) {
  std::string columns = "E REAL";
  for (const std::string& column : t.DeflectionColumns) columns += ", " + column + " REAL";
  db.Exec("CREATE TABLE RT_Eindruecktiefe (" + columns + ")");
  for (const TRTDeflectionRow& row : t.Eindruecktiefe) {
    std::vector<Value> values{row.E};
    for (double value : row.Values) values.emplace_back(value);
    db.Insert("RT_Eindruecktiefe", values);
  }
}

}  // namespace

void WriteBeltDriveTables(const std::string& path, const TBeltDriveTables& t) {
  FixtureDb db(path);
  db.Exec(kSchema);
  // One transaction around all rows spares a commit for every insert. If an insert throws, the
  // connection closes without COMMIT and the rows are rolled back, while the tables of kSchema
  // stay, having been created before.
  db.Exec("BEGIN");
  for (const auto& r : t.VentilatorDaten) {
    db.Insert("RT_VentilatorDaten",
              {r.Ventilatortyp, r.Bauform, r.MotorBG, r.Achsabstand, r.DVentiWelle});
  }
  for (const auto& r : t.Lagerberechnung) {
    db.Insert("RT_Lagerberechnung", {r.vTyp, r.GLaufrad, r.GVentiWelle, r.Lagerabstand,
                                     r.dynTragzahl, r.Scheibenabstand, r.Alpha});
  }
  for (const auto& r : t.Scheiben) {
    db.Insert("RT_Scheiben", {r.Welle, r.Riementyp, r.Anzahl, r.Wirkdurchmesser, r.Buchse,
                              r.Artikelnummer, r.Gewicht});
  }
  for (const auto& r : t.Buchse) db.Insert("RT_Buchse", {r.Bezeichnung, r.Artikelnummer});
  for (const auto& r : t.Riemen)
    db.Insert("RT_Riemen", {r.Riementyp, r.Riemenlaenge, r.Artikelnummer});
  for (const auto& r : t.Nennleistung)
    db.Insert("RT_Nennleistung", {r.Riementyp, r.dwk, r.nk, r.PN});
  for (const auto& r : t.Zuschlag) {
    db.Insert("RT_Zuschlag", {r.Riementyp, r.Drehzahl, r.Zuschlag105, r.Zuschlag126, r.Zuschlag157,
                              r.ZuschlagMAX});
  }
  for (const auto& r : t.Winkelfaktor) db.Insert("RT_Winkelfaktor", {r.Wnk, r.C1});
  for (const auto& r : t.Laengenfaktor)
    db.Insert("RT_Laengenfaktor", {r.Riementyp, r.Wirklaenge, r.c3});
  WriteDeflectionTable(db, t);
  db.Exec("COMMIT");
}

}  // namespace zephra::test

namespace zephra::test {

// Finds the motor of a variant by maker, frame, poles and power together. The joins are inner
// ones, so a variant without a matching motor drops out, and one that matches several motor rows
// appears once for each. An empty result gives an empty vector.
std::vector<RatedDrive> BeltDrivenRatedPoints(TQmADOQuery& q) {
  q.SetSQL(
      "SELECT Typdaten.vTyp AS FanType, Nenndaten.NennLeist1 AS ShaftPower,"
      " Nenndaten.NennDreh1 AS FanSpeed, Varianten.MotBG AS Frame, Varianten.MotPol AS Poles,"
      " MOTOR.NennLeistung AS MotorPower, MOTOR.NennDrehzahl AS MotorSpeed,"
      " MOTOR.Wellendurchmesser AS MotorShaft"
      " FROM ((Typdaten INNER JOIN Nenndaten ON Nenndaten.Kennung = Typdaten.NomData)"
      " INNER JOIN Varianten ON Varianten.vtyp = Typdaten.vTyp"
      " AND Varianten.Frequenz = Typdaten.Frequenz)"
      " INNER JOIN MOTOR ON MOTOR.Herst_Kennung = Varianten.MotHst"
      " AND MOTOR.Baugroesse = Varianten.MotBG AND MOTOR.Polzahl = Varianten.MotPol"
      " AND MOTOR.NennLeistung = Varianten.MotPow"
      " WHERE Typdaten.Riementrieb <> 0 ORDER BY Typdaten.vTyp, Varianten.Pos");
  q.Open();
  std::vector<RatedDrive> drives;
  for (q.First(); !q.Eof(); q.Next()) {
    // Speeds and shaft diameter are rounded to the nearest whole number; a plain cast would turn
    // 1449.6 into 1449 instead of 1450. The order must follow the fields of RatedDrive, as they
    // are filled by position.
    drives.push_back(
        {q.AsString("FanType"), q.AsString("Frame"), q.AsString("Poles"), q.AsDouble("MotorPower"),
         static_cast<int>(std::lround(q.AsDouble("MotorSpeed"))),
         static_cast<int>(std::lround(q.AsDouble("MotorShaft"))), q.AsDouble("ShaftPower"),
         static_cast<int>(std::lround(q.AsDouble("FanSpeed")))});
  }
  q.Close();
  return drives;
}

// The pole count of the rated point is not handed on; the motor is described by frame, power,
// speed and shaft.
void SetRatedDriveInputs(TBeltDrive& drive, const RatedDrive& d) {
  drive.FanType = d.fanType;
  drive.Design = "LG90";
  drive.MotorSize = d.frame;
  drive.PShaftFan = d.shaftPower;
  drive.nFan = d.fanSpeed;
  drive.PNomMot = d.motorPower;
  drive.nNomMot = d.motorSpeed;
  drive.MotShaft = d.motorShaft;
  drive.posTol = 4;
  drive.negTol = 4;
}

}  // namespace zephra::test
