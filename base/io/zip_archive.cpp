#include "base/io/zip_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "base/io/file_routines.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// Frees the archive, then closes the file it reads.
struct ReaderFree {
  int fd = -1;
  void operator()(archive* a) const {
    archive_read_free(a);
    if (fd >= 0) ::close(fd);
  }
};
struct WriterFree {
  void operator()(archive* a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReaderFree>;
using Writer = std::unique_ptr<archive, WriterFree>;

constexpr size_t kBlockSize = 64 * 1024;

// libarchive converts entry names through the charset of the current locale, and
// the program runs in the "C" locale, where any non-ASCII name fails. While an
// archive is read or written, this thread uses a UTF-8 locale, so names pass
// through unchanged; the process-wide locale is never touched.
class ScopedUtf8Names {
 public:
  ScopedUtf8Names() : utf8_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
    if (utf8_ != nullptr) previous_ = ::uselocale(utf8_);
  }
  ~ScopedUtf8Names() {
    if (utf8_ == nullptr) return;
    ::uselocale(previous_);
    ::freelocale(utf8_);
  }
  ScopedUtf8Names(const ScopedUtf8Names&) = delete;
  ScopedUtf8Names& operator=(const ScopedUtf8Names&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = nullptr;
};

// Only a regular file is read (OpenRegularFile): a FIFO or a device named as an
// archive would block the reader for ever or never end.
Reader OpenReader(const std::string& zipFile, const std::string& password) {
  const int fd = OpenRegularFile(zipFile);
  if (fd < 0) return nullptr;
  archive* a = archive_read_new();
  if (a == nullptr) {
    ::close(fd);
    return nullptr;
  }
  Reader reader(a, ReaderFree{fd});
  archive_read_support_format_zip(reader.get());
  if (!password.empty()) archive_read_add_passphrase(reader.get(), password.c_str());
  if (archive_read_open_fd(reader.get(), fd, kBlockSize) != ARCHIVE_OK) return nullptr;
  return reader;
}

// The next entry's header. A warning (a name that the C locale cannot show) still
// gives a usable entry: names are taken in UTF-8.
int NextHeader(archive* reader, archive_entry** entry) {
  const int r = archive_read_next_header(reader, entry);
  return r == ARCHIVE_WARN ? ARCHIVE_OK : r;
}

std::string EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname_utf8(entry);
  if (name == nullptr) name = archive_entry_pathname(entry);
  return name == nullptr ? std::string() : std::string(name);
}

bool HasParentStep(const std::string& name) {
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = name.find_first_of("/\\", start);
    const size_t len = (end == std::string::npos ? name.size() : end) - start;
    if (name.compare(start, len, "..") == 0 && len == 2) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Only plain files and folders with a relative name that stays below the target.
bool IsSafeEntry(archive_entry* entry) {
  const auto type = archive_entry_filetype(entry);
  if (type != AE_IFREG && type != AE_IFDIR) return false;
  if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr) {
    return false;
  }
  const std::string name = EntryName(entry);
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  return !HasParentStep(name);
}

// The size an entry states, 0 when it states none.
std::uint64_t StatedSize(archive_entry* entry) {
  return archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0
             ? static_cast<std::uint64_t>(archive_entry_size(entry))
             : 0;
}

// Hands the data of the current entry to `sink` block by block (each with its offset in
// the entry), as far as the entry may reach: the size it states, where it states one, and
// never beyond `bound` bytes, whatever it states. An entry stating more than the bound is
// refused unread (urTooLarge). The first block that reaches beyond ends the reading
// without going to the sink: beyond the bound the entry is too large (urTooLarge), beyond
// its stated size it lies about it, as damaged data do (urDataError). So no more is
// inflated than the reach and one block of the archive library's. urDataError also when
// the data cannot be read (wrong password, bad CRC) or the sink refuses a block.
template <class Sink>
TUnzipResult ReadEntryData(archive* reader, archive_entry* entry, std::uint64_t bound, Sink sink) {
  const bool states = archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0;
  const std::uint64_t stated = states ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
  if (states && stated > bound) return TUnzipResult::urTooLarge;
  const std::uint64_t reach = states ? stated : bound;
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    const int r = archive_read_data_block(reader, &block, &size, &offset);
    if (r == ARCHIVE_EOF) return TUnzipResult::urOK;
    if (r != ARCHIVE_OK || offset < 0) return TUnzipResult::urDataError;
    if (static_cast<std::uint64_t>(offset) + size > reach)
      return states ? TUnzipResult::urDataError : TUnzipResult::urTooLarge;
    if (!sink(block, size, offset)) return TUnzipResult::urDataError;
  }
}

