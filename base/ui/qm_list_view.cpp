/*
 * Shows a flat list whose rows are painted whole by DrawListItem instead of cell by cell through
 * the delegate, which only supplies the row height. Font colour, state index and check mark are
 * stored in the tree items, so they travel with a row when it is sorted; the colour set, the check
 * box switch and the sort order belong to the view. A header click leads to SortByColumn, a press
 * on a check box to mousePressEvent, which stores the new mark and emits a signal. BeginUpdate and
 * EndUpdate have to come in pairs, or painting stays off.
 */
#include "base/ui/qm_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "base/text/list_compare.h"
#include "base/ui/drawing.h"

namespace zephra::ui {

namespace {

// Kept above Qt::UserRole, away from Qt's own roles. The first three are stored in column 0 of an
// item, the sort type in the columns of the header item.
constexpr int kFontColorRole = Qt::UserRole + 1;
constexpr int kStateIndexRole = Qt::UserRole + 2;
constexpr int kCheckedRole = Qt::UserRole + 3;
constexpr int kSortTypeRole = Qt::UserRole + 4;
constexpr int kCheckboxSize = 14;

// Rows as high as the view's ItemHeight.
class TRowHeightDelegate : public QStyledItemDelegate {
 public:
  explicit TRowHeightDelegate(TQmListView* view) : QStyledItemDelegate(view), view_(view) {}
  // Only the height is replaced; the width stays the natural one, which columns sized to their
  // contents rely on.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (view_->ItemHeight() > 0) size.setHeight(view_->ItemHeight());
    return size;
  }

 private:
  TQmListView* view_;
};

}  // namespace

TQmListView::TQmListView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  // Lets the view measure one row and use its height for all, which fits because the delegate
  // gives the same height to each.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setItemDelegate(new TRowHeightDelegate(this));
  setColumnCount(0);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  // The palette is read once here, so the row colours do not follow a later palette change; the
  // setters replace them.
  const QPalette p = palette();
  colors_.Even = colors_.Odd = Rgb(p.color(QPalette::Base));
  colors_.Selection = Rgb(p.color(QPalette::Highlight));
  colors_.SelectionText = Rgb(p.color(QPalette::HighlightedText));
  colors_.CheckedText = Rgb(p.color(QPalette::Text));
  connect(header(), &QHeaderView::sectionClicked, this, &TQmListView::SortByColumn);
}

TColor TQmListView::Rgb(const QColor& c) { return RgbFromColor(c); }

// Null for a row outside the list, so callers have to test the result before using it.
QTreeWidgetItem* TQmListView::Item(int row) const {
  return row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
}

void TQmListView::BeginUpdate() {
  update_.Begin();
  viewport()->setUpdatesEnabled(false);
  header()->setUpdatesEnabled(false);
}

// An inner bracket returns early with painting still off; the closing of the outermost one turns
// it on and repaints list and header.
void TQmListView::EndUpdate() {
  if (!update_.End()) return;
  viewport()->setUpdatesEnabled(true);
  header()->setUpdatesEnabled(true);
  viewport()->update();
  header()->viewport()->update();
}

void TQmListView::SetItemFontColor(int row, const QColor& color) {
  if (QTreeWidgetItem* item = Item(row)) {
    item->setData(0, kFontColorRole, color);
    viewport()->update();
  }
}

QColor TQmListView::GetItemFontColor(int row) const {
  const QTreeWidgetItem* item = Item(row);
  const QVariant v = item ? item->data(0, kFontColorRole) : QVariant();
  return v.isValid() ? v.value<QColor>() : palette().color(QPalette::Text);
}

// The returned index is what SetItemStateIndex takes. Indexes count from 0 in the order of adding.
int TQmListView::AddItemStateColor(const QColor& color) {
  colors_.StateColors.push_back(Rgb(color));
  return static_cast<int>(colors_.StateColors.size()) - 1;
}

void TQmListView::SetItemStateColor(int index, const QColor& color) {
  if (index >= 0 && index < static_cast<int>(colors_.StateColors.size()))
    colors_.StateColors[index] = Rgb(color);
}

// The items keep their state indexes, so colours added afterwards apply to them again by position.
void TQmListView::ClearItemStateColors() { colors_.StateColors.clear(); }

QColor TQmListView::GetItemStateColor(int index) const {
  if (index < 0 || index >= static_cast<int>(colors_.StateColors.size())) return {};
  return ColorFromRgb(colors_.StateColors[index]);
}

