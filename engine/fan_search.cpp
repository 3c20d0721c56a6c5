#include "engine/fan_search.h"

#include "base/db_value.h"
#include "base/qm_ado_com.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Hands every checked fan of the last check to the sink while the user does not stop.
void PassCheckedFans(TZephra& Engine, const TFanListItem& Candidate, IProgress& Progress,
                     const TCheckedFanSink& Sink, TFanSearchOutcome& Outcome) {
  for (const auto& fan : *Engine.CheckedFans) {
    if (Progress.Stopped()) return;
    if (Sink) Sink(Candidate, *fan);
    ++Outcome.Results;
  }
}

// The smallest fan count from MinCount on whose fans carry the flow; above maxCount when
// none does. maxAirflow is one fan's flow in m³/h, so the target is converted first.
int FirstCarryingCount(const TZephra& Engine, const TFanListItem& Candidate,
                       const TFanSearchRequest& Request) {
  const double flow = Engine.VolToM3h(Request.Vol) / Engine.VolFact();
  int n = Request.MinFanCount < 1 ? 1 : Request.MinFanCount;
  while (n <= Candidate.maxCount && Candidate.maxAirflow * n < flow) ++n;
  return n;
}

// Loading with every option builds the curve field, sound data and areas of the engine's
// fan count: building them again right after it cannot change them.
bool LoadBuildsField(const TZephra& Engine) { return Engine.LoadOptions() == loAll; }

// The check of the loaded candidate at the engine's fan count.
void CheckLoaded(TZephra& Engine, TFanListItem& Candidate, const TFanSearchRequest& Request,
                 TFanSearchOutcome& Outcome) {
  if (Request.BeforeCheck) Request.BeforeCheck(Candidate);
  Engine.CheckFans(Candidate, Request.Vol, Request.dp, Request.dpdyn_Fact, Request.WithMLose);
  ++Outcome.Checks;
}

// Built: the curve field, sound data and areas of the engine's fan count are current.
void CheckAtFanCount(TZephra& Engine, TFanListItem& Candidate, const TFanSearchRequest& Request,
                     int Count, bool Built, TFanSearchOutcome& Outcome) {
  if (Engine.FanCount() != Count)
    Engine.SetFanCount(Count);
  else if (!Built)
    Engine.RecalcLineData();
  CheckLoaded(Engine, Candidate, Request, Outcome);
}

void CheckCandidate(TZephra& Engine, TFanListItem& Candidate, const TFanSearchRequest& Request,
                    IProgress& Progress, const TCheckedFanSink& Sink, TFanSearchOutcome& Outcome) {
  if (!Request.TryFanCounts) {
    Engine.LoadData(Candidate.vTyp, Candidate.Frequency, Candidate.MotorID);
    if (!LoadBuildsField(Engine)) Engine.RecalcLineData();
    CheckLoaded(Engine, Candidate, Request, Outcome);
    PassCheckedFans(Engine, Candidate, Progress, Sink, Outcome);
    return;
  }
  int n = FirstCarryingCount(Engine, Candidate, Request);
  if (n > Candidate.maxCount) return;
  Engine.LoadData(Candidate.vTyp, Candidate.Frequency, Candidate.MotorID);
  bool built = LoadBuildsField(Engine);
  for (; n <= Candidate.maxCount && !Progress.Stopped(); ++n) {
    CheckAtFanCount(Engine, Candidate, Request, n, built, Outcome);
    built = false;
    PassCheckedFans(Engine, Candidate, Progress, Sink, Outcome);
  }
}

}  // namespace

TFanSearchOutcome CheckCandidates(TZephra& Engine, const TFanSearchRequest& Request,
                                  IProgress& Progress, const TCheckedFanSink& Sink) {
  TFanSearchOutcome outcome;
  outcome.Candidates = Engine.SearchResult->Count();
  Progress.SetSteps(outcome.Candidates);
  for (const auto& candidate : *Engine.SearchResult) {
    if (Progress.Stopped()) break;
    Progress.NextStep(candidate->Serie);
    CheckCandidate(Engine, *candidate, Request, Progress, Sink, outcome);
  }
  outcome.Stopped = Progress.Stopped();
  return outcome;
}

TFanSearchOutcome RunFanSearch(TZephra& Engine, const TFanSearchRequest& Request,
                               IProgress& Progress, const TCheckedFanSink& Sink) {
  if (!Engine.StartZephraConn())
    throw EDBError("The catalogue cannot be opened: " + Engine.MyADOCom().LastError());
  struct TCloser {
    TZephra& Engine;
    ~TCloser() { Engine.StopZephraConn(); }
  } closer{Engine};
  if (Request.MaxFanCount > 0) Engine.SetmaxFanCount(Request.MaxFanCount);
  Engine.SearchFans(Request.Vol, Request.dp, Request.CheckSize);
  if (Request.MaxFanCount > 0) Engine.SetmaxFanCount(0);
  return CheckCandidates(Engine, Request, Progress, Sink);
}

}  // namespace zephra