// Writes the current entry's data to a new temporary file beside `target` ("." + name +
// ".XXXXXX"), at most `bound` bytes (ReadEntryData; `written` receives how many); its
// name, empty when the entry could not be written whole (nothing is then left).
std::string StageEntry(archive* reader, archive_entry* entry, const fs::path& target,
                       std::uint64_t bound, std::uint64_t& written) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return {};
  written = 0;
  const bool ok =
      ReadEntryData(reader, entry, bound, [&](const void* block, size_t size, la_int64_t offset) {
        written = std::max<std::uint64_t>(written, static_cast<std::uint64_t>(offset) + size);
        return ::lseek(fd, offset, SEEK_SET) >= 0 && WriteAllToFd(fd, block, size);
      }) == TUnzipResult::urOK;
  ::fchmod(fd, 0644);
  if (::close(fd) != 0 || !ok) {
    ::unlink(temp.c_str());
    return {};
  }
  return temp;
}

// Puts a staged file in place of its target, with the entry's time.
bool PlaceStaged(const std::string& temp, const fs::path& target, time_t mtime, bool hasTime) {
  if (!IsReplaceableTarget(target.string()) || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  if (hasTime) {
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ::utimensat(AT_FDCWD, target.c_str(), times, 0);
  }
  return true;
}

// True when every entry of the archive may be extracted within the limits, by what the
// entries state; `stated` receives the sum of their sizes.
bool AllEntriesFit(const std::string& zipFile, const std::string& password,
                   const TUnzipLimits& limits, std::uint64_t& stated) {
  Reader reader = OpenReader(zipFile, password);
  if (!reader) return false;
  archive_entry* entry = nullptr;
  int r;
  int files = 0;
  stated = 0;
  while ((r = NextHeader(reader.get(), &entry)) == ARCHIVE_OK) {
    if (!IsSafeEntry(entry)) return false;
    const std::uint64_t size = StatedSize(entry);
    stated += size;
    if (size > limits.EntryMaxSize || stated > limits.TotalMaxSize || ++files > limits.MaxEntries)
      return false;
    archive_read_data_skip(reader.get());
  }
  return r == ARCHIVE_EOF;
}

// Whether `bytes` fit on the file system of `folder` (true when it cannot be asked).
bool RoomFor(const std::string& folder, std::uint64_t bytes) {
  std::error_code ec;
  const fs::space_info space = fs::space(folder, ec);
  return ec || bytes <= space.available;
}

// The files a file specification names, sorted.
std::vector<fs::path> MatchingFiles(const std::string& fileSpec) {
  std::vector<fs::path> result;
  const fs::path spec(fileSpec);
  const std::string pattern = spec.filename().string();
  const fs::path folder = spec.has_parent_path() ? spec.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (::fnmatch(pattern.c_str(), it->path().filename().c_str(), FNM_PERIOD) == 0) {
      result.push_back(it->path());
    }
  }
  std::sort(result.begin(), result.end());
  return result;
}

Writer NewZipWriter(int fd, const std::string& password) {
  Writer writer(archive_write_new());
  if (!writer) return nullptr;
  archive_write_set_format_zip(writer.get());
  archive_write_set_options(writer.get(), "zip:hdrcharset=UTF-8");
  if (!password.empty()) {
    if (archive_write_set_options(writer.get(), "zip:encryption=zipcrypt") != ARCHIVE_OK ||
        archive_write_set_passphrase(writer.get(), password.c_str()) != ARCHIVE_OK) {
      return nullptr;
    }
  }
  if (archive_write_open_fd(writer.get(), fd) != ARCHIVE_OK) return nullptr;
  return writer;
}

bool CopyBlocks(archive* reader, archive_entry* entry, archive* writer) {
  return ReadEntryData(reader, entry, kArchiveEntryMaxSize,
                       [writer](const void* block, size_t size, la_int64_t) {
                         return archive_write_data(writer, block, size) >= 0;
                       }) == TUnzipResult::urOK;
}

