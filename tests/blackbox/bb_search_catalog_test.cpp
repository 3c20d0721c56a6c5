// SearchFans end to end on the sample catalogue: the library's responses against the
// same search driven directly through the engine, the open-count walk, the write
// conditions of the blocks, text against XML, and the tolerance window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/call_state.h"
#include "blackbox/search_request.h"
#include "blackbox/zephra_bb.h"
#include "engine/checked_fans.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "tests/support/erp_tier.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

// One result of a response: its keys in order and their values.
struct TBlock {
  std::vector<std::string> keys;
  std::map<std::string, std::string> values;
  bool Has(const std::string& key) const { return values.count(key) != 0; }
  const std::string& operator[](const std::string& key) const { return values.at(key); }
  double Number(const std::string& key) const { return ParseFloatDef(values.at(key), NAN); }
  void Add(const std::string& key, const std::string& value) {
    keys.push_back(key);
    values[key] = value;
  }
};

struct TResponse {
  std::vector<std::string> head;  // lines before the first result
  std::vector<TBlock> blocks;
};

TResponse ParseText(const std::string& text) {
  TResponse r;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 2;
    if (line.rfind("[Result", 0) == 0) {
      r.blocks.emplace_back();
    } else if (r.blocks.empty()) {
      r.head.push_back(line);
    } else {
      const std::size_t eq = line.find('=');
      r.blocks.back().Add(line.substr(0, eq), line.substr(eq + 1));
    }
  }
  return r;
}

// The XML results under the text keys: containers give their children the text
// form's prefixes.
void AddXMLValues(pugi::xml_node node, const std::string& prefix, TBlock& block) {
  static const std::map<std::string, std::string> prefixes = {{"OperatingPoint", "OP"},
                                                              {"SingleData", "SD_"},
                                                              {"NominalData", "ND_"},
                                                              {"ERPData", "ND_ERP_"},
                                                              {"MotorData", "Mot"}};
  for (pugi::xml_node child : node.children()) {
    const auto group = prefixes.find(child.name());
    if (group != prefixes.end())
      AddXMLValues(child, group->second, block);
    else
      block.Add(prefix + child.name(), child.text().as_string());
  }
}

// The text block without the keys that only the text form carries.
TBlock WithoutTextOnlyKeys(const TBlock& text, bool openCount) {
  TBlock b;
  for (const std::string& key : text.keys) {
    const bool octave = key.find("LWA_IN") != std::string::npos ||
                        key.find("LWA_OUT") != std::string::npos ||
                        key.find("LWA_CAS") != std::string::npos;
    if (octave || key == "LwA_Main" || (!openCount && key == "KFactor")) continue;
    b.Add(key, text[key]);
  }
  return b;
}

// A text request of a search on the whole catalogue; more lines go into the sections.
class TSearchText {
 public:
  TSearchText(double airflow, double pressure, int count) {
    Add("Fan", "Count=" + std::to_string(count));
    Add("OperatingPoint", "Airflow=" + FloatToStrDot(airflow));
    Add("OperatingPoint", "Pressure=" + FloatToStrDot(pressure));
  }
  TSearchText& Add(const std::string& section, const std::string& line) {
    sections_[section].push_back(line);
    return *this;
  }
  std::string Text() const {
    std::string text;
    for (const auto& [section, lines] : sections_) {
      text += "[" + section + "]\r\n";
      for (const std::string& line : lines) text += line + "\r\n";
    }
    return text;
  }

 private:
  std::map<std::string, std::vector<std::string>> sections_;
};

class BBSearchCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SampleCatalogueFile("ZephraDB.db").empty());
    ASSERT_EQ(bb_.InitBB(), 1);
  }
  TResponse SearchText(const std::string& request) {
    bb_.Call("SetOutFile", bb_.PathOf("out.txt").c_str());
    bb_.WriteFile("In.txt", request);
    bb_.Call("SetInFile", bb_.PathOf("In.txt").c_str());
    bb_.Call("SearchFans");
    return ParseText(bb_.ReadText("out.txt"));
  }
  pugi::xml_node SearchXML(const std::string& request) {
    bb_.Call("SetOutFile", bb_.PathOf("out.xml").c_str());
    bb_.WriteFile("In.txt", request);
    bb_.Call("SetInFile", bb_.PathOf("In.txt").c_str());
    bb_.Call("SearchFans");
    EXPECT_TRUE(xml_.load_string(bb_.ReadFile("out.xml").c_str()));
    return xml_.child("ZephraBB").child("Results");
  }

  TLoadedLibrary bb_;
  pugi::xml_document xml_;
};

