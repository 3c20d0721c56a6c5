/*
 * Copies the chosen package folders from the server one after the other, on the caller's thread.
 * Clicks change serverFolders_ and start Run when it is idle; Run hands each waiting folder to
 * Fetch, which reads the folder's file list and downloads the names in it. Pump may let further
 * clicks in while a download loop is active, so the list and stop_ can change between two files. A
 * finished folder stays listed under its name plus kCompleteSuffix, and a folder with failed files
 * leaves the list.
 */
#include "app/core/packages.h"

#include <algorithm>

#include "base/i18n/translations.h"
#include "base/io/download.h"
#include "base/io/file_routines.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

constexpr char kFileInfos[] = "FileInfos.txt";

void SetStatus(TPackageView& view, std::string text) {
  view.Status = std::move(text);
  view.StatusVisible = true;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

TPackageQueue::TPackageQueue(std::string serverBase, std::string appDir)
    : serverBase_(std::move(serverBase)), appDir_(IncludeTrailingDelimiter(appDir)) {}

bool TPackageQueue::Listed(const std::string& entry) const {
  // The whole entry must match: "PDF_BA" does not find "PDF_BA_COMPLETE", so ClickAll asks for
  // both forms.
  return std::find(serverFolders_.begin(), serverFolders_.end(), entry) != serverFolders_.end();
}

void TPackageQueue::Unlist(const std::string& entry) {
  // Erasing moves later entries forward, which Run has to allow for when it advances its index.
  serverFolders_.erase(std::remove(serverFolders_.begin(), serverFolders_.end(), entry),
                       serverFolders_.end());
}

void TPackageQueue::Show() const {
  if (Pump) Pump();
}

void TPackageQueue::Click(int package, bool down) {
  if (package < 0 || package >= kDataPackageCount) return;
  const std::string folder = kDataPackages[package].Folder;
  TPackageView& view = views_[package];
  // A click that asks for the state the list already has changes neither view nor list, so a
  // waiting folder is not queued twice.
  if (down && !Listed(folder)) {
    view.Down = true;
    SetStatus(view, TranslateText("warten"));
    serverFolders_.push_back(folder);
  } else if (!down && Listed(folder)) {
    view.Down = false;
    SetStatus(view, "");
    Unlist(folder);
  }
  if (!running_) Run();
}

void TPackageQueue::ClickAll(bool down) {
  allDown_ = down;
  for (int i = 0; i < kDataPackageCount; ++i) {
    const std::string folder = kDataPackages[i].Folder;
    const std::string complete = folder + kCompleteSuffix;
    TPackageView& view = views_[i];
    if (down) {
      if (!kDataPackages[i].InAll || Listed(folder) || Listed(complete)) continue;
      view.Down = true;
      SetStatus(view, TranslateText("warten"));
      serverFolders_.push_back(folder);
    } else if (Listed(folder) || Listed(complete)) {
      view.Down = false;
      SetStatus(view, "");
      Unlist(folder);
      Unlist(complete);
    }
  }
  // This works without a running loop too: Run then skips its loop, resets the views, empties the
  // list and clears stop_ again.
  if (!down) stop_ = true;
  if (!running_) Run();
}

void TPackageQueue::Run() {
  running_ = true;
  Show();
  // By index, the count read anew each time: packages chosen meanwhile join.
  std::size_t i = 0;
  while (i < serverFolders_.size() && !stop_) {
    const std::string entry = serverFolders_[i];
    // Entries with the suffix are finished and are only stepped over.
    if (entry.find(kCompleteSuffix) == std::string::npos) {
      for (int p = 0; p < kDataPackageCount; ++p) {
        if (entry == kDataPackages[p].Folder) Fetch(p);
      }
    }
    // An entry taken off the list leaves its place to the next one.
    const bool kept = i < serverFolders_.size() &&
                      (serverFolders_[i] == entry || serverFolders_[i] == entry + kCompleteSuffix);
    // With the list A, B and i = 0, a failed A is taken off and B moves to place 0; i must stay 0
    // or B would be skipped. A finished A is still at place 0 under its longer name, so i goes to
    // 1.
    if (kept) ++i;
  }
  running_ = false;
  if (stop_) {
    // Fetch returns early on a stop and leaves its button disabled and its bar visible, so the
    // views are put back here.
    for (TPackageView& view : views_) {
      view.Down = false;
      view.Enabled = true;
      view.BarVisible = false;
      view.StatusVisible = false;
    }
    serverFolders_.clear();
    allDown_ = false;
  }
  stop_ = false;
  Show();
}

std::vector<std::string> TPackageQueue::ReadFileInfos(const std::string& folder) const {
  std::vector<std::string> names;
  const std::string scratch = MakeSubDir(appDir_, "Data/FileInfos", false);
  int errCode = 0;
  if (DownloadFile(serverBase_ + folder + "/" + kFileInfos, scratch + kFileInfos, errCode)) {
    std::string text;
    ReadFileUpTo(scratch + kFileInfos, kMaxTextFileSize, text);
    for (const std::string& line : SplitTextLines(text)) {
      // Blank lines are dropped here, so they count neither as files in the progress nor as
      // failures.
      if (!IsBlankText(line)) names.push_back(std::string(TrimBlanks(line)));
    }
  }
  DeleteDirTree(scratch);
  return names;
}

void TPackageQueue::Fetch(int package) {
  const std::string folder = kDataPackages[package].Folder;
  TPackageView& view = views_[package];
  const std::string local = MakeSubDir(appDir_, "Data/" + folder, false);
  const std::string running = TranslateText("Download läuft...");
  view.Enabled = false;
  SetStatus(view, running + "(0 %)");
  Show();
  const std::vector<std::string> files = ReadFileInfos(folder);
  int failed = 0;
  if (files.empty()) {
    SetStatus(view, TranslateText("Keine Dateien vorhanden"));
  } else {
    const int count = static_cast<int>(files.size());
    view.BarMax = count;
    view.BarPosition = 0;
    view.BarVisible = true;
    for (int k = 0; k < count && !stop_; ++k) {
      // The text counts the files already handled, the bar includes the current one: with 4 files
      // and k = 1 the percentage is 25 and the bar stands at 2.
      SetStatus(view, running + "(" + FormatDecimals(2, 0, false, 100.0 / count * k) + " %)");
      view.BarPosition = k + 1;
      Show();
      int errCode = 0;
      const std::string& name = files[k];
      // The name comes from the server and is appended to the local folder, so one with a folder
      // part counts as failed without being downloaded.
      if (!IsPlainFileName(name) ||
          !DownloadFile(serverBase_ + folder + "/" + name, local + name, errCode)) {
        ++failed;
      }
    }
    if (!stop_) SetStatus(view, TranslateText("Download abgeschlossen"));
  }
  if (stop_) return;
  if (failed == 0) {
    // The entry is renamed in place, which keeps the positions Run relies on. If it was taken off
    // the list during the download, nothing is found and nothing is added.
    std::replace(serverFolders_.begin(), serverFolders_.end(), folder, folder + kCompleteSuffix);
    if (!files.empty()) SetStatus(view, TranslateText("abgeschlossen"));
  } else {
    // Not complete: off the list, so that a later click fetches it again.
    Unlist(folder);
    SetStatus(view, TranslateText("Download unvollständig") + ": " + std::to_string(failed) + " " +
                        TranslateText("Dateien fehlgeschlagen"));
  }
  view.BarVisible = false;
  view.Down = false;
  view.Enabled = true;
  Show();
}

}  // namespace zephra
