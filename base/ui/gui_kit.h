#pragma once

namespace zephra::ui {

// Name of the GUI kit, shown in the about box.
const char* guiKitName();

}  // namespace zephra::ui
