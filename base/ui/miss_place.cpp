/*
 * Supplies translation misses with the name of the window in use. The function itself is
 * registered, so the window is looked up at each call; without a window the name is empty.
 */
#include "base/ui/miss_place.h"

#include <QApplication>
#include <QWidget>
#include <string>

#include "base/i18n/translation_misses.h"

namespace zephra::ui {

namespace {

std::string ActiveWindowName() {
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr) window = QApplication::activeWindow();
  if (window == nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) window = w;
    }
  }
  return window ? window->window()->objectName().toStdString() : std::string();
}

}  // namespace

void InstallWindowMissPlace() { SetMissPlaceSource(&ActiveWindowName); }

}  // namespace zephra::ui
