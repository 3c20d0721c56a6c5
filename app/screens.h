#pragma once

#include "base/ui/screen_list.h"

namespace zephra::ui {

// The program's windows: main window.
void AddAppScreens(TScreenList& list);

}  // namespace zephra::ui
