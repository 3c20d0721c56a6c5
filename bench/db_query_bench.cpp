// Speed of the data-access layer on the paths the loaders take: one bound
// statement run once per fan type, and every column of its row read by name.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/db/connection_owner.h"

namespace {

constexpr int kTypes = 2000;
constexpr int kColumns = 40;

// Builds the names for both the table's creation and the reads, so the two can't drift apart.
std::string ColumnName(int i) { return "Col" + std::to_string(i); }

// A temporary catalogue with kTypes rows of kColumns columns.
class BenchCatalog {
 public:
  BenchCatalog() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "zephra-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    // One transaction around all the inserts spares a commit per row. NOCASE lets a key match
    // whatever its letter case.
    std::string script = "BEGIN; CREATE TABLE Typdaten (vtyp TEXT COLLATE NOCASE";
    for (int i = 0; i < kColumns; ++i) script += ", " + ColumnName(i) + " REAL";
    script += ");";
    for (int row = 0; row < kTypes; ++row) {
      script += "INSERT INTO Typdaten VALUES ('T" + std::to_string(row) + "'";
      // Row 3 holds 3 * 0.5 + 2 = 3.5 in Col2.
      for (int i = 0; i < kColumns; ++i) script += "," + std::to_string(row * 0.5 + i);
      script += ");";
    }
    script += "COMMIT;";
    sqlite3* db = nullptr;
    sqlite3_open((folder_ / "Bench.db").c_str(), &db);
    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~BenchCatalog() { std::filesystem::remove_all(folder_); }
  std::string Dir() const { return folder_.string() + "/"; }

 private:
  std::filesystem::path folder_;
};

void OpenCom(zephra::TQmADOCom& com, const BenchCatalog& catalog) {
  com.SetProvider(zephra::kProviderJet);
  com.SetSource(catalog.Dir());
  // The file on disk is Bench.db, written by BenchCatalog; only the extension differs here.
  com.SetCatalog("Bench.mdb");
  com.SetMode(zephra::TDBmode::dbmRead);
  if (!com.StartConn()) throw std::runtime_error(com.LastError());
}

void BM_LoadTypeRowByBoundKey(benchmark::State& state) {
  // Declared before com and so destroyed after it: the folder is removed only once the connection
  // object is gone.
  BenchCatalog catalog;
  zephra::TQmADOCom com;
  OpenCom(com, catalog);
  zephra::TQmADOQuery* query = com.NewQuery();
  int row = 0;
  for (auto _ : state) {
    query->SetSQL("SELECT * FROM Typdaten WHERE vtyp=:vtyp");
    // The keys are stored with a capital T, so the lower-case t matches only through the column's
    // NOCASE. The modulo starts again at t0 after t1999. The table has no index, so the lookup's
    // cost grows with kTypes.
    query->SetParam("vtyp", "t" + std::to_string(row++ % kTypes));
    query->Open();
    double sum = 0;
    // Building each column name is part of the measured time.
    for (int i = 0; i < kColumns; ++i) sum += query->AsDouble(ColumnName(i), 0);
    benchmark::DoNotOptimize(sum);
    query->Close();
  }
}
BENCHMARK(BM_LoadTypeRowByBoundKey);

void BM_WalkAllTypes(benchmark::State& state) {
  BenchCatalog catalog;
  zephra::TQmADOCom com;
  OpenCom(com, catalog);
  zephra::TQmADOQuery* query = com.NewQuery();
  for (auto _ : state) {
    query->SetSQL("SELECT * FROM Typdaten ORDER BY vtyp");
    query->Open();
    double sum = 0;
    // Reads a single column per row, so the time goes mainly to the sorted query and the stepping.
    for (query->First(); !query->Eof(); query->Next()) sum += query->AsDouble("Col3", 0);
    benchmark::DoNotOptimize(sum);
  }
  // Each pass walks kTypes rows, which makes the reported rate rows per second.
  state.SetItemsProcessed(state.iterations() * kTypes);
}
BENCHMARK(BM_WalkAllTypes);

}  // namespace

BENCHMARK_MAIN();
