#pragma once

// Keyboard letters of a menu's entries: Alt with the underlined letter opens a menu of
// the menu bar, the letter alone chooses an entry of an open menu.

#include <QString>

class QMenu;
class QMenuBar;

namespace zephra::ui {

// The letter a text marks with "&" (lower case), 0 without one ("&&" is a plain "&").
QChar MnemonicOf(const QString& text);

// Every entry of the bar and of its menus (submenus included) that marks no letter
// gets one: the first letter of a word, else any letter, not yet taken by an entry
// beside it; an entry whose letters are all taken keeps none. Entries that mark one
// keep it (the translations of the menu bar's captions do).
void AddMnemonics(QMenuBar& bar);
void AddMnemonics(QMenu& menu);

}  // namespace zephra::ui
