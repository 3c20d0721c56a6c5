#pragma once

// The data the program renews at every start: database packages, picture archives
// and the daily picture archive, the temporary folders, the online test, the
// language list and translator, the age of the catalogue and the text databases.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/package_check.h"
#include "base/db/sqlite_connection.h"

namespace zephra {

struct TMainWindowState;
struct TShellEnvironment;
class TQmADOCom;
class TCatalogueLanguages;
class TQmListOfLanguages;
class TWebUpdater;

inline constexpr char kDailyPictureArchive[] = "ressp.dat";
inline constexpr char kUpdateMarkerFile[] = "DoUpdate";

// Results of CheckDatabaseAge.
enum TDatabaseAge { daCurrent = 0, daOld = 1, daExpired = 2 };

// The outcome of the last online test: not made yet, the control file came, it did not
// (no connection, an error, no control file), or not in time.
enum TOnlineCheck { ocNotRun, ocOnline, ocFailed, ocLate };

// The start waits no longer than this on the network, all fetches together, before
// the main window is usable.
inline constexpr long kStartNetworkWaitMs = 5000;

class TShellData {
 public:
  // `main`: the connection description of the main database (provider, folder,
  // catalogue, password) that the language load and the age test use.
  TShellData(const TShellEnvironment& env, TMainWindowState& state, TQmADOCom& main);
  ~TShellData();
  TShellData(const TShellData&) = delete;
  TShellData& operator=(const TShellData&) = delete;

  // Splash step "Extract DB Zip ...". First what copies killed on the way left in the
  // data folder, its "res" and the document folders below its "Data" goes (RemoveLeftovers:
  // staging files, a download's temporary file). Then each
  // "<stem>.dbzip" of the data folder (in name order) of a local database (DatabaseKinds)
  // installs "<stem>.db" (InstallDatabasePackage: only a database that passes the check
  // takes the old one's place; the package is then deleted). Every package not installed
  // stays as it was and its fault is in the result, for the user to be told; the others
  // are installed all the same.
  std::vector<TPackageFault> UnpackDatabasePackages();
  // Splash step "Prepare files": the folders, the picture archives unpacked into the
  // temporary folder, the daily archive renewed and unpacked.
  void PrepareFolders(TWebUpdater& updater);
  // Fetches the daily archive from the update server when there is none or it was
  // written before today; the download replaces it only when it succeeds and unpacks
  // whole with the archive password (a broken one is logged), and when the update's
  // control file (fetched by the updater when it has none yet) lists the archive, only
  // when its size and SHA-256 are the listed ones. Only a regular file (or nothing) in the
  // archive's place is replaced: a link or anything else there is left as it is, and
  // DailyPicturesFault() names it (pkLocal, kWhyInTheWay), as it names a download or a
  // rename that failed here (a full disk); a server that fails is not named. True when
  // the archive is there afterwards.
  bool RefreshDailyPictures(TWebUpdater& updater);
  // Why the last renewal of the daily archive was not applied, for a reason of this
  // folder; none when it was, was not due, or the server failed.
  const TPackageFault& DailyPicturesFault() const { return pictureFault_; }
  // Deletes this copy's temporary folder and, with programFolderToo (no other copy
  // runs), the picture folders below "res" of the program folder, which copies share.
  void CleanTempFolders(bool programFolderToo = true);
  // The update server answers with its control file (within kControlFileDeadlineMs,
  // or what is left of a shared wait).
  bool CheckOnline(TWebUpdater& updater);
  bool Online() const { return online_; }
  TOnlineCheck OnlineCheck() const { return check_; }
  // What the user is told of a test that failed or came too late; empty otherwise.
  std::string OnlineCheckText() const;

  // From now on the fetches share waitMs: one that would begin after it is not made,
  // and the control file fetched once stays the answer of the online test. The start
  // does so until its checks are done.
  void LimitNetworkWait(long waitMs);
  // Back to each fetch's own deadline.
  void EndNetworkLimit();

  // Splash step "Load Languages...": the language list and the translator of the
  // main and language databases (program-wide from now on); LangID falls back to
  // 1033 when it is not released.
  void LoadLanguages();
  // Frees the language list and translator (they are program-wide until then).
  void FreeLanguages();
  TQmListOfLanguages* Languages() const;

  // The version row of the main database into DataVersion and DataDate and the age
  // of DataDate: daCurrent up to 60 days, daOld up to 180, daExpired beyond. An empty
  // date or one that is not a real day.month.year counts as 1 day old.
  TDatabaseAge CheckDatabaseAge();

  // The five text databases, read-only; TxtBS is the program-wide text-block
  // connection. A missing one is named in a warning and stays closed (its texts
  // are empty); one that stands there but fails the check of its kind
  // (StandingDatabaseFault) is never opened, its texts are empty as well, and its fault is
  // in the result, for the user to be told.
  std::vector<TDatabaseFileFault> OpenTextDatabases();
  void CloseTextDatabases();
  // The connection of a text database by stem ("TxtBS" ...); null for another name.
  TQmADOCom* TextDatabase(const std::string& stem) const;

  std::string ArchivePassword;

 private:
  // Fetches the control file, noting the outcome as the online test's.
  void FetchControlFile(TWebUpdater& updater);
  // The deadline of a fetch: `own` (0: the download's own), or less when the shared
  // wait ends first; -1 when it has ended.
  long FetchDeadlineMs(long own) const;

  const TShellEnvironment& env_;
  TMainWindowState& state_;
  TQmADOCom& main_;
  bool online_ = false;
  TOnlineCheck check_ = ocNotRun;
  std::optional<std::chrono::steady_clock::time_point> waitUntil_;
  bool fetchedInWait_ = false;  // the control file came within the shared wait
  TPackageFault pictureFault_;
  std::unique_ptr<TCatalogueLanguages> languages_;
  std::array<std::unique_ptr<TQmADOCom>, 5> texts_;
};

}  // namespace zephra
