// GetBeltDrive on the sample catalogue gives the solutions of the core calculation,
// in the order the calculation made them.
#include <gtest/gtest.h>

#include <cmath>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "blackbox/bb_belt_drive_fixture.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/belt_drive_response.h"
#include "blackbox/call_state.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

// The core result is written with the text response writer, so comparing it with the library's
// decoded answer checks values, order and number format together.
TEST(BBBeltDriveCatalog, SameSolutionsInTheSameOrderAsTheCoreCalculation) {
  ASSERT_FALSE(SampleCatalogueFile("ZephraDB.db").empty());
  TQmADOCom com;
  ASSERT_TRUE(OpenSampleCatalog(com)) << com.LastError();
  TQmADOQuery& query = *com.NewQuery();
  const std::vector<RatedDrive> drives = RatedDrivesPerType(query);
  ASSERT_FALSE(drives.empty());

  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  TTempFolder expected;
  TCallState state;
  state.SetResponsePath(expected.PathOf("out.txt"));
  state.BeltDrive = std::make_unique<TBeltDrive>();
  // The writer follows the current decimal mark, so the dot is held for the whole loop; under a
  // comma a deviation of 0.50 would be written as 0,50 and the texts would differ.
  ScopedFormatSettings dot(EnglishFormatSettings());
  for (const RatedDrive& d : drives) {
    SCOPED_TRACE(d.fanType + " " + d.frame);
    TBeltDrive& core = *state.BeltDrive;
    // One TBeltDrive serves all the drives, so the data of the previous one is cleared before new
    // inputs go in.
    core.ClearData(true);
    core.SetQuery(&query);
    SetRatedDriveInputs(core, d);  // tolerances 4 %: the request's defaults
    ASSERT_TRUE(core.Calculate());
    // Without a solution, two empty lists would match and prove nothing.
    EXPECT_GT(core.Count(), 0);
    WriteBeltDrivesText(state);

    bb.WriteFile("In.txt", BeltDriveRequest(d));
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
  // ReadFile gives the raw bytes: this error response carries no byte order mark, while the
  // results response starts with FF FE.
  EXPECT_EQ(bb.ReadFile("out.txt"),
            JoinCrLf({"[Error]", "Type=InputError", "Solution=Check you Inputs"}));
}

}  // namespace
}  // namespace zephra::test
