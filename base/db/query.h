#pragma once

#include <string>
#include <vector>

#include "base/db/sqlite_connection.h"
#include "base/db/value.h"

namespace zephra {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A query on a connection ("the ADO query"): SQL text with bound parameters, the
// rows of its result walked with First/Next/Eof, and editing of the rows of a
// statement over one table (Append or Edit, field writes, Post), written back
// with bound values inside a transaction.
class TDBQuery {
 public:
  explicit TDBQuery(TDBConnection* connection = nullptr);
  virtual ~TDBQuery() = default;
  TDBQuery(const TDBQuery&) = delete;
  TDBQuery& operator=(const TDBQuery&) = delete;

  TDBConnection* Connection() const { return connection_; }
  void SetConnection(TDBConnection* connection);

  // Setting the SQL text closes the query and forgets the bound values.
  const std::string& SQL() const { return sql_; }
  void SetSQL(const std::string& sql);
  // Values for the statement's parameters: ":name" (given with or without ':')
  // or the 1-based position of a "?".
  void SetParam(const std::string& name, TDBValue value) { params_.Set(name, std::move(value)); }
  void SetParam(int position, TDBValue value) { params_.Set(position, std::move(value)); }
  void ClearParams() { params_.Clear(); }

  // Runs the statement and reads its rows; raises EDBError.
  virtual void Open();
  void Close();
  // Runs a statement that returns no rows; the number of rows it changed.
  int ExecSQL();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  TDataSetState State() const { return state_; }

  void First();
  void Next();
  // True at the end of the data; false while a row is edited or appended.
  bool Eof() const;
  int RecordCount() const;
  // Moves to the first row from the top whose field equals Value (texts compared
  // without regard to case, numbers by value); false and no move when none does.
  bool Locate(const std::string& fieldName, const TDBValue& value);

  int FieldCount() const { return static_cast<int>(layout_->Fields.size()); }
  const TDBField& Field(int index) const { return layout_->Fields.at(index); }
  // Position of a field (names without regard to case), -1 when missing.
  int FindField(const std::string& name) const { return layout_->Find(name); }
  // The value of a field in the current row. At the end of the data the last
  // row's values stay visible, as in every dataset; NULL for an empty result.
  const TDBValue& FieldValue(int index) const;

  // Editing works when every column comes from one table.
  bool CanModify() const;
  void Append();
  void Edit();
  void Post();
  void Cancel();
  // Writes a field of the row being edited; raises EDBError outside edit state.
  void SetFieldValue(int index, TDBValue value);

 private:
  void ReadRows(TDBStatement& statement);
  void PostInsert();
  void PostUpdate();
  std::string KeyCondition(TDBParams& params, int& next) const;
  std::vector<int> PrimaryKeyFields() const;
  void RefreshRow(std::int64_t rowId);
  TDBConnection& OpenConnection() const;

  TDBConnection* connection_ = nullptr;
  std::string sql_;
  TDBParams params_;
  TDataSetState state_ = TDataSetState::dsInactive;
  std::shared_ptr<const TResultLayout> layout_;
  std::vector<TDBValue> values_;  // rows one after another, FieldCount values each
  int row_ = 0;
  std::vector<TDBValue> buffer_;  // the row being edited or appended
  std::vector<bool> modified_;
  int rowBeforeInsert_ = 0;
};

}  // namespace zephra
