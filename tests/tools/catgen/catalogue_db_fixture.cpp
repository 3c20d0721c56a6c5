/*
 * Opens one SQLite database read-only and turns query results into plain rows of cells, so that
 * tests never handle statements themselves. Query prepares, binds, steps and finalizes within one
 * call, and Number reduces its result to the first cell.
 */
#include "tests/tools/catgen/catalogue_db_fixture.h"

#include <stdexcept>

#include "tests/support/sample_catalogue.h"

namespace zephra::test {

CatalogueDb::CatalogueDb(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    throw std::runtime_error("cannot open " + file.string());
  }
}

CatalogueDb::~CatalogueDb() { sqlite3_close_v2(db_); }

std::vector<Row> CatalogueDb::Query(const std::string& sql,
                                    const std::vector<std::string>& params) const {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
  }
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, so params[0] fills the first placeholder.
    sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  std::vector<Row> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    Row row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      Cell cell;
      cell.isNull = sqlite3_column_type(stmt, c) == SQLITE_NULL;
      // A NULL cell keeps its defaults, empty text and 0, so only isNull tells it from a stored
      // empty string.
      if (!cell.isNull) {
        const auto* t = sqlite3_column_text(stmt, c);
        cell.text = t ? reinterpret_cast<const char*>(t) : "";
        cell.number = sqlite3_column_double(stmt, c);
      }
      row.push_back(cell);
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rows;
}

double CatalogueDb::Number(const std::string& sql, const std::vector<std::string>& params) const {
  const auto rows = Query(sql, params);
  // No row gives 0, and so does a NULL in the first cell.
  return rows.empty() || rows[0].empty() ? 0.0 : rows[0][0].number;
}

std::filesystem::path DataDir() { return SampleCatalogueFolder(); }

}  // namespace zephra::test
