// Numbers and counts a search or fan-data request carries: one that is no number, not
// finite or outside its range is answered with the "InputError" response naming it,
// never computed with; every count is bounded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "blackbox/bb_library_fixture.h"
#include "blackbox/request_text.h"
#include "tests/support/case_names.h"

namespace zephra::test {
namespace {

// The command is the export to call, and the request name carries the extension that matches the
// request's format, .txt or .xml. The solution is only the text after "Solution=", since the test
// adds the rest of the response. GoogleTest finds PrintTo by the argument's type and prints the
// case's name instead of its fields, which may hold zero bytes.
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
  // The key under test stands before the fixed lines of its section, so FanData("Count=-5") is
  // read as -5 although "Count=1" follows. A point key takes the place of the airflow instead:
  // FanData("", "Speed=1e9") sends no airflow at all. The pressure stays at 300, so a case with
  // another pressure writes out its own request.
  return JoinCrLf({"[Fan]", fanKey, "FanType=PLG 400-EC", "Count=1", "[OperatingPoint]",
                   pointKey.empty() ? "Airflow=2000" : pointKey, "Pressure=300"});
}

// The extra key lands in [SearchFilter], not in [Fan]. Some cases append further sections to the
// returned text, which needs JoinCrLf to end its last line with a line break as well.
std::string Search(const std::string& extra) {
  return JoinCrLf({"[SearchFilter]", extra, "[Fan]", "Count=1", "[OperatingPoint]", "Airflow=2000",
                   "Pressure=300"});
}

// A request written as UTF-16 without a byte-order mark.
std::string Utf16WithoutMark(const std::string& text) {
  std::string bytes;
  // Each character becomes its low byte followed by a zero byte, so "[F" is written as 5B 00 46
  // 00. The braces build a string of exactly two characters; appending a C string would lose the
  // zero. This is right for ASCII text only, which the requests here are.
  for (const char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

// Expected when a search with an open count gives no airflow at all. An airflow that is given but
// lies outside its range gets the range message instead.
const std::string kAirflow = "Operating Point (Airflow>0) is needed";
const std::string kAirflowRange = "Airflow (a number >=0 and <=10000000) is needed";
// Both limits belong to the range; the cases at 0.49 and 2.01 lie just outside them.
const std::string kDensity = "Density (a number >=0.5 and <=2) is needed";
// The range reaches down to the smallest 32-bit integer because a count below 1 is accepted and
// read as the default; only the upper end refuses a whole number.
const std::string kCount = "Count (a whole number from -2147483648 to 1000) is needed";
// Unlike the fan count, a point count below 0 is refused, so -2147483648 is an error here and a
// valid value there.
const std::string kPoints = "PointCount (a whole number from 0 to 1000) is needed";

class BBInputLimits : public ::testing::TestWithParam<TLimitCase> {};

// The whole response is compared, so a result computed before or after the error would fail the
// test too. No output file is set, so XML requests are answered as text in out.txt as well.
TEST_P(BBInputLimits, AnsweredWithAnInputErrorNamingTheField) {
  const TLimitCase& c = GetParam();
  TLoadedLibrary bb;
  // Without a successful InitBB each command would answer InitError, and no case would reach the
  // check of its numbers.
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile(c.requestName, c.request);
  bb.Call("SetInFile", bb.PathOf(c.requestName).c_str());
  bb.Call(c.command);
  EXPECT_EQ(bb.ReadText("out.txt"),
            JoinCrLf({"[Error]", "Type=InputError", "Solution=" + c.solution}));
}

// The values are of three kinds: no number (abc, x), a number just or far outside its range, and
// the extreme 32-bit integers. 1e300 is still a finite double, so it is the range that refuses it.
// The UTF-16 request is the exception: its answer is the general message, which names no field.
// Case names must stay unique within a suite, as they become the test names.
INSTANTIATE_TEST_SUITE_P(
    FanData, BBInputLimits,
    ::testing::Values(
        TLimitCase{"negative density", "GetFanData", "in.txt", FanData("Density=-1.2"), kDensity},
        TLimitCase{"density 0", "GetFanData", "in.txt", FanData("Density=0"), kDensity},
        TLimitCase{"density no number", "GetFanData", "in.txt", FanData("Density=abc"), kDensity},
        TLimitCase{"density below the program's range", "GetFanData", "in.txt",
                   FanData("Density=0.49"), kDensity},
        TLimitCase{"density above the program's range", "GetFanData", "in.txt",
                   FanData("Density=2.01"), kDensity},
        TLimitCase{"UTF-16 without byte-order mark", "GetFanData", "in.txt",
                   Utf16WithoutMark(FanData("")), "Check you Inputs"},
        TLimitCase{"airflow out of range", "GetFanData", "in.txt", FanData("", "Airflow=1e300"),
                   kAirflowRange},
        TLimitCase{"negative airflow", "GetFanData", "in.txt", FanData("", "Airflow=-2000"),
                   kAirflowRange},
        TLimitCase{"XML negative airflow", "GetFanData", "in.xml",
                   "<Inputs><SearchFilter/><Fan><FanType>PLG 400-EC</FanType></Fan>"
                   "<OperatingPoint><Airflow>-2000</Airflow><Pressure>300</Pressure>"
                   "</OperatingPoint></Inputs>",
                   kAirflowRange},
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

// The lower limit of the airflow depends on the count: with Count=1 an airflow of 0 is allowed and
// the message says >=0, with the open Count=0 it must be above 0 and the message says >0. The
// garbage is given with its length of 13 bytes, because it holds a zero byte at which a plain C
// string would end, dropping the last two characters.
INSTANTIATE_TEST_SUITE_P(
    Search, BBInputLimits,
    ::testing::Values(
        TLimitCase{"open count without airflow", "SearchFans", "in.txt",
                   JoinCrLf({"[Fan]", "Count=0"}), kAirflow},
        TLimitCase{"open count and garbage", "SearchFans", "in.txt",
                   JoinCrLf({"[Fan]", "Count=0"}) + std::string("\x01\xFE garbage\x00=]", 13),
                   kAirflow},
        TLimitCase{
            "negative airflow", "SearchFans", "in.txt",
            JoinCrLf({"[Fan]", "Count=1", "[OperatingPoint]", "Airflow=-2000", "Pressure=300"}),
            kAirflowRange},
        TLimitCase{"XML negative airflow", "SearchFans", "in.xml",
                   "<Inputs><SearchFilter/><Fan><Count>1</Count></Fan><OperatingPoint>"
                   "<Airflow>-0.5</Airflow><Pressure>300</Pressure></OperatingPoint></Inputs>",
                   kAirflowRange},
        TLimitCase{"open count negative airflow", "SearchFans", "in.txt",
                   JoinCrLf({"[Fan]", "Count=0", "[OperatingPoint]", "Airflow=-2000"}),
                   "Airflow (a number >0 and <=10000000) is needed"},
        TLimitCase{"density 50", "SearchFans", "in.txt",
                   JoinCrLf({"[Fan]", "Count=1", "Density=50", "[OperatingPoint]", "Airflow=2000",
                             "Pressure=300"}),
                   kDensity},
        TLimitCase{"density 100", "SearchFans", "in.txt",
                   JoinCrLf({"[Fan]", "Count=1", "Density=100", "[OperatingPoint]", "Airflow=2000",
                             "Pressure=300"}),
                   kDensity},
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

// A negative airflow is refused in an XML response as in a text one, naming the field and
// what it takes, by every command that reads one.
TEST(BBNegativeAirflow, RefusedInTheXMLResponse) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  // The names are set once, before the request exists; the loop then rewrites in.xml for each
  // command. The .xml ending of the response's name is what makes the answer XML.
  bb.Call("SetInFile", bb.PathOf("in.xml").c_str());
  bb.Call("SetOutFile", bb.PathOf("out.xml").c_str());
  const std::string point =
      "<OperatingPoint><Airflow>-2000</Airflow><Pressure>300</Pressure></OperatingPoint>";
  // Each command gets the least its request needs besides the point: fan data a fan type, the
  // search a fixed count of 1, with which the airflow's limit reads >=0 in both answers.
  for (const auto& [command, fan] :
       {std::pair{"GetFanData", "<Fan><FanType>PLG 400-EC</FanType></Fan>"},
        std::pair{"SearchFans", "<Fan><Count>1</Count></Fan>"}}) {
    SCOPED_TRACE(command);
    bb.WriteFile("in.xml", "<Inputs><SearchFilter/>" + std::string(fan) + point + "</Inputs>");
    bb.Call(command);
    const std::string answer = bb.ReadText("out.xml");
    EXPECT_NE(answer.find("<Type>InputError</Type>"), std::string::npos) << answer;
    // This is the same sentence as in the text response, with its comparison signs escaped as XML
    // requires. Looking for the element alone leaves the rest of the document open.
    EXPECT_NE(answer.find("<Solutions>Airflow (a number &gt;=0 and &lt;=10000000) is needed"
                          "</Solutions>"),
              std::string::npos)
        << answer;
  }
}

// The answers of one library to requests, each written as In.txt, in order.
std::vector<std::string> Answers(const char* command, const std::vector<std::string>& requests) {
  // One library serves all requests, so anything it kept from one request would show in the next
  // answer. No file names are set, so this relies on the default names In.txt and out.txt.
  TLoadedLibrary bb;
  // An ASSERT macro returns without a value and cannot be used in a function that returns one,
  // hence EXPECT here.
  EXPECT_EQ(bb.InitBB(), 1);
  std::vector<std::string> answers;
  for (const std::string& request : requests) {
    bb.WriteFile("In.txt", request);
    bb.Call(command);
    // The answer is read before the next request, because every call answers into the same
    // out.txt.
    answers.push_back(bb.ReadText("out.txt"));
  }
  return answers;
}

// A search for a fixed fan count passes without an airflow and at 0 (only the open count
// needs one, the limits above).
TEST(BBValuesBelowTheirRange, FixedCountSearchPassesWithoutAirflow) {
  const auto search = [](const char* airflow) {
    return JoinCrLf({"[Fan]", "Count=2", "[OperatingPoint]", std::string("Airflow=") + airflow,
                     "Pressure=300"});
  };
  const std::vector<std::string> a = Answers("SearchFans", {"", search("0")});
  // A search at position 0 only is a test for how the text begins. The empty request must report
  // zero fans; the request at airflow 0 must only open with [General] and not with an error,
  // whatever it finds.
  EXPECT_EQ(a[0].rfind("[General]\r\nCount=0\r\n", 0), 0u) << a[0];
  EXPECT_EQ(a[1].rfind("[General]\r\n", 0), 0u) << a[1];
}

// A count below 1 is the reader's own value, however far below: an open count in a
// search, one fan in fan data.
TEST(BBValuesBelowTheirRange, CountsBelowOneAreTheReadersDefault) {
  const auto search = [](const char* count) {
    return JoinCrLf({"[Fan]", std::string("Count=") + count, "[OperatingPoint]", "Airflow=6000",
                     "Pressure=100", "[SearchFilter]", "MainCategory=9", "SubCategory=1"});
  };
  const std::vector<std::string> s =
      Answers("SearchFans", {search("0"), search("-5"), search("-2147483648")});
  // The first answer must be no error, otherwise three identical errors would satisfy the
  // comparisons below.
  EXPECT_EQ(s[0].find("[Error]"), std::string::npos) << s[0];
  EXPECT_EQ(s[1], s[0]);
  EXPECT_EQ(s[2], s[0]);
  // Here the reference is Count=1, not 0, because fan data takes one fan where a search takes an
  // open count.
  const std::vector<std::string> f = Answers(
      "GetFanData", {FanData("Count=1"), FanData("Count=-5"), FanData("Count=-2147483648")});
  EXPECT_NE(f[0].find("RESULT=1"), std::string::npos) << f[0];
  EXPECT_EQ(f[1], f[0]);
  EXPECT_EQ(f[2], f[0]);
}

// A point that no tolerance window holds is never called within it: every result of a
// search with tolerances runs at a point inside the window (here a tiny airflow, whose
// point at the slowest speed lies far below the pressure asked for).
TEST(BBValuesBelowTheirRange, ResultsWithinToleranceLieInTheWindow) {
  // The airflow stays text so that the request carries it exactly as written; it becomes a number
  // only for the window below.
  for (const char* airflow : {"0.000001", "2000"}) {
    const std::string answer = Answers(
        "SearchFans",
        {JoinCrLf({"[Fan]", "Count=1", "[OperatingPoint]", std::string("Airflow=") + airflow,
                   "Pressure=300", "minusTol=5", "plusTol=15"})})[0];
    const TRequestText response = TRequestText::FromBytes(answer);
    // The default of -1 makes an answer without a count, such as an error response, fail the next
    // check. A count of 0 passes, since finding no fan breaks no tolerance.
    const int count = response.ReadInteger("General", "Count", -1);
    ASSERT_GE(count, 0) << answer;
    for (int n = 1; n <= count; ++n) {
      const std::string result = "Result" + std::to_string(n);
      // A missing value reads as -1, which lies below the window and so fails the check.
      const double q = response.ReadFloat(result, "OPAirflow", -1);
      const double p = response.ReadFloat(result, "OPdp", -1);
      // The flow may run from 5 % below to 15 % above the one asked for, at 2000 m³/h from 1900 to
      // 2300. The pressure limits take the same factors squared, as pressure follows the square of
      // the flow along a system curve: 300 Pa gives 270.75 to 396.75 Pa.
      EXPECT_TRUE(q >= 0.95 * std::atof(airflow) && q <= 1.15 * std::atof(airflow) &&
                  p >= 300 * 0.95 * 0.95 && p <= 300 * 1.15 * 1.15)
          << airflow << " m³/h, " << result << ": " << q << " m³/h, " << p << " Pa";
    }
  }
}

}  // namespace
}  // namespace zephra::test
