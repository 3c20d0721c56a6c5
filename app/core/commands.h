#pragma once

// The commands of the main window: one row per command with its menu, caption,
// shortcut (hidden-menu commands are reached only through it), toolbar panel and
// handler. The rows of the main menu are laid out here in their menu order; an issue
// that builds a command's target attaches the handler with one Register call, and the
// window shows only rows that have a handler. The toolbar layout and the check labels
// of the toolbar dialog live here too.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zephra {

struct TToolBarPanels;

// A key with its modifiers: Key is "F", "F7", "Up" ... (Qt's key names).
struct TShortcut {
  bool Ctrl = false, Shift = false, Alt = false;
  std::string Key;

  bool Empty() const { return Key.empty(); }
  // "Ctrl+Shift+F" (Qt's portable form).
  std::string PortableText() const;
  // The key as menus show it in the program language, Qt's native form: the translated
  // modifier names in Qt's order (Ctrl, Alt, Shift), joined by "+" ("Strg+Umschalt+F").
  std::string Text() const;
};

struct TCommand {
  std::string Name;  // object name of the menu item ("MI_Close")
  // "File", "Extras", "Abbreviations", "?"; "hidden" (shortcut only); empty: a
  // toolbar panel's command only.
  std::string Menu;
  std::string Submenu;  // "Copy Diagram"; empty: directly in the menu
  std::string Caption;  // as designed (translated at show time)
  TShortcut Shortcut;
  std::string Panel;  // toolbar panel that runs it too ("ASP_print"); empty: none
  std::function<void()> Handler;

  bool Hidden() const { return Menu == "hidden"; }
};

class TCommandTable {
 public:
  // The menu rows in menu order, without handlers.
  TCommandTable();

  // Attaches the handler of a laid-out row (by name); a name not laid out is
  // appended as a hidden-menu command with the given shortcut. Returns the row.
  TCommand& Register(const std::string& name, std::function<void()> handler,
                     const TShortcut& shortcut = {});
  const TCommand* Find(const std::string& name) const;
  // The "Abbreviations" items: the earlier ones removed, then one row "MI_Symbol" +
  // LCID per language in the given order, caption "$T_Lang" + LCID, whose handler
  // calls show with the LCID.
  void SetAbbreviations(const std::vector<int>& langIDs, const std::function<void(int)>& show);
  // Runs the handler; false when the command has none.
  bool Run(const std::string& name) const;
  // The command a shortcut reaches (one with a handler); null when none.
  const TCommand* ByShortcut(const TShortcut& shortcut) const;

  const std::vector<TCommand>& Commands() const { return commands_; }
  // Menu names in their order.
  static const std::vector<std::string>& Menus();

 private:
  std::vector<TCommand> commands_;
};

// The toolbar panels in layout order: object name, caption, settings key.
struct TToolbarPanel {
  const char* Name;
  const char* Caption;
  const char* Key;
};
extern const std::array<TToolbarPanel, 9> kToolbarPanels;

// Visibility of the panel with this settings key.
bool& PanelVisible(TToolBarPanels& panels, const std::string& key);
bool PanelVisible(const TToolBarPanels& panels, const std::string& key);
// The step between two visible toolbar panels: 115 pixels, so that the longest caption
// ("Product selection") fits a panel (kToolbarStep - 5 wide) in the program font.
inline constexpr int kToolbarStep = 115;
// x of each panel in layout order: from 237 in steps of kToolbarStep for the visible
// ones; -1 for a hidden one.
std::vector<int> ToolbarLayout(const TToolBarPanels& panels);

// The check labels of the toolbar dialog: caption and settings key, in its order.
struct TRibbonCheck {
  const char* Caption;
  const char* Key;
};
extern const std::array<TRibbonCheck, 9> kRibbonChecks;

}  // namespace zephra
