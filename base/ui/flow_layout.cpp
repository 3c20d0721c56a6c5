/*
 * Lays items out in rows that wrap at the available width. Arrange is the single place where rows
 * are formed: heightForWidth runs it without placing anything, and setGeometry runs it again to
 * move the items, so the promised height and the real rows agree. Items reporting isEmpty, such as
 * hidden widgets, take neither room nor gap.
 */
#include "base/ui/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace zephra::ui {

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) {}

// The layout owns its items, and the base class doesn't delete them. takeAt returns null once the
// list is empty, which ends the loop.
TFlowLayout::~TFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int TFlowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* TFlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const { return {}; }

bool TFlowLayout::hasHeightForWidth() const { return true; }

int TFlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

// As narrow as its widest item at its full size: the others move to further rows.
QSize TFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) size = size.expandedTo(item->sizeHint());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// All items in one row.
QSize TFlowLayout::sizeHint() const {
  int width = 0, height = 0, shown = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
    ++shown;
  }
  const QMargins m = contentsMargins();
  // Gaps lie only between shown items: three items have two. A negative spacing, Qt's sign for no
  // single value, counts as 0.
  return {width + std::max(0, shown - 1) * std::max(0, spacing()) + m.left() + m.right(),
          height + m.top() + m.bottom()};
}

void TFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = std::max(0, spacing());
  int x = area.x(), y = area.y(), rowHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint();
    // The first item of a row never wraps, so one wider than the area can't leave an empty row
    // above it. QRect::right() is x + width - 1, hence the + 1: in a width of 100, an item ending
    // exactly at 100 still fits.
    if (x > area.x() && x + size.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + gap;
      rowHeight = 0;
    }
    if (place) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + gap;
    rowHeight = std::max(rowHeight, size.height());
  }
  const QMargins m = contentsMargins();
  return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace zephra::ui
