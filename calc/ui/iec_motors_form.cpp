/*
 * Shows a motor list under a row of filter boxes and, depending on the model's mode, picks one
 * motor or maintains the table. Filters go from the controls through ReadFilters to the model;
 * rows come back through ShowRows, which rebuilds the list and restores the selection.
 * SelectionChanged copies the marked rows into the model, so its row commands act on what the user
 * sees. criteria_ remembers the filters of the last search and is asked before a selected motor is
 * picked, edited, copied or deleted.
 */
#include "calc/ui/iec_motors_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/prompts.h"
#include "base/ui/column_fit.h"
#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/list_criteria.h"
#include "base/ui/panel_row.h"
#include "base/ui/qm_edit.h"
#include "calc/ui/dialog_kit.h"
#include "calc/ui/iec_editor_form.h"

namespace zephra::ui {

namespace {

// Indexed by the TIECFilterField values, as filters_ is, so the order must follow that enum.
const char* const kFilterNames[iffCount] = {"CB_Size",      "CB_Poles",     "CB_Voltage",
                                            "CB_Frequency", "CB_ArticleNo", "CB_Manufacturer",
                                            "CB_MotorID",   "CB_EffClass"};
// The list column under which each filter sits, per mode (-1: no column).
int FilterColumn(TIECMode mode, int field) {
  // The two modes differ at the end: filter 6 has no column in the selection mode and column 7 in
  // maintenance, while filter 7 sits over column 6 in both.
  static const int selection[iffCount] = {0, 1, 2, 3, 4, 5, -1, 6};
  static const int maintenance[iffCount] = {0, 1, 2, 3, 4, 5, 7, 6};
  return mode == TIECMode::Maintenance ? maintenance[field] : selection[field];
}

}  // namespace

TFormIECHandle::TFormIECHandle(const std::string& SourceApp, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), model_(SourceApp), prompts_(prompts) {
  setObjectName("FormIECHandle");
  // Parent of the filter boxes, so that SetEditing can lock them and Search can check their
  // figures through one widget.
  filterGroup_ = new QWidget(this);
  filterGroup_->setObjectName("GB_Filter");
  auto* filterRow = new QHBoxLayout(filterGroup_);
  // Without margins and spacing the boxes stand edge to edge like the list columns below, whose
  // widths they take over.
  filterRow->setContentsMargins(0, 0, 0, 0);
  filterRow->setSpacing(0);
  const std::vector<TIECColumn> columns = IECColumns(model_.Mode());
  for (int i = 0; i < iffCount; ++i) {
    // The callback runs long after this loop, hence i is captured by value.
    filters_[i] = new TDropDownBox(filterGroup_, [this, i] { FillDropDown(i); });
    filters_[i]->setObjectName(kFilterNames[i]);
    filters_[i]->setEditable(true);
    filters_[i]->setInsertPolicy(QComboBox::NoInsert);
    connect(filters_[i]->lineEdit(), &QLineEdit::returnPressed, this, &TFormIECHandle::Search);
  }
  // whole figures; an empty filter lets every motor through
  InstallFigureRule(*filters_[iffFrequency]->lineEdit(),
                    {TValueRange{"Frequenz:", 0, 1000, true, true}, &prompts_, true});
  InstallFigureRule(*filters_[iffMotorID]->lineEdit(),
                    {TValueRange{"Motor-ID:", 0, 1e9, true, true}, &prompts_, true});
  // A column without a filter gets an empty widget as a spacer, so the boxes after it stay over
  // their columns. columnBoxes_ thus has one entry per column, which FitListColumns relies on when
  // it uses the column number as index.
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    QWidget* box = nullptr;
    for (int f = 0; f < iffCount; ++f)
      if (FilterColumn(model_.Mode(), f) == c) box = filters_[f];
    if (!box) {
      box = new QWidget(filterGroup_);
    }
    box->setFixedWidth(columns[c].Width);
    filterRow->addWidget(box);
    columnBoxes_.push_back(box);
  }
  // In the selection mode no column claims this box, so it is in no layout. As a child of the
  // group it would still be drawn in the corner unless hidden.
  filters_[iffMotorID]->setVisible(model_.Mode() == TIECMode::Maintenance);
  filterRow->addStretch();
  powerUnit_ = new QComboBox(this);
  powerUnit_->setObjectName("CB_PowerUnit");
  // The order matters: the model's unit is the item index minus one, so the empty item is -1, KW 0
  // and HP 1.
  powerUnit_->addItems({"", "KW", "HP"});
  ex_ = new QCheckBox(this);
  ex_->setObjectName("ChBox_ExMotor");
  ex_->setTristate(true);
  // Starts in the third state, which ReadFilters passes on as Grayed.
  ex_->setCheckState(Qt::PartiallyChecked);
  search_ = NamedButton(this, "GB_Search", "Search Motor");
  auto* options = new QHBoxLayout;
  options->addWidget(powerUnit_);
  options->addWidget(ex_);
  options->addStretch();
  options->addWidget(search_);

