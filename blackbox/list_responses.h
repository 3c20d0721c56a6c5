#pragma once

#include <string>

// The responses that need no calculation: library and database version, the motor
// list, the catalogue lists (series or fan types) and the ErP states.
namespace zephra {

struct TCallState;

void WriteVersionText(TCallState& state);
void WriteVersionXML(TCallState& state);
void WriteMotorsText(TCallState& state);
void WriteMotorsXML(TCallState& state);
// Nothing is written for an empty result type; "SERIES" and "FANS" (any case) list
// series or fan types, any other type gives a response without entries.
void WriteCatalogText(TCallState& state, const std::string& resultType);
void WriteCatalogXML(TCallState& state, const std::string& resultType);
void WriteErPStatesText(TCallState& state);
void WriteErPStatesXML(TCallState& state);

}  // namespace zephra
