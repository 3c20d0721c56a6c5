#pragma once

// The language check of the screenshot tool: whether a window speaks the one program
// language it is shown in. It lists every visible text (label, button, group box, tab,
// header section, the rows of a one-column list or combo box, menu entry, tooltip,
// window title; a table's cells are its data) that is the other
// program language's text of a translation (German 1031, English 1033) and no text of
// the shown language: a caption set without the translation, or one left from before a
// language switch.

#include <string>
#include <vector>

class QObject;
class QString;
class QWidget;

namespace zephra::ui {

struct TForeignText {
  std::string Widget;  // object path from the window ("FormMain/PanelPlenivo/GB_SearchFG")
  std::string Text;

  bool operator==(const TForeignText&) const = default;
};

// The texts of the window and its visible children in the other language than langID,
// by the program-wide translator's loaded languages (none without one).
std::vector<TForeignText> ForeignTexts(const QWidget& window, int langID);

// The names from the window down to the object, each its object name or else its class,
// joined by "/".
QString ObjectPath(const QObject& object, const QWidget& window);

// Notes each foreign text of the window as a translation miss of the shown language
// (the record of translation misses, when it is on).
void NoteForeignTexts(const QWidget& window, int langID);

}  // namespace zephra::ui
