// The belt-drive request in both forms and the two belt-drive responses.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "base/text/format_settings.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/belt_drive_request.h"
#include "blackbox/belt_drive_response.h"
#include "blackbox/call_state.h"
#include "tests/support/belt_drive_fixture.h"

namespace zephra::test {
namespace {

// Runs the request readers and response writers directly on a TCallState, without loading the
// library. Requests and responses share one temporary folder, and the tests look at
// state_.BeltDrive to see what was read or to set what is written.
class BBBeltDrive : public ::testing::Test {
 protected:
  // The tests and ThreeSolutions dereference BeltDrive without a check, so it has to exist before
  // they run.
  BBBeltDrive() {
    state_.LibraryFolder = folder_.Folder();
    state_.BeltDrive = std::make_unique<TBeltDrive>();
  }
  bool Read(const std::string& name, const std::string& request) {
    // The path is set before the file is written, so the choice of reader rests on the name:
    // in.txt goes to the text reader, in.xml to the XML reader.
    state_.SetRequestPath(folder_.PathOf(name));
    folder_.WriteFile(name, request);
    return state_.RequestIsXML ? ReadBeltDriveRequestXML(state_) : ReadBeltDriveRequestText(state_);
  }
  // Three solutions of the hand-worked case with chosen speed deviations.
  void ThreeSolutions() {
    TBeltDrive& drive = *state_.BeltDrive;
    SetHandWorkedInputs(drive);
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    ASSERT_TRUE(drive.Calculate(HandWorkedTables()));
    // At least one calculated solution is needed, since the missing ones are filled up as copies
    // of item 0. More than three would fail the count check below.
    ASSERT_GE(drive.Count(), 1);
    while (drive.Count() < 3) drive.AddItem()->Assign(*drive.GetItem(0));
    ASSERT_EQ(drive.Count(), 3);
    // The values show how the number format varies: the text response writes 0.5, 3 and -1.2 as
    // 0.50, 3.0 and -1.2, while XML writes the first two as 0,5 and 3 under the German settings.
    drive.GetItem(0)->SpeedDeviation = 0.5;
    drive.GetItem(1)->SpeedDeviation = 3;
    drive.GetItem(2)->SpeedDeviation = -1.2;
  }

