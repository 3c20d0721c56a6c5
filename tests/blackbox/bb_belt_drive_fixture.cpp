/*
 * Prepares belt-drive test input from the sample catalogue: an open connection supplies the query,
 * the query yields rated drives, and a drive becomes the text of a request.
 */
#include "blackbox/bb_belt_drive_fixture.h"

#include "base/db/connection_owner.h"
#include "base/text/numbers.h"
#include "blackbox/bb_library_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {

bool OpenSampleCatalog(TQmADOCom& com) {
  com.SetProvider("Microsoft.JET.OLEDB.4.0");
  com.SetSource(SampleCatalogueFolder());
  com.SetCatalog("ZephraDB.db");
  com.SetMode(TDBmode::dbmRead);
  return com.StartConn();
}

std::vector<RatedDrive> RatedDrivesPerType(TQmADOQuery& q) {
  std::vector<RatedDrive> drives;
  // Only the last kept type is compared, so one entry per type needs points grouped by type. For a
  // shaft power of 2 and motors of 1.5, 2.2 and 3 in that order, 2.2 is kept.
  for (const RatedDrive& d : BeltDrivenRatedPoints(q))
    if (d.motorPower >= d.shaftPower && (drives.empty() || drives.back().fanType != d.fanType))
      drives.push_back(d);
  return drives;
}

std::string BeltDriveRequest(const RatedDrive& d) {
  return JoinCrLf({"[Input]", "FanType=" + d.fanType, "Position=LG90", "MotorSize=" + d.frame,
                   "FanShaftPower=" + FloatToStrDot(d.shaftPower),
                   "MotNomPower=" + FloatToStrDot(d.motorPower),
                   "MotNomSpeed=" + std::to_string(d.motorSpeed),
                   "MotShaftDiameter=" + std::to_string(d.motorShaft),
                   "FanSpeed=" + std::to_string(d.fanSpeed)});
}

}  // namespace zephra::test
