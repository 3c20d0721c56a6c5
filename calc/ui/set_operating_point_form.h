#pragma once

// TFormSetOP ("Operating Point"): airflow and pressure with the unit switch of a TSetOP;
// TFormFanCount ("Number of Fans"): the number of fans operating in parallel of a
// TFanCount, a dialog with its title like any other. Both set the
// core's m_OK beside the dialog result.

#include <QDialog>

#include "calc/model/set_operating_point.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zephra::ui {

class TQmEdit;

class TFormSetOP : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSetOP(TSetOP& op, QWidget* parent = nullptr);

  void Translate();
  // Hides PanelUnits (the comparison tab's use).
  void HideUnits();
  // The radio button of op.UnitSys checked, edits and unit labels from the core.
  void ShowState();

  TQmEdit* QmEditAirflow;
  TQmEdit* QmEditPressure;
  QLabel* Label_AF_Unit;
  QLabel* Label_P_Unit;
  QWidget* PanelUnits;
  QRadioButton* RBUnit_Metric;
  QRadioButton* RBUnit_CFM;
  QRadioButton* RBUnit_lsPA;
  QPushButton* GB_OK;
  QPushButton* GB_Cancel;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetUnitSys(TUnitSystem unit);
  void TakeEdits();
  void GB_OKClick();
  void GB_CancelClick();

  TSetOP& op_;
  QLabel* labelAirflow_;
  QLabel* labelPressure_;
};

// Asks for an operating point in a TFormSetOP (the point-entry port of the comparison
// tab: units hidden there); true when the user confirmed and both edits hold numbers.
bool AskOperatingPoint(QWidget* owner, TSetOP& op, bool hideUnits);

class TFormFanCount : public QDialog {
  Q_OBJECT
 public:
  explicit TFormFanCount(TFanCount& count, QWidget* parent = nullptr);

  void Translate();

  QLineEdit* Edit1;
  QPushButton* AdvShapeButton1;  // one more
  QPushButton* AdvShapeButton2;  // one less
  QPushButton* GB_OK;
  QPushButton* GB_Cancel;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Edit1Change();

  TFanCount& count_;
  QLabel* label_;
};

}  // namespace zephra::ui
