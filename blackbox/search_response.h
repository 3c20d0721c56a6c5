#pragma once

// The fan-search responses of SearchFans. Each writer runs on the engine's
// pre-selection (SearchResult, with the connection open), checks every candidate on
// the shared search loop and writes one result block per accepted variant, in
// candidate order, then variant order (then fan count in the open-count search),
// under "[General]" / "Count=" or below "Results" with "Count" first.
//
// Fixed count: the engine's fan count as the command set it, installation loss never
// added. Open count: every fan count from the smallest that carries the request's
// airflow (converted to m³/h before it meets the catalogue's maxAirflow) up to the
// candidate's maxCount, with the request's installation-loss flag.
namespace zephra {

struct TCallState;

void WriteSearchResultsText(TCallState& state);
void WriteSearchResultsTextOpenCount(TCallState& state);
void WriteSearchResultsXML(TCallState& state);
void WriteSearchResultsXMLOpenCount(TCallState& state);

}  // namespace zephra
