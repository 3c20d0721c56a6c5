#include "app/core/package_check.h"

#include <filesystem>

#include "base/db/sqlite_connection.h"
#include "base/io/file_routines.h"
#include "base/io/zip_archive.h"

namespace zephra {

TPackageFault UnpackDatabasePackage(const std::string& package, const std::string& stem,
                                    const std::string& staging, std::string& unpacked) {
  TPackageFault fault;
  fault.File = package;
  fault.Database = stem + ".db";
  DeleteDirTree(staging);
  std::error_code ec;
  unpacked.clear();
  if (!std::filesystem::create_directories(staging, ec) ||
      UnzipFirstFile(package, unpacked, staging, "") != 1) {
    fault.Kind = TPackageFault::pkUnreadable;
  } else if (unpacked != IncludeTrailingDelimiter(staging) + fault.Database) {
    fault.Kind = TPackageFault::pkNoDatabase;
  } else if (const TDatabaseFileFault damage = WholeSqliteFileDamage(unpacked)) {
    fault.Kind = TPackageFault::pkDatabase;
    fault.Why = damage.Why;
  } else {
    return {};
  }
  DeleteDirTree(staging);
  unpacked.clear();
  return fault;
}

TPackageFault PictureArchiveFault(const std::string& archive, const std::string& password) {
  if (UnzipsWhole(archive, password)) return {};
  TPackageFault fault;
  fault.Kind = TPackageFault::pkUnreadable;
  fault.File = archive;
  return fault;
}

}  // namespace zephra
