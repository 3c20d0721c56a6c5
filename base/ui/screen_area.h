#pragma once

// Windows kept inside the free area of their screen (without task bars and panels).

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace zephra::ui {

// box moved into area; a box larger than the area keeps its top left corner inside it.
QRect MovedInside(QRect box, const QRect& area);

// Where a window goes in area (a screen's free room): its client area (the result) no
// larger than wanted and no smaller than least, with its frame (title bar and borders as
// the window manager draws them) inside area, centred there; a window whose least size
// does not fit starts at the area's top left corner.
QRect FittedIntoArea(QSize wanted, QSize least, const QMargins& frame, const QRect& area);

// A top-level window about to show, with its frame, moved inside the free area of its
// screen (a window larger than the area keeps its top left corner there): a kept
// geometry that lies off the screen comes back onto it.
void KeepInsideScreen(QWidget& window);

}  // namespace zephra::ui
