#pragma once

// Windows kept inside the free area of their screen (without task bars and panels).

#include <QRect>

class QWidget;

namespace zephra::ui {

// box moved into area; a box larger than the area keeps its top left corner inside it.
QRect MovedInside(QRect box, const QRect& area);

// A top-level window about to show, with its frame, moved inside the free area of its
// screen (a window larger than the area keeps its top left corner there): a kept
// geometry that lies off the screen comes back onto it.
void KeepInsideScreen(QWidget& window);

}  // namespace zephra::ui
