// The 32-bit library against the 64-bit one: the same requests, sent through each
// build's example client on the sample catalogue, give byte-identical responses.
// Only a 32-bit build tree has these tests: it is given the 64-bit client and library
// of the build tree around it; its own client runs through the emulator when the
// kernel runs no 32-bit programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"
#include "blackbox/bb_belt_drive_fixture.h"
#include "blackbox/bb_library_fixture.h"
#include "build_paths.h"
#include "tests/support/sample_catalogue.h"

#if defined(ZEPHRA_BB_REFERENCE_CLIENT)

namespace zephra::test {
namespace {

namespace fs = std::filesystem;

// One build's library with the sample catalogue in a folder of its own, asked
// through that build's client.
class TBuildCopy : public TTempFolder {
 public:
  TBuildCopy(const std::string& emulator, const std::string& client, const fs::path& library)
      : emulator_(emulator), client_(client), library_(PathOf(library.filename().string())) {
    fs::copy_file(library, library_);
    fs::copy_file(SampleCatalogueFile("ZephraDB.db"), PathOf("ZephraDB.db"));
  }
  // The response bytes to the request file, written to the given response file name.
  std::string Ask(const std::string& command, const std::string& request,
                  const std::string& response) const {
    std::string line = emulator_.empty() ? "" : Quoted(emulator_) + " ";
    line += Quoted(client_) + " -l " + Quoted(library_) + " " + command + " " + Quoted(request) +
            " " + Quoted(PathOf(response)) + " >/dev/null";
    const int status = std::system(line.c_str());
    EXPECT_EQ(status, 0) << line;
    return ReadFile(response);
  }

