// V-belt drive design on the sample catalogue: a whole run through the catalogue
// query (tables read and design) and the design alone on tables in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "base/db/connection_owner.h"
#include "calc/model/belt_drive.h"
#include "calc/model/belt_drive_loader.h"
#include "tests/support/sample_catalogue.h"

namespace {

using namespace zephra;

// The 5.5 kW six-pole motor of the belt-driven sample type at its rated point.
void SetSampleInputs(TBeltDrive& drive) {
  drive.FanType = "RBR 400";
  drive.Design = "LG90";
  drive.MotorSize = "132";
  drive.PShaftFan = 2.46;
  drive.nFan = 2370;
  drive.PNomMot = 5.5;
  drive.nNomMot = 965;
  drive.MotShaft = 38;
  drive.posTol = 4;
  drive.negTol = 4;
}

struct SampleCatalogue {
  SampleCatalogue() {
    com.SetProvider(kProviderJet);
    com.SetSource(zephra::test::SampleCatalogueFolder());
    com.SetCatalog("ZephraDB.mdb");
    com.SetMode(TDBmode::dbmRead);
    com.StartConn();
    query = com.NewQuery();
  }
  TQmADOCom com;
  TQmADOQuery* query = nullptr;
};

void BM_BeltDriveOnCatalogue(benchmark::State& state) {
  SampleCatalogue catalogue;
  TBeltDrive drive;
  SetSampleInputs(drive);
  drive.SetQuery(catalogue.query);
  for (auto _ : state) {
    if (!drive.Calculate()) state.SkipWithError("no belt-drive data in the sample catalogue");
    benchmark::DoNotOptimize(drive.Count());
  }
  state.counters["solutions"] = drive.Count();
}
BENCHMARK(BM_BeltDriveOnCatalogue)->Unit(benchmark::kMillisecond);

void BM_BeltDriveInMemory(benchmark::State& state) {
  SampleCatalogue catalogue;
  TBeltDrive drive;
  SetSampleInputs(drive);
  const TBeltDriveTables tables = LoadBeltDriveTables(*catalogue.query, drive.FanType, drive.Design,
                                                      drive.MotorSize, drive.MotShaft);
  for (auto _ : state) {
    if (!drive.Calculate(tables)) state.SkipWithError("no belt-drive data in the sample catalogue");
    benchmark::DoNotOptimize(drive.Count());
  }
  state.counters["solutions"] = drive.Count();
}
BENCHMARK(BM_BeltDriveInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
