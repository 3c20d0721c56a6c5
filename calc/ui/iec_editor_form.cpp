/*
 * Builds a dialog of editable combo boxes, one per entry of IECEditorFields, and moves their
 * contents to and from a TIECEditor. SetMotor and SetAddMotor hand records to that model,
 * ShowModel copies it into the controls, and OK runs ReadBoxes before the dialog closes with prOK.
 * Index i means the same field in IECEditorFields, boxes_ and the model's Boxes, so the three must
 * keep one order. GetMotor reads the model and not the controls, so typed values reach a record
 * only after OK.
 */
#include "calc/ui/iec_editor_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

namespace {

// The figures a number box allows: empty and "several entries" leave the records as
// they are.
TValueRange BoxRange(const TIECEditorField& field) {
  // The first match wins, whole names before parts of names: CB19_Frequency gets 0 to 1000, a name
  // containing "Eta" 0 to 100. A new field whose name happens to contain "Speed" or "Eta" takes
  // that range too.
  const std::string control = field.Control;
  if (control == "CB02_MotorID") return {field.Caption, 0, 1e9, true, true};
  if (control == "CB19_Frequency") return {field.Caption, 0, 1000, true, true};
  if (control.find("Speed") != std::string::npos) return {field.Caption, 0, 100000, true};
  if (control.find("Eta") != std::string::npos) return {field.Caption, 0, 100, true};
  if (control == "CB25_DShaft") return {field.Caption, 0, 1000, true};
  return {field.Caption, 0, 1e6, true};  // powers, currents, weight, workload
}

// An empty result accepts the text, anything else is the refusal. The range is copied into the
// lambda because the rule is still needed when the caller's temporary is gone.
void InstallBoxRule(QComboBox& box, const TValueRange& range) {
  InstallFigureRule(*box.lineEdit(), {[range](const std::string& text) -> std::string {
    if (text == TIECEditor::kSeveral || QString::fromStdString(text).trimmed().isEmpty()) return {};
    return TypedFigureRefusal(range, text);
  }});
}

}  // namespace

TFormIECEditor::TFormIECEditor(QWidget* parent) : QDialog(parent) {
  setObjectName("FormIECEditor");
  auto* grid = new QGridLayout;
  const auto& fields = IECEditorFields();
  // Half the fields, rounded up: 25 fields would give 13 rows, and the field at index 13 would
  // open the second pair of columns at row 0, column 2.
  const int rows = static_cast<int>(fields.size() + 1) / 2;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    auto* box = new QComboBox(this);
    box->setObjectName(fields[i].Control);
    box->setEditable(true);
    // Otherwise Enter would add the typed text as an item unknown to the model, and ReadBoxes
    // could pick an index that the model's Items lack.
    box->setInsertPolicy(QComboBox::NoInsert);
    if (fields[i].Kind != TIECValueKind::Text) InstallBoxRule(*box, BoxRange(fields[i]));
    boxes_.push_back(box);
    const int row = static_cast<int>(i) % rows, column = static_cast<int>(i) / rows * 2;
    // Named after its control so that Translate can find the label again and set its text.
    grid->addWidget(NamedLabel(this, (std::string("Label_") + fields[i].Control).c_str(), {}), row,
                    column);
    grid->addWidget(box, row, column + 1);
  }
  manufacturer_ = NamedEdit(this, "Edit01_Manufacturer");
  calcEta_ = new QCheckBox(this);
  calcEta_->setObjectName("ChBox_CalcEta");
  calcEta_->setTristate(true);
  grid->addWidget(NamedLabel(this, "Label_Manufacturer", {}), rows, 0);
  grid->addWidget(manufacturer_, rows, 1);
  grid->addWidget(calcEta_, rows, 3);
  auto* ok = NamedButton(this, "GB_OK", "übernehmen");
  auto* cancel = NamedButton(this, "GB_Cancel", "verwerfen");
  auto* buttons = ButtonRow(cancel, ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] {
    // A refusal leaves the dialog open and the model untouched.
    if (!CheckFigures(*this)) return;
    ReadBoxes();
    done(prOK);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(prCancel); });
  MarkGivingUpTyping(*cancel);
  // Comes last because it looks up labels and buttons by object name, so they must exist by now.
  Translate();
}

void TFormIECEditor::Translate() {
  setWindowTitle(Tr("Motordaten bearbeiten"));
  const auto& fields = IECEditorFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (auto* label = findChild<QLabel*>(QString("Label_") + fields[i].Control))
      label->setText(Tr(fields[i].Caption));
  }
  findChild<QLabel*>("Label_Manufacturer")->setText(Tr("Hersteller:"));
  calcEta_->setText(Tr("berechnen:"));
  findChild<QPushButton*>("GB_OK")->setText(Tr("übernehmen"));
  findChild<QPushButton*>("GB_Cancel")->setText(Tr("verwerfen"));
}

void TFormIECEditor::SetMotor(const TMotorDaten& Motor) {
  model_.SetMotor(Motor);
  ShowModel();
}

void TFormIECEditor::SetAddMotor(const TMotorDaten& Motor) {
  model_.SetAddMotor(Motor);
  ShowModel();
}

void TFormIECEditor::GetMotor(TMotorDaten& Motor) { model_.GetMotor(Motor); }

void TFormIECEditor::ShowModel() {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const TChoiceBox& box = model_.Boxes[i];
    const QSignalBlocker block(boxes_[i]);
    boxes_[i]->clear();
    for (const std::string& item : box.Items) boxes_[i]->addItem(Qs(item));
    // The index goes in before the text, since setCurrentIndex writes the item's own text into the
    // edit and would overwrite the model's.
    boxes_[i]->setCurrentIndex(box.ItemIndex);
    boxes_[i]->setEditText(Qs(box.Text));
  }
  calcEta_->setCheckState(model_.CalcEta == TCheckState::Grayed    ? Qt::PartiallyChecked
                          : model_.CalcEta == TCheckState::Checked ? Qt::Checked
                                                                   : Qt::Unchecked);
  manufacturer_->setText(Qs(model_.Manufacturer));
}

void TFormIECEditor::ReadBoxes() {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    TChoiceBox& box = model_.Boxes[i];
    const int index = boxes_[i]->currentIndex();
    const QString text = boxes_[i]->currentText();
    // Typing leaves currentIndex where it was: after picking "50" and typing "60" over it, the
    // index still points at "50". It therefore counts as a pick only while the item's text equals
    // the text shown.
    if (index >= 0 && boxes_[i]->itemText(index) == text)
      box.Pick(index);
    else
      box.Type(Ss(text));
  }
  const Qt::CheckState state = calcEta_->checkState();
  model_.CalcEta = state == Qt::PartiallyChecked ? TCheckState::Grayed
                   : state == Qt::Checked        ? TCheckState::Checked
                                                 : TCheckState::Unchecked;
  model_.Manufacturer = Ss(manufacturer_->text());
}

}  // namespace zephra::ui
