#include "base/db/database_check.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/io/file_routines.h"

namespace zephra {

namespace {

// The catalogue's tables: every one that the engine, the program or the library reads.
const TDatabaseKind kCatalogueKind{"ZephraDB.db", {"AccAdd_Files",     "Add_Files",
                                                   "AIBN_Data",        "Artikel",
                                                   "CrossReference",   "Currency_Data",
                                                   "Def_Bereiche",     "Def_BereichePkte",
                                                   "DL_Kennlinie",     "DL_KennlinienPkte",
                                                   "DrawingData",      "ERP_States",
                                                   "ErP_Values",       "GridPos",
                                                   "Kategorien",       "Kennlinien",
                                                   "KennlinienPkte",   "MOTOR",
                                                   "Motor_HtDef",      "Motor_Kennungen",
                                                   "NCC_Values",       "Nenndaten",
                                                   "Platzbedarf",      "Releases",
                                                   "RT_Buchse",        "RT_Eindruecktiefe",
                                                   "RT_Laengenfaktor", "RT_Lagerberechnung",
                                                   "RT_Nennleistung",  "RT_Riemen",
                                                   "RT_Scheiben",      "RT_VentilatorDaten",
                                                   "RT_Winkelfaktor",  "RT_Zuschlag",
                                                   "Schalldaten",      "Schallpunkte",
                                                   "Symbole",          "TLS_Steps",
                                                   "TLS_TechData",     "Translations",
                                                   "Typdaten",         "Varianten",
                                                   "Ventilatoren",     "Version",
                                                   "vTypeArchiv",      "ZubDoku",
                                                   "Zubehoer"}};

// The file URI of `path` that opens it read-only as a file that does not change: nothing
// is made beside it (no journal, no write-ahead log, no lock).
std::string ImmutableUri(const std::string& path) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  std::string uri = "file:";
  for (const char c : error ? path : absolute) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::strchr("/._~-", c) != nullptr) {
      uri += c;
    } else {
      static const char* const kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[u >> 4];
      uri += kHex[u & 15];
    }
  }
  return uri + "?mode=ro&immutable=1";
}

// The name SQLite is given for `path`: a relative one must not be taken as a URI.
std::string PlainSqliteName(const std::string& path) {
  return (!path.empty() && path[0] != '/') ? "./" + path : path;
}

// Whether the header of the database `path` says it is kept in write-ahead-log mode (its
// read and write versions 2).
bool HeaderKeepsWriteAheadLog(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  unsigned char versions[2] = {};
  const bool read = ::pread(fd, versions, sizeof versions, 18) == sizeof versions;
  ::close(fd);
  return read && (versions[0] == 2 || versions[1] == 2);
}

// Whether SQLite, reading the database without writing, finds a rollback journal beside
// it that an unfinished change left and that it would have to roll back first (a journal
// a running writer holds is none). The database is opened read-only as it is.
bool LeftWithUnfinishedChange(const std::string& path) {
  // without a journal there is nothing to roll back, and SQLite need not be asked
  struct stat st {};
  if (::lstat(SideFilePath(path, "-journal").c_str(), &st) != 0) return false;
  SetUpSqlite();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(PlainSqliteName(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(db);
  return rc == SQLITE_READONLY_ROLLBACK;
}

bool StandsThere(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Closes an SQLite handle however the check ends.
struct TSqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using TSqliteHandle = std::unique_ptr<sqlite3, TSqliteCloser>;

// The first of `tables` that the open database holds neither as a table nor as a view
// (without regard to case, as SQLite names them); empty when it holds each. "?" when the
// schema cannot be read.
std::string FirstMissingTable(sqlite3* db, const std::vector<const char*>& tables) {
  sqlite3_stmt* find = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND "
                         "name = ?1 COLLATE NOCASE",
                         -1, &find, nullptr) != SQLITE_OK)
    return "?";
  std::string missing;
  for (const char* table : tables) {
    sqlite3_bind_text(find, 1, table, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(find);
    sqlite3_reset(find);
    if (rc == SQLITE_ROW) continue;
    missing = rc == SQLITE_DONE ? table : "?";
    break;
  }
  sqlite3_finalize(find);
  return missing;
}

// Whether every page of the open database reads (SQLite's quick check finds nothing).
bool ReadsWhole(sqlite3* db) {
  sqlite3_stmt* check = nullptr;
  bool whole = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
               sqlite3_step(check) == SQLITE_ROW;
  const auto* answer = whole ? sqlite3_column_text(check, 0) : nullptr;
  whole = answer != nullptr && std::strcmp(reinterpret_cast<const char*>(answer), "ok") == 0;
  sqlite3_finalize(check);
  return whole;
}

}  // namespace

const std::vector<TDatabaseKind>& DatabaseKinds() {
  static const std::vector<TDatabaseKind> kinds{
      kCatalogueKind,
      {"LangStr.db", {"Translations"}},
      {"History.db", {"History"}},
      {"TxtSDesc.db", {"TexteKB"}},
      {"TxtDesc.db", {"PicContainer", "ProductInfos", "TexteB"}},
      {"TxtTender.db", {"PicContainer", "TexteA"}},
      {"TxtNoti.db", {"TexteH"}},
      {"TxtBS.db", {"TextBausteine"}}};
  return kinds;
}

const TDatabaseKind* DatabaseKindOf(const std::string& fileName) {
  for (const TDatabaseKind& kind : DatabaseKinds())
    if (fileName == kind.File) return &kind;
  return nullptr;
}

const TDatabaseKind& CatalogueKind() { return DatabaseKinds().front(); }

TDatabaseFileFault RollbackModeFault(const std::string& path) {
  if (TDatabaseFileFault fault = SqliteFileDamage(path)) return fault;
  for (const char* ending : {"-wal", "-shm"}) {
    const std::string side = SideFilePath(path, ending);
    if (StandsThere(side)) return {side, kWhyWriteAheadLog};
  }
  if (HeaderKeepsWriteAheadLog(path)) return {path, kWhyWriteAheadLogMode};
  if (LeftWithUnfinishedChange(path)) return {SideFilePath(path, "-journal"), kWhyUnfinishedChange};
  return {};
}

TDatabaseFileFault UsableDatabaseFault(const std::string& path, const TDatabaseKind& kind) {
  if (TDatabaseFileFault fault = RollbackModeFault(path)) return fault;
  sqlite3* opened = nullptr;
  const int rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &opened,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  const TSqliteHandle db(opened);
  if (rc != SQLITE_OK) return {path, kWhyCannotOpen};
  const std::string missing = FirstMissingTable(db.get(), kind.Tables);
  // a schema that does not read is damage, as a page that does not
  if (missing == "?") return {path, kWhyDamaged};
  if (!missing.empty()) return {path, kWhyLacksTable, missing};
  if (!ReadsWhole(db.get())) return {path, kWhyDamaged};
  return {};
}

TDatabaseFileFault StandingDatabaseFault(const std::string& path) {
  const TDatabaseKind* kind = DatabaseKindOf(std::filesystem::path(path).filename().string());
  if (kind == nullptr || !PathExists(path)) return {};
  return UsableDatabaseFault(path, *kind);
}

bool RollBackUnfinishedChange(const std::string& path) {
  // (a database in write-ahead-log mode is not opened: SQLite would make its log beside it)
  if (RollbackModeFault(path).Why != kWhyUnfinishedChange) return true;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(PlainSqliteName(path).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
      SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(db);
  return !LeftWithUnfinishedChange(path);
}

}  // namespace zephra
