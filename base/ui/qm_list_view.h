#pragma once

// The report-style list of the result and selection windows: rows drawn as a whole
// (alternating colours, a font colour and a state colour per item, selection and
// checked colours, a flat check box, texts cut with "..."), a fixed row height, nested
// update brackets and sorting by a header click.

#include <QColor>
#include <QTreeWidget>

#include "base/ui/list_view_rules.h"

namespace zephra::ui {

class TQmListView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TQmListView(QWidget* parent = nullptr);

  void BeginUpdate();
  void EndUpdate();
  int UpdateLevel() const { return update_.Level(); }

  // The colour belongs to the item at that row, so it moves with it when sorted;
  // ignored for a row outside the list.
  void SetItemFontColor(int row, const QColor& color);
  // The control's text colour for a row outside the list or without its own.
  QColor GetItemFontColor(int row) const;
  int AddItemStateColor(const QColor& color);
  void SetItemStateColor(int index, const QColor& color);
  void ClearItemStateColors();
  QColor GetItemStateColor(int index) const;  // invalid when outside
  // The state index of a row's item (-1 none).
  void SetItemStateIndex(int row, int stateIndex);
  int ItemStateIndex(int row) const;

  void SetCheckboxes(bool on);
  bool Checkboxes() const { return checkboxes_; }
  void SetItemChecked(int row, bool checked);
  bool ItemChecked(int row) const;

  void SetSelectionColor(const QColor& c) { colors_.Selection = Rgb(c), viewport()->update(); }
  void SetSelectionTextColor(const QColor& c) {
    colors_.SelectionText = Rgb(c), viewport()->update();
  }
  void SetCheckedTextColor(const QColor& c) { colors_.CheckedText = Rgb(c), viewport()->update(); }
  void SetEvenItemColor(const QColor& c) { colors_.Even = Rgb(c), viewport()->update(); }
  void SetOddItemColor(const QColor& c) { colors_.Odd = Rgb(c), viewport()->update(); }
  const TRowColorSet& RowColorSet() const { return colors_; }

  // Values of 0 and below are ignored; the view repaints in every case.
  void SetItemHeight(int height);
  int ItemHeight() const { return itemHeight_; }
  void SetVaAlignment(TVAlignment alignment);
  TVAlignment VaAlignment() const { return vAlignment_; }

  // The row under a viewport point, -1 for none.
  int GetIndexAtPoint(int x, int y) const;
  // The colours a row is drawn in.
  TRowColors RowColorsOf(int row) const;

  // Sort type (TListSortType) of a column, set by AddListColumn.
  int ColumnSortType(int column) const;
  void SetColumnSortType(int column, int sortType);
  // Sorts as a click on the column's header does: the column sorted last turns over,
  // another sorts ascending.
  void SortByColumn(int column);
  const TSortOrder& SortOrder() const { return sortOrder_; }

 signals:
  void CheckboxClicked(int row, bool state);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
  void mousePressEvent(QMouseEvent* event) override;
  // Draws one row: background, check box, images and fitted cell texts.
  virtual void DrawListItem(QPainter& painter, int row, const QRect& rect, bool selected) const;

 private:
  static TColor Rgb(const QColor& c);
  QTreeWidgetItem* Item(int row) const;

  TRowColorSet colors_;
  TUpdateLevel update_;
  TSortOrder sortOrder_;
  int itemHeight_ = 13;
  TVAlignment vAlignment_ = TVAlignment::vtaCenter;
  bool checkboxes_ = false;
};

// Appends a column: width < 0 sizes it to its contents; the sort type goes with it.
void AddListColumn(TQmListView& listView, const QString& caption, int width, int sortType);

}  // namespace zephra::ui
