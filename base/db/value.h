#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zephra {

// A database error: a statement that fails, a connection that cannot be opened, a
// row that cannot be written. Routines that report false or a default catch it.
class EDBError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TDBBlob = std::vector<std::uint8_t>;

enum class TDBValueKind { vkNull, vkInteger, vkFloat, vkText, vkBlob };

// One value of a row or of a bound parameter, as SQLite stores it: NULL, a 64-bit
// integer, a double, a UTF-8 text or a blob. Booleans are stored as 1 and 0.
class TDBValue {
 public:
  TDBValue() = default;
  TDBValue(std::nullptr_t) {}
  TDBValue(bool value) : value_(std::int64_t{value ? 1 : 0}) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) TDBValue(T value)
      : value_(static_cast<std::int64_t>(value)) {}
  template <std::floating_point T>
  TDBValue(T value) : value_(static_cast<double>(value)) {}
  TDBValue(std::string value) : value_(std::move(value)) {}
  TDBValue(std::string_view value) : value_(std::string(value)) {}
  TDBValue(const char* value) : value_(std::string(value ? value : "")) {}
  TDBValue(TDBBlob value) : value_(std::move(value)) {}

  TDBValueKind Kind() const { return static_cast<TDBValueKind>(value_.index()); }
  bool IsNull() const { return Kind() == TDBValueKind::vkNull; }

  // The stored value; only valid for the matching kind.
  std::int64_t Integer() const { return std::get<std::int64_t>(value_); }
  double Float() const { return std::get<double>(value_); }
  const std::string& Text() const { return std::get<std::string>(value_); }
  const TDBBlob& Blob() const { return std::get<TDBBlob>(value_); }

  bool operator==(const TDBValue&) const = default;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string, TDBBlob> value_;
};

// Conversions of a non-NULL value as the typed readers use them; false when the
// value cannot be converted (the reader then returns its default).
bool DBValueToText(const TDBValue& value, std::string& out);
bool DBValueToInt64(const TDBValue& value, std::int64_t& out);
bool DBValueToDouble(const TDBValue& value, double& out);
bool DBValueToBool(const TDBValue& value, bool& out);

}  // namespace zephra
