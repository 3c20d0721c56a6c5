#pragma once

#include "app/core/view_tabs.h"

// The factory of the program's fan views (the fan-view library fills it in); empty
// while there is none, and the main window then opens no view tabs.
zephra::TFanViewFactory ProgramFanViewFactory();
