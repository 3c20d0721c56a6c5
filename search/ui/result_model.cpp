/*
 * Holds the search rows in arrival order in rows_ and shows them through order_, so sorting moves
 * only indexes. Each row's cells are made once per column set, and their numbers are copied to
 * values_, from which Ranks derives a cached ranking per column. A sort goes through Reorder,
 * which keeps the view's selection on its rows, and uses the ranks where it can, otherwise a
 * cell-by-cell comparison. Whatever changes rows or columns must keep rows_, order_ and values_ in
 * step and drop the ranks.
 */
#include "search/ui/result_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zephra::ui {

TResultModel::TResultModel(TResultList List, QObject* parent)
    : QAbstractTableModel(parent), list_(List) {
  SetColumns(TColumnContext::Current());
}

void TResultModel::SetCurtainType(int Type) {
  curtainType_ = Type;
  SetColumns(TColumnContext::Current());
}

void TResultModel::SetColumns(const TColumnContext& Context) {
  beginResetModel();
  TColumnContext context = Context;
  // The model's own curtain type replaces the one in the context, so it survives later column
  // changes.
  context.CurtainType = curtainType_;
  columns_ = ResultColumns(list_, context);
  // Emptied first because AddValues only appends; order_ is left alone, so the rows keep their
  // present order.
  values_.assign(columns_.size(), {});
  ranks_.assign(columns_.size(), {});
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

void TResultModel::AddValues(const TEntry& Entry) {
  // Reads the finished cells, so FillCells has to run before it. NaN marks a cell without a value.
  for (std::size_t c = 0; c < columns_.size(); ++c)
    values_[c].push_back(Entry.Cells[c].Value ? *Entry.Cells[c].Value : std::nan(""));
}

void TResultModel::Clear() {
  beginResetModel();
  rows_.clear();
  order_.clear();
  // Only the inner lists are emptied; one per column must remain for the next AddValues.
  for (auto& column : values_) column.clear();
  ranks_.assign(columns_.size(), {});
  endResetModel();
}

void TResultModel::Append(std::vector<TSearchRow> Rows) {
  if (Rows.empty()) return;
  const int first = Count();
  // Qt expects the last row inclusively: 3 rows added to 10 are announced as 10 to 12.
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(Rows.size()) - 1);
  rows_.reserve(rows_.size() + Rows.size());
  for (TSearchRow& row : Rows) {
    TEntry entry{std::move(row), {}};
    FillCells(entry);
    AddValues(entry);
    // Taken before the push, the size is the new entry's index. New rows join at the bottom even
    // of a sorted list, until the next sort.
    order_.push_back(static_cast<int>(rows_.size()));
    rows_.push_back(std::move(entry));
  }
  ranks_.assign(columns_.size(), {});
  endInsertRows();
}

bool TResultModel::SortByColumn(int Column) {
  if (Column < 0 || Column >= static_cast<int>(columns_.size())) return false;
  const bool descending = sortOrder_.Click(Column);
  Sort(Column, descending);
  return descending;
}

const TResultModel::TColumnRanks& TResultModel::Ranks(int Column) {
  // The result is cached, also when it is unusable, until SetColumns, Clear or Append resets it.
  TColumnRanks& ranks = ranks_[Column];
  if (ranks.Valid) return ranks;
  ranks = TColumnRanks();
  ranks.Valid = true;
  const std::vector<double>& values = values_[Column];
  ranks.Rank.assign(values.size(), -1);
  std::vector<std::pair<double, int>> sorted;
  sorted.reserve(values.size());
  const std::string* missingText = nullptr;
  for (std::size_t entry = 0; entry < values.size(); ++entry) {
    if (!std::isnan(values[entry])) {
      sorted.emplace_back(values[entry], static_cast<int>(entry));
      continue;
    }
    // cells without a value sort as one, so they must all show the same text
    const std::string& text = rows_[entry].Cells[Column].Text;
    // Leaves Valid set and Usable false, so later sorts of this column go straight to the general
    // comparison.
    if (missingText != nullptr && *missingText != text) return ranks;
    missingText = &text;
  }
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // The rank rises only when the value changes: 5, 3, 5 gives ranks 1, 0, 1. Distinct serves as
    // the current rank here and becomes the count, 2, after the loop.
    if (i > 0 && sorted[i].first != sorted[i - 1].first) ++ranks.Distinct;
    ranks.Rank[sorted[i].second] = ranks.Distinct;
  }
  if (!sorted.empty()) ++ranks.Distinct;
  ranks.Usable = true;
  return ranks;
}