  list_ = new QTreeWidget(this);
  list_->setObjectName("MLV_IECMotors");
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(model_.Mode() == TIECMode::Maintenance
                              ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->header()->setSectionsClickable(true);
  list_->setColumnCount(static_cast<int>(columns.size()));
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    list_->setColumnWidth(c, columns[c].Width);

  selectPanel_ = new QWidget(this);
  selectPanel_->setObjectName("Panel_Select");
  maintenancePanel_ = new QWidget(this);
  maintenancePanel_->setObjectName("Panel_Maintenance");
  select_ = NamedButton(selectPanel_, "GB_Select", "Select Motor");
  cancel_ = NamedButton(selectPanel_, "GB_Cancel", "Cancel");
  const bool maintenance = model_.Mode() == TIECMode::Maintenance;
  // the notice of a list made for other filters stands in the bottom row of the mode
  outOfDate_ = NewOutOfDateNotice(maintenance ? maintenancePanel_ : selectPanel_);
  const auto noticeOrSpace = [this](QHBoxLayout& row, bool notice) {
    if (notice)
      row.addWidget(outOfDate_, 1);
    else
      row.addStretch();
  };
  auto* selectRow = ui::NewPanelRow(*selectPanel_);
  noticeOrSpace(*selectRow, !maintenance);
  selectRow->addWidget(cancel_);
  selectRow->addWidget(select_);
  add_ = NamedButton(maintenancePanel_, "GB_Add", "Add");
  copy_ = NamedButton(maintenancePanel_, "GB_Copy", "Copy");
  edit_ = NamedButton(maintenancePanel_, "GB_Edit", "Edit");
  delete_ = NamedButton(maintenancePanel_, "GB_Delete", "Delete");
  save_ = NamedButton(maintenancePanel_, "GB_Save", "Save");
  discard_ = NamedButton(maintenancePanel_, "GB_Discard", "Discard");
  auto* maintenanceRow = ui::NewPanelRow(*maintenancePanel_);
  for (QPushButton* b : {add_, copy_, edit_, delete_}) maintenanceRow->addWidget(b);
  noticeOrSpace(*maintenanceRow, maintenance);
  maintenanceRow->addWidget(save_);
  maintenanceRow->addWidget(discard_);
  selectPanel_->setVisible(!maintenance);
  maintenancePanel_->setVisible(maintenance);
  // Replaces the dialog's flags, Qt::Dialog among them, so with a parent the form becomes a child
  // widget inside it and no window of its own.
  if (maintenance) setWindowFlags(Qt::FramelessWindowHint);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filterGroup_);
  layout->addLayout(options);
  layout->addWidget(list_, 1);
  layout->addWidget(selectPanel_);
  layout->addWidget(maintenancePanel_);
  resize(maintenance ? 980 : 880, 440);

  criteria_ = new TListCriteria(prompts_, this);
  // powerUnit_ and ex_ are named singly because they are not children of filterGroup_.
  criteria_->SetInputs({filterGroup_, powerUnit_, ex_});
  connect(criteria_, &TListCriteria::Changed, this, &TFormIECHandle::ShowOutOfDate);
  connect(search_, &QPushButton::clicked, this, &TFormIECHandle::Search);
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    model_.ColumnClick(column);
    ShowRows();
  });
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &TFormIECHandle::SelectionChanged);
  connect(select_, &QPushButton::clicked, this, &TFormIECHandle::SelectMotor);
  // a double click on a row picks its motor as "Select Motor" does
  if (!maintenance)
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &TFormIECHandle::SelectMotor);
  connect(cancel_, &QPushButton::clicked, this, [this] { done(prCancel); });
  MarkGivingUpTyping(*cancel_);
  connect(add_, &QPushButton::clicked, this, [this] {
    model_.Add();
    ShowRows();
    SetEditing(true);
  });
  connect(copy_, &QPushButton::clicked, this, [this] { EditSelected(true); });
  connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(false); });
  connect(delete_, &QPushButton::clicked, this, [this] {
    // The fit is asked only when rows are selected; without a selection no row of an outdated list
    // is at stake.
    if (!model_.SelectedMotors().empty() && !criteria_->Fits()) return;
    Guarded([this] { model_.Delete(); });
    ShowRows();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    Guarded([this] { model_.Save(); });
    ShowRows();
    // Asks the model instead of assuming success: if Save threw, Guarded has shown the error and
    // the model may still be editing, so Save and Discard must stay usable.
    SetEditing(model_.Editing());
  });
  connect(discard_, &QPushButton::clicked, this, [this] {
    model_.Discard();
    ShowRows();
    SetEditing(false);
  });
  // Puts the buttons in their state for an empty list. Translate follows because its captions
  // settle the column widths, which the resize below measures.
  SetEditing(false);
  SelectionChanged();
  Translate();
  // wide enough for the widened columns, with the list's frame and scroll bar
  resize(std::max(width(), list_->header()->length() + 48), height());
}

