// The fan-data command as an outside configurator uses it: the same physical operating
// point asked in m³/h and Pa, in l/s and Pa and in cfm and inWG, and for one fan or for
// a group of fans at the group's flow, gives the same physical values in every numeric
// field of the operating point, the single-fan block, the curves and their crossings,
// the ErP records and the sound spectra.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/text/numbers.h"
#include "blackbox/bb_library_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

// ---- Units -------------------------------------------------------------------------

struct TUnits {
  const char* name;
  int unitSystem;
  double m3hPerFlow;  // a flow in these units times this is m³/h
  double paPerPressure;
  double msPerVelocity;
};

constexpr TUnits kMetric{"m3h_Pa", 0, 1, 1, 1};
constexpr TUnits kLitres{"lps_Pa", 2, 3.6, 1, 1};
constexpr TUnits kImperial{"cfm_inWG", 1, 1.6990092, 248.84, 0.3048};

// ---- A response read back ---------------------------------------------------------------

// The sections of a text response, each with its keys in the order written.
using TSection = std::vector<std::pair<std::string, std::string>>;
using TResponse = std::map<std::string, TSection>;

TResponse ParseResponse(const std::string& text) {
  TResponse response;
  TSection* section = nullptr;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      section = &response[line.substr(1, line.size() - 2)];
    } else if (const auto eq = line.find('='); section && eq != std::string::npos) {
      section->emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
  }
  return response;
}

std::optional<std::string> Find(const TResponse& r, const std::string& section,
                                const std::string& key) {
  const auto s = r.find(section);
  if (s == r.end()) return std::nullopt;
  for (const auto& [k, v] : s->second)
    if (k == key) return v;
  return std::nullopt;
}

// A written number with the number of decimals written; empty for any other text.
struct TWritten {
  double value;
  int decimals;
};

std::optional<TWritten> ReadNumber(std::string text) {
  if (text.empty()) return std::nullopt;
  for (char& c : text)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  const auto dot = text.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
  return TWritten{value, decimals};
}

double Number(const TResponse& r, const std::string& section, const std::string& key) {
  const auto text = Find(r, section, key);
  const auto n = text ? ReadNumber(*text) : std::nullopt;
  return n ? n->value : std::nan("");
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ';');) parts.push_back(part);
  return parts;
}

// ---- What a key holds ----------------------------------------------------------------------

enum class TQuantity { Plain, Flow, Pressure, Velocity };
enum class TGroupRule { Same, Total, Level };  // per fan, summed over the fans, sound power

struct TKeyRule {
  TQuantity quantity = TQuantity::Plain;
  TGroupRule group = TGroupRule::Same;
};

// The key without the number a numbered line appends.
std::string KeyName(const std::string& key) {
  std::size_t end = key.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(key[end - 1]))) --end;
  return key.substr(0, end);
}

