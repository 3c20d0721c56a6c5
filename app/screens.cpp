// The program's windows in the screenshot tool.
#include "app/screens.h"

#include <QWidget>

#include "app/zephra_main.h"

namespace zephra::ui {

void AddAppScreens(TScreenList& list) {
  list.Add("main-window-empty", "main window after start, nothing loaded",
           [](TScreenContext&) -> std::unique_ptr<QWidget> { return std::make_unique<TFormMain>(); });
}

}  // namespace zephra::ui
