#pragma once

#include "app/core/view_tabs.h"

namespace zephra {
class IPrompts;
}

// The factory of the program's fan views (TFormViewer of the fan-view library), with
// the program's prompts.
zephra::TFanViewFactory ProgramFanViewFactory(zephra::IPrompts& prompts);
