#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zephra::test {

// One value of a result row: the text form and, for numbers, the number.
struct Cell {
  std::string text;
  double number = 0;
  bool isNull = true;
};
using Row = std::vector<Cell>;

// A read-only connection to one database of the generated catalogue.
class CatalogueDb {
 public:
  explicit CatalogueDb(const std::filesystem::path& file);
  ~CatalogueDb();
  CatalogueDb(const CatalogueDb&) = delete;
  CatalogueDb& operator=(const CatalogueDb&) = delete;

  // Runs a statement with bound text parameters and returns all rows.
  std::vector<Row> Query(const std::string& sql, const std::vector<std::string>& params = {}) const;
  double Number(const std::string& sql, const std::vector<std::string>& params = {}) const;
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// The data folder of the build, where the default catalogue is generated (the support
// library's sample-catalogue folder; throws when the catalogue is missing).
std::filesystem::path DataDir();

}  // namespace zephra::test
