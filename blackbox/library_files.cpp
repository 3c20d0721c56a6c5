#include "blackbox/library_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/io/file_routines.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The first name (in name order) of an entry of the target's folder that equals the
// target's file name without regard to case and that `accept` takes; empty when none.
template <class Accept>
std::string FirstEntryNoCase(const fs::path& target, Accept accept) {
  const std::string name = target.filename().string();
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::string found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (SameTextAZ(entry, name) && accept(it->path()) && (found.empty() || entry < found))
      found = entry;
  }
  return found;
}

}  // namespace

std::string FileExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return std::string(path.substr(dot));
}

std::string FindFileNoCase(const std::string& path) {
  if (path.empty() || IsRegularFile(path)) return path;
  const fs::path target(path);
  const std::string found = FirstEntryNoCase(target, IsRegularFile);
  if (found.empty()) return path;
  return (target.parent_path() / found).string();
}

bool EntryExistsNoCase(const std::string& path) {
  if (path.empty()) return false;
  const fs::path target(path);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target, ec))) return true;
  return !FirstEntryNoCase(target, [](const fs::path&) { return true; }).empty();
}

bool RegularFileExists(const std::string& path) { return !path.empty() && IsRegularFile(path); }

bool FileExistsNoCase(const std::string& path) {
  return !path.empty() && IsRegularFile(FindFileNoCase(path));
}

std::string ReadFileBytes(const std::string& path, std::size_t maxSize) {
  std::string bytes;
  if (!ReadFileUpTo(path, maxSize, bytes))
    throw std::runtime_error("cannot read file " + path + " (a regular file of at most " +
                             std::to_string(maxSize) + " bytes)");
  return bytes;
}

void WriteFilePieces(
    const std::string& path,
    const std::function<void(const std::function<void(std::string_view)>&)>& write) {
  // An answer goes into a regular file only: a device, a FIFO or a folder in its place
  // is left as it is (O_NONBLOCK: a FIFO is never waited on).
  if (!IsReplaceableTarget(path)) throw std::runtime_error("not a regular file: " + path);
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) throw std::runtime_error("cannot write file " + path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw std::runtime_error("not a regular file: " + path);
  }
  bool ok = true;
  write([&](std::string_view bytes) { ok = ok && WriteAllToFd(fd, bytes.data(), bytes.size()); });
  ok = ::close(fd) == 0 && ok;
  if (ok) return;
  // A caller must not take the part written for a whole answer.
  ::unlink(path.c_str());
  throw std::runtime_error("cannot write file " + path);
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  WriteFilePieces(path, [bytes](const auto& sink) { sink(bytes); });
}

bool RemoveOrEmptyFile(const std::string& path) {
  if (!IsReplaceableTarget(path)) return false;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return ::truncate(path.c_str(), 0) == 0;
}

}  // namespace zephra
