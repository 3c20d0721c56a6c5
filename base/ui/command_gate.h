#pragma once

// Every command acts on the figure on screen. One filter on the application settles the
// figure being typed in the window a command acts on before the command runs: a click on a
// button, a tab or the menu bar, a shortcut, the menu bar taking the keys (Alt), and the
// close of a window that is no dialog.
// The figure is read by its edit's rule and taken as the edit takes it when it is left, or
// refused with the edit's message; a refused figure stops the command. The program's
// shortcuts work in a focused edit and never edit its text: a line edit's own binding of
// the key (Ctrl+U deletes the line) gives way to them.

class QWidget;

namespace zephra::ui {

// Installs the filter on the application once (InstallFigureRule does it as well).
void InstallCommandGate();

// Settles the figure being typed in the window: the line edit that holds the window's focus,
// typed in since the program set its text, is read by its rule (a refusal shows the rule's
// message) and then left as a click elsewhere leaves it, so that whatever reads the edit on
// leaving takes the figure; the edit keeps the focus. False when the figure is refused, and,
// outside dialogs (whose cancel gives up what was typed), while the refusal of an edit left
// just now is on its way.
bool SettleTypedFigure(QWidget& window);

}  // namespace zephra::ui
