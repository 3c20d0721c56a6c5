#pragma once

// The search loop that every search front end and the selection library run on their
// engine: pre-selection, then for each candidate (one progress step, the stop flag read
// after it) loading the type, its curve field at the fan count, and the check of its
// article variants; every kept variant goes to the caller.
//
// The caller configures the engine first (search filter, factors, fan count, motor
// selection, tolerances, fan-grid space) as its form or request asks.

#include <functional>

#include "base/progress.h"

namespace zephra {

class TZephra;
class TFanListItem;
class TCheckedFan;

struct TFanSearchRequest {
  double Vol = 0, dp = 0;  // target in the user's units, total of all fans
  bool CheckSize = false;  // size fan grids into the engine's free opening
  // Upper limit of every candidate's fan count during the pre-selection; 0 none. The
  // engine's limit is set back to 0 afterwards.
  int MaxFanCount = 0;
  // Try every fan count from MinFanCount to the candidate's maxCount that can carry the
  // flow (maxAirflow x count x volume factor at least the flow); otherwise the engine's
  // fan count as it is.
  bool TryFanCounts = false;
  int MinFanCount = 1;
  double dpdyn_Fact = 0;   // share of the outlet dynamic pressure added to dp
  bool WithMLose = false;  // add the fan grid's installation loss
  // Called right before each check, with the candidate loaded and its curve field at the
  // fan count of the check; the caller may set the engine up for that check.
  std::function<void(const TFanListItem& Candidate)> BeforeCheck;
};

struct TFanSearchOutcome {
  int Candidates = 0;  // found by the pre-selection
  int Checks = 0;      // CheckFans runs: candidates, or candidates x fan counts tried
  int Results = 0;     // checked fans handed to the caller
  bool Stopped = false;
};

// Called for every kept variant with the candidate it belongs to; the engine's FanCount is
// the count it was checked with. The checked fan belongs to the engine and is replaced by
// the next check: copy what is needed.
using TCheckedFanSink = std::function<void(const TFanListItem& Candidate, const TCheckedFan& Fan)>;

// Opens the engine's connection (EDBError when it cannot be opened), runs the pre-selection
// and checks the candidates; the connection is closed again also when an error passes
// through. Progress gets one step
// per candidate with the candidate's series name.
TFanSearchOutcome RunFanSearch(TZephra& Engine, const TFanSearchRequest& Request,
                               IProgress& Progress, const TCheckedFanSink& Sink);

// The loop over the candidates of the engine's SearchResult alone, on an open connection
// (the library's response writers run it after their own pre-selection).
TFanSearchOutcome CheckCandidates(TZephra& Engine, const TFanSearchRequest& Request,
                                  IProgress& Progress, const TCheckedFanSink& Sink);

}  // namespace zephra
