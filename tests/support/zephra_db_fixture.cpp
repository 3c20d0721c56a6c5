/*
 * Builds a throwaway SQLite database in a uniquely named temporary folder by running the caller's
 * script, and deletes the folder with the object.
 */
#include "tests/support/zephra_db_fixture.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace zephra {

TTestCatalogue::TTestCatalogue(const std::string& script) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zephra-cat-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern + "/";
  sqlite3* db = nullptr;
  if (sqlite3_open((folder_ + "ZephraDB.db").c_str(), &db) != SQLITE_OK)
    throw std::runtime_error("cannot create the test catalogue");
  char* error = nullptr;
  const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases the buffer it comes from.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("test catalogue script: " + message);
}

TTestCatalogue::~TTestCatalogue() {
  std::error_code ec;
  // The overload with an error code reports failure without a filesystem exception, which must not
  // leave a destructor.
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace zephra
