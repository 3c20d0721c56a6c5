#pragma once

// Windows kept inside the free area of their screen (without task bars and panels).

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace zephra::ui {

// box moved into area; a box larger than the area keeps its top left corner inside it.
QRect MovedInside(QRect box, const QRect& area);

// Where a window goes in area (a screen's free room): its client area (the result) no
// larger than wanted and no smaller than least, with its frame (title bar and borders as
// the window manager draws them) inside area, centred there; a window whose least size
// does not fit starts at the area's top left corner.
QRect FittedIntoArea(QSize wanted, QSize least, const QMargins& frame, const QRect& area);

// A window's client area (client) kept where it is as far as area allows: no larger than
// the room area leaves inside the frame, no smaller than least, and moved so that its
// frame lies inside area (one whose least size does not fit keeps its frame's top left
// corner there).
QRect KeptInsideArea(const QRect& client, QSize least, const QMargins& frame, const QRect& area);

// A screen: the whole of it and its free room (without task bars and panels).
struct TScreenRoom {
  QRect Geometry;
  QRect Available;
};

// The screen a window placed at frame (its frame's rectangle) lies on: the one holding the
// frame's centre, else the one it overlaps most; null when it overlaps none.
const TScreenRoom* ScreenOfPlace(const QRect& frame, const std::vector<TScreenRoom>& screens);

// The free room of the screen a window placed at frame lies on (ScreenOfPlace); fallback
// when it lies on none.
QRect RoomOfPlace(const QRect& frame, const std::vector<TScreenRoom>& screens,
                  const QRect& fallback);

// Where a window with an owner opens that has a place already (client: its client area,
// given by the program before it shows): there when its frame lies on its owner's screen
// (ownerScreen), kept inside that screen's free room (KeptInsideArea); none when it lies
// on another screen or on none: then it opens centred over its owner, on its owner's screen.
std::optional<QRect> PlaceOnOwnersScreen(const QRect& client, QSize least, const QMargins& frame,
                                         const TScreenRoom& ownerScreen,
                                         const std::vector<TScreenRoom>& screens);

// Whether the window manager has framed the shown window (a frameless one needs no frame).
bool Framed(const QWidget& window);
// Runs then once the window manager has framed window: looked for every 50 ms, for two
// seconds at most (then never).
void WhenFramed(QWidget& window, std::function<void()> then);

// The frame a window manager puts around a top-level window: the one it has drawn, or
// before that a title bar and thin borders; none around a frameless window.
QMargins WindowFrame(const QWidget& window);

// A top-level window about to show, with its frame, kept inside the free area of its
// screen: made no larger than that room (not below its least size) and moved inside it,
// a kept geometry that lies off every screen brought back onto its owner's. A window
// placed (by the program or the user) keeps the screen it was placed on (RoomOfPlace);
// one not placed yet goes on its owner's screen, if it has an owner.
void KeepInsideScreen(QWidget& window);
// The same in a given free room (area).
void KeepInsideArea(QWidget& window, const QRect& area);

// Installs, once, the filter that keeps every window of the program inside its screen
// (KeepInsideScreen) each time it is shown, and again when the program makes it larger while
// shown: dialogs, message boxes and other windows. A window with an owner (a dialog over the
// main window) opens on its owner's screen, each time it is shown: centred over its owner
// (where Qt centres a dialog), also one kept between openings (the DaraVave wizard) wherever
// it was left; one the program places before it shows stays there while that lies on its
// owner's screen (PlaceOnOwnersScreen). Returns the filter; deleting it removes it.
QObject* KeepWindowsInsideTheirScreens();

}  // namespace zephra::ui
