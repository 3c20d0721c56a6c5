/*
 * Checks that a belt drive calculated from a database gives the same result as one calculated from
 * tables in memory. Each test writes the hand-worked tables to a file in its own temporary folder,
 * opens it through the connection and hands the query to the drive. The in-memory run serves as
 * the reference, so loading errors show as differences.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "base/db/connection_owner.h"
#include "calc/model/belt_drive.h"
#include "calc/model/belt_drive_loader.h"
#include "calc/model/belt_drive_text.h"
#include "tests/support/belt_drive_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

// The hand-worked tables as a catalogue file, read through the data-access layer.
class BeltDriveCatalogTest : public ::testing::Test {
 protected:
  // The test name in the folder name keeps the tests of this class apart. The file on disk is
  // ZephraDB.db, while the connection is given the .mdb name and must find it.
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("zephra_belt_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    test::WriteBeltDriveTables((folder / "ZephraDB.db").string(), test::HandWorkedTables());
    com.SetProvider("Microsoft.JET.OLEDB.4.0");
    com.SetSource(folder.string() + "/");
    com.SetCatalog("ZephraDB.mdb");
    ASSERT_TRUE(com.StartConn()) << com.LastError();
    query = com.NewQuery();
    test::SetHandWorkedInputs(drive);
    drive.SetQuery(query);
  }
  // The connection closes first, because Windows does not delete a file that is still open.
  void TearDown() override {
    com.StopConn();
    fs::remove_all(folder);
  }
  fs::path folder;
  TQmADOCom com;
  TQmADOQuery* query = nullptr;
  TBeltDrive drive;
};

TEST_F(BeltDriveCatalogTest, LoadsOnlyTheRowsOfTheRun) {
  // Keys in lower case must still find their rows.
  const TBeltDriveTables t = LoadBeltDriveTables(*query, "rzx 400", "lg90", "132s", 38);
  ASSERT_EQ(t.VentilatorDaten.size(), 1u);
  EXPECT_EQ(t.VentilatorDaten[0].Achsabstand, 500);
  ASSERT_EQ(t.Lagerberechnung.size(), 1u);
  EXPECT_EQ(t.Lagerberechnung[0].dynTragzahl, 10000);
  EXPECT_DOUBLE_EQ(t.Lagerberechnung[0].Alpha, 60);
  EXPECT_EQ(t.Scheiben.size(), 6u);  // motor shaft 38 and fan shaft 30
  EXPECT_EQ(t.Riemen.size(), 5u);
  EXPECT_EQ(t.Riemen[2].Riemenlaenge, 1482);
  EXPECT_EQ(t.Zuschlag.size(), 3u);
  EXPECT_DOUBLE_EQ(t.Zuschlag[1].Zuschlag157, 0.20);
  EXPECT_EQ(t.DeflectionColumns, (std::vector<std::string>{"SPZ", "SPA", "SPB"}));
  ASSERT_EQ(t.Eindruecktiefe.size(), 3u);
  EXPECT_EQ(t.Eindruecktiefe[0].Values, (std::vector<double>{3.0, 2.6, 2.2}));
  // No fan row has frame 160M, so no fan shaft is known and no pulleys are loaded, not even those
  // for motor shaft 38.
  EXPECT_TRUE(LoadBeltDriveTables(*query, "RZX 400", "LG90", "160M", 38).Scheiben.empty());
}

TEST_F(BeltDriveCatalogTest, CatalogueRunGivesTheHandWorkedSolution) {
  ASSERT_TRUE(drive.Calculate());
  ASSERT_EQ(drive.Count(), 1);
  TBeltDrive memory;
  test::SetHandWorkedInputs(memory);
  ASSERT_TRUE(memory.Calculate(test::HandWorkedTables()));
  EXPECT_EQ(BeltDriveResultText(*drive.First()), BeltDriveResultText(*memory.First()));
  EXPECT_EQ(drive.First()->LifeTimeBearing, 16000);
}

TEST_F(BeltDriveCatalogTest, NeedsAQueryAndTakesKeysAsValues) {
  // The quote has to stay part of the key, which then matches no fan. The valid type is put back
  // afterwards, so the second failure comes from the missing query alone.
  drive.FanType = "RZX 400' OR ''='";
  EXPECT_FALSE(drive.Calculate());
  drive.FanType = "RZX 400";
  drive.SetQuery(nullptr);
  EXPECT_FALSE(drive.Calculate());
}

}  // namespace
}  // namespace zephra
