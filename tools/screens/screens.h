#pragma once

// The entries of the screenshot tool, one file and one library for each GUI area
// (tools/screens/<area>_screens.cpp, zephra_screens_<area>); zephra-screens adds them
// all in this order.

#include "tools/screens/screen_list.h"

namespace zephra::ui {

// The kit's own entries (controls, progress window, drawing, prompts).
void AddKitScreens(TScreenList& list);
// The program's windows: main window.
void AddAppScreens(TScreenList& list);
// The calculation dialogs.
void AddCalcScreens(TScreenList& list);
// The project editor and its dialogs. The editor with the sample project shows the
// sample positions of the tests (tests/support/sample_project_fixture.h).
void AddProjectScreens(TScreenList& list);
// The shell's dialogs: settings, product selection, history, data packages.
void AddShellDialogScreens(TScreenList& list);
// The search front ends: the pages, the expert search, the direct search and the cross
// reference.
void AddSearchScreens(TScreenList& list);

}  // namespace zephra::ui

namespace zephra::viewer {

// The fan view, its pages, the product information and the data-sheet previews.
void AddViewerScreens(ui::TScreenList& list);

}  // namespace zephra::viewer
