#include "search/result_model.h"

#include <algorithm>
#include <numeric>

namespace zephra::ui {

TResultModel::TResultModel(TResultList List, QObject* parent)
    : QAbstractTableModel(parent), list_(List) {
  SetColumns(TColumnContext::Current());
}

void TResultModel::SetColumns(const TColumnContext& Context) {
  beginResetModel();
  columns_ = ResultColumns(list_, Context);
  for (TEntry& entry : rows_) FillCells(entry);
  endResetModel();
}

void TResultModel::FillCells(TEntry& Entry) const {
  Entry.Cells.clear();
  Entry.Cells.reserve(columns_.size());
  for (const TResultColumn& column : columns_) Entry.Cells.push_back(column.Cell(Entry.Row));
}

void TResultModel::Clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

void TResultModel::Append(std::vector<TSearchRow> Rows) {
  if (Rows.empty()) return;
  const int first = Count();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(Rows.size()) - 1);
  rows_.reserve(rows_.size() + Rows.size());
  for (TSearchRow& row : Rows) {
    TEntry entry{std::move(row), {}};
    FillCells(entry);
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

void TResultModel::Sort(int Column, bool Descending) {
  if (Column < 0 || Column >= static_cast<int>(columns_.size())) return;
  sortColumn_ = Column;
  const TResultColumn& column = columns_[Column];
  const bool missingLast = MissingLast();
  // The keys alone are sorted, then the rows are moved once into their places.
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return CompareCells(column, rows_[a].Cells[Column], rows_[b].Cells[Column], Descending,
                        missingLast) < 0;
  });
  emit layoutAboutToBeChanged();
  std::vector<TEntry> sorted;
  sorted.reserve(rows_.size());
  for (int index : order) sorted.push_back(std::move(rows_[index]));
  rows_ = std::move(sorted);
  emit layoutChanged();
}

void TResultModel::Order(const std::function<bool(const TSearchRow&, const TSearchRow&)>& Before) {
  emit layoutAboutToBeChanged();
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&](const TEntry& a, const TEntry& b) { return Before(a.Row, b.Row); });
  emit layoutChanged();
  ResetSortOrder();
}

void TResultModel::ResetSortOrder() {
  sortOrder_ = TSortOrder();
  sortColumn_ = -1;
}

int TResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

int TResultModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count() || index.column() >= columnCount()) return {};
  const TEntry& entry = rows_[index.row()];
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
