// Speed of loading a fan type from the sample catalogue as the search does it for every
// candidate: LoadData on an open connection followed by RecalcLineData, for a type with
// measured curves and for a type with a standard IEC motor (curves by the fan laws).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/db/reconnecting_query.h"
#include "engine/kv_curves.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"

namespace {

using zephra::TZephra;

// The first type row of the given motor type that has nominal data.
bool FindType(TZephra& z, const std::string& motorType, std::string& vtyp, std::string& freq,
              int& motorID) {
  zephra::TQmADOQuery* q = z.TempQuery();
  q->SetSQL(
      "SELECT vtyp, Frequenz, MotorID FROM Typdaten INNER JOIN Nenndaten ON Typdaten.NomData = "
      "Nenndaten.Kennung WHERE Motortyp=:m ORDER BY vtyp");
  q->SetParam("m", motorType);
  q->Open();
  q->First();
  const bool found = !q->Eof();
  vtyp = q->AsString("vtyp");
  freq = q->AsString("Frequenz");
  motorID = q->AsInteger("MotorID");
  q->Close();
  return found;
}

void LoadAndRecalc(benchmark::State& state, const std::string& motorType) {
  std::string folder;
  try {
    folder = zephra::test::SampleCatalogueFolder();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  TZephra z;
  z.SetProvider("Microsoft.JET.OLEDB.4.0");
  z.SetSource(folder);
  z.SetCatalog("ZephraDB.mdb");
  z.SetDBMode(zephra::TDBmode::dbmRead);
  z.CustomOPEdit = true;  // as the search: no partial-load points
  if (!z.StartZephraConn()) {
    state.SkipWithError("catalogue cannot be opened");
    return;
  }
  std::string vtyp, freq;
  int motorID = 0;
  if (!FindType(z, motorType, vtyp, freq, motorID)) {
    state.SkipWithError("no such type");
    return;
  }
  state.SetLabel(vtyp + " " + freq);
  for (auto _ : state) {
    z.LoadData(vtyp, freq, motorID);
    z.RecalcLineData();
    benchmark::DoNotOptimize(z.LineField().Count());
  }
  z.StopZephraConn();
}

void BM_LoadMeasuredType(benchmark::State& state) { LoadAndRecalc(state, "AC"); }
BENCHMARK(BM_LoadMeasuredType)->Unit(benchmark::kMicrosecond);

void BM_LoadIECType(benchmark::State& state) { LoadAndRecalc(state, "IEC"); }
BENCHMARK(BM_LoadIECType)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
