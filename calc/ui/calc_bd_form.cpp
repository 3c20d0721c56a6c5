/*
 * Runs the belt-drive dialog: the user sets belt type, belt counts and speed tolerances, has the
 * drives calculated and accepts one row of the result list. Calculate copies the edits into the
 * model and ShowRows fills the list from it; choosing a row goes back to the model, which decides
 * whether OK is enabled. Corrections of the two counts pass through CountEdited, with autoChange_
 * keeping the form's own writes from being taken for input. ShowChosen fills the list from a
 * stored choice instead of a calculation.
 */
#include "calc/ui/calc_bd_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <vector>

#include "base/prompts.h"
#include "base/ui/column_fit.h"
#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/list_criteria.h"
#include "base/ui/qm_edit.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

namespace {

// Captions in column order. Their number also gives the number of widths that Translate passes on.
const char* const kColumns[] = {
    "Belttype",        "Length [mm]",         "Motor Disc [mm]", "Fan Disc [mm]",   "Belt count",
    "Fan speed [rpm]", "Speed deviation [%]", "Tension [N]",     "Bearing Life [h]"};

// A spin box cut down to its arrows: it is narrow and its own number is transparent, as the figure
// is shown in the edit beside it.
QSpinBox* UpDown(QWidget* parent, const char* name, int max) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  // The limit tells the two uses apart: belt counts, with a maximum of 4, start at 1, while the
  // tolerances, up to 10, start at 0.
  box->setRange(max == 4 ? 1 : 0, max);
  box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  box->setFixedWidth(20);
  box->setStyleSheet("QSpinBox { color: transparent; }");
  return box;
}

}  // namespace