void TQmListView::SetItemStateIndex(int row, int stateIndex) {
  if (QTreeWidgetItem* item = Item(row)) item->setData(0, kStateIndexRole, stateIndex);
}

// An item that was never given an index has no data under the role and counts as -1; a plain
// toInt() would turn that into 0, the first state colour.
int TQmListView::ItemStateIndex(int row) const {
  const QTreeWidgetItem* item = Item(row);
  const QVariant v = item ? item->data(0, kStateIndexRole) : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

void TQmListView::SetCheckboxes(bool on) {
  checkboxes_ = on;
  viewport()->update();
}

void TQmListView::SetItemChecked(int row, bool checked) {
  if (QTreeWidgetItem* item = Item(row)) item->setData(0, kCheckedRole, checked);
}

bool TQmListView::ItemChecked(int row) const {
  const QTreeWidgetItem* item = Item(row);
  return item && item->data(0, kCheckedRole).toBool();
}

// The view keeps the row heights it has measured, so a new height needs a fresh layout and not
// just a repaint.
void TQmListView::SetItemHeight(int height) {
  if (height > 0) {
    itemHeight_ = height;
    scheduleDelayedItemsLayout();
  }
  viewport()->update();
}

void TQmListView::SetVaAlignment(TVAlignment alignment) {
  vAlignment_ = alignment;
  viewport()->update();
}

int TQmListView::GetIndexAtPoint(int x, int y) const {
  const QModelIndex index = indexAt(QPoint(x, y));
  return index.isValid() ? index.row() : -1;
}

// Has to combine the same inputs as DrawListItem, or the colours reported here differ from those
// drawn. A stored check mark counts only while check boxes are switched on.
TRowColors TQmListView::RowColorsOf(int row) const {
  const QTreeWidgetItem* item = Item(row);
  const bool selected = item && item->isSelected();
  return RowColors(colors_, row, selected, checkboxes_ && ItemChecked(row), ItemStateIndex(row),
                   Rgb(GetItemFontColor(row)));
}

// A column without a stored type gives 0, as an empty QVariant converts to that.
int TQmListView::ColumnSortType(int column) const {
  return headerItem()->data(column, kSortTypeRole).toInt();
}

void TQmListView::SetColumnSortType(int column, int sortType) {
  headerItem()->setData(column, kSortTypeRole, sortType);
}

// The range is tested before Click, so a bad column leaves the remembered order alone. Taking an
// item out hands its ownership to the local list until addTopLevelItems gives it back; an early
// return in between would leak the items and empty the view.
void TQmListView::SortByColumn(int column) {
  if (column < 0 || column >= columnCount()) return;
  const bool descending = sortOrder_.Click(column);
  const int sortType = ColumnSortType(column);
  QList<QTreeWidgetItem*> items;
  while (topLevelItemCount() > 0) items.append(takeTopLevelItem(0));
  // Stable, so rows that compare equal keep the order they had, and sorting by one column and then
  // by another leaves the first as the order within ties. The direction goes into the comparison;
  // reversing the sorted list would turn the ties over too.
  std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return CompareListItems(a->text(column).toStdString(), b->text(column).toStdString(), sortType,
                            descending) < 0;
  });
  addTopLevelItems(items);
}

// The new mark is stored before the signal goes out, so a receiver that asks ItemChecked sees the
// same state as the argument. The base class runs last and for every press, so a click on the box
// also selects the row as usual.
void TQmListView::mousePressEvent(QMouseEvent* event) {
  if (checkboxes_ && event->button() == Qt::LeftButton) {
    const QPoint pos = event->position().toPoint();
    const int row = GetIndexAtPoint(pos.x(), pos.y());
    if (IsCheckboxHit(pos.x()) && row >= 0) {
      const bool state = !ItemChecked(row);
      SetItemChecked(row, state);
      viewport()->update();
      emit CheckboxClicked(row, state);
    }
  }
  QTreeWidget::mousePressEvent(event);
}

// The base drawRow is not called, so no branches, focus frame or delegate cells appear. Only
// top-level items are drawn, as row numbers refer to these alone.
void TQmListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  if (!painter || index.parent().isValid()) return;
  const QTreeWidgetItem* item = Item(index.row());
  DrawListItem(*painter, index.row(), option.rect, item && item->isSelected());
}