// The same request read into an engine of our own and searched without the library's
// writers: type, article and fan count of every kept variant, in the order found.
std::vector<std::string> EngineResults(const std::string& request, bool openCount) {
  TLibraryRunMode mode;
  TTempFolder folder;
  folder.WriteFile("In.txt", request);
  TZephraBB bb(SampleCatalogueFolder());
  EXPECT_TRUE(bb.InitBB());
  TCallState& state = bb.State();
  state.SetRequestPath(folder.PathOf("In.txt"));
  state.SetResponsePath(folder.PathOf("out.txt"));
  EXPECT_TRUE(ReadSearchRequestText(state));
  TZephra& engine = *state.Engine;
  engine.SetSearchFilter(state.SearchFilter);
  engine.SetVolFact(state.Request.VolFact);
  engine.SetPresFact(state.Request.PresFact);
  engine.SetFanCount(state.Request.FanCount);
  engine.SetLoadOptions(loVariants);
  TFanSearchRequest search;
  search.Vol = state.Request.Vol;
  search.dp = state.Request.dp;
  search.CheckSize = search.TryFanCounts = openCount;
  search.WithMLose = openCount && state.Request.WithMLose;
  search.dpdyn_Fact = state.Request.dpdynFact;
  std::vector<std::string> found;
  SilentProgress progress;
  RunFanSearch(
      engine, search, progress,
      [&](const TZephra& checker, const TFanListItem&, const TCheckedFan& fan) {
        found.push_back(fan.FanType + "|" + fan.ArtNr + "|" + std::to_string(checker.FanCount()));
      });
  return found;
}

std::vector<std::string> ResponseResults(const TResponse& r) {
  std::vector<std::string> found;
  for (const TBlock& b : r.blocks)
    found.push_back(b["Type"] + "|" + b["ArtNo"] + "|" + b["Fancount"]);
  return found;
}

TEST_F(BBSearchCatalog, FixedCountListsTheEngineResultsInCandidateThenVariantOrder) {
  const std::string request =
      TSearchText(1000, 150, 1).Add("OperatingPoint", "GetSingleData=1").Text();
  const TResponse r = SearchText(request);
  ASSERT_EQ(r.head.size(), 2u);
  EXPECT_EQ(r.head[0], "[General]");
  EXPECT_EQ(r.head[1], "Count=" + std::to_string(r.blocks.size()));
  ASSERT_GT(r.blocks.size(), 3u);
  EXPECT_EQ(ResponseResults(r), EngineResults(request, false));
  for (const TBlock& b : r.blocks) {
    EXPECT_EQ(b["Fancount"], "1");
    EXPECT_FALSE(b.Has("KFactor"));
    EXPECT_FALSE(b.Has("Archived"));
    EXPECT_TRUE(b.Has("SD_Airflow"));
    EXPECT_EQ(b["OPdp_Install"], "0");
    EXPECT_EQ(b.Has("RTPrice"), b.Has("RTGroupPrice"));
    if (b.Has("RTPrice")) {
      EXPECT_GT(b.Number("RTPrice"), 0);
    }
    EXPECT_DOUBLE_EQ(b.Number("GroupPrice"), b.Number("Price"));
    EXPECT_TRUE(b["ResType"] == "1" || b["ResType"] == "2");
  }
}

// Fan grids of series 9.1 (one fan carries at most 2487 m³/h) in a 3 x 2 grid: 9000 m³/h
// needs four fans, so each type is checked with 4, 5 and 6 fans.
TSearchText GridRequest(double airflow, int units) {
  TSearchText request(airflow, units == 1 ? 100 / 248.84 : 100, 0);
  request.Add("Fan", "UnitSystem=" + std::to_string(units))
      .Add("SearchFilter", "MainCategory=9")
      .Add("SearchFilter", "SubCategory=1")
      .Add("Geometry", "Unit=0")
      .Add("Geometry", "Width=3000")
      .Add("Geometry", "Height=3000");
  for (const char* line : {"FanBG1=-1", "Horizontal1=3", "Vertical1=2", "CheckMech1=0"})
    request.Add("CustomPlenivo", line);
  return request;
}

