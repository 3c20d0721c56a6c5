#pragma once

// The check of a database package or a picture archive before it replaces anything: a
// package must hold its database whole, an archive must unpack whole.

#include <string>

namespace zephra {

// What makes a package or an archive unusable; none when it may be used.
struct TPackageFault {
  enum TKind {
    pkNone,
    pkUnreadable,  // it does not unpack (no zip archive, cut short, damaged, unsafe)
    pkNoDatabase,  // its first file is not the database it is named for
    pkDatabase,    // that database is there but cannot be read whole
  };
  TKind Kind = pkNone;
  std::string File;      // the package or archive, as the user is told of it
  std::string Database;  // the database a package holds, "<stem>.db"
  std::string Why;       // pkDatabase: why the database cannot be read whole (kWhy...)
  explicit operator bool() const { return Kind != pkNone; }
};

// Unpacks the first file of the database package `package` into the folder `staging`
// (made anew: whatever stands there goes) and checks that it is "<stem>.db" and a
// database that reads whole (WholeSqliteFileDamage). None when it is: `unpacked` then
// names it in `staging`. Otherwise the fault, whose File is `package`; nothing of the
// package is left in `staging`.
TPackageFault UnpackDatabasePackage(const std::string& package, const std::string& stem,
                                    const std::string& staging, std::string& unpacked);

// The fault of a picture archive that does not unpack whole with `password`
// (UnzipsWhole); none for one that does.
TPackageFault PictureArchiveFault(const std::string& archive, const std::string& password);

}  // namespace zephra
