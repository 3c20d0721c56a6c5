#pragma once

#include <QDialog>

#include "calc/model/nameplate.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zephra::ui {

// "Data export for nameplate": one nameplate row per fan, or order numbers for the
// rows of an offer. Modal results 1 after a plate was written, 2 after order numbers
// were stored and on Cancel, Escape or the window's close button; a refused write keeps
// the dialog open with the server's text.
class TFormPrintNameplate : public QDialog {
  Q_OBJECT
 public:
  TFormPrintNameplate(INameplateStore& store, IPrompts& prompts, QWidget* parent = nullptr);
  TPrintNameplate& Model() { return model_; }
  TNPData& NPData() { return model_.NPData; }
  void SetDataType(TNPDataType type) { model_.DataType = type; }
  // FormShow: panels and height for the next showing.
  void Prepare();
  void Translate();
  // Escape and the close button answer as Cancel does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowState();
  void DropDownOffers();
  TPrintNameplate model_;
  bool autoFill_ = false;
  QWidget* orderOffer_;
  QWidget* action_;
  QWidget* data_;
  QLineEdit* offerNo_;
  QComboBox* offers_;
  QLineEdit* order_;
  QRadioButton* newPlate_;
  QRadioButton* orderMode_;
  QLineEdit* position_;
  QLineEdit* entry1_;
  QLineEdit* entry2_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QLabel* labels_[6];
};

}  // namespace zephra::ui
