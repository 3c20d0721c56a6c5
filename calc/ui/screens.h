#pragma once

#include "base/ui/screen_list.h"

namespace zephra::ui {

// The calculation dialogs.
void AddCalcScreens(TScreenList& list);

}  // namespace zephra::ui
