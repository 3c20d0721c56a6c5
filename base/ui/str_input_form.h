#pragma once

// TFormInput: the shared one-line prompt for a text, a whole number or a decimal
// number, or a plain question, with OK, Cancel and an optional "Set later". The entry
// is checked while it is typed (base/input_check.h): an invalid entry is red and OK
// disabled. The program's prompts (TQtPrompts::Input) show it.

#include <QDialog>

#include "base/prompts.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zephra::ui {

class TFormInput : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInput(QWidget* parent = nullptr);
  // Caption, prompt, entry, checks, "Set later" and captions of the request.
  explicit TFormInput(const TInputRequest& request, QWidget* parent = nullptr);

  QLabel* Label_Prompt;
  QWidget* Panel2;  // the input row; hidden for a plain question
  QLineEdit* Edit_Input;
  QWidget* Panel1;  // the buttons
  QPushButton* GB_OK;
  QPushButton* GB_Later;
  QPushButton* GB_Cancel;

  // The checks; set before the show.
  TInputCheck Check;

  // The request's answer after the show: its result (1, 2 or 5) and the entry.
  TInputAnswer Answer(int result) const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EntryChanged();
  void Translate();
};

}  // namespace zephra::ui
