/*
 * Creates the direct search and the cross reference on first use, runs them through the host's
 * ExecDialog and passes on what was chosen. Commands, launchers and core hooks registered in the
 * constructor lead here. One direct search form, direct_, is shared by the search command and
 * PickAccessory, which switch its mode; the project editor's article picker has a form of its own.
 * Results go to the shell's opener as fans, or to the project as an accessory.
 */
#include "app/ui/search_dialogs.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QTreeView>

#include "app/core/main_shell.h"
#include "app/core/shell_data.h"
#include "app/core/shell_environment.h"
#include "app/core/startup.h"
#include "app/core/view_tabs.h"
#include "app/ui/project_page.h"
#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/ui/language_files.h"
#include "engine/engine_settings.h"
#include "project/model/project_editor.h"
#include "search/ui/cross_reference_form.h"
#include "search/ui/direct_search_form.h"

namespace zephra {

namespace {

// Null when the text database is not there; the search services are then given a null connection.
TDBConnection* TextConnection(TMainShell& shell, const char* stem) {
  TQmADOCom* com = shell.Startup().Data().TextDatabase(stem);
  return com ? com->ADOConnection() : nullptr;
}

}  // namespace

// The launchers and hooks capture this object, so it has to live as long as they can be called.
TSearchDialogs::TSearchDialogs(TSearchDialogsHost host) : host_(std::move(host)) {
  TMainShell& shell = host_.Shell;
  TCommandTable& commands = shell.Commands();
  commands.Register("MI_ZadadoRadi", [this] { CreateDirectForm(); }).Panel = "ASP_ZadadoRadi";
  commands.Register("MI_CrossReference", [this] { CreateCrossReference(); });
  shell.Launchers.CreateDirectForm = [this] { CreateDirectForm(); };
  shell.Launchers.CreateCrossReference = [this] { CreateCrossReference(); };
  shell.Launchers.PickAccessory = [this] { return PickAccessory(); };
  TMainWindowCore& core = shell.Core();
  // The hooks of the other search dialogs stay; the direct search joins them.
  core.SearchesHoldResults = [this, previous = core.SearchesHoldResults] {
    return (previous && previous()) || (direct_ && direct_->Core().ListLoaded());
  };
  core.ResetSearches = [this, previous = core.ResetSearches] {
    if (previous) previous();
    if (direct_) direct_->Core().MarkNotLoaded();
  };
  core.TranslateSearches = [this, previous = core.TranslateSearches] {
    if (previous) previous();
    if (direct_) direct_->TranslateListView();
    if (cross_) cross_->Translate();
  };
}

TSearchDialogs::~TSearchDialogs() = default;

// Builds a form whose engine has the source, catalog and password of the main connection but is
// set to read mode. Density, units and currency are taken from the globals as they are now;
// without a current currency the engine keeps its own.
std::unique_ptr<ui::TFormZadadoRadi> TSearchDialogs::NewDirectForm(QWidget* parent) {
  TMainShell& shell = host_.Shell;
  ui::TDirectSearchServices services{shell.Env().Prompts, TextConnection(shell, "TxtSDesc"),
                                     TextConnection(shell, "TxtTender")};
  auto form = std::make_unique<ui::TFormZadadoRadi>(services, parent);
  TZephra& engine = form->ZephraDF;
  const TQmADOCom& main = shell.Startup().MainConnection();
  engine.SetProvider(main.Provider());
  engine.SetSource(main.Source());
  engine.SetCatalog(main.Catalog());
  engine.SetDBMode(TDBmode::dbmRead);
  engine.SetDBPW(main.Password());
  engine.SetDensity(Globals().AirDensity);
  engine.SetUnitSystem(static_cast<TUnitSystem>(Globals().SelUnit));
  engine.SetNoiseSystem(static_cast<TNoisePowerSystem>(Globals().LwAUnitSystem));
  if (const TCurrency* currency = EngineGlobals().CurrentCurrency)
    engine.SetCurrencyID(currency->ID);
  return form;
}

void TSearchDialogs::CreateZadadoRadi() {
  // An existing form is kept with its mode and list, so callers can call this before each use.
  if (direct_) return;
  direct_ = NewDirectForm(host_.Owner);
  // The unselected categories are set before ResetForm, so the form starts out with them excluded.
  if (const TListOfFans* fans = EngineGlobals().ListOfFans.get())
    direct_->ZephraDF.SetExcludedCats(fans->GetUnselectedCats());
  direct_->ResetForm();
}

namespace {

// Before a direct search is shown: no selection, the open fan views told, the mode set
// (which resets the form) or, in that mode, a form whose list is not loaded reset.
void PrepareDirectForm(ui::TFormZadadoRadi& form, TDirectMode mode, int openFans) {
  form.AdvListView1->clearSelection();
  form.Core().OpendFans = openFans;
  // SetMode already resets the form, so ResetForm is left to the other branch. Going from dimAll
  // to dimAcc drops the old list, while opening dimAcc twice with a loaded list keeps it.
  if (form.Mode() != mode)
    form.SetMode(mode);
  else if (!form.Core().ListLoaded())
    form.ResetForm();
}

// The project editor's catalogue accessories: its own direct search, made on first use,
// switched to accessory mode when its list is not loaded or it searches for fans.
class TAccessoryPicker : public IArticlePicker {
 public:
  TAccessoryPicker(std::unique_ptr<ui::TFormZadadoRadi> form, std::function<int(QDialog&)> exec)
      : form_(std::move(form)), exec_(std::move(exec)) {
    form_->ResetForm();
    // This form is not direct_, so the TranslateSearches hook does not reach it and it listens for
    // the language change itself. As the context object, the form ends the connection when it is
    // destroyed.
    QObject::connect(&ui::LanguageNotifier(), &ui::TLanguageNotifier::LanguageChanged, form_.get(),
                     [form = form_.get()] { form->TranslateListView(); });
  }
  bool PickArticle(TDFResult& Hit) override {
    TDirectSearchCore& core = form_->Core();
    PrepareDirectForm(*form_, TDirectMode::dimAcc, 0);
    exec_(*form_);
    // Hit is written only after a selection with an accessory behind it; otherwise the caller's
    // value stays untouched.
    if (core.mResult != drSelect || core.ChosenAccessory() == nullptr) return false;
    Hit.Assign(core.ChosenAccessory()->Hit);
    return true;
  }
  ui::TFormZadadoRadi& Form() { return *form_; }

