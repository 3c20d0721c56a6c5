/*
 * Judges a database package by unpacking its first file into a staging file and testing that copy,
 * so the database in use stays untouched until the copy has passed. Installing and mere checking
 * share StageAndCheck; they differ in where the staging file lies and in whether it is placed
 * afterwards. Failures come back as a TPackageFault that keeps a bad package apart from trouble on
 * this machine.
 */
#include "app/core/package_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/db/database_check.h"
#include "base/io/file_routines.h"
#include "base/io/zip_archive.h"

namespace zephra {

namespace {

TPackageFault PackageFaultOf(TPackageFault::TKind kind, const std::string& package,
                             const TDatabaseKind& database) {
  TPackageFault fault;
  fault.Kind = kind;
  fault.File = package;
  fault.Database = database.File;
  return fault;
}

// The first file of the package written into `staged` and checked as a database of
// `kind`; none when it passes.
TPackageFault StageAndCheck(const std::string& package, const TDatabaseKind& kind,
                            TStagingFile& staged) {
  std::string entry;
  int writeError = 0;
  // Without a staging file nothing is unpacked; urOK is only a filler then, as the first branch
  // below reports the creation error.
  const TUnzipResult read = staged.Created() ? UnzipFirstFileToFd(package, "", kArchiveEntryMaxSize,
                                                                  staged.Fd(), entry, writeError)
                                             : TUnzipResult::urOK;
  TPackageFault fault;
  if (!staged.Created()) {
    fault = LocalPackageFault(package, staged.Error(), staged.Name());
  } else if (writeError != 0) {
    // A write error is tested before the unpack result, so that a full disk is reported as a local
    // fault and not as a damaged package.
    fault = LocalPackageFault(package, writeError, staged.Name());
  } else if (read != TUnzipResult::urOK) {
    fault = PackageFaultOf(TPackageFault::pkUnreadable, package, kind);
  } else if (entry != kind.File) {
    fault = PackageFaultOf(TPackageFault::pkNoDatabase, package, kind);
  } else if (!staged.Finish()) {
    // Finish must succeed before the database check, which is given the staged file by name and
    // not by descriptor.
    fault = LocalPackageFault(package, staged.Error(), staged.Name());
  } else if (const TDatabaseFileFault damage = UsableDatabaseFault(staged.Name(), kind)) {
    fault = PackageFaultOf(TPackageFault::pkDatabase, package, kind);
    fault.Why = damage.Why;
    fault.Detail = damage.Detail;
  } else {
    return {};
  }
  // LocalPackageFault does not fill Database, so it is set here for all failing branches alike.
  fault.Database = kind.File;
  return fault;
}

// The kind of the database `file` a package holds; null, and `fault` the package's
// pkNoDatabase, for a file of no kind.
const TDatabaseKind* KindOfPackage(const std::string& package, const std::string& file,
                                   TPackageFault& fault) {
  const TDatabaseKind* kind = DatabaseKindOf(file);
  if (kind != nullptr) return kind;
  fault.Kind = TPackageFault::pkNoDatabase;
  fault.File = package;
  fault.Database = file;
  return nullptr;
}

bool IsRegularFileItself(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link fails the test even when it points to a
  // regular file.
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TPackageFault LocalPackageFault(const std::string& package, int error, const std::string& file) {
  TPackageFault fault;
  fault.Kind = TPackageFault::pkLocal;
  fault.File = package;
  // With no space or an exhausted quota Detail stays empty, since kWhyNoRoom has no "%1" to fill.
  if (error == ENOSPC || error == EDQUOT) {
    fault.Why = kWhyNoRoom;
  } else {
    fault.Why = error == EEXIST ? kWhyInTheWay : kWhyCannotWrite;
    fault.Detail = file;
  }
  return fault;
}

TPackageFault InstallDatabasePackage(const std::string& package, const std::string& target) {
  TPackageFault fault;
  const TDatabaseKind* kind =
      KindOfPackage(package, std::filesystem::path(target).filename().string(), fault);
  if (kind == nullptr) return fault;
  if (!IsRegularFileItself(package))
    return PackageFaultOf(TPackageFault::pkNoRegularFile, package, *kind);
  TStagingFile staged(target, "unpack");
  fault = StageAndCheck(package, *kind, staged);
  if (fault) return fault;
  // A journal, log or index left beside the old database would be read with the new one.
  for (const char* ending : {"-journal", "-wal", "-shm"}) {
    const std::string side = target + ending;
    struct stat st {};
    // lstat also finds a dangling link, which occupies the name just as a file does.
    if (::lstat(side.c_str(), &st) != 0) continue;
    fault = LocalPackageFault(package, EEXIST, side);
    break;
  }
  // Place comes after the side files are ruled out, and the package is deleted only after Place
  // has succeeded, so a failed installation can be tried again with the same package.
  if (!fault && !staged.Place())
    fault = LocalPackageFault(package, staged.Error(),
                              staged.Error() == EEXIST ? target : staged.Name());
  if (fault) {
    fault.Database = kind->File;
    return fault;
  }
  ::unlink(package.c_str());
  return {};
}

TPackageFault DatabasePackageFault(const std::string& package, const std::string& stem,
                                   const std::string& workFolder) {
  TPackageFault fault;
  const TDatabaseKind* kind = KindOfPackage(package, stem + ".db", fault);
  if (kind == nullptr) return fault;
  // This staging file is never placed; it only gives the check a file to work on.
  TStagingFile staged(IncludeTrailingDelimiter(workFolder) + kind->File, "unpack");
  return StageAndCheck(package, *kind, staged);
}

TPackageFault PictureArchiveFault(const std::string& archive, const std::string& password) {
  if (UnzipsWhole(archive, password)) return {};
  TPackageFault fault;
  fault.Kind = TPackageFault::pkUnreadable;
  fault.File = archive;
  return fault;
}

}  // namespace zephra
