#include "base/ui/screen_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>

namespace zephra::ui {

namespace {

// wanted, no larger than room and no smaller than least
QSize CappedSize(QSize wanted, QSize least, QSize room) {
  return {std::max(least.width(), std::min(wanted.width(), room.width())),
          std::max(least.height(), std::min(wanted.height(), room.height()))};
}

QSize RoomInside(const QRect& area, const QMargins& frame) {
  return {area.width() - frame.left() - frame.right(),
          area.height() - frame.top() - frame.bottom()};
}

// The window a window belongs to (the one holding its parent); null for a window of its own.
const QWidget* Owner(const QWidget& window) {
  return window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
}

// The screen of a window's owner (its own screen without an owner), else the primary one.
const QScreen* OwnerScreen(const QWidget& window) {
  const QWidget* owner = Owner(window);
  const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The free room of the screen of a window's owner (its own screen without an owner); an
// invalid rectangle when there is no screen.
QRect OwnerScreenArea(const QWidget& window) {
  const QScreen* screen = OwnerScreen(window);
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The program's screens now.
std::vector<TScreenRoom> Screens() {
  std::vector<TScreenRoom> screens;
  for (const QScreen* screen : QGuiApplication::screens())
    screens.push_back({screen->geometry(), screen->availableGeometry()});
  return screens;
}

// The rectangle of window with its frame.
QRect FrameOf(const QWidget& window) { return window.geometry().marginsAdded(WindowFrame(window)); }

// The free room of the screen the place of window lies on (RoomOfPlace); its owner's
// when it lies on none.
QRect PlaceScreenArea(const QWidget& window) {
  return RoomOfPlace(FrameOf(window), Screens(), OwnerScreenArea(window));
}

// The free room of the screen a window shows on: a window placed keeps the screen it was
// placed on; one that Qt is to place goes on its owner's.
QRect ScreenArea(const QWidget& window) {
  return window.testAttribute(Qt::WA_Moved) ? PlaceScreenArea(window) : OwnerScreenArea(window);
}

// The least size of window.
QSize LeastSize(const QWidget& window) {
  return window.minimumSizeHint().expandedTo(window.minimumSize());
}

// The client area of window kept inside area (KeptInsideArea with the window's frame and
// least size).
QRect KeptInside(const QWidget& window, const QRect& area) {
  return KeptInsideArea(window.geometry(), LeastSize(window), WindowFrame(window), area);
}

// The window the filter keeps inside its screen: a top-level window or dialog; null for
// anything else.
QWidget* KeptWindow(QObject* watched) {
  auto* window = qobject_cast<QWidget*>(watched);
  return window != nullptr && window->isWindow() &&
                 (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog)
             ? window
             : nullptr;
}

class TScreenKeeper : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // a window shown again by the window manager (restored from an icon) stays where the
    // user left it
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      if (QWidget* window = KeptWindow(watched)) {
        // the window is visible from here on: the size given it below is no growth
        const QScopedValueRollback<bool> keeping(keeping_, true);
        const std::optional<QRect> place =
            window->testAttribute(Qt::WA_Moved) ? PlaceKept(*window) : std::nullopt;
        if (place) {
          if (*place != window->geometry()) window->setGeometry(*place);
        } else {
          // A window the program has not placed (or placed off its owner's screen) is placed
          // by Qt in its own show event, after this filter (a dialog centred over its owner):
          // a place given now would be taken as the program's and the centring left out. Its
          // size is capped now, so that it is centred as large as it will be, and it is kept
          // inside its screen once placed.
          window->setAttribute(Qt::WA_Moved, false);
          window->resize(KeptInside(*window, ScreenArea(*window)).size());
          QTimer::singleShot(0, window, [window] { KeepInsideScreen(*window); });
        }
        if (!Framed(*window)) AgainWhenFramed(*window);
      }
    } else if (event->type() == QEvent::Resize && !event->spontaneous() && !keeping_) {
      // A shown window the program makes larger (a file loaded into it, its layout grown by
      // the new content) is kept inside its screen again: it grows to the right and down
      // from where it was placed, past the screen's edge. A size the user or the window
      // manager gives it comes as a spontaneous event and stays; one given while the window
      // is being shown (not yet mapped: another filter's, before Qt has centred it) is kept
      // inside with the show.
      QWidget* window = KeptWindow(watched);
      if (window != nullptr && window->isVisible() && window->testAttribute(Qt::WA_Mapped)) {
        const QScopedValueRollback<bool> keeping(keeping_, true);
        KeepInsideScreen(*window);
      }
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
      // A window with an owner kept between its openings (the DaraVave wizard) opens centred
      // over its owner the next time, as one made anew: the place it had (the one this filter
      // or the user gave it) was for this opening; its owner may stand on another screen by
      // then.
      QWidget* window = KeptWindow(watched);
      if (window != nullptr && Owner(*window) != nullptr) window->setAttribute(Qt::WA_Moved, false);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // The window manager frames a window some time after it is shown, its frame perhaps
  // larger than the one guessed: the window is kept inside its screen once more with the
  // real frame.
  static void AgainWhenFramed(QWidget& window) {
    WhenFramed(window, [&window] { KeepInsideScreen(window); });
  }

  // Where a window placed before it shows opens: without an owner on the screen it was
  // placed on, with one only on its owner's screen (PlaceOnOwnersScreen); inside that
  // screen's free room. None: it is to open over its owner.
  static std::optional<QRect> PlaceKept(const QWidget& window) {
    const QScreen* owners = OwnerScreen(window);
    if (Owner(window) == nullptr || owners == nullptr)
      return KeptInside(window, PlaceScreenArea(window));
    return PlaceOnOwnersScreen(window.geometry(), LeastSize(window), WindowFrame(window),
                               {owners->geometry(), owners->availableGeometry()}, Screens());
  }

  // set while the filter gives a window its size or place itself
  bool keeping_ = false;
};

}  // namespace

QRect MovedInside(QRect box, const QRect& area) {
  if (!area.isValid()) return box;
  box.moveLeft(std::max(area.left(), std::min(box.left(), area.right() + 1 - box.width())));
  box.moveTop(std::max(area.top(), std::min(box.top(), area.bottom() + 1 - box.height())));
  return box;
}

QRect FittedIntoArea(QSize wanted, QSize least, const QMargins& frame, const QRect& area) {
  const QSize room = RoomInside(area, frame);
  const QSize size = CappedSize(wanted, least, room);
  return {QPoint(area.left() + frame.left() + std::max(0, (room.width() - size.width()) / 2),
                 area.top() + frame.top() + std::max(0, (room.height() - size.height()) / 2)),
          size};
}

QRect KeptInsideArea(const QRect& client, QSize least, const QMargins& frame, const QRect& area) {
  if (!area.isValid()) return client;
  const QRect kept(client.topLeft(), CappedSize(client.size(), least, RoomInside(area, frame)));
  return MovedInside(kept.marginsAdded(frame), area).marginsRemoved(frame);
}

const TScreenRoom* ScreenOfPlace(const QRect& frame, const std::vector<TScreenRoom>& screens) {
  const TScreenRoom* best = nullptr;
  long long bestOverlap = 0;
  for (const TScreenRoom& screen : screens) {
    if (screen.Geometry.contains(frame.center())) return &screen;
    const QRect overlap = screen.Geometry.intersected(frame);
    const long long area = overlap.isEmpty() ? 0 : 1LL * overlap.width() * overlap.height();
    if (area > bestOverlap) best = &screen, bestOverlap = area;
  }
  return best;
}

QRect RoomOfPlace(const QRect& frame, const std::vector<TScreenRoom>& screens,
                  const QRect& fallback) {
  const TScreenRoom* screen = ScreenOfPlace(frame, screens);
  return screen != nullptr ? screen->Available : fallback;
}

std::optional<QRect> PlaceOnOwnersScreen(const QRect& client, QSize least, const QMargins& frame,
                                         const TScreenRoom& ownerScreen,
                                         const std::vector<TScreenRoom>& screens) {
  const TScreenRoom* screen = ScreenOfPlace(client.marginsAdded(frame), screens);
  if (screen == nullptr || screen->Geometry != ownerScreen.Geometry) return std::nullopt;
  return KeptInsideArea(client, least, frame, ownerScreen.Available);
}

bool Framed(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return window.windowFlags().testFlag(Qt::FramelessWindowHint) ||
         (window.isVisible() && handle != nullptr && !handle->frameMargins().isNull());
}

void WhenFramed(QWidget& window, std::function<void()> then) {
  auto* poll = new QTimer(&window);
  poll->setInterval(50);
  QObject::connect(poll, &QTimer::timeout, &window,
                   [&window, poll, then = std::move(then), polls = 0]() mutable {
                     const bool framed = Framed(window);
                     if (!framed && ++polls < 40) return;
                     poll->stop();
                     poll->deleteLater();
                     if (framed) then();
                   });
  poll->start();
}

QMargins WindowFrame(const QWidget& window) {
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
  if (Framed(window)) return window.windowHandle()->frameMargins();
  return {4, 32, 4, 4};
}

void KeepInsideScreen(QWidget& window) { KeepInsideArea(window, ScreenArea(window)); }

void KeepInsideArea(QWidget& window, const QRect& area) {
  const QRect kept = KeptInside(window, area);
  // placed by its client area: before the window manager has framed a window, a place
  // asked for its frame would be taken for its client area
  if (kept != window.geometry()) window.setGeometry(kept);
}

QObject* KeepWindowsInsideTheirScreens() {
  static QPointer<QObject> filter;
  if (filter != nullptr || QCoreApplication::instance() == nullptr) return filter;
  filter = new TScreenKeeper(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
  return filter;
}

}  // namespace zephra::ui
