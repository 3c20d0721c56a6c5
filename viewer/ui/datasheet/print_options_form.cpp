/*
 * Lets the user choose what a data sheet prints and hands the choice back through the
 * TPrintOptions object it was given. That object holds the state: a click goes to it first, and
 * ShowRows then copies every row's check, place and visibility back into the widgets. The language
 * is the exception, as it stays in the combo box until done() passes it on. TQtDataSheetPort runs
 * this window and the report preview over the same parent.
 */
#include "viewer/ui/datasheet/print_options_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "base/i18n/translations.h"
#include "base/ui/report/report_preview.h"

namespace zephra::viewer {

namespace {

constexpr int kBoxLeft = 24, kLabelLeft = 48, kWidth = 260;

QString Tr(const std::string& text) { return QString::fromStdString(TranslateText(text)); }

}  // namespace

// The dialog is the Qt parent of all four widgets and deletes them, so the raw pointers need no
// cleanup. TFormPrintOptions passes itself while still being constructed, which works because its
// QDialog base is complete by then.
TPrintOptionsFoot::TPrintOptionsFoot(QDialog& dialog) {
  languageLabel_ = new QLabel(&dialog);
  languageLabel_->setObjectName(QStringLiteral("LabelLanguage"));
  language_ = new QComboBox(&dialog);
  language_->setObjectName(QStringLiteral("CoBo_PrintLanguage"));
  ok_ = new QPushButton(&dialog);
  ok_->setObjectName(QStringLiteral("GB_OK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(&dialog);
  cancel_->setObjectName(QStringLiteral("GB_Cancel"));
  QObject::connect(ok_, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel_, &QPushButton::clicked, &dialog, &QDialog::reject);
}

// For a width of 280 the language box starts at 104 and is 156 wide, ending 20 before the edge; OK
// covers 70 to 150 and Cancel 160 to 240.
void TPrintOptionsFoot::Place(int width, int height) {
  languageLabel_->setGeometry(kBoxLeft, height - 96, 80, 22);
  language_->setGeometry(kBoxLeft + 80, height - 96, width - 20 - kBoxLeft - 80, 22);
  ok_->setGeometry(width - 210, height - 44, 80, 28);
  cancel_->setGeometry(width - 120, height - 44, 80, 28);
}

void TPrintOptionsFoot::Translate() {
  languageLabel_->setText(Tr("Language:"));
  ok_->setText(Tr("OK"));
  cancel_->setText(Tr("Cancel"));
}

TFormPrintOptions::TFormPrintOptions(TPrintOptions& options, QWidget* parent)
    : QDialog(parent), options_(options), foot_(*this) {
  setObjectName(QStringLiteral("FormPrintOptions"));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("LabelTitle"));
  QFont bold = title_->font();
  bold.setBold(true);
  bold.setPixelSize(16);
  title_->setFont(bold);
  title_->setGeometry(kBoxLeft, 10, kWidth - kBoxLeft, 26);
  for (const TRowState& row : options_.Rows()) {
    if (row.Row == TPrintRow::Separator) {
      separator_ = new QFrame(this);
      separator_->setObjectName(QString::fromStdString(row.Name));
      separator_->setFrameShape(QFrame::HLine);
      separator_->setFrameShadow(QFrame::Sunken);
      continue;
    }
    auto* box = new QCheckBox(this);
    box->setObjectName(QString::fromStdString(row.Name));
    auto* label = new QLabel(this);
    // The label takes the row name with its first two characters replaced by L, so "CB_Fan" would
    // give "L_Fan". A name shorter than two characters makes substr throw.
    label->setObjectName(QString::fromStdString("L" + row.Name.substr(2)));
    label->setBuddy(box);
    const TPrintRow r = row.Row;
    // clicked is emitted for user actions but not for setChecked, so ShowRows can set the boxes
    // without coming back here.
    connect(box, &QCheckBox::clicked, this, [this, r] {
      options_.Click(r);
      ShowRows();
    });
    boxes_[r] = box;
    labels_[r] = label;
  }
  Translate();
  ShowRows();
}

// The separator has no entry in the map and gives null.
QCheckBox* TFormPrintOptions::Box(TPrintRow row) const {
  auto it = boxes_.find(row);
  return it == boxes_.end() ? nullptr : it->second;
}

// The rows must be the ones the constructor built widgets for, since the lookups below expect an
// existing box and label.
void TFormPrintOptions::ShowRows() {
  for (const TRowState& row : options_.Rows()) {
    if (row.Row == TPrintRow::Separator) {
      separator_->setVisible(row.Visible);
      separator_->setGeometry(kBoxLeft, row.Top, kWidth - kBoxLeft, 4);
      continue;
    }
    QCheckBox* box = boxes_[row.Row];
    QLabel* label = labels_[row.Row];
    box->setChecked(row.Checked);
    box->setVisible(row.Visible);
    label->setVisible(row.Visible);
    box->setGeometry(kBoxLeft, row.Top, 20, 20);
    label->setGeometry(kLabelLeft, row.Top - 1, kWidth - kLabelLeft, 20);
    label->setText(Tr(row.Caption));
  }
  // The core object works out the height from its rows, so the foot and the fixed window size have
  // to follow each change of them.
  const int height = options_.ClientHeight();
  foot_.Place(kWidth + 20, height);
  setFixedSize(kWidth + 20, height);
}

void TFormPrintOptions::Translate() {
  setWindowTitle(Tr("Print Options"));
  title_->setText(Tr("Data sheet"));
  foot_.Translate();
  // Clearing the box loses its selection, so the index is set again from the options, which learn
  // of a new choice only in done().
  foot_.Language()->clear();
  for (const TPrintLanguage& l : options_.Languages())
    foot_.Language()->addItem(Tr(l.Caption), l.LangID);
  foot_.Language()->setCurrentIndex(options_.LanguageIndex());
  for (const TRowState& row : options_.Rows())
    if (auto it = labels_.find(row.Row); it != labels_.end()) it->second->setText(Tr(row.Caption));
}

// accept() and reject() both end here. Row clicks were applied to the options as they happened;
// the language alone waits for OK.
void TFormPrintOptions::done(int result) {
  // The print saves the options on OK (TDataSheet::PrintDatasheet); the language
  // chosen here goes with them.
  if (result == QDialog::Accepted) options_.SetLanguageIndex(foot_.Language()->currentIndex());
  QDialog::done(result);
}

bool TQtDataSheetPort::AskOptions(TPrintOptions& options) {
  TFormPrintOptions dialog(options, parent_);
  return dialog.exec() == QDialog::Accepted;
}

void TQtDataSheetPort::ShowPreview(report::TReport& report) {
  report::ShowReport(report, true, prompts_, parent_);
}

}  // namespace zephra::viewer
