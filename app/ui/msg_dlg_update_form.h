#pragma once

// The update question (two buttons: "Update now" = 4, "Later" = 5) and the program's
// prompts, which show it for the start-up's update questions.

#include <QDialog>

#include "base/ui/qt_prompts.h"

class QLabel;
class QPushButton;

class TMsgDlgUpdate : public QDialog {
  Q_OBJECT

 public:
  explicit TMsgDlgUpdate(QWidget* parent = nullptr);
  // Text (font size 12 when given), caption, and whether "Later" shows.
  void SetQuestion(const zephra::TQuestion& question);

  QLabel* Label1 = nullptr;
  QPushButton* GB_Force = nullptr;   // "Update now": 4
  QPushButton* GB_Silent = nullptr;  // "Later": 5
};

// The program's prompts: a question with the button "Update now" (result 4) is the
// update question; everything else as the kit shows it.
class TMainPrompts : public zephra::ui::TQtPrompts {
 public:
  explicit TMainPrompts(QWidget* parent = nullptr) : TQtPrompts(parent) {}
  int Ask(const zephra::TQuestion& question) override;
  static bool IsUpdateQuestion(const zephra::TQuestion& question);
};
