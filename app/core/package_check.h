#pragma once

// Database packages and picture archives before they replace anything: a package's
// database takes its old one's place only when it passes the check of database_check.h
// (UsableDatabaseFault), an archive only when it unpacks whole.

#include <string>

namespace zephra {

// Why a package or an archive was not used; none when it was (or may be).
struct TPackageFault {
  enum TKind {
    pkNone,
    pkUnreadable,     // it does not unpack (no zip archive, cut short, damaged, unsafe)
    pkNoDatabase,     // its first file is not the database it is named for
    pkDatabase,       // that database fails the check (Why, Detail: a kWhy... text of it)
    pkNoRegularFile,  // the package is a folder, a FIFO, a link...: left as it is
    pkLocal,          // what was read of it is good, but it could not be put in place here
                      // (Why: kWhyNoRoom, kWhyInTheWay or kWhyCannotWrite)
    pkNotFetched,     // a file of an update that could not be fetched as its list gives it
  };
  TKind Kind = pkNone;
  std::string File;      // the package or archive, as the user is told of it
  std::string Database;  // the database a package holds, "<stem>.db"
  std::string Why;       // pkDatabase, pkLocal: why, with "%1" for Detail
  std::string Detail;    // the table a database lacks, the file in the way or not written
  explicit operator bool() const { return Kind != pkNone; }
  // What is wrong with the package or archive itself (not with the place it goes to).
  bool Broken() const { return Kind == pkUnreadable || Kind == pkNoDatabase || Kind == pkDatabase; }
};

// Why a package could not be put in place here.
inline constexpr const char* kWhyNoRoom = "there is no room left on the disk";
inline constexpr const char* kWhyInTheWay = "%1 is in the way";
inline constexpr const char* kWhyCannotWrite = "%1 cannot be written";

// The pkLocal fault of the package `package` for the failed step's errno `error` on the
// file `file` (the one in the way, or not written).
TPackageFault LocalPackageFault(const std::string& package, int error, const std::string& file);

// Installs the database package `package` (a regular file, not a link) as the database
// `target` ("<folder>/<stem>.db", a database of DatabaseKinds()): its first file, which
// must be "<stem>.db", is unpacked into a staging file beside the target (TStagingFile)
// and checked as the target's kind (UsableDatabaseFault); only then does it take the
// target's place, and the package is deleted. Otherwise the fault (File: `package`), and
// the target, its side files and the package stay as they were: a target that is no
// regular file, a side file beside it ("-journal", "-wal", "-shm": the new database would
// be read with it) or a staging name in the way, and a full disk, are pkLocal.
TPackageFault InstallDatabasePackage(const std::string& package, const std::string& target);

// The fault of the database package `package` of the database "<stem>.db" as
// InstallDatabasePackage finds it, without installing anything: the database is unpacked
// into a staging file in `workFolder` and removed again.
TPackageFault DatabasePackageFault(const std::string& package, const std::string& stem,
                                   const std::string& workFolder);

// The fault of a picture archive that does not unpack whole with `password`
// (UnzipsWhole); none for one that does.
TPackageFault PictureArchiveFault(const std::string& archive, const std::string& password);

}  // namespace zephra
