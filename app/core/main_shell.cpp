/*
 * Wires the parts of the main window together and takes them through start and end. The
 * constructor connects the hooks and commands; Create loads the data, has the surface built and
 * then applies the user's settings; Show makes the first tab and leads to DeferredStart, which
 * runs the opening dialogs and then opens a given file or starts the search. CanClose, Close and
 * Destroy are the way back. The window supplies its own share as callbacks, which are tested
 * before use and may stay empty.
 */
#include "app/core/main_shell.h"

#include <filesystem>

#include "app/core/shell_data.h"
#include "app/core/shell_environment.h"
#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/io/file_routines.h"
#include "base/prompts.h"
#include "base/text/text_routines.h"
#include "calc/model/lcc.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"

namespace zephra {

namespace fs = std::filesystem;

// --- TBrowserSlot ----------------------------------------------------------------

void TBrowserSlot::SelectInBrowser(const TFindFanWith& with) {
  // Without a browser the slot does nothing and HasSelectedFan answers false, so TFanOpener lists
  // the fan as not opened instead of making a view for it.
  if (browser_ != nullptr) browser_->SelectInBrowser(with);
}
bool TBrowserSlot::HasSelectedFan() const {
  return browser_ != nullptr && browser_->HasSelectedFan();
}
void TBrowserSlot::SetSelectedFan(IFanView& view) {
  if (browser_ != nullptr) browser_->SetSelectedFan(view);
}
void TBrowserSlot::ClearFanSelection() {
  if (browser_ != nullptr) browser_->ClearFanSelection();
}
void TBrowserSlot::SetAutoSelect(bool on) {
  if (browser_ != nullptr) browser_->SetAutoSelect(on);
}
double TBrowserSlot::FreeHeight() const { return browser_ != nullptr ? browser_->FreeHeight() : 0; }
double TBrowserSlot::FreeWidth() const { return browser_ != nullptr ? browser_->FreeWidth() : 0; }
std::string TBrowserSlot::CategoryPicture(const std::string& file) {
  return browser_ != nullptr ? browser_->CategoryPicture(file) : std::string();
}

// --- TMainShell ------------------------------------------------------------------

TMainShell::TMainShell(TShellEnvironment& env, TFanViewFactory factory, TOpenerServices services)
    : env_(env),
      startup_(env, state_),
      shutdown_(env, startup_),
      tabs_(std::move(factory), env.SteadyMs),
      opener_(tabs_, browser_, *env.Prompts, std::move(services)),
      core_(tabs_, opener_, *env.Prompts) {
  tabs_.SetBrowser(&browser_);
  ConnectHooks();
  RegisterCommands();
}

TMainShell::~TMainShell() = default;

void TMainShell::ConnectHooks() {
  tabs_.RunDaraVave = [this] {
    return Launchers.CreateSearchForm && Launchers.CreateSearchForm(toEFAll);
  };
  tabs_.PageChanging = [this] { state_.FGDirty = true; };
  // Each view gets its own host here. The callbacks capture the view by reference, so they must
  // not be called once that view is freed.
  tabs_.ViewMade = [this](IFanView& view) {
    TFanViewHost host;
    host.SetCaption = [this, &view](const std::string& caption) {
      // The index is looked up at each call because a stored one could be out of date by then; a
      // negative one means the view has no tab and the caption is dropped.
      const int index = tabs_.IndexOfView(&view);
      if (index >= 0) tabs_.SetCaption(index, caption);
    };
    host.ShowNotification = [this](const TNotiInformation& noti) { core_.ShowNotification(noti); };
    host.OpenLinkedFan = [this](const TFindFanWith& with) { opener_.OpenLinkedFan(with); };
    host.UpdateUnits = [this](int unitSys) {
      Globals().SelUnit = static_cast<std::uint8_t>(unitSys);
      core_.UpdateUnits(false);
    };
    // This pointer is taken when the view is made, not at each use, so the project has to exist
    // before the first view.
    host.Project = startup_.Project.get();
    host.PositionStored = [this](TProjectItem& item) {
      // A stored position reaches the cost calculation first and the project page after it; either
      // may be absent.
      if (lcc_) lcc_->RefreshFan(&item);
      if (IShellEditor* editor = core_.Editor(ekProject)) editor->FillData();
    };
    host.ShowProjectPage = [this] { tabs_.ActivatePage(kProjectPage); };
    // The quick information beside the catalogue tree shows the fan of the active view
    // only: a view in the background (loading its fan again as the units, the language or
    // the currency change) keeps to its own picture.
    host.CategoryPicture = [this, &view](const std::string& file) {
      return tabs_.GetActiveViewer() == &view ? browser_.CategoryPicture(file) : file;
    };
    host.PickAccessory = [this] {
      return Launchers.PickAccessory ? Launchers.PickAccessory() : std::string();
    };
    host.TextDatabase = [this](const std::string& stem) -> TDBConnection* {
      TQmADOCom* com = startup_.Data().TextDatabase(stem);
      return com ? com->ADOConnection() : nullptr;
    };
    view.Connect(std::move(host));
  };
  core_.SearchesHoldResults = {};
  shutdown_.ProjectCanClose = [this] {
    // the views first: a change written into its position is then saved with the project
    if (!tabs_.CanCloseViews()) return false;
    // A missing editor has nothing to object to, so it counts as agreement; the same holds for the
    // cost editor below.
    IShellEditor* editor = core_.Editor(ekProject);
    return editor == nullptr || editor->CanClose();
  };
  shutdown_.LCCCanClose = [this] {
    IShellEditor* editor = core_.Editor(ekLifeCycleCosts);
    return editor == nullptr || editor->CanClose();
  };
  // Views borrow catalogue entries: they go before the catalogue.
  shutdown_.FreeBorrowers.push_back([this] { tabs_.FreeViews(); });
}

// The engineering dialogs of the active fan view.
void TMainShell::RegisterViewCommands() {
  // Wraps an action so that the active view is looked up when the command runs, not when it is
  // registered. On a page without a view the command does nothing.
  auto onView = [this](std::function<void(IFanView&)> action) {
    return [this, action] {
      if (IFanView* view = tabs_.GetActiveViewer()) action(*view);
    };
  };
  commands_.Register("MI_DataChanger", onView([](IFanView& v) { v.ChangeMyData(); }));
  commands_.Register("MI_SetFactors", onView([](IFanView& v) { v.SetVolPresFacts(); }));
  commands_.Register("MI_ERPCalc", onView([](IFanView& v) { v.ShowErPCalculation(); }));
  commands_.Register("MI_SetMyMotor", [this] {
    const TQuickFilterButtons& b = state_.Buttons;
    // The quick filter sets the motor's frequency: GB_50Hz gives 50 and wins if both are set,
    // GB_60Hz alone gives 60, and neither gives 0.
    if (IFanView* view = tabs_.GetActiveViewer())
      view->CreateMyMotor(b.GB_50Hz ? 50 : b.GB_60Hz ? 60 : 0);
  });
  commands_.Register("MI_CustomCurves", onView([](IFanView& v) { v.CreateMyCurves(); }));
  commands_.Register("FanCount1", onView([](IFanView& v) { v.FanCountClick(); }));
  commands_.Register("MI_AddPOPs", onView([](IFanView& v) { v.EditAddOPs(); }));
  commands_.Register("MI_ShowPIPics", onView([](IFanView& v) { v.ToggleIgnorePics(); }));
  // The curve-point export button of every view follows the program-wide switch.
  commands_.Register("MI_ShowCSV", [this] {
    Globals().ShowCSVExport = !Globals().ShowCSVExport;
    tabs_.ForEachView([](IFanView& v) { v.SetShortButtons(); });
  });
}

void TMainShell::RegisterCommands() {
  commands_.Register("MI_Close", [this] {
    if (CloseWindow) CloseWindow();
  });
  commands_.Register("Update1", [this] { WebUpdate(); });
  commands_.Register("NextUnit", [this] { core_.NextUnit(); });
  commands_.Register("MI_ClearZephraData", [this] { ClearZephraData(); });
  commands_.Register("MI_OpenZw10Folder", [this] { OpenProgramFolder(); });
  commands_.Register("MI_OpenDataFolder", [this] { OpenDataFolder(); });
  commands_.Register("MI_pAExport", [this] { ProAlphaExport(); });
  RegisterViewCommands();
  commands_.Register("ASP_Project", [this] { tabs_.ActivatePage(kProjectPage); });
}

void TMainShell::RegisterFileOpener(const std::string& extension,
                                    std::function<void(const std::string&)> opener) {
  // Extensions are stored in upper case and DeferredStart looks them up with their dot, so an
  // opener for "a.abc" has to be registered as ".abc" in any case. Registering an extension again
  // replaces its opener.
  fileOpeners_[UpperCaseAZ(extension)] = std::move(opener);
}

void TMainShell::Create() {
  // Failed checks end the creation here: no data is loaded, lcc_ stays null and created_ is not
  // set.
  if (!startup_.RunChecks()) return;
  startup_.LoadData();

  env_.LogLine("Oberfl\u00e4che generieren");
  env_.SplashStep(TranslateText("Benutzeroberfl\u00e4che erstellen") + "...");
  // The calculation and the project pointers are handed out before BuildSurface runs, so the
  // windows made there already find them in place.
  lcc_ = std::make_unique<TLCC>(startup_.Project.get());
  opener_.SetProject(startup_.Project.get());
  core_.SetProject(startup_.Project.get());
  core_.SetLCC(lcc_.get());
  if (TQmADOCom* noti = startup_.Data().TextDatabase("TxtNoti"))
    core_.SetNotiDatabase(noti->ADOConnection());
  const TQmADOCom& main = startup_.MainConnection();
  TFanViewEngineSettings connection;
  connection.Provider = main.Provider();
  connection.Source = main.Source();
  connection.Catalog = main.Catalog();
  connection.Password = main.Password();
  tabs_.SetConnection(connection);
  if (BuildSurface) BuildSurface();

  // The settings come after the surface, so what they change has to be passed on to the editors by
  // the lines below.
  startup_.LoadUserSettings();
  // the windows made above show the currency the settings chose
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  if (IShellEditor* editor = core_.Editor(ekProject); editor && currency)
    editor->SetCurrencySymbol(currency->Symbol);
  const TLifeCycleCostValues& values = state_.LifeCycleCosts;
  // The stored rates go into the calculation first, because FillDataFromLCC takes the editor's
  // values from there.
  lcc_->SetElectricityRate(values.ElectricityRate);
  lcc_->SetLifeTime(values.LifeTime);
  lcc_->SetCO2Rate(values.Co2Rate);
  if (IShellEditor* editor = core_.Editor(ekLifeCycleCosts)) editor->FillDataFromLCC();
  core_.UpdateUnits(false);
  created_ = true;
}

void TMainShell::Show() {
  env_.LogLine("Hauptform anzeigen");
  if (CloseDirect()) {
    env_.LogLine("Programm wird direkt wieder geschlossen");
  } else {
    env_.LogLine("Typen laden");
    if (LoadTypeList) LoadTypeList();
    env_.LogLine("ersten Ventilator erstellen");
    if (tabs_.HasFactory()) tabs_.NewViewerTab(true);
    env_.LogLine("Programm erstellung erfolgreich abgeschlossen");
  }
  // The window may postpone the dialogs until it is on screen; without that hook they run at once.
  // This also happens on a direct close, since DeferredStart is what closes the window then.
  if (PostDeferredStart)
    PostDeferredStart();
  else
    DeferredStart();
}

void TMainShell::DeferredStart() {
  if (CloseDirect()) {
    if (CloseWindow) CloseWindow();
    return;
  }
  if (state_.ShowHistory) {
    Globals().LastUpdate = env_.Today();
    if (ShowHistoryDialog) ShowHistoryDialog();
  }
  // Stays true when no product selection is shown; an answer that was not continued turns it off
  // and so suppresses the search below.
  bool search = true;
  if (!state_.HideCat && ShowProductSelection) {
    const TProductSelectionAnswer answer = ShowProductSelection();
    state_.HideCat = answer.HideCat;
    search = answer.Continued;
    // Show has already loaded the list once; it is loaded again after the dialog, whatever the
    // answer was.
    if (LoadTypeList) LoadTypeList();
  }
  if (ShowWindowContent) ShowWindowContent();
  const std::string& file = state_.FileToOpen;
  // A file given at the start replaces the search even when no opener is registered for its
  // extension; the project page is activated only after an opener has run.
  if (!file.empty()) {
    const auto opener = fileOpeners_.find(UpperCaseAZ(fs::path(file).extension().string()));
    if (opener != fileOpeners_.end() && opener->second) {
      opener->second(file);
      tabs_.ActivatePage(kProjectPage);
    }
  } else if (search && Globals().DaraVaveOn && Launchers.CreateSearchForm) {
    Launchers.CreateSearchForm(toEFAll);
  }
}

bool TMainShell::CanClose() { return shutdown_.CanClose(CloseDirect()); }

void TMainShell::Close() {
  // The rates go back into state_ before shutdown_ closes, so that it holds those last used and
  // not those read at the start. A direct close, or one without a calculation, leaves the loaded
  // values alone.
  if (!CloseDirect() && lcc_ != nullptr) {
    state_.LifeCycleCosts.ElectricityRate = lcc_->ElectricityRate();
    state_.LifeCycleCosts.LifeTime = lcc_->LifeTime();
    state_.LifeCycleCosts.Co2Rate = lcc_->CO2Rate();
  }
  shutdown_.Close(CloseDirect());
}

bool TMainShell::Destroy() {
  // core_ holds a plain pointer to the calculation and must drop it before the object goes. The
  // calculation in turn was built on the project, so it goes before shutdown_ frees the rest.
  core_.SetLCC(nullptr);
  lcc_.reset();
  return shutdown_.Destroy();
}

void TMainShell::WebUpdate() {
  // The window closes only when the update request was accepted.
  if (shutdown_.RequestWebUpdate() && CloseWindow) CloseWindow();
}

void TMainShell::ClearZephraData() {
  IPrompts& prompts = *env_.Prompts;
  const int answer = prompts.Ask(
      TQuestion::YesNo({}, TranslateText("Alle bisher runtergeladenen Daten werden gel\u00f6scht. "
                                         "Bereinigung durchf\u00fchren?")));
  if (answer != prYes) return;
  std::error_code ec;
  fs::remove_all(env_.AppDir + "Data", ec);
  prompts.ShowMessage(TMessageKind::mkInformation, {}, TranslateText("Bereinigung abgeschlossen"));
}

void TMainShell::OpenProgramFolder() { env_.Prompts->OpenDocument(env_.AppDir); }

void TMainShell::OpenDataFolder() {
  // An empty DataDir falls back to "Data/" below the program folder. The folder is created first,
  // since it may not exist yet; the error code keeps a failure from throwing.
  std::string folder = Globals().DataDir.empty() ? env_.AppDir + "Data/" : Globals().DataDir;
  std::error_code ec;
  fs::create_directories(folder, ec);
  env_.Prompts->OpenDocument(folder);
}

void TMainShell::ProAlphaExport() {
  bool wrote = false;
  // The active view goes first; the project editor exports only when no view is active and the
  // project page is showing. On other pages nothing is written and no message appears.
  if (IFanView* view = tabs_.GetActiveViewer()) {
    wrote = view->Export2PA();
  } else if (tabs_.ActivePage() == kProjectPage) {
    if (IShellEditor* editor = core_.Editor(ekProject)) wrote = editor->Export2PA();
  }
  // Only an export that wrote a file reports its end.
  if (wrote)
    env_.Prompts->ShowMessage(TMessageKind::mkInformation, {},
                              TranslateText("Export abgeschlossen"));
}

std::string TMainShell::VersionText() const {
  return TQmAppInfo().GetAppVersion() + " / " + Globals().DataVersion;
}

bool TMainShell::Online() const { return startup_.Data().Online(); }

}  // namespace zephra
