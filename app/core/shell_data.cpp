/*
 * Prepares the data the program starts with: it installs database packages, fetches and unpacks
 * pictures, loads the languages, judges the catalogue's age and opens the text databases. Faults
 * of packages and text databases are returned to the caller, so one bad file does not stop the
 * others. Fetches from the update server share an optional time limit, set by LimitNetworkWait and
 * lifted by EndNetworkLimit, which FetchDeadlineMs turns into a deadline for each fetch. The
 * connections put into Globals() belong to the objects in texts_, so CloseTextDatabases withdraws
 * them before it stops them.
 */
#include "app/core/shell_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <vector>

#include "app/core/shell_environment.h"
#include "app/core/shell_settings.h"
#include "app/core/web_updater.h"
#include "base/db/connection_owner.h"
#include "base/db/database_check.h"
#include "base/db/database_password.h"
#include "base/db/value.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/download.h"
#include "base/io/file_routines.h"
#include "base/io/zip_archive.h"
#include "base/messages.h"
#include "base/prompts.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// The position here is also the slot in texts_, which TextDatabase uses to get from a name to its
// object.
constexpr std::array<const char*, 5> kTextDatabases = {"TxtSDesc", "TxtDesc", "TxtTender",
                                                       "TxtNoti", "TxtBS"};

// A date written day.month.year that is a real day; nullopt otherwise.
bool ReadCatalogueDate(const std::string& text, TDateTime& date) {
  // Blanks around the date and single digits for day and month are accepted. The limited digit
  // counts also keep std::stoi from overflowing.
  static const std::regex kLayout(R"(\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s*)");
  std::smatch match;
  if (!std::regex_match(text, match, kLayout)) return false;
  // The layout alone would let 31.2.2024 through; TryEncodeDate turns it down.
  return TryEncodeDate(std::stoi(match[3]), std::stoi(match[2]), std::stoi(match[1]), date);
}

