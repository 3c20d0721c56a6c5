#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zephra {

// Zip archives (project and life-cycle-cost files, picture archives, database
// packages). A non-empty password means the classic zip encryption. The routines
// return the number of files they handled and 0 when the archive cannot be read;
// they never throw.
//
// Archives come from the network and from other users: an archive holding an
// entry whose name is absolute or contains "..", or an entry that is a link or a
// special file, is refused as a whole before anything is written. Files are
// written under a temporary name and renamed when complete, so a wrong password
// or a damaged entry leaves no partial file. No entry is read beyond the size it
// states (data beyond it are damaged data) nor beyond the reader's bound (the entry is
// too large), whatever it states: what an entry costs to read is its stated size
// within the bound, and one block of the archive library's to see that it is over.

// The limits every unpacking keeps (those of the project files): no entry above
// EntryMaxSize bytes, no archive above TotalMaxSize bytes in all or MaxEntries files,
// and nothing the file system has no room for.
inline constexpr std::uint64_t kArchiveEntryMaxSize = std::uint64_t{512} << 20;
struct TUnzipLimits {
  std::uint64_t EntryMaxSize = kArchiveEntryMaxSize;
  std::uint64_t TotalMaxSize = kArchiveEntryMaxSize;
  int MaxEntries = 100000;
};

// Adds every file matching `fileSpec` (a path whose file-name part may hold the
// wildcards "*" and "?") to `zipFile`, created when missing, under its file name.
// Entries already in the archive are kept (an entry of the same name is replaced);
// they are rewritten with `password`. Returns the number of files added.
int ZipAddFile(const std::string& fileSpec, const std::string& zipFile,
               const std::string& password);

// Extracts the first file of `zipFile` into `destDir` (one missing folder level is
// created). `fileName` receives destDir + the entry's name unless it already equals
// the entry's name. Returns the number of files extracted (0 or 1).
int UnzipFirstFile(const std::string& zipFile, std::string& fileName, const std::string& destDir,
                   const std::string& password, const TUnzipLimits& limits = {});

// Why reading the first entry into memory failed.
enum class TUnzipResult {
  urOK,
  urNotReadable,  // no file, not a zip archive, a damaged directory
  urNoEntry,      // no file entry in the archive
  urUnsafeEntry,  // absolute name, "..", link or special file
  urTooLarge,     // the entry holds more than maxSize bytes
  urDataError,    // wrong password, damaged data (more than the entry states, too)
};

// Reads the first file of `zipFile` into `data` (the refusals of UnzipFirstFile, and an
// entry above maxSize bytes is refused without reading further). `entryName` receives the
// entry's name. `data` is empty unless the answer is urOK.
TUnzipResult UnzipFirstFileToMemory(const std::string& zipFile, const std::string& password,
                                    std::uint64_t maxSize, std::string& data,
                                    std::string& entryName);

// Writes the first file of `zipFile` into the open file `fd` (at the offsets of its data),
// as UnzipFirstFileToMemory reads it. A write that fails ends it with urDataError and its
// errno in `writeError` (0 unless a write failed: the archive is not to blame then).
TUnzipResult UnzipFirstFileToFd(const std::string& zipFile, const std::string& password,
                                std::uint64_t maxSize, int fd, std::string& entryName,
                                int& writeError);

// Writes the first file entry named `entryName` (its whole stored name) of `zipFile`
// as the file `target` (through ReplaceThroughTemp: an existing target is replaced only
// by the complete entry), reading nothing beyond that entry. An entry above maxSize
// bytes is refused without writing further. urNoEntry when the archive holds no such
// entry; urDataError also when the target cannot be written.
TUnzipResult UnzipEntryToFile(const std::string& zipFile, const std::string& entryName,
                              const std::string& target, const std::string& password,
                              std::uint64_t maxSize);

// Extracts every entry into `destDir`, keeping the stored folder names. Returns the
// number of files extracted. An archive beyond the limits (by the sizes its entries
// state, or by the bytes they hold) extracts nothing: the files take their places only
// when every one is complete.
int UnzipAll(const std::string& zipFile, const std::string& destDir, const std::string& password,
             const TUnzipLimits& limits = {});

// Whether UnzipAll would unpack the archive whole: it holds at least one file, and every
// entry reads to its end within the limits (no unsafe entry, no damaged data, no wrong
// password). Nothing is written; what it costs to read is what the entries hold.
bool UnzipsWhole(const std::string& zipFile, const std::string& password,
                 const TUnzipLimits& limits = {});

// One file of an archive written from memory.
struct TZipEntry {
  std::string Name;  // path inside the archive, "/" between folders
  std::string Data;
};

// Writes a new archive `zipFile` (without password) holding exactly `entries`, in
// their order. Returns the number of entries written, 0 when the archive cannot be
// written (an existing file of that name then stays as it was).
int ZipWriteEntries(const std::string& zipFile, const std::vector<TZipEntry>& entries);

}  // namespace zephra
