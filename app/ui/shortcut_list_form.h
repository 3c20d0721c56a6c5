#pragma once

// "Shortcuts": the keyboard and mouse shortcuts of the program as label pairs, with a
// printout of the list.

#include <QDialog>
#include <vector>

#include "app/core/shortcut_list.h"

class QLabel;
class QPushButton;

class TFormInfoShortCuts : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInfoShortCuts(QWidget* parent = nullptr);
  // Fills SCList and the label pairs; the height follows the number of rows.
  void SetLabels();

  const std::vector<zephra::TSCListItem>& SCList() const { return scList_; }
  QPushButton* GB_Print = nullptr;
  // Shows the printout (the print button).
  std::function<void()> OnPrint;

 private:
  std::vector<zephra::TSCListItem> scList_;
  std::vector<QLabel*> descriptions_;
  std::vector<QLabel*> keys_;
};