// The staging folder ".unpack~" of earlier versions of the program, left by a copy killed
// while it unpacked a package: its databases go, and the folder when that empties it. A
// link of that name is neither followed nor removed.
void RemoveEarlierUnpackFolder(const std::string& appDir) {
  const std::string folder = appDir + ".unpack~";
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  for (const TDatabaseKind& kind : DatabaseKinds()) {
    const std::string database = folder + "/" + kind.File;
    // Only regular files with the name of a known database are deleted. rmdir fails on a folder
    // that is not empty, so anything else in there keeps the folder alive.
    if (::lstat(database.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(database.c_str());
  }
  ::rmdir(folder.c_str());
}

// Local date of the file's last change.
TDateTime LastWriteDay(const std::string& fileName) {
  struct stat st {};
  // Day 0 lies before any present date, so a file that cannot be examined counts as outdated.
  if (::stat(fileName.c_str(), &st) != 0) return 0;
  // The time of day is dropped, so the comparison with Today() goes by calendar days: a file
  // changed late yesterday is already old this morning.
  return std::floor(UnixToLocalDateTime(st.st_mtime));
}

}  // namespace

TShellData::TShellData(const TShellEnvironment& env, TMainWindowState& state, TQmADOCom& main)
    : ArchivePassword(kDefaultArchivePassword), env_(env), state_(state), main_(main) {}

TShellData::~TShellData() {
  // Done explicitly, because destroying texts_ alone would leave the pointers in Globals() aimed
  // at connections that no longer exist.
  CloseTextDatabases();
  FreeLanguages();
}

// --- Database packages ----------------------------------------------------------------

std::vector<TPackageFault> TShellData::UnpackDatabasePackages() {
  env_.SplashStep(StartWords("Datenbanken entpacken ...", "Extract DB Zip ..."));
  RemoveLeftovers(env_.AppDir);
  RemoveLeftovers(env_.AppDir + "res/");
  RemoveLeftovers(env_.AppDir + "Data/", true);
  RemoveEarlierUnpackFolder(env_.AppDir);
  std::vector<std::string> packages;
  std::error_code ec;
  // The names are collected first, because installing changes the folder being read. With the
  // error code, an unreadable folder ends the loop instead of throwing.
  for (fs::directory_iterator it(env_.AppDir, ec), end; !ec && it != end; it.increment(ec)) {
    // whatever stands under a package's name: one that is no regular file is named
    if (it->path().extension() == ".dbzip") packages.push_back(it->path().filename().string());
  }
  // A folder is read in no particular order; sorting makes the installation and the list of faults
  // come out the same on every start.
  std::sort(packages.begin(), packages.end());
  std::vector<TPackageFault> faults;
  for (const std::string& package : packages) {
    // "TxtBS.dbzip" gives the stem "TxtBS" and the target "TxtBS.db" in the same folder.
    const std::string stem = fs::path(package).stem().string();
    // a package of no database of ours
    if (DatabaseKindOf(stem + ".db") == nullptr) continue;
    TPackageFault fault = InstallDatabasePackage(env_.AppDir + package, env_.AppDir + stem + ".db");
    // A failed package is noted and the loop goes on, so the remaining databases are still
    // installed.
    if (fault) faults.push_back(std::move(fault));
  }
  return faults;
}

// --- Folders and picture archives -----------------------------------------------------

void TShellData::PrepareFolders(TWebUpdater& updater) {
  env_.SplashStep(StartWords("Dateien vorbereiten", "Prepare files"));
  InitFolders(env_.AppDir, env_.TempDir);
  const TGlobals& g = Globals();
  for (const char* archive : {"respi.dat", "resp.dat"}) {
    if (PathExists(g.ResDir + archive)) UnzipAll(g.ResDir + archive, g.TempDir, ArchivePassword);
  }
  // True also when nothing new was fetched but an archive is there, so yesterday's pictures are
  // unpacked when the server does not answer.
  if (RefreshDailyPictures(updater))
    UnzipAll(g.ResDir + kDailyPictureArchive, g.TempDir, ArchivePassword);
}

bool TShellData::RefreshDailyPictures(TWebUpdater& updater) {
  // Cleared first, so that the fault afterwards belongs to this call and not to an earlier one.
  pictureFault_ = TPackageFault();
  const std::string resDir = Globals().ResDir.empty() ? env_.AppDir + "res/" : Globals().ResDir;
  const std::string archive = resDir + kDailyPictureArchive;
  const std::string server = ServerOfUrl(state_.UpdateURL);
  // At most one successful fetch a day is needed: an archive last changed today is left alone, and
  // without a server address nothing is fetched at all.
  if (!server.empty() && (!PathExists(archive) || LastWriteDay(archive) < env_.Today())) {
    const std::string url = server + "/" + kDailyPictureArchive;
    // The control file may list the archive with the data to check it by, so it is fetched before
    // the download is chosen below.
    if (updater.Control().Date.empty()) FetchControlFile(updater);
    // Asked only now, because fetching the control file may have used up part of the time. The 0
    // means that this download brings no limit of its own.
    const long deadlineMs = FetchDeadlineMs(0);
    if (deadlineMs < 0) {
      // no time left: the archive there stays, a missing one is skipped
    } else if (!IsRegularFileOrNothing(archive)) {
      // a link or anything else but a regular file in its place stays as it is
      pictureFault_ = LocalPackageFault(kDailyPictureArchive, EEXIST, archive);
    } else {
      // Fetched beside the archive and checked: only one that unpacks whole replaces it.
      const std::string staged = StagingName(archive, "update");
      int errCode = kDownloadOk;
      bool fetched = false;
      // With an entry in the control file the download is checked against it; without one only the
      // deadline applies, and the test of the archive below has to find the damage.
      if (const TUpdateFile* listed = ListedFile(updater.Control(), kDailyPictureArchive)) {
        fetched = DownloadChecked(url, *listed, staged, deadlineMs, &errCode);
      } else {
        TDownloadLimits limits;
        limits.DeadlineMs = deadlineMs;
        fetched = DownloadFile(url, staged, errCode, nullptr, limits);
      }
      // the server's faults are skipped, as the archive is fetched again tomorrow; a local
      // one is told
      if (!fetched) {
        TPackageFault fault = FetchFault(kDailyPictureArchive, errCode, staged);
        if (fault.Kind == TPackageFault::pkLocal) pictureFault_ = std::move(fault);
      }
      if (fetched && PictureArchiveFault(staged, ArchivePassword)) {
        env_.LogLine(std::string("Bildarchiv fehlerhaft, das bisherige bleibt: ") +
                     kDailyPictureArchive);
        fetched = false;
      }
      // Tested a second time, because the download took a while and rename would replace a link
      // that has appeared in the meantime.
      if (fetched && !IsRegularFileOrNothing(archive)) {
        pictureFault_ = LocalPackageFault(kDailyPictureArchive, EEXIST, archive);
        fetched = false;
      }
      // Both names are in the same folder, so the rename swaps the archive in one step and a
      // failure leaves the old one whole.
      if (fetched && std::rename(staged.c_str(), archive.c_str()) != 0) {
        pictureFault_ = LocalPackageFault(kDailyPictureArchive, errno, archive);
        fetched = false;
      }
      // Every failure above ends here, so no staged file is left behind. After a successful rename
      // the name is already gone.
      if (!fetched) std::remove(staged.c_str());
    }
  }
  // Tells whether an archive is there to unpack, not whether it is new.
  return PathExists(archive);
}

void TShellData::CleanTempFolders(bool programFolderToo) {
  // An unset temp folder must not reach DeleteDirTree as an empty path.
  if (!env_.TempDir.empty()) DeleteDirTree(env_.TempDir);
  if (!programFolderToo) return;
  const std::string resDir = env_.AppDir + "res/";
  for (const char* folder : {"pics", "PI_Pics", "SlidePics"}) {
    if (PathExists(resDir + folder)) DeleteDirTree(resDir + folder);
  }
}

bool TShellData::CheckOnline(TWebUpdater& updater) {
  // Within a limited wait one successful fetch is enough and its result is used again; a failed
  // one is tried again. Without a limit each call asks the server.
  if (!waitUntil_ || !fetchedInWait_) FetchControlFile(updater);
  return online_;
}

void TShellData::FetchControlFile(TWebUpdater& updater) {
  const long deadlineMs = FetchDeadlineMs(kControlFileDeadlineMs);
  // With no time left the server is not contacted at all, and the outcome is the same as for a
  // late answer.
  const int code = deadlineMs < 0 ? kDownloadLate : updater.FetchControlFile(deadlineMs);
  online_ = code == kDownloadOk;
  check_ = online_ ? ocOnline : code == kDownloadLate ? ocLate : ocFailed;
  // Only success is remembered, which is what lets CheckOnline try again after a failure.
  if (waitUntil_ && online_) fetchedInWait_ = true;
}

std::string TShellData::OnlineCheckText() const {
  if (check_ == ocLate) {
    return TranslateText(
        "Keine Update-Prüfung: der Update-Server hat nicht rechtzeitig geantwortet.");
  }
  if (check_ == ocFailed) {
    return TranslateText("Keine Update-Prüfung: der Update-Server ist nicht erreichbar.");
  }
  return {};
}

void TShellData::LimitNetworkWait(long waitMs) {
  // The steady clock is not moved by changes of the system time, so the wait can neither stretch
  // nor end early through them. A second call starts a new wait.
  waitUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  fetchedInWait_ = false;
}

void TShellData::EndNetworkLimit() {
  waitUntil_.reset();
  fetchedInWait_ = false;
}

// Combines a fetch's own limit with what is left of the common wait. With 3000 ms left, an own
// limit of 5000 gives 3000, one of 2000 stays, and 0 (none) gives 3000. Without a common wait the
// own value is returned as it is.
long TShellData::FetchDeadlineMs(long own) const {
  if (!waitUntil_) return own;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        *waitUntil_ - std::chrono::steady_clock::now())
                        .count();
  // -1 and not 0, because 0 is the value of a fetch without a limit. A remainder below one
  // millisecond is cut to 0 and counts as used up.
  if (left <= 0) return -1;
  return own > 0 ? std::min(own, static_cast<long>(left)) : static_cast<long>(left);
}

