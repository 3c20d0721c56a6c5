/*
 * Two dialogs over models that hold the entries as text: one for a motor of the user's own, with a
 * second page for a fan article, and one for custom curve speeds. In both, a change in a control
 * copies the controls into the model, and the model's verdict comes back as red text and an
 * enabled or disabled OK button. Filling the controls from the model raises the same change
 * signals, so the motor dialog suppresses them with autoFill_ and the curves dialog fills from a
 * copy.
 */
#include "calc/ui/own_motor_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "base/messages.h"
#include "base/prompts.h"
#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/qm_edit.h"
#include "calc/ui/dialog_kit.h"
#include "engine/engine_settings.h"

namespace zephra::ui {

namespace {

const QColor kTooHigh(192, 0, 0);

// The figures a motor's number edit allows (an empty edit is no figure).
TValueRange MotorRange(const TOwnMotorEdit& e) {
  // Copied into a std::string so that the comparisons below compare characters and not pointers.
  const std::string control = e.Control;
  // The kind is tested before the names, so a percent field is limited to 0 to 100 whatever its
  // control is called.
  if (e.Kind == TOwnMotorValue::Percent) return {e.Label, 0, 100, true};
  if (control == "EditNomSpeed" || control == "EditmaxSpeed") return {e.Label, 0, 100000, true};
  if (control == "EditShaftDiameter") return {e.Label, 0, 1000, true};
  if (control == "EditPrice") return {e.Label, 0, 1e9, true};
  return {e.Label, 0, 1e6, true};  // power, current, weight
}

// A value the dialog works out, not typed: it looks read-only as the program's other
// computed fields (no background of its own) and takes no focus.
QLineEdit* ComputedEdit(QWidget* parent, const char* name) {
  auto* edit = new TQmEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->SetTransparentMode(TTransMode::tmBorder);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

// The normal colour is taken from the style's standard palette, since the edit's own palette may
// still hold the red of an earlier call.
void MarkRed(QLineEdit* edit, bool red) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text,
                   red ? kTooHigh : edit->style()->standardPalette().color(QPalette::Text));
  edit->setPalette(palette);
}

}  // namespace

