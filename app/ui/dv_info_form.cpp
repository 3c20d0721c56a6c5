/*
 * Builds a dialog that shows one data record as rows of caption and text, with a close button
 * below. The constructor does all the work: it copies the record's strings into child widgets
 * once, so a record changed later does not alter an open dialog. The widgets belong to the dialog
 * through Qt's parent ownership, so the public pointers hold as long as the dialog lives.
 */
#include "app/ui/dv_info_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/i18n/translations.h"

TFormZwDVInfo::TFormZwDVInfo(const zephra::TDVInfo& info, QWidget* parent) : QDialog(parent) {
  setObjectName("FormZwDVInfo");
  const auto tr = [](const char* text) {
    return QString::fromStdString(zephra::TranslateText(text));
  };
  setWindowTitle(tr("Informationen f\u00fcr Zephra10 Datenverwaltung"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Adds one row and returns its value label, so that the caller can keep it in the matching
  // member. The caption is translated here; the value is shown as it comes, and an empty one
  // leaves its row in place.
  auto label = [&](const char* name, const char* caption, const std::string& text) {
    auto* l = new QLabel(QString::fromStdString(text), this);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(tr(caption), l);
    return l;
  };
  LabelCurFan = label("LabelCurFan", "Ventilator:", info.CurFan);
  EditvTyp = new QLineEdit(QString::fromStdString(info.vTyp), this);
  EditvTyp->setObjectName("EditvTyp");
  // Read-only instead of disabled: the text can still be selected and copied.
  EditvTyp->setReadOnly(true);
  form->addRow("vTyp:", EditvTyp);
  LabelFrequenz = label("LabelFrequenz", "Frequenz:", info.Frequenz);
  LabelMotor = label("LabelMotor", "Motor:", info.Motor);
  LabelKennlinienfeld = label("LabelKennlinienfeld", "Kennlinienfeld:", info.Kennlinienfeld);
  LabelNenndaten = label("LabelNenndaten", "Nenndaten:", info.Nenndaten);
  LabelSchalldaten = label("LabelSchalldaten", "Schalldaten:", info.Schalldaten);
  LabelEingrenzungen = label("LabelEingrenzungen", "Eingrenzungen:", info.Eingrenzungen);
  LabelStammkartenNr = label("LabelStammkartenNr", "Stammkarten-Nr.:", info.StammkartenNr);
  LabelNennID = label("LabelNennID", "Nenn-ID:", info.NennID);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName("GB_Close");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(close);
  layout->addLayout(buttons);
}
