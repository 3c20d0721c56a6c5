#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "base/prompts.h"
#include "calc/model/iec_motors.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace zephra::ui {

class TListCriteria;

// The IEC motor list: "Zephra10" picks one motor (Select/Cancel), "Zephra10DV"
// maintains the table (add, copy, edit, delete, save, discard). A list searched with other
// filters than those shown hands over no motor, opens none for editing and deletes none:
// the window says so, and its bottom row tells it while the list is out of date. A double
// click on a row picks its motor as "Select Motor" does.
class TFormIECHandle : public QDialog {
  Q_OBJECT
 public:
  TFormIECHandle(const std::string& SourceApp, IPrompts& prompts, QWidget* parent = nullptr);
  TIECHandle& Model() { return model_; }
  // The imposed filters (see TIECHandle) shown in their boxes.
  void SetFrequency(double Value);
  void SetEXMotor(TCheckState Value);
  void SetPowerUnit(int Value);
  // "Search Motor": the list refilled from the filters.
  void Search();
  void Translate();

 private:
  void ReadFilters();
  void FillDropDown(int field);
  void ShowRows();
  void SelectionChanged();
  // The out-of-date notice shown while the rows shown were searched with other filters.
  void ShowOutOfDate();
  // "Select Motor": the selected row's motor, when the list fits the filters shown.
  void SelectMotor();
  void SetEditing(bool on);
  void EditSelected(bool copy);
  void Guarded(const std::function<void()>& action);
  // The columns at their designed widths, widened to their captions and rows; the filter
  // row's boxes keep over their columns.
  void FitListColumns();
  TIECHandle model_;
  IPrompts& prompts_;
  QWidget* filterGroup_;
  // The filters the list was searched with.
  TListCriteria* criteria_;
  std::vector<QWidget*> columnBoxes_;  // the filter row: one box (or space) per column
  QComboBox* filters_[iffCount];
  QComboBox* powerUnit_;
  QCheckBox* ex_;
  QTreeWidget* list_;
  QLabel* outOfDate_;
  QWidget* selectPanel_;
  QWidget* maintenancePanel_;
  QPushButton* search_;
  QPushButton* select_;
  QPushButton* cancel_;
  QPushButton* add_;
  QPushButton* copy_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* save_;
  QPushButton* discard_;
};

}  // namespace zephra::ui