bool TResultModel::SortByValues(int Column, bool Descending) {
  if (!columns_[Column].Numeric) return false;
  const TColumnRanks& ranks = Ranks(Column);
  if (!ranks.Usable) return false;
  // A counting sort over the ranks of the values, which keeps equal values in their
  // order. A cell without a value sorts after the numbers ascending; descending before
  // them (the pages) or after them as well (the expert search).
  const int distinct = ranks.Distinct;
  // Descending numbers use buckets 1 to distinct, which leaves 0 free for missing values in front
  // and distinct + 1 for them at the end.
  const int missing = !Descending ? distinct : MissingLast() ? distinct + 1 : 0;
  std::vector<int> buckets(order_.size());
  // The highest bucket is distinct + 1 and counts are stored one place further, hence distinct + 3
  // places.
  std::vector<int> start(distinct + 3, 0);
  for (std::size_t position = 0; position < order_.size(); ++position) {
    const int rank = ranks.Rank[order_[position]];
    const int bucket = rank < 0 ? missing : Descending ? distinct - rank : rank;
    buckets[position] = bucket;
    ++start[bucket + 1];
  }
  // Turns the counts into each bucket's first position. For 5, 3, 5 descending the buckets are 1,
  // 2, 1, they start at 0 and 2, and the entries come out as 0, 2, 1.
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  std::vector<int> sorted(order_.size());
  for (std::size_t position = 0; position < order_.size(); ++position)
    sorted[start[buckets[position]]++] = order_[position];
  order_.swap(sorted);
  return true;
}

void TResultModel::Reorder(const std::function<void()>& SortOrder) {
  emit layoutAboutToBeChanged();
  // The selection and the current row follow their rows.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> entries;
  // Notes the entry behind each persistent index while order_ is still the old one; after the
  // sort, position maps that entry to its new row.
  for (const QModelIndex& index : before) entries.push_back(order_[index.row()]);
  SortOrder();
  if (!before.isEmpty()) {
    std::vector<int> position(rows_.size());
    for (std::size_t row = 0; row < order_.size(); ++row)
      position[order_[row]] = static_cast<int>(row);
    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k)
      after.push_back(index(position[entries[k]], before[k].column()));
    changePersistentIndexList(before, after);
  }
  emit layoutChanged();
}

void TResultModel::Sort(int Column, bool Descending) {
  if (Column < 0 || Column >= static_cast<int>(columns_.size())) return;
  // Set before Reorder, so that whoever handles layoutChanged already sees the new column.
  sortColumn_ = Column;
  Reorder([&] { SortOrder(Column, Descending); });
}

void TResultModel::SortOrder(int Column, bool Descending) {
  if (!SortByValues(Column, Descending)) {
    const TResultColumn& column = columns_[Column];
    const bool missingLast = MissingLast();
    // Stable like the counting sort, so equal rows keep their order whichever way is taken.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      return CompareCells(column, rows_[a].Cells[Column], rows_[b].Cells[Column], Descending,
                          missingLast) < 0;
    });
  }
}

void TResultModel::Order(const std::function<bool(const TSearchRow&, const TSearchRow&)>& Before) {
  Reorder([&] {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return Before(rows_[a].Row, rows_[b].Row); });
  });
  // The order now belongs to no column, so the next header click must not count as a second one.
  ResetSortOrder();
}

void TResultModel::ResetSortOrder() {
  sortOrder_ = TSortOrder();
  sortColumn_ = -1;
}

int TResultModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent yields 0.
  return parent.isValid() ? 0 : Count();
}

int TResultModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count() || index.column() >= columnCount()) return {};
  // View rows go through order_; indexing rows_ directly would show arrival order.
  const TEntry& entry = rows_[order_[index.row()]];
  const TResultCell& cell = entry.Cells[index.column()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return QString::fromStdString(cell.Text);
    case SortRole:
      // An invalid QVariant tells a cell without a value from one holding zero.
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
