#pragma once

#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "base/input_check.h"
#include "base/messages.h"

namespace zephra {

// Result codes of a question or input prompt (the modal results of the dialogs).
enum TPromptResult : int {
  prNone = 0,
  prOK = 1,
  prCancel = 2,
  prAbort = 3,
  prRetry = 4,
  prIgnore = 5,
  prYes = 6,
  prNo = 7,
  prAll = 8,
  prLater = 5,  // "Set later" of the input prompt
};

struct TPromptButton {
  std::string Caption;
  int Result = prNone;
};

// A question with buttons. Callers pass translated texts, the button captions among them
// (the presets translate theirs); the program's prompts show them as given: a caption
// translated once more could turn into another text, an English caption read as a key.
struct TQuestion {
  TMessageKind Kind = TMessageKind::mkInformation;
  std::string Caption;
  std::string Text;
  std::vector<TPromptButton> Buttons;
  int DefaultResult = prNone;
  // The answer of Escape and the box's close button: the choice that changes nothing
  // (prNone: the Cancel button's).
  int EscapeResult = prNone;

  // Escape answers "No" unless the caller names the other answer as the safe one.
  static TQuestion YesNo(std::string caption, std::string text);
  static TQuestion OkCancel(std::string caption, std::string text);
};

// A file to open or save. Filter in the form "PDF - Datei|*.pdf|...": each file kind's
// name (a text key, translated by the file chooser; a " (*.pdf)" after it is left out)
// and its patterns;
// a chosen name without an extension gets that of the file kind chosen, else DefaultExt
// ("pdf").
struct TFileRequest {
  std::string Title;
  std::string Filter;
  std::string DefaultExt;
  std::string FileName;
  std::string Folder;
};

// The one-value input prompt: prompt text, the entry, the checks of TInputCheck and
// an optional "Set later" button. ShowInput=false asks a plain question.
struct TInputRequest : TInputCheck {
  std::string Caption;
  std::string Prompt;
  std::string Text;
  bool ShowInput = true;
  bool ShowLater = false;
  std::string OkCaption;
  std::string CancelCaption;
};

struct TInputAnswer {
  int Result = prCancel;  // prOK, prCancel or prLater
  std::string Text;
};

// Message boxes, questions, file choosers and input prompts of the core objects.
// The program shows windows; tests script the answers.
class IPrompts : public IMessages {
 public:
  virtual int Ask(const TQuestion& question) = 0;
  virtual std::string OpenFile(const TFileRequest& request) = 0;  // empty: cancelled
  virtual std::string SaveFile(const TFileRequest& request) = 0;  // empty: cancelled
  virtual std::string ChooseFolder(const std::string& title, const std::string& folder) = 0;
  virtual TInputAnswer Input(const TInputRequest& request) = 0;
  // Opens a file, folder or address with the desktop's program; false on failure.
  virtual bool OpenDocument(const std::string& fileOrUrl) = 0;
};

// Thrown by ScriptedPrompts when a prompt comes that the test did not plan.
class UnplannedPrompt : public std::exception {
 public:
  explicit UnplannedPrompt(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

// Prompts for tests: the answers are queued in order, every prompt is recorded.
// A prompt without a queued answer, or of another kind than the next answer,
// throws UnplannedPrompt, so no test ever blocks. Messages are only recorded.
class ScriptedPrompts : public IPrompts {
 public:
  enum class TKind { Message, Ask, OpenFile, SaveFile, ChooseFolder, Input, OpenDocument };
  struct TRecord {
    TKind Kind;
    std::string Caption;
    std::string Text;
    TMessageKind MessageKind = TMessageKind::mkInformation;
  };

  void AnswerAsk(int result);
  void AnswerOpenFile(std::string path);
  void AnswerSaveFile(std::string path);
  void AnswerChooseFolder(std::string path);
  void AnswerInput(int result, std::string text = {});
  void AnswerOpenDocument(bool ok);

  void ShowMessage(TMessageKind kind, const std::string& caption, const std::string& text) override;
  int Ask(const TQuestion& question) override;
  std::string OpenFile(const TFileRequest& request) override;
  std::string SaveFile(const TFileRequest& request) override;
  std::string ChooseFolder(const std::string& title, const std::string& folder) override;
  TInputAnswer Input(const TInputRequest& request) override;
  bool OpenDocument(const std::string& fileOrUrl) override;

  const std::vector<TRecord>& Records() const { return records_; }
  std::vector<TRecord> Messages() const;
  bool AllAnswered() const { return answers_.empty(); }
  void Clear();

 private:
  struct TAnswer {
    TKind Kind;
    int Result = 0;
    std::string Text;
  };
  TAnswer Take(TKind kind, const std::string& what);

  std::deque<TAnswer> answers_;
  std::vector<TRecord> records_;
};

}  // namespace zephra
