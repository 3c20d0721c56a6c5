#pragma once

// The Tab key's way through a window in the order the window reads: rows from top to
// bottom, each row from left to right. A container's stops stay together at the
// container's place; a scroll area's stops are those of the widget it scrolls.

class QWidget;

namespace zephra::ui {

// Chains the stops below root (root itself excluded) in reading order by their current
// places: call it once the layout has placed them (in a show event, or after a move).
void SetReadingTabOrder(QWidget& root);

}  // namespace zephra::ui
