#pragma once

// The start-up of the program without its windows: the checks and update gates, the
// data renewal and the loading of the catalogue, in the main window's order, with one
// log line per step and the splash texts. The main window runs RunChecks, LoadData,
// builds its surface and then LoadUserSettings; the start went through when
// CloseDirect is false afterwards.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/shell_data.h"
#include "app/core/shell_settings.h"
#include "app/core/web_updater.h"
#include "base/doc/product_info.h"
#include "project/model/project.h"

namespace zephra {

struct TDatabaseFileFault;
struct TShellEnvironment;
class TQmADOCom;

// The answers of the update question (its "Update now" and "Later" buttons).
inline constexpr int kUpdateNow = 4;
inline constexpr int kUpdateLater = 5;

class TStartup {
 public:
  TStartup(TShellEnvironment& env, TMainWindowState& state);
  ~TStartup();
  TStartup(const TStartup&) = delete;
  TStartup& operator=(const TStartup&) = delete;

  // RunChecks, and when they pass LoadData and LoadUserSettings.
  void Run();
  // The checks up to the third update gate: false when the start ends here
  // (CloseDirect stays true, or EndProcess is set).
  bool RunChecks();
  // Currencies, text databases, commissioning costs, catalogue, motors, fan-grid
  // positions, formula symbols, the file to open and the project.
  void LoadData();
  // The user's settings (after the main window has built its surface).
  void LoadUserSettings();

  // One update pass; true when the program must close (and start again).
  bool PerformUpdate();

  // Set while the start has not passed every check: the close then saves nothing.
  bool CloseDirect = true;
  // Started from the data-maintenance folder: the process ends at once.
  bool EndProcess = false;
  // The start was refused (a catalogue or language database that cannot be read whole):
  // the program ends with an error status.
  bool StartRefused = false;
  bool AppDirAccess = false;
  bool ForceUpdate = false;

  TShellSettings& Settings() { return settings_; }
  TShellData& Data() { return *data_; }
  const TShellData& Data() const { return *data_; }
  TWebUpdater& Updater() { return updater_; }
  TQmADOCom& MainConnection() { return *main_; }
  // The history database's connection (opened when read); null when the start found the
  // database unusable (LoadData names it).
  TQmADOCom* HistoryConnection() { return history_.get(); }
  TMainWindowState& State() { return state_; }

  // The program-wide project, made by LoadData on the main connection (not linked to
  // the life-cycle costs); freed by the close.
  std::unique_ptr<TProject> Project;

  // The formula symbols of the abbreviation report, in "Pos" order.
  std::vector<TSymbol> SymbolList;

 private:
  bool UpdateGate();
  // The folders and picture archives (TShellData::PrepareFolders); the user told when the
  // daily archive could not be renewed here.
  void PrepareFolders();
  // The database packages unpacked; the user told of each one not installed.
  void UnpackDatabasePackages();
  // A warning the user is shown once a start (the update passes repeat the unpacking),
  // and logged.
  void Tell(const std::string& text);
  bool RefuseDamagedDatabases();
  void AskDatabaseAge(TDatabaseAge age);
  void AskNewVersion();
  void LoadAIBNList();
  void LoadSymbolList();
  void Log(const std::string& line) const;
  void Splash(const std::string& germanText) const;

  TShellEnvironment& env_;
  TMainWindowState& state_;
  TShellSettings settings_;
  TWebUpdater updater_;
  std::unique_ptr<TQmADOCom> main_;
  std::unique_ptr<TQmADOCom> history_;
  std::unique_ptr<TShellData> data_;
  int filesProcessed_ = 0;  // position of the splash's sub-ring during an update
  std::set<std::string> told_;
};

// The message of a database the start cannot read whole, naming the file and why, in the
// start's words (StartWords): its own before the languages are loaded, which may be what
// is damaged, the translation's after.
std::string DatabaseRefusal(const TDatabaseFileFault& fault);
// The message of a text database (`history` false) or of the history database that the
// start does not open, failing its check: the file and why, and that the program goes on
// without its texts or the change history.
std::string DatabaseLeftOut(const TDatabaseFileFault& fault, bool history);
// The same for a database package that was not installed, naming it and why: a broken
// one and the database that stays as it was; one that is no regular file; one that could
// not be put in place here, which stays for the next start.
std::string PackageRefusal(const TPackageFault& fault);
// The same for a file of an update (named as the control file lists it) that is broken,
// could not be fetched as listed or could not be put in place here: the update is not
// applied.
std::string UpdateRefusal(const TPackageFault& fault);

// The symbols and abbreviations of the catalogue (table "Symbole" by "Pos"); none
// without a connection.
std::vector<TSymbol> ReadSymbolList(TQmADOCom& com);

}  // namespace zephra
