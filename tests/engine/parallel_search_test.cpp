// The search with several check workers against the single loop on a small generated
// catalogue: the same rows in the same order, a stop at any step keeps exactly the rows
// the single loop keeps up to that step, and an error in the caller's sink ends every
// worker. ThreadSanitizer runs this file in a build of its own.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/sqlite_connection.h"
#include "base/progress.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "tests/support/search_setup.h"

namespace zephra {
namespace {

const test::TGeneratedCatalogue& Catalogue() {
  static const auto catalogue = std::make_unique<test::TGeneratedCatalogue>(60);
  return *catalogue;
}

struct TRun {
  std::vector<std::string> Rows;
  TFanSearchOutcome Outcome;
  int Steps = 0;
};

// The search at 3000 m³/h and 600 Pa, every fan count of a 2 m x 2 m fan grid when Grid,
// on the engine of Setup.
TRun SearchOn(test::TSearchSetup& setup, int StopAfter, bool Grid) {
  TFanSearchRequest request;
  request.Vol = Grid ? 8000 : 3000;
  request.dp = Grid ? 400 : 600;
  if (Grid) {
    setup.Engine.SetFreeWidth(2000);
    setup.Engine.SetFreeHeight(2000);
    request.CheckSize = request.TryFanCounts = true;
  }
  SilentProgress progress;
  if (StopAfter > 0) progress.StopAfter(StopAfter);
  TRun run;
  run.Outcome =
      RunFanSearch(setup.Engine, request, progress,
                   [&](const TZephra& checker, const TFanListItem& c, const TCheckedFan& f) {
                     char values[96];
                     std::snprintf(values, sizeof values, "|%.17g|%.17g|%.17g", f.OPDaten->Vol,
                                   f.OPDaten->dp, f.OPDaten->P);
                     run.Rows.push_back(c.vTyp + "|" + c.Frequency + "|" + f.ArtNr + "|" +
                                        std::to_string(checker.FanCount()) + values);
                   });
  run.Steps = progress.Done();
  return run;
}

TRun Search(int Workers, int StopAfter, bool Grid) {
  const test::TSearchWorkers workers(Workers);
  test::TSearchSetup setup(Catalogue().Folder());
  return SearchOn(setup, StopAfter, Grid);
}

void ExpectSameRun(const TRun& single, const TRun& parallel) {
  EXPECT_EQ(parallel.Rows, single.Rows);
  EXPECT_EQ(parallel.Outcome.Candidates, single.Outcome.Candidates);
  EXPECT_EQ(parallel.Outcome.Checks, single.Outcome.Checks);
  EXPECT_EQ(parallel.Outcome.Results, single.Outcome.Results);
  EXPECT_EQ(parallel.Outcome.Stopped, single.Outcome.Stopped);
  EXPECT_EQ(parallel.Steps, single.Steps);
}

class ParallelSearch : public ::testing::TestWithParam<bool> {};

TEST_P(ParallelSearch, StopKeepsTheRowsOfTheSingleLoop) {
  const bool grid = GetParam();
  const TRun whole = Search(1, 0, grid);
  ASSERT_GT(whole.Outcome.Candidates, 4);
  ASSERT_FALSE(whole.Rows.empty());
  ExpectSameRun(whole, Search(4, 0, grid));
  for (int stop : {1, 2, whole.Outcome.Candidates / 2, whole.Outcome.Candidates - 1}) {
    SCOPED_TRACE("stop after step " + std::to_string(stop));
    const TRun single = Search(1, stop, grid);
    EXPECT_TRUE(single.Outcome.Stopped);
    ASSERT_LE(single.Rows.size(), whole.Rows.size());
    EXPECT_TRUE(std::equal(single.Rows.begin(), single.Rows.end(), whole.Rows.begin()));
    for (int workers : {2, 8}) {
      SCOPED_TRACE(std::to_string(workers) + " workers");
      ExpectSameRun(single, Search(workers, stop, grid));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Search, ParallelSearch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "FanGridCounts" : "FixedCount";
                         });

// One engine's searches in a row keep their workers, connected, from one search to the
// next; what a search leaves in them (a fan-grid walk, a stop, an error in the sink) does
// not reach the rows of the next: each search gives the rows of the single loop.
TEST(ParallelSearchWorkers, KeptWorkersGiveTheRowsOfTheSingleLoop) {
  test::TSearchSetup kept(Catalogue().Folder()), single(Catalogue().Folder());
  const struct {
    const char* name;
    int stopAfter;
    bool grid;
  } searches[] = {{"fan grid", 0, true},       {"fixed count", 0, false},
                  {"stopped", 3, false},       {"sink error", -1, false},
                  {"fan grid again", 0, true}, {"fixed count again", 0, false}};
  for (const auto& s : searches) {
    SCOPED_TRACE(s.name);
    if (s.stopAfter < 0) {
      const test::TSearchWorkers workers(4);
      SilentProgress progress;
      TFanSearchRequest request;
      request.Vol = 3000;
      request.dp = 600;
      EXPECT_THROW(RunFanSearch(kept.Engine, request, progress,
                                [](const TZephra&, const TFanListItem&, const TCheckedFan&) {
                                  throw std::runtime_error("disk full");
                                }),
                   std::runtime_error);
      continue;
    }
    TRun want;
    {
      const test::TSearchWorkers workers(1);
      want = SearchOn(single, s.stopAfter, s.grid);
    }
    const test::TSearchWorkers workers(4);
    ExpectSameRun(want, SearchOn(kept, s.stopAfter, s.grid));
    TSearchWorkerPool& pool = kept.Engine.SearchWorkerPool();
    // Every engine made is still there: none was made again for a later search.
    EXPECT_EQ(pool.Made(), pool.Size());
    // A worker's connection serves one thread at a time: SQLite locks it on no call.
    for (int w = 0; w < pool.Size(); ++w) {
      const TZephra& worker = pool.Worker(w);
      EXPECT_TRUE(worker.MyADOCom().Connected()) << w;
      EXPECT_EQ(sqlite3_db_mutex(worker.MyConnection()->Handle()), nullptr) << w;
    }
  }
  kept.Engine.ReleaseSearchWorkers();
}

// A sink that fails passes its error to the caller; the workers end and the caller's
// connection is closed.
TEST(ParallelSearchErrors, SinkErrorEndsTheWorkers) {
  const test::TSearchWorkers workers(4);
  test::TSearchSetup setup(Catalogue().Folder());
  TFanSearchRequest request;
  request.Vol = 3000;
  request.dp = 600;
  SilentProgress progress;
  int rows = 0;
  EXPECT_THROW(RunFanSearch(setup.Engine, request, progress,
                            [&](const TZephra&, const TFanListItem&, const TCheckedFan&) {
                              if (++rows == 3) throw std::runtime_error("disk full");
                            }),
               std::runtime_error);
  EXPECT_EQ(rows, 3);
  EXPECT_FALSE(setup.Engine.MyADOCom().Connected());
}

}  // namespace
}  // namespace zephra
