// Numbers below 10^-4 in the library's responses as their callers parse them: with an
// exponent ("5E-5"), in the text and in the XML form alike, never as a figure written
// out with its zeros (the form of the program's screens, sheets and exports).
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "blackbox/bb_library_fixture.h"

namespace zephra::test {
namespace {

struct TTinyNumberCase {
  const char* name;
  const char* response;  // ".xml" asks for XML
  const char* written;   // what the response holds for the requested pressure
  friend void PrintTo(const TTinyNumberCase& c, std::ostream* os) { *os << c.name; }
};

class BBTinyNumbers : public ::testing::TestWithParam<TTinyNumberCase> {};

// A search in cfm and inWG at 0.00005 inWG: the requested pressure and every other
// number below 10^-4 of the response carry an exponent.
TEST_P(BBTinyNumbers, SearchResponseWritesThemWithAnExponent) {
  const TTinyNumberCase& c = GetParam();
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile("In.txt", JoinCrLf({"[Fan]", "Count=1", "UnitSystem=1", "[OperatingPoint]",
                                   "Airflow=1000", "Pressure=0.00005", "GetSingleData=1"}));
  bb.Call("SetOutFile", bb.PathOf(c.response).c_str());
  bb.Call("SearchFans");
  const std::string answer =
      std::string(c.response).ends_with(".xml") ? bb.ReadFile(c.response) : bb.ReadText(c.response);
  ASSERT_EQ(answer.find("Error"), std::string::npos) << answer;
  EXPECT_NE(answer.find(c.written), std::string::npos) << answer.substr(0, 2000);
  std::smatch figure;
  EXPECT_FALSE(std::regex_search(answer, figure, std::regex("[=>]-?0[.,]0000[0-9]*")))
      << figure.str();
}

INSTANTIATE_TEST_SUITE_P(Forms, BBTinyNumbers,
                         ::testing::Values(TTinyNumberCase{"Text", "out.txt", "\nOPdp=5E-5\r"},
                                           TTinyNumberCase{"XML", "out.xml", "<dp>5E-5</dp>"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zephra::test
