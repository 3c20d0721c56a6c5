/*
 * Joins the project editor widget to the main window. The constructor places the editor on the
 * page, gives its model what it needs from the shell, routes its signals to the handlers of
 * TMainWindowCore and registers the page as the shell's project editor. After that the shell calls
 * in through the IShellEditor methods, which pass the work to the editor or its model.
 */
#include "app/ui/project_page.h"

#include <QVBoxLayout>

#include "app/core/main_shell.h"
#include "calc/model/lcc.h"
#include "project/ui/project_editor_form.h"
#include "viewer/ui/datasheet/project_doc_view.h"

namespace zephra {

TProjectPage::TProjectPage(TMainShell& shell, TProject& project, IPrompts& prompts, QWidget* page)
    : shell_(shell), editor_(new ui::TFormProjectEditor(project, prompts, page)) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  editor_->Model().LCC = shell.LCC();
  // The print and the ZIP export load each position into a fan view without window.
  editor_->Model().MakeDocView = [&shell]() -> std::unique_ptr<IProjectDocView> {
    return std::make_unique<viewer::TProjectDocView>(
        viewer::ProjectViewEngine(shell.Tabs().Connection()));
  };
  TMainWindowCore& core = shell.Core();
  using E = ui::TFormProjectEditor;
  // The editor is also the context object of these connections, so Qt drops them when it is
  // destroyed. The core is captured by reference and has to outlive the editor.
  QObject::connect(editor_, &E::showNotification, editor_,
                   [&core](const TNotiInformation& noti) { core.ShowNotification(noti); });
  QObject::connect(editor_, &E::projectItemRemoved, editor_,
                   [&core](quint64 id) { core.WMProjectItemRemoved(id, true); });
  // Runs later through the window's event queue; a position gone by then is not found.
  QObject::connect(editor_, &E::openProjectFan, editor_,
                   [&core](quint64 id) { core.PostOpenProjectFan(id); });
  QObject::connect(editor_, &E::projectAccChanged, editor_,
                   [&core](quint64 id, const TAccessorie* acc, int what) {
                     // The accessory is passed on as a reference, so the signal has to carry a
                     // non-null pointer.
                     core.WMProjectAccChanged(id, *acc, static_cast<TArticleChange>(what));
                   });
  QObject::connect(editor_, &E::projectItemChanged, editor_, [&core](quint64 id, int what) {
    core.WMProjectItemChanged(id, static_cast<TItemChange>(what));
  });
  QObject::connect(editor_, &E::lccCleared, editor_, [&core] { core.WMLCCCleared(); });
  QObject::connect(editor_, &E::lccLoaded, editor_, [&core] { core.WMLCCLoaded(); });
  QObject::connect(editor_, &E::fileSettingsLoaded, editor_,
                   [&core] { core.AdoptFileSettings(fsProject); });
  QObject::connect(editor_, &E::lifeCycleCostsClicked, editor_,
                   [&core] { core.GB_LifeCycleCostsClick(); });
  core.RegisterEditor(ekProject, this);
  shell.RegisterFileOpener(".zppf", [this](const std::string& file) { LoadFile(file); });
  // Filled last, with the LCC, the view factory and the signal handlers already in place.
  editor_->FillData();
}

TProjectPage::~TProjectPage() {
  // Withdraws the registration only while it is still this page's; another editor registered under
  // ekProject in the meantime stays.
  if (shell_.Core().Editor(ekProject) == this) shell_.Core().RegisterEditor(ekProject, nullptr);
}

bool TProjectPage::CanClose() { return editor_->Model().CanClose(); }

TFileSettings TProjectPage::FileSettings() const {
  const TProjectFileSettings& s = editor_->Model().FileSettings();
  // Initialised by position: the order has to match that of TFileSettings.
  return {s.Language, s.UnitSystem, s.LwaUnitSystem, s.Density};
}

void TProjectPage::LoadFile(const std::string& fileName) {
  editor_->Model().LoadFile(fileName);
  // The model is loaded without the widget, so the editor is told to show it afterwards.
  editor_->ShowModel();
}

bool TProjectPage::AddAccToProject(const TDFResult& hit) {
  const bool added = editor_->Model().AddAccToProject(&hit);
  // Redrawn whether or not the accessory was added; the caller learns the outcome from the return
  // value.
  editor_->ShowModel();
  return added;
}

void TProjectPage::Translate() { editor_->Translate(); }

bool TProjectPage::Export2PA() { return editor_->Model().Export2PA(); }

void TProjectPage::FillData() { editor_->FillData(); }

void TProjectPage::LinkedLCCChanged() { editor_->Model().MarkChanged(); }

void TProjectPage::SetCurrencySymbol(const std::string& symbol) {
  editor_->SetCurrencySymbol(symbol);
}

}  // namespace zephra
