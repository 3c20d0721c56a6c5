#include "engine/fan_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/value.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/motor_list.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

constexpr int kMaxSearchWorkers = 8;
std::atomic<int> workersForTests{0};
std::atomic<int> candidatesForTests{0};

// Hands every checked fan of the last check to the sink while the user does not stop.
void PassCheckedFans(const TZephra& Engine, const TFanListItem& Candidate, IProgress& Progress,
                     const TCheckedFanSink& Sink, TFanSearchOutcome& Outcome) {
  for (const auto& fan : *Engine.CheckedFans) {
    if (Progress.Stopped()) return;
    if (Sink) Sink(Engine, Candidate, *fan);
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

// True when the loop loads the candidate (in the fan-count walk only one that some count
// can carry).
bool IsLoaded(const TZephra& Engine, const TFanListItem& Candidate,
              const TFanSearchRequest& Request) {
  return !Request.TryFanCounts ||
         FirstCarryingCount(Engine, Candidate, Request) <= Candidate.maxCount;
}

// What the check of one candidate hands on: after every check (Checked), and whether to
// go on with the next fan count (Stopped).
struct TCheckHooks {
  std::function<void()> Checked;
  std::function<bool()> Stopped;
};

void CheckLoaded(TZephra& Engine, TFanListItem& Candidate, const TFanSearchRequest& Request,
                 const TCheckHooks& Hooks) {
  if (Request.BeforeCheck) Request.BeforeCheck(Engine, Candidate);
  Engine.CheckFans(Candidate, Request.Vol, Request.dp, Request.dpdyn_Fact, Request.WithMLose);
  Hooks.Checked();
}

// Loading with every option builds the curve field, sound data and areas of the engine's
// fan count: building them again right after it cannot change them.
bool LoadBuildsField(const TZephra& Engine) { return Engine.LoadOptions() == loAll; }

// Marks the engine as checking a candidate for as long as the check runs.
class TCandidateCheck {
 public:
  explicit TCandidateCheck(TZephra& Engine) : engine_(Engine), before_(Engine.CheckingCandidate()) {
    engine_.SetCheckingCandidate(true);
  }
  ~TCandidateCheck() { engine_.SetCheckingCandidate(before_); }
  TCandidateCheck(const TCandidateCheck&) = delete;
  TCandidateCheck& operator=(const TCandidateCheck&) = delete;

 private:
  TZephra& engine_;
  bool before_;
};

void CheckCandidate(TZephra& Engine, TFanListItem& Candidate, const TFanSearchRequest& Request,
                    const TCheckHooks& Hooks) {
  if (!IsLoaded(Engine, Candidate, Request)) return;
  const TCandidateCheck checking(Engine);
  // A check starts from its own type with no variant selected: the index the check
  // before ended at would select one of this type's variants, whose motor then limits
  // its curve field and a belt drive's first computation.
  Engine.CarryVarIndex(-1);
  if (!Request.TryFanCounts) {
    Engine.LoadData(Candidate.vTyp, Candidate.Frequency, Candidate.MotorID);
    if (!LoadBuildsField(Engine)) Engine.RecalcLineData();
    CheckLoaded(Engine, Candidate, Request, Hooks);
    return;
  }
  int n = FirstCarryingCount(Engine, Candidate, Request);
  Engine.LoadData(Candidate.vTyp, Candidate.Frequency, Candidate.MotorID);
  // The field, sound data and areas of the engine's fan count are current.
  bool built = LoadBuildsField(Engine);
  for (; n <= Candidate.maxCount && !Hooks.Stopped(); ++n) {
    if (Engine.FanCount() != n)
      Engine.SetFanCount(n);
    else if (!built)
      Engine.RecalcLineData();
    built = false;
    CheckLoaded(Engine, Candidate, Request, Hooks);
  }
}

// The specified loop: one engine, candidate after candidate.
TFanSearchOutcome CheckInOneLoop(TZephra& Engine, const TFanSearchRequest& Request,
                                 IProgress& Progress, const TCheckedFanSink& Sink) {
  TFanSearchOutcome outcome;
  outcome.Candidates = Engine.SearchResult->Count();
  Progress.SetSteps(outcome.Candidates);
  for (const auto& candidate : *Engine.SearchResult) {
    if (Progress.Stopped()) break;
    Progress.NextStep(candidate->Serie);
    const TCheckHooks hooks{[&] {
                              ++outcome.Checks;
                              PassCheckedFans(Engine, *candidate, Progress, Sink, outcome);
                            },
                            [&] { return Progress.Stopped(); }};
    CheckCandidate(Engine, *candidate, Request, hooks);
  }
  outcome.Stopped = Progress.Stopped();
  return outcome;
}

// What a check leaves in its engine for the candidates after it, as the single loop
// carries it from one candidate to the next: the fan count of the fan-count walk, the
// data prefix that a belt-driven type sets, the power unit of the last type whose motor
// manufacturer is listed, the belt-drive speed and power that the check of a
// belt-driven type finds, and the variant index the check's loop ends at (which the
// engine keeps after the search; the next check starts without a variant).
struct TCarriedState {
  int FanCount = 1;
  std::string DataPrefix;
  TPowerSystem PowerSystem = puKW;
  TZephra::TBeltDrive BeltDrive;
  // The engine still waits for the belt-drive values of an earlier check: they are that
  // check's (BeltDrive is not set).
  bool BeltDriveAwaited = false;
  int VarIndex = -1;

  static TCarriedState Of(const TZephra& Engine) {
    TCarriedState state;
    state.FanCount = Engine.FanCount();
    state.DataPrefix = Engine.DataPrefix();
    state.PowerSystem = Engine.PowerSystem();
    state.BeltDriveAwaited = Engine.AwaitsBeltDrive();
    if (!state.BeltDriveAwaited) state.BeltDrive = {Engine.BDSpeed(), Engine.BDPower()};
    state.VarIndex = Engine.VarIndex();
    return state;
  }
  void ApplyTo(TZephra& Engine) const {
    if (Engine.FanCount() != FanCount) {
      Engine.Clear();  // no field to rebuild at the old count
      Engine.SetFanCount(FanCount);
    }
    Engine.SetDataPrefix(DataPrefix);
    Engine.SetPowerSystem(PowerSystem);
    Engine.SetBeltDrive(BeltDrive.Speed, BeltDrive.Power);
    Engine.CarryVarIndex(VarIndex);
  }
};

// Engines per check thread: a thread whose checked fans wait for their turn at the sink
// leaves its engine with them and goes on with the next candidate on another one.
constexpr int kEnginesPerThread = 2;

// Thrown into a worker's check that waits for belt-drive values when the search stops.
struct TCheckStopped {};

// The same loop on several engines of their own, each a copy of the caller's with its own
// read-only connection, checked by a few threads. A thread takes a free engine and the
// next candidate, puts the engine into the state the single loop would have at that
// candidate and checks it. The calling thread runs the progress steps and the sink in
// candidate order, so the sink and the stop flag mean what they mean in the single loop;
// an engine whose checked fans wait for their turn is not touched until the sink has had
// them (in the fan-count walk the next check waits for it), then it is free again. The
// belt-drive values that a belt-driven candidate's check sets reach the checks after it
// where those read them, so only such a check waits for it. After a stop every thread
// ends with its current candidate and what it found is dropped; the caller's engine is
// left with the carried state of the last candidate stepped.
class TParallelCheck {
 public:
  TParallelCheck(TZephra& Engine, const TFanSearchRequest& Request, int Threads)
      : engine_(Engine),
        request_(Request),
        slots_(Engine.SearchResult->Count()),
        threads_(Threads),
        maxEngines_(std::min(static_cast<int>(slots_.size()), Threads * kEnginesPerThread)) {
    PlanStartStates();
    Engine.PrepareArticles();
    Engine.SearchWorkerPool().Open(Engine);
  }

  ~TParallelCheck() {
    Stop();
    Join();
  }
  TParallelCheck(const TParallelCheck&) = delete;
  TParallelCheck& operator=(const TParallelCheck&) = delete;

  TFanSearchOutcome Run(IProgress& Progress, const TCheckedFanSink& Sink) {
    TFanSearchOutcome outcome;
    outcome.Candidates = static_cast<int>(slots_.size());
    Progress.SetSteps(outcome.Candidates);
    for (int t = 0; t < threads_; ++t) running_.emplace_back([this] { Work(); });
    std::size_t stepped = 0;
    for (; stepped < slots_.size() && !Progress.Stopped(); ++stepped) {
      const TFanListItem& candidate = *engine_.SearchResult->GetItem(static_cast<int>(stepped));
      Progress.NextStep(candidate.Serie);
      PassCandidate(slots_[stepped], candidate, Progress, Sink, outcome);
    }
    Stop();
    Join();
    if (stepped > 0) {
      TCarriedState end = slots_[stepped - 1].End;
      if (end.BeltDriveAwaited) end.BeltDrive = BeltDriveAfter(slots_[stepped - 1].BeltDriveSource);
      const int loaded = slots_[stepped - 1].Loaded ? static_cast<int>(stepped) - 1
                                                    : slots_[stepped - 1].LoadedBefore;
      if (loaded >= 0 && slots_[loaded].Done) end.VarIndex = slots_[loaded].End.VarIndex;
      end.ApplyTo(engine_);
    }
    outcome.Stopped = Progress.Stopped();
    return outcome;
  }

 private:
  struct TSlot {
    TCarriedState Start, End;
    int BeltDriveSource = -1;  // the last belt-driven candidate loaded before, -1 none
    int LoadedBefore = -1;     // the last candidate loaded before, -1 none
    bool Loaded = false;
    TZephra* Engine = nullptr;
    bool Ready = false;  // a check's fans wait for the sink
    bool Done = false;   // checked, End set
    std::exception_ptr Error;
  };

  // The carried state at every candidate, as far as the candidate list tells it; the
  // belt-drive values come from the check of the belt-driven candidate named.
  void PlanStartStates() {
    TCarriedState state = TCarriedState::Of(engine_);
    int beltDrive = -1, loaded = -1;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      slots_[i].Start = state;
      slots_[i].BeltDriveSource = beltDrive;
      slots_[i].LoadedBefore = loaded;
      const TFanListItem& c = *engine_.SearchResult->GetItem(static_cast<int>(i));
      if (!IsLoaded(engine_, c, request_)) continue;
      slots_[i].Loaded = true;
      loaded = static_cast<int>(i);
      const TMotorItem* motors = engine_.ListOfMotors && c.MotorID != 0
                                     ? engine_.ListOfMotors->FindByID(c.MotorID)
                                     : nullptr;
      if (motors) state.PowerSystem = motors->PowerUnit;
      if (c.BeltDrive) {
        if (state.DataPrefix.empty()) state.DataPrefix = kBeltDriveDataPrefix;
        beltDrive = static_cast<int>(i);
      }
      if (request_.TryFanCounts) state.FanCount = c.maxCount;
    }
  }

  void PassCandidate(TSlot& slot, const TFanListItem& candidate, IProgress& Progress,
                     const TCheckedFanSink& Sink, TFanSearchOutcome& outcome) {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return slot.Ready || slot.Done || EngineWanted(); });
      if (!slot.Ready && !slot.Done) {
        SetUpEngine(lock);
        continue;
      }
      if (!slot.Ready) break;
      // The fan-count walk reads the stop flag before each check: a check made after the
      // stop is not one of the single loop's.
      const bool counted = !(request_.TryFanCounts && Progress.Stopped());
      lock.unlock();  // the engine stays untouched until Ready is cleared
      if (counted) {
        ++outcome.Checks;
        PassCheckedFans(*slot.Engine, candidate, Progress, Sink, outcome);
      }
      lock.lock();
      slot.Ready = false;
      if (Progress.Stopped()) stop_ = true;
      changed_.notify_all();
    }
    if (slot.Engine) {
      free_.push_back(slot.Engine);
      changed_.notify_all();
    }
    if (slot.Error) std::rethrow_exception(slot.Error);
  }

  // A thread waits for an engine and there may be one more.
  bool EngineWanted() const {
    return wanted_ > 0 && static_cast<int>(engines_.size()) < maxEngines_;
  }

  // Sets up one more engine from the caller's and hands it to the waiting threads: on the
  // calling thread, while it would wait anyway, so a search sets up only the engines its
  // threads ask for and the first check starts after the first engine.
  void SetUpEngine(std::unique_lock<std::mutex>& lock) {
    const int index = static_cast<int>(engines_.size());
    lock.unlock();
    TZephra* engine = nullptr;
    try {
      engine = &engine_.SearchWorkerPool().SetUp(engine_, index);
    } catch (...) {
      lock.lock();
      stop_ = true;
      changed_.notify_all();
      throw;
    }
    lock.lock();
    engines_.push_back(engine);
    free_.push_back(engine);
    changed_.notify_all();
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }

  void Join() {
    for (std::thread& t : running_) t.join();
    running_.clear();
    for (TZephra* engine : engines_) engine->SetBeltDriveSource(nullptr);
  }

  // The belt-drive values after the check of the candidate at Index, once it has ended;
  // TCheckStopped when the search stops first.
  TZephra::TBeltDrive BeltDriveAfter(int Index) {
    std::unique_lock lock(mutex_);
    for (;;) {
      const TSlot& source = slots_[Index];
      changed_.wait(lock, [&] { return source.Done || stop_; });
      if (!source.Done) throw TCheckStopped();
      if (!source.End.BeltDriveAwaited) return source.End.BeltDrive;
      Index = source.BeltDriveSource;
    }
  }

  // Sets the engine to the carried state of slot's candidate.
  void Prepare(TZephra& Engine, const TSlot& slot) {
    slot.Start.ApplyTo(Engine);
    if (slot.BeltDriveSource >= 0)
      Engine.SetBeltDriveSource(
          [this, source = slot.BeltDriveSource] { return BeltDriveAfter(source); });
  }

  void Work() {
    for (;;) {
      std::size_t i;
      TZephra* engine;
      {
        std::unique_lock lock(mutex_);
        if (free_.empty()) {
          ++wanted_;
          changed_.notify_all();
          changed_.wait(lock, [&] { return stop_ || next_ >= slots_.size() || !free_.empty(); });
          --wanted_;
        }
        if (stop_ || next_ >= slots_.size()) return;
        i = next_++;
        engine = free_.back();
        free_.pop_back();
      }
      TSlot& slot = slots_[i];
      slot.Engine = engine;
      const TCheckHooks hooks{[&] {
                                std::lock_guard lock(mutex_);
                                slot.Ready = true;
                                changed_.notify_all();
                              },
                              [&] {
                                std::unique_lock lock(mutex_);
                                changed_.wait(lock, [&] { return !slot.Ready || stop_; });
                                return stop_;
                              }};
      try {
        TFanListItem& candidate = *engine_.SearchResult->GetItem(static_cast<int>(i));
        Prepare(*engine, slot);
        CheckCandidate(*engine, candidate, request_, hooks);
        slot.End = TCarriedState::Of(*engine);
      } catch (const TCheckStopped&) {
        return;
      } catch (...) {
        slot.Error = std::current_exception();
      }
      std::lock_guard lock(mutex_);
      slot.Done = true;
      changed_.notify_all();
    }
  }

  TZephra& engine_;
  const TFanSearchRequest& request_;
  std::vector<TSlot> slots_;
  int threads_;
  int maxEngines_;
  std::vector<TZephra*> engines_;  // set up for this search, kept by the engine's pool
  std::vector<TZephra*> free_;     // engines no candidate holds
  int wanted_ = 0;                 // threads waiting for an engine
  std::vector<std::thread> running_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;
  bool stop_ = false;
};

