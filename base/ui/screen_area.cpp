#include "base/ui/screen_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zephra::ui {

QRect MovedInside(QRect box, const QRect& area) {
  if (!area.isValid()) return box;
  box.moveLeft(std::max(area.left(), std::min(box.left(), area.right() + 1 - box.width())));
  box.moveTop(std::max(area.top(), std::min(box.top(), area.bottom() + 1 - box.height())));
  return box;
}

void KeepInsideScreen(QWidget& window) {
  const QWidget* owner =
      window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // with its frame (none known before the window was first shown)
  window.move(MovedInside(window.frameGeometry(), screen->availableGeometry()).topLeft());
}

}  // namespace zephra::ui