TKeyRule RuleOf(const std::string& key) {
  static const std::map<std::string, TKeyRule> rules = {
      {"AIRVOL", {TQuantity::Flow, TGroupRule::Total}},
      {"Airflow", {TQuantity::Flow, TGroupRule::Total}},
      {"OP_Airflow", {TQuantity::Flow, TGroupRule::Total}},
      {"PX", {TQuantity::Flow, TGroupRule::Total}},
      {"LabelVol", {TQuantity::Flow, TGroupRule::Total}},
      {"cLegendXPos", {TQuantity::Flow, TGroupRule::Total}},
      {"ERP_AIRFLOW", {TQuantity::Flow, TGroupRule::Same}},
      {"PRESSURE_STAT", {TQuantity::Pressure}},
      {"PRESSURE_DYN", {TQuantity::Pressure}},
      {"dp", {TQuantity::Pressure}},
      {"OP_dp", {TQuantity::Pressure}},
      {"PY", {TQuantity::Pressure}},
      {"LabelDP", {TQuantity::Pressure}},
      {"cLegendYPos", {TQuantity::Pressure}},
      {"ERP_PRESINC", {TQuantity::Pressure}},
      {"ERP_PRESTOT", {TQuantity::Pressure}},
      {"VELOCITY", {TQuantity::Velocity}},
      {"ERP_VELOCITY", {TQuantity::Velocity}},
      {"POWER", {TQuantity::Plain, TGroupRule::Total}},
      {"SHAFTPOWER", {TQuantity::Plain, TGroupRule::Total}},
      {"FANSHAFTPOWER", {TQuantity::Plain, TGroupRule::Total}},
      {"CURRENT", {TQuantity::Plain, TGroupRule::Total}},
      {"Power", {TQuantity::Plain, TGroupRule::Total}},
      {"Current", {TQuantity::Plain, TGroupRule::Total}},
      {"OP_Power", {TQuantity::Plain, TGroupRule::Total}},
      {"OP_Current", {TQuantity::Plain, TGroupRule::Total}},
      {"NOISE_LWA", {TQuantity::Plain, TGroupRule::Level}},
      {"LWA", {TQuantity::Plain, TGroupRule::Level}},
      {"OP_LWA", {TQuantity::Plain, TGroupRule::Level}},
      {"TOTAL", {TQuantity::Plain, TGroupRule::Level}},
      {"OCTAVES", {TQuantity::Plain, TGroupRule::Level}},
  };
  const auto found = rules.find(KeyName(key));
  return found == rules.end() ? TKeyRule{} : found->second;
}

// The sections the property covers; of the nominal data only the ErP record.
bool Covered(const std::string& section) {
  static const std::regex covered(
      "Operating Point Data|OPCurve|OPOctaves_(IN|OUT|CAS)|SINGLE DATA|Curve[0-9]+|Noise[0-9]+|"
      "OPData[0-9]+|Area[0-9]+|NOMINAL DATA|NOMINAL_DATA_[0-9]+");
  return std::regex_match(section, covered);
}

bool KeyCovered(const std::string& section, const std::string& key) {
  if (section.rfind("NOMINAL", 0) == 0) return key.rfind("ERP_", 0) == 0;
  return true;
}

// The factor that turns a base value (m³/h and Pa, one fan) into the units and the fan
// count of a compared response; sound power levels add 10 log n instead.
double Scale(const TKeyRule& rule, const TUnits& units, int fans) {
  double f = rule.group == TGroupRule::Total ? fans : 1;
  switch (rule.quantity) {
    case TQuantity::Flow:
      return f / units.m3hPerFlow;
    case TQuantity::Pressure:
      return f / units.paPerPressure;
    case TQuantity::Velocity:
      return f / units.msPerVelocity;
    default:
      return f;
  }
}

// Whether a written value agrees with the base's written value: equal after conversion
// within the rounding of the written digits of either side (the base's converted too)
// and within the bisections' relative accuracy.
bool Agrees(const TWritten& base, const TWritten& actual, const TKeyRule& rule, const TUnits& units,
            int fans) {
  // A band without a level, and a side without a spectrum (all levels 0).
  if (base.value <= -999 || (rule.group == TGroupRule::Level && base.value == 0))
    return actual.value == base.value;
  const double scale = Scale(rule, units, fans);
  double expected = base.value * scale;
  if (rule.group == TGroupRule::Level) expected += 10 * std::log10(static_cast<double>(fans));
  const double digits = 1.5 * std::max(std::pow(10.0, -base.decimals) * std::fabs(scale),
                                       std::pow(10.0, -actual.decimals));
  const double relative = 1e-3 * std::max(std::fabs(expected), std::fabs(actual.value));
  return std::fabs(expected - actual.value) <= std::max(digits, relative);
}

