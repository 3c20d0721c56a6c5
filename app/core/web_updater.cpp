/*
 * Brings a data folder up to date with a control file fetched over the network. FetchControlFile
 * downloads and parses that file into control_, which NewVersionAvailable, NewProgramVersion and
 * DoUpdate then read, so a fetch has to come first. DoUpdate vets the listed names, hashes and
 * sizes, stages the files whose hash differs next to their targets, checks their content, and
 * hands the staged list to ApplyStaged, which swaps them in or puts the old ones back.
 * "version.info" goes through the same swap and holds the date and package hashes that the next
 * run compares against. Failures tied to one file are left in fault_.
 */
#include "app/core/web_updater.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "base/db/database_check.h"
#include "base/db/database_password.h"
#include "base/io/download.h"
#include "base/io/file_routines.h"
#include "base/io/ini_file.h"
#include "base/text/date_time.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

using TDigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::string HexOf(const unsigned char* digest, unsigned length) {
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    // High half of the byte first, so 0xA7 gives "a7".
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 15];
  }
  return text;
}

// The lambda takes unsigned char because tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Accepts upper-case digits too, but hashes are later compared as exact strings with HexOf's
// lower-case output; ReadUpdateControl lowers the listed ones for that reason.
bool IsSha256Text(const std::string& text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// A plain file name of a database package of one of the local databases or of a picture
// archive: no folder part, no "..", no hidden file.
bool IsUpdateFileName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.find_first_of("/\\:") != std::string::npos) {
    return false;
  }
  const fs::path path(name);
  const std::string ext = Lower(path.extension().string());
  // The stem decides which database a package belongs to: "ZephraDB.dbzip" is looked up as
  // "ZephraDB.db", and a name that DatabaseKindOf does not know is refused.
  if (ext == ".dbzip") return DatabaseKindOf(path.stem().string() + ".db") != nullptr;
  return ext == ".dat" && !path.stem().string().empty();
}

bool IsDatabasePackage(const TUpdateFile& file) {
  return Lower(fs::path(file.Name).extension().string()) == ".dbzip";
}

std::int64_t FileSize(const std::string& name) {
  std::error_code ec;
  const auto size = fs::file_size(name, ec);
  // The -1 for a missing file cannot match a listed size, since DownloadChecked turns down
  // negative sizes before it compares.
  return ec ? -1 : static_cast<std::int64_t>(size);
}

// The folder of a URL with its trailing "/".
std::string FolderOfUrl(const std::string& url) {
  const std::size_t slash = url.rfind('/');
  return slash == std::string::npos ? url + "/" : url.substr(0, slash + 1);
}

// A file fetched under a staging name of this copy's beside its target; Name as the
// control file lists it.
struct TStagedFile {
  std::string Name, Staged, Target;
};

// Moves every staged file over its target, or, when one cannot be moved (or something
// other than a plain file stands in a target's place), puts back every target already
// replaced: the data folder holds either all of the update or none of it. The fault of
// the file that could not be moved; none when all were.
TPackageFault ApplyStaged(const std::vector<TStagedFile>& staged) {
  struct TApplied {
    const TStagedFile* File;
    // Tells the rollback what to do: true renames the backup over the new file, false deletes the
    // new file because nothing stood there before.
    bool HadTarget;
  };
  std::vector<TApplied> applied;
  auto backupOf = [](const TStagedFile& s) { return StagingName(s.Target, "previous"); };
  // Undoes the moves newest first. The error number comes in by value, so the renames and removals
  // here cannot change what is reported.
  auto rollBack = [&](const TStagedFile& s, int error, const std::string& file) {
    for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
      const TStagedFile& done = *it->File;
      if (it->HadTarget)
        std::rename(backupOf(done).c_str(), done.Target.c_str());
      else
        std::remove(done.Target.c_str());
    }
    return LocalPackageFault(s.Name, error, file);
  };
  for (const TStagedFile& s : staged) {
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link in the target's place is not a
    // regular file and stops the update.
    const fs::file_status status = fs::symlink_status(s.Target, ec);
    const bool hadTarget = fs::exists(status);
    // Only plain files are replaced; anything else in a target's place stops the update.
    if (hadTarget && !fs::is_regular_file(status)) return rollBack(s, EEXIST, s.Target);
    if (hadTarget && std::rename(s.Target.c_str(), backupOf(s).c_str()) != 0)
      return rollBack(s, errno, backupOf(s));
    // Recorded before the second rename: if that one fails, the target has already been moved to
    // its backup name, and the rollback must include this file to restore it.
    applied.push_back({&s, hadTarget});
    if (std::rename(s.Staged.c_str(), s.Target.c_str()) != 0) return rollBack(s, errno, s.Target);
  }
  // Backups go only after the last move has succeeded; until then each is the sole copy of the old
  // content.
  for (const TApplied& a : applied)
    if (a.HadTarget) std::remove(backupOf(*a.File).c_str());
  return {};
}

}  // namespace