// The catalogue an engine reads: its connection data and, for a catalogue file, the
// file's identity, size and modification time.
std::string CatalogueOf(const TZephra& Engine) {
  const TQmADOCom& com = Engine.MyADOCom();
  TDBConn conn;
  conn.Provider = com.Provider();
  conn.Source = com.Source();
  conn.Catalog = com.Catalog();
  std::string id = conn.Provider + '\n' + conn.Source + '\n' + conn.Catalog + '\n' +
                   com.UserName() + '\n' + Engine.DBPW();
  if (IsServerProvider(conn.Provider)) return id;
  struct stat file {};
  if (stat(DatabaseFilePath(conn).c_str(), &file) != 0) return id + "\nmissing";
  for (const auto value :
       {static_cast<long long>(file.st_dev), static_cast<long long>(file.st_ino),
        static_cast<long long>(file.st_size), static_cast<long long>(file.st_mtim.tv_sec),
        static_cast<long long>(file.st_mtim.tv_nsec), static_cast<long long>(file.st_ctim.tv_sec),
        static_cast<long long>(file.st_ctim.tv_nsec)})
    id += '\n' + std::to_string(value);
  return id;
}

}  // namespace

TSearchWorkerPool::TSearchWorkerPool() = default;

TSearchWorkerPool::~TSearchWorkerPool() {
  try {
    Clear();
  } catch (...) {
  }
}

