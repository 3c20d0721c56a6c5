/*
 * Puts the start-up's update question to the user and turns the dialog's end into a result code.
 * TMainPrompts::Ask looks at the buttons of a question: one with kUpdateNow leads to
 * TMsgDlgUpdate, the rest go to the base class. The dialog is built with stock texts and
 * SetQuestion lays the question over them, so it has to run before exec.
 */
#include "app/ui/msg_dlg_update_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/startup.h"
#include "base/i18n/translations.h"

using zephra::TranslateText;

TMsgDlgUpdate::TMsgDlgUpdate(QWidget* parent) : QDialog(parent) {
  setObjectName("MsgDlgUpdate");
  setWindowTitle("New Version");
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel("New Version", this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setMinimumWidth(340);
  layout->addWidget(Label1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  GB_Force = new QPushButton(QString::fromStdString(TranslateText("Update now")), this);
  GB_Force->setObjectName("GB_Force");
  GB_Force->setDefault(true);
  GB_Silent = new QPushButton(QString::fromStdString(TranslateText("Later")), this);
  GB_Silent->setObjectName("GB_Silent");
  buttons->addWidget(GB_Force);
  buttons->addWidget(GB_Silent);
  layout->addLayout(buttons);
  // done closes the dialog and makes exec return this code, so Ask can hand it on without a
  // mapping.
  connect(GB_Force, &QPushButton::clicked, this, [this] { done(zephra::kUpdateNow); });
  connect(GB_Silent, &QPushButton::clicked, this, [this] { done(zephra::kUpdateLater); });
}

void TMsgDlgUpdate::SetQuestion(const zephra::TQuestion& question) {
  // An empty caption keeps the constructor's title; an empty text keeps the label and its font.
  if (!question.Caption.empty()) setWindowTitle(QString::fromStdString(question.Caption));
  if (!question.Text.empty()) {
    QFont font = Label1->font();
    font.setPointSize(12);
    Label1->setFont(font);
    Label1->setText(QString::fromStdString(question.Text));
  }
  bool later = false;
  // A question with kUpdateNow alone leaves later false, which hides the second button.
  for (const auto& button : question.Buttons)
    later = later || button.Result == zephra::kUpdateLater;
  GB_Silent->setVisible(later);
}

bool TMainPrompts::IsUpdateQuestion(const zephra::TQuestion& question) {
  for (const auto& button : question.Buttons)
    if (button.Result == zephra::kUpdateNow) return true;
  return false;
}

int TMainPrompts::Ask(const zephra::TQuestion& question) {
  if (!IsUpdateQuestion(question)) return TQtPrompts::Ask(question);
  TMsgDlgUpdate dialog;
  dialog.SetQuestion(question);
  const int result = dialog.exec();
  // Closed without a button: later (or the forced update when "Later" is hidden).
  if (result == zephra::kUpdateNow || result == zephra::kUpdateLater) return result;
  return dialog.GB_Silent->isVisible() ? zephra::kUpdateLater : zephra::kUpdateNow;
}