// Every numeric field of the base's covered sections against the compared response:
// the base section `from` is compared with the section `to` of the other.
void CompareSection(const TResponse& base, const std::string& from, const TResponse& other,
                    const std::string& to, const TUnits& units, int fans, bool perFan,
                    const std::string& label) {
  const auto section = base.find(from);
  ASSERT_NE(section, base.end()) << label << ": no [" << from << "]";
  for (const auto& [key, text] : section->second) {
    if (!KeyCovered(from, key)) continue;
    // The sound level of a listed point at zero flow is read exactly at the end of the
    // sound curves, where the inverse query of single precision may or may not hit.
    if (KeyName(key) == "LWA" && Find(base, from, "Airflow" + key.substr(3)).value_or("") == "0")
      continue;
    const auto got = Find(other, to, key);
    // The single-fan block has neither the result nor the velocity.
    if (!got) {
      EXPECT_TRUE(perFan) << label << ": [" << to << "] " << key << " missing";
      continue;
    }
    const std::vector<std::string> expected = SplitList(text), actual = SplitList(*got);
    ASSERT_EQ(expected.size(), actual.size()) << label << ": [" << to << "] " << key;
    TKeyRule rule = RuleOf(key);
    if (perFan) rule.group = TGroupRule::Same;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto e = ReadNumber(expected[i]);
      const auto a = ReadNumber(actual[i]);
      if (!e) continue;  // text fields
      ASSERT_TRUE(a) << label << ": [" << to << "] " << key << "=" << *got;
      EXPECT_TRUE(Agrees(*e, *a, rule, units, fans))
          << label << ": [" << to << "] " << key << " is " << actual[i] << ", base " << expected[i]
          << " times " << Scale(rule, units, fans);
    }
  }
}

// ---- The sample of types -----------------------------------------------------------------

struct TTypeCase {
  const char* name;
  const char* fanType;
  int fans;           // the group compared with one fan
  double vol;         // one fan's flow, m³/h
  double dp;          // Pa
  const char* motor;  // [Motor] lines, ";"-separated; empty for none
};

const TTypeCase kTypes[] = {
    {"AC_measured", "WAX 250-4E", 2, 475, 50, ""},
    {"EC_analytic", "ANX 355-EC", 2, 3000, 432, ""},
    {"IEC_chosen_motor", "PLGN 400", 3, 3000, 400, "ManufacturerID=1;Size=112M;Poles=2;Power=4"},
    {"IEC_belt_drive", "RBR 400", 2, 4000, 600, ""},
    {"EC_grid", "PLG 400-EC", 4, 2000, 300, ""},
};