void TSearchWorkerPool::Clear() {
  for (auto& worker : workers_) worker->StopZephraConn();
  workers_.clear();
  catalogue_.clear();
}

void TSearchWorkerPool::Open(const TZephra& Engine) {
  const std::string catalogue = CatalogueOf(Engine);
  if (catalogue != catalogue_) Clear();
  catalogue_ = catalogue;
}

TZephra& TSearchWorkerPool::SetUp(const TZephra& Engine, int Index) {
  if (Index == Size()) {
    workers_.push_back(std::make_unique<TZephra>());
    ++made_;
  }
  TZephra& worker = *workers_.at(Index);
  worker.AssignChecker(Engine);
  worker.SetDBMode(TDBmode::dbmRead);
  // Only the thread that holds the worker (or the caller while that thread waits for the
  // sink) uses its connection.
  worker.MyADOCom().SetOneThreadAtATime(true);
  if (!worker.MyADOCom().Connected() && !worker.StartZephraConn()) {
    // The other workers may be checking still: they stay, this one tries again next time.
    const std::string error = worker.MyADOCom().LastError();
    throw EDBError("The catalogue cannot be opened: " + error);
  }
  return worker;
}

int SearchWorkers() {
  const int set = workersForTests.load();
  if (set > 0) return std::min(set, kMaxSearchWorkers);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxSearchWorkers);
}

