#pragma once

// The data packages without their window: document folders of the document server
// copied into the local data folder for offline use, one package after the other in
// one loop on the user-interface thread. Packages chosen while the loop runs join it.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zephra {

struct TDataPackage {
  const char* Folder;  // on the server and below the local data folder
  const char* Caption;
  bool InAll;  // queued by "All"
};

inline constexpr std::array<TDataPackage, 13> kDataPackages = {{
    {"Drawing", "Drawings (PNG)", true},
    {"PDF_PI", "Product Informations (PDF)", true},
    {"PDF_BA", "Operating Manuals (PDF)", true},
    {"PDF_CS", "Construction Shemes (PDF)", true},
    {"CS_Files", "Construction Shemes (PNG)", true},
    {"PDF_ACC", "Accessorie Informations (PDF)", true},
    {"ADD", "Additional Informations (PDF)", true},
    {"PDF_Lot11", "Lot11 Informations (PDF)", true},
    {"PDF_Hist", "History Informations (PDF)", true},
    {"PDF_Noti", "Notification Informations (PDF)", true},
    {"WD", "Wiring Diagrams (JPG)", true},
    {"3DFiles", "3D - Models (Step)", false},
    {"DXFFiles", "Drawings (DXF)", false},
}};
inline constexpr int kDataPackageCount = static_cast<int>(kDataPackages.size());
inline constexpr char kCompleteSuffix[] = "_COMPLETE";

// What a package's button, bar and label show.
struct TPackageView {
  bool Down = false;
  bool Enabled = true;
  std::string Status = "....";
  bool StatusVisible = true;
  bool BarVisible = false;
  int BarMax = 0;
  int BarPosition = 0;
};

class TPackageQueue {
 public:
  // `serverBase`: the document server with "/"; `appDir`: the data folder with "/".
  TPackageQueue(std::string serverBase, std::string appDir);

  // Called between two files and after every change of what the window shows: the
  // window processes its pending events there (so clicks reach the queue while the
  // loop runs) and shows the state.
  std::function<void()> Pump;

  // A package button toggled (`down`: its new state); starts the loop unless one runs.
  void Click(int package, bool down);
  // "All" toggled: down queues every package of "All" not listed yet; up stops and
  // clears everything.
  void ClickAll(bool down);
  // "cancel": the loop ends after the current file.
  void Cancel() { stop_ = true; }

  bool Running() const { return running_; }
  bool CloseEnabled() const { return !running_; }
  bool CancelVisible() const { return running_; }
  bool AllDown() const { return allDown_; }
  const std::vector<std::string>& ServerFolders() const { return serverFolders_; }
  const TPackageView& View(int package) const { return views_.at(package); }

 private:
  void Run();
  void Fetch(int package);
  std::vector<std::string> ReadFileInfos(const std::string& folder) const;
  bool Listed(const std::string& entry) const;
  void Unlist(const std::string& entry);
  void Show() const;

  std::string serverBase_;
  std::string appDir_;
  std::vector<std::string> serverFolders_;
  std::array<TPackageView, kDataPackageCount> views_;
  bool running_ = false;
  bool stop_ = false;
  bool allDown_ = false;
};

// A line of a server's file list that is a plain file name (no folder part, not "."
// or ".."), for use as a local file name.
bool IsPlainFileName(const std::string& name);

}  // namespace zephra
