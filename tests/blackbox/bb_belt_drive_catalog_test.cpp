// GetBeltDrive on the sample catalogue gives the solutions of the core calculation,
// in the order the calculation made them.
#include <gtest/gtest.h>

#include <cmath>

#include "base/format_settings.h"
#include "base/numbers.h"
#include "base/qm_ado_com.h"
#include "base/qm_ado_query.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/belt_drive_response.h"
#include "blackbox/call_state.h"
#include "calc/belt_drive_fixture.h"

namespace zephra::test {
namespace {

// The first motor variant strong enough for its rated point, of each belt-driven type.
std::vector<RatedDrive> RatedDrives(TQmADOQuery& q) {
  std::vector<RatedDrive> drives;
  for (const RatedDrive& d : BeltDrivenRatedPoints(q))
    if (d.motorPower >= d.shaftPower && (drives.empty() || drives.back().fanType != d.fanType))
      drives.push_back(d);
  return drives;
}

std::string Request(const RatedDrive& d) {
  return JoinCrLf({"[Input]", "FanType=" + d.fanType, "Position=LG90", "MotorSize=" + d.frame,
                   "FanShaftPower=" + FloatToStrDot(d.shaftPower),
                   "MotNomPower=" + FloatToStrDot(d.motorPower),
                   "MotNomSpeed=" + std::to_string(d.motorSpeed),
                   "MotShaftDiameter=" + std::to_string(d.motorShaft),
                   "FanSpeed=" + std::to_string(d.fanSpeed)});
}

TEST(BBBeltDriveCatalog, SameSolutionsInTheSameOrderAsTheCoreCalculation) {
  ASSERT_FALSE(SampleCatalogPath().empty());
  TQmADOCom com;
  com.SetProvider("Microsoft.JET.OLEDB.4.0");
  com.SetSource(std::string(ZEPHRA_DATA_DIR) + "/");
  com.SetCatalog("ZephraDB.db");
  com.SetMode(TDBmode::dbmRead);
  ASSERT_TRUE(com.StartConn()) << com.LastError();
  TQmADOQuery& query = *com.NewQuery();
  const std::vector<RatedDrive> drives = RatedDrives(query);
  ASSERT_FALSE(drives.empty());

  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  TTempFolder expected;
  TCallState state;
  state.SetResponsePath(expected.PathOf("out.txt"));
  state.BeltDrive = std::make_unique<TBeltDrive>();
  ScopedFormatSettings dot(EnglishFormatSettings());
  for (const RatedDrive& d : drives) {
    SCOPED_TRACE(d.fanType + " " + d.frame);
    TBeltDrive& core = *state.BeltDrive;
    core.ClearData(true);
    core.SetQuery(&query);
    SetRatedDriveInputs(core, d);  // tolerances 4 %: the request's defaults
    ASSERT_TRUE(core.Calculate());
    EXPECT_GT(core.Count(), 0);
    WriteBeltDrivesText(state);

    bb.WriteFile("In.txt", Request(d));
    bb.Call("GetBeltDrive");
    EXPECT_EQ(bb.ReadText("out.txt"), expected.ReadText("out.txt"));
  }
}

TEST(BBBeltDriveCatalog, UnknownFanTypeIsAnInputError) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile("In.txt",
               "[Input]\nFanType=NONE\nPosition=LG90\nMotorSize=100\n"
               "FanShaftPower=2\nMotNomPower=3\nMotNomSpeed=1440\nFanSpeed=2000\n"
               "MotShaftDiameter=28\n");
  bb.Call("GetBeltDrive");
  EXPECT_EQ(bb.ReadFile("out.txt"),
            JoinCrLf({"[Error]", "Type=InputError", "Solution=Check you Inputs"}));
}

}  // namespace
}  // namespace zephra::test