std::string Sha256OfText(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  return HexOf(digest, length);
}

std::string Sha256OfFile(const std::string& fileName) {
  const int in = OpenRegularFile(fileName);
  if (in < 0) return {};
  TDigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
  char buffer[65536];
  // n starts at 1 just to enter the loop. End of file gives n = 0, which adds nothing and ends it;
  // a read error gives n < 0, which clears ok, so a partly read file yields an empty string and
  // not the hash of its beginning.
  for (ssize_t n = 1; ok && n > 0;) {
    n = ::read(in, buffer, sizeof buffer);
    ok = n >= 0 && EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(n)) == 1;
  }
  ::close(in);
  if (!ok) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return {};
  return HexOf(digest, length);
}

std::string ServerOfUrl(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  // The search starts behind "://", otherwise its own slashes would be taken for the start of the
  // path.
  const std::size_t path = url.find('/', scheme + 3);
  return path == std::string::npos ? url : url.substr(0, path);
}

// Parts are compared as numbers, so "10.10" is above "10.9". The shorter list is padded with
// zeros, which makes "10.1" equal to "10.1.0". An empty or non-numeric part counts as 0.
int CompareVersions(const std::string& a, const std::string& b) {
  auto parts = [](const std::string& text) {
    std::vector<long> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t dot = text.find('.', start);
      if (dot == std::string::npos) dot = text.size();
      numbers.push_back(std::strtol(text.substr(start, dot - start).c_str(), nullptr, 10));
      start = dot + 1;
    }
    return numbers;
  };
  std::vector<long> pa = parts(a), pb = parts(b);
  const std::size_t n = std::max(pa.size(), pb.size());
  pa.resize(n, 0);
  pb.resize(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
  }
  return 0;
}

TWebUpdater::TWebUpdater(std::string appDir, std::string workDir)
    : appDir_(IncludeTrailingDelimiter(appDir)), workDir_(IncludeTrailingDelimiter(workDir)) {}

int TWebUpdater::FetchControlFile(long deadlineMs) {
  // Emptied first, so that after a failed fetch Date is empty and DoUpdate refuses to run on an
  // older list.
  control_ = TUpdateControl();
  std::error_code ec;
  fs::create_directories(workDir_, ec);
  const std::string local = workDir_ + "Zephra10.INF";
  int errCode = kDownloadOk;
  TDownloadLimits limits;
  limits.MaxBytes = kControlFileMaxBytes;
  // The lower bound of 1 keeps a zero or negative argument from reaching the download as a
  // deadline of 0.
  limits.DeadlineMs = std::clamp(deadlineMs, 1L, kControlFileDeadlineMs);
  if (!DownloadFile(URL, local, errCode, nullptr, limits))
    return errCode == kDownloadOk ? kDownloadNotFound : errCode;
  const TIniFile ini(local, false);
  fs::remove(local, ec);
  return ReadUpdateControl(ini, control_) ? kDownloadOk : kDownloadNotFound;
}

