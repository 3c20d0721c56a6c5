#pragma once

// Keyboard letters of a menu's entries and of a row of buttons: Alt with the underlined
// letter opens a menu of the menu bar or presses a button, the letter alone chooses an
// entry of an open menu.

#include <QList>
#include <QString>

class QAbstractButton;
class QMenu;
class QMenuBar;

namespace zephra::ui {

// The letter a text marks with "&" (lower case), 0 without one ("&&" is a plain "&", and so
// is one before a space).
QChar MnemonicOf(const QString& text);

// Every entry of the bar and of its menus (submenus included) that marks no letter
// gets one: the first letter of a word, else any letter, not yet taken by an entry
// beside it; an entry whose letters are all taken keeps none. Entries that mark one
// keep it (the translations of the menu bar's captions do).
void AddMnemonics(QMenuBar& bar);
void AddMnemonics(QMenu& menu);
// The same for buttons that stand together (a message box's): no two mark one letter.
void AddMnemonics(const QList<QAbstractButton*>& buttons);

}  // namespace zephra::ui