// Copies the entries of an existing archive, except those about to be replaced.
bool CopyExistingEntries(const std::string& zipFile, const std::string& password,
                         const std::set<std::string>& replaced, archive* writer) {
  Reader reader = OpenReader(zipFile, password);
  if (!reader) return false;
  archive_entry* entry = nullptr;
  int r;
  while ((r = NextHeader(reader.get(), &entry)) == ARCHIVE_OK) {
    const std::string name = EntryName(entry);
    if (replaced.count(name) != 0) continue;
    archive_entry_set_pathname_utf8(entry, name.c_str());
    if (archive_write_header(writer, entry) != ARCHIVE_OK) return false;
    if (!CopyBlocks(reader.get(), entry, writer)) return false;
  }
  return r == ARCHIVE_EOF;
}

bool AddOneFile(const fs::path& file, archive* writer) {
  const int fd = OpenRegularFile(file.string());
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                 archive_entry_free);
  archive_entry_set_pathname_utf8(entry.get(), file.filename().c_str());
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_size(entry.get(), st.st_size);
  archive_entry_set_mtime(entry.get(), st.st_mtime, 0);
  bool ok = archive_write_header(writer, entry.get()) == ARCHIVE_OK;
  std::vector<char> buffer(kBlockSize);
  ssize_t n;
  while (ok && (n = ::read(fd, buffer.data(), buffer.size())) > 0) {
    ok = archive_write_data(writer, buffer.data(), static_cast<size_t>(n)) == n;
  }
  ::close(fd);
  return ok;
}

// Writes the new archive into the open temporary file; the number of files added or -1.
int WriteArchive(int fd, const std::string& zipFile, const std::string& password,
                 const std::vector<fs::path>& files) {
  Writer writer = NewZipWriter(fd, password);
  if (!writer) return -1;
  std::set<std::string> names;
  for (const fs::path& file : files) names.insert(file.filename().string());
  std::error_code ec;
  if (fs::exists(zipFile, ec) && !CopyExistingEntries(zipFile, password, names, writer.get())) {
    return -1;
  }
  int added = 0;
  for (const fs::path& file : files) {
    if (!AddOneFile(file, writer.get())) return -1;
    ++added;
  }
  if (archive_write_close(writer.get()) != ARCHIVE_OK) return -1;
  return added;
}

// Writes an archive through `write` (given the open file; the number of entries or
// -1) into a temporary file next to `zipFile` that replaces it when complete
// (ReplaceThroughTemp: flushed, renamed; a read-only target is refused).
template <typename Write>
int WriteThroughTemp(const std::string& zipFile, Write write) {
  int written = 0;
  const bool ok = ReplaceThroughTemp(zipFile, [&](int fd) {
    written = write(fd);
    return written > 0;
  });
  return ok ? written : 0;
}

int WriteEntries(int fd, const std::vector<TZipEntry>& entries) {
  Writer writer = NewZipWriter(fd, "");
  if (!writer) return -1;
  const time_t now = ::time(nullptr);
  for (const TZipEntry& e : entries) {
    std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                   archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), e.Name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(e.Data.size()));
    archive_entry_set_mtime(entry.get(), now, 0);
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK) return -1;
    if (!e.Data.empty() && archive_write_data(writer.get(), e.Data.data(), e.Data.size()) !=
                               static_cast<la_ssize_t>(e.Data.size())) {
      return -1;
    }
  }
  if (archive_write_close(writer.get()) != ARCHIVE_OK) return -1;
  return static_cast<int>(entries.size());
}

}  // namespace

int ZipAddFile(const std::string& fileSpec, const std::string& zipFile,
               const std::string& password) {
  const ScopedUtf8Names utf8Names;
  const std::vector<fs::path> files = MatchingFiles(fileSpec);
  if (files.empty() || zipFile.empty()) return 0;
  return WriteThroughTemp(zipFile,
                          [&](int fd) { return WriteArchive(fd, zipFile, password, files); });
}

int ZipWriteEntries(const std::string& zipFile, const std::vector<TZipEntry>& entries) {
  const ScopedUtf8Names utf8Names;
  if (entries.empty() || zipFile.empty()) return 0;
  return WriteThroughTemp(zipFile, [&](int fd) { return WriteEntries(fd, entries); });
}