bool ReadUpdateControl(const TIniFile& ini, TUpdateControl& control) {
  control = TUpdateControl();
  if (!ini.SectionExists("update")) return false;
  control.Date = ini.ReadString("update", "Date", "");
  control.Force = ini.ReadBool("update", "Force", false);
  control.ProgramVersion = ini.ReadString("update", "ProgramVersion", "");
  // Sections are numbered from 1. The count is held to 0..10000 so that a wild number cannot drive
  // the loop, and numbers without a section are skipped.
  const int count = std::clamp(ini.ReadInteger("files", "count", 0), 0, 10000);
  for (int i = 1; i <= count; ++i) {
    const std::string section = "file" + std::to_string(i);
    if (!ini.SectionExists(section)) continue;
    TUpdateFile file;
    file.Name = ini.ReadString(section, "name", "");
    const std::string size = ini.ReadString(section, "size", "");
    // Only plain digits make a size; "", "-5" and "12a" become -1, which DownloadChecked and
    // DoUpdate reject.
    file.Size = size.empty() || size.find_first_not_of("0123456789") != std::string::npos
                    ? -1
                    : std::strtoll(size.c_str(), nullptr, 10);
    file.Sha256 = Lower(ini.ReadString(section, "sha256", ""));
    control.Files.push_back(std::move(file));
  }
  return true;
}

// The first match wins. The pointer leads into control.Files and is good only while that list
// stays unchanged.
const TUpdateFile* ListedFile(const TUpdateControl& control, const std::string& name) {
  for (const TUpdateFile& file : control.Files)
    if (Lower(file.Name) == Lower(name)) return &file;
  return nullptr;
}

bool DownloadChecked(const std::string& url, const TUpdateFile& file, const std::string& local,
                     long deadlineMs, int* errCode) {
  int code = kDownloadOk;
  // Set before the entry is examined, so a malformed hash or size returns false with kDownloadOk,
  // without a download being tried.
  if (errCode != nullptr) *errCode = code;
  if (!IsSha256Text(file.Sha256) || file.Size < 0) return false;
  TDownloadLimits limits;
  limits.MaxBytes = file.Size;
  limits.DeadlineMs = deadlineMs;
  const bool fetched = DownloadFile(url, local, code, nullptr, limits);
  if (errCode != nullptr) *errCode = code;
  // The limit stops only files that are too long; the exact size comparison also catches short
  // ones, and does so before the costlier hashing.
  if (fetched && FileSize(local) == file.Size && Sha256OfFile(local) == file.Sha256) return true;
  std::remove(local.c_str());
  return false;
}

// kDownloadOk ends up as pkNotFetched as well: the file arrived but its size or hash was wrong.
TPackageFault FetchFault(const std::string& name, int errCode, const std::string& local) {
  if (errCode == kDownloadNoRoom || errCode == kDownloadCannotCreate)
    return LocalPackageFault(name, errCode == kDownloadNoRoom ? ENOSPC : EIO, local);
  TPackageFault fault;
  fault.Kind = TPackageFault::pkNotFetched;
  fault.File = name;
  return fault;
}

bool TWebUpdater::NewVersionAvailable() const {
  const TDateTime offered = VarToDateTimeDef(std::string_view(control_.Date), -1);
  if (offered < 0) return false;
  const TIniFile info(appDir_ + kVersionInfoFileName, false);
  const std::string kept = info.ReadString("update", "Date", "");
  // A kept date that cannot be parsed counts as -1, so a readable offered date is newer than it.
  return kept.empty() || offered > VarToDateTimeDef(std::string_view(kept), -1);
}

bool TWebUpdater::NewProgramVersion(const std::string& running) const {
  return !control_.ProgramVersion.empty() && CompareVersions(control_.ProgramVersion, running) > 0;
}

std::string TWebUpdater::Target(const TUpdateFile& file) const {
  return IsDatabasePackage(file) ? appDir_ + file.Name : appDir_ + "res/" + file.Name;
}

std::string TWebUpdater::LocalSha256(const TUpdateFile& file) const {
  if (!IsDatabasePackage(file)) return Sha256OfFile(Target(file));
  // The hash is looked up under the name in the control file, the same key DoUpdate writes. A
  // package without an entry gives "", which differs from the listed hash, so it is fetched.
  return Lower(TIniFile(appDir_ + kVersionInfoFileName, false).ReadString("files", file.Name, ""));
}

