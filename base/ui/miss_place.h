#pragma once

// The place of a translation miss on the widget side: the object name of the top-level
// window the user works in (the active modal dialog, else the active window, else the
// last visible top-level window), for misses noted outside an open TMissPlace.

namespace zephra::ui {

// Makes the active window's object name the place of translation misses.
void InstallWindowMissPlace();

}  // namespace zephra::ui
