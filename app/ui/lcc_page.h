#pragma once

// The life-cycle-cost editor of the main window: made once, shown modally from the
// project editor's button, its signals connected to the main window's handlers, and
// the editor as the shell sees it (close query, file settings, ".zplf" files given on
// the command line, the project editor's news about linked life-cycle costs).

#include <functional>
#include <string>

#include "app/core/main_window_messages.h"

class QDialog;
class QWidget;

namespace zephra {
class TMainShell;
class IPrompts;
class TLCC;
namespace ui {
class TFormLCCEditor;
}

class TLCCPage : public IShellEditor {
 public:
  TLCCPage(TMainShell& shell, TLCC& model, IPrompts& prompts, QWidget* parent);
  ~TLCCPage() override;

  ui::TFormLCCEditor& Editor() const { return *editor_; }
  // Shows the editor modally (the main window's ExecDialog); none: its own exec.
  std::function<int(QDialog&)> Exec;

  bool CanClose() override;
  TFileSettings FileSettings() const override;
  void LoadFile(const std::string& fileName) override;
  void Translate() override;
  void Clear(bool onlyForm) override;
  void FillDataFromLCC() override;
  void ShowEditor() override;

 private:
  TMainShell& shell_;
  ui::TFormLCCEditor* editor_;  // owned by the main window
};

// "Ventilator wurde angepasst": the two-button question before a changed position's
// points are edited; true for "Ventilator öffnen".
bool AskFanChanged(QWidget* parent);

}  // namespace zephra
