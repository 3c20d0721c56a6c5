/*
 * Keeps the main window's commands in one vector, where a row is found by name or by shortcut and
 * run through its handler. The constructor lays the rows out without handlers and Register fills
 * them in later; until then Run returns false for a row and ByShortcut passes over it. The toolbar
 * part does not touch the table: two constant lists share the same settings keys, PanelVisible
 * turns a key into a flag of TToolBarPanels, and ToolbarLayout turns the flags into x positions.
 */
#include "app/core/commands.h"

#include <algorithm>

#include "app/core/shell_settings.h"
#include "base/i18n/translations.h"

namespace zephra {

namespace {

// The braces fill TShortcut by position, so this order must match the member order Ctrl, Shift,
// Alt, Key; swapping two of the bool members would compile and silently swap the modifiers.
TShortcut Key(const std::string& key, bool ctrl = false, bool shift = false, bool alt = false) {
  return TShortcut{ctrl, shift, alt, key};
}
TShortcut Ctrl(const std::string& key) { return Key(key, true); }
TShortcut CtrlShift(const std::string& key) { return Key(key, true, true); }
TShortcut CtrlAlt(const std::string& key) { return Key(key, true, false, true); }

// Leaves Handler empty, which marks the row as not yet runnable. Panel comes before Submenu, so a
// submenu row without shortcut and panel passes {} for both.
TCommand Row(std::string name, std::string menu, std::string caption, TShortcut shortcut = {},
             std::string panel = {}, std::string submenu = {}) {
  TCommand command;
  command.Name = std::move(name);
  command.Menu = std::move(menu);
  command.Submenu = std::move(submenu);
  command.Caption = std::move(caption);
  command.Shortcut = std::move(shortcut);
  command.Panel = std::move(panel);
  return command;
}

// The key text is compared exactly, so "F" and "f" are different keys.
bool SameShortcut(const TShortcut& a, const TShortcut& b) {
  return a.Ctrl == b.Ctrl && a.Shift == b.Shift && a.Alt == b.Alt && a.Key == b.Key;
}

}  // namespace

// Without a key the text is empty even if modifiers are set.
std::string TShortcut::PortableText() const {
  if (Key.empty()) return {};
  std::string text;
  if (Ctrl) text += "Ctrl+";
  if (Shift) text += "Shift+";
  if (Alt) text += "Alt+";
  return text + Key;
}

// Alt comes before Shift here, the reverse of PortableText, so the two texts are not
// interchangeable. Only the modifier names are translated, with the German words as lookup texts;
// the key is appended as it is.
std::string TShortcut::Text() const {
  if (Key.empty()) return {};
  std::string text;
  if (Ctrl) text += TranslateText("Strg") + "+";
  if (Alt) text += TranslateText("Alt") + "+";
  if (Shift) text += TranslateText("Umschalt") + "+";
  return text + Key;
}

// Rows with the menu "hidden" or an empty menu have no entry here, so a loop over these names does
// not meet them.
const std::vector<std::string>& TCommandTable::Menus() {
  static const std::vector<std::string> menus = {"File", "Extras", "Abbreviations", "?"};
  return menus;
}

TCommandTable::TCommandTable() {
  // Register looks rows up by the exact name in the first column. Renaming a row here without its
  // Register call raises no error: the handler then lands on a new hidden row and this one stays
  // without any.
  commands_ = {
      Row("MI_Settings", "File", "Options", {}, "ASP_Options"),
      Row("Print1", "File", "Print", Ctrl("P"), "ASP_print"),
      Row("MIInstallPackage1", "File", "Download data package"),
      Row("MI_Close", "File", "Close"),
      Row("MI_SetCategories", "Extras", "Product Selection", Key("F7"), "ASP_Products"),
      Row("SearchFan1", "Extras", "DaraVave", Ctrl("F"), "ASP_DaraVave"),
      Row("MI_ZadadoRadi", "Extras", "ZadadoRadi", Ctrl("D"), "ASP_ZadadoRadi"),
      Row("MI_DodUrir", "Extras", "DodUrir", CtrlShift("F"), "ASP_DodUrir"),
      Row("MI_pAExport", "Extras", "proAlpha Export"),
      Row("MI_ShowToolbar", "Extras", "Toolbar", Ctrl("T")),
      Row("FanCount1", "Extras", "Number of Fans", Ctrl("N")),
      Row("AlsBild1", "Extras", "as Picture to Clipboard", {}, {}, "Copy Diagram"),
      Row("asMetafile1", "Extras", "as Metafile to Clipboard", {}, {}, "Copy Diagram"),
      Row("Update1", "Extras", "Web-Update", CtrlAlt("U")),
      Row("MI_DataChanger", "Extras", "Change Data", Key("F8")),
      Row("MI_SetFactors", "Extras", "Set Line Factor", CtrlAlt("F")),
      Row("MI_ClearZephraData", "Extras", "Clear Zephra10 Data"),
      Row("MI_OpenZw10Folder", "Extras", "Open Zephra10 Folder", CtrlShift("R")),
      Row("MI_OpenDataFolder", "Extras", "Open ZP10 Data Folder", CtrlShift("D")),
      Row("MI_CrossReference", "Extras", "CrossReference", Ctrl("F9")),
      Row("MI_SetMyMotor", "Extras", "Custom motor", Key("F6")),
      Row("MI_CustomCurves", "Extras", "Set Custom Curves", Key("F5")),
      Row("MI_ShowDVInfo", "Extras", "Show DV - Info", Ctrl("F1")),
      Row("MI_About", "?", "about Zephra10 ...", Key("F1"), "ASP_ActiveKey"),
      Row("ShowShortCuts", "?", "Shortcuts"),
      Row("ShowHistory1", "?", "Show History", {}, "ASP_History"),
      Row("NextUnit", "hidden", "NextUnit", Ctrl("U")),
      Row("MI_ERPCalc", "hidden", "ERPCalc", Ctrl("E")),
      Row("MI_AddPOPs", "hidden", "Add POPs", CtrlShift("O")),
      Row("MI_ShowCSV", "hidden", "ShowCSVExport", CtrlShift("E")),
      Row("MI_TSExportCSV", "hidden", "Label export", Key("F3")),
      Row("MI_ShowPIPics", "hidden", "Show PI Pics", Ctrl("F11")),
      Row("ASP_Project", "", "Project", {}, "ASP_Project"),
  };
}

// The returned reference points into commands_, so it holds only until a later Register or
// SetAbbreviations call adds or removes rows.
TCommand& TCommandTable::Register(const std::string& name, std::function<void()> handler,
                                  const TShortcut& shortcut) {
  auto found = std::find_if(commands_.begin(), commands_.end(),
                            [&](const TCommand& c) { return c.Name == name; });
  // The shortcut argument counts only for a new row; a laid-out row keeps the shortcut from the
  // constructor.
  if (found == commands_.end()) {
    commands_.push_back(Row(name, "hidden", name, shortcut));
    // push_back may move the vector's storage, which invalidates found, so it is taken again from
    // the end.
    found = commands_.end() - 1;
  }
  // Registering the same name again replaces the earlier handler.
  found->Handler = std::move(handler);
  return *found;
}

void TCommandTable::SetAbbreviations(const std::vector<int>& langIDs,
                                     const std::function<void(int)>& show) {
  // Removing the old rows first keeps repeated calls from piling up duplicates. The new rows go to
  // the end of the vector, behind the other menus, so their place on screen must come from Menu
  // and not from the index.
  std::erase_if(commands_, [](const TCommand& c) { return c.Menu == "Abbreviations"; });
  for (const int langID : langIDs) {
    const std::string id = std::to_string(langID);
    TCommand& row = commands_.emplace_back(Row("MI_Symbol" + id, "Abbreviations", "$T_Lang" + id));
    // show is captured by copy because the handler outlives this call. With an empty show the row
    // still has a handler, so Run returns true and nothing happens.
    row.Handler = [show, langID] {
      if (show) show(langID);
    };
  }
}

const TCommand* TCommandTable::Find(const std::string& name) const {
  for (const TCommand& command : commands_)
    if (command.Name == name) return &command;
  return nullptr;
}

bool TCommandTable::Run(const std::string& name) const {
  const TCommand* command = Find(name);
  // An unknown name and a row without handler give the same false.
  if (command == nullptr || !command->Handler) return false;
  command->Handler();
  return true;
}

// The first match in table order wins, so of two runnable rows with the same shortcut the later
// one is unreachable by key. Rows without a key are skipped, otherwise an empty shortcut would
// match them.
const TCommand* TCommandTable::ByShortcut(const TShortcut& shortcut) const {
  for (const TCommand& command : commands_)
    if (command.Handler && !command.Shortcut.Empty() && SameShortcut(command.Shortcut, shortcut))
      return &command;
  return nullptr;
}

// --- Toolbar ---------------------------------------------------------------------

const std::array<TToolbarPanel, 9> kToolbarPanels = {{
    {"ASP_print", "Print", "Print"},
    {"ASP_DaraVave", "DaraVave", "DaraVave"},
    {"ASP_ZadadoRadi", "ZadadoRadi", "ZadadoRadi"},
    {"ASP_DodUrir", "DodUrir", "DodUrir"},
    {"ASP_Project", "Project", "Project"},
    {"ASP_Products", "Product selection", "Products"},
    {"ASP_Options", "Options", "Options"},
    {"ASP_History", "History", "History"},
    {"ASP_ActiveKey", "Info", "ZpInfo"},
}};

// The order differs from kToolbarPanels, so a check and its panel must be matched by Key and not
// by index.
const std::array<TRibbonCheck, 9> kRibbonChecks = {{
    {"Print", "Print"},
    {"DaraVave", "DaraVave"},
    {"DodUrir", "DodUrir"},
    {"Options", "Options"},
    {"Product selection", "Products"},
    {"Zephra Info", "ZpInfo"},
    {"ZadadoRadi", "ZadadoRadi"},
    {"Project", "Project"},
    {"History", "History"},
}};

// A key that matches none of the comparisons falls through to ZpInfo, so a new panel needs its own
// line here or it would share that flag.
bool& PanelVisible(TToolBarPanels& panels, const std::string& key) {
  if (key == "Print") return panels.Print;
  if (key == "DaraVave") return panels.DaraVave;
  if (key == "ZadadoRadi") return panels.ZadadoRadi;
  if (key == "DodUrir") return panels.DodUrir;
  if (key == "Project") return panels.Project;
  if (key == "Products") return panels.Products;
  if (key == "Options") return panels.Options;
  if (key == "History") return panels.History;
  return panels.ZpInfo;
}

// The cast selects the non-const overload; without it this function would call itself without end.
// The flag is only read through it.
bool PanelVisible(const TToolBarPanels& panels, const std::string& key) {
  return PanelVisible(const_cast<TToolBarPanels&>(panels), key);
}

// Returns one entry per panel, so the indexes match kToolbarPanels. With the first and third panel
// visible and the second hidden, the list starts 237, -1, 352: a hidden panel leaves no gap.
std::vector<int> ToolbarLayout(const TToolBarPanels& panels) {
  std::vector<int> xs;
  int x = 237;
  for (const TToolbarPanel& panel : kToolbarPanels) {
    if (PanelVisible(panels, panel.Key)) {
      xs.push_back(x);
      x += kToolbarStep;
    } else {
      xs.push_back(-1);
    }
  }
  return xs;
}

}  // namespace zephra
