#pragma once

// TFormDataChange ("Technical Data"): the nominal data of the selected variant in two
// columns and, when the fan shows a curve field, the checkable curve list; and
// TFormLineFactors ("Conversion factors"). Both change nothing themselves: the fan view
// reads the core objects after OK.

#include <QDialog>
#include <map>

#include "calc/model/data_change.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zephra::ui {

class TFormDataChange : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDataChange(TDataChange& data, QWidget* parent = nullptr);

  void Translate();
  // The core's fields and rows into the controls (after FillSurface and FillLineData).
  void ShowState();
  // The controls into the core (OK does it before closing).
  void TakeState();

  std::map<std::string, QLineEdit*> Edits;  // by the edit names of the data's fields
  QCheckBox* CB_SetCirca;
  QGroupBox* Diagram;
  QTreeWidget* ALV_Linefield;
  QPushButton* GB_OK;
  QPushButton* GB_Cancel;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TDataChange& data_;
  std::vector<QLabel*> labels_;
  bool filling_ = false;
};

class TFormLineFactors : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLineFactors(TLineFactors& factors, QWidget* parent = nullptr);

  void Translate();

  QLabel* Label_Prompt;
  QLabel* Label_AF;
  QLabel* Label_Pres;
  QLineEdit* Edit_Input;
  QLineEdit* Edit_Input2;
  QPushButton* GB_OK;
  QPushButton* GB_Cancel;

 private:
  TLineFactors& factors_;
};

}  // namespace zephra::ui
