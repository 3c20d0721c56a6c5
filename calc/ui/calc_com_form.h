#pragma once

#include <QDialog>

#include "calc/model/calc_com.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace zephra::ui {

// "Calculation of Commissioning": the price of commissioning fans on site.
class TFormCalcCom : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalcCom(IPrompts& prompts, QWidget* parent = nullptr);
  TCalcCom& Model() { return model_; }
  // Takes the cost record of ID from List and arranges the panels.
  void LoadAIBN(const std::vector<TAIBNData>& List, const std::string& ID,
                const std::string& Serie);
  // The price shown (what the caller reads after "Bear the expenses").
  double Price() const { return model_.Price(); }
  void Translate();

 private:
  void Recalculate();
  TCalcCom model_;
  QWidget* routePanel_;
  QWidget* timePanel_;
  QWidget* titlePanel_;
  QWidget* unitPanel_[2];
  QWidget* insRow_[2];
  QLabel* unitName_[2];
  QLineEdit* route_;
  QLineEdit* hours_;
  QLineEdit* minutes_;
  QLineEdit* units_[2];
  QCheckBox* instruction_[2];
  QLabel* routeTotal_;
  QLabel* timeTotal_;
  QLineEdit* price_;
  QToolButton* link_[2];
  QLabel* linkName_[2];
  QPushButton* ok_;
  QPushButton* cancel_;
  QLabel* captions_[8];
};

}  // namespace zephra::ui
