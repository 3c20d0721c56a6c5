#pragma once

#include "engine/zephra_types.h"

// The responses of GetFanData: the full data of the loaded fan type at the computed
// operating point, as INI-style text or as XML. Both read the engine of the call
// state (its connection closed) and the request record, and leave the engine with
// the last variant selected, the last curve current and CurvePoints equal to the
// request's point count.
namespace zephra {

struct TCallState;

void WriteFanDataText(TCallState& state, TProcessOPResult result);
void WriteFanDataXML(TCallState& state, TProcessOPResult result);

}  // namespace zephra
