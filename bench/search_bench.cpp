// Speed of the fan search on generated catalogues of 200 and 2,000 fan types, over four
// duty points:
//   BM_FullSearch   the whole search as the search forms and the selection library run it
//                   (RunFanSearch: connection, pre-selection, every candidate loaded and
//                   checked, every kept variant copied as the forms copy it), with one
//                   check worker (the single loop) and with one per core (workers:0);
//   BM_SqlFloor     the floor: the SQL statements that search ran, with the same values,
//                   replayed directly against SQLite, every row and column read (statements
//                   kept prepared, as the engine's connection keeps its own).
// Counters per iteration (the four duty points): candidates, checks, kept variants,
// statements run, statements compiled, inverse spline queries, and the time per
// candidate.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/db/sqlite_connection.h"
#include "base/progress.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/kv_spline.h"
#include "engine/zephra.h"
#include "tests/support/search_setup.h"

namespace {

using namespace zephra;

struct TDutyPoint {
  double Vol, dp;  // m³/h, Pa
};
constexpr TDutyPoint kDutyPoints[] = {{1500, 120}, {3000, 600}, {5000, 300}, {10000, 800}};

// Catalogues generated once per size (from the seed of the stored search results) and
// kept for the whole run.
const std::string& CatalogueFolder(int types) {
  static std::map<int, std::unique_ptr<test::TGeneratedCatalogue>> catalogues;
  auto& catalogue = catalogues[types];
  if (!catalogue) catalogue = std::make_unique<test::TGeneratedCatalogue>(types);
  return catalogue->Folder();
}

struct TSearchCounts {
  int Candidates = 0, Checks = 0, Results = 0;
};

// One search per duty point; every kept variant copied as the forms copy it.
TSearchCounts SearchAll(TZephra& Engine, const std::function<void()>& AfterOpen = {}) {
  TSearchCounts counts;
  for (const TDutyPoint& point : kDutyPoints) {
    TFanSearchRequest request;
    request.Vol = point.Vol;
    request.dp = point.dp;
    if (AfterOpen) {  // the search keeps a connection that is open already
      Engine.StartZephraConn();
      AfterOpen();
    }
    SilentProgress progress;
    const TFanSearchOutcome outcome = RunFanSearch(
        Engine, request, progress, [](const TZephra&, const TFanListItem&, const TCheckedFan& fan) {
          RCheckedFan row;
          row.Assign(fan);
          benchmark::DoNotOptimize(row.OP_Power);
        });
    // The search leaves a connection it found open as it was; the bench closes it, so
    // that every search opens its own as the program's searches do.
    if (AfterOpen) Engine.StopZephraConn();
    counts.Candidates += outcome.Candidates;
    counts.Checks += outcome.Checks;
    counts.Results += outcome.Results;
  }
  return counts;
}

// The statements one run of the four searches executes, with their values written in.
struct TTrace {
  std::vector<std::string> Statements;
  int Compiled = 0;
};

int CollectStatement(unsigned, void* context, void* statement, void*) {
  char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql) static_cast<TTrace*>(context)->Statements.emplace_back(sql);
  sqlite3_free(sql);
  return 0;
}

TTrace TraceSearch(TZephra& Engine, TSearchCounts& Counts, std::uint64_t& SplineQueries) {
  TTrace trace;
  const std::uint64_t before = TKvSpline::InverseQueryCount();
  // The connection object lives on across opening and closing: its count covers all four.
  const int compiledBefore = Engine.MyConnection()->PreparedCount();
  Counts = SearchAll(Engine, [&] {
    sqlite3_trace_v2(Engine.MyConnection()->Handle(), SQLITE_TRACE_STMT, CollectStatement, &trace);
  });
  trace.Compiled = Engine.MyConnection()->PreparedCount() - compiledBefore;
  SplineQueries = TKvSpline::InverseQueryCount() - before;
  return trace;
}

void SetCounters(benchmark::State& state, const TSearchCounts& counts, const TTrace& trace,
                 std::uint64_t splineQueries) {
  state.counters["candidates"] = counts.Candidates;
  state.counters["checks"] = counts.Checks;
  state.counters["results"] = counts.Results;
  state.counters["statements"] = static_cast<double>(trace.Statements.size());
  state.counters["compiled"] = trace.Compiled;
  state.counters["spline_queries"] = static_cast<double>(splineQueries);
  state.counters["per_candidate"] =
      benchmark::Counter(counts.Candidates, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}

void BM_FullSearch(benchmark::State& state) {
  const int types = static_cast<int>(state.range(0));
  test::TSearchSetup search(CatalogueFolder(types));
  TSearchCounts counts;
  std::uint64_t splineQueries = 0;
  TTrace trace;
  {
    const test::TSearchWorkers single(1);  // the statements in the order of the single loop
    trace = TraceSearch(search.Engine, counts, splineQueries);
  }
  const test::TSearchWorkers workers(static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(SearchAll(search.Engine).Results);
  SetCounters(state, counts, trace, splineQueries);
  state.counters["threads"] = SearchWorkers();
}
BENCHMARK(BM_FullSearch)
    ->ArgsProduct({{200, 2000}, {1, 0}})
    ->ArgNames({"types", "workers"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Runs every statement to its end and reads every column of every row.
std::int64_t ReadAllRows(sqlite3_stmt* statement) {
  std::int64_t bytes = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
          bytes += sqlite3_column_int64(statement, c) != 0;
          break;
        case SQLITE_FLOAT:
          bytes += sqlite3_column_double(statement, c) != 0;
          break;
        case SQLITE_TEXT:
          sqlite3_column_text(statement, c);
          bytes += sqlite3_column_bytes(statement, c);
          break;
        case SQLITE_BLOB:
          sqlite3_column_blob(statement, c);
          bytes += sqlite3_column_bytes(statement, c);
          break;
        default:
          break;
      }
    }
  }
  sqlite3_reset(statement);
  return bytes;
}

void BM_SqlFloor(benchmark::State& state) {
  const int types = static_cast<int>(state.range(0));
  const std::string folder = CatalogueFolder(types);
  TTrace trace;
  TSearchCounts counts;
  std::uint64_t splineQueries = 0;
  {
    const test::TSearchWorkers single(1);
    test::TSearchSetup search(folder);
    trace = TraceSearch(search.Engine, counts, splineQueries);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((folder + "ZephraDB.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    state.SkipWithError("catalogue cannot be opened");
    return;
  }
  std::map<std::string, sqlite3_stmt*> prepared;
  std::vector<sqlite3_stmt*> replay;
  for (const std::string& sql : trace.Statements) {
    sqlite3_stmt*& statement = prepared[sql];
    if (!statement && sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      state.SkipWithError(("statement cannot be prepared: " + sql).c_str());
      break;
    }
    replay.push_back(statement);
  }
  for (auto _ : state) {
    std::int64_t bytes = 0;
    for (sqlite3_stmt* statement : replay) bytes += ReadAllRows(statement);
    benchmark::DoNotOptimize(bytes);
  }
  for (auto& [sql, statement] : prepared) sqlite3_finalize(statement);
  sqlite3_close(db);
  SetCounters(state, counts, trace, splineQueries);
}
BENCHMARK(BM_SqlFloor)->Arg(200)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
