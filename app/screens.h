#pragma once

#include "base/ui/screen_list.h"

namespace zephra::ui {

// The program's windows: main window.
void AddAppScreens(TScreenList& list);
// The shell's dialogs: settings, product selection, history, data packages.
void AddShellDialogScreens(TScreenList& list);

}  // namespace zephra::ui
