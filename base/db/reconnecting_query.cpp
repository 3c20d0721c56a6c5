/*
 * Adds to the plain query a second opening attempt after a reconnect, typed field access with
 * defaults, existence checks and blob storage. Readers first resolve a field to a value pointer,
 * where nullptr stands for nothing readable, and the db_read converters turn that into the
 * caller's default. Writers pass through the SetFieldValue helpers into the edit buffer, so they
 * take effect in the database at Post. The existence checks and SaveFileToPics reuse this same
 * query object, replacing its SQL text, parameters and open rows. The list at the end owns the
 * queries made for a component.
 */
#include "base/db/reconnecting_query.h"

#include <algorithm>
#include <filesystem>

#include "base/db/connection_owner.h"
#include "base/db/field_readers.h"
#include "base/io/file_routines.h"
#include "base/run_mode.h"

namespace zephra {

namespace {

constexpr std::size_t kBlobBlockSize = 1024 * 1024;

// Copies Source to Target in blocks of 1 MiB.
void CopyBlob(const std::uint8_t* source, std::size_t size, TDBBlob& target) {
  // Source must not lie inside target, which is emptied here. A size of 0 never enters the loop,
  // so source is not read; 2.5 MiB is copied as 1, 1 and 0.5 MiB.
  target.clear();
  target.reserve(size);
  for (std::size_t done = 0; done < size; done += kBlobBlockSize) {
    const std::size_t block = std::min(kBlobBlockSize, size - done);
    target.insert(target.end(), source + done, source + done + block);
  }
}

TDBBlob ReadWholeFile(const std::string& fileName) {
  std::string bytes;
  // A failed read raises instead of giving an empty blob, which SaveMemStream would silently skip.
  if (!ReadFileUpTo(fileName, kMaxDocumentFileSize, bytes))
    throw EDBError("Cannot read the file " + fileName);
  return TDBBlob(bytes.begin(), bytes.end());
}

}  // namespace

// With nullptr the connection stays but Open loses its second attempt. A component with a
// different connection closes the query.
void TQmADOQuery::SetADOCom(TQmADOCom* Value) {
  fADOCom = Value;
  if (Value) SetConnection(Value->ADOConnection());
}

void TQmADOQuery::Open() {
  try {
    // The base method is named explicitly, since a plain Open() would call this override again. An
    // EDBError of whatever cause leads to the reconnect, a mistake in the SQL text included; other
    // exceptions pass through.
    TDBQuery::Open();
    return;
  } catch (const EDBError&) {
    if (!fADOCom) {
      // The error ends here, so the caller sees it only through Active() being false; a loop on
      // Eof() simply runs zero times.
      Close();
      return;
    }
  }
  if (!fADOCom->ReConn()) throw EDBError(fADOCom->LastError());
  // SQL text and parameters survive Close, so the same statement runs again with the same values.
  // An error now reaches the caller.
  TDBQuery::Open();
}

// ---- readers ----

const TDBValue* TQmADOQuery::ReadableByName(const std::string& FieldName) const {
  // The last argument asks for the end-of-data test, which is dropped in library mode just as in
  // ReadableAt.
  return db_read::Readable(this, FieldName, !IsLibraryMode());
}

const TDBValue* TQmADOQuery::ReadableAt(int FieldIndex) const {
  if (FieldIndex < 0 || FieldIndex >= FieldCount()) return nullptr;
  // FieldValue would still give the last row's values past the end. After a loop over 2 rows,
  // AsInteger(0, 7) therefore returns 7, but in library mode it returns the value from the second
  // row.
  if (!IsLibraryMode() && Eof()) return nullptr;
  const TDBValue& value = FieldValue(FieldIndex);
  // NULL becomes nullptr, so the readers treat it like a missing field and return the default.
  return value.IsNull() ? nullptr : &value;
}

std::string TQmADOQuery::AsString(const std::string& FieldName, const std::string& DefValue) const {
  return db_read::AsText(ReadableByName(FieldName), DefValue);
}

std::int32_t TQmADOQuery::AsInteger(const std::string& FieldName, std::int32_t DefValue) const {
  return db_read::AsInt32(ReadableByName(FieldName), DefValue);
}

std::int64_t TQmADOQuery::AsInt64(const std::string& FieldName, std::int64_t DefValue) const {
  return db_read::AsInt64(ReadableByName(FieldName), DefValue);
}

std::uint16_t TQmADOQuery::AsWord(const std::string& FieldName, std::uint16_t DefValue) const {
  return db_read::AsWord(ReadableByName(FieldName), DefValue);
}

double TQmADOQuery::AsDouble(const std::string& FieldName, double DefValue) const {
  return db_read::AsDouble(ReadableByName(FieldName), DefValue);
}

bool TQmADOQuery::AsBoolean(const std::string& FieldName, bool DefValue) const {
  return db_read::AsBool(ReadableByName(FieldName), DefValue);
}

TDateTime TQmADOQuery::AsDateTime(const std::string& FieldName, TDateTime DefValue) const {
  return db_read::AsDateTime(ReadableByName(FieldName), DefValue);
}

TDateTime TQmADOQuery::AsDate(const std::string& FieldName, TDateTime DefValue) const {
  return AsDateTime(FieldName, DefValue);
}

std::string TQmADOQuery::AsString(int FieldIndex, const std::string& DefValue) const {
  return db_read::AsText(ReadableAt(FieldIndex), DefValue);
}

std::int32_t TQmADOQuery::AsInteger(int FieldIndex, std::int32_t DefValue) const {
  return db_read::AsInt32(ReadableAt(FieldIndex), DefValue);
}

std::int64_t TQmADOQuery::AsInt64(int FieldIndex, std::int64_t DefValue) const {
  return db_read::AsInt64(ReadableAt(FieldIndex), DefValue);
}

std::uint16_t TQmADOQuery::AsWord(int FieldIndex, std::uint16_t DefValue) const {
  return db_read::AsWord(ReadableAt(FieldIndex), DefValue);
}

double TQmADOQuery::AsDouble(int FieldIndex, double DefValue) const {
  return db_read::AsDouble(ReadableAt(FieldIndex), DefValue);
}

bool TQmADOQuery::AsBoolean(int FieldIndex, bool DefValue) const {
  return db_read::AsBool(ReadableAt(FieldIndex), DefValue);
}

TDateTime TQmADOQuery::AsDateTime(int FieldIndex, TDateTime DefValue) const {
  return db_read::AsDateTime(ReadableAt(FieldIndex), DefValue);
}

TDateTime TQmADOQuery::AsDate(int FieldIndex, TDateTime DefValue) const {
  return AsDateTime(FieldIndex, DefValue);
}

// Data is overwritten in either case, with DefValue when nothing is readable, so its earlier
// content does not serve as a default. The type of Data selects the overload.
void TQmADOQuery::GetValue(const std::string& FieldName, std::string& Data,
                           const std::string& DefValue) const {
  Data = AsString(FieldName, DefValue);
}

void TQmADOQuery::GetValue(const std::string& FieldName, std::int32_t& Data,
                           std::int32_t DefValue) const {
  Data = AsInteger(FieldName, DefValue);
}

void TQmADOQuery::GetValue(const std::string& FieldName, std::int64_t& Data,
                           std::int64_t DefValue) const {
  Data = AsInt64(FieldName, DefValue);
}

void TQmADOQuery::GetValue(const std::string& FieldName, std::uint16_t& Data,
                           std::uint16_t DefValue) const {
  Data = AsWord(FieldName, DefValue);
}

void TQmADOQuery::GetValue(const std::string& FieldName, double& Data, double DefValue) const {
  Data = AsDouble(FieldName, DefValue);
}

void TQmADOQuery::GetValue(const std::string& FieldName, bool& Data, bool DefValue) const {
  Data = AsBoolean(FieldName, DefValue);
}

void TQmADOQuery::GetValueDateTime(const std::string& FieldName, TDateTime& Data,
                                   TDateTime DefValue) const {
  Data = AsDateTime(FieldName, DefValue);
}

void TQmADOQuery::GetValueDate(const std::string& FieldName, TDateTime& Data,
                               TDateTime DefValue) const {
  Data = AsDate(FieldName, DefValue);
}

// ---- writers ----

bool TQmADOQuery::Value(const std::string& FieldName, const std::string& Data) {
  return Data.empty() ? SetFieldNull(this, FieldName) : SetFieldValueStr(this, FieldName, Data);
}

// Needed because C++ prefers converting a pointer to bool over building a std::string: without
// this overload a string literal would be written as true. A null pointer is stored as NULL, like
// an empty text.
bool TQmADOQuery::Value(const std::string& FieldName, const char* Data) {
  return Value(FieldName, std::string(Data ? Data : ""));
}

// A plain 0 becomes NULL and 0 with AllowZero is stored as 0; other numbers are written either
// way. The other numeric and date writers keep the same rule.
bool TQmADOQuery::Value(const std::string& FieldName, std::int32_t Data, bool AllowZero) {
  return (AllowZero || Data != 0) ? SetFieldValueInt(this, FieldName, Data)
                                  : SetFieldNull(this, FieldName);
}

bool TQmADOQuery::Value(const std::string& FieldName, std::int64_t Data, bool AllowZero) {
  return (AllowZero || Data != 0) ? SetFieldValueInt64(this, FieldName, Data)
                                  : SetFieldNull(this, FieldName);
}

bool TQmADOQuery::Value(const std::string& FieldName, std::uint16_t Data, bool AllowZero) {
  return (AllowZero || Data != 0) ? SetFieldValueWord(this, FieldName, Data)
                                  : SetFieldNull(this, FieldName);
}

// A NaN is not 0 and is written (SQLite stores it as NULL).
bool TQmADOQuery::Value(const std::string& FieldName, double Data, bool AllowZero) {
  return (AllowZero || Data != 0) ? SetFieldValueFloat(this, FieldName, Data)
                                  : SetFieldNull(this, FieldName);
}

// Negative zero compares equal to 0, so it also becomes NULL unless AllowZero is set.
bool TQmADOQuery::Value(const std::string& FieldName, float Data, bool AllowZero) {
  return (AllowZero || Data != 0) ? SetFieldValueSingle(this, FieldName, Data)
                                  : SetFieldNull(this, FieldName);
}

// False is a value of its own here and is not turned into NULL, so there is no AllowZero.
bool TQmADOQuery::Value(const std::string& FieldName, bool Data) {
  return SetFieldValueBool(this, FieldName, Data);
}

bool TQmADOQuery::ValueDateTime(const std::string& FieldName, TDateTime Data, bool AllowZero) {
  return (AllowZero || Data != 0) ? SetFieldValueDateTime(this, FieldName, Data)
                                  : SetFieldNull(this, FieldName);
}

bool TQmADOQuery::ValueDate(const std::string& FieldName, TDateTime Data, bool AllowZero) {
  return (AllowZero || Data != 0) ? SetFieldValueDate(this, FieldName, Data)
                                  : SetFieldNull(this, FieldName);
}

bool TQmADOQuery::Value(const std::string& FieldName, const TDBValue& Data) {
  return SetFieldValueVariant(this, FieldName, Data);
}

bool TQmADOQuery::Clear(const std::string& FieldName) { return SetFieldNull(this, FieldName); }

// ---- quoting and existence ----

std::string TQmADOQuery::QuotedStr(const std::string& Value) const {
  return ProviderQuotedStr(Value, Connection() ? Connection()->Provider() : std::string());
}

// A closed query has no fields, so the answer is false until the query is open.
bool TQmADOQuery::FieldExists(const std::string& FieldName) const {
  return !FieldName.empty() && Active() && FindField(FieldName) >= 0;
}

// Condition is pasted into the SQL text, so callers pass fixed pieces such as "=:Value" or "<>0"
// and hand data over through value, which is bound. A null value means the condition has no
// parameter.
bool TQmADOQuery::RunExists(const std::string& Tab, const std::string& Field,
                            const std::string& condition, const TDBValue* value) {
  if (Tab.empty() || Field.empty()) return false;
  const std::string column = QuoteDBIdent(Field);
  SetSQL("SELECT " + column + " FROM " + QuoteDBIdent(Tab) + " WHERE " + column + condition);
  // Must follow SetSQL, which clears the parameters.
  if (value) SetParam("Value", *value);
  Open();
  // Without a component a failed Open leaves the query closed and Eof() true, so the result is
  // false, the same as for no matching row.
  const bool found = !Eof();
  Close();
  return found;
}

bool TQmADOQuery::EntryExists(const std::string& Tab, const std::string& Field,
                              const std::string& Value) {
  // Returns before SetSQL, so an empty text leaves the query's SQL and open rows untouched.
  if (Value.empty()) return false;
  const TDBValue value(Value);
  return RunExists(Tab, Field, "=:Value", &value);
}

// Keeps string literals away from the bool overload, as the const char* form of Value does.
bool TQmADOQuery::EntryExists(const std::string& Tab, const std::string& Field, const char* Value) {
  return EntryExists(Tab, Field, std::string(Value ? Value : ""));
}

bool TQmADOQuery::EntryExists(const std::string& Tab, const std::string& Field,
                              std::int32_t Value) {
  return EntryExists(Tab, Field, static_cast<std::int64_t>(Value));
}

bool TQmADOQuery::EntryExists(const std::string& Tab, const std::string& Field,
                              std::int64_t Value) {
  const TDBValue value(Value);
  return RunExists(Tab, Field, "=:Value", &value);
}

bool TQmADOQuery::EntryExists(const std::string& Tab, const std::string& Field,
                              std::uint16_t Value) {
  return EntryExists(Tab, Field, static_cast<std::int64_t>(Value));
}

// The comparison is exact: a stored 0.3 is not found by 0.1 + 0.2, whose double differs in the
// last digits.
bool TQmADOQuery::EntryExists(const std::string& Tab, const std::string& Field, double Value) {
  const TDBValue value(Value);
  return RunExists(Tab, Field, "=:Value", &value);
}

// A NULL column satisfies neither condition, so such rows count neither as true nor as false.
bool TQmADOQuery::EntryExists(const std::string& Tab, const std::string& Field, bool Value) {
  return RunExists(Tab, Field, Value ? "<>0" : "=0", nullptr);
}

// ---- blobs ----

void TQmADOQuery::AsMemStream(const std::string& FieldName, TDBBlob& MS) const {
  MS.clear();
  // False turns off the end-of-data test, so past the end the last row's bytes are read in either
  // mode.
  const TDBValue* value = db_read::Readable(this, FieldName, false);
  if (!value) return;
  if (value->Kind() == TDBValueKind::vkBlob) {
    CopyBlob(value->Blob().data(), value->Blob().size(), MS);
  } else if (std::string text; DBValueToText(*value, text)) {
    CopyBlob(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), MS);
  }
}

