#include "base/io/file_routines.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <utility>

#include "base/text/text_routines.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// Extension of a file name with its dot ("" when the name has none).
std::string ExtensionOf(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  return name.substr(dot);
}

bool IsHiddenName(const std::string& name) { return !name.empty() && name[0] == '.'; }

struct EntryInfo {
  std::string name;
  struct stat st {};
};

std::vector<EntryInfo> ReadFolder(const std::string& folder) {
  std::vector<EntryInfo> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    EntryInfo info;
    info.name = it->path().filename().string();
    if (::lstat(it->path().c_str(), &info.st) != 0) continue;
    entries.push_back(std::move(info));
  }
  std::sort(entries.begin(), entries.end(),
            [](const EntryInfo& a, const EntryInfo& b) { return a.name < b.name; });
  return entries;
}

bool TakenByExtension(const std::string& name, const std::string& upperExtensions, bool exclude) {
  const std::string ext = UpperCaseAZ(ExtensionOf(name));
  if (ext.empty()) return exclude;
  const bool occurs = upperExtensions.find(ext) != std::string::npos;
  return occurs != exclude;
}

bool SelectedByKind(const EntryInfo& entry, bool dirs, bool files) {
  const bool isDir = S_ISDIR(entry.st.st_mode);
  if (dirs && files) return true;
  if (files) return !isDir;
  // Folders alone: the folders and the plain files that are not hidden.
  return isDir || (S_ISREG(entry.st.st_mode) && !IsHiddenName(entry.name));
}

bool IsPlainEntry(const EntryInfo& entry) {
  if (IsHiddenName(entry.name)) return false;
  return (entry.st.st_mode & S_IWUSR) != 0;
}

}  // namespace

std::string ToNativePath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string IncludeTrailingDelimiter(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + '/';
}

void GetFileList(const std::string& folder, const std::string& extensions, bool exclude, bool dirs,
                 bool files, bool withPath, std::vector<std::string>* list) {
  if (list == nullptr) return;
  list->clear();
  const std::string dir = IncludeTrailingDelimiter(folder);
  if (!dirs && !files) return;
  const std::string upperExtensions = UpperCaseAZ(extensions);
  for (const EntryInfo& entry : ReadFolder(dir)) {
    if (!SelectedByKind(entry, dirs, files)) continue;
    if (!TakenByExtension(entry.name, upperExtensions, exclude)) continue;
    list->push_back(withPath ? dir + entry.name : entry.name);
  }
}

void GetDirEntries(const std::string& folder, bool dirs, bool files, bool withPath,
                   std::vector<std::string>* list) {
  if (list == nullptr) return;
  list->clear();
  const std::string dir = IncludeTrailingDelimiter(folder);
  for (const EntryInfo& entry : ReadFolder(dir)) {
    if (!IsPlainEntry(entry)) continue;
    const bool take = (dirs && S_ISDIR(entry.st.st_mode)) || (files && S_ISREG(entry.st.st_mode));
    if (take) list->push_back(withPath ? dir + entry.name : entry.name);
  }
}

std::string MakeSubDir(const std::string& base, const std::string& subPath, bool clearExisting) {
  const std::string folder = IncludeTrailingDelimiter(base) + ToNativePath(subPath);
  const std::string result = IncludeTrailingDelimiter(folder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
  } else if (clearExisting) {
    ClearDir(folder);
  }
  return result;
}

std::string WithFileExtension(const std::string& path, const std::string& ext) {
  std::filesystem::path p(path);
  if (SameTextAZ(p.extension().string(), ext)) return path;
  p.replace_extension(ext);
  return p.string();
}

