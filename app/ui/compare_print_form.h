#pragma once

// The print-options dialog of the comparison ("Print Compare"): a check box with its
// label per print part, "Summary" under its own title, the print language and OK /
// Cancel. Clicks and the layout come from the core's TPrintOptionsCompare; the window
// has no frame and is dragged by its surface.

#include <QDialog>
#include <array>

#include "app/core/compare_print.h"
#include "viewer/ui/datasheet/print_options_form.h"

class QCheckBox;
class QFrame;
class QLabel;

class TFormPrintOptionsCompare : public QDialog {
 public:
  explicit TFormPrintOptionsCompare(zephra::TPrintOptionsCompare& options,
                                    QWidget* parent = nullptr);

  zephra::TPrintOptionsCompare& Options() { return options_; }
  QCheckBox* Box(zephra::TCompareBox box) const { return boxes_[box]; }
  QComboBox* Language() const { return foot_.Language(); }
  // The core object's states and layout (MoveCBs) on the widgets.
  void ShowBoxes();
  void Translate();

 protected:
  void done(int result) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  zephra::TPrintOptionsCompare& options_;
  std::array<QCheckBox*, zephra::kCompareBoxCount> boxes_{};
  std::array<QLabel*, zephra::kCompareBoxCount> labels_{};
  QFrame* frame_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* summaryTitle_ = nullptr;
  QFrame* separator_ = nullptr;
  zephra::viewer::TPrintOptionsFoot foot_;
  QPoint dragFrom_;
};
