#pragma once

// The search front ends' entries of the screenshot tool.

namespace zephra::ui {

class TScreenList;

void AddSearchScreens(TScreenList& list);

}  // namespace zephra::ui
