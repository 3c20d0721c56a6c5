// The single-fan page's search against the bare search loop, and the result list's sort
// against sorting its keys alone, on a generated catalogue of 2,000 fan types over the
// duty points of search_bench:
//   BM_EngineSearch   RunFanSearch with an empty sink (the floor)
//   BM_PageSearch     the page's search button: progress window shown, rows made and
//                     appended to the list model in its view (offscreen)
//   BM_SortRows       10,000 rows of the list sorted by the η column, turning over
//   BM_SortRowsFirst  the first sort of the η column after the rows came (it ranks
//                     the column's values once)
//   BM_SortKeys       the same 10,000 values in a vector, std::stable_sort, turning over
//   BM_SortKeysFirst  std::stable_sort of the values in the order they came

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <random>

#include "base/prompts.h"
#include "engine/fan_search.h"
#include "engine/zephra.h"
#include "search/ui/ef_fan_form.h"
#include "tests/support/search_setup.h"

namespace {

using namespace zephra;

struct TDutyPoint {
  double Vol, dp;
};
constexpr TDutyPoint kDutyPoints[] = {{1500, 120}, {3000, 600}, {5000, 300}, {10000, 800}};

const test::TGeneratedCatalogue& Catalogue() {
  static test::TGeneratedCatalogue catalogue(2000);
  return catalogue;
}

void BM_EngineSearch(benchmark::State& state) {
  test::TSearchSetup setup(Catalogue().Folder());
  TPageCriteria criteria;
  criteria.Buttons.AC = criteria.Buttons.EC = criteria.Buttons.IEC = true;
  for (auto _ : state) {
    for (const TDutyPoint& point : kDutyPoints) {
      criteria.Airflow = std::to_string(point.Vol);
      criteria.Pressure = std::to_string(point.dp);
      const TSearchInputs in = BuildPageFilter(criteria);
      setup.Engine.SetSearchFilter(in.Filter);
      setup.Engine.SetTolerances(in.Tol);
      TFanSearchRequest request;
      request.Vol = point.Vol;
      request.dp = point.dp;
      SilentProgress progress;
      benchmark::DoNotOptimize(RunFanSearch(setup.Engine, request, progress, {}).Results);
    }
  }
}
BENCHMARK(BM_EngineSearch)->Unit(benchmark::kMillisecond);

void BM_PageSearch(benchmark::State& state) {
  test::TSearchSetup setup(Catalogue().Folder());
  ScriptedPrompts prompts;
  ui::TFormEFFan page(prompts);
  test::ConnectCatalogue(page.Engine(), Catalogue().Folder());
  page.Engine().Currencies = &setup.Currencies;
  page.Engine().ListOfMotors = &setup.Motors;
  page.Engine().SetCurrencyID(setup.Currencies.GetEURID());
  page.resize(1200, 640);
  page.show();
  int rows = 0;
  for (auto _ : state) {
    for (const TDutyPoint& point : kDutyPoints) {
      page.AirflowEdit()->setText(QString::number(point.Vol));
      page.PressureEdit()->setText(QString::number(point.dp));
      page.Search();
      rows += page.Results().Model().Count();
    }
  }
  state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageSearch)->Unit(benchmark::kMillisecond);

constexpr int kRows = 10000;

std::vector<double> Values() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> eta(200, 800);  // one decimal, many equal values
  std::vector<double> values(kRows);
  for (double& v : values) v = eta(random) / 10.0;
  return values;
}

void BM_SortRows(benchmark::State& state) {
  ui::TResultModel model(TResultList::SingleFan);
  std::vector<TSearchRow> rows(kRows);
  const std::vector<double> values = Values();
  for (int i = 0; i < kRows; ++i) rows[i].CFan.OP_eta_stat = values[i];
  model.Append(std::move(rows));
  bool descending = false;
  for (auto _ : state) {
    model.Sort(5, descending);
    descending = !descending;
  }
}
BENCHMARK(BM_SortRows)->Unit(benchmark::kMicrosecond);

void BM_SortRowsFirst(benchmark::State& state) {
  std::vector<TSearchRow> rows(kRows);
  const std::vector<double> values = Values();
  for (int i = 0; i < kRows; ++i) rows[i].CFan.OP_eta_stat = values[i];
  std::unique_ptr<ui::TResultModel> model;
  for (auto _ : state) {
    state.PauseTiming();
    model = std::make_unique<ui::TResultModel>(TResultList::SingleFan);  // the last one goes
    model->Append(rows);
    state.ResumeTiming();
    model->Sort(5, false);
  }
}
BENCHMARK(BM_SortRowsFirst)->Unit(benchmark::kMicrosecond);

void BM_SortKeys(benchmark::State& state) {
  std::vector<double> keys = Values();
  bool descending = false;
  for (auto _ : state) {
    if (descending)
      std::stable_sort(keys.begin(), keys.end(), std::greater<double>());
    else
      std::stable_sort(keys.begin(), keys.end());
    descending = !descending;
    benchmark::DoNotOptimize(keys.data());
  }
}
BENCHMARK(BM_SortKeys)->Unit(benchmark::kMicrosecond);

void BM_SortKeysFirst(benchmark::State& state) {
  const std::vector<double> values = Values();
  std::vector<double> keys;
  for (auto _ : state) {
    state.PauseTiming();
    keys = values;
    state.ResumeTiming();
    std::stable_sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  }
}
BENCHMARK(BM_SortKeysFirst)->Unit(benchmark::kMicrosecond);

}  // namespace