TPackageFault TWebUpdater::StagedFault(const TUpdateFile& file, const std::string& staged) const {
  std::error_code ec;
  fs::create_directories(workDir_, ec);
  TPackageFault fault =
      IsDatabasePackage(file)
          ? DatabasePackageFault(staged, fs::path(file.Name).stem().string(), workDir_)
          : PictureArchiveFault(staged, kDefaultArchivePassword);
  // The checks are given the staging path; the fault should carry the name the control file uses.
  fault.File = file.Name;
  return fault;
}

bool TWebUpdater::DoUpdate() {
  fault_ = TPackageFault();
  if (control_.Date.empty()) return false;  // no control file fetched
  // A file named twice would be staged, backed up and moved twice over itself, and the
  // first content lost on the way: such a list fails as a whole.
  std::set<std::string> targets;
  for (const TUpdateFile& file : control_.Files) {
    // These refusals leave fault_ empty, as the list as a whole is rejected and not one file's
    // content.
    if (!IsUpdateFileName(file.Name) || !IsSha256Text(file.Sha256) || file.Size < 0 ||
        !targets.insert(Target(file)).second)
      return false;
  }
  std::error_code ec;
  fs::create_directories(appDir_ + "res", ec);
  // Stage every changed file beside its target, so the final rename stays on one file
  // system; nothing is moved before all of them are fetched and checked.
  std::vector<TStagedFile> staged;
  // Returns false so that callers can clean up and fail in one statement. It sees the list as it
  // stands at the call, including entries added later.
  auto dropStaged = [&staged] {
    for (const TStagedFile& s : staged) std::remove(s.Staged.c_str());
    return false;
  };
  const std::string folder = FolderOfUrl(URL);
  for (const TUpdateFile& file : control_.Files) {
    if (OnStatus) OnStatus("Processing file " + file.Name);
    if (LocalSha256(file) == file.Sha256) continue;
    const std::string target = Target(file);
    staged.push_back({file.Name, StagingName(target, "update"), target});
    // something under this copy's staging name: the update is not to blame
    struct stat st {};
    // lstat also notices a dangling symbolic link, which stat would report as absent.
    if (::lstat(staged.back().Staged.c_str(), &st) == 0) {
      fault_ = LocalPackageFault(file.Name, EEXIST, staged.back().Staged);
      // Taken off the list first, because dropStaged would otherwise delete something this update
      // did not create.
      staged.pop_back();
      return dropStaged();
    }
    int errCode = kDownloadOk;
    if (!DownloadChecked(folder + file.Name, file, staged.back().Staged, 0, &errCode)) {
      fault_ = FetchFault(file.Name, errCode, staged.back().Staged);
      return dropStaged();
    }
    fault_ = StagedFault(file, staged.back().Staged);
    if (fault_) return dropStaged();
  }
  // The new "version.info" is staged like the files, so it changes with them.
  const std::string infoName = appDir_ + kVersionInfoFileName;
  // Starts from the existing content, so entries for packages that this control file does not list
  // are kept.
  TIniFile info(infoName, false);
  info.WriteString("update", "Date", control_.Date);
  for (const TUpdateFile& file : control_.Files) {
    if (IsDatabasePackage(file)) info.WriteString("files", file.Name, file.Sha256);
  }
  // Last in the list, so it is moved last and the new hashes are recorded only once the packages
  // are in place. When no file differed it is the sole entry, and the update still stores the new
  // Date, so the same offer is no longer new.
  staged.push_back({kVersionInfoFileName, StagingName(infoName, "update"), infoName});
  if (!WriteFileReplacing(staged.back().Staged, info.Text())) {
    fault_ = LocalPackageFault(kVersionInfoFileName, errno, staged.back().Staged);
    return dropStaged();
  }
  fault_ = ApplyStaged(staged);
  // Clears the staged files that were not moved; those that were moved no longer exist under their
  // staging names.
  if (fault_) return dropStaged();
  return true;
}

}  // namespace zephra