  // Declared first, so it is constructed before the folder and the state and destroyed after them.
  TLibraryRunMode mode_;
  TTempFolder folder_;
  TCallState state_;
};

TEST_F(BBBeltDrive, TextRequestDefaultsAndValues) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  // Stands for a value left by an earlier request. The request below names no belt count, so the
  // reader itself has to put the default back.
  state_.BeltDrive->maxBeltCount = 5;
  // The section name in lower case and bare LF line ends are accepted too.
  ASSERT_TRUE(Read("in.txt",
                   "[input]\nFanType=RZX 400\nPosition=LG90\nMotorSize=132S\n"
                   "FanShaftPower=4.5\nMotNomPower=5,5\nMotNomSpeed=1450\nFanSpeed=1000\n"
                   "pTol=2.5\nmaxFanSpeed=$800\n"));
  const TBeltDrive& d = *state_.BeltDrive;
  EXPECT_EQ(d.FanType, "RZX 400");
  EXPECT_EQ(d.Design, "LG90");
  EXPECT_EQ(d.MotorSize, "132S");
  EXPECT_EQ(d.SelBeltType, "ALL");
  EXPECT_EQ(d.minBeltCount, 1);
  EXPECT_EQ(d.maxBeltCount, 3);  // back to its default
  EXPECT_DOUBLE_EQ(d.PShaftFan, 4.5);
  EXPECT_DOUBLE_EQ(d.PNomMot, 0);  // a float takes the process's decimal mark only
  // C2 is not in the request, so its default stays; in XML an empty C2 element gives 0 instead.
  EXPECT_DOUBLE_EQ(d.c2, 1.4);
  // 2.5 is no integer, so the request's value is dropped and the default of 4 holds.
  EXPECT_DOUBLE_EQ(d.posTol, 4);  // an integer key
  EXPECT_DOUBLE_EQ(d.negTol, 4);
  EXPECT_EQ(d.nNomMot, 1450);
  EXPECT_EQ(d.nFan, 1000);
  // The dollar sign marks a hexadecimal number: $800 is 8 * 256 = 2048.
  EXPECT_EQ(d.nFanMax, 2048);
}

TEST_F(BBBeltDrive, XMLRequestNeedsInputAndReadsNumbers) {
  // Set before reading, because a reader that rejects its request writes the error response
  // itself.
  state_.SetResponsePath(folder_.PathOf("out.xml"));
  EXPECT_FALSE(Read("in.xml", "<Inputs><Fan/></Inputs>"));
  EXPECT_NE(folder_.ReadFile("out.xml").find("<Type>InputError</Type>"), std::string::npos);
  // Unlike the text form, XML takes a fraction for pTol, here with a comma. A speed that is no
  // number becomes 0, and the tolerance left out keeps its default of 4.
  ASSERT_TRUE(Read("in.xml",
                   "<Inputs><Input><C2></C2><pTol>2,5</pTol><MotNomSpeed>x</MotNomSpeed>"
                   "<BeltType>SPA</BeltType></Input></Inputs>"));
  const TBeltDrive& d = *state_.BeltDrive;
  EXPECT_DOUBLE_EQ(d.c2, 0);  // present but empty
  EXPECT_DOUBLE_EQ(d.posTol, 2.5);
  EXPECT_DOUBLE_EQ(d.negTol, 4);
  EXPECT_EQ(d.nNomMot, 0);
  EXPECT_EQ(d.SelBeltType, "SPA");
}

TEST_F(BBBeltDrive, TextResponseBytesUnderBothDecimalMarks) {
  ThreeSolutions();
  state_.SetResponsePath(folder_.PathOf("out.txt"));
  // The same solutions are written twice to the same file, so the second pass also shows that the
  // response replaces the earlier one.
  for (const auto& [settings, dev] :
       {std::pair{EnglishFormatSettings(), std::string("0.50|3.0|-1.2")},
        std::pair{GermanFormatSettings(), std::string("0,50|3,0|-1,2")}}) {
    ScopedFormatSettings scoped(settings);
    WriteBeltDrivesText(state_);
    const std::string bytes = folder_.ReadFile("out.txt");
    // FF FE is the byte order mark of little-endian UTF-16. It is checked on the raw bytes, since
    // the comparisons below use the decoded text.
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::string text = folder_.ReadText("out.txt");
    const TBDItem& first = *state_.BeltDrive->GetItem(0);
    // Compares all that comes before the first deviation, which depends on the decimal mark and is
    // checked apart. The pulley of 125 and the shaft of 30 are fixed numbers of the hand-worked
    // case; the rest is taken from the solution.
    EXPECT_EQ(text.substr(0, text.find("FANSPEEDDEV=")),
              JoinCrLf({"[Results]", "Count=3", "[Result1]", "BELTTYPE=" + first.BeltType,
                        "BELTLENGTH=" + std::to_string(first.BeltLength),
                        "AXESDISTANCE=" + std::to_string(first.ResAxeDistance), "MOTPULLEY=125",
                        "FANPULLEY=" + std::to_string(first.FanDisc.EffDiameter), "FANSHAFT=30",
                        "TENSION=" + std::to_string(first.Tension),
                        "BELTCOUNT=" + std::to_string(first.BeltCount),
                        "FANSPEED=" + std::to_string(first.ResFanSpeed)}));
    std::string devs;
    for (std::size_t pos = 0; (pos = text.find("FANSPEEDDEV=", pos)) != std::string::npos;) {
      // 12 is the length of "FANSPEEDDEV=", so pos now stands on the value and the next search
      // starts behind this key. Three passes build "0.50|3.0|-1.2".
      pos += 12;
      devs += (devs.empty() ? "" : "|") + text.substr(pos, text.find('\r', pos) - pos);
    }
    EXPECT_EQ(devs, dev);
    EXPECT_NE(text.substr(text.find("[Result3]")).find("FANSHAFT=30\r\n"), std::string::npos);
    // rfind lands in the last solution and the substring runs to the end of the text, so this also
    // checks that nothing follows BEARINGLIFE.
    EXPECT_EQ(
        text.substr(text.rfind("ARTNOMOTPULLEY")),
        JoinCrLf({"ARTNOMOTPULLEY=SPA125-2",
                  "ARTNOFANPULLEY=" + state_.BeltDrive->GetItem(2)->FanDisc.ArtNo,
                  "ARTNOBELT=" + state_.BeltDrive->GetItem(2)->BeltArtNo, "MOTBUSHING=1610-38",
                  "ARTNOMOTBUSHING=TB1610-38",
                  "FANBUSHING=" + state_.BeltDrive->GetItem(2)->FanDisc.Socket,
                  "ARTNOFANBUSHING=" + state_.BeltDrive->GetItem(2)->FanDisc.SocketArtNo,
                  "INSTALLTENSION=" + std::to_string(state_.BeltDrive->GetItem(2)->InstallTension),
                  "DEPTH_E=" + std::to_string(state_.BeltDrive->GetItem(2)->TrumDepth),
                  "DEPTH_POWER=" + std::to_string(state_.BeltDrive->GetItem(2)->TrumDepthPower),
                  "BEARINGLIFE=" + std::to_string(state_.BeltDrive->GetItem(2)->LifeTimeBearing)}));
  }
}

TEST_F(BBBeltDrive, XMLResponseKeepsTheSpelledNames) {
  ThreeSolutions();
  ScopedFormatSettings comma(GermanFormatSettings());
  state_.SetResponsePath(folder_.PathOf("out.xml"));
  WriteBeltDrivesXML(state_);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(folder_.PathOf("out.xml").c_str()));
  const pugi::xml_node list = doc.child("ZephraBB").child("BeltDrives");
  // The version element comes before the list, so its place is checked as well as its name.
  EXPECT_STREQ(doc.child("ZephraBB").first_child().name(), "File-Version");
  EXPECT_STREQ(list.attribute("Kind").value(), "BeltDrives");
  EXPECT_STREQ(list.child_value("Count"), "3");
  const pugi::xml_node first = list.child("BeltDrive1");
  EXPECT_STREQ(first.attribute("Kind").value(), "BeltDrive1");
  std::string names;
  for (pugi::xml_node child : first.children()) names += std::string(child.name()) + " ";
  // Names, their case and their order must match to the letter, ArtNofanPulley and Deoth_Power
  // included: a client finds the values by these names.
  EXPECT_EQ(names,
            "BeltType BeltLength AxesDistance MotPulley FanPulley FanShaft Tension BeltCount "
            "FanSpeed FanSpeedDev ArtNoMotPulley ArtNofanPulley ArtNoBelt MotBushing "
            "ArtNoMotBushing FanBushing ArtNoFanBushing InstallTension Depth_E Deoth_Power "
            "BearingLife ");
  // XML follows the decimal mark but adds no zeros: 0,5 here, where the text response has 0,50.
  EXPECT_STREQ(first.child_value("FanSpeedDev"), "0,5");
  EXPECT_STREQ(list.child("BeltDrive2").child_value("FanSpeedDev"), "3");
  EXPECT_STREQ(list.child("BeltDrive3").child_value("FanShaft"), "30");
}

}  // namespace
}  // namespace zephra::test
