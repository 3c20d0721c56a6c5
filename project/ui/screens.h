#pragma once

#include "base/ui/screen_list.h"

namespace zephra::ui {

// The project editor and its dialogs. The editor with the sample project needs the
// sample positions of the tests (tests/project/sample_project_fixture.cpp) linked in.
void AddProjectScreens(TScreenList& list);

}  // namespace zephra::ui