 private:
  static std::string Quoted(const std::string& text) { return "'" + text + "'"; }
  std::string emulator_, client_, library_;
};

struct TSameCase {
  const char* name;
  const char* command;
  const char* response;  // the response file's name: ".xml" asks for XML
  std::string request;   // "" for the belt drive of the catalogue's first belt-driven type
  friend void PrintTo(const TSameCase& c, std::ostream* os) { *os << c.name; }
};

std::string FanData(const std::string& type, const std::string& units, const std::string& airflow,
                    const std::string& pressure) {
  return JoinCrLf({"[Fan]", "FanType=" + type, "Count=1", "PointCount=12", "UnitSystem=" + units,
                   "[OperatingPoint]", "Airflow=" + airflow, "Pressure=" + pressure});
}

// Fan grids of series 9.1 in a 3 x 2 grid for 6000 m³/h, with the single-fan values
// and the installation pressure drop.
std::string GridSearch() {
  return JoinCrLf({"[Fan]",           "Count=0",       "UnitSystem=0",    "[OperatingPoint]",
                   "Airflow=6000",    "Pressure=100",  "GetSingleData=1", "[SearchFilter]",
                   "MainCategory=9",  "SubCategory=1", "ARCHIV=",         "[Geometry]",
                   "Unit=0",          "Width=3000",    "Height=3000",     "InstallPressureDrop=1",
                   "[CustomPlenivo]", "FanBG1=-1",     "Horizontal1=3",   "Vertical1=2",
                   "CheckMech1=0"});
}

std::string ExampleSearch() {
  std::ifstream in(ZEPHRA_SOURCE_DIR "/blackbox/examples/search_request.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 1 m³/h = 0.588578 cfm, 1 Pa = 0.0040186 in. wg.
std::vector<TSameCase> Cases() {
  return {
      {"CatalogueFans", "GetCatalog", "out.txt", "[SearchFilter]\r\nResultType=fans\r\n"},
      {"CatalogueSeriesXML", "GetCatalog", "out.xml", "[SearchFilter]\r\n"},
      {"ExampleSearch", "SearchFans", "out.txt", ExampleSearch()},
      {"FanGridSearch", "SearchFans", "out.txt", GridSearch()},
      {"FanGridSearchXML", "SearchFans", "out.xml", GridSearch()},
      {"IECTypeMetric", "GetFanData", "out.txt", FanData("PLGN 400", "0", "4000", "300")},
      {"IECTypeImperial", "GetFanData", "out.txt", FanData("PLGN 400", "1", "2354.3", "1.2056")},
      {"MeasuredTypeMetric", "GetFanData", "out.txt", FanData("WAX 250-4E", "0", "950", "50")},
      {"MeasuredTypeImperial", "GetFanData", "out.txt",
       FanData("WAX 250-4E", "1", "559.15", "0.20093")},
      {"BeltDrive", "GetBeltDrive", "out.txt", ""},
  };
}

// The first line in which two responses differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
    if (a[i] == '\n') ++line, start = i + 1;
  auto rest = [start](const std::string& s) {
    return s.substr(start, s.find('\n', start) - start);
  };
  return "line " + std::to_string(line) + ": 64-bit \"" + rest(a) + "\", 32-bit \"" + rest(b) +
         "\"";
}

class BBBothBuilds : public ::testing::TestWithParam<TSameCase> {};

TEST_P(BBBothBuilds, SameResponseBytes) {
  ASSERT_FALSE(SampleCatalogueFile("ZephraDB.db").empty());
  TSameCase c = GetParam();
  if (c.request.empty()) {
    TQmADOCom com;
    ASSERT_TRUE(OpenSampleCatalog(com)) << com.LastError();
    const std::vector<RatedDrive> drives = RatedDrivesPerType(*com.NewQuery());
    ASSERT_FALSE(drives.empty());
    c.request = BeltDriveRequest(drives.front());
  }
  TTempFolder requests;
  requests.WriteFile("In.txt", c.request);
  const TBuildCopy wide("", ZEPHRA_BB_REFERENCE_CLIENT, ZEPHRA_BB_REFERENCE_LIBRARY);
  const TBuildCopy narrow(ZEPHRA_BB_EMULATOR, ZEPHRA_BB_CLIENT, ZEPHRA_BB_LIBRARY);
  const std::string expected = wide.Ask(c.command, requests.PathOf("In.txt"), c.response);
  const std::string actual = narrow.Ask(c.command, requests.PathOf("In.txt"), c.response);
  // A real answer, not an error or an empty list on both sides.
  EXPECT_EQ(expected.find("[Error]"), std::string::npos) << expected;
  EXPECT_EQ(expected.find("<Error"), std::string::npos) << expected;
  EXPECT_GT(expected.size(), 200u) << expected;
  EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Requests, BBBothBuilds, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The number a whole line's value is, when it is one.
std::optional<double> NumberOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// What the two builds promise: the same lines, where two numbers agree to 13
// significant digits (the C libraries' logarithms and powers may differ in the last bit).
std::string FirstDisagreement(const std::string& wide, const std::string& narrow) {
  const std::vector<std::string> a = SplitTextLines(wide), b = SplitTextLines(narrow);
  if (a.size() != b.size())
    return std::to_string(a.size()) + " lines against " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const std::size_t eqA = a[i].find('='), eqB = b[i].find('=');
    const bool sameKey =
        eqA != std::string::npos && eqA == eqB && a[i].compare(0, eqA, b[i], 0, eqB) == 0;
    const std::optional<double> x = sameKey ? NumberOf(a[i].substr(eqA + 1)) : std::nullopt;
    const std::optional<double> y = sameKey ? NumberOf(b[i].substr(eqB + 1)) : std::nullopt;
    if (x && y && std::abs(*x - *y) <= 1e-13 * std::max(std::abs(*x), std::abs(*y))) continue;
    return "line " + std::to_string(i + 1) + ": 64-bit \"" + a[i] + "\", 32-bit \"" + b[i] + "\"";
  }
  return "";
}

struct TSearchPoint {
  int airflow, pressure;
  bool tolerances;
  friend void PrintTo(const TSearchPoint& c, std::ostream* os) {
    *os << c.airflow << "_" << c.pressure << (c.tolerances ? "_tolerances" : "");
  }
};

std::vector<TSearchPoint> SearchPoints() {
  std::vector<TSearchPoint> points;
  for (const int airflow : {500, 2000, 6000, 20000})
    for (const int pressure : {50, 100, 300, 800})
      for (const bool tolerances : {false, true}) points.push_back({airflow, pressure, tolerances});
  return points;
}

class BBBothBuildsSearch : public ::testing::TestWithParam<TSearchPoint> {};

TEST_P(BBBothBuildsSearch, SameFansAndNumbers) {
  const TSearchPoint& c = GetParam();
  TTempFolder requests;
  requests.WriteFile(
      "In.txt",
      JoinCrLf({"[Fan]", "Count=1", "[OperatingPoint]", "Airflow=" + std::to_string(c.airflow),
                "Pressure=" + std::to_string(c.pressure), c.tolerances ? "minusTol=5" : "",
                c.tolerances ? "plusTol=15" : "", "GetSingleData=1"}));
  const TBuildCopy wide("", ZEPHRA_BB_REFERENCE_CLIENT, ZEPHRA_BB_REFERENCE_LIBRARY);
  const TBuildCopy narrow(ZEPHRA_BB_EMULATOR, ZEPHRA_BB_CLIENT, ZEPHRA_BB_LIBRARY);
  const std::string expected =
      DecodeText(wide.Ask("SearchFans", requests.PathOf("In.txt"), "out.txt"));
  const std::string actual =
      DecodeText(narrow.Ask("SearchFans", requests.PathOf("In.txt"), "out.txt"));
  EXPECT_EQ(expected.find("[Error]"), std::string::npos) << expected;
  EXPECT_EQ(FirstDisagreement(expected, actual), "");
}

INSTANTIATE_TEST_SUITE_P(Points, BBBothBuildsSearch, ::testing::ValuesIn(SearchPoints()),
                         [](const auto& info) {
                           const TSearchPoint& p = info.param;
                           return std::to_string(p.airflow) + "_" + std::to_string(p.pressure) +
                                  (p.tolerances ? "_tolerances" : "");
                         });

}  // namespace
}  // namespace zephra::test

#endif
