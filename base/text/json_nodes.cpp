/*
 * Turns integers and booleans into text and stores them through the string routine.
 */
#include "base/text/json_nodes.h"

#include <string>

namespace zephra {

void JSONAddPairStr(nlohmann::ordered_json* obj, std::string_view name, std::string_view value) {
  // A null value turns into an object at the first pair; a repeated name replaces its value.
  if (obj == nullptr || !(obj->is_object() || obj->is_null())) return;
  (*obj)[std::string(name)] = std::string(value);
}

void JSONAddPairInt(nlohmann::ordered_json* obj, std::string_view name, long long value) {
  JSONAddPairStr(obj, name, std::to_string(value));
}

void JSONAddPairBool(nlohmann::ordered_json* obj, std::string_view name, bool value) {
  JSONAddPairStr(obj, name, value ? "-1" : "0");
}

}  // namespace zephra
