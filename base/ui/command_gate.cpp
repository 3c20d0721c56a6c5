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
#include <QWindow>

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

// The marker of a dialog's button that gives up the dialog with what was typed in it.
constexpr const char* kGivesUpTyping = "zephraGivesUpTyping";

// A press on the widget runs something: the widget or one it passes the press on to clicks
// (a button, the menu bar), takes the focus by a click (and so leaves the edit: a list, a
// box, an edit, a panel that switches a page) or shows the pointing hand of a clickable
// label or tile; the widget under the mouse also when the keyboard alone gives it the focus
// (a tab bar, a tool button). A label, a frame or a window's background is passive.
bool RunsByPress(const QWidget& target) {
  if (target.cursor().shape() == Qt::PointingHandCursor) return true;
  for (const QWidget* w = &target; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    if (!w->isEnabled()) continue;  // a disabled widget passes the press on
    if (qobject_cast<const QAbstractButton*>(w) != nullptr ||
        qobject_cast<const QMenuBar*>(w) != nullptr || (w->focusPolicy() & Qt::ClickFocus) ||
        (w == &target && w->focusPolicy() != Qt::NoFocus))
      return true;
  }
  return false;
}

// A press on the target settles the figure typed in its window: it runs something, and it is
// neither in the edit being typed in nor on a dialog's button that gives up what was typed.
bool SettlesByPress(const QWidget& target) {
  const QWidget* focus = target.window()->focusWidget();
  if (focus != nullptr && (focus == &target || focus->isAncestorOf(&target))) return false;
  if (qobject_cast<const QDialog*>(target.window()) != nullptr)
    for (const QWidget* w = &target; w != nullptr && !w->isWindow(); w = w->parentWidget())
      if (GivesUpTyping(*w)) return false;
  return RunsByPress(target);
}

// The dialog property telling that its rejection gives up what was typed in it.
constexpr const char* kGivesUpBound = "zephraGivesUpTypingBound";

// A button of the dialog is its Cancel: it gives up what was typed.
bool GivesUpTypingIn(const QWidget& dialog) {
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (GivesUpTyping(*button)) return true;
  return false;
}

// A dialog whose figures nothing gives up: no button of it is its Cancel, and it holds an edit
// with a figure rule.
bool KeepsTypedFigures(const QWidget& dialog) {
  return !GivesUpTypingIn(dialog) && !dialog.findChildren<TFigureGuard*>().isEmpty();
}

// The line edit typed in while the widget holds the focus: the widget itself, or an edit that
// hands the focus to it (an editable combo box's).
QLineEdit* TypedEdit(QWidget* focus) {
  if (focus == nullptr) return nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) return edit;
  for (QLineEdit* edit : focus->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
    if (edit->focusProxy() == focus) return edit;
  return nullptr;
}

// The widget a press at the point of the window goes to.
QWidget* PressTarget(const QWindow& window, const QPointF& at) {
  if (QWidget* grabber = QWidget::mouseGrabber()) return grabber;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != &window) continue;
    QWidget* child = top->childAt(at.toPoint());
    return child != nullptr ? child : top;
  }
  return nullptr;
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
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        if (BlockMouseInput) break;
        // A press reaches its window before Qt gives the focus to the widget under it and
        // the widget acts on it: the figure is settled there, while its edit still holds the
        // focus. A press sent to a widget straight is settled on the widget.
        QWidget* target = nullptr;
        if (const auto* window = qobject_cast<QWindow*>(watched))
          target = PressTarget(*window, static_cast<QMouseEvent*>(event)->position());
        else if (watched->isWidgetType())
          target = static_cast<QWidget*>(watched);
        if (target == nullptr || !SettlesByPress(*target)) break;
        const QPointer<QWidget> kept(target);
        if (Settle(target->window()) && kept) break;
        // the press ends here, on a widget maybe gone with the leaving, and so does the
        // click it began: its release runs nothing either
        swallowRelease_ = QGuiApplication::mouseButtons() != Qt::NoButton;
        event->accept();
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (!swallowRelease_) break;
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) swallowRelease_ = false;
        event->accept();
        return true;
      case QEvent::Close: {
        // a dialog's close gives up what was typed, as its Cancel does; a dialog without one
        // (an editor of its own) keeps a figure typed in it as a window does
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || !window->isVisible() ||
            (qobject_cast<QDialog*>(window) != nullptr && !KeepsTypedFigures(*window)) ||
            Settle(window))
          break;
        event->ignore();
        return true;
      }
      case QEvent::Show: {
        // a dialog given up (its Cancel, Escape, its close: each rejects it) gives up a
        // refused figure typed in it: shown again, it holds the figure taken before, whatever
        // reads it. Bound to the rejection, not to the hiding: a dialog hides again in its
        // destructor, when what its edits would tell of a changed text is gone.
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr || !dialog->isWindow() || dialog->property(kGivesUpBound).toBool())
          break;
        dialog->setProperty(kGivesUpBound, true);
        connect(dialog, &QDialog::rejected, dialog, [dialog] {
          if (GivesUpTypingIn(*dialog)) GiveUpTypedFigures(*dialog);
        });
        break;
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
  // The release of a press the gate ended is ended as well.
  bool swallowRelease_ = false;
};

}  // namespace

void InstallCommandGate() {
  static QObject* gate = nullptr;
  if (gate != nullptr || QCoreApplication::instance() == nullptr) return;
  gate = new TCommandGate(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(gate);
}

void MarkGivingUpTyping(QAbstractButton& button) { button.setProperty(kGivesUpTyping, true); }

bool GivesUpTyping(const QWidget& widget) { return widget.property(kGivesUpTyping).toBool(); }

bool SettleTypedFigure(QWidget& window) {
  const bool dialog = qobject_cast<QDialog*>(&window) != nullptr;
  if (!dialog && FigureRefusalPending(window)) return false;
  QLineEdit* edit = TypedEdit(window.focusWidget());
  if (edit == nullptr || !edit->isModified() || edit->isReadOnly() || !edit->isEnabled())
    return true;
  if (!CheckFigures(*edit)) return false;  // the rule's message is shown
  Leave(*edit);
  return dialog || !FigureRefusalPending(window);
}

}  // namespace zephra::ui