TEST_F(BBSearchCatalog, OpenCountTriesEveryCountThatCarriesTheFlow) {
  // The same flow in m³/h, l/s and cfm: the walk converts it before it meets maxAirflow.
  const std::pair<int, double> flows[] = {{0, 9000}, {2, 2500}, {1, 9000 / 1.6990092}};
  for (const auto& [units, airflow] : flows) {
    SCOPED_TRACE(units);
    const std::string request = GridRequest(airflow, units).Text();
    const TResponse r = SearchText(request);
    ASSERT_FALSE(r.blocks.empty());
    std::map<std::string, std::vector<int>> counts;
    for (const TBlock& b : r.blocks) {
      std::vector<int>& c = counts[b["Type"]];
      const int count = std::stoi(b["Fancount"]);
      if (c.empty() || c.back() != count) c.push_back(count);
      EXPECT_EQ(b["HorizontalFanCount"], "3");
      EXPECT_EQ(b["VerticalFanCount"], "2");
      const auto exFan = std::find(b.keys.begin(), b.keys.end(), "ExFan");
      ASSERT_NE(exFan, b.keys.end());
      EXPECT_EQ(*(exFan + 1), "KFactor");
    }
    for (const auto& [type, c] : counts) EXPECT_EQ(c, (std::vector<int>{4, 5, 6})) << type;
    EXPECT_EQ(ResponseResults(r), EngineResults(request, true));
  }
}

TEST_F(BBSearchCatalog, ConditionalKeysOnTheCatalogue) {
  // An empty archive text asks for every fan and writes "Archived=".
  const TResponse r = SearchText(TSearchText(3000, 400, 1)
                                     .Add("SearchFilter", "ARCHIV=")
                                     .Add("Motor", "SelectMotor=1")
                                     .Text());
  ASSERT_FALSE(r.blocks.empty());
  bool motor = false;
  for (const TBlock& b : r.blocks) {
    EXPECT_TRUE(b.Has("Archived"));
    EXPECT_FALSE(b.Has("SD_Airflow"));
    // Motor data only for types with a separate IEC motor.
    EXPECT_EQ(b.Has("MotSize"), b["Motortype"] == "IEC") << b["Type"];
    motor |= b.Has("MotSize");
    if (b.Has("MotSize")) {
      EXPECT_EQ(b.Has("MotHKPrice"), b.Has("MotCanDiscount"));
    }
  }
  EXPECT_TRUE(motor);
}

TEST_F(BBSearchCatalog, TextAndXMLListTheSameResultsWithTheSameValues) {
  for (int count : {1, 0}) {
    SCOPED_TRACE(count);
    TSearchText request = count ? TSearchText(2000, 300, 1) : GridRequest(6000, 0);
    request.Add("OperatingPoint", "GetSingleData=1").Add("SearchFilter", "ARCHIV=");
    if (count == 0) request.Add("Geometry", "InstallPressureDrop=1");
    const TResponse text = SearchText(request.Text());
    const pugi::xml_node results = SearchXML(request.Text());
    ASSERT_FALSE(text.blocks.empty());
    EXPECT_STREQ(results.first_child().name(), "Count");
    ASSERT_EQ(results.child("Count").text().as_int(), static_cast<int>(text.blocks.size()));
    int n = 0;
    for (pugi::xml_node result = results.child("Count").next_sibling(); result;
         result = result.next_sibling()) {
      ASSERT_LT(n, static_cast<int>(text.blocks.size()));
      TBlock xml;
      AddXMLValues(result, "", xml);
      std::map<std::string, std::string> values = xml.values;
      if (count != 0) values.erase("KFactor");
      EXPECT_EQ(values, WithoutTextOnlyKeys(text.blocks[n], count == 0).values) << result.name();
      ++n;
    }
    EXPECT_EQ(n, static_cast<int>(text.blocks.size()));
  }
}

TEST_F(BBSearchCatalog, NoCandidatesGivesTwoLinesAndAnEmptyXMLResult) {
  const std::string request = TSearchText(100000, 90000, 1).Text();
  const TResponse r = SearchText(request);
  EXPECT_EQ(r.head, (std::vector<std::string>{"[General]", "Count=0"}));
  EXPECT_TRUE(r.blocks.empty());
  const pugi::xml_node results = SearchXML(request);
  EXPECT_STREQ(xml_.child("ZephraBB").first_child().name(), "File-Version");
  EXPECT_STREQ(results.attribute("Kind").as_string(), "Results");
  EXPECT_STREQ(results.first_child().name(), "Count");
  EXPECT_STREQ(results.first_child().text().as_string(), "0");
  EXPECT_FALSE(results.first_child().next_sibling());
}

