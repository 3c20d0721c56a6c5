/*
 * Puts the life-cycle-cost editor behind the interface through which the shell talks to its
 * editors, and passes the editor's signals on to the main window core. The constructor makes the
 * editor, connects it, registers the page and the file opener and fills the form; afterwards most
 * calls are simply handed on. The editor belongs to the parent widget, while the shell is held by
 * reference and must outlive the page.
 */
#include "app/ui/lcc_page.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/main_shell.h"
#include "app/core/startup.h"
#include "app/ui/msg_dlg_update_form.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "calc/model/lcc.h"
#include "calc/ui/lcc_editor_form.h"

namespace zephra {

// Dresses the update dialog as a two-button question and runs it. Any result but kUpdateNow, such
// as that of a dialog closed by its title bar, counts as no.
bool AskFanChanged(QWidget* parent) {
  TMsgDlgUpdate dialog(parent);
  TQuestion question;
  question.Caption = TranslateText("ACHTUNG");
  question.Text = TranslateText("Ventilator wurde angepasst,bitte erst im Program speichern");
  question.Buttons = {{TranslateText("Ventilator öffnen"), kUpdateNow},
                      {TranslateText("Abbrechen"), kUpdateLater}};
  dialog.SetQuestion(question);
  dialog.GB_Force->setText(QString::fromStdString(question.Buttons[0].Caption));
  dialog.GB_Silent->setText(QString::fromStdString(question.Buttons[1].Caption));
  const QString picture = QString::fromStdString(Globals().ResDir + "DirtyPI.png");
  // The picture is optional: without the file the question shows its text alone.
  if (QFile::exists(picture)) {
    auto* label = new QLabel(&dialog);
    label->setObjectName("ImageDirtyPI");
    label->setPixmap(QPixmap(picture));
    // The cast relies on TMsgDlgUpdate having a QVBoxLayout as its top layout; another layout
    // there would make it undefined.
    static_cast<QVBoxLayout*>(dialog.layout())->insertWidget(0, label);
  }
  return dialog.exec() == kUpdateNow;
}

TLCCPage::TLCCPage(TMainShell& shell, TLCC& model, IPrompts& prompts, QWidget* parent)
    : shell_(shell), editor_(new ui::TFormLCCEditor(model, prompts, parent)) {
  TMainWindowCore& core = shell.Core();
  using E = ui::TFormLCCEditor;
  editor_->Model().AskFanChanged = [this] { return AskFanChanged(editor_); };
  // Runs later through the window's event queue; a position gone by then is not found.
  QObject::connect(editor_, &E::openProjectFan, editor_,
                   [&core](quint64 id) { core.PostOpenProjectFan(id); });
  QObject::connect(editor_, &E::editProjectFanOPs, editor_,
                   [&core](quint64 id) { core.WMEditProjectFanOPs(id); });
  QObject::connect(editor_, &E::fileSettingsLoaded, editor_,
                   [&core] { core.AdoptFileSettings(fsLifeCycleCosts); });
  // life-cycle costs saved with the project: the project asks before they are lost
  QObject::connect(editor_, &E::linkedLCCChanged, editor_, [&core] {
    // The project editor is looked up at each signal, as it may be registered later than this page
    // or not at all.
    if (IShellEditor* project = core.Editor(ekProject)) project->LinkedLCCChanged();
  });
  core.RegisterEditor(ekLifeCycleCosts, this);
  shell.RegisterFileOpener(".zplf", [this](const std::string& file) { LoadFile(file); });
  editor_->FillDataFromLCC();
}

TLCCPage::~TLCCPage() {
  // Signs off only if the page is still the registered one, so that a successor's registration is
  // left alone.
  if (shell_.Core().Editor(ekLifeCycleCosts) == this)
    shell_.Core().RegisterEditor(ekLifeCycleCosts, nullptr);
}

bool TLCCPage::CanClose() { return editor_->CanClose(); }

TFileSettings TLCCPage::FileSettings() const {
  const TProjectFileSettings& s = editor_->Model().FileSettings();
  return {s.Language, s.UnitSystem, s.LwaUnitSystem, s.Density};
}

void TLCCPage::LoadFile(const std::string& fileName) { editor_->LoadFile(fileName); }

void TLCCPage::Translate() { editor_->Translate(); }

void TLCCPage::Clear(bool onlyForm) { editor_->Clear(onlyForm); }

void TLCCPage::FillDataFromLCC() { editor_->FillDataFromLCC(); }

void TLCCPage::ShowEditor() {
  // The editor is kept between two showings, so its form is filled afresh before each.
  editor_->FillData();
  if (Exec)
    Exec(*editor_);
  else
    editor_->exec();
}

}  // namespace zephra