TFormOwnMotor::TFormOwnMotor(IMotorPicker& picker, QWidget* parent)
    : QDialog(parent), picker_(picker) {
  setObjectName("FormOwnMotor");
  pages_ = new QStackedWidget(this);
  auto* motorPage = new QWidget(pages_);
  auto* grid = new QGridLayout(motorPage);
  const auto& edits = OwnMotorEdits();
  int row = 0;
  // Lays out two label and control pairs per grid row; row counts pairs, not grid rows. The fifth
  // pair (row = 4) lands in grid row 2 at columns 0 and 1, the sixth (row = 5) in the same grid
  // row at columns 2 and 3.
  const auto place = [&](QLabel* label, QWidget* control) {
    const int column = row % 2 * 2;
    grid->addWidget(label, row / 2, column);
    grid->addWidget(control, row / 2, column + 1);
    ++row;
  };
  for (const TOwnMotorEdit& e : edits) {
    QLineEdit* edit = NamedEdit(motorPage, e.Control);
    if (e.Kind != TOwnMotorValue::Text) InstallFigureRule(*edit, {MotorRange(e), nullptr, true});
    // edits_ and labels_ keep the order of OwnMotorEdits(). ShowModel, ReadControls and Translate
    // pair them by index with model_.Texts and the edit table, so nothing may be inserted between.
    edits_.push_back(edit);
    labels_.push_back(NamedLabel(motorPage, (std::string("Label_") + e.Control).c_str(), {}));
    place(labels_.back(), edit);
    connect(edit, &QLineEdit::textChanged, this, [this] { Changed(true); });
  }
  powerUnit_ = new QComboBox(motorPage);
  powerUnit_->setObjectName("CB_PowerUnit");
  powerUnit_->addItems({"kW", "HP"});
  place(NamedLabel(motorPage, "Label_PowerUnit", {}), powerUnit_);
  frequency_ = new QComboBox(motorPage);
  frequency_->setObjectName("CB_NomFrequency");
  frequency_->addItems({"50 Hz", "60 Hz"});
  place(NamedLabel(motorPage, "Label_NomFrequency", {}), frequency_);
  ex_ = new QCheckBox(motorPage);
  ex_->setObjectName("CheckBoxExMotor");
  place(NamedLabel(motorPage, "Label_ExMotor", {}), ex_);
  maxImpSpeed_ = ComputedEdit(motorPage, "EditmaxImpSpeed");
  place(NamedLabel(motorPage, "Label_maxImpSpeed", {}), maxImpSpeed_);
  // Connected only after both boxes are filled. Adding the first entry moves the index from -1 to
  // 0, and Changed would then read controls that are not yet created.
  connect(powerUnit_, &QComboBox::currentIndexChanged, this, [this] { Changed(true); });
  connect(frequency_, &QComboBox::currentIndexChanged, this, [this] { Changed(true); });
  // clicked reports the user only, so setChecked in ShowModel does not arrive here. The flag false
  // leads Changed to the model's separate handling of this box.
  connect(ex_, &QCheckBox::clicked, this, [this] { Changed(false); });

  ok_ = NamedButton(motorPage, "GB_OK", "Set Motor");
  auto* cancel = NamedButton(motorPage, "GB_Cancel", "cancel");
  load_ = NamedButton(motorPage, "GB_LoadFromDB", "Load from Database");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(load_);
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok_);
  // Rounds up to whole grid rows and leaves one row free: with 7 pairs, grid rows 0 to 3 are taken
  // and the buttons go into row 5, across all four columns.
  grid->addLayout(buttons, (row + 1) / 2 + 1, 0, 1, 4);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The figures are checked before the model is asked, so an entry outside its range stops here.
    if (!CheckFigures(*this) || !model_.OkEnabled()) return;
    // A refusal is a text to show: the dialog stays open and the cursor goes to the article
    // number. Empty text means the motor is accepted.
    if (const std::string refusal = model_.SetMotorRefusal(); !refusal.empty()) {
      ShowAppMessage(TMessageKind::mkWarning, Ss(windowTitle()), refusal);
      findChild<QLineEdit*>("EditArtNo")->setFocus();
      return;
    }
    done(prOK);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(prCancel); });
  MarkGivingUpTyping(*cancel);
  connect(load_, &QPushButton::clicked, this, [this] {
    // The controls are refreshed only when the model reports a loaded motor; otherwise the typed
    // entries stay.
    if (model_.LoadFromDatabase(picker_)) ShowModel();
  });

  auto* fanPage = new QWidget(pages_);
  auto* form = new QFormLayout(fanPage);
  for (const char* name : {"EditFanArtNo", "EditFanName", "EditFanWeight", "EditFanPrice"}) {
    form->addRow(NamedLabel(fanPage, (std::string("Label_") + name).c_str(), {}),
                 NamedEdit(fanPage, name));
  }
  auto* setData = NamedButton(fanPage, "GB_SetData", "Set Data");
  auto* cancelData = NamedButton(fanPage, "GB_CancelData", "cancel");
  auto* dataButtons = ButtonRow(cancelData, setData);
  form->addRow(dataButtons);
  connect(setData, &QPushButton::clicked, this, [this] { done(prOK); });
  connect(cancelData, &QPushButton::clicked, this, [this] { done(prCancel); });
  MarkGivingUpTyping(*cancelData);
  pages_->addWidget(motorPage);
  pages_->addWidget(fanPage);
  (new QVBoxLayout(this))->addWidget(pages_);
  // Needs all controls in place, as it looks one up by name and sets the OK button; it also gives
  // both their first state, because no change signal has done so yet.
  ShowModel();
  ShowPage(0);
  Translate();
}