void SetSearchWorkersForTests(int Count) { workersForTests.store(Count < 0 ? 0 : Count); }

void SetSearchCandidatesForTests(int Count) { candidatesForTests.store(Count < 0 ? 0 : Count); }

TFanSearchOutcome CheckCandidates(TZephra& Engine, const TFanSearchRequest& Request,
                                  IProgress& Progress, const TCheckedFanSink& Sink) {
  if (const int keep = candidatesForTests.load(); keep > 0)
    while (Engine.SearchResult->Count() > keep)
      Engine.SearchResult->Remove(Engine.SearchResult->GetItem(Engine.SearchResult->Count() - 1));
  const int threads = std::min(SearchWorkers(), Engine.SearchResult->Count());
  if (threads <= 1) return CheckInOneLoop(Engine, Request, Progress, Sink);
  TParallelCheck check(Engine, Request, threads);
  return check.Run(Progress, Sink);
}

TFanSearchOutcome RunFanSearch(TZephra& Engine, const TFanSearchRequest& Request,
                               IProgress& Progress, const TCheckedFanSink& Sink) {
  // A connection that was open before the search stays open after it. One the search
  // opens itself serves only this call on this thread: SQLite need not lock it on each
  // call.
  TQmADOCom& com = Engine.MyADOCom();
  const bool wasOpen = com.Connected();
  const bool oneThread = com.OneThreadAtATime();
  if (!wasOpen) com.SetOneThreadAtATime(true);
  if (!Engine.StartZephraConn()) {
    com.SetOneThreadAtATime(oneThread);
    throw EDBError("The catalogue cannot be opened: " + com.LastError());
  }
  struct TCloser {
    TZephra& Engine;
    bool Keep, OneThread;
    ~TCloser() {
      if (!Keep) Engine.StopZephraConn();
      Engine.MyADOCom().SetOneThreadAtATime(OneThread);
    }
  } closer{Engine, wasOpen, oneThread};
  if (Request.MaxFanCount > 0) Engine.SetmaxFanCount(Request.MaxFanCount);
  Engine.SearchFans(Request.Vol, Request.dp, Request.CheckSize);
  if (Request.MaxFanCount > 0) Engine.SetmaxFanCount(0);
  return CheckCandidates(Engine, Request, Progress, Sink);
}

}  // namespace zephra