void TQmADOQuery::SaveMemStream(const std::string& FieldName, const TDBBlob& MS) {
  // An empty blob leaves the field as it was and does not set it to NULL; a missing field is
  // skipped too. Otherwise SetFieldValue raises unless a row is being edited or appended.
  if (MS.empty() || FieldName.empty()) return;
  const int index = FindField(FieldName);
  if (index < 0) return;
  TDBBlob copy;
  CopyBlob(MS.data(), MS.size(), copy);
  SetFieldValue(index, std::move(copy));
}

std::int64_t TQmADOQuery::SaveFileToPics(const std::string& FileName) {
  std::error_code error;
  // The error_code form reports failure as false instead of throwing, so a missing path or a
  // directory returns 0 before the query is touched.
  if (FileName.empty() || !std::filesystem::is_regular_file(FileName, error)) return 0;
  const TDBBlob bytes = ReadWholeFile(FileName);
  // The lowest number not yet used; rows below it (NULL, 0) do not count.
  SetSQL("SELECT DISTINCT PicID FROM Pics ORDER By PicID");
  Open();
  std::int64_t candidate = 1;
  // The sorted numbers are followed until the first gap. For NULL, 0, 1, 2, 4 the first two read
  // as 0 and are passed over, 1 and 2 raise candidate to 3, and 4 ends the loop with 3. An empty
  // table gives 1.
  for (First(); !Eof(); Next()) {
    const std::int64_t used = AsInt64("PicID", 0);
    if (used > candidate) break;
    if (used == candidate) ++candidate;
  }
  Close();
  // Only the new row's place is read, not every stored picture.
  SetSQL("SELECT * FROM Pics WHERE PicID=:PicID");
  SetParam("PicID", candidate);
  // No row is expected, but opening supplies the field layout that Append needs to check the table
  // and size its buffer.
  Open();
  Append();
  SetFieldValueInt64(this, "PicID", candidate);
  // Stores the name without its folder: "images/motor.png" becomes "motor.png".
  SetFieldValueStr(this, "PicFile", std::filesystem::path(FileName).filename().string());
  // For an empty file PicData stays unmarked, so the INSERT leaves that column out.
  SaveMemStream("PicData", bytes);
  Post();
  Close();
  return candidate;
}

