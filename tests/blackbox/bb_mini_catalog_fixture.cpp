#include "blackbox/bb_mini_catalog_fixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

#include "base/db/database_check.h"

namespace zephra::test {

namespace {

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied before sqlite3_free releases the buffer that error points to.
    const std::string message = error != nullptr ? error : "sqlite error";
    sqlite3_free(error);
    throw std::runtime_error(message + " in " + sql);
  }
}

// Adds the quotes and nothing else, so the text must not contain an apostrophe.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

void TMiniCatalog::Write(const std::string& path) const {
  sqlite3* db = nullptr;
  // Creates the file when it is missing. The path should be new, since the first CREATE TABLE
  // statements fail on tables that exist.
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  Exec(db,
       "CREATE TABLE Version (Version TEXT, Datum TEXT, OrderPos INTEGER);"
       "CREATE TABLE Motor_Kennungen (DS_ID INTEGER, Herst_Kennung INTEGER, Hersteller TEXT,"
       " PowerUnit INTEGER, Frequenz REAL, Caption TEXT, Ex_Motor INTEGER, Freigabe INTEGER,"
       " StdMot INTEGER, OrderID INTEGER);"
       "CREATE TABLE Currency_Data (ID INTEGER, Code TEXT, Bezeichnung TEXT, Freigabe INTEGER,"
       " Symbol TEXT, DBColumn TEXT, CalcFact REAL);"
       "INSERT INTO Currency_Data VALUES (1, 'EUR', 'Euro', 1, 'EUR', 'Preis', 1);"
       "CREATE TABLE Artikel (Artikelnummer TEXT COLLATE NOCASE, Preis REAL);"
       "CREATE TABLE Releases (IDPos INTEGER, LangID INTEGER, Released INTEGER, LangName TEXT,"
       " ShortCut TEXT);"
       "INSERT INTO Releases VALUES (1, 1031, 1, 'Deutsch', 'DE'), (2, 1033, 1, 'English', 'EN');"
       "CREATE TABLE Translations (ID TEXT, DE TEXT, EN TEXT);");
  // the catalogue's other tables, empty, so that it passes the check a catalogue must pass
  for (const char* table : CatalogueKind().Tables)
    Exec(db, std::string("CREATE TABLE IF NOT EXISTS ") + table + " (Unused TEXT)");
  // A row needs three entries; the third goes in unquoted as the integer OrderPos.
  for (const auto& v : versions)
    Exec(db, "INSERT INTO Version VALUES (" + Quoted(v[0]) + "," + Quoted(v[1]) + "," + v[2] + ")");
  for (std::size_t i = 0; i < motors.size(); ++i) {
    const TMiniMotor& m = motors[i];
    // Used for both DS_ID and OrderID, so the motors keep the order of the vector: the second
    // default motor gets 2 in both columns.
    const std::string order = std::to_string(i + 1);
    Exec(db, "INSERT INTO Motor_Kennungen VALUES (" + order + "," + std::to_string(m.id) + "," +
                 Quoted(m.maker) + "," + std::to_string(m.powerUnit) + "," +
                 std::to_string(m.frequency) + ",'',0,1,1," + order + ")");
  }
  // Closed here so that the library later opens a finished file.
  sqlite3_close(db);
}

TScopedEnv::TScopedEnv(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    had_ = true;
    // Copied before setenv, which may invalidate the pointer from getenv. had_ keeps a variable
    // that was set but empty apart from one that was unset.
    old_ = old;
  }
  setenv(name, value, 1);
}

TScopedEnv::~TScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace zephra::test
