#include "base/doc/documents.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/download.h"
#include "base/io/file_routines.h"
#include "base/io/system_routines.h"
#include "base/messages.h"
#include "base/text/convert.h"
#include "base/text/text_routines.h"

extern char** environ;

namespace zephra {

namespace fs = std::filesystem;

namespace {

size_t FindNoCase(const std::string& text, const std::string& part, size_t from = 0) {
  return UpperCaseAZ(text).find(UpperCaseAZ(part), from);
}

// Where a versioned name keeps its number: "Data_Vers3.pdf" -> the text before the
// number, the number and the text from the extension on. Not versioned: version 0.
struct TVersionedName {
  std::string head, tail;
  int version = 0;
};

TVersionedName VersionOf(const std::string& name, const std::string& ext, TVersionRule rule) {
  TVersionedName result;
  const size_t vers = name.find("_Vers", 1);
  if (vers == std::string::npos) return result;
  const size_t start = vers + 5;
  const size_t extPos = FindNoCase(name, "." + ext, start);
  const std::string number =
      extPos == std::string::npos ? std::string() : name.substr(start, extPos - start);
  try {
    result.version = StrToInt(number);
  } catch (const ConvertError&) {
    if (rule == TVersionRule::vrStrict) throw;
    return {};
  }
  result.head = name.substr(0, start);
  result.tail = name.substr(extPos);
  return result;
}

// Deletes the local copies of versions 1 to version - 1 of the document: the files of
// the folder named head + number + tail. The folder's own files are looked at, so the
// work follows what lies there, never the number in the name.
void RemoveOlderVersions(const std::string& folder, const TVersionedName& name) {
  if (name.version <= 1) return;
  std::vector<std::string> files;
  GetFileList(folder, "", true, false, true, false, &files);
  const std::size_t fixed = name.head.size() + name.tail.size();
  for (const std::string& file : files) {
    if (file.size() <= fixed || file.compare(0, name.head.size(), name.head) != 0 ||
        file.compare(file.size() - name.tail.size(), name.tail.size(), name.tail) != 0)
      continue;
    const std::string digits = file.substr(name.head.size(), file.size() - fixed);
    // The numbers the old walk wrote: decimal, without sign or leading zero.
    if (digits.size() > 10 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    if (std::stoll(digits) >= name.version) continue;
    std::error_code ec;
    fs::remove(folder + file, ec);
  }
}

// The file name as part of a URL: what would end the path ("?", "#") or start an escape
// ("%") is escaped; the download escapes blanks and other bytes.
std::string UrlPathOf(const std::string& name) {
  std::string path;
  for (const char c : name) {
    if (c == '?')
      path += "%3F";
    else if (c == '#')
      path += "%23";
    else if (c == '%')
      path += "%25";
    else
      path += c;
  }
  return path;
}

void ReportDownloadFailure(int errCode) {
  const std::string support = TranslateText("Bitte wenden Sie sich an den Zephra - Support.");
  std::string text;
  if (errCode == kDownloadCannotCreate) {
    text = TranslateText(
        "Datei konnte nicht erstellt werden, bitte Schreib- und \u00c4nderungsrechte f\u00fcr "
        "Zephra10 bei Ihrer IT anfordern");
  } else if (errCode == kDownloadNoRoom) {
    text = TranslateText(kDownloadNoRoomText);
  } else if (errCode == kDownloadNotFound) {
    text = TranslateText("Datei nicht gefunden.") + support;
  } else if (errCode == kDownloadUrlFailed) {
    // no connection: the program is offline, which no support can mend
    text = TranslateText(
        "Offline: keine Verbindung zum Server, die Datei kann nicht geladen "
        "werden. Bitte prüfen Sie die Verbindung zum Internet.");
  } else {
    text = TranslateText("Download fehlgeschlagen") + "\r" + TranslateText("Fehlercode") + ": " +
           std::to_string(errCode) + "\r" + support;
  }
  ShowAppMessage(TMessageKind::mkError, "", text);
}

}  // namespace

std::string DocumentLanguageName(const std::string& fileName) {
  const std::string prefix = Globals().ProgramLanguage == 1031 ? "DE_" : "EN_";
  std::string name = fileName;
  const size_t pos = FindNoCase(name, "LNG_");
  if (pos != std::string::npos) name.replace(pos, 4, prefix);
  return name;
}

void RemoveOlderDocumentVersions(const std::string& folder, const std::string& cacheName,
                                 const std::string& ext) {
  RemoveOlderVersions(folder, VersionOf(cacheName, ext, TVersionRule::vrLenient));
}

std::string DocumentCacheName(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (last == "." || last == "..") last.clear();
  return last;
}

std::string GetDocumentFile(const std::string& baseURL, const std::string& fileName,
                            const std::string& subDir, const std::string& ext, int mode,
                            IProgress* progress, TVersionRule versionRule) {
  const std::string folder = MakeSubDir(Globals().AppDir, subDir, false);
  const std::string name = DocumentLanguageName(fileName);
  const std::string cacheName = DocumentCacheName(name);
  if (cacheName.empty()) return {};
  const std::string local = folder + cacheName;
  std::error_code ec;
  if (fs::is_regular_file(local, ec)) return local;
  const TVersionedName versioned = VersionOf(cacheName, ext, versionRule);
  int errCode = 0;
  if (!DownloadFile(baseURL + UrlPathOf(name), local, errCode, mode == 1 ? progress : nullptr)) {
    // A download the user stopped is no failure to report.
    const bool stopped = mode == 1 && progress != nullptr && progress->Stopped();
    if (mode != 2 && !stopped) ReportDownloadFailure(errCode);
    return {};
  }
  RemoveOlderVersions(folder, versioned);
  return local;
}

// --- The configurator --------------------------------------------------------------

namespace {

// Starts `program` with its arguments in a session of its own; a background thread
// reaps it when it ends, so no zombie stays. The process id (which is also the id of
// its session); 0 when it could not be executed.
pid_t StartDetached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t child = 0;
  const int rc = ::posix_spawn(&child, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return 0;
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  return child;
}

// The configurator this program started last: the path it was started by and its
// session. The path may be a launcher (a script that hands over to the real program
// under another name, or starts it and ends), so the program it started is known by its
// session, not by its program file.
struct TStartedConfigurator {
  std::mutex Lock;
  std::string Path;
  std::uint32_t Session = 0;
};

TStartedConfigurator& StartedConfigurator() {
  // never destroyed: a start may be asked for until the program's very end
  static auto* started = new TStartedConfigurator;
  return *started;
}

}  // namespace

bool TessvikRuns() {
  const std::string& path = Globals().TessvikPath;
  if (path.empty()) return false;
  {
    TStartedConfigurator& started = StartedConfigurator();
    const std::lock_guard<std::mutex> lock(started.Lock);
    if (started.Path == path && SessionRuns(started.Session)) return true;
  }
  return FindProcessByExeName(fs::path(path).filename().string()) != 0;
}

TTessvikStart StartTessvik() {
  const TGlobals& g = Globals();
  if (g.TessvikPath.empty()) return TTessvikStart::tsNotInstalled;
  if (TessvikRuns()) return TTessvikStart::tsAlreadyRunning;
  if (const pid_t child = StartDetached(g.TessvikPath, {g.TempDir + "SBData.in"}); child != 0) {
    TStartedConfigurator& started = StartedConfigurator();
    const std::lock_guard<std::mutex> lock(started.Lock);
    started.Path = g.TessvikPath;
    started.Session = static_cast<std::uint32_t>(child);
    return TTessvikStart::tsStarted;
  }
  ShowAppMessage(TMessageKind::mkWarning, TranslateText("Achtung"),
                 TranslateText("Timeout beim Start von Tessvik Reloaded"));
  return TTessvikStart::tsFailed;
}

}  // namespace zephra