// Free blowing is a point like any other: a search at 0 Pa lists the fans of a search at
// 0.001 Pa, in the same order, with the same operating points within rounding; single
// fans (speed-controlled, voltage-step, fan-law and nearest-curve fans among them) and
// fan grids, in the search window of the example request.
struct TFreeBlowingSearch {
  const char* Name;
  double Airflow;
  int Count;  // 0: fan grids in a 3 m x 3 m opening
};

std::ostream& operator<<(std::ostream& os, const TFreeBlowingSearch& c) { return os << c.Name; }

// A search of the flow and fan count of c at a pressure, in the window of the example
// request (-5 % and +15 %) with the chosen IEC motor.
class BBSearchInWindow : public BBSearchCatalog {
 protected:
  TResponse Search(const TFreeBlowingSearch& c, double pressure) {
    TSearchText request(c.Airflow, pressure, c.Count);
    request.Add("OperatingPoint", "minusTol=5")
        .Add("OperatingPoint", "plusTol=15")
        .Add("Motor", "SelectMotor=1");
    if (c.Count == 0)
      request.Add("Geometry", "Unit=0")
          .Add("Geometry", "Width=3000")
          .Add("Geometry", "Height=3000");
    return SearchText(request.Text());
  }
};

class BBSearchFreeBlowing : public BBSearchInWindow,
                            public ::testing::WithParamInterface<TFreeBlowingSearch> {
 protected:
  TResponse Search(double pressure) { return BBSearchInWindow::Search(GetParam(), pressure); }
};