// --- Languages --------------------------------------------------------------------------

void TShellData::LoadLanguages() {
  env_.SplashStep(StartWords("Sprachen laden ...", "Load Languages..."));
  FreeLanguages();
  languages_ = std::make_unique<TCatalogueLanguages>(TCatalogueLanguages::TSource{
      Globals().DBProvider, main_.Source(), main_.Catalog(), main_.Password()});
  int langID = Globals().ProgramLanguage;
  // A stored language the catalogue does not release gives way to 1033 before any language is
  // activated.
  if (!languages_->List().ReleaseOf(langID)) langID = 1033;
  SetActiveLanguage(langID);
}

void TShellData::FreeLanguages() { languages_.reset(); }

// The list is borrowed: it lasts until the next LoadLanguages or FreeLanguages.
TQmListOfLanguages* TShellData::Languages() const {
  return languages_ ? &languages_->List() : nullptr;
}

// --- Catalogue age ----------------------------------------------------------------------

TDatabaseAge TShellData::CheckDatabaseAge() {
  TGlobals& g = Globals();
  // main_ is shared with other code, so its table is kept and put back below, also after a
  // database error.
  const std::string table = main_.Table();
  main_.SetTable("Version");
  // Emptied first, so a failed read does not leave the figures of an earlier catalogue.
  g.DataVersion.clear();
  g.DataDate.clear();
  try {
    main_.GetInfo(g.DataVersion, g.DataDate, "Version", "Datum");
  } catch (const EDBError& error) {
    env_.LogLine(std::string("Datenbankversion nicht lesbar: ") + error.what());
  }
  main_.SetTable(table);
  // Stands when the date is missing or unreadable, so such a catalogue counts as current and is
  // not reported as expired.
  double days = 1;
  TDateTime date = 0;
  if (ReadCatalogueDate(g.DataDate, date)) {
    // Whole days only: 60.9 becomes 60 and is still current, 61 is old, 180 is old and 181
    // expired. A date in the future gives a negative number and is current.
    days = std::trunc(env_.Clock() - date);
  } else if (!g.DataDate.empty()) {
    env_.LogLine("Datenbankdatum nicht lesbar: " + g.DataDate);
  }
  if (days > 180) return daExpired;
  return days > 60 ? daOld : daCurrent;
}

