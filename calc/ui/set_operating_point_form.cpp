/*
 * Two dialogs that put a model object on screen and write the user's typing back into it. Each
 * keeps a reference to its core, which must outlive the dialog. The operating point form works in
 * rounds: ShowState fills the widgets from the core, TakeEdits copies the texts back, and a unit
 * change does both with the core's own unit switch in between. The fan count form copies its text
 * on every change instead. Confirming sets m_OK only after the figures have been checked.
 */
#include "calc/ui/set_operating_point_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/qm_edit.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

namespace {

// Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both have to be
// tested.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// fans working side by side in one unit
constexpr double kMostFans = 999;

}  // namespace

TFormSetOP::TFormSetOP(TSetOP& op, QWidget* parent) : QDialog(parent), op_(op) {
  setObjectName("FormSetOP");
  // These flags give a title bar without a close button, so the dialog is left by OK, Cancel or
  // Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* grid = new QGridLayout;
  labelAirflow_ = new QLabel(this);
  labelPressure_ = new QLabel(this);
  QmEditAirflow = new TQmEdit(this);
  QmEditAirflow->setObjectName("QmEditAirflow");
  QmEditPressure = new TQmEdit(this);
  QmEditPressure->setObjectName("QmEditPressure");
  for (TQmEdit* edit : {QmEditAirflow, QmEditPressure}) {
    edit->SetShowThousandSeparator(true);
    edit->setAlignment(Qt::AlignRight);
    edit->installEventFilter(this);
  }
  // every key reaches the edits; what reads as no point is refused when they are left
  InstallFigureRule(*QmEditAirflow, {TValueRange{"Airflow:", 0, kMostAirflow, true}});
  InstallFigureRule(*QmEditPressure, {TValueRange{"Pressure:", 0, kMostPressure, true}});
  Label_AF_Unit = new QLabel(this);
  Label_AF_Unit->setObjectName("Label_AF_Unit");
  Label_P_Unit = new QLabel(this);
  Label_P_Unit->setObjectName("Label_P_Unit");
  grid->addWidget(labelAirflow_, 0, 0);
  grid->addWidget(QmEditAirflow, 0, 1);
  grid->addWidget(Label_AF_Unit, 0, 2);
  grid->addWidget(labelPressure_, 1, 0);
  grid->addWidget(QmEditPressure, 1, 1);
  grid->addWidget(Label_P_Unit, 1, 2);

  PanelUnits = new QWidget(this);
  PanelUnits->setObjectName("PanelUnits");
  auto* units = new QHBoxLayout(PanelUnits);
  RBUnit_Metric = new QRadioButton(PanelUnits);
  RBUnit_Metric->setObjectName("RBUnit_Metric");
  RBUnit_CFM = new QRadioButton(PanelUnits);
  RBUnit_CFM->setObjectName("RBUnit_CFM");
  RBUnit_lsPA = new QRadioButton(PanelUnits);
  RBUnit_lsPA->setObjectName("RBUnit_lsPA");
  units->addWidget(RBUnit_Metric);
  units->addWidget(RBUnit_CFM);
  units->addWidget(RBUnit_lsPA);

  GB_OK = new QPushButton(this);
  GB_OK->setObjectName("GB_OK");
  GB_Cancel = new QPushButton(this);
  GB_Cancel->setObjectName("GB_Cancel");
  // Push buttons in a dialog are auto-default in Qt. With that off, Return presses neither button,
  // and Enter is left to the two edits, where eventFilter handles it.
  GB_OK->setAutoDefault(false);
  GB_Cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(GB_OK);
  buttons->addWidget(GB_Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(PanelUnits);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(300, 220);

  // clicked fires for the user's choice but not for setChecked, so ShowState can check a button
  // without starting another unit switch.
  connect(RBUnit_Metric, &QRadioButton::clicked, this, [this] { SetUnitSys(usMetric); });
  connect(RBUnit_CFM, &QRadioButton::clicked, this, [this] { SetUnitSys(usImperial); });
  connect(RBUnit_lsPA, &QRadioButton::clicked, this, [this] { SetUnitSys(uslsPA); });
  connect(GB_OK, &QPushButton::clicked, this, [this] { GB_OKClick(); });
  connect(GB_Cancel, &QPushButton::clicked, this, [this] { GB_CancelClick(); });
  MarkGivingUpTyping(*GB_Cancel);
  Translate();
  ShowState();
}

void TFormSetOP::Translate() {
  setWindowTitle(Tr("Operating Point"));
  labelAirflow_->setText(Tr("Airflow:"));
  labelPressure_->setText(Tr("Pressure:"));
  RBUnit_Metric->setText(Tr("m\u00b3/h Pa"));
  RBUnit_CFM->setText(Tr("cfm inWG"));
  RBUnit_lsPA->setText(Tr("l/s Pa"));
  GB_OK->setText(Tr("OK"));
  GB_Cancel->setText(Tr("Cancel"));
}

void TFormSetOP::HideUnits() {
  PanelUnits->hide();
  // A dialog does not shrink by itself when a child is hidden, so the height is cut from 220 to
  // 150.
  resize(width(), 150);
}

// Overwrites the edits, so text not yet taken with TakeEdits is lost. A unit system other than
// usImperial and uslsPA shows as metric.
void TFormSetOP::ShowState() {
  QmEditAirflow->setText(Qs(op_.Airflow));
  QmEditPressure->setText(Qs(op_.Pressure));
  Label_AF_Unit->setText(Qs(op_.AirflowUnit));
  Label_P_Unit->setText(Qs(op_.PressureUnit));
  (op_.UnitSys == usImperial ? RBUnit_CFM
   : op_.UnitSys == uslsPA   ? RBUnit_lsPA
                             : RBUnit_Metric)
      ->setChecked(true);
}

// Copies the texts unparsed. Both callers run CheckFigures first, so refused figures do not get
// into the core.
void TFormSetOP::TakeEdits() {
  op_.Airflow = QmEditAirflow->text().toStdString();
  op_.Pressure = QmEditPressure->text().toStdString();
}

void TFormSetOP::SetUnitSys(TUnitSystem unit) {
  // The click has already moved the radio mark. On refusal ShowState moves it back to the core's
  // unit and restores the core's texts.
  if (!CheckFigures(*this)) {
    ShowState();  // the unit stays with the point
    return;
  }
  // The typed figures must be in the core before its unit changes: the ShowState that follows
  // fills the edits from there and would otherwise bring back the older texts.
  TakeEdits();
  op_.SetUnitSys(unit);
  ShowState();
}

void TFormSetOP::GB_OKClick() {
  if (!CheckFigures(*this)) return;
  TakeEdits();
  double airflow = 0, pressure = 0;
  // Accepts is optional and is asked only when both texts read as numbers. If it says no, the
  // dialog stays open and m_OK is not set, though the core already holds the typed texts.
  if (op_.Accepts && op_.Values(airflow, pressure) && !op_.Accepts(op_.UnitSys, airflow, pressure))
    return;
  op_.m_OK = true;
  accept();
}

void TFormSetOP::GB_CancelClick() {
  op_.m_OK = false;
  reject();
}

void TFormSetOP::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QmEditAirflow->setFocus();
  QmEditAirflow->selectAll();
}

