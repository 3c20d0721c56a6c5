/*
 * Runs the belt-drive calculation over the sample catalogue, one fresh drive for each combination
 * of fan type and motor that the rated points list. All drives share one query on a connection
 * opened for reading. Every solution is held to general bounds instead of exact values, and at the
 * end each fan type must have been solved with at least one motor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "calc/model/belt_drive.h"
#include "tests/support/belt_drive_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra {
namespace {

using test::BeltDrivenRatedPoints;
using test::RatedDrive;
using test::SetRatedDriveInputs;

// Every belt-driven type of the generated catalogue, with every motor strong enough
// for its rated point, gets sound drives with the program's default settings.
TEST(BeltDriveSampleCatalogue, EveryBeltDrivenTypeHasSolutionsAtItsRatedPoint) {
  TQmADOCom com;
  com.SetProvider("Microsoft.JET.OLEDB.4.0");
  com.SetSource(test::SampleCatalogueFolder());
  com.SetCatalog("ZephraDB.mdb");
  com.SetMode(TDBmode::dbmRead);
  ASSERT_TRUE(com.StartConn()) << com.LastError();
  TQmADOQuery* query = com.NewQuery();
  const std::vector<RatedDrive> drives = BeltDrivenRatedPoints(*query);
  ASSERT_FALSE(drives.empty());

  std::map<std::string, int> solvedMotors;
  for (const RatedDrive& d : drives) {
    SCOPED_TRACE(d.fanType + " " + d.frame + "-" + d.poles + " " + std::to_string(d.motorPower));
    TBeltDrive drive;
    drive.SetQuery(query);
    SetRatedDriveInputs(drive, d);
    ASSERT_TRUE(drive.Calculate());
    // Adding 0 creates the entry, so a fan type whose motors are all too weak still reaches the
    // final check and fails there.
    solvedMotors[d.fanType] += 0;
    // For a motor below the shaft power the calculation must still run, but it owes no solution.
    if (d.motorPower < d.shaftPower) continue;
    EXPECT_GT(drive.Count(), 0);
    if (drive.Count() > 0) ++solvedMotors[d.fanType];
    for (TBDItem* item = drive.First(); item != nullptr; item = drive.Next()) {
      EXPECT_LE(std::fabs(item->SpeedDeviation), 4.5);
      // A belt may move the motor outwards, never closer than the nominal axis distance.
      EXPECT_GE(item->ResAxeDistance, drive.AxesDistance());
      EXPECT_GT(item->Tension, 0);
      EXPECT_GT(item->TrumDepth, 0);
      EXPECT_GT(item->LifeTimeBearing, 0);
      EXPECT_FALSE(item->BeltArtNo.empty());
      EXPECT_FALSE(item->FanDisc.SocketArtNo.empty());
    }
  }
  for (const auto& [fanType, solved] : solvedMotors) EXPECT_GT(solved, 0) << fanType;
}

}  // namespace
}  // namespace zephra
