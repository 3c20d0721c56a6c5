#pragma once

// "Shortcuts": the keyboard and mouse shortcuts of the program as label pairs, with a
// printout of the list. It opens as high as its rows; on a screen with less room they
// scroll above the print button.

#include <QDialog>
#include <vector>

#include "app/core/shortcut_list.h"

class QLabel;
class QPushButton;
class QScrollArea;

class TFormInfoShortCuts : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInfoShortCuts(QWidget* parent = nullptr);
  // Fills SCList and the label pairs; the height it opens with follows the number of
  // rows.
  void SetLabels();

  const std::vector<zephra::TSCListItem>& SCList() const { return scList_; }
  QPushButton* GB_Print = nullptr;
  // Shows the printout (the print button).
  std::function<void()> OnPrint;

 private:
  void SetRowCount(std::size_t rows);

  QScrollArea* rowsBox_ = nullptr;
  QWidget* rows_ = nullptr;
  std::vector<zephra::TSCListItem> scList_;
  std::vector<QLabel*> descriptions_;
  std::vector<QLabel*> keys_;
};
