#pragma once

// The search loop that every search front end and the selection library run on their
// engine: pre-selection, then for each candidate (one progress step, the stop flag read
// after it) loading the type, its curve field at the fan count, and the check of its
// article variants; every kept variant goes to the caller.
//
// The candidates of one search are checked by SearchWorkers() threads at once, on a few
// engines per thread, each a copy of the caller's engine with its own read-only
// connection (a thread leaves an engine whose fans wait for the caller and goes on with
// another); what they find reaches
// the caller in the order of the single loop, from the calling thread, and a stop keeps
// exactly the rows the single loop would have kept up to the same step.
//
// The caller configures the engine first (search filter, factors, fan count, motor
// selection, tolerances, fan-grid space) as its form or request asks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // Called right before each check on the engine that runs it (with several workers not
  // the caller's engine, and not on the calling thread), with the candidate loaded and
  // its curve field at the fan count of the check; the caller may set that engine up for
  // the check.
  std::function<void(TZephra& Engine, const TFanListItem& Candidate)> BeforeCheck;
};

struct TFanSearchOutcome {
  int Candidates = 0;  // found by the pre-selection
  int Checks = 0;      // CheckFans runs: candidates, or candidates x fan counts tried
  int Results = 0;     // checked fans handed to the caller
  bool Stopped = false;
};

// Called on the calling thread for every kept variant, in the order of the single loop,
// with the engine that checked it (as the check left it: its FanCount is the count the
// fan was checked with) and the candidate it belongs to. The checked fan belongs to that
// engine and is replaced by its next check: copy what is needed.
using TCheckedFanSink = std::function<void(const TZephra& Engine, const TFanListItem& Candidate,
                                           const TCheckedFan& Fan)>;

// Opens the engine's connection (EDBError when it cannot be opened), runs the pre-selection
// and checks the candidates; the connection is closed again also when an error passes
// through. Progress gets one step per candidate with the candidate's series name.
TFanSearchOutcome RunFanSearch(TZephra& Engine, const TFanSearchRequest& Request,
                               IProgress& Progress, const TCheckedFanSink& Sink);

// The loop over the candidates of the engine's SearchResult alone, on an open connection
// (the library's response writers run it after their own pre-selection). An error of a
// worker's check passes to the caller at that candidate's turn.
TFanSearchOutcome CheckCandidates(TZephra& Engine, const TFanSearchRequest& Request,
                                  IProgress& Progress, const TCheckedFanSink& Sink);

// The worker engines of an engine's searches, kept from one search to the next with their
// read-only connections open (their statements compiled, the catalogue's column lists
// read) while they read the same catalogue: the same connection data and the same file
// (its identity, size and modification time). A search sets them up from its engine as
// a new copy would be (AssignChecker); a catalogue replaced or changed since, or other
// connection data, close them and make new ones. The engine owns its pool
// (TZephra::SearchWorkerPool); ReleaseSearchWorkers or the engine's end closes them.
class TSearchWorkerPool {
 public:
  TSearchWorkerPool();
  ~TSearchWorkerPool();
  TSearchWorkerPool(const TSearchWorkerPool&) = delete;
  TSearchWorkerPool& operator=(const TSearchWorkerPool&) = delete;

  // Before a search from Engine: the workers go when it reads another catalogue.
  void Open(const TZephra& Engine);
  // The worker at Index (made when Index is Size()) set up from Engine, connected;
  // EDBError when it cannot be opened.
  TZephra& SetUp(const TZephra& Engine, int Index);
  // Closes and frees every worker.
  void Clear();
  int Size() const { return static_cast<int>(workers_.size()); }
  const TZephra& Worker(int Index) const { return *workers_[Index]; }
  // Workers made since the pool's start (a test reads whether they were kept).
  int Made() const { return made_; }

 private:
  std::vector<std::unique_ptr<TZephra>> workers_;
  std::string catalogue_;  // the catalogue the workers read (connection data and file)
  int made_ = 0;
};

// The number of threads that check the candidates of one search: the machine's cores, at
// most 8. Not a user setting.
int SearchWorkers();
// Test hook: a fixed number of workers for the tests and benchmarks (1 runs the single
// loop); 0 goes back to the machine's cores.
void SetSearchWorkersForTests(int Count);
// Test hook: each candidate loop (CheckCandidates, so the library's searches as well as
// RunFanSearch) checks at most its first Count candidates (the fuzz target keeps an
// input's search short); 0 checks them all.
void SetSearchCandidatesForTests(int Count);

}  // namespace zephra
