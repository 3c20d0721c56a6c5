#pragma once

// The data-information dialog: names and keys of a fan type and the data sets behind it
// in the catalogue, for the data maintenance.

#include <QDialog>

#include "app/core/dv_info.h"

class QLabel;
class QLineEdit;

class TFormZwDVInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TFormZwDVInfo(const zephra::TDVInfo& info, QWidget* parent = nullptr);

  QLabel* LabelCurFan = nullptr;
  QLineEdit* EditvTyp = nullptr;
  QLabel* LabelFrequenz = nullptr;
  QLabel* LabelMotor = nullptr;
  QLabel* LabelKennlinienfeld = nullptr;
  QLabel* LabelNenndaten = nullptr;
  QLabel* LabelSchalldaten = nullptr;
  QLabel* LabelEingrenzungen = nullptr;
  QLabel* LabelStammkartenNr = nullptr;
  QLabel* LabelNennID = nullptr;
};
