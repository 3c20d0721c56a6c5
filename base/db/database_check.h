#pragma once

// The one check of a local database file: the program's start makes it on every database
// it opens (the catalogue, the language database, the history and the text databases),
// the selection library on its catalogue before a command
// reads it, and whatever installs a database file (a database package, the seeding of a
// user's data folder) on the new file before it takes the old one's place. A file passes
// when it is a whole SQLite database in rollback mode holding every table its readers
// read, each page of it readable.

#include <string>
#include <vector>

#include "base/db/sqlite_connection.h"

namespace zephra {

// A local database file by its name, with the tables that the program, the engine and
// the selection library read from it.
struct TDatabaseKind {
  const char* File;  // "ZephraDB.db"
  std::vector<const char*> Tables;
};

// Every kind: the catalogue, the language database, the history and the five text
// databases.
const std::vector<TDatabaseKind>& DatabaseKinds();
// The kind of the database file named `fileName` (its name alone, spelt exactly); null for
// a file of no kind.
const TDatabaseKind* DatabaseKindOf(const std::string& fileName);
// The catalogue's kind ("ZephraDB.db").
const TDatabaseKind& CatalogueKind();

// What keeps the database `path` from being read as it stands by a reader that writes
// nothing: SqliteFileDamage, then what keeps it from rollback mode: a write-ahead log or
// its index beside it ("-wal", "-shm": kWhyWriteAheadLog, naming that file), a header that
// keeps it in write-ahead-log mode (kWhyWriteAheadLogMode), or a rollback journal beside
// it that an unfinished change left (kWhyUnfinishedChange, naming the journal; SQLite
// would roll it back, writing the database). Reads the header and opens the database for
// reading only: cheap enough for every read.
TDatabaseFileFault RollbackModeFault(const std::string& path);

// The one check: RollbackModeFault, then, for the database as `kind`, the first table of
// the kind it lacks (kWhyLacksTable, Detail the table), then what reading every page finds
// (SQLite's quick check: "it is damaged"). Nothing is written or made beside the file. It
// reads the whole file: for a start, an install or a file not checked in this state yet,
// not for every read.
TDatabaseFileFault UsableDatabaseFault(const std::string& path, const TDatabaseKind& kind);

// UsableDatabaseFault of the database `path` as the kind its file name names
// (DatabaseKindOf) when something stands there (PathExists); none when nothing does, and
// for a file of no kind. The start checks each database it opens so.
TDatabaseFileFault StandingDatabaseFault(const std::string& path);

// Rolls back the change that a writer killed on the way left in the rollback journal
// beside the database `path` (one that RollbackModeFault names kWhyUnfinishedChange), as
// SQLite does when it opens the database for writing; nothing happens to a database
// without such a journal. True when no such journal is left afterwards.
bool RollBackUnfinishedChange(const std::string& path);

}  // namespace zephra
