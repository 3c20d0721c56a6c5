#pragma once

// The scroll bars of every window show their handle as a handle: a grey bar with a dark
// frame on the lighter track, darker while the mouse is over it and darkest while it is
// dragged. (The desktop's plain style draws the handle nearly white on a grey track: the
// track reads as the handle, so a list scrolled to its right end seems to stop half way
// and a click beside the "handle" lands on the real one.)

namespace zephra::ui {

// The application's style, its scroll bars drawing their handles as above. Called by the
// program, the GUI tests and the screenshot tool once a QApplication exists, before the
// first window.
void InstallScrollBarLook();

}  // namespace zephra::ui
