#pragma once

// The small dialogs of the project editor over their models: TFormSortList (sorting the
// positions, or picking a fan for the life-cycle-cost editor), TFormSpecialAccessorie
// (a special or custom accessory) and TFormCSVO_Project (the CSV export options).

#include <QDialog>

#include "project/model/project_dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QBoxLayout;
class QPushButton;
class QToolButton;

namespace zephra::ui {

class TFormSortList : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSortList(TSortListModel& model, QWidget* parent = nullptr);

  // Pick mode (the life-cycle-cost editor's fan choice).
  void Set4LCC();

  QLabel* LabelCaption;
  QListWidget* ALV_List;
  QToolButton* ASB_MoveUp;
  QToolButton* ASB_MoveDown;
  QPushButton* GB_Continue;
  QPushButton* GB_Cancel;

 private:
  void FillList();
  void ShowState();
  void MoveClick(int tag);

  TSortListModel& model_;
};

class TFormSpecialAccessorie : public QDialog {
  Q_OBJECT
 public:
  // The edits show the model's texts and the mode it was set to.
  explicit TFormSpecialAccessorie(TSpecialAccessorieModel& model, QWidget* parent = nullptr);

  QLabel* LabelPosition;
  QComboBox* AdvCB_Position;
  QLineEdit* Edit_Type;
  QLineEdit* Edit_ArtNo;
  QLineEdit* Edit_Quantity;
  QLineEdit* Edit_Listprice;
  QLabel* LabelDiscount;
  QLineEdit* Edit_Discount;
  QLabel* LabelPercent;
  QPushButton* GB_OK;
  QPushButton* GB_Cancel;

 private:
  void Edit_ArtNoChange();
  void PositionChange(int index);
  void TakeTexts();

  TSpecialAccessorieModel& model_;
};

class TFormCSVO_Project : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCSVO_Project(TCSVOptionsModel& model, QWidget* parent = nullptr);

  QCheckBox* CB_Price;
  QCheckBox* CB_Discount;
  QCheckBox* CB_ClientContact;
  QCheckBox* CB_MyContact;
  QCheckBox* CB_SumArticle;
  QCheckBox* CB_BoM;
  QCheckBox* CB_ShowExplorer;
  QPushButton* GB_OK;
  QPushButton* GB_Cancel;

 private:
  void ShowBoxes();

  TCSVOptionsModel& model_;
};

// The export dialogs' row of "Ok" and "Cancel" (GB_OK, GB_Cancel), right-aligned,
// added to layout.
void AddOkCancelRow(QWidget* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel);

}  // namespace zephra::ui