void MakeValidFileName(std::string& name, bool blankToUnderscore) {
  static const std::array<std::string_view, 14> kRemoved = {
      "/", "\\", ":", "*", "?", "!", "\"", "\u00a7", "$", "<", ">", "|", "%", "&"};
  static const std::array<std::pair<std::string_view, std::string_view>, 6> kUmlauts = {{
      {"\u00f6", "oe"},
      {"\u00d6", "Oe"},
      {"\u00e4", "ae"},
      {"\u00c4", "Ae"},
      {"\u00fc", "ue"},
      {"\u00dc", "Ue"},
  }};
  auto replaceAll = [&name](std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (auto pos = name.find(from); pos != std::string::npos; pos = name.find(from, pos)) {
      name.replace(pos, from.size(), to);
      pos += to.size();
    }
  };
  for (std::string_view ch : kRemoved) replaceAll(ch, "");
  for (const auto& [umlaut, spelled] : kUmlauts) replaceAll(umlaut, spelled);
  if (blankToUnderscore) std::replace(name.begin(), name.end(), ' ', '_');
}

std::string ProposedProjectFileName(const std::string& projectName, const std::string& projectNo,
                                    const std::string& fallback, const std::string& ext) {
  std::string name(TrimBlanks(projectName)), number(TrimBlanks(projectNo));
  MakeValidFileName(name, false);
  MakeValidFileName(number, false);
  name = std::string(TrimBlanks(name)), number = std::string(TrimBlanks(number));
  std::string base = name.empty() || number.empty() ? name + number : name + "_" + number;
  if (base.empty()) {
    base = fallback;
    MakeValidFileName(base, false);
  }
  return base + ext;
}

bool DeleteDirTree(const std::string& path) {
  // "link/" would name the folder the link leads to: the link itself is meant.
  std::string own = path;
  while (own.size() > 1 && own.back() == '/') own.pop_back();
  std::error_code ec;
  if (own.empty() || !fs::exists(fs::symlink_status(own, ec))) return false;
  fs::remove_all(own, ec);
  return !ec;
}

void ClearDir(const std::string& folder) {
  std::vector<std::string> entries;
  GetDirEntries(folder, true, true, true, &entries);
  for (const std::string& entry : entries) DeleteDirTree(entry);
}

bool CheckAccess(unsigned access, const std::string& fileName) {
  if (fileName.empty()) return false;
  int mode = 0;
  if (access & (kGenericRead | kGenericAll)) mode |= R_OK;
  if (access & (kGenericWrite | kGenericAll)) mode |= W_OK;
  if (access & (kGenericExecute | kGenericAll)) mode |= X_OK;
  if (mode == 0) mode = F_OK;
  return ::access(fileName.c_str(), mode) == 0;
}

namespace {

TWriteHook& WriteHook() {
  static TWriteHook hook;
  return hook;
}

}  // namespace

void SetWriteHook(TWriteHook hook) { WriteHook() = std::move(hook); }

