#pragma once

// Every command acts on the figure on screen. One filter on the application settles the
// figure being typed in the window a command acts on before the command runs: a press on
// whatever runs something by the mouse (a button, a tab, the menu bar, a list, a box, a
// panel or label that clicks; not the edit itself, nor a label, frame or background that
// does nothing), read where it reaches its window, before the widget under it takes the
// focus or acts on the press; a shortcut, the menu bar taking the keys (Alt), and the close
// of a window: of a dialog only when nothing in it gives up what was typed (a dialog with a
// Cancel gives it up on its close as well). A press ended by a refusal ends its click: its
// release runs nothing either. A dialog with a Cancel closed in any way but its confirmation
// gives up the figures typed in it (base/ui/figure_edit.h): shown again, it holds those taken.
// The figure is read by its edit's rule and taken as the edit takes it when it is left, or
// refused with the edit's message; a refused figure stops the command. The program's
// shortcuts work in a focused edit and never edit its text: a line edit's own binding of
// the key (Ctrl+U deletes the line) gives way to them.

class QAbstractButton;
class QWidget;

namespace zephra::ui {

// Installs the filter on the application once (InstallFigureRule does it as well).
void InstallCommandGate();

// Marks a dialog's button that gives up the dialog with what was typed in it (its Cancel):
// its press settles nothing, and the refusal of the figure left by it comes only when the
// dialog is still shown after its click.
void MarkGivingUpTyping(QAbstractButton& button);
// The widget is a button marked so.
bool GivesUpTyping(const QWidget& widget);

// Settles the figure being typed in the window: the line edit that holds the window's focus
// (or hands it to the widget holding it, as an editable combo box's does), typed in since the
// program set its text, is read by its rule (a refusal shows the rule's message) and then left as a
// click elsewhere leaves it, so that whatever reads the edit on leaving takes the figure; the edit
// keeps the focus. False when the figure is refused, and, outside dialogs (whose cancel gives up
// what was typed), while the refusal of an edit left just now is on its way.
bool SettleTypedFigure(QWidget& window);

}  // namespace zephra::ui
