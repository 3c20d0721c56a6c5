#include "base/ui/command_gate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QTabBar>

#include "base/input_block.h"
#include "base/ui/figure_edit.h"

namespace zephra::ui {

namespace {

// A key with Ctrl, Alt or Meta that an enabled action of a shown window binds.
bool ProgramShortcut(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
  const QKeySequence typed(QKeyCombination(modifiers, static_cast<Qt::Key>(key.key())));
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->windowType() == Qt::Popup) continue;
    for (const QAction* action : window->findChildren<QAction*>())
      if (action->isEnabled() && action->shortcuts().contains(typed)) return true;
  }
  return false;
}

// The widgets whose click runs a command: buttons (a toolbar's, a tab's close button), the
// tabs and the menu bar.
bool CommandWidget(const QObject* widget) {
  return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
         qobject_cast<const QTabBar*>(widget) != nullptr ||
         qobject_cast<const QMenuBar*>(widget) != nullptr;
}

// The edit left as a click elsewhere leaves it, then given the focus back; an edit gone or
// hidden by the leaving (an item view's editor) gives it to the nearest enclosing widget that
// takes the focus. An edit of a window that is not active only hears that it was left.
void Leave(QLineEdit& edit) {
  if (!edit.hasFocus()) {
    QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&edit, &left);
    return;
  }
  const QPointer<QLineEdit> kept(&edit);
  const QPointer<QWidget> owner(edit.parentWidget());
  edit.clearFocus();
  if (kept && kept->isVisible() && kept->isEnabled()) {
    kept->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (QWidget* w = owner; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

class TCommandGate : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
        // While a line edit holds the focus, a program shortcut reaches neither the edit nor
        // the widgets around it (an editable combo box passes the override on to its edit):
        // its override left unaccepted, the shortcut runs before the edit's binding of the
        // key; and as a key (in a dialog over the main window, where no command takes it) it
        // edits nothing.
        return !BlockKeyInput && qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr &&
               ProgramShortcut(*static_cast<QKeyEvent*>(event));
      case QEvent::Shortcut: {
        // Escape gives up what was typed
        if (BlockKeyInput ||
            static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape))
          break;
        auto* widget = qobject_cast<QWidget*>(watched);
        return !Settle(widget != nullptr ? widget->window() : QApplication::activeWindow());
      }
      case QEvent::MouseButtonPress: {
        if (BlockMouseInput || !CommandWidget(watched) ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
          break;
        const QPointer<QObject> target(watched);
        if (Settle(static_cast<QWidget*>(watched)->window()) && target) break;
        event->accept();  // the press ends here, on a widget maybe gone with the leaving
        return true;
      }
      case QEvent::Close: {
        // a dialog's close gives up what was typed, as its Cancel does
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || !window->isVisible() ||
            qobject_cast<QDialog*>(window) != nullptr || Settle(window))
          break;
        event->ignore();
        return true;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Settles the figure of the window a command acts on; false stops the command. The
  // messages and questions of a settling (and the presses on them) pass through.
  bool Settle(QWidget* window) {
    if (window == nullptr || settling_) return true;
    const QScopedValueRollback<bool> settling(settling_, true);
    return SettleTypedFigure(*window);
  }

  bool settling_ = false;
};

}  // namespace

void InstallCommandGate() {
  static QObject* gate = nullptr;
  if (gate != nullptr || QCoreApplication::instance() == nullptr) return;
  gate = new TCommandGate(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(gate);
}

bool SettleTypedFigure(QWidget& window) {
  const bool dialog = qobject_cast<QDialog*>(&window) != nullptr;
  if (!dialog && FigureRefusalPending(window)) return false;
  auto* edit = qobject_cast<QLineEdit*>(window.focusWidget());
  if (edit == nullptr || !edit->isModified() || edit->isReadOnly() || !edit->isEnabled())
    return true;
  if (!CheckFigures(*edit)) return false;  // the rule's message is shown
  Leave(*edit);
  return dialog || !FigureRefusalPending(window);
}

}  // namespace zephra::ui