void TFormIECHandle::Translate() {
  setWindowTitle(Tr("Select Motor"));
  QStringList headers;
  for (const TIECColumn& column : IECColumns(model_.Mode())) headers << Tr(column.Caption);
  list_->setHeaderLabels(headers);
  FitListColumns();
  search_->setText(Tr("Search Motor"));
  select_->setText(Tr("Select Motor"));
  cancel_->setText(Tr("Cancel"));
  ex_->setText(Tr("Ex - Motor"));
  powerUnit_->setItemText(1, Tr("KW"));
  outOfDate_->setText(Qs(TListCriteria::OutOfDateText()));
}

// Turns a std::exception from the model into an error message, so that it does not escape a Qt
// slot. The caller goes on after a failure and should take what it shows from the model.
void TFormIECHandle::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    prompts_.ShowMessage(TMessageKind::mkError, Ss(windowTitle()), error.what());
  }
}

void TFormIECHandle::SetFrequency(double Value) {
  // The choices are added only where findText misses them, so a second call makes no duplicates.
  // The text shown is read back from the model, which also decides whether the user may change it.
  model_.SetFrequency(Value);
  for (const std::string& choice : model_.FrequencyChoices())
    if (filters_[iffFrequency]->findText(Qs(choice)) < 0)
      filters_[iffFrequency]->addItem(Qs(choice));
  filters_[iffFrequency]->setEditText(Qs(model_.Filter.Texts[iffFrequency]));
  filters_[iffFrequency]->setEnabled(model_.FrequencyEditable());
}

void TFormIECHandle::SetEXMotor(TCheckState Value) {
  model_.SetEXMotor(Value);
  ex_->setCheckState(Value == TCheckState::Checked     ? Qt::Checked
                     : Value == TCheckState::Unchecked ? Qt::Unchecked
                                                       : Qt::PartiallyChecked);
  ex_->setEnabled(model_.ExEditable());
}

void TFormIECHandle::SetPowerUnit(int Value) {
  model_.SetPowerUnit(Value);
  // One up from the model's value: a unit of 0 selects item 1, and -1 the empty item.
  powerUnit_->setCurrentIndex(model_.Filter.PowerUnit + 1);
  powerUnit_->setEnabled(model_.PowerUnitEditable());
}

// FillDropDown and Search both call this first, so the model works with what the boxes show at
// that moment.
void TFormIECHandle::ReadFilters() {
  for (int i = 0; i < iffCount; ++i) model_.Filter.Texts[i] = Ss(filters_[i]->currentText());
  model_.Filter.PowerUnit = powerUnit_->currentIndex() - 1;
  const Qt::CheckState state = ex_->checkState();
  model_.Filter.Ex = state == Qt::Checked     ? TCheckState::Checked
                     : state == Qt::Unchecked ? TCheckState::Unchecked
                                              : TCheckState::Grayed;
}

void TFormIECHandle::FillDropDown(int field) {
  ReadFilters();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<std::string> choices;
  // Guarded catches a std::exception, so the override cursor is restored in that case too, and
  // choices stays empty.
  Guarded([&] { choices = model_.Choices(static_cast<TIECFilterField>(field)); });
  QApplication::restoreOverrideCursor();
  // Saved here because clear() empties the edit as well. The signals are blocked so that the
  // refill does not pass for a changed filter.
  const QString text = filters_[field]->currentText();
  const QSignalBlocker block(filters_[field]);
  filters_[field]->clear();
  for (const std::string& choice : choices) filters_[field]->addItem(Qs(choice));
  filters_[field]->setEditText(text);
}