// Cells are drawn over one background fill, from left to right in the order shown. Within a cell
// the check box and the icon each move left on and reduce areaWidth, and the text is aligned in
// what remains.
void TQmListView::DrawListItem(QPainter& painter, int row, const QRect& rect, bool selected) const {
  const QTreeWidgetItem* item = Item(row);
  if (!item) return;
  painter.save();
  const TRowColors c = RowColors(colors_, row, selected, checkboxes_ && ItemChecked(row),
                                 ItemStateIndex(row), Rgb(GetItemFontColor(row)));
  painter.fillRect(rect, ColorFromRgb(c.Background));
  const QFontMetrics fm(font());
  const int rowHeight = rect.height();
  const int textTop = AlignedOffset(vAlignment_, rowHeight, fm.height());
  // Follows horizontal scrolling: with the header scrolled by 40 the first column begins 40 pixels
  // left of the row's rectangle.
  int columnLeft = rect.left() - header()->offset();
  // Runs by visual position and looks up the logical column, so columns the user has dragged
  // elsewhere are drawn under their headers.
  for (int visual = 0; visual < header()->count(); ++visual) {
    const int column = header()->logicalIndex(visual);
    if (header()->isSectionHidden(column)) continue;
    const int width = header()->sectionSize(column);
    int left = columnLeft;
    int areaWidth = width;
    if (column == 0 && checkboxes_) {
      // A row lower than the box gets 0 instead of a negative offset: a height of 13 starts the
      // box at the top, a height of 20 puts it 3 pixels down.
      const int boxTop = vAlignment_ == TVAlignment::vtaCenter
                             ? (rowHeight > kCheckboxSize ? (rowHeight - kCheckboxSize) / 2 : 0)
                             : AlignedOffset(vAlignment_, rowHeight, kCheckboxSize);
      // One less than the size, since drawRect with a one-pixel pen covers one pixel more than the
      // rectangle in each direction: 13 gives an outline of 14.
      const QRect box(rect.left() + 2, rect.top() + boxTop, kCheckboxSize - 1, kCheckboxSize - 1);
      painter.setPen(ColorFromRgb(c.Text));
      painter.setBrush(palette().color(QPalette::Base));
      painter.drawRect(box);
      if (ItemChecked(row)) {
        painter.drawLine(box.left() + 3, box.center().y(), box.center().x() - 1, box.bottom() - 3);
        painter.drawLine(box.center().x() - 1, box.bottom() - 3, box.right() - 3, box.top() + 3);
      }
      painter.setBrush(Qt::NoBrush);
      // The margin of 2, the box of 14 and a gap of 2 make 18.
      left += 18;
      areaWidth -= 18;
    }
    const QString fitted = QString::fromStdString(FitText(
        item->text(column).toStdString(), areaWidth,
        [&fm](const std::string& s) { return fm.horizontalAdvance(QString::fromStdString(s)); }));
    const QIcon icon = item->icon(column);
    if (!icon.isNull()) {
      const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
      int iconLeft = left;
      // An icon without text is centred: one of 16 in an area of 50 starts 17 pixels in.
      if (fitted.isEmpty()) iconLeft += (areaWidth - size.width()) / 2;
      painter.drawPixmap(iconLeft,
                         rect.top() + AlignedOffset(vAlignment_, rowHeight, size.height()),
                         icon.pixmap(size));
      left = iconLeft + size.width();
      areaWidth -= size.width();
    }
    const int textWidth = fm.horizontalAdvance(fitted);
    const int align = item->textAlignment(column) & Qt::AlignHorizontal_Mask;
    // Left-aligned text keeps 2 pixels from the edge. For a text of 40 in an area of 60, right
    // alignment gives 20 and centring 10.
    int dx = 2;
    if (align & Qt::AlignRight) dx = areaWidth - textWidth;
    if (align & Qt::AlignHCenter) dx = (areaWidth - textWidth) / 2;
    painter.setPen(ColorFromRgb(c.Text));
    painter.drawText(QPoint(left + dx, rect.top() + textTop + fm.ascent()), fitted);
    // Advances by the full column width, not by areaWidth, which box and icon have reduced.
    columnLeft += width;
  }
  painter.restore();
}

// The column count is raised first, because the header text, sort type and resize mode can only be
// set on a section that exists.
void AddListColumn(TQmListView& listView, const QString& caption, int width, int sortType) {
  const int column = listView.columnCount();
  listView.setColumnCount(column + 1);
  listView.headerItem()->setText(column, caption);
  listView.SetColumnSortType(column, sortType);
  if (width < 0)
    listView.header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  else
    listView.setColumnWidth(column, width);
}

}  // namespace zephra::ui
