#pragma once

// The searches of the single-fan page, the fan-grid page and the expert search on their
// own engines: each sets its engine up from its inputs and runs the common search loop
// (RunFanSearch); every kept variant becomes a result row, handed on in the loop's order.

#include <functional>

#include "base/progress.h"
#include "base/text/range_refusal.h"
#include "engine/fan_search.h"
#include "engine/zephra_records.h"
#include "search/core/result_rows.h"
#include "search/core/search_criteria.h"

namespace zephra {

class TZephra;

using TSearchRowSink = std::function<void(TSearchRow&& Row)>;

// --- Single-fan page ----------------------------------------------------------------

struct TSingleFanSearch {
  TSearchInputs Inputs;
  // The NCC criterion while it is checked and shown: rows whose operating point's NCC
  // efficiency is below it are left out; negative: off.
  double MinNCC = -1;
};
TFanSearchOutcome RunSingleFanSearch(TZephra& Engine, const TSingleFanSearch& Search,
                                     IProgress& Progress, const TSearchRowSink& Sink);

// --- Fan-grid page ------------------------------------------------------------------

struct TGridSearch {
  TSearchInputs Inputs;
  TFGData Opening;  // free width, height, length, ventilation, rails, length unit
  TCountRange Counts;
};
// The sides of the opening a grid search places its fans in: each above 0 (mm or inch),
// named by the page's labels when one is missing.
inline constexpr TValueRange kGridWidth{"Width:", 0, 0, false};
inline constexpr TValueRange kGridHeight{"Height:", 0, 0, false};
// An opening of a width and a height above 0. Airflow and pressure are searched as
// typed, as on the single-fan page: 0 Pa and no airflow are points like any other.
bool GridSearchPossible(const TGridSearch& Search);
// Nothing (no rows, not stopped) unless GridSearchPossible. The candidates are placed in
// the opening, their counts capped at the maximum; every count from the minimum up to a
// candidate's largest that carries the flow is checked. Each step shows the series, the
// type and the count being checked. The caller orders the rows with OrderGridRows.
TFanSearchOutcome RunGridSearch(TZephra& Engine, const TGridSearch& Search, IProgress& Progress,
                                const TSearchRowSink& Sink);

// --- Expert search ------------------------------------------------------------------

struct TExpertSearch {
  TSearchInputs Inputs;
  TCountRange Counts;  // ExpertCountRange: 1 .. 32, the maximum at least 1
};
// How an expert search ended.
enum TExpertResult : int {
  erNoCandidate = 0,  // the pre-selection found nothing
  erNotReached = 1,   // candidates, but no variant reached the point
  erRows = 2,
  erStopped = 3,  // stopped with Esc; the rows found so far stay
};
// Single fans for a maximum below 2; otherwise fan grids of up to that many fans across
// where an opening is given, and every count from the minimum up to each candidate's own
// largest count (capped at the maximum) that carries the flow.
TExpertResult RunExpertSearch(TZephra& Engine, const TExpertSearch& Search, IProgress& Progress,
                              const TSearchRowSink& Sink, TFanSearchOutcome* Outcome = nullptr);

}  // namespace zephra
