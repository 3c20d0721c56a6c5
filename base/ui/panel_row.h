#pragma once

// A panel that is one row of its dialog's layout (a row of buttons, a note beside them):
// its own layout adds no margins above or below to those of the dialog, so the row ends
// where its widgets do and no empty strip shows below a dialog's last row of buttons.

class QHBoxLayout;
class QWidget;

namespace zephra::ui {

// The horizontal layout of `panel`: no margin above or below, `sides` pixels left and
// right (0 where the dialog's own margins hold the row in).
QHBoxLayout* NewPanelRow(QWidget& panel, int sides = 0);

}  // namespace zephra::ui
