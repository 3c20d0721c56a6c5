#pragma once

// The toolbar dialog "Toolbar Options": one check per toolbar panel; OK (1) takes the
// checks over into the panels' visibility, Cancel (2) leaves it.

#include <QDialog>
#include <vector>

#include "app/core/shell_settings.h"

class QCheckBox;

class TFormRibSetting : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRibSetting(const zephra::TToolBarPanels& panels, QWidget* parent = nullptr);
  // The panels as checked.
  zephra::TToolBarPanels Panels() const;
  QCheckBox* Check(const std::string& key) const;

 private:
  zephra::TToolBarPanels panels_;
  std::vector<QCheckBox*> checks_;
};
