/*
 * Sizes the columns of a tree view from font measurements. FitColumns first sets each designed
 * column to its designed or caption width, which may narrow it, and then has WidenColumns measure
 * the top-level rows. WidenColumns starts from the current width and only widens, so it can be
 * called alone for added rows.
 */
#include "base/ui/column_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

namespace zephra::ui {

void FitColumns(QTreeView& view, const std::vector<int>& designed) {
  const QAbstractItemModel* model = view.model();
  if (model == nullptr) return;
  const QFontMetrics header(view.header()->font());
  QStyle* style = view.style();
  const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin) +
                           style->pixelMetric(QStyle::PM_HeaderMarkSize);
  const int columns = std::min(model->columnCount(), static_cast<int>(designed.size()));
  for (int c = 0; c < columns; ++c) {
    const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Designed 80 with a caption of 75 and a margin of 12 gives 87.
    view.setColumnWidth(
        c, designed[c] <= 0
               ? designed[c]
               : std::max(designed[c], header.horizontalAdvance(caption) + headerMargin));
  }
  // Without rows last is -1, and no text is measured.
  WidenColumns(view, 0, model->rowCount() - 1);
}

void WidenColumns(QTreeView& view, int first, int last) {
  const QAbstractItemModel* model = view.model();
  if (model == nullptr) return;
  const QFontMetrics cells(view.font());
  const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 4;
  for (int c = 0; c < model->columnCount(); ++c) {
    int width = view.columnWidth(c);
    // Skipping these keeps a hidden column from being opened by its texts.
    if (width <= 0 || view.isColumnHidden(c)) continue;
    for (int r = first; r <= last; ++r)
      width =
          std::max(width, cells.horizontalAdvance(model->index(r, c).data().toString()) + margin);
    view.setColumnWidth(c, width);
  }
}

int ButtonTextMargins(const QWidget& button) {
  const QStyle* style = button.style();
  return 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button) +
         style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
}

}  // namespace zephra::ui
