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

namespace zephra::test {
namespace {

struct TRatedDrive {
  std::string fanType, frame;
  double motorPower, shaftPower;
  int motorSpeed, motorShaft, fanSpeed;
};

// The first motor variant of each belt-driven type, at the type's rated point.
std::vector<TRatedDrive> RatedDrives(TQmADOQuery& q) {
  q.SetSQL(
      "SELECT Typdaten.vTyp AS FanType, Nenndaten.NennLeist1 AS ShaftPower,"
      " Nenndaten.NennDreh1 AS FanSpeed, Varianten.MotBG AS Frame,"
      " MOTOR.NennLeistung AS MotorPower, MOTOR.NennDrehzahl AS MotorSpeed,"
      " MOTOR.Wellendurchmesser AS MotorShaft"
      " FROM ((Typdaten INNER JOIN Nenndaten ON Nenndaten.Kennung = Typdaten.NomData)"
      " INNER JOIN Varianten ON Varianten.vtyp = Typdaten.vTyp"
      " AND Varianten.Frequenz = Typdaten.Frequenz)"
      " INNER JOIN MOTOR ON MOTOR.Herst_Kennung = Varianten.MotHst"
      " AND MOTOR.Baugroesse = Varianten.MotBG AND MOTOR.Polzahl = Varianten.MotPol"
      " AND MOTOR.NennLeistung = Varianten.MotPow"
      " WHERE Typdaten.Riementrieb <> 0 AND MOTOR.NennLeistung >= Nenndaten.NennLeist1"
      " ORDER BY Typdaten.vTyp, Varianten.Pos");
  q.Open();
  std::vector<TRatedDrive> drives;
  for (q.First(); !q.Eof(); q.Next()) {
    if (!drives.empty() && drives.back().fanType == q.AsString("FanType")) continue;
    drives.push_back({q.AsString("FanType"), q.AsString("Frame"), q.AsDouble("MotorPower"),
                      q.AsDouble("ShaftPower"),
                      static_cast<int>(std::lround(q.AsDouble("MotorSpeed"))),
                      static_cast<int>(std::lround(q.AsDouble("MotorShaft"))),
                      static_cast<int>(std::lround(q.AsDouble("FanSpeed")))});
  }
  q.Close();
  return drives;
}

std::string Request(const TRatedDrive& d) {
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
  const std::vector<TRatedDrive> drives = RatedDrives(query);
  ASSERT_FALSE(drives.empty());

  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  TTempFolder expected;
  TCallState state;
  state.SetResponsePath(expected.PathOf("out.txt"));
  state.BeltDrive = std::make_unique<TBeltDrive>();
  ScopedFormatSettings dot(EnglishFormatSettings());
  for (const TRatedDrive& d : drives) {
    SCOPED_TRACE(d.fanType + " " + d.frame);
    TBeltDrive& core = *state.BeltDrive;
    core.ClearData(true);
    core.SetQuery(&query);
    core.FanType = d.fanType;
    core.Design = "LG90";
    core.MotorSize = d.frame;
    core.PShaftFan = d.shaftPower;
    core.PNomMot = d.motorPower;
    core.nNomMot = d.motorSpeed;
    core.MotShaft = d.motorShaft;
    core.nFan = d.fanSpeed;
    core.posTol = core.negTol = 4;  // the request's defaults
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
