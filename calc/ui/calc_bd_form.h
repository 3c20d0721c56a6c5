#pragma once

#include <QDialog>

#include "calc/model/calc_bd.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace zephra::ui {

class TListCriteria;

// "Select Belt drive": the belt-drive design for the fan of a fan view. Modal results
// 1 accept (a row is selected), 2 cancel, 5 remove the belt drive. Rows calculated for
// other settings than those shown are not accepted: the window says so.
class TFormCalcBD : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalcBD(IPrompts& prompts, QWidget* parent = nullptr);
  TCalcBD& Model() { return model_; }
  // Shows the model's settings (after SetProperties).
  void ShowProperties();
  void SetOperatingSpeed(double speed);
  // Opens on the design chosen so far (TCalcBD::ShowChosen): its row listed and selected.
  void ShowChosen(const std::string& chosen);
  std::string GetCalcResult() const { return model_.GetCalcResult(); }
  void Translate();
  void Calculate();

 private:
  void CountEdited(bool minimum);
  void ShowRows();
  TCalcBD model_;
  bool autoChange_ = false;
  // The settings the rows were calculated for.
  TListCriteria* criteria_;
  QComboBox* beltType_;
  QLineEdit* minCount_;
  QLineEdit* maxCount_;
  QSpinBox* minUpDown_;
  QSpinBox* maxUpDown_;
  QLineEdit* plusTol_;
  QLineEdit* minusTol_;
  QTreeWidget* results_;
  QLabel* status_;
  QLabel* opSpeed_;
  QPushButton* calculate_;
  QPushButton* remove_;
  QPushButton* cancel_;
  QPushButton* ok_;
  QLabel* captions_[5];
};

}  // namespace zephra::ui
