#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/catgen/sqlite_db.h"

namespace zephra::catgen {

// Column kinds of the catalogue. In SQLite: int INTEGER, float REAL, text and memo
// TEXT COLLATE NOCASE, bool BOOLEAN (1/0), date TEXT (ISO), blob BLOB.
enum class ColType { Int, Float, Text, Memo, Bool, Date, Blob };

struct Column {
  std::string name;
  ColType type;
};

struct TableDef {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::string> indexes;  // columns that get an index (join and lookup keys)
};

// Declared SQLite type of a column kind.
std::string SqlType(ColType type);

// CREATE TABLE and CREATE INDEX statements of one table.
void CreateTable(SqliteDb& db, const TableDef& table);

// The languages and price columns that shape the variable tables.
struct Language {
  int lcid;
  std::string shortCut;  // name of its column in every text table
  std::string name;
  bool released;
};
struct Currency {
  int id;
  std::string code;
  std::string name;
  bool released;
  std::string symbol;
  std::string dbColumn;  // price column of table Artikel
  double calcFact;
};

// Tables of each database file.
std::vector<TableDef> MainCatalogueTables(const std::vector<Language>& langs,
                                          const std::vector<Currency>& currencies);
TableDef TranslationsTable(const std::vector<Language>& langs);
TableDef HistoryTable();
// Block-layout text table (TexteA, TexteB, TexteKB, TexteH).
TableDef BlockTextTable(const std::string& name, const std::vector<Language>& langs);
TableDef TextBausteineTable(const std::vector<Language>& langs);
TableDef ProductInfosTable();
// `legacy` gives the older layout with PicPos_<de> in place of PicTop/PicLeft.
TableDef PicContainerTable(bool legacy);

// Inserts rows into one table; values are given by column name, the rest stay NULL.
class RowWriter {
 public:
  RowWriter(SqliteDb& db, const TableDef& table);
  void Add(std::initializer_list<std::pair<const char*, Value>> values);
  void Add(const std::vector<std::pair<std::string, Value>>& values);

 private:
  int IndexOf(const std::string& column) const;
  const TableDef& table_;
  std::map<std::string, int> index_;
  SqliteStatement insert_;
};

}  // namespace zephra::catgen