// ---- list ----

TQmADOQuery* TQmADOQueryList::Add() {
  auto query = std::make_unique<TQmADOQuery>();
  query->SetADOCom(fParent);
  items_.push_back(std::move(query));
  // The list keeps ownership. The pointer stays valid while the list grows, because the vector
  // moves the unique_ptr and not the query, and ends with Delete, Clear or a replacement by
  // setItem.
  return items_.back().get();
}

TQmADOQuery* TQmADOQueryList::getItem(int Index) const {
  return (Index >= 0 && Index < Count()) ? items_[Index].get() : nullptr;
}

// The new query keeps its own component; fParent is not assigned here. With an index out of range
// the list is unchanged and Item is freed on return.
void TQmADOQueryList::setItem(int Index, std::unique_ptr<TQmADOQuery> Item) {
  if (Index >= 0 && Index < Count()) items_[Index] = std::move(Item);
}

int TQmADOQueryList::IndexOf(const TQmADOQuery* Item) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[i].get() == Item) return i;
  }
  return -1;
}

// Later queries move down one place: after Delete(1), the former item 2 is item 1, so a loop
// deleting several should run from the end.
void TQmADOQueryList::Delete(int Index) {
  if (Index >= 0 && Index < Count()) items_.erase(items_.begin() + Index);
}

}  // namespace zephra
