#pragma once

// The requests of SearchFans and GetFanData: the search filter and the request
// record of the call state, and the settings of the library's engine.
namespace zephra {

struct TCallState;
struct TToleranz;

// Each clears the filter and reads the request; false when the request file is
// missing, or an XML request lacks SearchFilter (or Fan for fan data); the error
// response is then written.
bool ReadSearchRequestText(TCallState& state);
bool ReadSearchRequestXML(TCallState& state);
bool ReadFanDataRequestText(TCallState& state);
bool ReadFanDataRequestXML(TCallState& state);

// The tolerance window of a search for the target and the request's minus and plus
// percentages (below 0: no limit on that side).
TToleranz ToleranceWindow(double minus, double plus, double vol, double dp);

}  // namespace zephra
