#pragma once

// The application-wide input block flags. The program's input filter (the GUI kit's
// base/ui/input_filter.h) reads them; core objects check them before they open a
// dialog in the middle of a mouse action.

namespace zephra::ui {

// While set, the application drops keyboard input (key press and release, shortcut
// overrides and shortcuts) or mouse input (press, release, double click, move, wheel)
// before any widget sees it; painting and timers go on.
extern bool BlockKeyInput;
extern bool BlockMouseInput;

}  // namespace zephra::ui
