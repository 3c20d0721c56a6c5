// Every fan type of the sample catalogue loads with its curve field, sound data and
// defined areas; a damaged copy of the catalogue loads with the defaults and never
// crashes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "engine/def_areas.h"
#include "engine/dl_data.h"
#include "engine/kv_curves.h"
#include "engine/zephra.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {
namespace {

// Holds what the tests need of one Typdaten row, so that the rows can be read out first and the
// types loaded afterwards. The three flags record which linked data the row names; they decide
// what a test expects after loading.
struct TTypeKey {
  std::string vtyp, freq, motorType;
  int motorID = 0;
  bool hasLineKey = false, hasNoise = false;
  bool hasNominal = true;  // the type row joins its nominal data (else it cannot load)
};

void Configure(TZephra& z, const std::string& folder) {
  z.SetProvider(TTestCatalogue::kProvider);
  z.SetSource(folder);
  z.SetCatalog(TTestCatalogue::kCatalog);
  z.SetDBMode(TDBmode::dbmRead);
  z.CustomOPEdit = true;  // the partial-load points belong to the operating-point tests
}

// Needs a started connection. All rows are copied and the query is closed before the function
// returns, so the callers load types with no cursor still open on this query.
std::vector<TTypeKey> TypeKeys(TZephra& z) {
  std::vector<TTypeKey> keys;
  TQmADOQuery* q = z.TempQuery();
  // The left join keeps type rows whose NomData matches no Nenndaten row. Their Kennung is NULL,
  // reads as empty and makes hasNominal false; an inner join would drop exactly the rows that must
  // refuse to load.
  q->SetSQL(
      "SELECT vtyp, Frequenz, MotorID, Motortyp, LineField, NoiseData, Kennung FROM Typdaten "
      "LEFT JOIN Nenndaten ON Typdaten.NomData = Nenndaten.Kennung");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    // The values fill TTypeKey in the order of its fields, so Motortyp stands before MotorID
    // although the SELECT names them the other way round.
    keys.push_back({q->AsString("vtyp"), q->AsString("Frequenz"), q->AsString("Motortyp"),
                    q->AsInteger("MotorID"), !q->AsString("LineField").empty(),
                    !q->AsString("NoiseData").empty(), !q->AsString("Kennung").empty()});
  }
  q->Close();
  return keys;
}

TEST(SampleCatalogue, EveryTypeLoadsWithItsCurvesAndSoundData) {
  test::RequireSampleCatalogue();
  TZephra z;
  Configure(z, test::SampleCatalogueFolder());
  ASSERT_TRUE(z.StartZephraConn());
  const std::vector<TTypeKey> keys = TypeKeys(z);
  // Without a row the loop below would check nothing.
  ASSERT_FALSE(keys.empty());
  int generated = 0, withAreas = 0, withSecond = 0;
  for (const TTypeKey& k : keys) {
    const std::string name = k.vtyp + " " + k.freq + " " + std::to_string(k.motorID);
    z.LoadData(k.vtyp, k.freq, k.motorID);
    ASSERT_EQ(z.DataLoaded(), k.hasNominal) << name;
    // The same engine object loads one type after the other, so this also shows that no curves of
    // the previous type are left behind when a load fails.
    if (!k.hasNominal) {
      EXPECT_FALSE(z.HasLineField()) << name;
      continue;
    }
    z.RecalcLineData();
    // An IEC type with a motor has curves even when its LineField key is empty: motorID 3 with
    // "IEC" and no key still expects HasLineField() to be true. Other types need the key.
    const bool iec = k.motorID > 0 && k.motorType == "IEC";
    generated += iec;
    EXPECT_EQ(z.HasLineField(), iec || k.hasLineKey) << name;
    if (iec) {
      EXPECT_GT(z.DLDaten().dRad(), 0) << name;
    }
    for (const auto& curve : z.LineField()) {
      EXPECT_GT(curve->pres.NumberOfPoints(), 1) << name;
      EXPECT_GT(curve->MaxAirflow(), 0) << name;
      EXPECT_GT(curve->MaxPressure(), 0) << name;
      // Each curve must carry as many noise entries as the type's sound data, not merely some.
      if (k.hasNoise) {
        EXPECT_EQ(curve->NoiseData.Count(), static_cast<int>(z.SoundData().NoiseData.size()))
            << name;
      }
    }
    if (k.hasNoise) {
      EXPECT_FALSE(z.SoundData().NoiseData.empty()) << name;
      EXPECT_TRUE(z.MainOct().Loaded) << name;
    }
    withAreas += z.DefinedAreas->Count() > 0;
    withSecond += z.SecDataSet().HasData;
  }
  z.StopZephraConn();
  // These sums guard the checks above: a catalogue without IEC types, defined areas or second data
  // sets would skip those paths and still pass.
  EXPECT_GT(generated, 0);
  EXPECT_GT(withAreas, 0);
  EXPECT_GT(withSecond, 0);
}

