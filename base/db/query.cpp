/*
 * Runs one SQL statement and copies its whole result into a flat vector, so walking and searching
 * the rows needs no further database calls. SetSQL clears the bound values, so parameters are set
 * after it and before Open or ExecSQL. Append and Edit fill a one-row buffer, SetFieldValue
 * changes it and marks the field, and Post turns the marked fields into an INSERT or UPDATE inside
 * a transaction. The state decides whether readers see the buffer or the stored rows.
 */
#include "base/db/query.h"

#include <sqlite3.h>

#include "base/text/text_routines.h"

namespace zephra {

namespace {

const TDBValue kNullValue;

// Gives a closed query a real layout without fields, so FieldCount() can dereference layout_ with
// no null test.
std::shared_ptr<const TResultLayout> EmptyLayout() {
  static const auto empty = std::make_shared<const TResultLayout>();
  return empty;
}

// Looser than operator==: texts ignore case, integer 2 equals float 2.0 because both become
// doubles, and a number against a non-NULL value of another kind is compared as text. NULL and the
// remaining pairs fall through to operator==.
bool SameValue(const TDBValue& a, const TDBValue& b) {
  if (a.Kind() == TDBValueKind::vkText && b.Kind() == TDBValueKind::vkText) {
    return SameTextAZ(a.Text(), b.Text());
  }
  const bool aNumber = a.Kind() == TDBValueKind::vkInteger || a.Kind() == TDBValueKind::vkFloat;
  const bool bNumber = b.Kind() == TDBValueKind::vkInteger || b.Kind() == TDBValueKind::vkFloat;
  if (aNumber && bNumber) {
    double x = 0, y = 0;
    return DBValueToDouble(a, x) && DBValueToDouble(b, y) && x == y;
  }
  if (aNumber != bNumber && !a.IsNull() && !b.IsNull()) {
    std::string x, y;
    return DBValueToText(a, x) && DBValueToText(b, y) && SameTextAZ(x, y);
  }
  return a == b;
}

}  // namespace

TDBQuery::TDBQuery(TDBConnection* connection) : connection_(connection), layout_(EmptyLayout()) {}

void TDBQuery::SetConnection(TDBConnection* connection) {
  if (connection == connection_) return;
  Close();
  connection_ = connection;
}

void TDBQuery::SetSQL(const std::string& sql) {
  Close();
  sql_ = sql;
  params_.Clear();
}

TDBConnection& TDBQuery::OpenConnection() const {
  if (!connection_) throw EDBError("The query has no connection");
  if (!connection_->Connected()) throw EDBError("The database connection is closed");
  return *connection_;
}

void TDBQuery::Open() {
  Close();
  TDBStatement statement = OpenConnection().Prepare(sql_);
  statement.Bind(params_);
  // A Step can fail after some rows were read; Close drops them, so a failed Open leaves an
  // inactive query and not a partial result.
  try {
    ReadRows(statement);
  } catch (...) {
    Close();
    throw;
  }
  state_ = TDataSetState::dsBrowse;
}

void TDBQuery::ReadRows(TDBStatement& statement) {
  bool more = statement.Step();
  // Taken even when the first Step gave no row: an empty result still has its fields, which Append
  // needs.
  layout_ = statement.Layout();
  const int count = FieldCount();
  while (more) {
    for (int i = 0; i < count; ++i) values_.push_back(statement.Column(i));
    more = statement.Step();
  }
}

void TDBQuery::Close() {
  state_ = TDataSetState::dsInactive;
  layout_ = EmptyLayout();
  values_.clear();
  buffer_.clear();
  modified_.clear();
  row_ = 0;
}

int TDBQuery::ExecSQL() {
  Close();
  return OpenConnection().Execute(sql_, params_);
}

// With 3 fields, 12 stored values are 4 rows. A statement without columns has no fields, and the
// test avoids a division by zero.
int TDBQuery::RecordCount() const {
  const int count = FieldCount();
  return count == 0 ? 0 : static_cast<int>(values_.size()) / count;
}

void TDBQuery::First() { row_ = 0; }

void TDBQuery::Next() {
  if (row_ < RecordCount()) ++row_;
}

bool TDBQuery::Locate(const std::string& fieldName, const TDBValue& value) {
  const int index = FindField(fieldName);
  if (index < 0 || !Active()) return false;
  const int count = FieldCount();
  for (int row = 0; row < RecordCount(); ++row) {
    if (SameValue(values_[row * count + index], value)) {
      row_ = row;
      return true;
    }
  }
  return false;
}

// A closed query counts as ended, so a read loop over it does nothing. The row test applies in
// browse state only, because Append sets row_ to RecordCount() while its buffer must stay
// readable.
bool TDBQuery::Eof() const {
  return !Active() || (state_ == TDataSetState::dsBrowse && row_ >= RecordCount());
}

// The reference may point into buffer_ or values_, so it must not be kept across Open, Close or
// Post. Past the end the row is pulled back: with 4 records, row_ 4 reads row 3.
const TDBValue& TDBQuery::FieldValue(int index) const {
  if (!Active() || index < 0 || index >= FieldCount()) return kNullValue;
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return buffer_[index];
  const int records = RecordCount();
  if (records == 0) return kNullValue;
  const int row = row_ < records ? row_ : records - 1;
  return values_[row * FieldCount() + index];
}

// ---- editing ----

bool TDBQuery::CanModify() const {
  if (!Active() || layout_->Fields.empty()) return false;
  const std::string& table = layout_->Fields.front().TableName;
  if (table.empty()) return false;
  // INSERT and UPDATE are built from the origin names, not from result aliases, so one column
  // without an origin, such as an expression, makes the whole result read-only.
  for (const TDBField& field : layout_->Fields) {
    if (!SameTextAZ(field.TableName, table) || field.OriginName.empty()) return false;
  }
  return true;
}

void TDBQuery::Append() {
  if (state_ != TDataSetState::dsBrowse) throw EDBError("The query is not open for appending");
  if (!CanModify()) throw EDBError("The query's rows cannot be changed: " + sql_);
  buffer_.assign(FieldCount(), TDBValue());
  modified_.assign(FieldCount(), false);
  // Cancel returns to this row. row_ moves to the index where PostInsert will store the new
  // values, so the new row is current after Post.
  rowBeforeInsert_ = row_;
  row_ = RecordCount();
  state_ = TDataSetState::dsInsert;
}

void TDBQuery::Edit() {
  // A repeated Edit must not refill the buffer, or fields already written would be lost.
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  if (state_ != TDataSetState::dsBrowse || Eof()) throw EDBError("There is no row to edit");
  if (!CanModify()) throw EDBError("The query's rows cannot be changed: " + sql_);
  buffer_.assign(values_.begin() + row_ * FieldCount(),
                 values_.begin() + (row_ + 1) * FieldCount());
  modified_.assign(FieldCount(), false);
  state_ = TDataSetState::dsEdit;
}

void TDBQuery::SetFieldValue(int index, TDBValue value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) {
    throw EDBError("The query is not in edit or append state");
  }
  if (index < 0 || index >= FieldCount()) throw EDBError("No field at that position");
  buffer_[index] = std::move(value);
  modified_[index] = true;
}