 private:
  std::unique_ptr<ui::TFormZadadoRadi> form_;
  std::function<int(QDialog&)> exec_;
};

}  // namespace

std::unique_ptr<IArticlePicker> TSearchDialogs::NewArticlePicker(QWidget* parent) {
  // The dialog is run through this object's host, so the picker must not be used after this object
  // is gone.
  return std::make_unique<TAccessoryPicker>(
      NewDirectForm(parent), [this](QDialog& dialog) { return host_.ExecDialog(dialog); });
}

std::string TSearchDialogs::PickAccessory() {
  CreateZadadoRadi();
  ui::TFormZadadoRadi& form = *direct_;
  TDirectSearchCore& core = form.Core();
  // The open fan views are counted as the pages less two: 5 pages give 3.
  PrepareDirectForm(form, TDirectMode::dimAcc, host_.Shell.Tabs().PageCount() - 2);
  host_.ExecDialog(form);
  // An empty string tells the caller that nothing was chosen.
  if (core.mResult != drSelect || core.ChosenAccessory() == nullptr) return {};
  return core.ChosenAccessory()->Hit.ArtNr;
}

void TSearchDialogs::CreateDirectForm() {
  CreateZadadoRadi();
  ui::TFormZadadoRadi& form = *direct_;
  TDirectSearchCore& core = form.Core();
  PrepareDirectForm(form, TDirectMode::dimAll, host_.Shell.Tabs().PageCount() - 2);
  host_.ExecDialog(form);
  // The result code alone is not enough: an empty fan list or a missing accessory opens nothing
  // and adds nothing.
  if (core.mResult == drSelect && !core.ChosenFans().Fans.empty()) {
    OpenHandOver(host_.Shell.Opener(), core.ChosenFans());
  } else if (core.mResult == drAddToProject && core.ChosenAccessory() != nullptr) {
    host_.Shell.Tabs().ActivatePage(kProjectPage);
    // AddAccessoryToProject, when set, takes the place of the project page. Without it the host is
    // asked for the page, and if there is none the accessory is not added.
    if (AddAccessoryToProject)
      AddAccessoryToProject(*core.ChosenAccessory());
    else if (TProjectPage* page = host_.ProjectEditor ? host_.ProjectEditor() : nullptr)
      page->AddAccToProject(core.ChosenAccessory()->Hit);
  }
}

void TSearchDialogs::CreateCrossReference() {
  TMainShell& shell = host_.Shell;
  // Built and filled by SearchComp once; later openings show the same form with its state. The
  // connection is dereferenced, so the main connection has to exist by now.
  if (!cross_) {
    TDBConnection* conn = shell.Startup().MainConnection().ADOConnection();
    ui::TDirectSearchServices services{shell.Env().Prompts, TextConnection(shell, "TxtSDesc"),
                                       nullptr};
    cross_ = std::make_unique<ui::TFormCrossReference>(*conn, services, host_.Owner);
    cross_->SearchComp();
  }
  host_.ExecDialog(*cross_);
  // How the dialog ended is not looked at here; HandOver alone determines what the opener gets.
  OpenHandOver(shell.Opener(), cross_->Core().HandOver());
}

void TSearchDialogs::ProductSelectionChanged() {
  // Nothing to do before first use, since CreateZadadoRadi reads the categories when it builds the
  // form.
  if (!direct_) return;
  if (const TListOfFans* fans = EngineGlobals().ListOfFans.get())
    direct_->ZephraDF.SetExcludedCats(fans->GetUnselectedCats());
  direct_->ResetForm();
}

void TSearchDialogs::SettingsChanged() {
  // Without a loaded list there are no results to bring up to date. Otherwise the form's timer
  // handler is called directly, without waiting for the timer.
  if (direct_ && direct_->Core().ListLoaded()) direct_->Timer1Timer();
}

}  // namespace zephra
