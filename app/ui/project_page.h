#pragma once

// The project tab's editor in the main window: the editor widget on the tab, its
// signals to the main window's handlers, and the editor as the shell sees it.

#include <memory>

#include "app/core/main_window_messages.h"

class QWidget;

namespace zephra {
class TDFResult;
class TMainShell;
class TProject;
class IPrompts;
namespace ui {
class TFormProjectEditor;
}

class TProjectPage : public IShellEditor {
 public:
  // Builds the editor into page, connects it to the shell's handlers and registers it.
  TProjectPage(TMainShell& shell, TProject& project, IPrompts& prompts, QWidget* page);
  ~TProjectPage() override;

  ui::TFormProjectEditor& Editor() const { return *editor_; }
  // An accessory chosen in the main window's direct search (a copy of its hit).
  bool AddAccToProject(const TDFResult& hit);

  bool CanClose() override;
  TFileSettings FileSettings() const override;
  void LoadFile(const std::string& fileName) override;
  void Translate() override;
  bool Export2PA() override;
  void FillData() override;
  void SetCurrencySymbol(const std::string& symbol) override;
  void LinkedLCCChanged() override;

 private:
  TMainShell& shell_;
  ui::TFormProjectEditor* editor_;  // owned by the page widget
};

}  // namespace zephra
