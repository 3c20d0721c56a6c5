#pragma once

// The shortcut list without widgets: its rows (description, keys) in the program
// language, the dialog's height and the values of its printout.

#include <string>
#include <vector>

#include "app/core/commands.h"

namespace zephra {

struct TSCListItem {
  std::string Description;
  std::string Key;
  TShortcut Shortcut;  // empty on the mouse rows
};

// The 22 rows: a command's row with the text and the key of its menu entry (its row of
// the command table, translated; the key as TShortcut::Text writes it), the mouse rows
// with their own texts and the keys "Strg+" and the mouse action.
std::vector<TSCListItem> ShortCutRows();
// The rows' pitch in the list's window.
inline constexpr int kShortCutRowPitch = 30;
// 37 + 30 per row: the height the list opens with where the screen has room for all
// of its rows; on a lower screen its rows scroll.
int ShortCutClientHeight(std::size_t rows);

// The values of the printout's variables by name: "ShortCuts", "Bezeichnung",
// "ShortCut" (any case), "Today", "Version", "AddressLine"; others empty.
std::string ShortCutReportValue(const std::string& name);

}  // namespace zephra