int UnzipFirstFile(const std::string& zipFile, std::string& fileName, const std::string& destDir,
                   const std::string& password, const TUnzipLimits& limits) {
  const ScopedUtf8Names utf8Names;
  std::error_code ec;
  if (!destDir.empty()) fs::create_directory(destDir, ec);
  Reader reader = OpenReader(zipFile, password);
  if (!reader) return 0;
  archive_entry* entry = nullptr;
  while (NextHeader(reader.get(), &entry) == ARCHIVE_OK) {
    if (archive_entry_filetype(entry) == AE_IFDIR) continue;
    if (!IsSafeEntry(entry)) return 0;
    const std::string name = EntryName(entry);
    const fs::path target = fs::path(destDir) / name;
    const std::uint64_t size = StatedSize(entry);
    if (size > limits.EntryMaxSize || !RoomFor(destDir.empty() ? "." : destDir, size)) return 0;
    std::uint64_t written = 0;
    const std::string temp = StageEntry(reader.get(), entry, target, limits.EntryMaxSize, written);
    if (temp.empty() || !PlaceStaged(temp, target, archive_entry_mtime(entry),
                                     archive_entry_mtime_is_set(entry) != 0))
      return 0;
    if (fileName != name) fileName = target.string();
    return 1;
  }
  return 0;
}

namespace {

// Reads the first file of `zipFile` (folders passed over) through `sink` (ReadEntryData,
// within maxSize; `begin` is told its stated size first), its name into `entryName`.
template <class Begin, class Sink>
TUnzipResult ReadFirstFile(const std::string& zipFile, const std::string& password,
                           std::uint64_t maxSize, std::string& entryName, Begin begin, Sink sink) {
  const ScopedUtf8Names utf8Names;
  entryName.clear();
  Reader reader = OpenReader(zipFile, password);
  if (!reader) return TUnzipResult::urNotReadable;
  archive_entry* entry = nullptr;
  int r;
  while ((r = NextHeader(reader.get(), &entry)) == ARCHIVE_OK) {
    if (archive_entry_filetype(entry) == AE_IFDIR) continue;
    if (!IsSafeEntry(entry)) return TUnzipResult::urUnsafeEntry;
    entryName = EntryName(entry);
    begin(StatedSize(entry));
    return ReadEntryData(reader.get(), entry, maxSize, sink);
  }
  // A header that cannot be read is no zip archive (or a damaged one).
  return r == ARCHIVE_EOF ? TUnzipResult::urNoEntry : TUnzipResult::urNotReadable;
}

}  // namespace

TUnzipResult UnzipFirstFileToMemory(const std::string& zipFile, const std::string& password,
                                    std::uint64_t maxSize, std::string& data,
                                    std::string& entryName) {
  data.clear();
  const TUnzipResult read = ReadFirstFile(
      zipFile, password, maxSize, entryName,
      // The stated size (within the bound) is taken at once, so the text does not grow by
      // doubling; the data never reach beyond it.
      [&](std::uint64_t stated) {
        if (stated <= maxSize) data.reserve(static_cast<std::size_t>(stated));
      },
      [&](const void* block, size_t size, la_int64_t offset) {
        const size_t end = static_cast<size_t>(offset) + size;
        if (data.size() < end) data.resize(end);
        data.replace(static_cast<size_t>(offset), size, static_cast<const char*>(block), size);
        return true;
      });
  if (read != TUnzipResult::urOK) data.clear();
  return read;
}

TUnzipResult UnzipFirstFileToFd(const std::string& zipFile, const std::string& password,
                                std::uint64_t maxSize, int fd, std::string& entryName,
                                int& writeError) {
  writeError = 0;
  return ReadFirstFile(
      zipFile, password, maxSize, entryName, [](std::uint64_t) {},
      [&](const void* block, size_t size, la_int64_t offset) {
        errno = 0;
        if (::lseek(fd, offset, SEEK_SET) >= 0 && WriteAllToFd(fd, block, size)) return true;
        writeError = errno != 0 ? errno : EIO;
        return false;
      });
}

