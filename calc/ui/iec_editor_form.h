/*
 * Holds an editing dialog that owns its TIECEditor: a caller feeds it records, runs it modally and
 * fetches the result record by record once it has closed with prOK.
 */
#pragma once

#include <QDialog>
#include <vector>

#include "calc/model/iec_motors.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zephra::ui {

// "Motordaten bearbeiten": one motor record or several at once.
class TFormIECEditor : public QDialog {
  Q_OBJECT
 public:
  explicit TFormIECEditor(QWidget* parent = nullptr);
  TIECEditor& Model() { return model_; }
  void SetMotor(const TMotorDaten& Motor);
  void SetAddMotor(const TMotorDaten& Motor);
  void GetMotor(TMotorDaten& Motor);
  void Translate();

 private:
  void ShowModel();
  void ReadBoxes();
  TIECEditor model_;
  // Same order as IECEditorFields and model_.Boxes.
  std::vector<QComboBox*> boxes_;
  QCheckBox* calcEta_;
  QLineEdit* manufacturer_;
};

}  // namespace zephra::ui