TFormCalcBD::TFormCalcBD(IPrompts& prompts, QWidget* parent) : QDialog(parent), model_(prompts) {
  setObjectName("FormCalcBD");
  beltType_ = new QComboBox(this);
  beltType_->setObjectName("AdvCB_BType");
  for (const std::string& type : TCalcBD::BeltTypes()) beltType_->addItem(Qs(type));
  minCount_ = NamedEdit(this, "Edit_minBCount");
  maxCount_ = NamedEdit(this, "Edit_maxBCount");
  plusTol_ = NamedEdit(this, "Edit_SpeedPlusTol");
  minusTol_ = NamedEdit(this, "Edit_SpeedMinusTol");
  // whole counts of belts and whole percentages, as far as the arrows beside them go
  InstallFigureRule(*minCount_, {TValueRange{"min. Belt count:", 1, 4, true, true}, &prompts});
  InstallFigureRule(*maxCount_, {TValueRange{"max. Belt count:", 1, 4, true, true}, &prompts});
  for (QLineEdit* edit : {plusTol_, minusTol_})
    InstallFigureRule(*edit, {TValueRange{"Speed Toleranz:", 0, 10, true, true}, &prompts});
  for (QLineEdit* edit : {minCount_, maxCount_, plusTol_, minusTol_}) edit->setFixedWidth(40);
  minUpDown_ = UpDown(this, "UD_minBCount", 4);
  maxUpDown_ = UpDown(this, "UD_maxBCount", 4);
  auto* plusUpDown = UpDown(this, "UpDown2", 10);
  auto* minusUpDown = UpDown(this, "UpDown3", 10);
  calculate_ = NamedButton(this, "AdvGlowButton1", "calculate");
  results_ = new QTreeWidget(this);
  results_->setObjectName("ALV_Results");
  results_->setRootIsDecorated(false);
  results_->setSelectionBehavior(QAbstractItemView::SelectRows);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  status_ = NamedLabel(this, "Label4", {});
  opSpeed_ = NamedLabel(this, "NotTranslateLabel_OPSpeed", {});
  remove_ = NamedButton(this, "GB_DelBD", "Remove Belt Drive");
  cancel_ = NamedButton(this, "GB_Cancel", "Cancel");
  ok_ = NamedButton(this, "GB_OK", "accept");
  // Stays off until a row is chosen that the model accepts.
  ok_->setEnabled(false);
  const char* labelNames[] = {"Label_Title", "Label_BType", "Label_minBCount", "Label_maxBCount",
                              "Label_SpeedTol"};
  // The order matters, as the layout below and Translate address these labels by index: 0 is the
  // title, 4 the speed tolerance.
  for (int i = 0; i < 5; ++i) captions_[i] = NamedLabel(this, labelNames[i], {});

  auto* settings = new QGridLayout;
  settings->addWidget(captions_[1], 0, 0);
  settings->addWidget(beltType_, 0, 1, 1, 3);
  settings->addWidget(captions_[2], 1, 0);
  settings->addWidget(minCount_, 1, 1);
  settings->addWidget(minUpDown_, 1, 2);
  settings->addWidget(captions_[3], 2, 0);
  settings->addWidget(maxCount_, 2, 1);
  settings->addWidget(maxUpDown_, 2, 2);
  settings->addWidget(captions_[4], 3, 0);
  auto* tolerances = new QHBoxLayout;
  tolerances->addWidget(new QLabel("+", this));
  tolerances->addWidget(plusTol_);
  tolerances->addWidget(plusUpDown);
  tolerances->addWidget(new QLabel("-", this));
  tolerances->addWidget(minusTol_);
  tolerances->addWidget(minusUpDown);
  tolerances->addWidget(new QLabel("%", this));
  tolerances->addStretch();
  settings->addLayout(tolerances, 3, 1, 1, 3);
  settings->setColumnStretch(3, 1);
  settings->addWidget(calculate_, 4, 0, 1, 2);
  settings->addWidget(opSpeed_, 4, 2, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(remove_);
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(captions_[0]);
  layout->addLayout(settings);
  layout->addWidget(results_, 1);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  resize(760, 420);

  // a count set by the program or the arrows is corrected at once, a typed one when its
  // edit is finished
  for (QLineEdit* edit : {minCount_, maxCount_}) {
    const bool minimum = edit == minCount_;
    connect(edit, &QLineEdit::textChanged, this, [this, edit, minimum] {
      // Qt sets the modified flag when the user types and clears it in setText. A half-typed count
      // is therefore left alone until editingFinished, while one written by the arrows is handled
      // here.
      if (!edit->isModified()) CountEdited(minimum);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, minimum] { CountEdited(minimum); });
  }
  // Writes an arrow step into the edit. For the counts this setText also triggers the textChanged
  // handler above, and with it the correction.
  const auto follow = [this](QSpinBox* box, QLineEdit* edit) {
    connect(box, &QSpinBox::valueChanged, this,
            [edit](int value) { edit->setText(QString::number(value)); });
  };
  follow(minUpDown_, minCount_);
  follow(maxUpDown_, maxCount_);
  follow(plusUpDown, plusTol_);
  follow(minusUpDown, minusTol_);
  connect(calculate_, &QPushButton::clicked, this, &TFormCalcBD::Calculate);
  connect(results_, &QTreeWidget::itemSelectionChanged, this, [this] {
    const auto selected = results_->selectedItems();
    // The row's position in the list serves as the model's index, so the list has to keep the
    // order of the model's rows. An empty selection is passed on as -1.
    model_.Select(selected.isEmpty() ? -1 : results_->indexOfTopLevelItem(selected.front()));
    ok_->setEnabled(model_.OkEnabled());
  });
  criteria_ = new TListCriteria(prompts, this);
  // These are the inputs a result list depends on; Calculate and ShowChosen report with Made()
  // that a list belongs to their present state.
  criteria_->SetInputs({beltType_, minCount_, maxCount_, plusTol_, minusTol_});
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Fits() is asked last, so it is not reached without an acceptable row. If it says no, the
    // dialog stays open.
    if (model_.OkEnabled() && criteria_->Fits()) done(prOK);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(prCancel); });
  MarkGivingUpTyping(*cancel_);
  // Removal has a result of its own, which lets the caller tell it from accepting and cancelling.
  connect(remove_, &QPushButton::clicked, this, [this] { done(prIgnore); });
  ShowProperties();
  // Has to run before the width is taken below, because it sets the headers and fits the columns.
  // Columns of 900 in total would widen the dialog from 760 to 948.
  Translate();
  // wide enough for the fitted columns, with the list's frame and scroll bar
  resize(std::max(width(), results_->header()->length() + 48), height());
}