TEST_P(BBSearchFreeBlowing, ZeroPascalListsTheFansJustAboveIt) {
  const TResponse above = Search(0.001);
  const TResponse zero = Search(0);
  ASSERT_FALSE(above.blocks.empty());
  EXPECT_EQ(ResponseResults(zero), ResponseResults(above));
  ASSERT_EQ(zero.blocks.size(), above.blocks.size());
  for (std::size_t i = 0; i < zero.blocks.size(); ++i) {
    const TBlock &z = zero.blocks[i], &a = above.blocks[i];
    SCOPED_TRACE(a["Type"] + " " + a["ArtNo"] + " x" + a["Fancount"]);
    EXPECT_EQ(z["ResType"], a["ResType"]);
    EXPECT_NEAR(z.Number("OPAirflow"), a.Number("OPAirflow"), 1e-4 * a.Number("OPAirflow"));
    EXPECT_NEAR(z.Number("OPPower"), a.Number("OPPower"), 1e-3 * a.Number("OPPower"));
    EXPECT_NEAR(z.Number("OPSpeed"), a.Number("OPSpeed"), 1);
    EXPECT_NEAR(z.Number("OPLWA"), a.Number("OPLWA"), 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Flows, BBSearchFreeBlowing,
                         ::testing::Values(TFreeBlowingSearch{"single_1500", 1500, 1},
                                           TFreeBlowingSearch{"single_3000", 3000, 1},
                                           TFreeBlowingSearch{"single_6000", 6000, 1},
                                           TFreeBlowingSearch{"grid_9000", 9000, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// No flow is a point like any other: a search at 0 m³/h lists the fans of a search at
// 0.001 m³/h, in the same order, with the same operating points within rounding, their
// sound power on every side and their load factor included (single-speed fans at the
// pressure of their zero-flow end, in the window's pressure limits just above no flow;
// fan-law fans at the speed their pressure needs), in the search window of the example
// request at several pressures.
class BBSearchNoFlow : public BBSearchInWindow, public ::testing::WithParamInterface<double> {};

TEST_P(BBSearchNoFlow, ZeroAirflowListsTheFansJustAboveIt) {
  const TResponse above = Search({"", 0.001, 1}, GetParam());
  const TResponse zero = Search({"", 0, 1}, GetParam());
  ASSERT_FALSE(above.blocks.empty());
  EXPECT_EQ(ResponseResults(zero), ResponseResults(above));
  ASSERT_EQ(zero.blocks.size(), above.blocks.size());
  for (std::size_t i = 0; i < zero.blocks.size(); ++i) {
    const TBlock &z = zero.blocks[i], &a = above.blocks[i];
    SCOPED_TRACE(a["Type"] + " " + a["ArtNo"]);
    EXPECT_EQ(z["ResType"], a["ResType"]);
    EXPECT_EQ(z.Number("OPAirflow"), 0);
    for (const char* key : {"OPdp", "OPPower", "OPLF"})
      EXPECT_NEAR(z.Number(key), a.Number(key), 1e-4 * a.Number(key)) << key;
    EXPECT_NEAR(z.Number("OPSpeed"), a.Number("OPSpeed"), 1);
    for (const char* key : {"OPLWA", "OPLWA_IN", "OPLWA_OUT", "OPLWA_CAS"})
      EXPECT_NEAR(z.Number(key), a.Number(key), 0.1) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Pressures, BBSearchNoFlow, ::testing::Values(100, 300, 600),
                         [](const auto& info) { return std::to_string(int(info.param)) + "_Pa"; });

// The type's least speed holds the point of a fan with a standard motor whose target needs
// less: its motor's own speed decides there as just above it. So the search lists the
// same fans at 0, 1.2, 1.3 and 2 Pa (XRCN 400 and PLGN 400 need their 740 rpm up to 1.2 Pa
// at 2250 m³/h a fan), for one fan and for a group of four; and at 500 m³/h and 100 Pa,
// where DRVN 400 needs less than its 740 rpm, it lists no DRVN 400 article: each direct
// motor's speed (740 rpm, up to 2960 rpm for the 2-pole motor) lies outside the window of
// the speed the point needs.
struct TLeastSpeedSearch {
  TFreeBlowingSearch Target;
  std::vector<double> Pressures;  // they list the same fans
  const char* Unlisted;           // a type none of whose articles is listed, or ""
};

std::ostream& operator<<(std::ostream& os, const TLeastSpeedSearch& c) {
  return os << c.Target.Name;
}

class BBSearchLeastSpeed : public BBSearchInWindow,
                           public ::testing::WithParamInterface<TLeastSpeedSearch> {};

TEST_P(BBSearchLeastSpeed, MotorSpeedDecidesBelowIt) {
  const TLeastSpeedSearch& c = GetParam();
  const std::vector<std::string> first = ResponseResults(Search(c.Target, c.Pressures.front()));
  ASSERT_FALSE(first.empty());
  for (const double pressure : c.Pressures) {
    SCOPED_TRACE(FloatToStrDot(pressure) + " Pa");
    const std::vector<std::string> found = ResponseResults(Search(c.Target, pressure));
    EXPECT_EQ(found, first);
    if (*c.Unlisted == '\0') continue;
    for (const std::string& result : found)
      EXPECT_NE(result.rfind(std::string(c.Unlisted) + "|", 0), 0u) << result;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, BBSearchLeastSpeed,
    ::testing::Values(TLeastSpeedSearch{{"single_2250", 2250, 1}, {0, 1.2, 1.3, 2.0}, ""},
                      TLeastSpeedSearch{{"four_fans_9000", 9000, 4}, {0, 1.2, 1.3, 2.0}, ""},
                      TLeastSpeedSearch{{"single_500_at_100_Pa", 500, 1}, {100}, "DRVN 400"}),
    [](const auto& info) { return std::string(info.param.Target.Name); });

// Tolerance window in use, no additions: every result lies on the system parabola
// through the target and inside the window, whatever the unit system.
struct TToleranceCase {
  int units;
  double airflow, pressure;
};

TEST_F(BBSearchCatalog, ToleranceResultsLieOnTheParabolaInsideTheWindow) {
  const TToleranceCase cases[] = {
      {0, 2000, 300},
      {1, 2000 / 1.6990092, 300 / 248.84},
      {2, 2000 / 3.6, 300},
  };
  for (const TToleranceCase& c : cases) {
    SCOPED_TRACE(c.units);
    const TResponse r = SearchText(TSearchText(c.airflow, c.pressure, 1)
                                       .Add("OperatingPoint", "minusTol=5")
                                       .Add("OperatingPoint", "plusTol=15")
                                       .Add("Fan", "UnitSystem=" + std::to_string(c.units))
                                       .Text());
    ASSERT_FALSE(r.blocks.empty());
    const TToleranz window = ToleranceWindow(5, 15, c.airflow, c.pressure);
    const double parabola = c.pressure / (c.airflow * c.airflow);
    for (const TBlock& b : r.blocks) {
      SCOPED_TRACE(b["Type"] + " " + b["ArtNo"]);
      const double vol = b.Number("OPAirflow"), dp = b.Number("OPdp");
      EXPECT_NEAR(dp / (vol * vol), parabola, 1e-3 * parabola);
      EXPECT_GE(vol, window.minAF * (1 - 1e-9));
      EXPECT_LE(vol, window.maxAF * (1 + 1e-9));
      EXPECT_GE(dp, window.mindp * (1 - 1e-9));
      EXPECT_LE(dp, window.maxdp * (1 + 1e-9));
    }
  }
}

// Pressure added to the target moves the tolerance window with it: points reached at
// the raised target are kept although they lie above the request's own window.
TEST_F(BBSearchCatalog, ToleranceWindowFollowsTheAddedPressure) {
  const TResponse r = SearchText(TSearchText(2000, 300, 1)
                                     .Add("OperatingPoint", "dpdynFact=1")
                                     .Add("OperatingPoint", "minusTol=1")
                                     .Add("OperatingPoint", "plusTol=1")
                                     .Text());
  ASSERT_FALSE(r.blocks.empty());
  const TToleranz asked = ToleranceWindow(1, 1, 2000, 300);
  int aboveAsked = 0;
  for (const TBlock& b : r.blocks) {
    SCOPED_TRACE(b["Type"] + " " + b["ArtNo"]);
    const double raised = 300 + b.Number("OPdp_Additional");
    const TToleranz window = ToleranceWindow(1, 1, 2000, raised);
    EXPECT_GE(b.Number("OPdp"), window.mindp * (1 - 1e-9));
    EXPECT_LE(b.Number("OPdp"), window.maxdp * (1 + 1e-9));
    aboveAsked += b.Number("OPdp") > asked.maxdp;
  }
  EXPECT_GT(aboveAsked, 0);
}

// A result is called ErP compliant (state 5; 7 for ventilation units) only when its rated
// efficiency meets the tier in force for its category at its input power (targets and
// efficiencies carry 3 significant digits); one that meets the earlier tier alone is not
// (state 2). Over the search benchmark's duty points and two points where fans with a
// standard motor meet the earlier tier only.
TEST_F(BBSearchCatalog, CompliantResultsMeetTheTierInForce) {
  struct TPoint {
    double airflow, pressure;
    std::vector<std::string> earlierTierOnly;  // articles found that meet only that tier
  };
  const TPoint points[] = {{1500, 150, {"1000046", "1000047"}},
                           {2000, 150, {"1000067", "1000068", "1000017"}},
                           {1500, 120, {}},
                           {3000, 600, {}},
                           {5000, 300, {}},
                           {10000, 800, {}}};
  int compliant = 0;
  for (const TPoint& p : points) {
    SCOPED_TRACE(FloatToStrDot(p.airflow) + " m3/h " + FloatToStrDot(p.pressure) + " Pa");
    const TResponse r = SearchText(TSearchText(p.airflow, p.pressure, 1)
                                       .Add("OperatingPoint", "minusTol=5")
                                       .Add("OperatingPoint", "plusTol=15")
                                       .Add("Motor", "SelectMotor=1")
                                       .Text());
    std::map<std::string, std::string> states;
    for (const TBlock& b : r.blocks) {
      SCOPED_TRACE(b["Type"] + " " + b["ArtNo"]);
      states[b["ArtNo"]] = b["ERP_State"];
      const int state = std::stoi(b["ERP_State"]);
      if (state != 5 && state != 7) continue;
      ++compliant;
      ASSERT_TRUE(b.Has("ND_ERP_State") && b.Has("ND_ERP_OverallEff"));
      EXPECT_EQ(b["ND_ERP_State"], b["ERP_State"]);
      const double tier =
          ErPTierInForce(std::stoi(b["ND_ERP_Type"]), b.Number("ND_ERP_PowerInput"));
      EXPECT_GE(b.Number("ND_ERP_OverallEff"), RoundSignificant(3, 0, tier));
    }
    for (const std::string& article : p.earlierTierOnly) {
      ASSERT_EQ(states.count(article), 1u) << article;
      EXPECT_EQ(states[article], "2") << article;
    }
  }
  EXPECT_GT(compliant, 0);
}

}  // namespace
}  // namespace zephra::test
