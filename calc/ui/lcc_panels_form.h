#pragma once

// The embedded panels of the life-cycle-cost editor: a group panel per group holding a
// fan row per fan holding a point row per further point, and a comparison panel per
// payback comparison. They edit the model directly through calc/model/lcc_panels.h and
// tell their container with queued signals carrying a QPointer to the panel that went
// (null when none went); a panel that goes deletes itself later, and containers refill
// from the model.

#include <QFrame>
#include <QPointer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/model/lcc.h"
#include "calc/model/lcc_panels.h"
#include "calc/ui/typed_values.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;

namespace zephra {
class IPrompts;
class TLCCEditorModel;
}  // namespace zephra

namespace zephra::ui {

class TQmEdit;

// The two cumulated-cost series ("Aktuelle Ventilatoren", "Neue Ventilatoren") with
// their axes, as the comparison panel shows them and the report prints them.
void FillLCCChart(QChart& chart, const std::vector<std::pair<double, double>>& cur,
                  const std::vector<std::pair<double, double>>& fut);

// ---- Point row ---------------------------------------------------------------------

class TFormLCCGI_OPoint : public QFrame {
  Q_OBJECT
 public:
  TFormLCCGI_OPoint(TLCC_Fan& fan, TLCC_OP& point, IPrompts& prompts, QWidget* parent);

  TLCC_OP* MyPoint() const { return fMyPoint; }
  // Colours the row by the point's place in the fan's list.
  void SetMyPoint(TLCC_OP* point);
  int OPIndex() const;
  void SetInputs();
  // The values from the rounded copy, without recalculation and without message.
  void FillData();

  QLineEdit* EditCaption;
  TQmEdit *EditLoad, *EditAirflow, *EditPressure, *EditHours, *EditDays, *EditShaftPower;
  TQmEdit *EditBeltDrive, *EditMotor, *EditFU, *EditPower;
  QLabel *LabelEtaFan, *LabelEnergyCons;
  QPushButton* GB_DelOP;
  QToolButton* GB_ChangePointSet;

 signals:
  // WM_ITEMCHANGED to the fan row: a value changed (null) or the row goes.
  void itemChanged(QPointer<QObject> deleted);

 private:
  void PntChange(TQmEdit* sender);
  void ShowPoint(TQmEdit* sender);

  TLCC_Fan& myFan;
  TLCC_OP* fMyPoint;
  IPrompts& prompts_;
  bool AutoFill = false;
  std::vector<std::pair<TQmEdit*, TLCCFanField>> fields_;
  TTypedValues typed_;
};

// ---- Fan row -----------------------------------------------------------------------

class TFormLCCGroupItem : public QFrame {
  Q_OBJECT
 public:
  TFormLCCGroupItem(TLCCEditorModel& editor, TLCC_Group& group, TLCC_Fan& fan, QWidget* parent);

  TLCC_Fan* MyFan() const { return myFan; }
  int LCCIndex() const;
  void FillData();
  void SetInputs();
  const std::vector<QPointer<TFormLCCGI_OPoint>>& Points() const { return points_; }

  QLineEdit *Edit_Pos, *Edit_Type, *Edit_ArtNo, *Edit_Caption;
  QComboBox *CB_FanVariant, *CB_FanConnection, *CB_PowerUnit;
  QLabel *LabelConnection, *LabelPowerUnit;
  QPushButton *GB_DelFan, *GB_EditPoints, *GB_AddOP;
  TQmEdit *QmEdit_Maintenance, *QmEdit_Installation, *QmEdit_Investment;
  TQmEdit *QmEditSumEnergyConsum, *QmEditCO2Emission, *QmEditEnergyCosts, *QmEditAnnualCosts;
  TQmEdit* QmEditLifeTimeCost;
  QLabel* LabelCO2Unit;
  TQmEdit *EditLoad, *EditAirflow, *EditPressure, *EditHours, *EditDays, *EditShaftPower;
  TQmEdit *EditBeltDrive, *EditMotor, *EditFU, *EditPower;
  QLabel *LabelValueEtaFan, *LabelEnergyCons;
  QLabel *HeaderShaft, *HeaderBD, *HeaderMot, *HeaderFC, *HeaderEta, *HeaderPower;
  QWidget* ScrollBoxOPList;

