#pragma once

// The options dialogs of the project print (TFormPO_Project) and of the ZIP export
// (TFormZIPO_Project): check boxes over the options models of project_print.h.

#include <QDialog>
#include <map>

#include "project/model/project_print.h"

class QCheckBox;
class QPushButton;

namespace zephra::ui {

class TFormExportOptions : public QDialog {
  Q_OBJECT
 public:
  // The box of an option (null when the dialog has none).
  QCheckBox* Box(TOptionBox Box) const;
  QPushButton* GB_OK;
  QPushButton* GB_Cancel;

 protected:
  TFormExportOptions(TExportOptionsModel& Model, bool Zip, QWidget* Parent);

 private:
  void ShowBoxes();
  TExportOptionsModel& fModel;
  std::map<TOptionBox, QCheckBox*> fBoxes;
};

class TFormPO_Project : public TFormExportOptions {
  Q_OBJECT
 public:
  explicit TFormPO_Project(TPrintOptionsModel& Model, QWidget* Parent = nullptr)
      : TFormExportOptions(Model, false, Parent) {}
};

class TFormZIPO_Project : public TFormExportOptions {
  Q_OBJECT
 public:
  explicit TFormZIPO_Project(TZIPOptionsModel& Model, QWidget* Parent = nullptr)
      : TFormExportOptions(Model, true, Parent) {}
};

}  // namespace zephra::ui
