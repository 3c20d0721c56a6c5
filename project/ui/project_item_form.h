#pragma once

// The position panel TFormProjectItem and its accessory rows TFormProjectSubItem: thin
// widgets over TProjectItemModel and TProjectSubItemModel. A panel makes its rows again
// after every change; rows and panels that went are hidden at once and freed later.

#include <QFrame>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "project/model/project_item.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace zephra::ui {

class TFormProjectItem;

// Grey of the texts of alternatives and included articles; row backgrounds (odd, even).
inline const QColor kGreyText(0x7F, 0x7F, 0x7F);
inline const QColor kRowOdd(0xEF, 0xEF, 0xEF);
inline const QColor kRowEven(0xFB, 0xFB, 0xFB);
inline constexpr int kRowHeight = 40;

class TFormProjectSubItem : public QFrame {
  Q_OBJECT
 public:
  TFormProjectSubItem(TProjectSubItemModel& row, TFormProjectItem& panel, int index,
                      IPrompts& prompts);

  // Shows the model; a Sender control keeps what the user typed.
  void ShowValues(QWidget* sender = nullptr);
  // The row model this widget was made for (also while an action runs).
  TProjectSubItemModel* Bound() const { return bound_; }
  const TAccessorie* BoundAcc() const { return acc_; }
  // Takes its row model back after an action that kept the rows.
  void Rebind() { row_ = bound_; }
  // The row model went: nothing of it is touched any more (an edit left on the way, a
  // unit switch typed in it among them); the row is hidden.
  void Detach();

  QLabel* Image1;
  QLabel* LArtNo;
  QLabel* LName;
  QLineEdit* QmEditQuantity;
  QToolButton* ASB_Inc;
  QToolButton* ASB_Dec;
  QToolButton* ASB_Alternative;
  QLabel* ListPrice;
  QLabel* Price;
  QToolButton* SB_EditAcc;
  QToolButton* SB_Del;

 private:
  // Runs a row action; the panel makes its rows again afterwards.
  void Act(QWidget* sender, const std::function<void(TProjectSubItemModel&)>& action);

  TProjectSubItemModel* row_;
  TProjectSubItemModel* bound_;
  const TAccessorie* acc_;
  TFormProjectItem& panel_;
  IPrompts& prompts_;
  bool autoFill_ = false;
};

class TFormProjectItem : public QFrame {
  Q_OBJECT
 public:
  TFormProjectItem(TProjectItemModel& model, IPrompts& prompts, QWidget* parent = nullptr);

  std::uint64_t PositionID() const { return id_; }
  // Null once the position is gone.
  TProjectItemModel* Model() const { return model_; }
  // The position went: nothing of the model is touched any more; the panel is hidden.
  void Detach();

  // FillData: layout by type, the rows, the values.
  void FillData();
  void ShowValues(QWidget* sender = nullptr);
  // Makes the rows again from the model; rows the model kept are only shown again
  // (Sender keeps what the user typed).
  void RefillRows(QWidget* sender = nullptr);
  // After an action of a row or the panel: the rows, the values, unless the panel went.
  void AfterChange(QWidget* sender);

  QCheckBox* CB_Selected;
  QLineEdit* Edit_Pos;
  QLabel* Image1;
  QLabel* LType;
  QLabel* LArtNo;
  QLabel* LOPvol;
  QLabel* LOPdp;
  QLineEdit* QmEditQuantity;
  QToolButton* ASB_Inc;
  QToolButton* ASB_Dec;
  QToolButton* ASB_Alternative;
  QWidget* Price_Panel;
  QLineEdit* Edit_ListPrice;
  QLineEdit* Edit_Discount;
  QLineEdit* Edit_Price;
  QLabel* Label_LP_Unit;  // the currency of the list price and of the price
  QLabel* Label_P_Unit;
  QLabel* ListPrice;
  QLabel* Price;
  QLabel* LabelArchiv;
  QToolButton* SB_openFan;
  QToolButton* SB_Del;
  QToolButton* GB_Notification;
  QWidget* ScrollBoxBOM;
  std::vector<TFormProjectSubItem*> Rows;

 private:
  void Act(QWidget* sender, const std::function<void()>& action);
  // The discount typed, taken when the entry is finished (Return or leaving the edit):
  // one outside 0 to 100 % (a negative one too) is refused with a message, and the edit
  // shows the discount that stays.
  void TakeDiscount();

  TProjectItemModel* model_;
  std::uint64_t id_;
  IPrompts& prompts_;
  QVBoxLayout* rowsLayout_;
  QWidget* articleBox_;
  QWidget* opBox_;
  bool autoFill_ = false;
};

}  // namespace zephra::ui
