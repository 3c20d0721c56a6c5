#pragma once

// The web update of the program's data. The update server holds a control file (its
// URL is the setting UpdateURL) and, in the same folder, the files it lists:
//
//   [update]  Date=2026-12-01  Force=0  ProgramVersion=10.1.0
//   [files]   count=2
//   [file1]   name=ZephraDB.dbzip  size=123456  sha256=<64 hex digits>
//   [file2]   name=resp.dat        size=...     sha256=...
//
// An update is new when its Date is later than the one kept in "version.info" of the
// data folder (no such file: new). The update replaces every listed file whose
// SHA-256 differs from the local one: database packages (".dbzip", unpacked and
// deleted at start-up, so their SHA-256 is kept in "version.info") go into the data
// folder, picture archives (".dat") into its "res" folder, each only when its database
// passes the check the start makes (package_check.h) or it unpacks whole. The program file
// itself is never replaced: a newer ProgramVersion is only announced.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/package_check.h"

namespace zephra {

class TIniFile;

inline constexpr char kVersionInfoFileName[] = "version.info";

// A control file names a few dozen files in a few KiB; one larger than this is none.
inline constexpr long long kControlFileMaxBytes = 64 * 1024;
// The most a fetch of the control file waits for it, the connection included.
inline constexpr long kControlFileDeadlineMs = 5000;

// SHA-256 as 64 lower-case hex digits; empty when the file cannot be read.
std::string Sha256OfFile(const std::string& fileName);
std::string Sha256OfText(const std::string& data);

// "scheme://host[:port]" of a URL; empty when it has no "://".
std::string ServerOfUrl(const std::string& url);

struct TUpdateFile {
  std::string Name;
  std::int64_t Size = -1;
  std::string Sha256;
};

// The control file as read.
struct TUpdateControl {
  std::string Date;
  bool Force = false;
  std::string ProgramVersion;
  std::vector<TUpdateFile> Files;
};

// The entry of the control file for the file name (in any case); null when it lists
// none.
const TUpdateFile* ListedFile(const TUpdateControl& control, const std::string& name);

// Fetches url into the file `local` as the control file's entry `file` describes it:
// no byte beyond its size, then its size and SHA-256 checked. False, and no `local`
// left, when the download fails or the file is not the listed one; `errCode`, when given,
// gets the download's code (kDownloadOk when the file came but is not the listed one).
// deadlineMs: the transfer's deadline, 0: the one its size gives (DownloadDeadlineMs).
bool DownloadChecked(const std::string& url, const TUpdateFile& file, const std::string& local,
                     long deadlineMs = 0, int* errCode = nullptr);

// Why the file `name` of an update (as the control file lists it) was not fetched into
// `local`, by the download's code `errCode`: pkLocal when the local file could not be
// written (kWhyNoRoom for a full disk, else kWhyCannotWrite naming `local`), which is no
// fault of the update's; else pkNotFetched.
TPackageFault FetchFault(const std::string& name, int errCode, const std::string& local);

// Reads a control file's content into control (emptied first); false when it has no
// section "update".
bool ReadUpdateControl(const TIniFile& ini, TUpdateControl& control);

// Dotted version numbers compared part by part as numbers: <0, 0, >0.
int CompareVersions(const std::string& a, const std::string& b);

class TWebUpdater {
 public:
  // appDir: the data folder (with "/"); workDir: where the control file is fetched to.
  TWebUpdater(std::string appDir, std::string workDir);

  std::string URL;  // of the control file
  // "Processing file <name>" for each file the update handles.
  std::function<void(const std::string&)> OnStatus;

  // Fetches and reads the control file (through the program-wide proxy settings), at
  // most kControlFileMaxBytes within deadlineMs (at most kControlFileDeadlineMs); 0 on
  // success, else the download's error code (kDownloadLate when it did not come in
  // time; a file without section "update" counts as not found).
  int FetchControlFile(long deadlineMs = kControlFileDeadlineMs);
  const TUpdateControl& Control() const { return control_; }
  int FilesInUpdate() const { return static_cast<int>(control_.Files.size()); }

  // After a fetch: the control file's Date is later than the one of "version.info".
  bool NewVersionAvailable() const;
  bool ForceUpdate() const { return control_.Force; }
  // After a fetch: the server offers a newer program than `running`.
  bool NewProgramVersion(const std::string& running) const;

  // Fetches every changed file (none beyond its stated size) under a staging name of this
  // copy's beside its target (StagingName), checks size and SHA-256 of each and what it
  // holds (a package its database as the start would, an archive all its files:
  // package_check.h), and only then moves them all into place together with the new
  // "version.info". A name other than a plain file name of a package of one of the local
  // databases or of a ".dat" archive, or a file listed twice, fails the whole update
  // before anything is fetched; a failed download or a wrong size or SHA-256
  // (pkNotFetched), a broken file, and a file that cannot be written, checked or moved
  // into place here (pkLocal: a full disk, something in the way) fail it too, Fault() naming the
  // file: the files already moved are put back, nothing is replaced. True on success.
  bool DoUpdate();
  // The file that failed the last DoUpdate, by its name in the control file, and why;
  // none when the update did not fail for one.
  const TPackageFault& Fault() const { return fault_; }
  // Data updates never need a restart: the start-up reloads the data itself.
  bool NeedsRestart() const { return false; }

 private:
  std::string Target(const TUpdateFile& file) const;
  std::string LocalSha256(const TUpdateFile& file) const;
  // What makes the fetched copy `staged` of the file unusable.
  TPackageFault StagedFault(const TUpdateFile& file, const std::string& staged) const;

  std::string appDir_;
  std::string workDir_;
  TUpdateControl control_;
  TPackageFault fault_;
};

}  // namespace zephra
