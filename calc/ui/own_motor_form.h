#pragma once

#include <QDialog>
#include <vector>

#include "calc/model/own_motor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zephra::ui {

// "Data of Custommotor": a user-defined motor (first page) and the fan article made
// with it (second page, filled and read by the fan view).
class TFormOwnMotor : public QDialog {
  Q_OBJECT
 public:
  explicit TFormOwnMotor(IMotorPicker& picker, QWidget* parent = nullptr);
  TOwnMotor& Model() { return model_; }
  void SetMaxImpSpeed(int Value);
  void SetFrequency(double Value);
  void SetPowerUnit(int Value);
  void SetMotor(const TMotorDaten& Motor);
  const TMotorDaten& MyMot() const { return model_.MyMot(); }
  // 0 the motor page, 1 the fan-article page.
  void ShowPage(int page);
  void Translate();

 private:
  void ShowModel();
  void ReadControls();
  void Changed(bool speedCheck);
  TOwnMotor model_;
  IMotorPicker& picker_;
  bool autoFill_ = false;
  QStackedWidget* pages_;
  std::vector<QLineEdit*> edits_;
  std::vector<QLabel*> labels_;
  QComboBox* powerUnit_;
  QComboBox* frequency_;
  QCheckBox* ex_;
  QLineEdit* maxImpSpeed_;
  QPushButton* ok_;
  QPushButton* load_;
};

// "Custom curves": up to six speeds for extra characteristic curves.
class TFormCustomCurves : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCustomCurves(QWidget* parent = nullptr);
  TCustomCurves& Model() { return model_; }
  void SetMaxSpeed(int Value);
  void SetCurves(const std::vector<int>& Speeds);
  std::vector<int> GetCurves() const { return model_.GetCurves(); }
  void Translate();

 private:
  void Check();
  TCustomCurves model_;
  QLineEdit* edits_[TCustomCurves::kFields];
  QLineEdit* maxSpeed_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace zephra::ui
