#pragma once

// TFormERPCalc, "ERP calculation at operating point": the category and measurement
// lists, the three allowance boxes, the formula lines and the result grid of a
// TERPCalculation. The fan view sets Pw, EtaStat and EtaTot, calls CalcERP_Status,
// shows the dialog modally and frees it.

#include <QDialog>

#include "calc/model/erp_calculation.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zephra::ui {

class TFormERPCalc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormERPCalc(TERPCalculation& calc, QWidget* parent = nullptr);

  void Translate();
  // CalcERP_Status of the core, then the controls.
  void CalcERP_Status();

  QComboBox* ComboBoxBauart;
  QComboBox* ComboBoxStat_tot;
  QCheckBox* CheckBoxVSD_Zuschlag;
  QCheckBox* CheckBoxMissMatch;
  QCheckBox* CheckBoxFUVerlust;
  QComboBox* ComboBoxVSD;
  // What to do without a point (shown in place of the formula lines).
  QLabel* LabelNoPoint;
  QLabel* LabelEtaTarget2013;
  QLabel* LabelEtaTarget2015;
  QLabel* LabelEtaTarget2020;
  QLabel* LabelVSD;
  QLabel* LabelEffizienzgradN;
  QTableWidget* AdvStringGridERP;
  QPushButton* GB_OK;

 private:
  void ComboBoxBauartChange();
  void CheckBoxVSD_ZuschlagClick();
  void ShowState();

  TERPCalculation& calc_;
  QLabel* labelBauart_;
  QLabel* labelEinbauart_;
  QLabel* labelGrade_;
  QLabel* labelVSDCaption_;
};

// The cell colour of a result row (pass, fail, nearly) as the grid paints it; an
// invalid colour for none.
QColor ErpCellColor(TErpColor color);

}  // namespace zephra::ui
