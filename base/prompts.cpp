/*
 * Builds the two standard questions with their translated buttons, and answers prompts from a
 * script instead of a user. The Answer... methods queue replies in the order the prompts are
 * expected; each prompt call first records what was asked and then takes the front reply through
 * Take, which throws UnplannedPrompt when the kinds differ. Messages are recorded but use up no
 * reply. Replies must therefore be queued before the code that prompts runs.
 */
#include "base/prompts.h"

#include <utility>

#include "base/i18n/translations.h"

namespace zephra {

// Return and Escape lead to different answers here: the default is prYes, while escaping counts as
// prNo. The button labels are translated when the question is built, not when it is shown.
TQuestion TQuestion::YesNo(std::string caption, std::string text) {
  TQuestion q;
  q.Kind = TMessageKind::mkWarning;
  q.Caption = std::move(caption);
  q.Text = std::move(text);
  q.Buttons = {{TranslateText("Ja"), prYes}, {TranslateText("Nein"), prNo}};
  q.DefaultResult = prYes;
  q.EscapeResult = prNo;
  return q;
}

TQuestion TQuestion::OkCancel(std::string caption, std::string text) {
  TQuestion q;
  q.Kind = TMessageKind::mkWarning;
  q.Caption = std::move(caption);
  q.Text = std::move(text);
  q.Buttons = {{TranslateText("OK"), prOK}, {TranslateText("Abbrechen"), prCancel}};
  // EscapeResult is not set here, so it keeps the value a new TQuestion starts with.
  q.DefaultResult = prOK;
  return q;
}

namespace {
const char* KindName(ScriptedPrompts::TKind kind) {
  switch (kind) {
    case ScriptedPrompts::TKind::Message:
      return "message";
    case ScriptedPrompts::TKind::Ask:
      return "question";
    case ScriptedPrompts::TKind::OpenFile:
      return "open-file prompt";
    case ScriptedPrompts::TKind::SaveFile:
      return "save-file prompt";
    case ScriptedPrompts::TKind::ChooseFolder:
      return "folder prompt";
    case ScriptedPrompts::TKind::Input:
      return "input prompt";
    case ScriptedPrompts::TKind::OpenDocument:
      return "open-document request";
  }
  // Reached only by a value outside the enumerators, since every case above returns.
  return "prompt";
}
}  // namespace

void ScriptedPrompts::AnswerAsk(int result) { answers_.push_back({TKind::Ask, result, {}}); }
void ScriptedPrompts::AnswerOpenFile(std::string path) {
  answers_.push_back({TKind::OpenFile, 0, std::move(path)});
}
void ScriptedPrompts::AnswerSaveFile(std::string path) {
  answers_.push_back({TKind::SaveFile, 0, std::move(path)});
}
void ScriptedPrompts::AnswerChooseFolder(std::string path) {
  answers_.push_back({TKind::ChooseFolder, 0, std::move(path)});
}
void ScriptedPrompts::AnswerInput(int result, std::string text) {
  answers_.push_back({TKind::Input, result, std::move(text)});
}
// The flag travels in the Result field as 1 or 0; OpenDocument turns it back into a bool.
void ScriptedPrompts::AnswerOpenDocument(bool ok) {
  answers_.push_back({TKind::OpenDocument, ok ? 1 : 0, {}});
}

// Matches strictly by order and never searches further back. With a save-file reply in front, a
// question "X" throws: unplanned question "X" (expected save-file prompt). The reply in front
// stays queued after a throw.
ScriptedPrompts::TAnswer ScriptedPrompts::Take(TKind kind, const std::string& what) {
  if (answers_.empty() || answers_.front().Kind != kind) {
    std::string expected = answers_.empty() ? "no prompt" : KindName(answers_.front().Kind);
    throw UnplannedPrompt(std::string("unplanned ") + KindName(kind) + " \"" + what +
                          "\" (expected " + expected + ")");
  }
  // Moved out before pop_front, which destroys the element.
  TAnswer a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

void ScriptedPrompts::ShowMessage(TMessageKind kind, const std::string& caption,
                                  const std::string& text) {
  records_.push_back({TKind::Message, caption, text, kind});
}

int ScriptedPrompts::Ask(const TQuestion& question) {
  // Recorded before Take, so that even a prompt that throws appears in the records.
  records_.push_back({TKind::Ask, question.Caption, question.Text, question.Kind});
  return Take(TKind::Ask, question.Text).Result;
}

std::string ScriptedPrompts::OpenFile(const TFileRequest& request) {
  records_.push_back({TKind::OpenFile, request.Title, request.FileName});
  return Take(TKind::OpenFile, request.Title).Text;
}

std::string ScriptedPrompts::SaveFile(const TFileRequest& request) {
  records_.push_back({TKind::SaveFile, request.Title, request.FileName});
  return Take(TKind::SaveFile, request.Title).Text;
}

std::string ScriptedPrompts::ChooseFolder(const std::string& title, const std::string& folder) {
  records_.push_back({TKind::ChooseFolder, title, folder});
  return Take(TKind::ChooseFolder, title).Text;
}

TInputAnswer ScriptedPrompts::Input(const TInputRequest& request) {
  records_.push_back({TKind::Input, request.Caption, request.Prompt});
  TAnswer a = Take(TKind::Input, request.Prompt);
  return {a.Result, a.Text};
}

bool ScriptedPrompts::OpenDocument(const std::string& fileOrUrl) {
  records_.push_back({TKind::OpenDocument, {}, fileOrUrl});
  return Take(TKind::OpenDocument, fileOrUrl).Result != 0;
}

// Returns copies in the order shown, which stay valid after Clear.
std::vector<ScriptedPrompts::TRecord> ScriptedPrompts::Messages() const {
  std::vector<TRecord> out;
  for (const TRecord& r : records_)
    if (r.Kind == TKind::Message) out.push_back(r);
  return out;
}

// Drops unused replies as well as the records, so a new script starts from nothing.
void ScriptedPrompts::Clear() {
  answers_.clear();
  records_.clear();
}

}  // namespace zephra