// A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
// failed but goes on.
void Exec(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text belongs to SQLite, so it is copied before sqlite3_free. The result is checked only
  // after the handle is closed, so a failing statement does not leave the file open.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Rows of a copy of the catalogue damaged in the ways a hand-edited catalogue can be:
// texts in number columns, missing points, curves and sound data, keys without rows.
TEST(SampleCatalogue, DamagedRowsLoadWithDefaults) {
  test::RequireSampleCatalogue();
  TTestCatalogue copy("");
  const std::string file = copy.Folder() + "ZephraDB.db";
  std::filesystem::copy_file(test::SampleCatalogueFile("ZephraDB.db"), file,
                             std::filesystem::copy_options::overwrite_existing);
  // The modulo conditions damage part of a table and leave the rest, so good and bad rows meet in
  // one load. The statements run in order: rowid 15 is deleted by % 3 before % 5 could give it the
  // text 'x', while rowid 5 stays and gets it.
  Exec(file,
       "UPDATE Nenndaten SET NennStrom1='n/a', MinTemp1='', ERP_Type='x', ControlType=99;"
       "UPDATE Typdaten SET VentiAustritt='wide', NCC_Type=42, Connect_MotorID=NULL;"
       "DELETE FROM KennlinienPkte WHERE rowid % 3 = 0;"
       "UPDATE KennlinienPkte SET Stat_Druck='x' WHERE rowid % 5 = 0;"
       "DELETE FROM Kennlinien WHERE rowid % 4 = 0;"
       "DELETE FROM Schallpunkte WHERE rowid % 2 = 0;"
       "UPDATE Schalldaten SET Oktavband_IN='a;;-1000;\"7', MainType=NULL;"
       "DELETE FROM DL_KennlinienPkte WHERE rowid % 2 = 0;"
       "UPDATE DL_Kennlinie SET Raddurchmesser=NULL WHERE rowid % 2 = 0;"
       "DELETE FROM Def_BereichePkte WHERE rowid % 2 = 0;"
       "UPDATE Typdaten SET LineField='NONE' WHERE rowid % 7 = 0;");
  TZephra z;
  Configure(z, copy.Folder());
  ASSERT_TRUE(z.StartZephraConn());
  // The keys are read once, from the damaged copy itself. No statement above touches Kennung or
  // NomData, so hasNominal still tells which types can load.
  for (const TTypeKey& k : TypeKeys(z)) {
    const std::string name = k.vtyp + " " + k.freq + " " + std::to_string(k.motorID);
    ASSERT_NO_THROW(z.LoadData(k.vtyp, k.freq, k.motorID)) << name;
    ASSERT_EQ(z.DataLoaded(), k.hasNominal) << name;
    if (!k.hasNominal) continue;
    // A text in a number column reads as 0, and the unknown NCC_Type 42 falls back to nctNR. A
    // minimum temperature without a number becomes -1000 instead, so it cannot be taken for a real
    // 0 degrees.
    EXPECT_EQ(z.VentiAustritt(), 0) << name;
    EXPECT_EQ(z.NCCType(), nctNR) << name;
    EXPECT_EQ(z.GlobaleND().I1, 0) << name;
    EXPECT_EQ(z.GlobaleND().minT1, -1000) << name;
    EXPECT_FALSE(z.SecDataSet().HasData) << name;
    // Only survival is checked here, because curves may have lost points or their whole row.
    ASSERT_NO_THROW(z.RecalcLineData()) << name;
  }
  z.StopZephraConn();
}

}  // namespace
}  // namespace zephra