// --- Text databases -----------------------------------------------------------------------

std::vector<TDatabaseFileFault> TShellData::OpenTextDatabases() {
  std::vector<TDatabaseFileFault> faults;
  for (std::size_t i = 0; i < kTextDatabases.size(); ++i) {
    auto com = std::make_unique<TQmADOCom>();
    com->SetProvider(Globals().DBProvider);
    com->SetSource(env_.AppDir);
    com->SetCatalog(std::string(kTextDatabases[i]) + ".mdb");
    com->SetPassword(DatabasePassword());
    com->SetMode(TDBmode::dbmRead);
    const std::string file = DatabaseFilePath(com->DBConn());
    if (TDatabaseFileFault fault = StandingDatabaseFault(file)) {
      // never opened: its texts are empty
      env_.LogLine(std::string("Textdatenbank nicht lesbar: ") + kTextDatabases[i]);
      faults.push_back(std::move(fault));
    } else if (!PathExists(file) || !com->StartConn()) {
      if (env_.Prompts != nullptr) {
        env_.Prompts->ShowMessage(
            TMessageKind::mkWarning, "",
            TranslateText("Datenbank nicht gefunden") + ": " + kTextDatabases[i] + ".db");
      }
      env_.LogLine(std::string("Textdatenbank fehlt: ") + kTextDatabases[i]);
    }
    // Kept even when it could not be opened, so the lookups below find an object for each name and
    // only have to ask whether it is connected.
    texts_[i] = std::move(com);
  }
  // The text blocks of the product information come from TxtBS.
  TQmADOCom* blocks = TextDatabase("TxtBS");
  // A database that is not open is published as null, so its users see that there is none instead
  // of getting a closed connection.
  Globals().TextBlockConn = blocks->Connected() ? blocks->ADOConnection() : nullptr;
  TQmADOCom* descriptions = TextDatabase("TxtDesc");
  Globals().TextDescConn = descriptions->Connected() ? descriptions->ADOConnection() : nullptr;
  TQmADOCom* tender = TextDatabase("TxtTender");
  Globals().TextTenderConn = tender->Connected() ? tender->ADOConnection() : nullptr;
  return faults;
}

void TShellData::CloseTextDatabases() {
  TQmADOCom* blocks = TextDatabase("TxtBS");
  // Cleared only if the global still points to this connection; one set by someone else stays. The
  // object itself is null when the databases were never opened.
  if (blocks != nullptr && Globals().TextBlockConn == blocks->ADOConnection()) {
    Globals().TextBlockConn = nullptr;
  }
  TQmADOCom* descriptions = TextDatabase("TxtDesc");
  if (descriptions != nullptr && Globals().TextDescConn == descriptions->ADOConnection()) {
    Globals().TextDescConn = nullptr;
  }
  TQmADOCom* tender = TextDatabase("TxtTender");
  if (tender != nullptr && Globals().TextTenderConn == tender->ADOConnection()) {
    Globals().TextTenderConn = nullptr;
  }
  for (auto& com : texts_) {
    // Stopped only after the globals have let go. The objects stay in texts_ until
    // OpenTextDatabases replaces them.
    if (com != nullptr) com->StopConn();
  }
}

// Null for an unknown name and for a slot not filled yet, so callers that may run before
// OpenTextDatabases have to test the result.
TQmADOCom* TShellData::TextDatabase(const std::string& stem) const {
  for (std::size_t i = 0; i < kTextDatabases.size(); ++i) {
    if (stem == kTextDatabases[i]) return texts_[i].get();
  }
  return nullptr;
}

}  // namespace zephra