std::string Request(const TTypeCase& t, const TUnits& units, int fans) {
  std::vector<std::string> lines = {"[Fan]",
                                    std::string("FanType=") + t.fanType,
                                    "Count=" + std::to_string(fans),
                                    "Density=1.2",
                                    "PointCount=12",
                                    "UnitSystem=" + std::to_string(units.unitSystem),
                                    "[OperatingPoint]",
                                    "Airflow=" + FloatToStrDot(t.vol * fans / units.m3hPerFlow),
                                    "Pressure=" + FloatToStrDot(t.dp / units.paPerPressure),
                                    "GetSingleData=1"};
  if (*t.motor) {
    lines.emplace_back("[Motor]");
    for (const std::string& line : SplitList(t.motor)) lines.push_back(line);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class BBFanDataUnits : public ::testing::TestWithParam<TTypeCase> {
 protected:
  void SetUp() override {
    RequireSampleCatalogue();
    ASSERT_EQ(bb_.InitBB(), 1) << bb_.ReadText("out.txt");
  }
  TResponse Ask(const TTypeCase& t, const TUnits& units, int fans) {
    bb_.WriteFile("In.txt", Request(t, units, fans));
    bb_.Call("GetFanData");
    return ParseResponse(bb_.ReadText("out.txt"));
  }
  TLoadedLibrary bb_;
};

TEST_P(BBFanDataUnits, SamePhysicalValuesInEveryUnitSystemAndFanCount) {
  const TTypeCase& t = GetParam();
  const TResponse base = Ask(t, kMetric, 1);
  ASSERT_EQ(Find(base, "Operating Point Data", "RESULT"), "1") << t.fanType;
  for (const TUnits& units : {kMetric, kLitres, kImperial}) {
    for (const int fans : {1, t.fans}) {
      // The base request itself is asked a second time: it answers the same.
      const TResponse other = Ask(t, units, fans);
      const std::string label = std::string(units.name) + " x" + std::to_string(fans);
      for (const auto& [name, section] : base) {
        if (!Covered(name) || name == "SINGLE DATA") continue;
        CompareSection(base, name, other, name, units, fans, false, label);
      }
      // One fan of the group runs as the single fan does.
      if (fans > 1)
        CompareSection(base, "Operating Point Data", other, "SINGLE DATA", units, 1, true, label);
      else
        EXPECT_EQ(other.count("SINGLE DATA"), 0u) << label;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SampleCatalogue, BBFanDataUnits, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The three faults as a configurator met them --------------------------------------------

class BBFanDataFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireSampleCatalogue();
    ASSERT_EQ(bb_.InitBB(), 1) << bb_.ReadText("out.txt");
  }
  // The text and the XML response of one request.
  void Ask(const TTypeCase& t, const TUnits& units, int fans) {
    bb_.WriteFile("In.txt", Request(t, units, fans));
    bb_.Call("SetOutFile", bb_.PathOf("out.txt").c_str());
    bb_.Call("GetFanData");
    text_ = ParseResponse(bb_.ReadText("out.txt"));
    bb_.Call("SetOutFile", bb_.PathOf("out.xml").c_str());
    bb_.Call("GetFanData");
    ASSERT_TRUE(xml_.load_string(bb_.ReadFile("out.xml").c_str()));
    fan_ = xml_.child("ZephraBB").child("Fan");
    ASSERT_TRUE(fan_);
  }
  static double XMLNumber(pugi::xml_node node, const char* name) {
    const auto n = ReadNumber(node.child_value(name));
    return n ? n->value : std::nan("");
  }
  TLoadedLibrary bb_;
  TResponse text_;
  pugi::xml_document xml_;
  pugi::xml_node fan_;
};

// One fan of a group at 1/n of the flow and the same pressure, in both forms.
TEST_F(BBFanDataFaults, SingleFanDataOfAGroupAreOneFansShare) {
  struct Case {
    TTypeCase type;
    double power, speed, lwa;
  };
  const Case cases[] = {{kTypes[1], 0.674, 1200, 91.7}, {kTypes[4], 0.281, 1204, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.fanType);
    Ask(c.type, kMetric, c.type.fans);
    const pugi::xml_node single = fan_.child("OperatingPoint").child("SingleData");
    ASSERT_TRUE(single);
    const std::pair<const char*, const char*> keys[] = {
        {"AIRVOL", "Airflow"}, {"PRESSURE_STAT", "Pressure_Stat"}, {"POWER", "Power"},
        {"SPEED", "Speed"},    {"EFF_STAT", "Eff_Stat"},           {"NOISE_LWA", "Noise_LWA"}};
    for (const auto& [key, element] : keys)
      EXPECT_EQ(Number(text_, "SINGLE DATA", key), XMLNumber(single, element)) << key;
    EXPECT_DOUBLE_EQ(Number(text_, "SINGLE DATA", "AIRVOL"), c.type.vol);
    EXPECT_DOUBLE_EQ(Number(text_, "SINGLE DATA", "PRESSURE_STAT"), c.type.dp);
    EXPECT_NEAR(Number(text_, "SINGLE DATA", "POWER"), c.power, 0.001);
    EXPECT_NEAR(Number(text_, "SINGLE DATA", "SPEED"), c.speed, 1);
    EXPECT_EQ(Number(text_, "SINGLE DATA", "EFF_STAT"),
              Number(text_, "Operating Point Data", "EFF_STAT"));
    EXPECT_GT(Number(text_, "SINGLE DATA", "NOISE_LWA"), 0);
    if (c.lwa > 0) {
      EXPECT_NEAR(Number(text_, "SINGLE DATA", "NOISE_LWA"), c.lwa, 0.05);
    }
  }
}

// The efficiency of every curve crossing is Q·p/P of the crossing itself, in every unit
// system: the rule for m³/h and Pa applied to converted values.
TEST_F(BBFanDataFaults, CrossingEfficiencyIsThatOfItsFlowPressureAndPower) {
  for (const TTypeCase& type : {kTypes[0], kTypes[1]}) {
    for (const TUnits& units : {kMetric, kLitres, kImperial}) {
      SCOPED_TRACE(std::string(type.fanType) + " " + units.name);
      Ask(type, units, 1);
      const pugi::xml_node curves = fan_.child("Curves");
      int crossings = 0;
      for (int k = 1; k <= std::atoi(curves.child_value("Count")); ++k) {
        const std::string n = std::to_string(k), section = "OPData" + n;
        if (!text_.count(section)) continue;
        ++crossings;
        const double q = Number(text_, section, "OP_Airflow" + n) * units.m3hPerFlow;
        const double p = Number(text_, section, "OP_dp" + n) * units.paPerPressure;
        const double P = Number(text_, section, "OP_Power" + n);
        const double eta = Number(text_, section, "OP_stat_ETA" + n);
        EXPECT_NEAR(eta, q / 3600 * p / (P * 1000) * 100, 1e-6 * eta) << section;
        const pugi::xml_node cross = curves.child(("Curve" + n).c_str()).child("OP_Intersection");
        EXPECT_EQ(XMLNumber(cross, "stat_ETA"), eta) << section;
      }
      EXPECT_GT(crossings, 0);
    }
  }
  // The figure: the analytic EC fan's crossings run at about 53.4 %.
  Ask(kTypes[1], kImperial, 1);
  EXPECT_NEAR(Number(text_, "OPData1", "OP_stat_ETA1"), 53.4, 0.05);
}

// The ErP velocity of a standard-motor variant is the outlet velocity of its ErP flow in
// the engine's velocity unit (ft/s for cfm), whatever unit the flow is held in.
TEST_F(BBFanDataFaults, ErPVelocityOfAStandardMotorVariantFollowsItsFlow) {
  const TTypeCase& iec = kTypes[2];
  Ask(iec, kMetric, 1);
  const std::string block = "NOMINAL DATA";
  const double metric = Number(text_, block, "ERP_VELOCITY");
  ASSERT_GT(metric, 0);
  const double area = Number(text_, block, "SECTION");
  EXPECT_NEAR(metric, Number(text_, block, "ERP_AIRFLOW") / 3600 / area, 1e-3 * metric);
  for (const TUnits& units : {kLitres, kImperial}) {
    SCOPED_TRACE(units.name);
    Ask(iec, units, 1);
    const double v = Number(text_, block, "ERP_VELOCITY");
    EXPECT_NEAR(v * units.msPerVelocity, metric, 2e-3 * metric);
    const double flow = Number(text_, block, "ERP_AIRFLOW") * units.m3hPerFlow;
    EXPECT_NEAR(v * units.msPerVelocity, flow / 3600 / area, 2e-3 * metric);
    EXPECT_EQ(XMLNumber(fan_.child("NominalData").child("ERP_Data"), "Velocity"), v);
  }
}

// The answer to a request does not depend on what the library answered before: a
// standard-motor type whose motor the request names only in part runs without a
// variant's motor, also after a request that selected one.
TEST_F(BBFanDataFaults, AnswerDoesNotDependOnTheRequestBefore) {
  TTypeCase partial = kTypes[2];
  partial.motor = "ManufacturerID=1;Size=112M;Poles=2";
  Ask(partial, kMetric, 1);
  const TResponse first = text_;
  Ask(kTypes[2], kMetric, 1);  // the whole motor named: its variant is selected
  Ask(partial, kMetric, 1);
  for (const char* key : {"POWER", "PARAM", "EFF_MOT", "FEI"})
    EXPECT_EQ(Find(text_, "Operating Point Data", key), Find(first, "Operating Point Data", key))
        << key;
}

}  // namespace
}  // namespace zephra::test
