/*
 * Blocks keyboard and mouse input application-wide through two global flags, and holds helpers for
 * repainting and screen scale. A scope object raises the flags it was asked for and lowers the
 * same ones at its end; one event filter on the application reads them at each event, so it stays
 * installed while nothing is blocked.
 */
#include "base/ui/input_filter.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "base/globals.h"

namespace zephra::ui {

namespace {

class TInputFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
        // True swallows the event before its receiver sees it; false lets it pass.
        return BlockKeyInput;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        return BlockMouseInput;
      default:
        return QObject::eventFilter(watched, event);
    }
  }
};

}  // namespace

void InstallInputFilter() {
  static QObject* filter = nullptr;
  // Without an application nothing is remembered, so a later call can still install the filter.
  if (filter || !QCoreApplication::instance()) return;
  filter = new TInputFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

TBlockInputScope::TBlockInputScope(bool keys, bool mouse) : keys_(keys), mouse_(mouse) {
  InstallInputFilter();
  if (keys_) BlockKeyInput = true;
  if (mouse_) BlockMouseInput = true;
}

TBlockInputScope::~TBlockInputScope() {
  if (keys_) BlockKeyInput = false;
  if (mouse_) BlockMouseInput = false;
}

void LockRedraw(QWidget* widget, bool lock) {
  if (!widget) return;
  if (lock) {
    widget->setUpdatesEnabled(false);
    return;
  }
  widget->setUpdatesEnabled(true);
  widget->update();
  // findChildren descends through all levels, so nested widgets are repainted too.
  for (QWidget* child : widget->findChildren<QWidget*>()) child->update();
}

int FindScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 100;
  // Rounds because the product can fall just short: 1.15 * 100 would truncate to 114.
  return static_cast<int>(std::lround(screen->devicePixelRatio() * 100));
}

void ReadScreenScale() {
  TGlobals& g = Globals();
  g.ScreenScale = FindScreenScale();
  g.PrintScale = g.ScreenScale;
  g.UsePrintScale = false;
}

}  // namespace zephra::ui
