#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/db/query.h"
#include "base/db/value.h"
#include "base/text/date_time.h"

// The common steps of the typed field readers: find the value a reader converts,
// or learn that it returns its default.
namespace zephra::db_read {

// The field's value, or nullptr when the reader gives its default: empty name, no
// dataset, closed dataset, end of data (when tested), missing field, NULL.
inline const TDBValue* Readable(const TDBQuery* dataSet, const std::string& name, bool testEof) {
  if (name.empty() || !dataSet || !dataSet->Active()) return nullptr;
  if (testEof && dataSet->Eof()) return nullptr;
  const int index = dataSet->FindField(name);
  if (index < 0) return nullptr;
  const TDBValue& value = dataSet->FieldValue(index);
  return value.IsNull() ? nullptr : &value;
}

inline std::string AsText(const TDBValue* value, const std::string& def) {
  std::string out;
  if (value && DBValueToText(*value, out)) return out;  // handed over, not copied
  return def;
}

inline std::int64_t AsInt64(const TDBValue* value, std::int64_t def) {
  std::int64_t out = 0;
  return value && DBValueToInt64(*value, out) ? out : def;
}

inline std::int32_t AsInt32(const TDBValue* value, std::int32_t def) {
  std::int64_t out = 0;
  if (!value || !DBValueToInt64(*value, out)) return def;
  const bool fits = out >= std::numeric_limits<std::int32_t>::min() &&
                    out <= std::numeric_limits<std::int32_t>::max();
  return fits ? static_cast<std::int32_t>(out) : def;
}

// A Word is the low 16 bits of the 64-bit value.
inline std::uint16_t AsWord(const TDBValue* value, std::uint16_t def) {
  std::int64_t out = 0;
  return value && DBValueToInt64(*value, out) ? static_cast<std::uint16_t>(out) : def;
}

inline double AsDouble(const TDBValue* value, double def) {
  double out = 0;
  return value && DBValueToDouble(*value, out) ? out : def;
}

inline bool AsBool(const TDBValue* value, bool def) {
  bool out = false;
  return value && DBValueToBool(*value, out) ? out : def;
}

// A number is the day number itself; a text is read as a date (first 19
// characters); anything else gives the default.
inline TDateTime AsDateTime(const TDBValue* value, TDateTime def) {
  if (!value) return def;
  switch (value->Kind()) {
    case TDBValueKind::vkInteger:
      return VarToDateTimeDef(static_cast<double>(value->Integer()), def);
    case TDBValueKind::vkFloat:
      return VarToDateTimeDef(value->Float(), def);
    case TDBValueKind::vkText:
      return VarToDateTimeDef(std::string_view(value->Text()), def);
    default:
      return def;
  }
}

}  // namespace zephra::db_read
