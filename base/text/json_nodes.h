#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

// Name/value pairs of the catalogue lists in JSON. The object keeps the order in
// which pairs are added; every value is a JSON string. A null pointer, or a value
// that is neither an object nor null, is left alone.
namespace zephra {

void JSONAddPairStr(nlohmann::ordered_json* obj, std::string_view name, std::string_view value);
// The decimal text of value as a JSON string (not a JSON number).
void JSONAddPairInt(nlohmann::ordered_json* obj, std::string_view name, long long value);
// The JSON string "-1" for true, "0" for false.
void JSONAddPairBool(nlohmann::ordered_json* obj, std::string_view name, bool value);

}  // namespace zephra
