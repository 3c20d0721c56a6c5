#include "base/ui/tab_order.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <vector>

namespace zephra::ui {

namespace {

// A widget that takes the focus at all has its place in the chain: one that takes it by
// click only now (a tile of a group that is one stop) may take the Tab key later.
bool TakesFocus(const QWidget& widget) { return widget.focusPolicy() != Qt::NoFocus; }

// The child widgets of parent in reading order: a widget opens a new row when its top
// lies at or below the bottom of the shortest widget of the row so far.
std::vector<QWidget*> ReadingOrder(const QWidget& parent) {
  std::vector<QWidget*> children;
  for (QObject* child : parent.children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
      children.push_back(widget);
  std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
    return a->geometry().top() < b->geometry().top();
  });
  auto rowStart = children.begin();
  int rowBottom = INT_MAX;
  for (auto it = children.begin(); it != children.end(); ++it) {
    if ((*it)->geometry().top() >= rowBottom) {
      std::stable_sort(rowStart, it, [](const QWidget* a, const QWidget* b) {
        return a->geometry().left() < b->geometry().left();
      });
      rowStart = it;
      rowBottom = INT_MAX;
    }
    rowBottom = std::min(rowBottom, (*it)->geometry().bottom() + 1);
  }
  std::stable_sort(rowStart, children.end(), [](const QWidget* a, const QWidget* b) {
    return a->geometry().left() < b->geometry().left();
  });
  return children;
}

void CollectStops(const QWidget& parent, std::vector<QWidget*>& stops) {
  for (QWidget* child : ReadingOrder(parent)) {
    if (auto* scroll = qobject_cast<QScrollArea*>(child); scroll && scroll->widget()) {
      CollectStops(*scroll->widget(), stops);
    } else if (TakesFocus(*child) || child->focusProxy() != nullptr) {
      stops.push_back(child);
    } else {
      CollectStops(*child, stops);
    }
  }
}

}  // namespace

void SetReadingTabOrder(QWidget& root) {
  std::vector<QWidget*> stops;
  CollectStops(root, stops);
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace zephra::ui
