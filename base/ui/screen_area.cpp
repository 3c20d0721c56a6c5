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

QRect FittedIntoArea(QSize wanted, QSize least, const QMargins& frame, const QRect& area) {
  const int roomWide = area.width() - frame.left() - frame.right();
  const int roomHigh = area.height() - frame.top() - frame.bottom();
  const QSize size(std::max(least.width(), std::min(wanted.width(), roomWide)),
                   std::max(least.height(), std::min(wanted.height(), roomHigh)));
  return {QPoint(area.left() + frame.left() + std::max(0, (roomWide - size.width()) / 2),
                 area.top() + frame.top() + std::max(0, (roomHigh - size.height()) / 2)),
          size};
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
