#pragma once

// The life of the main window without its widgets: the start-up (the checks, the
// loading, the surface, the user settings), the first view and the deferred start,
// the close and the restart, and the commands that need no window of their own. It
// owns the tab model, the fan opener, the message handlers and the command table;
// TFormMain builds its widgets around it and fills the hooks.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/core/browser.h"
#include "app/core/commands.h"
#include "app/core/fan_opener.h"
#include "app/core/main_window.h"
#include "app/core/shell_settings.h"
#include "app/core/shutdown.h"
#include "app/core/startup.h"
#include "app/core/view_tabs.h"

namespace zephra {

struct TShellEnvironment;
class TLCC;

// The catalogue browser the shell talks to: the registered one, or nothing (no type is
// ever selected) until the browser is there.
class TBrowserSlot : public IBrowser {
 public:
  void Set(IBrowser* browser) { browser_ = browser; }
  void SelectInBrowser(const TFindFanWith& with) override;
  bool HasSelectedFan() const override;
  void SetSelectedFan(IFanView& view) override;
  void ClearFanSelection() override;
  void SetAutoSelect(bool on) override;
  double FreeHeight() const override;
  double FreeWidth() const override;
  std::string CategoryPicture(const std::string& file) override;

 private:
  IBrowser* browser_ = nullptr;
};

// How the user left the product selection: "Don't show me this again." and whether by
// "Continue", which goes on to the search after start-up (Escape and the close button
// only close it; its choices stand either way).
struct TProductSelectionAnswer {
  bool HideCat = false;
  bool Continued = true;
};

class TMainShell {
 public:
  // env: filled by the program or the tests (prompts required); the factory makes the
  // fan views (none yet: NewViewerTab is skipped at show).
  explicit TMainShell(TShellEnvironment& env, TFanViewFactory factory = {},
                      TOpenerServices services = {});
  ~TMainShell();
  TMainShell(const TMainShell&) = delete;
  TMainShell& operator=(const TMainShell&) = delete;

  // FormCreate: the checks; when they pass the data, BuildSurface, the user settings,
  // the life-cycle-cost values and editor, the units.
  void Create();
  // FormShow: the first view tab, then the deferred start is posted.
  void Show();
  // The deferred start: close when the start did not go through; else the history
  // and product-selection dialogs, then the file of the command line (by its
  // extension, any case, to the registered opener) or the DaraVave search.
  void DeferredStart();
  // The close: the editors asked (unless the start did not go through).
  bool CanClose();
  // The close itself: temporary folders, settings (nothing saved when CloseDirect).
  void Close();
  // Frees the program-wide objects; true when the program started again.
  bool Destroy();

  // Menu commands.
  void WebUpdate();        // Update1Click
  void ClearZephraData();  // MI_ClearZephraDataClick
  void OpenProgramFolder();
  void OpenDataFolder();
  void ProAlphaExport();  // MI_pAExportClick

  // Program version " / " database version.
  std::string VersionText() const;
  bool Online() const;
  bool CloseDirect() const { return startup_.CloseDirect; }
  bool EndProcess() const { return startup_.EndProcess; }
  bool StartRefused() const { return startup_.StartRefused; }

  // Files of the command line: the opener of an extension (".zppf", ".zplf"; any
  // case).
  void RegisterFileOpener(const std::string& extension,
                          std::function<void(const std::string&)> opener);

  // Hooks of the window.
  std::function<void()> BuildSurface;       // step "Oberfläche generieren"
  std::function<void()> PostDeferredStart;  // posts WM_DEFERREDSTART; none: at once
  std::function<void()> CloseWindow;        // asks the window to close
  std::function<void()> LoadTypeList;       // the browser's type list
  std::function<void()> ShowHistoryDialog;  // the change history from LastUpdate
  std::function<TProductSelectionAnswer()> ShowProductSelection;
  std::function<void()> ShowWindowContent;  // the page-control panel visible

  TSearchLaunchers Launchers;
  void SetBrowser(IBrowser* browser) { browser_.Set(browser); }

  TStartup& Startup() { return startup_; }
  TShutdown& Shutdown() { return shutdown_; }
  TViewTabs& Tabs() { return tabs_; }
  TFanOpener& Opener() { return opener_; }
  TMainWindowCore& Core() { return core_; }
  TCommandTable& Commands() { return commands_; }
  TMainWindowState& State() { return state_; }
  TLCC* LCC() const { return lcc_.get(); }
  TShellEnvironment& Env() { return env_; }

 private:
  void RegisterCommands();
  void RegisterViewCommands();
  void ConnectHooks();

  TShellEnvironment& env_;
  TMainWindowState state_;
  TStartup startup_;
  TShutdown shutdown_;
  TBrowserSlot browser_;
  TViewTabs tabs_;
  TFanOpener opener_;
  TMainWindowCore core_;
  TCommandTable commands_;
  std::unique_ptr<TLCC> lcc_;
  std::map<std::string, std::function<void(const std::string&)>> fileOpeners_;
  bool created_ = false;
};

}  // namespace zephra
