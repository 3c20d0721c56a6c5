#include "tools/screens/gate_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "tools/screens/language_check.h"
#include "tools/screens/layout_check.h"

namespace zephra::ui {

namespace {

// Counts the presses and releases that reach a widget.
class TPressSeen : public QObject {
 public:
  using QObject::QObject;
  bool Seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick)
      Seen = true;
    return QObject::eventFilter(watched, event);
  }
};

// The first edit of the window that takes typed figures by a rule and can be typed in.
QLineEdit* FigureEdit(QWidget& window) {
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (edit->isVisibleTo(&window) && edit->isEnabled() && !edit->isReadOnly() &&
        !edit->findChildren<TFigureGuard*>(Qt::FindDirectChildrenOnly).isEmpty())
      return edit;
  return nullptr;
}

// The widget the mouse works and where in it a press goes (for a list or table: its
// viewport); none for any other widget.
std::optional<QPoint> PressPoint(QWidget& widget, QWidget*& receiver) {
  receiver = &widget;
  if (auto* bar = qobject_cast<QTabBar*>(&widget)) {
    if (bar->count() == 0) return std::nullopt;
    return bar->tabRect(bar->count() - 1).center();
  }
  if (auto* menus = qobject_cast<QMenuBar*>(&widget)) {
    if (menus->actions().isEmpty()) return std::nullopt;
    return menus->actionGeometry(menus->actions().front()).center();
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
    receiver = view->viewport();
    return receiver->rect().center();
  }
  const bool pointing =
      widget.testAttribute(Qt::WA_SetCursor) && widget.cursor().shape() == Qt::PointingHandCursor;
  if (qobject_cast<QAbstractButton*>(&widget) != nullptr ||
      qobject_cast<QComboBox*>(&widget) != nullptr || pointing)
    return widget.rect().center();
  return std::nullopt;
}

// The label that names the edit (or the box holding it) in the window.
QString LabelOf(const QWidget& field, const QWidget& window) {
  const QRect at(field.mapTo(&window, QPoint()), field.size());
  const QLabel* left = nullptr;
  const QLabel* above = nullptr;
  int leftGap = 0, aboveGap = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->text().trimmed().isEmpty()) continue;
    if (label->buddy() == &field) return label->text();
    const QRect l(label->mapTo(&window, QPoint()), label->size());
    const bool row = std::abs(l.center().y() - at.center().y()) <= at.height() / 2;
    if (row && l.right() <= at.left() + 2 && (!left || at.left() - l.right() < leftGap)) {
      left = label;
      leftGap = at.left() - l.right();
    }
    const bool column = l.left() < at.right() && l.right() > at.left();
    if (column && l.bottom() <= at.top() + 2 && (!above || at.top() - l.bottom() < aboveGap)) {
      above = label;
      aboveGap = at.top() - l.bottom();
    }
  }
  return left ? left->text() : above ? above->text() : QString();
}

// The words of a name without the colon after them.
QString NameWords(QString text) {
  text = text.trimmed();
  if (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

}  // namespace

bool TRefusalName::Agree() const {
  return NameWords(QString::fromStdString(Label)) == NameWords(QString::fromStdString(Field));
}

std::vector<TRefusalName> RefusalNames(QWidget& window,
                                       const std::function<std::vector<std::string>()>& messages) {
  std::vector<TRefusalName> found;
  window.activateWindow();
  QApplication::processEvents();
  std::vector<QPointer<QLineEdit>> edits;
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) edits.emplace_back(edit);
  for (const QPointer<QLineEdit>& edit : edits) {
    // what a refusal before rebuilt is gone
    if (!edit || !edit->isVisibleTo(&window) || !edit->isEnabled() || edit->isReadOnly()) continue;
    auto* guard = edit->findChild<TFigureGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (guard == nullptr) continue;
    // an editable box is named as the box
    QWidget* field = edit;
    if (auto* box = qobject_cast<QComboBox*>(edit->parentWidget())) field = box;
    const QString before = edit->text();
    const std::size_t shown = messages().size();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    guard->Check();
    QApplication::processEvents();
    if (!edit) continue;
    const std::vector<std::string> now = messages();
    std::string name;
    if (now.size() > shown) {
      name = now.back();
      if (const std::size_t typed = name.find("abc"); typed != std::string::npos)
        name = NameWords(QString::fromStdString(name.substr(0, typed))).toStdString();
    }
    found.push_back({ObjectPath(*edit, window).toStdString(),
                     NameWords(LabelOf(*field, window)).toStdString(), name});
    edit->setText(before);
    edit->setModified(false);
  }
  return found;
}

std::vector<TLayoutViolation> CheckCommandGate(QWidget& window,
                                               const std::function<std::size_t()>& shown,
                                               int* pressed) {
  std::vector<TLayoutViolation> found;
  if (pressed != nullptr) *pressed = 0;
  QLineEdit* edit = FigureEdit(window);
  if (edit == nullptr || window.windowHandle() == nullptr) return found;
  window.activateWindow();
  QApplication::processEvents();
  const QString before = edit->text();
  // a window a press opens is closed at once (and reported)
  std::vector<std::string> opened;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
      if (w == nullptr || w == &window) continue;
      opened.push_back(ObjectPath(*w, *w).toStdString());
      w->close();
    }
  });
  closer.start(10);
  std::vector<QPointer<QWidget>> widgets;
  for (QWidget* w : window.findChildren<QWidget*>()) widgets.emplace_back(w);
  // the edit with what holds it (an editable combo box): typed in, not pressed
  QWidget* const typed = edit->focusProxy() != nullptr ? edit->focusProxy() : edit;
  for (const QPointer<QWidget>& widget : widgets) {
    if (!widget || !widget->isVisibleTo(&window) || !widget->isEnabled() || widget == typed ||
        typed->isAncestorOf(widget) || GivesUpTyping(*widget))
      continue;
    QWidget* receiver = nullptr;
    if (!PressPoint(*widget, receiver)) continue;
    const std::string path = ObjectPath(*widget, window).toStdString();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    // where the widget lies once typed in: what the typing shows or hides (a notice that the
    // list is out of date) may move it
    QApplication::processEvents();
    if (!widget || !widget->isVisibleTo(&window) || !widget->isEnabled())
      continue;  // what the typing disabled or hid takes no press
    const std::optional<QPoint> point = PressPoint(*widget, receiver);
    if (!point) continue;
    const QPoint at = receiver->mapTo(&window, *point);
    const QWidget* hit = window.childAt(at);
    if (hit == nullptr || (hit != receiver && !receiver->isAncestorOf(hit))) continue;
    const std::size_t messages = shown();
    TPressSeen seen;
    receiver->installEventFilter(&seen);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    if (pressed != nullptr) ++*pressed;
    if (widget) receiver->removeEventFilter(&seen);
    if (seen.Seen) found.push_back({path, "the press reached it past a refused figure"});
    if (shown() == messages) found.push_back({path, "pressed without the figure's refusal"});
    for (const std::string& w : opened) found.push_back({path, "the press opened " + w});
    opened.clear();
    if (!window.isVisible()) {
      found.push_back({path, "the press closed the window"});
      break;
    }
  }
  // the figure from before, as the window was shown
  edit->setText(before);
  edit->setModified(false);
  return found;
}

}  // namespace zephra::ui
