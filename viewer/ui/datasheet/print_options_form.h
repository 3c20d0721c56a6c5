#pragma once

// The print-options dialog of the data sheet: a check box with its caption per row of
// TPrintOptions, laid out as its rows say, the print language and OK / Cancel. Clicks go
// to the core object, OK saves the options. The interactive print reaches the dialog and
// the report preview through TQtDataSheetPort.

#include <QDialog>
#include <map>

#include "base/prompts.h"
#include "viewer/core/print_options.h"
#include "viewer/ui/datasheet/datasheet_print.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zephra::viewer {

// The foot of a print-options dialog: the print-language label and box and the buttons
// OK and Cancel (accept and reject), by the names the language files use.
class TPrintOptionsFoot {
 public:
  explicit TPrintOptionsFoot(QDialog& dialog);
  QComboBox* Language() const { return language_; }
  // The language 96 pixels above the bottom of a dialog of that size, the buttons 44.
  void Place(int width, int height);
  void Translate();

 private:
  QLabel* languageLabel_ = nullptr;
  QComboBox* language_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

class TFormPrintOptions : public QDialog {
 public:
  explicit TFormPrintOptions(TPrintOptions& options, QWidget* parent = nullptr);

  TPrintOptions& Options() { return options_; }
  QCheckBox* Box(TPrintRow row) const;
  // Shows the core object's rows: states, visibility, places and the client height.
  void ShowRows();
  void Translate();

 protected:
  void done(int result) override;

 private:
  TPrintOptions& options_;
  std::map<TPrintRow, QCheckBox*> boxes_;
  std::map<TPrintRow, QLabel*> labels_;
  QFrame* separator_ = nullptr;
  QLabel* title_ = nullptr;
  TPrintOptionsFoot foot_;
};

// The program's windows of the interactive print: the options dialog (modal) and the
// report preview (modal, with PDF export through prompts).
class TQtDataSheetPort : public IDataSheetPort {
 public:
  TQtDataSheetPort(IPrompts& prompts, QWidget* parent) : prompts_(prompts), parent_(parent) {}
  bool AskOptions(TPrintOptions& options) override;
  void ShowPreview(report::TReport& report) override;

 private:
  IPrompts& prompts_;
  QWidget* parent_;
};

}  // namespace zephra::viewer
