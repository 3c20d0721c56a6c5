#pragma once

#include <QDialog>
#include <memory>

#include "calc/model/calc_ahu.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QLabel;
class QWidget;

namespace zephra::ui {

// "Airbox Selection": the housing of an air-handling box accessory.
class TFormCalcAHU : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalcAHU(TQmADOCom* ADOCom, QWidget* parent = nullptr);
  TCalcAHU& Model() { return model_; }
  void SetArticle(const TAccessorie& acc);
  // Searches and lists the housings (called once before showing, and on every click
  // of a door box). Database errors reach the caller.
  void LoadAirbox();
  void Translate();

 private:
  TCalcAHU model_;
  QWidget* listPanel_;
  QLabel* title_;
  QListWidget* lengths_;
  QCheckBox* pressureSide_;
  QCheckBox* suctionSide_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace zephra::ui