bool WriteAllToFd(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  const TWriteHook& hook = WriteHook();
  while (size > 0) {
    const ssize_t n = hook ? static_cast<ssize_t>(hook(fd, bytes, size)) : ::write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // The user (even root, who passes every access check) protected it by its mode.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

namespace {

// The file a path finally names: symbolic links followed (relative ones from their own
// folder), also to a file that does not exist yet; the path itself when it is no link.
std::string LinkTarget(const std::string& path) {
  fs::path current(path);
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) break;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

// The one clean-up of what writes killed on the way left in the folder `dir` (with "/"):
// with `target` empty the start's (every target's files), else a save's (those of `target`
// alone). Below, with the staging files.
void RemoveLeftoversIn(const std::string& dir, const std::string& target);

}  // namespace

bool ReplaceThroughTemp(const std::string& path, const std::function<bool(int fd)>& write,
                        int mode) {
  // Through a symbolic link the file it names is replaced, and the link stays.
  const std::string target = LinkTarget(path);
  if (!IsReplaceableTarget(target)) return false;
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && IsReadOnlyFile(target)) return false;
  const fs::path folder = fs::path(target).parent_path();
  const fs::path dirPath = folder.empty() ? fs::path(".") : folder;
  RemoveLeftoversIn(IncludeTrailingDelimiter(dirPath.string()),
                    fs::path(target).filename().string());
  std::string temp = (dirPath / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
  // mkstemp creates the file exclusively (O_EXCL), owner-only until fchmod below; the
  // lock tells other saves that it is being written.
  const int out = ::mkstemp(temp.data());
  if (out < 0) return false;
  ::flock(out, LOCK_EX | LOCK_NB);
  bool ok = write(out);
  const mode_t wanted =
      mode >= 0 ? static_cast<mode_t>(mode) : (exists ? (st.st_mode & 07777) : 0644);
  ok = ok && ::fchmod(out, wanted) == 0;
  ok = ok && ::fsync(out) == 0;
  ok = ::close(out) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(dirPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool CopyFileReplacing(const std::string& source, const std::string& target) {
  const int in = OpenRegularFile(source);
  if (in < 0) return false;
  const bool ok = ReplaceThroughTemp(target, [in](int out) {
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
      const ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n == 0) return true;
      if (n < 0 || !WriteAllToFd(out, buffer.data(), static_cast<std::size_t>(n))) return false;
    }
  });
  ::close(in);
  return ok;
}

bool WriteFileReplacing(const std::string& target, std::string_view bytes, int mode) {
  return ReplaceThroughTemp(
      target, [bytes](int out) { return WriteAllToFd(out, bytes.data(), bytes.size()); }, mode);
}

int OpenRegularFile(const std::string& path) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool IsReplaceableTarget(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  // Nothing there, or a link to nothing: the writer creates the file.
  return errno == ENOENT;
}

bool IsRegularFileOrNothing(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  return errno == ENOENT;
}

bool ReadFileUpTo(const std::string& path, std::size_t maxSize, std::string& bytes) {
  bytes.clear();
  const int in = OpenRegularFile(path);
  if (in < 0) return false;
  struct stat st {};
  bool ok = ::fstat(in, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) <= maxSize;
  if (ok) bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::read(in, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    done += n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  // A file that grew meanwhile beyond the limit is not taken either.
  char more = 0;
  ok = ok && ::read(in, &more, 1) == 0;
  ::close(in);
  if (!ok) bytes.clear();
  return ok;
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool CanWriteDir(const std::string& folder) {
  const std::string probe = IncludeTrailingDelimiter(folder) + "Access.test";
  const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// --- Staging files ----------------------------------------------------------------

namespace {

constexpr std::array<const char*, 4> kStagingPurposes = {"unpack", "update", "previous",
                                                         "download"};

// A staging file's parts: the target's name, the purpose and the process.
struct TStagingParts {
  std::string Target;
  std::string Purpose;
  pid_t Process = 0;
};

// Whether `name` ends in "." + six letters or digits, as mkstemp names a temporary file.
bool EndsInTempSuffix(const std::string& name) {
  return name.size() > 7 && name[name.size() - 7] == '.' &&
         std::all_of(name.end() - 6, name.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The parts of a staging file's name, or of a temporary file beside one (a download's
// into it, or one of this copy's downloads: the staging name and "." + six characters);
// false for any other name.
bool ReadStagingName(std::string name, TStagingParts& parts) {
  if (EndsInTempSuffix(name) && name[name.size() - 8] == '~') name.resize(name.size() - 7);
  if (name.size() < 4 || name[0] != '.' || name.back() != '~') return false;
  const std::size_t dash = name.rfind('-');
  if (dash == std::string::npos || dash + 2 > name.size() - 1) return false;
  const std::string digits = name.substr(dash + 1, name.size() - dash - 2);
  if (digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const std::size_t dot = name.rfind('.', dash);
  if (dot == std::string::npos || dot < 2) return false;
  parts.Purpose = name.substr(dot + 1, dash - dot - 1);
  if (std::none_of(kStagingPurposes.begin(), kStagingPurposes.end(),
                   [&parts](const char* purpose) { return parts.Purpose == purpose; }))
    return false;
  parts.Target = name.substr(1, dot - 1);
  parts.Process = static_cast<pid_t>(std::stol(digits));
  return parts.Process > 0;
}

// Whether the process that made a staging file is gone. This one counts as gone with
// `ownToo` (at the start it has made none yet), never otherwise.
bool StagingProcessGone(pid_t process, bool ownToo) {
  if (process == ::getpid()) return ownToo;
  return ::kill(process, 0) != 0 && errno == ESRCH;
}

// Whether the regular file `path` is a save's temporary file that its save left: no save
// writes it (a save locks its file) and it has not changed for a minute. A save's
// temporary file is "." + the target's name + "." + six characters of mkstemp, without a
// process: that copies still running are never robbed of theirs rests on this.
bool SaveLeftIt(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool left = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    std::time(nullptr) - st.st_mtime > 60 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return left;
}

void RemoveLeftoversIn(const std::string& dir, const std::string& target) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    TStagingParts parts;
    const bool staging = ReadStagingName(name, parts);
    const bool saveTemp = !staging && !target.empty() && EndsInTempSuffix(name) &&
                          name.size() == target.size() + 8 && name[0] == '.' &&
                          name.compare(1, target.size(), target) == 0;
    if (!staging && !saveTemp) continue;
    if (staging && ((!target.empty() && parts.Target != target) ||
                    !StagingProcessGone(parts.Process, target.empty())))
      continue;
    // regular files only, never through a link
    const std::string left = dir + name;
    struct stat st {};
    if (::lstat(left.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (saveTemp) {
      if (SaveLeftIt(left)) ::unlink(left.c_str());
      continue;
    }
    // a backup whose target is gone takes its place again
    struct stat standing {};
    const std::string targetPath = dir + parts.Target;
    const bool restore = parts.Purpose == "previous" && name.back() == '~' &&
                         ::lstat(targetPath.c_str(), &standing) != 0 && errno == ENOENT;
    if (restore)
      ::rename(left.c_str(), targetPath.c_str());
    else
      ::unlink(left.c_str());
  }
}

}  // namespace

std::string StagingName(const std::string& target, const std::string& purpose) {
  const fs::path path(target);
  const std::string name =
      "." + path.filename().string() + "." + purpose + "-" + std::to_string(::getpid()) + "~";
  return (path.parent_path() / name).string();
}

TStagingFile::TStagingFile(const std::string& target, const std::string& purpose)
    : target_(target), name_(StagingName(target, purpose)) {
  fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  created_ = fd_ >= 0;
  if (!created_) error_ = errno;
}

TStagingFile::~TStagingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (created_ && !placed_) ::unlink(name_.c_str());
}

bool TStagingFile::Finish() {
  if (fd_ < 0) return false;
  bool ok = ::fsync(fd_) == 0;
  if (!ok) error_ = errno;
  if (::close(fd_) != 0 && ok) {
    error_ = errno;
    ok = false;
  }
  fd_ = -1;
  return ok;
}

bool TStagingFile::Place() {
  if (!created_ || fd_ >= 0 || placed_) return false;
  if (!IsRegularFileOrNothing(target_)) {
    error_ = EEXIST;
    return false;
  }
  if (::rename(name_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  placed_ = true;
  const fs::path folder = fs::path(target_).parent_path();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void RemoveLeftovers(const std::string& folder, bool subfolders) {
  const std::string dir = IncludeTrailingDelimiter(folder);
  RemoveLeftoversIn(dir, {});
  if (!subfolders) return;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // a link to a folder is never entered
    std::error_code kind;
    if (it->symlink_status(kind).type() == fs::file_type::directory)
      RemoveLeftovers(it->path().string(), true);
  }
}

}  // namespace zephra
