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
  const QRect area = screen->availableGeometry();
  // the frame around the client area (none known before the window was first shown)
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  const QSize room = area.size().shrunkBy(margins);
  const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
  const QSize size = window.size().boundedTo(room).expandedTo(least);
  if (size != window.size()) window.resize(size);
  const QRect inside = MovedInside(window.frameGeometry(), area);
  window.move(inside.topLeft());
}

}  // namespace zephra::ui
