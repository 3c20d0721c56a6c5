// GUI kit library: shared widgets and helpers of the program's windows.
#include "base/ui/gui_kit.h"

namespace zephra::ui {

const char* guiKitName() { return "Zephra10 GUI kit"; }

}  // namespace zephra::ui