// Enter goes from airflow to pressure, and from pressure into the same path as the OK button.
// Returning true consumes the key, so neither the edit nor the dialog handles it again.
bool TFormSetOP::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    GB_CancelClick();
    return true;
  }
  if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event)->key())) {
    if (watched == QmEditAirflow) {
      QmEditPressure->setFocus();
      return true;
    }
    if (watched == QmEditPressure) {
      GB_OKClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Catches Escape while the focus is on a button; in the edits eventFilter has taken it already.
void TFormSetOP::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    GB_CancelClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool AskOperatingPoint(QWidget* owner, TSetOP& op, bool hideUnits) {
  // Cleared first, so a dialog closed without either button counts as not confirmed. Cancelling
  // does not undo a unit switch made before it, since the form writes to op directly.
  op.m_OK = false;
  TFormSetOP form(op, owner);
  if (hideUnits) form.HideUnits();
  form.exec();
  double airflow = 0, pressure = 0;
  return op.m_OK && op.Values(airflow, pressure);
}

TFormFanCount::TFormFanCount(TFanCount& count, QWidget* parent) : QDialog(parent), count_(count) {
  setObjectName("FormFanCount");
  label_ = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setAlignment(Qt::AlignRight);
  InstallFigureRule(*Edit1,
                    {TValueRange{"Number of Fans operating parallel", 1, kMostFans, true, true}});
  AdvShapeButton1 = new QPushButton("+", this);
  AdvShapeButton1->setObjectName("AdvShapeButton1");
  AdvShapeButton2 = new QPushButton("\u2212", this);
  AdvShapeButton2->setObjectName("AdvShapeButton2");
  GB_OK = new QPushButton(this);
  GB_OK->setObjectName("GB_OK");
  GB_Cancel = new QPushButton(this);
  GB_Cancel->setObjectName("GB_Cancel");
  // Return anywhere but on Cancel confirms: "+" and "-" count by the space bar only
  for (QPushButton* b : {AdvShapeButton1, AdvShapeButton2}) b->setAutoDefault(false);
  GB_OK->setDefault(true);
  // Tab as the dialog reads: "-", the number, "+", then the buttons
  setTabOrder(AdvShapeButton2, Edit1);
  setTabOrder(Edit1, AdvShapeButton1);
  setTabOrder(AdvShapeButton1, GB_OK);
  setTabOrder(GB_OK, GB_Cancel);
  auto* row = new QHBoxLayout;
  row->addWidget(AdvShapeButton2);
  row->addWidget(Edit1);
  row->addWidget(AdvShapeButton1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(GB_OK);
  buttons->addWidget(GB_Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addLayout(row);
  layout->addLayout(buttons);
  setAutoFillBackground(true);
  Edit1->setText(Qs(count_.Edit1));
  // textChanged is connected only below, so the first copy into the core is made by hand.
  Edit1Change();
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(AdvShapeButton1, &QPushButton::clicked, this, [this] {
    // The core counts and the edit then shows its text; the textChanged this raises writes the
    // same text back, which ends the round.
    count_.OneMore();
    Edit1->setText(Qs(count_.Edit1));
  });
  connect(AdvShapeButton2, &QPushButton::clicked, this, [this] {
    count_.OneLess();
    Edit1->setText(Qs(count_.Edit1));
  });
  // OK stays pressable: a count it does not take is refused with its message
  connect(GB_OK, &QPushButton::clicked, this, [this] {
    // CheckFigures looks at the edit, OKEnabled at the core's copy of it; both must agree before
    // m_OK is set.
    if (!CheckFigures(*this) || !count_.OKEnabled()) return;
    count_.m_OK = true;
    accept();
  });
  connect(GB_Cancel, &QPushButton::clicked, this, [this] {
    count_.m_OK = false;
    reject();
  });
  MarkGivingUpTyping(*GB_Cancel);
  Translate();
}

void TFormFanCount::Translate() {
  setWindowTitle(Tr("Number of Fans"));
  label_->setText(Tr("Number of Fans operating parallel"));
  GB_OK->setText(Tr("OK"));
  GB_Cancel->setText(Tr("Cancel"));
}

void TFormFanCount::Edit1Change() { count_.Edit1 = Edit1->text().toStdString(); }

void TFormFanCount::showEvent(QShowEvent* event) {
  // Cleared at every show, so a dialog object shown again does not keep an earlier confirmation.
  count_.m_OK = false;
  QDialog::showEvent(event);
  // the number is typed first, whatever stands left of it
  Edit1->setFocus();
  Edit1->selectAll();
}

void TFormFanCount::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    count_.m_OK = false;
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace zephra::ui