void TDBQuery::Cancel() {
  // Tested before state_ changes, as the state is what tells that Append moved row_.
  if (state_ == TDataSetState::dsInsert) row_ = rowBeforeInsert_;
  if (Active()) state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  modified_.clear();
}

void TDBQuery::Post() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  TDBConnection& connection = OpenConnection();
  // Stands outside the try block, so a failed start does not lead to a rollback.
  connection.BeginTrans();
  try {
    if (state_ == TDataSetState::dsInsert) {
      PostInsert();
    } else {
      PostUpdate();
    }
    connection.CommitTrans();
  } catch (...) {
    // After a failure the query keeps its state, buffer_ and modified_, so the caller can still
    // Cancel.
    connection.RollbackTrans();
    throw;
  }
  buffer_.clear();
  modified_.clear();
  state_ = TDataSetState::dsBrowse;
}

void TDBQuery::PostInsert() {
  const std::string table = QuoteDBIdent(layout_->Fields.front().TableName);
  std::string columns, marks;
  TDBParams params;
  int next = 1;
  for (int i = 0; i < FieldCount(); ++i) {
    // Unmarked fields are left out so the database applies their defaults. With fields A, B, C and
    // only A and C written, the marks become "?,?" and the values take positions 1 and 2.
    if (!modified_[i]) continue;
    columns += (next > 1 ? "," : "") + QuoteDBIdent(layout_->Fields[i].OriginName);
    marks += next > 1 ? ",?" : "?";
    params.Set(next++, buffer_[i]);
  }
  // SQLite does not accept an empty column list, so a row with no written field needs DEFAULT
  // VALUES.
  const std::string sql =
      columns.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                      : "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")";
  connection_->Execute(sql, params);
  // Must come before RefreshRow, which overwrites the last FieldCount() values and leaves these in
  // place if it finds no row.
  values_.insert(values_.end(), buffer_.begin(), buffer_.end());
  RefreshRow(connection_->LastInsertRowId());
}