void TFormIECHandle::Search() {
  if (!CheckFigures(*filterGroup_)) return;
  ReadFilters();
  // Noted before ShowRows, which ends in ShowOutOfDate and would otherwise compare the boxes with
  // the previous search.
  criteria_->Made();
  Guarded([this] { model_.Search(); });
  ShowRows();
  SetEditing(false);
}

void TFormIECHandle::ShowRows() {
  // With signals live, clear() could run SelectionChanged on an empty list and wipe the model's
  // selection, which is needed further down to mark the rows again. One explicit SelectionChanged
  // call at the end does the update instead.
  const QSignalBlocker block(list_);
  list_->clear();
  const std::vector<TIECColumn> columns = IECColumns(model_.Mode());
  for (int row = 0; row < model_.Count(); ++row) {
    QStringList cells;
    for (const std::string& cell : model_.RowTexts(row)) cells << Qs(cell);
    auto* item = new QTreeWidgetItem(list_, cells);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
      if (columns[c].SortType != 0) item->setTextAlignment(c, Qt::AlignRight);
  }
  for (int row : model_.Selection()) list_->topLevelItem(row)->setSelected(true);
  FitListColumns();
  SelectionChanged();
  ShowOutOfDate();
}

void TFormIECHandle::ShowOutOfDate() {
  // An empty list gets no notice, as it has no rows that could be taken for current ones.
  outOfDate_->setVisible(list_->topLevelItemCount() > 0 && criteria_->OutOfDate());
}

void TFormIECHandle::SelectMotor() {
  // The selection is tested first, so a click without one brings no message about the filters. The
  // motor itself is not handed over here; the caller takes it from Model() after prOK.
  if (model_.RowActionsEnabled() && criteria_->Fits()) done(prOK);
}

void TFormIECHandle::FitListColumns() {
  std::vector<int> designed;
  // Starts from the designed widths and not from the present ones, so a column widened for a long
  // text can shrink again with other rows or captions.
  for (const TIECColumn& column : IECColumns(model_.Mode())) designed.push_back(column.Width);
  FitColumns(*list_, designed);
  for (int c = 0; c < static_cast<int>(columnBoxes_.size()); ++c)
    columnBoxes_[c]->setFixedWidth(list_->columnWidth(c));
}

void TFormIECHandle::SelectionChanged() {
  std::vector<int> rows;
  for (int row = 0; row < list_->topLevelItemCount(); ++row)
    if (list_->topLevelItem(row)->isSelected()) rows.push_back(row);
  // Row numbers of list and model agree because ShowRows adds the rows in model order. The
  // selection must be set before RowActionsEnabled is asked, as the answer depends on it.
  model_.SetSelection(rows);
  const bool any = model_.RowActionsEnabled();
  select_->setEnabled(any);
  edit_->setEnabled(any);
  copy_->setEnabled(any);
  delete_->setEnabled(any);
}

// While changes wait to be saved or discarded, the filters and the search button are locked,
// because a new search would replace the rows.
void TFormIECHandle::SetEditing(bool on) {
  filterGroup_->setEnabled(!on);
  search_->setEnabled(!on);
  save_->setEnabled(on);
  discard_->setEnabled(on);
}

void TFormIECHandle::EditSelected(bool copy) {
  if (!model_.SelectedMotors().empty() && !criteria_->Fits()) return;
  // Copies only after the filters were found to fit, so a refused command leaves the table alone.
  // A negative result ends the command.
  if (copy && model_.Copy() < 0) return;
  // Read after Copy, so that the editor opens with whatever Copy left selected.
  const std::vector<TMotorDaten> motors = model_.SelectedMotors();
  if (motors.empty()) return;
  if (copy) ShowRows();
  TFormIECEditor editor(this);
  editor.SetMotor(motors.front());
  for (std::size_t i = 1; i < motors.size(); ++i) editor.SetAddMotor(motors[i]);
  if (editor.exec() != prOK) return;
  // Starts as a copy of the motors because GetMotor writes onto an existing record: where the
  // editor still shows several entries, each motor keeps its own value. Cancel returns before this
  // point, so the model takes nothing back.
  std::vector<TMotorDaten> records = motors;
  for (TMotorDaten& record : records) editor.GetMotor(record);
  model_.TakeBack(records);
  ShowRows();
  SetEditing(true);
}

}  // namespace zephra::ui