void TFormOwnMotor::Translate() {
  setWindowTitle(Tr(pages_->currentIndex() == 1 ? "Fan article" : "Data of Custommotor"));
  const auto& edits = OwnMotorEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) labels_[i]->setText(Tr(edits[i].Label));
  // the price in the program's currency, as the other prices
  const std::string currency = GetCurrencySymbol();
  // Replaces the plain text the loop above gave this label. With the symbol EUR it reads "Price
  // (EUR)", without a symbol just "Price", before translation.
  findChild<QLabel*>("Label_EditPrice")
      ->setText(currency.empty() ? Tr("Price") : Tr("Price") + " (" + Qs(currency) + ")");
  findChild<QLabel*>("Label_PowerUnit")->setText(Tr("Power Unit"));
  findChild<QLabel*>("Label_NomFrequency")->setText(Tr("Nominal Frequency"));
  findChild<QLabel*>("Label_ExMotor")->setText(Tr("Ex - Motor"));
  findChild<QLabel*>("Label_maxImpSpeed")->setText(Tr("max. possible rpm"));
  findChild<QLabel*>("Label_EditFanArtNo")->setText(Tr("Article No"));
  findChild<QLabel*>("Label_EditFanName")->setText(Tr("Name"));
  findChild<QLabel*>("Label_EditFanWeight")->setText(Tr("Weight"));
  findChild<QLabel*>("Label_EditFanPrice")->setText(Tr("Price"));
  ok_->setText(Tr("Set Motor"));
  load_->setText(Tr("Load from Database"));
  findChild<QPushButton*>("GB_Cancel")->setText(Tr("cancel"));
  findChild<QPushButton*>("GB_SetData")->setText(Tr("Set Data"));
  findChild<QPushButton*>("GB_CancelData")->setText(Tr("cancel"));
}

void TFormOwnMotor::ShowPage(int page) {
  pages_->setCurrentIndex(page);
  // the window as large as the page shown, not as the largest page
  for (int i = 0; i < pages_->count(); ++i) {
    // A stacked layout sizes itself by the largest page but disregards the hint of a page whose
    // policy is Ignored.
    const QSizePolicy::Policy policy = i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    pages_->widget(i)->setSizePolicy(policy, policy);
  }
  // Return on the fan article's page sets its data
  findChild<QPushButton*>("GB_SetData")->setDefault(page == 1);
  setWindowTitle(Tr(page == 1 ? "Fan article" : "Data of Custommotor"));
  pages_->updateGeometry();
  // The layout caches its size hints; they are renewed here so that adjustSize works with those of
  // the new page.
  layout()->invalidate();
  layout()->activate();
  adjustSize();
}

// Like the other setters below, it changes the model first and then redraws every control, since
// one value may affect what others show or allow.
void TFormOwnMotor::SetMaxImpSpeed(int Value) {
  model_.SetMaxImpSpeed(Value);
  ShowModel();
}

void TFormOwnMotor::SetFrequency(double Value) {
  model_.SetFrequency(Value);
  ShowModel();
}

void TFormOwnMotor::SetPowerUnit(int Value) {
  model_.SetPowerUnit(Value);
  ShowModel();
}

void TFormOwnMotor::SetMotor(const TMotorDaten& Motor) {
  model_.SetMotor(Motor);
  ShowModel();
}

void TFormOwnMotor::ShowModel() {
  // Each setText or setCurrentIndex that changes something calls Changed. Without the flag,
  // setting the first edit would make ReadControls copy the old text of the second into
  // model_.Texts[1] before the new one was shown.
  autoFill_ = true;
  for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i]->setText(Qs(model_.Texts[i]));
  powerUnit_->setCurrentIndex(model_.PowerUnitIndex);
  powerUnit_->setEnabled(model_.PowerUnitEnabled());
  frequency_->setCurrentIndex(model_.FrequencyIndex);
  frequency_->setEnabled(model_.FrequencyEnabled());
  ex_->setChecked(model_.ExMotor);
  maxImpSpeed_->setText(QString::number(model_.MaxImpSpeed()));
  autoFill_ = false;
  // Done here because Changed returned early during the filling and updated neither the mark nor
  // the button.
  MarkRed(findChild<QLineEdit*>("EditmaxSpeed"), model_.SpeedTooHigh());
  ok_->setEnabled(model_.OkEnabled());
}

// Copies every input and not just the changed one, so the model matches the whole screen after
// each signal.
void TFormOwnMotor::ReadControls() {
  for (std::size_t i = 0; i < edits_.size(); ++i) model_.Texts[i] = Ss(edits_[i]->text());
  model_.PowerUnitIndex = powerUnit_->currentIndex();
  model_.FrequencyIndex = frequency_->currentIndex();
  model_.ExMotor = ex_->isChecked();
}

