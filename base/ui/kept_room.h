#pragma once

// A widget that comes and goes (a note shown while a figure typed is too large, a notice,
// a panel of a choice) keeps its room in its layout while hidden: the controls around it
// never move under the mouse as it shows.

class QWidget;

namespace zephra::ui {

void KeepRoomWhileHidden(QWidget& widget);

}  // namespace zephra::ui
