// Version and motor responses end to end on a small catalogue: exact bytes, both
// forms, the decimal mark of the environment's locale.
#include <gtest/gtest.h>

#include "base/text/text_encoding.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/bb_mini_catalog_fixture.h"

namespace zephra::test {
namespace {

// Loads the library without the sample catalogue, so that Init can put a small one in its place
// before InitBB runs. Commands answer into out.txt until SetOutFile names another file.
class BBLists : public ::testing::Test {
 protected:
  // The library on a small catalogue, initialised under the given locale.
  void Init(const TMiniCatalog& catalog, const char* locale = "C.UTF-8") {
    catalog.Write(bb_.PathOf("ZephraDB.db"));
    // Restored when Init returns, before the test calls a command. The German test still expects
    // "50,5" afterwards, so the library must have taken its number format by the end of InitBB.
    TScopedEnv env("LC_ALL", locale);
    // A failed ASSERT leaves Init but not the calling test; the text of out.txt is shown as the
    // reason.
    ASSERT_EQ(bb_.InitBB(), 1) << bb_.ReadText("out.txt");
  }

  TLoadedLibrary bb_{/*withCatalog=*/false};
};

// The default rows are 3.1, 3.2 and 3.0 with order positions 2, 3 and 1. The expected 3.2 is
// neither the first nor the last row written, so reading the table in insertion order would not
// pass.
TEST_F(BBLists, VersionTextIsAnsiWithTheNewestDatabaseRow) {
  Init(TMiniCatalog{});
  bb_.Call("GetDLLVersion");
  EXPECT_EQ(bb_.ReadFile("out.txt"), JoinCrLf({"[DLL_Info]", "Version=10.4.69", "Date=09.03.2023",
                                               "[DB_Info]", "Version=3.2", "Date=01.02.2026"}));
}

TEST_F(BBLists, VersionOfAnEmptyVersionTableIsEmptyInBothForms) {
  TMiniCatalog catalog;
  // Without rows the keys stay and their values are empty: "Version=" in the text, a self-closed
  // element in the XML.
  catalog.versions.clear();
  Init(catalog);
  bb_.Call("GetDLLVersion");
  EXPECT_EQ(bb_.ReadFile("out.txt"), JoinCrLf({"[DLL_Info]", "Version=10.4.69", "Date=09.03.2023",
                                               "[DB_Info]", "Version=", "Date="}));
  // The ending .xml of the response file switches the next answer to the XML form.
  bb_.Call("SetOutFile", bb_.PathOf("v.xml").c_str());
  bb_.Call("GetDLLVersion");
  EXPECT_EQ(bb_.ReadFile("v.xml"),
            "<?xml version=\"1.0\"?>\n<ZephraBB>\n  <File-Version>100</File-Version>\n"
            "  <DLL_Info Kind=\"DLL_Info\">\n    <Version>10.4.69</Version>\n"
            "    <Date>09.03.2023</Date>\n  </DLL_Info>\n  <DB_Info Kind=\"DB_Info\">\n"
            "    <Version />\n    <Date />\n  </DB_Info>\n</ZephraBB>\n");
}

TEST_F(BBLists, MotorsTextIsUtf16CountedFromZeroWithTheLocaleDecimalMark) {
  TMiniCatalog catalog;
  catalog.motors = {{14, "Kelvara Motors", 50.5, 0}, {20, "M\xC3\xBCller", 60, 1}};
  Init(catalog, "de_DE.UTF-8");
  bb_.Call("GetMotors");
  // Compares raw bytes, so the byte-order mark and the UTF-16 encoding are checked as well. 50.5
  // is written with the German comma, 60 without decimals.
  EXPECT_EQ(
      bb_.ReadFile("out.txt"),
      EncodeUtf16LeWithBom(JoinCrLf(
          {"[Motors]", "Count=2", "[Motor0]", "Manufacturer=Kelvara Motors", "ManufacturerID=14",
           "Frequency=50,5", "PowerUnit=0", "[Motor1]", "Manufacturer=M\xC3\xBCller",
           "ManufacturerID=20", "Frequency=60", "PowerUnit=1"})));
}

// The two forms differ on purpose in this expectation: the XML starts at Motor1 and names the
// element Manufactruer, the text starts at Motor0 and writes Manufacturer. Bringing them into line
// would change what the test pins down.
TEST_F(BBLists, MotorsXMLCountsFromOneAndKeepsTheSpelledName) {
  TMiniCatalog catalog;
  catalog.motors = {{14, "Kelvara Motors", 50.5, 0}};
  Init(catalog);
  bb_.Call("SetOutFile", bb_.PathOf("m.xml").c_str());
  bb_.Call("GetMotors");
  EXPECT_EQ(bb_.ReadFile("m.xml"),
            "<?xml version=\"1.0\"?>\n<ZephraBB>\n  <File-Version>100</File-Version>\n"
            "  <Motors Kind=\"Motors\">\n    <Count>1</Count>\n    <Motor1 Kind=\"Motor1\">\n"
            "      <Manufactruer>Kelvara Motors</Manufactruer>\n"
            "      <ManufacturerID>14</ManufacturerID>\n      <Frequency>50.5</Frequency>\n"
            "      <PowerUnit>0</PowerUnit>\n    </Motor1>\n  </Motors>\n</ZephraBB>\n");
}

TEST_F(BBLists, EmptyMotorListGivesCountZero) {
  TMiniCatalog catalog;
  catalog.motors.clear();
  Init(catalog);
  bb_.Call("GetMotors");
  // Count=0 stands alone, with no Motor section after it.
  EXPECT_EQ(bb_.ReadText("out.txt"), JoinCrLf({"[Motors]", "Count=0"}));
}

}  // namespace
}  // namespace zephra::test