void TFormOwnMotor::Changed(bool speedCheck) {
  if (autoFill_) return;
  ReadControls();
  // The Ex box tells the model and stops here; the red mark and the OK button keep their state.
  if (!speedCheck) {
    model_.ExClicked();
    return;
  }
  model_.Changed();
  MarkRed(findChild<QLineEdit*>("EditmaxSpeed"), model_.SpeedTooHigh());
  ok_->setEnabled(model_.OkEnabled());
}

// ---- custom curves ----

TFormCustomCurves::TFormCustomCurves(QWidget* parent) : QDialog(parent) {
  setObjectName("FormCustomCurves");
  auto* form = new QFormLayout;
  for (int i = 0; i < TCustomCurves::kFields; ++i) {
    // The control names count from 1 while the arrays count from 0: edits_[0] is "Edit1".
    // Translate builds the label names by the same rule.
    const std::string name = "Edit" + std::to_string(i + 1);
    edits_[i] = NamedEdit(this, name.c_str());
    edits_[i]->setText(Qs(model_.Edits[i]));
    InstallFigureRule(*edits_[i], {TValueRange{"rpm", 0, 100000, true, true}, nullptr, true});
    form->addRow(NamedLabel(this, ("Label_" + name).c_str(), {}), edits_[i]);
    // Connected after the first setText, since Check reads all the fields and the later ones do
    // not exist yet at that point.
    connect(edits_[i], &QLineEdit::textChanged, this, &TFormCustomCurves::Check);
  }
  maxSpeed_ = ComputedEdit(this, "EditmaxSpeed");
  form->addRow(NamedLabel(this, "Label_maxSpeed", {}), maxSpeed_);
  ok_ = NamedButton(this, "GB_OK", "OK");
  cancel_ = NamedButton(this, "GB_Cancel", "Cancel");
  // Escape presses the button and so ends with prCancel, not with the result of QDialog's own
  // reject.
  cancel_->setShortcut(Qt::Key_Escape);
  auto* buttons = ButtonRow(cancel_, ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Return or a click closes only if the figures are in range and the model agrees; otherwise the
  // dialog simply stays open.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (CheckFigures(*this) && model_.OkEnabled()) done(prOK);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(prCancel); });
  MarkGivingUpTyping(*cancel_);
  Translate();
  // Sets the first state of the marks and the OK button by hand; it needs ok_ and every edit to
  // exist.
  Check();
}

void TFormCustomCurves::Translate() {
  setWindowTitle(Tr("Custom curves"));
  for (int i = 0; i < TCustomCurves::kFields; ++i)
    findChild<QLabel*>(QString("Label_Edit%1").arg(i + 1))
        ->setText(Tr("rpm") + " " + QString::number(i + 1));
  findChild<QLabel*>("Label_maxSpeed")->setText(Tr("max. possible rpm"));
  ok_->setText(Tr("OK"));
  cancel_->setText(Tr("Cancel"));
}

void TFormCustomCurves::SetMaxSpeed(int Value) {
  model_.SetMaxSpeed(Value);
  maxSpeed_->setText(QString::number(Value));
  // A new limit can turn speeds already entered too high or acceptable again. The computed field
  // has no change handler, so the check is called here.
  Check();
}

void TFormCustomCurves::SetCurves(const std::vector<int>& Speeds) {
  model_.SetCurves(Speeds);
  // each field shown reads every field back: the fields take the speeds from a copy
  const TCustomCurves given = model_;
  // Suppose the fields show 900 and 1200 and the new speeds are 1000 and 1500. Writing 1000 runs
  // Check, which puts the old 1200 back into model_.Edits[1]; the copy still holds 1500 for the
  // next step.
  for (int i = 0; i < TCustomCurves::kFields; ++i) edits_[i]->setText(Qs(given.Edits[i]));
}

// Each text is stored before its field is judged, and the OK button is decided only after the
// loop, when the model holds all the current texts.
void TFormCustomCurves::Check() {
  for (int i = 0; i < TCustomCurves::kFields; ++i) {
    model_.Edits[i] = Ss(edits_[i]->text());
    MarkRed(edits_[i], model_.TooHigh(i));
  }
  ok_->setEnabled(model_.OkEnabled());
}

}  // namespace zephra::ui
