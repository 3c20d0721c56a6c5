#pragma once

// The program's settings: the settings file "Zephra10.ini", the update-state file
// "Zephra10.cfg", the provider file "DBConn.cfg" and the two registry values (kept in
// an INI file "registry.ini" of the user's configuration folder). They fill the
// program-wide settings (TGlobals, TEngineGlobals) and the main window's own fields
// (TMainWindowState), and are written back at close.

#include <string>

#include "base/io/ini_file.h"
#include "base/text/date_time.h"

namespace zephra {

class IProgress;
class TMotorItem;

inline constexpr char kSettingsFileName[] = "Zephra10.ini";
inline constexpr char kUpdateStateFileName[] = "Zephra10.cfg";
inline constexpr char kProviderFileName[] = "DBConn.cfg";
inline constexpr char kRegistryFileName[] = "registry.ini";
// Sections of the registry file: one per key path.
inline constexpr char kRegistryKey[] = "SOFTWARE\\Kelvara\\Zephra10";
inline constexpr char kConfiguratorKey[] = "SOFTWARE\\Kelvara\\Ozt";
// The built-in control file of the web update; "UpdateInfo"/"Source" overrides it.
inline constexpr char kDefaultUpdateURL[] = "https://update.kelvara.example/Update/Zephra10.INF";

// The quick-filter buttons of the main window: three groups of which one button each
// is down (frequency; motor type; phases).
struct TQuickFilterButtons {
  bool GB_50Hz = true, GB_60Hz = false;
  bool GB_AllMot = true, GB_AC = false, GB_EC = false, GB_IEC = false;
  bool GB_3Phase = false, GB_1Phase = false, GB_AllPhase = true;
};

// Visibility of the toolbar panels.
struct TToolBarPanels {
  bool Print = true, DaraVave = true, ZadadoRadi = true, Options = true, Products = true;
  bool Project = true, ZpInfo = true, History = true, DodUrir = false;
};

// The life-cycle-cost values of the settings file; the main window hands them to the
// global life-cycle-cost model and takes them back before the save.
struct TLifeCycleCostValues {
  double ElectricityRate = 0.22;
  int LifeTime = 10;
  double Co2Rate = 474;
};

// What the settings and update-state files keep of the main window: its controls as
// plain values and its start-up fields.
struct TMainWindowState {
  TQuickFilterButtons Buttons;
  std::string Edit_FreeHeight = "2000", Edit_FreeWidth = "2500";
  int CB_UnitOfMeasure = 0;  // 0 mm, 1 inch
  bool FGDirty = false;
  bool ACB_Inlet = true, ACB_Outlet = true, ACB_Casing = true;
  TToolBarPanels ToolBar;
  TLifeCycleCostValues LifeCycleCosts;

  bool HideCat = false;
  int SelMotorID = 14;                  // key SelMotor
  TMotorItem* SelectedMotor = nullptr;  // entry of the motor list; none when not listed
  bool LastClose = false;

  int UpdateID = 0;
  std::string UpdateURL = kDefaultUpdateURL;
  bool ShowHistory = false;
  std::string FileToOpen;
  std::string Config;  // "Versions"/"Config" of the settings file last read
};

// The registry file in $XDG_CONFIG_HOME/Kelvara/Zephra10 (~/.config/... when the
// variable is unset or not an absolute path: XdgBaseFolder).
std::string DefaultRegistryFile();

// The core side of a language switch: LangID and the translator's current language.
void SetActiveLanguage(int langID);

// A text the start shows, in the program language (LangID): once the languages are loaded
// through the translation, the German text its key; before that in the start's own words,
// German for the language 1031, else English (a package may be about to replace the
// translations, or they may be what is damaged).
std::string StartWords(const std::string& german, const std::string& english);

class TShellSettings {
 public:
  // appDir: the data folder (with "/"), where the three program files live.
  TShellSettings(std::string appDir, std::string registryFile, TMainWindowState& state);

  const std::string& AppDir() const { return appDir_; }
  std::string SettingsFile() const { return appDir_ + kSettingsFileName; }
  std::string UpdateStateFile() const { return appDir_ + kUpdateStateFileName; }

  // Start values before any file is read; splash step "Initialize ..." in the start's own
  // words (the translations are not loaded yet), as are the steps after it up to the
  // language load.
  void InitStartValues(IProgress* splash);
  // "Zephra10.cfg": UpdateID, the control-file URL and the history flag (its section
  // is erased when read).
  void ReadUpdateState();
  // "Zephra10.cfg": UpdateID := id and "History"/"Show" := true (an update pass).
  void WriteUpdatePass(int id);
  // "Zephra10.cfg": UpdateID := 0 (a normal close).
  void ResetUpdateID();
  // "Zephra10.cfg" "LoadDataFile": remember a command-line file / take and erase it.
  void RememberFileToOpen(const std::string& fileName);
  std::string TakeRememberedFile();

  // LastUpdate (1 January 2020 without value), LangID and the configurator's path;
  // splash step "Read Registry ...".
  void ReadRegistry(IProgress* splash);
  void WriteRegistry();
  // Section "Proxy" of the settings file; splash step "Load Proxy ..." in the start's
  // own words (the translations are not loaded yet).
  void LoadProxySettings(IProgress* splash);
  // "DBConn.cfg" "Connection"/"Provider" into DBProvider when the file exists.
  void ReadProvider();

  // Reads the settings file; the defaults when there is none.
  void LoadSettings();
  void SetDefaultSettings();
  // Writes the settings file (mode 0600: it holds the proxy password) when the data
  // folder exists; false when it could not be written. Several copies of the program
  // share the file: only the settings changed in this copy since it read or last wrote
  // the file are written (and those the file lacks); the file keeps the others as
  // another copy may have stored them. The registry file is written the same way.
  bool SaveSettings();

 private:
  void ReadSettings(const TIniFile& ini);
  void WriteSettings(TIniFile& ini) const;
  // The settings / registry values as this copy holds them, in the files' form.
  TIniFile HeldSettings() const;
  static TIniFile HeldRegistry();

  std::string appDir_;
  std::string registryFile_;
  TMainWindowState& state_;
  // The held values as last read or written: what differs from them was changed here.
  TIniFile settingsRead_, registryRead_;
};

}  // namespace zephra