// Reads the stored row back, so columns the database filled (defaults, keys)
// show their values.
void TDBQuery::RefreshRow(std::int64_t rowId) {
  std::string columns;
  for (int i = 0; i < FieldCount(); ++i) {
    columns += (i > 0 ? "," : "") + QuoteDBIdent(layout_->Fields[i].OriginName);
  }
  TDBParams params;
  params.Set(1, rowId);
  TDBStatement statement =
      connection_->Prepare("SELECT " + columns + " FROM " +
                           QuoteDBIdent(layout_->Fields.front().TableName) + " WHERE rowid=?");
  statement.Bind(params);
  if (!statement.Step()) return;
  const std::size_t first = values_.size() - FieldCount();
  for (int i = 0; i < FieldCount(); ++i) values_[first + i] = statement.Column(i);
}

void TDBQuery::PostUpdate() {
  std::string assignments;
  TDBParams params;
  int next = 1;
  for (int i = 0; i < FieldCount(); ++i) {
    if (!modified_[i]) continue;
    assignments += (next > 1 ? "," : "") + QuoteDBIdent(layout_->Fields[i].OriginName) + "=?";
    params.Set(next++, buffer_[i]);
  }
  if (assignments.empty()) return;
  const std::string table = QuoteDBIdent(layout_->Fields.front().TableName);
  // Values are numbered in the order their marks stand in the text, so this follows the SET loop
  // and continues from its next: two written fields take 1 and 2, the first key value takes 3.
  const std::string where = KeyCondition(params, next);
  // Without a usable key, identical rows would all match; the inner SELECT with LIMIT 1 picks one
  // rowid, so one row changes.
  const std::string sql = "UPDATE " + table + " SET " + assignments +
                          " WHERE rowid=(SELECT rowid FROM " + table + " WHERE " + where +
                          " LIMIT 1)";
  if (connection_->Execute(sql, params) == 0) {
    throw EDBError("The row to change was not found in " + table);
  }
  // Stored values change only after the UPDATE, because KeyCondition finds the row by its values
  // as read, including an old key.
  std::copy(buffer_.begin(), buffer_.end(), values_.begin() + row_ * FieldCount());
}

// The row's identity: its primary-key columns when the query holds them all,
// else every column with its value as read.
std::string TDBQuery::KeyCondition(TDBParams& params, int& next) const {
  std::vector<int> keys = PrimaryKeyFields();
  if (keys.empty()) {
    for (int i = 0; i < FieldCount(); ++i) keys.push_back(i);
  }
  std::string where;
  // IS matches NULL with NULL, where = would not and the row would be missed.
  for (int index : keys) {
    if (!where.empty()) where += " AND ";
    where += QuoteDBIdent(layout_->Fields[index].OriginName) + " IS ?";
    params.Set(next++, values_[row_ * FieldCount() + index]);
  }
  return where;
}

std::vector<int> TDBQuery::PrimaryKeyFields() const {
  TDBParams params;
  params.Set(1, layout_->Fields.front().TableName);
  // SQLite reports pk as the column's 1-based place in the primary key and 0 for columns outside
  // it.
  TDBStatement statement =
      connection_->Prepare("SELECT name FROM pragma_table_info(?) WHERE pk>0 ORDER BY pk");
  statement.Bind(params);
  std::vector<int> keys;
  while (statement.Step()) {
    std::string name;
    DBValueToText(statement.Column(0), name);
    int index = -1;
    for (int i = 0; i < FieldCount() && index < 0; ++i) {
      if (SameTextAZ(layout_->Fields[i].OriginName, name)) index = i;
    }
    // Part of a composite key could match several rows, so one absent key column discards the key
    // and KeyCondition compares every field.
    if (index < 0) return {};
    keys.push_back(index);
  }
  return keys;
}

}  // namespace zephra
