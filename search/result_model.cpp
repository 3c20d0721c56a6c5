/*
 * Feeds search results to a Qt table view and sorts them without moving them. Rows stay in rows_
 * in the order they arrived; order_ maps a visible row to its index in rows_, and values_ holds
 * one list of numbers per column, indexed like rows_. Cell contents are computed when rows are
 * appended or the columns change, so painting and sorting only read them. Sorting tries the plain
 * numbers first and falls back to comparing cells, while Reorder keeps the view's selection on the
 * same rows.
 */
#include "search/result_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zephra::ui {

TResultModel::TResultModel(TResultList List, QObject* parent)
    : QAbstractTableModel(parent), list_(List) {
  SetColumns(TColumnContext::Current());
}

// The rows outlive a change of columns, but their cells do not: each is computed again from its
// stored row. values_ is emptied first, because AddValues appends and would otherwise leave two
// sets of numbers per column. order_ is kept.
void TResultModel::SetColumns(const TColumnContext& Context) {
  beginResetModel();
  columns_ = ResultColumns(list_, Context);
  values_.assign(columns_.size(), {});
  for (TEntry& entry : rows_) {
    FillCells(entry);
    AddValues(entry);
  }
  endResetModel();
}

void TResultModel::FillCells(TEntry& Entry) const {
  Entry.Cells.clear();
  Entry.Cells.reserve(columns_.size());
  for (const TResultColumn& column : columns_) Entry.Cells.push_back(column.Cell(Entry.Row));
}

// Needs the cells that FillCells made. Call it once per row, in the order of rows_, or
// values_[c][i] no longer belongs to rows_[i]. NaN marks a cell without a number.
void TResultModel::AddValues(const TEntry& Entry) {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    values_[c].push_back(Entry.Cells[c].Value ? *Entry.Cells[c].Value : std::nan(""));
}

void TResultModel::Clear() {
  beginResetModel();
  rows_.clear();
  order_.clear();
  // Only the inner lists are emptied; AddValues still needs one list per column.
  for (auto& column : values_) column.clear();
  endResetModel();
}

void TResultModel::Append(std::vector<TSearchRow> Rows) {
  // An empty batch would announce a last row before the first, which beginInsertRows does not
  // accept.
  if (Rows.empty()) return;
  const int first = Count();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(Rows.size()) - 1);
  rows_.reserve(rows_.size() + Rows.size());
  for (TSearchRow& row : Rows) {
    TEntry entry{std::move(row), {}};
    FillCells(entry);
    AddValues(entry);
    // The size before the push is the index the entry is about to get. New rows go to the end of
    // the visible order and are not sorted in.
    order_.push_back(static_cast<int>(rows_.size()));
    rows_.push_back(std::move(entry));
  }
  endInsertRows();
}

bool TResultModel::SortByColumn(int Column) {
  if (Column < 0 || Column >= static_cast<int>(columns_.size())) return false;
  const bool descending = sortOrder_.Click(Column);
  Sort(Column, descending);
  return descending;
}

// Sorts by the cached numbers; false leaves order_ untouched for the caller to sort by cells. With
// the values 5, none, 3, 5 ascending, the keys become 3, 5, 5, infinity and order_ becomes 2, 0,
// 3, 1.
bool TResultModel::SortByValues(int Column, bool Descending) {
  const TResultColumn& column = columns_[Column];
  if (!column.Numeric) return false;
  // A cell without a value sorts after the numbers ascending; descending before them
  // (the pages) or after them as well (the expert search).
  const double missing = Descending && MissingLast() ? -HUGE_VAL : HUGE_VAL;
  const std::string* missingText = nullptr;
  std::vector<std::pair<double, int>> keys;
  keys.reserve(order_.size());
  const std::vector<double>& values = values_[Column];
  for (std::size_t position = 0; position < order_.size(); ++position) {
    const int index = order_[position];
    double value = values[index];
    if (std::isnan(value)) {
      const std::string& text = rows_[index].Cells[Column].Text;
      // Cells without a number count as equal here, which holds only while they show the same
      // text.
      if (missingText != nullptr && *missingText != text) return false;
      missingText = &text;
      value = missing;
    }
    keys.emplace_back(value, static_cast<int>(position));
  }
  // Equal values keep their order: the position breaks the tie.
  if (Descending)
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
      return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
  else
    std::sort(keys.begin(), keys.end());
  // The positions in keys refer to the old order, so it is copied before order_ is overwritten.
  const std::vector<int> before = order_;
  for (std::size_t i = 0; i < keys.size(); ++i) order_[i] = before[keys[i].second];
  return true;
}

// SortOrder may only rearrange order_. If it turns 0, 1, 2 into 2, 0, 1, a selection on row 0
// belongs to entry 0, which now stands at position 1, so the index moves to row 1.
void TResultModel::Reorder(const std::function<void()>& SortOrder) {
  emit layoutAboutToBeChanged();
  // The selection and the current row follow their rows.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> entries;
  for (const QModelIndex& index : before) entries.push_back(order_[index.row()]);
  SortOrder();
  if (!before.isEmpty()) {
    std::vector<int> position(rows_.size());
    for (std::size_t row = 0; row < order_.size(); ++row) position[order_[row]] = static_cast<int>(row);
    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k) after.push_back(index(position[entries[k]], before[k].column()));
    changePersistentIndexList(before, after);
  }
  emit layoutChanged();
}

void TResultModel::Sort(int Column, bool Descending) {
  if (Column < 0 || Column >= static_cast<int>(columns_.size())) return;
  sortColumn_ = Column;
  Reorder([&] { SortOrder(Column, Descending); });
}

void TResultModel::SortOrder(int Column, bool Descending) {
  if (!SortByValues(Column, Descending)) {
    const TResultColumn& column = columns_[Column];
    const bool missingLast = MissingLast();
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      return CompareCells(column, rows_[a].Cells[Column], rows_[b].Cells[Column], Descending,
                          missingLast) < 0;
    });
  }
}

// The order given by Before belongs to no column, so the remembered sort column and click
// direction are dropped afterwards.
void TResultModel::Order(const std::function<bool(const TSearchRow&, const TSearchRow&)>& Before) {
  Reorder([&] {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return Before(rows_[a].Row, rows_[b].Row); });
  });
  ResetSortOrder();
}

void TResultModel::ResetSortOrder() {
  sortOrder_ = TSortOrder();
  sortColumn_ = -1;
}

int TResultModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent gets 0.
  return parent.isValid() ? 0 : Count();
}

int TResultModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count() || index.column() >= columnCount()) return {};
  const TEntry& entry = rows_[order_[index.row()]];
  const TResultCell& cell = entry.Cells[index.column()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return QString::fromStdString(cell.Text);
    case SortRole:
      return cell.Value ? QVariant(*cell.Value) : QVariant();
    case Qt::DecorationRole:
      if (index.column() == 0 && entry.Row.InTolerance() && !toleranceIcon_.isNull())
        return toleranceIcon_;
      return {};
    default:
      return {};
  }
}

QVariant TResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(columns_[section].Caption);
  if (role == Qt::SizeHintRole) return QSize(columns_[section].Width, 20);
  return {};
}

}  // namespace zephra::ui