 signals:
  void reposItems();
  void itemChanged(QPointer<QObject> deleted);
  void closeLCC();

 private:
  // The values (all but skip); with changed, the point rows too and the group is told.
  void ShowFan(TQmEdit* skip, bool changed);
  void DataChange(TQmEdit* sender);
  void SelectorChange(QComboBox* box);
  void PointChanges(QPointer<QObject> deleted);
  void RePosGI_Points();
  TFormLCCGI_OPoint* AddPointRow(TLCC_OP& point);
  void AddOPClick();
  void DelFanClick();
  void EditPointsClick();

  TLCCEditorModel& editor_;
  TLCC_Group& myGroup;
  TLCC_Fan* myFan;
  bool AutoFill = false;
  std::vector<std::pair<TQmEdit*, TLCCFanField>> fields_;
  TTypedValues typed_;
  std::vector<QPointer<TFormLCCGI_OPoint>> points_;
};

// ---- Group panel -------------------------------------------------------------------

class TFormLCCGroup : public QFrame {
  Q_OBJECT
 public:
  TFormLCCGroup(TLCCEditorModel& editor, TLCC_Group& group, QWidget* parent);

  TLCC_Group* MyGroup() const { return MyGroup_; }
  int LCCIndex() const;
  void FillData();
  // Totals, then one fan row per fan.
  void FillDataFromGroup();
  const std::vector<QPointer<TFormLCCGroupItem>>& Items() const { return items_; }

  QLineEdit* Edit_Pos;
  QLabel *Label_AnnualCosts, *Label_SumCosts, *Label_AnnualCO2, *Label_CO2Emission;
  QScrollArea* ASB_GroupItems;
  QPushButton* GB_AddGroupItem;
  QToolButton* ASB_SortGroup;
  QPushButton* GB_DelGroup;

 signals:
  void reposItems();
  void itemChanged(QPointer<QObject> deleted);
  void closeLCC();

 private:
  void ShowTotals();
  TFormLCCGroupItem* AddFanRow(TLCC_Fan& fan);
  void FanChanges(QPointer<QObject> deleted);
  void RePosGroupItems();
  void PlaceGroupItems(int rows, int client);
  void AddGroupItemClick();
  void SortClick();
  void DelClick();

  TLCCEditorModel& editor_;
  TLCC_Group* MyGroup_;
  bool AutoFill = false;
  QWidget* itemsBox_;
  std::vector<QPointer<TFormLCCGroupItem>> items_;
};

// ---- Comparison panel --------------------------------------------------------------

class TFormRoI : public QFrame {
  Q_OBJECT
 public:
  TFormRoI(TLCCEditorModel& editor, TRoI& calc, QWidget* parent);

  TRoI* MyCalc() const { return MyCalc_; }
  int RoIIndex() const;
  void FillData();
  // The pick dialog of the sort list; tests replace it.
  std::function<bool(TSortListModel&, bool current)> PickGroup;

  QLineEdit* Edit_CalcName;
  QLabel *Label_CO2Reduction, *Label_CostSaving, *Label_ReturnOfInvest;
  QTreeWidget *ALV_CurFans, *ALV_NewFans;
  QPushButton *GB_AddCurFans, *GB_AddNewFans, *GB_DelCurFans, *GB_DelNewFans, *SB_Del;
  QLabel *Label_SumCurCO2, *Label_SumCurCosts, *Label_SumNewCO2, *Label_SumNewCosts;
  QChartView* ChartLCC;
  QLineSeries *LS_CurGroups, *LS_NewGroups;

 signals:
  void reposCalculation(QPointer<QObject> deleted);

 private:
  void AddGroup(bool current);
  void DelGroup(bool current);

  TLCCEditorModel& editor_;
  TRoI* MyCalc_;
  bool AutoFill = false;
};

}  // namespace zephra::ui
