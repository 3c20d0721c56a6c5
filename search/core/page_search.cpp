/*
 * Runs three fan searches on an engine supplied by the caller. Each one first writes its filter,
 * tolerances and fan count into the engine, then builds a request with the target point and starts
 * the common search loop. The loop calls back for each variant it keeps, and the callback turns it
 * into a row for the caller's sink. The engine must be set up before the loop starts, since the
 * loop works on these settings. The grid search also wraps the caller's progress window to show
 * more detail.
 */
#include "search/core/page_search.h"

#include <thread>

#include "base/i18n/translations.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// What every search hands its engine first: filter, factors 1, motor preselection and
// the tolerance window.
void SetUpEngine(TZephra& Engine, const TSearchInputs& Inputs, int FanCount) {
  // FanCount is 1 for single fans and -1 where the request tries several counts.
  Engine.SetSearchFilter(Inputs.Filter);
  Engine.SetVolFact(1);
  Engine.SetPresFact(1);
  Engine.SetFanCount(FanCount);
  Engine.SetSelectMotor(true);
  Engine.SetTolerances(Inputs.Tol);
}

TFanSearchRequest Target(const TSearchInputs& Inputs) {
  TFanSearchRequest request;
  request.Vol = Inputs.Vol;
  request.dp = Inputs.dp;
  return request;
}

// The grid page's progress: each step shows the series and the type of its candidate,
// and below them the fan count being checked ("Anzahl: 03"). The count comes from the
// check hook and from the rows; only calls on the thread that runs the search reach the
// window.
class TGridProgress : public IProgress {
 public:
  // Remembers the constructing thread, so the object has to be created on the thread that runs the
  // search.
  TGridProgress(IProgress& Window, const TZephra& Engine)
      : window_(Window), engine_(Engine), thread_(std::this_thread::get_id()) {}

  void SetSteps(int count) override { window_.SetSteps(count); }
  void NextStep(const std::string& info) override {
    const TFanList& candidates = *engine_.SearchResult;
    // The step number serves as index into the candidate list, which holds only while there is one
    // step per candidate in list order. Past the end the plain info is shown.
    const int index = step_++;
    window_.NextStep(
        index < candidates.Count() ? info + "\r" + candidates.GetItem(index)->DisplayTyp : info);
    // Forgetting the last count makes sure the 0 is shown for a new candidate, even if 0 was shown
    // last.
    count_ = -1;
    ShowCount(0);
  }
  void SetSubProgress(int position, int maximum) override {
    window_.SetSubProgress(position, maximum);
  }
  void NextSubStep(const std::string& info) override { window_.NextSubStep(info); }
  bool Stopped() const override { return window_.Stopped(); }

  void ShowCount(int Count) {
    // The thread is compared first, so other threads return before they touch count_, which has no
    // lock. A repeated count is not sent again.
    if (std::this_thread::get_id() != thread_ || Count == count_) return;
    count_ = Count;
    window_.NextSubStep(TranslateText("Anzahl") + ": " + (Count < 10 ? "0" : "") +
                        std::to_string(Count));
  }

 private:
  IProgress& window_;
  const TZephra& engine_;
  std::thread::id thread_;
  int step_ = 0;
  int count_ = -1;
};

}  // namespace

TFanSearchOutcome RunSingleFanSearch(TZephra& Engine, const TSingleFanSearch& Search,
                                     IProgress& Progress, const TSearchRowSink& Sink) {
  SetUpEngine(Engine, Search.Inputs, 1);
  const double minNCC = Search.MinNCC;
  return RunFanSearch(Engine, Target(Search.Inputs), Progress,
                      [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan& f) {
                        // A fan without operating-point data passes. With a minimum of 60, an
                        // efficiency of 59.9 is dropped and exactly 60 stays. The returned outcome
                        // is not adjusted for dropped rows.
                        if (minNCC >= 0 && f.OPDaten && f.OPDaten->etaNCC < minNCC) return;
                        Sink(MakeSearchRow(checker, c, f));
                      });
}

bool GridSearchPossible(const TGridSearch& Search) {
  return InRange(kGridWidth, Search.Opening.FreeWidth) &&
         InRange(kGridHeight, Search.Opening.FreeHeight);
}

TFanSearchOutcome RunGridSearch(TZephra& Engine, const TGridSearch& Search, IProgress& Progress,
                                const TSearchRowSink& Sink) {
  // Returns before the engine is touched, so its earlier settings remain.
  if (!GridSearchPossible(Search)) return {};
  SetUpEngine(Engine, Search.Inputs, -1);
  const TFGData& o = Search.Opening;
  Engine.SetGeoSystem(o.GeoSystem);
  Engine.SetFreeHeight(o.FreeHeight);
  Engine.SetFreeWidth(o.FreeWidth);
  Engine.SetFreeLength(o.FreeLength);
  Engine.SetuseExtVentilation(o.ExtVentilation);
  // One rail value becomes two switches: rasBoth turns on both, a value other than the three named
  // here turns both off.
  Engine.SetuseTopRail(o.RailSystem == rasOnlyTop || o.RailSystem == rasBoth);
  Engine.SetuseBottomRail(o.RailSystem == rasOnlyBottom || o.RailSystem == rasBoth);
  TFanSearchRequest request = Target(Search.Inputs);
  request.CheckSize = true;
  request.MaxFanCount = Search.Counts.Max;
  request.TryFanCounts = true;
  request.MinFanCount = Search.Counts.Min;
  // Both callbacks below hold a reference to this local object, so it has to live until the loop
  // has returned.
  TGridProgress progress(Progress, Engine);
  request.BeforeCheck = [&](TZephra& checker, const TFanListItem&) {
    progress.ShowCount(checker.FanCount());
  };
  return RunFanSearch(Engine, request, progress,
                      [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan& f) {
                        // Shows the count of a kept row even when the check hook ran on another
                        // thread and its call was ignored.
                        progress.ShowCount(checker.FanCount());
                        Sink(MakeSearchRow(checker, c, f));
                      });
}

TExpertResult RunExpertSearch(TZephra& Engine, const TExpertSearch& Search, IProgress& Progress,
                              const TSearchRowSink& Sink, TFanSearchOutcome* Outcome) {
  // A maximum of 0 or less is treated as 1, which leads to a search for single fans.
  const int nmax = Search.Counts.Max < 1 ? 1 : Search.Counts.Max;
  SetUpEngine(Engine, Search.Inputs, nmax < 2 ? 1 : -1);
  if (nmax >= 2) {
    // Cleared first so that no entry of an earlier search stays beside the new one.
    Engine.ClearCustFG();
    Engine.AddCustFG(-1, nmax, 1, false);
  }
  TFanSearchRequest request = Target(Search.Inputs);
  request.CheckSize = nmax > 1;
  request.MaxFanCount = nmax;
  request.TryFanCounts = true;
  request.MinFanCount = Search.Counts.Min;
  int rows = 0;
  const TFanSearchOutcome outcome =
      RunFanSearch(Engine, request, Progress,
                   [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan& f) {
                     ++rows;
                     Sink(MakeSearchRow(checker, c, f));
                   });
  if (Outcome != nullptr) *Outcome = outcome;
  // The order of these tests matters: no candidates outranks a stop, and a stop outranks rows. A
  // search stopped after five rows returns erStopped, although the sink already has those five.
  if (outcome.Candidates == 0) return erNoCandidate;
  if (outcome.Stopped) return erStopped;
  return rows > 0 ? erRows : erNotReached;
}

}  // namespace zephra
