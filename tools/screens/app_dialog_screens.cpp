// The shell's dialogs in the screenshot tool.
#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>

#include "app/core/history.h"
#include "app/core/packages.h"
#include "app/core/settings.h"
#include "app/ui/adv_prod_select_form.h"
#include "app/ui/history_form.h"
#include "app/ui/packages_form.h"
#include "app/ui/product_selection_form.h"
#include "app/ui/settings_form.h"
#include "base/db/connection_owner.h"
#include "base/db/database_password.h"
#include "base/globals.h"
#include "base/io/file_routines.h"
#include "base/io/zip_archive.h"
#include "engine/fan_list.h"
#include "tools/screens/screens.h"

namespace zephra::ui {

namespace {

// What a dialog borrows lives as long as the dialog.
template <class T>
T& KeepAlive(QWidget& widget, std::shared_ptr<T> object) {
  // The lambda holds a copy of the shared pointer, and Qt keeps the lambda as long as the
  // connection exists. destroyed is emitted from the QObject destructor, after the dialog's own
  // destructor has run, so the dialog can use the object to its very end.
  T& ref = *object;
  QObject::connect(&widget, &QObject::destroyed, [object] {});
  return ref;
}

// The sample catalogue's tree with its category pictures unpacked into a folder that
// the dialog keeps.
struct TCatalogueSet {
  // Source, catalogue and mode are set before LoadFanList reads the tree. The pictures go into the
  // temporary folder, which is deleted together with this object; whoever uses Pics80Dir has to
  // keep the set alive.
  explicit TCatalogueSet(const std::string& folder) {
    const std::string data = IncludeTrailingDelimiter(folder);
    fans.SetProvider(kProviderJet);
    fans.SetSource(data);
    fans.SetCatalog("ZephraDB.mdb");
    fans.SetDBMode(TDBmode::dbmRead);
    fans.LoadFanList();
    UnzipAll(data + "res/resp.dat", pictures.path().toStdString() + "/", kDefaultArchivePassword);
  }
  std::string Pics80Dir() const { return pictures.path().toStdString() + "/pics/80er/"; }
  QTemporaryDir pictures;
  TListOfFans fans;
};

// The page is chosen after Fill, so that filling the model cannot overwrite it. The form works on
// the model by reference, which is why KeepAlive ties the model to the form.
std::unique_ptr<QWidget> Settings(TScreenContext&, int page) {
  auto model = std::make_shared<TSettingsModel>();
  model->Fill();
  model->ActivePage = page;
  auto form = std::make_unique<TFormSettings>(*model, nullptr);
  KeepAlive(*form, model);
  return form;
}

std::unique_ptr<QWidget> ProductSelection(TScreenContext& context) {
  auto set = std::make_shared<TCatalogueSet>(context.DataFolder());
  // The global is turned to the unpacked pictures just while the form is built and is set back
  // before anything else runs, so other screens see the former folder.
  const std::string saved = Globals().Pics80Dir;
  Globals().Pics80Dir = set->Pics80Dir();
  // One category is deselected to show both states of the tree; without a category 3 the tree
  // stays as loaded.
  if (TCatListItem* third = set->fans.FindItem(3)) third->SetSelected(false);
  auto form = std::make_unique<TFormProductSelection>(set->fans, context.Prompts);
  Globals().Pics80Dir = saved;
  KeepAlive(*form, set);
  return form;
}

// Takes the same catalogue set as the product selection, but through LoadData after construction
// and without touching the global picture folder.
std::unique_ptr<QWidget> AdvancedSelection(TScreenContext& context) {
  auto set = std::make_shared<TCatalogueSet>(context.DataFolder());
  auto form = std::make_unique<TFormAdvProdSelect>(context.Prompts);
  form->LoadData(set->fans);
  KeepAlive(*form, set);
  return form;
}

// The model gets a plain pointer to the connection and the form a reference to the model, so both
// objects have to be tied to the form; keeping the model alone would leave its pointer dangling.
std::unique_ptr<QWidget> History(TScreenContext& context) {
  auto com = std::make_shared<TQmADOCom>();
  com->SetProvider(kProviderJet);
  com->SetSource(IncludeTrailingDelimiter(context.DataFolder()));
  com->SetCatalog("History.mdb");
  com->SetMode(TDBmode::dbmRead);
  auto model = std::make_shared<THistoryModel>(com.get(), [] { return Today(); });
  auto form = std::make_unique<TFormHistorie>(*model, context.Prompts);
  // Starts the list 400 days before today, so the entries shown depend on the day the screen is
  // made.
  form->SetFromDate(Today() - 400);
  KeepAlive(*form, model);
  KeepAlive(*form, com);
  return form;
}

// The queue is built on the system's temporary folder. Both screens share this function;
// SetOffline is what turns the idle state into the one without a connection.
std::unique_ptr<QWidget> Packages(TScreenContext&, bool offline) {
  auto queue =
      std::make_shared<TPackageQueue>(Globals().DocServerURL, QDir::tempPath().toStdString());
  auto form = std::make_unique<TFormSelPackages>(*queue);
  if (offline) form->SetOffline();
  KeepAlive(*form, queue);
  return form;
}

}  // namespace

// Registers the dialogs by name. The lambdas build their dialog when they are called, with the
// context passed to them then.
void AddShellDialogScreens(TScreenList& list) {
  list.Add("settings-units", "settings dialog, units page",
           [](TScreenContext& c) { return Settings(c, spUnits); });
  list.Add("settings-language", "settings dialog, language page with the released languages",
           [](TScreenContext& c) { return Settings(c, spLanguage); });
  // every page at the least size of the dialog: no page is cut there
  const std::pair<const char*, int> pages[] = {
      {"units", spUnits},     {"view", spView},   {"contact", spContact}, {"language", spLanguage},
      {"exports", spExports}, {"price", spPrice}, {"proxy", spProxy}};
  // The lambda below copies the page number into a capture of its own: the table is local and gone
  // by the time the screen is built, and a structured binding cannot be captured directly before
  // C++20.
  for (const auto& [name, page] : pages)
    list.Add(std::string("settings-") + name + "-least",
             std::string("settings dialog at its least size, ") + name + " page",
             AtLeastSize([page = page](TScreenContext& c) { return Settings(c, page); }));
  list.Add("product-selection", "product selection with the sample categories, one deselected",
           ProductSelection);
  list.Add("advanced-selection", "advanced product selection, check tree of the sample catalogue",
           AdvancedSelection);
  list.Add("history", "change history of the sample catalogue since 400 days ago", History);
  list.Add("packages-idle", "data packages, nothing queued",
           [](TScreenContext& c) { return Packages(c, false); });
  list.Add("packages-offline", "data packages without a connection",
           [](TScreenContext& c) { return Packages(c, true); });
}

}  // namespace zephra::ui
