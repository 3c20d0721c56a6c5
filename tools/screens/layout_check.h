#pragma once

// The layout check of the screenshot tool: whether a window shown at its size can be
// read. It reports, naming the window and the widget,
//   - a visible label, button, tab, header section, list or table cell whose text is
//     wider (or a one-line text taller) than its room, measured with the widget's own
//     font metrics, a push button's with the style's margins inside its frame; a tab
//     scrolled partly out of its bar; a field (line edit) whose text is wider than the
//     room inside its frame (a number edit measured by the text it paints, its unit
//     included); a widget that shortens its text on purpose
//     carries the property kElidesProperty (base/ui/drawing.h, true) and is left out;
//   - a chart axis label the chart had to shorten, and an axis title that a chart paints
//     itself (published in kAxisTitleProperty, base/ui/drawing.h) longer than its room,
//     unless the chart marks it elided on purpose (kElidesProperty on the chart), or
//     painted past the chart's frame;
//   - two visible sibling widgets that overlap (more than a touching border; a plain
//     panel or frame lying behind the widgets it holds is their background); two tiles
//     closer than 3 pixels, or a tile that close to the frame of its panel;
//   - a visible widget running past the edge of its parent (the content of a scroll
//     area excepted);
//   - a panel (scroll area) that scrolls sideways: it may scroll down, not across, and
//     no further than its lowest widget and a margin;
//   - a list, table or tree whose last column runs past its viewport (hidden or only
//     reached by scrolling sideways); a list with kScrollsAcrossProperty (column_fit.h)
//     that shows its scroll bar is left out;
//   - a pressure chart (ChartPres) whose plot area is smaller than 300 x 200;
//   - a dialog or main window, or its least size, larger than the room a small laptop's
//     screen leaves it inside its frame (ScreenRoom: 1280 x 720 with the desktop's panel,
//     the title bar and borders of the window manager); a window opens no larger than that
//     room where its least size lets it (base/ui/screen_area.h), so it is shown there;
//   - a dialog narrower than its title needs in the title bar (base/ui/window_titles.h);
//   - a dialog whose lowest widget is a button with more room below it than the dialog's
//     margin (its layout's, or the left margin of a dialog placed by hand): an empty
//     strip below the last row of buttons;
//   - a picture that failed to load: a label marked so (base/ui/picture_label.h), or one
//     showing a crossed box (both diagonals across a plain ground) where a picture belongs;
//     a picture larger than the room inside its label's frame: its edges cut off.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "base/ui/drawing.h"  // kElidesProperty

class QWidget;

namespace zephra::ui {

// The smallest screen every window has to fit: a laptop's 1280 x 720 with the desktop's
// panel of 30 px along one edge, so 1280 x 690 of free room.
inline constexpr QRect kScreenRoom(0, 0, 1280, 690);
// The frame a window manager draws around a window, openbox's: a title bar of 20 px, a
// handle of 5 px below the window and borders of 1 px beside it.
inline constexpr QMargins kWindowFrame(1, 20, 1, 5);

// The client area that room leaves a window inside its frame (none around a frameless
// window): the most a dialog or main window may take, at its least size too.
QSize ScreenRoom(const QWidget& window);
// The client area of a window with a frame: 1278 x 665.
inline constexpr int kScreenClientWidth =
                         kScreenRoom.width() - kWindowFrame.left() - kWindowFrame.right(),
                     kScreenClientHeight =
                         kScreenRoom.height() - kWindowFrame.top() - kWindowFrame.bottom();

// The window (a dialog or main window) placed on that screen as the program places it
// there: no larger than the room inside its frame where its least size lets it, and
// moved into the free room. Other widgets stay as they are.
void PlaceOnTheScreen(QWidget& window);

// The property of a popup window that a screenshot shows inside its owner: it lies over
// its siblings as the popup would.
inline constexpr char kPopupProperty[] = "zephraPopup";

struct TLayoutViolation {
  std::string Widget;   // object path from the window ("FormMain/AdvPageControl1/...")
  std::string Problem;  // what is wrong, with the sizes
};

// Checks the window as it is shown now (show it and process the events first).
std::vector<TLayoutViolation> CheckLayout(QWidget& window);

}  // namespace zephra::ui
