#pragma once

// The main window's direct search and cross reference: made on first use and kept,
// shown modally from their commands (Ctrl+D and its toolbar panel, Ctrl+F9); the fans
// chosen open in view tabs, a chosen accessory goes to the project.

#include <functional>
#include <memory>
#include <string>

class QDialog;
class QWidget;

namespace zephra {
struct TAccessoryHandOver;
class IArticlePicker;
class TMainShell;
class TProjectPage;
namespace ui {
class TFormCrossReference;
class TFormZadadoRadi;
}  // namespace ui

// What the search dialogs use of the main window: its shell, the window that owns
// them, the modal display of a dialog and the editor of the project tab.
struct TSearchDialogsHost {
  TMainShell& Shell;
  QWidget* Owner = nullptr;
  // Shows a dialog modally.
  std::function<int(QDialog&)> ExecDialog;
  // The project tab's editor; null before the surface was built.
  std::function<TProjectPage*()> ProjectEditor;
};

class TSearchDialogs {
 public:
  // Registers the commands and the main window core's search hooks.
  explicit TSearchDialogs(TSearchDialogsHost host);
  ~TSearchDialogs();

  void CreateDirectForm();
  void CreateCrossReference();
  // The direct search in accessory mode for a fan view's offer: the chosen article
  // number, empty when none.
  std::string PickAccessory();
  // The product selection changed: the direct search's excluded categories, reset.
  void ProductSelectionChanged();
  // The settings dialog closed: a loaded list is searched again with its texts.
  void SettingsChanged();

  // Adds the chosen accessory (none: the project editor of the project tab adds it).
  std::function<void(const TAccessoryHandOver&)> AddAccessoryToProject;

  // A direct search on the main catalogue with the program's density, units and
  // currency, not yet reset.
  std::unique_ptr<ui::TFormZadadoRadi> NewDirectForm(QWidget* parent);
  // The project editor's article picker: its own direct search in accessory mode, shown
  // through the main window; the chosen accessory's hit.
  std::unique_ptr<IArticlePicker> NewArticlePicker(QWidget* parent);

  ui::TFormZadadoRadi* DirectForm() const { return direct_.get(); }
  ui::TFormCrossReference* CrossForm() const { return cross_.get(); }

 private:
  void CreateZadadoRadi();

  TSearchDialogsHost host_;
  std::unique_ptr<ui::TFormZadadoRadi> direct_;
  std::unique_ptr<ui::TFormCrossReference> cross_;
};

}  // namespace zephra
