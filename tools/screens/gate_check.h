#pragma once

// The command check of the screenshot tool: whether a figure typed in a window is settled
// (base/ui/command_gate.h) before anything the mouse works in the window acts. In a shown
// window holding an edit with a figure rule, a text no figure rule takes ("abc") is typed in
// the first such edit, and each visible widget the mouse works is pressed where the window
// shows it, the press sent to the window as a display sends it: a button, a tab, the menu
// bar, a list or table, a box, a tile, a widget showing the pointing hand. Each press must
// end before the widget with the edit's refusal shown. Reported, naming the widget: a press
// that reached the widget, a press without a refusal, and a window the press opened. Left
// out: a widget covered by another where it is pressed, the typed edit and what it holds,
// and a dialog's Cancel (it gives up what was typed).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace zephra::ui {

struct TLayoutViolation;

// Checks the window as it is shown now; shown() tells how many messages the program has
// shown so far. `pressed` gets the number of widgets pressed.
std::vector<TLayoutViolation> CheckCommandGate(QWidget& window,
                                               const std::function<std::size_t()>& shown,
                                               int* pressed = nullptr);

// A figure edit of a window beside the name its refusal gives the field: the text of its
// label (the label whose buddy it is, else the nearest one left of it on its row, else the
// nearest one above it; empty without one) and the field its message names when a text
// that is no figure ("abc") is refused (the message whole when it does not hold the text).
struct TRefusalName {
  std::string Widget, Label, Field;
  // The label and the field name the same words (a colon after them aside).
  bool Agree() const;
};

// Every visible figure edit of the window as it is shown now, refused once each;
// messages() gives the texts of the messages the program has shown so far.
std::vector<TRefusalName> RefusalNames(QWidget& window,
                                       const std::function<std::vector<std::string>()>& messages);

}  // namespace zephra::ui
