#pragma once

// The result list of the single-fan page, the fan-grid page and the expert search as a
// table model: one row per TSearchRow, the list's columns (captions, widths, cell texts),
// an icon in the first column of rows that reach the point only within the tolerance,
// the typed value of each cell under SortRole, rows appended in batches while a search
// runs, and a stable sort by a header click (the column sorted last turns over).

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

#include "base/ui/list_view_rules.h"
#include "search/core/result_rows.h"

namespace zephra::ui {

class TResultModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The typed value of a cell (a double; invalid for text cells and cells without one).
  static constexpr int SortRole = Qt::UserRole + 1;

  explicit TResultModel(TResultList List, QObject* parent = nullptr);

  TResultList List() const { return list_; }
  // The columns of the list for the current settings (captions translated); the cell
  // texts are made again.
  void SetColumns(const TColumnContext& Context);
  const std::vector<TResultColumn>& Columns() const { return columns_; }
  // The air-curtain list's heating (TTLSDataType), which chooses its columns; the columns
  // are made again.
  void SetCurtainType(int Type);

  void Clear();
  // Appends rows at the end in one insertion.
  void Append(std::vector<TSearchRow> Rows);
  int Count() const { return static_cast<int>(rows_.size()); }
  const TSearchRow& Row(int Index) const { return Entry(Index).Row; }
  const TResultCell& Cell(int Index, int Column) const { return Entry(Index).Cells.at(Column); }

  // Sorts by a header click: the column sorted last turns over, another sorts ascending;
  // equal rows keep their order. Returns true for a descending sort.
  bool SortByColumn(int Column);
  void Sort(int Column, bool Descending);
  // Puts the rows in the order of Before (stably), as the fan-grid page orders its rows
  // after a search; no column is sorted afterwards.
  void Order(const std::function<bool(const TSearchRow&, const TSearchRow&)>& Before);
  int SortColumn() const { return sortColumn_; }
  // Forgets the column sorted last (after a search).
  void ResetSortOrder();

  // The mark of rows within the tolerance.
  void SetToleranceIcon(const QIcon& Icon) { toleranceIcon_ = Icon; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct TEntry {
    TSearchRow Row;
    std::vector<TResultCell> Cells;
  };
  void FillCells(TEntry& Entry) const;
  void AddValues(const TEntry& Entry);
  const TEntry& Entry(int Index) const { return rows_.at(order_.at(Index)); }
  // The dense rank of every entry's value in a number column (-1: no value), made on
  // the column's first sort after the rows changed; not usable when cells without a
  // value show different texts.
  struct TColumnRanks {
    bool Valid = false, Usable = false;
    int Distinct = 0;
    std::vector<int> Rank;
  };
  const TColumnRanks& Ranks(int Column);
  // Sorts order_ by the typed values of a number column whose cells without a value
  // all show the same text; false when the column needs the general comparison.
  bool SortByValues(int Column, bool Descending);
  void SortOrder(int Column, bool Descending);
  // Runs SortOrder (which rearranges order_) as one layout change.
  void Reorder(const std::function<void()>& SortOrder);
  // The expert search sorts rows without a value last in both directions.
  bool MissingLast() const { return list_ == TResultList::Expert; }

  TResultList list_;
  int curtainType_ = 0;
  std::vector<TResultColumn> columns_;
  std::vector<TEntry> rows_;  // in the order they came
  std::vector<int> order_;    // the list's rows: indexes into rows_
  // Per column the typed value of every entry (NaN: none), for sorting.
  std::vector<std::vector<double>> values_;
  std::vector<TColumnRanks> ranks_;  // per column, for sorting
  TSortOrder sortOrder_;
  int sortColumn_ = -1;
  QIcon toleranceIcon_;
};

}  // namespace zephra::ui
