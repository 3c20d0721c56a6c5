// Numbers and counts a search or fan-data request carries: one that is no number, not
// finite or outside its range is answered with the "InputError" response naming it,
// never computed with; every count is bounded.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "blackbox/bb_library_fixture.h"
#include "tests/support/case_names.h"

namespace zephra::test {
namespace {

struct TLimitCase {
  const char* what;
  const char* command;
  const char* requestName;
  std::string request;
  std::string solution;  // the Solution of the InputError response
  friend void PrintTo(const TLimitCase& c, std::ostream* os) { *os << c.what; }
};

// PLG 400-EC at 2000 m³/h against 300 Pa, one key given first (the first of a name counts).
std::string FanData(const std::string& fanKey, const std::string& pointKey = "") {
  return JoinCrLf({"[Fan]", fanKey, "FanType=PLG 400-EC", "Count=1", "[OperatingPoint]",
                   pointKey.empty() ? "Airflow=2000" : pointKey, "Pressure=300"});
}

std::string Search(const std::string& extra) {
  return JoinCrLf({"[SearchFilter]", extra, "[Fan]", "Count=1", "[OperatingPoint]", "Airflow=2000",
                   "Pressure=300"});
}

// A request written as UTF-16 without a byte-order mark.
std::string Utf16WithoutMark(const std::string& text) {
  std::string bytes;
  for (const char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

const std::string kAirflow = "Operating Point (Airflow>0) is needed";
const std::string kDensity = "Density (a number >0 and <=100) is needed";
const std::string kCount = "Count (a whole number from -1 to 1000) is needed";
const std::string kPoints = "PointCount (a whole number from 0 to 1000) is needed";

class BBInputLimits : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(BBInputLimits, AnsweredWithAnInputErrorNamingTheField) {
  const TLimitCase& c = GetParam();
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile(c.requestName, c.request);
  bb.Call("SetInFile", bb.PathOf(c.requestName).c_str());
  bb.Call(c.command);
  EXPECT_EQ(bb.ReadText("out.txt"),
            JoinCrLf({"[Error]", "Type=InputError", "Solution=" + c.solution}));
}

INSTANTIATE_TEST_SUITE_P(
    FanData, BBInputLimits,
    ::testing::Values(
        TLimitCase{"negative density", "GetFanData", "in.txt", FanData("Density=-1.2"), kDensity},
        TLimitCase{"density 0", "GetFanData", "in.txt", FanData("Density=0"), kDensity},
        TLimitCase{"density no number", "GetFanData", "in.txt", FanData("Density=abc"), kDensity},
        TLimitCase{"airflow 0", "GetFanData", "in.txt", FanData("", "Airflow=0"), kAirflow},
        TLimitCase{"negative airflow", "GetFanData", "in.txt", FanData("", "Airflow=-2000"),
                   kAirflow},
        TLimitCase{"airflow out of range", "GetFanData", "in.txt", FanData("", "Airflow=1e300"),
                   "Airflow (a number >0 and <=10000000) is needed"},
        TLimitCase{"negative pressure", "GetFanData", "in.txt",
                   JoinCrLf({"[Fan]", "FanType=PLG 400-EC", "[OperatingPoint]", "Airflow=2000",
                             "Pressure=-300"}),
                   "Pressure (a number >=0 and <=1000000) is needed"},
        TLimitCase{"speed out of range", "GetFanData", "in.txt", FanData("", "Speed=1e9"),
                   "Speed (a number >=0 and <=100000) is needed"},
        TLimitCase{"largest fan count", "GetFanData", "in.txt", FanData("Count=2147483647"),
                   kCount},
        TLimitCase{"volume factor out of range", "GetFanData", "in.txt", FanData("VolFactor=1e9"),
                   "VolFactor (a number >=-1000000 and <=100) is needed"},
        TLimitCase{"pressure factor no number", "GetFanData", "in.txt", FanData("PresFactor=x"),
                   "PresFactor (a number >=-1000000 and <=100) is needed"},
        TLimitCase{"smallest point count", "GetFanData", "in.txt",
                   FanData("PointCount=-2147483648"), kPoints},
        TLimitCase{"huge point count", "GetFanData", "in.txt", FanData("PointCount=100000"),
                   kPoints},
        TLimitCase{"unit system out of range", "GetFanData", "in.txt", FanData("UnitSystem=7"),
                   "UnitSystem (a whole number from 0 to 2) is needed"},
        TLimitCase{"XML density no number", "GetFanData", "in.xml",
                   "<Inputs><SearchFilter/><Fan><FanType>PLG 400-EC</FanType>"
                   "<Density>abc</Density></Fan><OperatingPoint><Airflow>2000</Airflow>"
                   "<Pressure>300</Pressure></OperatingPoint></Inputs>",
                   kDensity},
        TLimitCase{"XML point count", "GetFanData", "in.xml",
                   "<Inputs><SearchFilter/><Fan><FanType>PLG 400-EC</FanType>"
                   "<PointCount>-2147483648</PointCount></Fan><OperatingPoint>"
                   "<Airflow>2000</Airflow></OperatingPoint></Inputs>",
                   kPoints}),
    [](const auto& info) { return CaseName(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Search, BBInputLimits,
    ::testing::Values(
        TLimitCase{"empty request", "SearchFans", "in.txt", "", kAirflow},
        TLimitCase{"garbage", "SearchFans", "in.txt", std::string("\x01\xFE garbage\x00=]", 13),
                   kAirflow},
        TLimitCase{"UTF-16 without byte-order mark", "SearchFans", "in.txt",
                   Utf16WithoutMark(Search("Frequency=50Hz")), kAirflow},
        TLimitCase{"frequency no frequency", "SearchFans", "in.txt", Search("Frequency=xyz"),
                   "Frequency (empty, 50Hz or 60Hz) is needed"},
        TLimitCase{"largest fan count", "SearchFans", "in.txt",
                   JoinCrLf({"[Fan]", "Count=2147483647", "[OperatingPoint]", "Airflow=2000"}),
                   kCount},
        TLimitCase{"discount above 100", "SearchFans", "in.txt",
                   Search("") + JoinCrLf({"[PriceCalc]", "Discount=250"}),
                   "Discount (a number >=0 and <=100) is needed"},
        TLimitCase{"grid side out of range", "SearchFans", "in.txt",
                   Search("") + JoinCrLf({"[CustomPlenivo]", "FanBG1=-1", "Horizontal1=100000",
                                          "Vertical1=2"}),
                   "Horizontal1 (a whole number from 0 to 100) is needed"},
        TLimitCase{"XML fan count", "SearchFans", "in.xml",
                   "<Inputs><SearchFilter/><Fan><Count>5000</Count></Fan><OperatingPoint>"
                   "<Airflow>2000</Airflow></OperatingPoint></Inputs>",
                   kCount}),
    [](const auto& info) { return CaseName(info.param.what); });

}  // namespace
}  // namespace zephra::test
