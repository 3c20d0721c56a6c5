#pragma once

// The program's prompts: message boxes, questions, file and folder choosers and the
// input prompt (TFormInput) as Qt dialogs; documents open through the desktop, never a shell.

#include <QString>
#include <memory>
#include <string>

#include "base/prompts.h"

class QDialog;
class QMessageBox;
class QWidget;

namespace zephra::ui {

// "PDF - Datei (*.pdf)|*.pdf|Alle (*.*)|*.*" as Qt's "PDF - Datei (*.pdf);;Alle (*.*)".
QString QtFileFilter(const std::string& filter);

// A name chosen without an extension gets that of the file kind chosen in the chooser
// (Qt's form, "CSV - Datei (*.csv)": its first pattern), else the request's DefaultExt
// ("csv", ".csv" and "*.csv" alike); a kind of any extension ("*.*") adds none. A name
// with an extension stays; no pattern mark ever reaches the name.
std::string WithChosenExtension(const std::string& path, const QString& chosenKind,
                                const std::string& defaultExt);

// Where a file chooser opens: the request's folder, else the folder of the file the user
// chose last in this run, else the user's documents folder; with the proposed name.
QString FileChooserStartPath(const TFileRequest& request);
// The folder of a chosen file becomes the start of the next chooser (nothing for none).
void RememberChosenFile(const QString& path);

// The question as a message box (buttons in order, the default one marked); the caption
// of each button, as the question gives it (translated), marks a letter of its own (Alt
// and the letter press it). Each button's result is its property "result"; Escape and the box's
// close button answer as the button of the question's EscapeResult (that of result prCancel when it
// names none), where there is one.
std::unique_ptr<QMessageBox> MakeQuestionBox(const TQuestion& question, QWidget* parent = nullptr);

class TQtPrompts : public IPrompts {
 public:
  explicit TQtPrompts(QWidget* parent = nullptr) : parent_(parent) {}

  void ShowMessage(TMessageKind kind, const std::string& caption, const std::string& text) override;
  int Ask(const TQuestion& question) override;
  std::string OpenFile(const TFileRequest& request) override;
  std::string SaveFile(const TFileRequest& request) override;
  std::string ChooseFolder(const std::string& title, const std::string& folder) override;
  TInputAnswer Input(const TInputRequest& request) override;
  bool OpenDocument(const std::string& fileOrUrl) override;

 private:
  QWidget* parent_;
};

}  // namespace zephra::ui