TUnzipResult UnzipEntryToFile(const std::string& zipFile, const std::string& entryName,
                              const std::string& target, const std::string& password,
                              std::uint64_t maxSize) {
  const ScopedUtf8Names utf8Names;
  Reader reader = OpenReader(zipFile, password);
  if (!reader) return TUnzipResult::urNotReadable;
  archive_entry* entry = nullptr;
  int r;
  while ((r = NextHeader(reader.get(), &entry)) == ARCHIVE_OK) {
    if (archive_entry_filetype(entry) == AE_IFDIR || EntryName(entry) != entryName) continue;
    if (!IsSafeEntry(entry)) return TUnzipResult::urUnsafeEntry;
    TUnzipResult read = TUnzipResult::urDataError;
    const bool ok = ReplaceThroughTemp(target, [&](int fd) {
      read = ReadEntryData(
          reader.get(), entry, maxSize, [&](const void* block, size_t size, la_int64_t offset) {
            return ::lseek(fd, offset, SEEK_SET) >= 0 && WriteAllToFd(fd, block, size);
          });
      return read == TUnzipResult::urOK;
    });
    if (ok) return TUnzipResult::urOK;
    return read == TUnzipResult::urOK ? TUnzipResult::urDataError : read;
  }
  return r == ARCHIVE_EOF ? TUnzipResult::urNoEntry : TUnzipResult::urNotReadable;
}

int UnzipAll(const std::string& zipFile, const std::string& destDir, const std::string& password,
             const TUnzipLimits& limits) {
  const ScopedUtf8Names utf8Names;
  std::uint64_t stated = 0;
  if (!AllEntriesFit(zipFile, password, limits, stated)) return 0;
  std::error_code ec;
  fs::create_directories(destDir, ec);
  if (!RoomFor(destDir, stated)) return 0;
  Reader reader = OpenReader(zipFile, password);
  if (!reader) return 0;
  // Every file is written under a temporary name first; they take their places only
  // when all of them are complete, so an archive is unpacked whole or not at all.
  struct TStaged {
    std::string Temp;
    fs::path Target;
    time_t Time;
    bool HasTime;
  };
  std::vector<TStaged> staged;
  const auto dropAll = [&staged] {
    for (const TStaged& s : staged) ::unlink(s.Temp.c_str());
    return 0;
  };
  std::uint64_t total = 0;
  archive_entry* entry = nullptr;
  int r;
  while ((r = NextHeader(reader.get(), &entry)) == ARCHIVE_OK) {
    const fs::path target = fs::path(destDir) / EntryName(entry);
    if (archive_entry_filetype(entry) == AE_IFDIR) {
      fs::create_directories(target, ec);
      continue;
    }
    // The entries' stated sizes may lie: the bytes themselves are counted.
    std::uint64_t written = 0;
    const std::string temp =
        StageEntry(reader.get(), entry, target,
                   std::min(limits.EntryMaxSize, limits.TotalMaxSize - total), written);
    if (temp.empty()) return dropAll();
    total += written;
    staged.push_back(
        {temp, target, archive_entry_mtime(entry), archive_entry_mtime_is_set(entry) != 0});
  }
  if (r != ARCHIVE_EOF) return dropAll();
  int count = 0;
  for (const TStaged& s : staged)
    if (PlaceStaged(s.Temp, s.Target, s.Time, s.HasTime)) ++count;
  return count;
}

bool UnzipsWhole(const std::string& zipFile, const std::string& password,
                 const TUnzipLimits& limits) {
  const ScopedUtf8Names utf8Names;
  std::uint64_t stated = 0;
  if (!AllEntriesFit(zipFile, password, limits, stated)) return false;
  Reader reader = OpenReader(zipFile, password);
  if (!reader) return false;
  std::uint64_t total = 0;
  int files = 0;
  archive_entry* entry = nullptr;
  int r;
  while ((r = NextHeader(reader.get(), &entry)) == ARCHIVE_OK) {
    if (archive_entry_filetype(entry) == AE_IFDIR) continue;
    // As UnzipAll counts them: the bytes the entries hold, not what they state.
    std::uint64_t held = 0;
    const TUnzipResult read = ReadEntryData(
        reader.get(), entry, std::min(limits.EntryMaxSize, limits.TotalMaxSize - total),
        [&held](const void*, size_t size, la_int64_t offset) {
          held = std::max<std::uint64_t>(held, static_cast<std::uint64_t>(offset) + size);
          return true;
        });
    if (read != TUnzipResult::urOK) return false;
    total += held;
    ++files;
  }
  return r == ARCHIVE_EOF && files > 0;
}

}  // namespace zephra
