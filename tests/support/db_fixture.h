#pragma once

#include <filesystem>
#include <string>

#include "base/db/connection_owner.h"
#include "base/run_mode.h"
#include "tests/support/files_fixture.h"

namespace zephra::test {

// Makes an SQLite file from an SQL script (through SQLite itself, not the code
// under test).
void CreateSQLiteFile(const std::filesystem::path& file, const std::string& script);

// The first column of the first row of a statement on a file, as SQLite's quote()
// gives it ('text', 12, 1.5, NULL, X'0102'); empty when there is no row.
std::string RawValue(const std::filesystem::path& file, const std::string& sql);

// The bytes of a database of the sample catalogue's data folder (its name: "ZephraDB.db",
// "LangStr.db", ...) after `script` ran on a copy of it.
std::string SampleDatabaseBytes(const std::string& name, const std::string& script = "");
// The bytes of a database after `script` ran on it.
std::string DatabaseBytesAfter(const std::string& bytes, const std::string& script);
// The bytes of a database with its last page zeroed (the page size read from its header).
std::string WithLastPageZeroed(std::string bytes);
// The bytes of a database put into write-ahead-log mode (nothing left in a log).
std::string InWriteAheadLogMode(const std::string& bytes);
// A whole database of one table ("Version", one row) as bytes.
std::string OneTableDatabaseBytes();
// Runs `script` on the database `file` in a transaction of a process that is killed before
// it commits, after the change was written into the file (its page cache held one page):
// its rollback journal is left beside the file, for the next writer to roll back.
void LeaveUnfinishedChange(const std::filesystem::path& file, const std::string& script);

// Sets the run mode for one scope.
class RunModeScope {
 public:
  explicit RunModeScope(TRunMode mode) : saved_(GetRunMode()) { SetRunMode(mode); }
  ~RunModeScope() { SetRunMode(saved_); }

 private:
  TRunMode saved_;
};

// A database made from a script in a temporary folder, and a connection component
// opened on it with the Access provider name ("<stem>.mdb" reads "<stem>.db").
class DBFixture {
 public:
  explicit DBFixture(const std::string& script, TDBmode mode = TDBmode::dbmReadWrite);

  TQmADOCom& Com() { return com_; }
  const TempFolder& Folder() const { return folder_; }
  std::filesystem::path File() const { return folder_.Path() / "Test.db"; }
  // A new query of the component, opened on sql.
  TQmADOQuery* Open(const std::string& sql);
  std::string Raw(const std::string& sql) const { return RawValue(File(), sql); }

 private:
  TempFolder folder_;
  TQmADOCom com_;
};

}  // namespace zephra::test