namespace zephra::test {
namespace {

// Failures the library detects before the engine works, and failures nobody names.
TEST_F(BBLists, RequestChecksAndInputErrorsInTheResponseFormat) {
  Init(TMiniCatalog{});
  // In.txt is the request file as long as SetInFile has not been called. An airflow of 0 fails the
  // check for a value above 0.
  bb_.WriteFile("In.txt", "[Fan]\nCount=0\n[OperatingPoint]\nAirflow=0\n");
  bb_.Call("SearchFans");
  EXPECT_EQ(bb_.ReadFile("out.txt"), JoinCrLf({"[Error]", "Type=InputError",
                                               "Solution=Operating Point (Airflow>0) is needed"}));
  bb_.WriteFile("In.txt", "[Fan]\nCount=1\n");
  bb_.Call("GetFanData");
  // The message is compared letter by letter, so its wording has to stay as it is here.
  EXPECT_EQ(bb_.ReadFile("out.txt"),
            JoinCrLf({"[Error]", "Type=InputError", "Solution=Check you Inputs"}));
  // An XML request that is missing is answered in XML, in the text response file.
  bb_.Call("SetInFile", bb_.PathOf("req.xml").c_str());
  // req.xml is not written, which is the failure wanted. The response file is still out.txt, so
  // its XML content follows from the name of the request.
  bb_.Call("GetBeltDrive");
  EXPECT_NE(bb_.ReadFile("out.txt").find("<Type>Missing File</Type>"), std::string::npos);
}

TEST_F(BBLists, UnnamedFailuresBecomeErrorResponsesAndUnwritableResponsesAreSilent) {
  TMiniCatalog catalog;
  // The catalogue must be sound while InitBB runs; it is spoilt afterwards so that the failure
  // arises in the command.
  Init(catalog);
  // A catalogue file that is no database: the engine cannot open its connection.
  bb_.WriteFile("ZephraDB.db", "not a database");
  bb_.Call("GetDLLVersion");
  const std::string text = bb_.ReadFile("out.txt");
  // rfind from position 0 tests the beginning alone, because the rest of the message comes from
  // the failure itself.
  EXPECT_EQ(text.rfind("[Error]\r\nType=Error\r\nSolution=GetDLLVersion failed: ", 0), 0u) << text;
  // The folder does not exist, so no response can be created. The test passes if both calls return
  // without ending the process.
  bb_.Call("SetOutFile", "/nonexistent-folder/out.txt");
  bb_.Call("GetMotors");
  bb_.Call("GetDLLVersion");
  SUCCEED();  // the calls came back
}

}  // namespace
}  // namespace zephra::test
