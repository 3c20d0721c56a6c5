#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/db/connection_params.h"
#include "base/db/query.h"
#include "base/db/value.h"

namespace zephra {

class TQmADOCom;

// The query through which the system reads and writes its databases: a query of
// a connection component (TQmADOCom) that reconnects its component once when
// opening fails, reads fields with a caller-given default for everything missing,
// NULL or unconvertible, and writes zero and empty values as NULL unless the
// caller allows them.
//
//   TQmADOQuery* query = com.NewQuery();
//   query->SetSQL("SELECT * FROM Typdaten WHERE vtyp=:vtyp ORDER BY MotorID");
//   query->SetParam("vtyp", typeName);
//   query->Open();
//   for (query->First(); !query->Eof(); query->Next()) {
//     const int motor = query->AsInteger("MotorID", 0);
//   }
//   query->Close();
class TQmADOQuery : public TDBQuery {
 public:
  TQmADOQuery() = default;

  TQmADOCom* ADOCom() const { return fADOCom; }
  // Uses the component's connection; nullptr keeps the connection as it is.
  void SetADOCom(TQmADOCom* Value);

  // Opens; when that fails, the component reconnects and the query is opened
  // once more, and a second failure raises EDBError. Without a component a
  // failure leaves the query closed and raises nothing.
  void Open() override;

  // Readers by name: DefValue for an empty name, the end of the data (not tested
  // in the selection library), a missing field, NULL or an unconvertible value.
  std::string AsString(const std::string& FieldName, const std::string& DefValue = "") const;
  std::int32_t AsInteger(const std::string& FieldName, std::int32_t DefValue = 0) const;
  std::int64_t AsInt64(const std::string& FieldName, std::int64_t DefValue = 0) const;
  std::uint16_t AsWord(const std::string& FieldName, std::uint16_t DefValue = 0) const;
  double AsDouble(const std::string& FieldName, double DefValue = 0) const;
  bool AsBoolean(const std::string& FieldName, bool DefValue = false) const;
  TDateTime AsDateTime(const std::string& FieldName, TDateTime DefValue = 0) const;
  TDateTime AsDate(const std::string& FieldName, TDateTime DefValue = 0) const;

  // Readers by position: DefValue for a position outside 0 .. FieldCount() - 1.
  std::string AsString(int FieldIndex, const std::string& DefValue = "") const;
  std::int32_t AsInteger(int FieldIndex, std::int32_t DefValue = 0) const;
  std::int64_t AsInt64(int FieldIndex, std::int64_t DefValue = 0) const;
  std::uint16_t AsWord(int FieldIndex, std::uint16_t DefValue = 0) const;
  double AsDouble(int FieldIndex, double DefValue = 0) const;
  bool AsBoolean(int FieldIndex, bool DefValue = false) const;
  TDateTime AsDateTime(int FieldIndex, TDateTime DefValue = 0) const;
  TDateTime AsDate(int FieldIndex, TDateTime DefValue = 0) const;

  void GetValue(const std::string& FieldName, std::string& Data,
                const std::string& DefValue = "") const;
  void GetValue(const std::string& FieldName, std::int32_t& Data, std::int32_t DefValue = 0) const;
  void GetValue(const std::string& FieldName, std::int64_t& Data, std::int64_t DefValue = 0) const;
  void GetValue(const std::string& FieldName, std::uint16_t& Data,
                std::uint16_t DefValue = 0) const;
  void GetValue(const std::string& FieldName, double& Data, double DefValue = 0) const;
  void GetValue(const std::string& FieldName, bool& Data, bool DefValue = false) const;
  // TDateTime is a double: the date forms carry their type in the name.
  void GetValueDateTime(const std::string& FieldName, TDateTime& Data,
                        TDateTime DefValue = 0) const;
  void GetValueDate(const std::string& FieldName, TDateTime& Data, TDateTime DefValue = 0) const;

  // Writers of the current row (in edit or append state): an empty text and a
  // zero number are stored as NULL unless AllowZero; true when written or when
  // there is no such field, false when the write failed.
  bool Value(const std::string& FieldName, const std::string& Data);
  bool Value(const std::string& FieldName, const char* Data);
  bool Value(const std::string& FieldName, std::int32_t Data, bool AllowZero = false);
  bool Value(const std::string& FieldName, std::int64_t Data, bool AllowZero = false);
  bool Value(const std::string& FieldName, std::uint16_t Data, bool AllowZero = false);
  bool Value(const std::string& FieldName, double Data, bool AllowZero = false);
  bool Value(const std::string& FieldName, float Data, bool AllowZero = false);
  bool Value(const std::string& FieldName, bool Data);
  // Date-time 0 is stored as NULL unless AllowZero.
  bool ValueDateTime(const std::string& FieldName, TDateTime Data, bool AllowZero = false);
  bool ValueDate(const std::string& FieldName, TDateTime Data, bool AllowZero = false);
  bool Value(const std::string& FieldName, const TDBValue& Data);
  bool Clear(const std::string& FieldName);

  // A string literal for the provider of the query's connection.
  std::string QuotedStr(const std::string& Value) const;
  bool FieldExists(const std::string& FieldName) const;

  // Whether table Tab has a row whose column Field equals Value (bound). The
  // query's SQL text is replaced; errors of the second opening attempt raise.
  bool EntryExists(const std::string& Tab, const std::string& Field, const std::string& Value);
  bool EntryExists(const std::string& Tab, const std::string& Field, const char* Value);
  bool EntryExists(const std::string& Tab, const std::string& Field, std::int32_t Value);
  bool EntryExists(const std::string& Tab, const std::string& Field, std::int64_t Value);
  bool EntryExists(const std::string& Tab, const std::string& Field, std::uint16_t Value);
  bool EntryExists(const std::string& Tab, const std::string& Field, double Value);
  bool EntryExists(const std::string& Tab, const std::string& Field, bool Value);

  // Blob fields: the field's bytes into MS (emptied first; stays empty for a
  // missing or NULL field), and MS into the field of the row being edited.
  void AsMemStream(const std::string& FieldName, TDBBlob& MS) const;
  void SaveMemStream(const std::string& FieldName, const TDBBlob& MS);
  // Stores a file as a new row of table Pics under the lowest free PicID and
  // returns it; 0 when the file name is empty or the file does not exist.
  std::int64_t SaveFileToPics(const std::string& FileName);

 private:
  const TDBValue* ReadableByName(const std::string& FieldName) const;
  const TDBValue* ReadableAt(int FieldIndex) const;
  bool RunExists(const std::string& Tab, const std::string& Field, const std::string& condition,
                 const TDBValue* value);

  TQmADOCom* fADOCom = nullptr;
};

// The queries a connection component owns; new queries get the component as
// their ADOCom.
class TQmADOQueryList {
 public:
  explicit TQmADOQueryList(TQmADOCom* Parent) : fParent(Parent) {}

  TQmADOQuery* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TQmADOQuery* getItem(int Index) const;
  // Replaces (and frees) the query at Index.
  void setItem(int Index, std::unique_ptr<TQmADOQuery> Item);
  int IndexOf(const TQmADOQuery* Item) const;
  // Frees the query at Index.
  void Delete(int Index);
  void Clear() { items_.clear(); }

 private:
  TQmADOCom* fParent;
  std::vector<std::unique_ptr<TQmADOQuery>> items_;
};

}  // namespace zephra