void TFormCalcBD::Translate() {
  setWindowTitle(Tr("Select Belt drive"));
  captions_[0]->setText(Tr("Select Belt Drive"));
  captions_[1]->setText(Tr("Belt Type:"));
  captions_[2]->setText(Tr("min. Belt count:"));
  captions_[3]->setText(Tr("max. Belt count:"));
  captions_[4]->setText(Tr("Speed Toleranz:"));
  calculate_->setText(Tr("calculate"));
  remove_->setText(Tr("Remove Belt Drive"));
  cancel_->setText(Tr("Cancel"));
  ok_->setText(Tr("accept"));
  // The first entry alone is translated; the other belt types keep the names the model gives them.
  beltType_->setItemText(0, Tr(TCalcBD::BeltTypes()[0]));
  QStringList headers;
  for (const char* column : kColumns) headers << Tr(column);
  results_->setHeaderLabels(headers);
  FitColumns(*results_, std::vector<int>(std::size(kColumns), 100));
}

void TFormCalcBD::ShowProperties() {
  // Without the flag, setting the minimum would run CountEdited while the maximum edit still holds
  // its old text, and that text would replace the model's maximum.
  autoChange_ = true;
  beltType_->setCurrentIndex(model_.BeltTypeIndex);
  minCount_->setText(Qs(model_.MinCount));
  maxCount_->setText(Qs(model_.MaxCount));
  plusTol_->setText(Qs(model_.PlusTol));
  minusTol_->setText(Qs(model_.MinusTol));
  autoChange_ = false;
}

void TFormCalcBD::SetOperatingSpeed(double speed) {
  opSpeed_->setText(Qs(TCalcBD::OperatingSpeedText(speed)));
}

void TFormCalcBD::ShowChosen(const std::string& chosen) {
  // With no earlier choice the dialog stays as it is, with no rows and OK off.
  if (chosen.empty()) return;
  criteria_->Made();
  model_.ShowChosen(chosen);
  status_->setText(Qs(model_.Status()));
  // Read before ShowRows, which resets the model's selection to -1.
  const int row = model_.Selected();
  ShowRows();
  // Row -1 has no item, so nothing is selected then. Otherwise setCurrentItem triggers the
  // selection handler, which tells the model the row again and sets OK.
  if (QTreeWidgetItem* item = results_->topLevelItem(row)) {
    results_->setCurrentItem(item);
    results_->scrollToItem(item);
  }
}

// Passes both counts to the model and lets it adjust them, starting from the one that was edited;
// the result is then written back to the edits.
void TFormCalcBD::CountEdited(bool minimum) {
  if (autoChange_) return;
  model_.MinCount = Ss(minCount_->text());
  model_.MaxCount = Ss(maxCount_->text());
  if (minimum)
    model_.MinCountChanged();
  else
    model_.MaxCountChanged();
  autoChange_ = true;
  // Only a count the model changed is rewritten, so an unchanged edit keeps its cursor position.
  // The flag stops these writes from calling this method again.
  if (minCount_->text() != Qs(model_.MinCount)) minCount_->setText(Qs(model_.MinCount));
  if (maxCount_->text() != Qs(model_.MaxCount)) maxCount_->setText(Qs(model_.MaxCount));
  autoChange_ = false;
}

void TFormCalcBD::Calculate() {
  // Stops before anything is copied, so a refused figure leaves the model and the present list
  // untouched.
  if (!CheckFigures(*this)) return;
  model_.BeltTypeIndex = beltType_->currentIndex();
  model_.MinCount = Ss(minCount_->text());
  model_.MaxCount = Ss(maxCount_->text());
  model_.PlusTol = Ss(plusTol_->text());
  model_.MinusTol = Ss(minusTol_->text());
  // The rows on show are about to be replaced, so OK goes off first and comes back when a new row
  // is chosen.
  ok_->setEnabled(false);
  criteria_->Made();
  model_.Calculate();
  status_->setText(Qs(model_.Status()));
  ShowRows();
}

void TFormCalcBD::ShowRows() {
  // Keeps the selection handler quiet while the rows are cleared and rebuilt.
  const QSignalBlocker block(results_);
  results_->clear();
  for (const auto& row : model_.Rows()) {
    QStringList cells;
    for (const std::string& cell : row) cells << Qs(cell);
    auto* item = new QTreeWidgetItem(results_, cells);
    // Starts at 1: the belt type in the first column stays left-aligned, the figures after it go
    // to the right.
    for (int i = 1; i < cells.size(); ++i) item->setTextAlignment(i, Qt::AlignRight);
  }
  WidenColumns(*results_, 0, results_->topLevelItemCount() - 1);
  // With the handler blocked, the model and the button are reset here. A caller that wants a row
  // selected must do so after this method.
  model_.Select(-1);
  ok_->setEnabled(false);
}

}  // namespace zephra::ui
