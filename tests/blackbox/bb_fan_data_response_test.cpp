// The fan-data responses of both forms, written from an engine loaded from the sample
// catalogue: section rules, the listed curve points against the measured curve, and
// the agreement of text and XML.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/text/format_settings.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/call_state.h"
#include "blackbox/fan_data_response.h"
#include "blackbox/number_helpers.h"
#include "blackbox/request_text.h"
#include "blackbox/zephra_bb.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/case_names.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

class BBFanDataResponse : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string catalog = SampleCatalogueFile("ZephraDB.db");
    std::filesystem::copy_file(catalog, folder_.PathOf("ZephraDB.db"));
    ASSERT_TRUE(bb_.InitBB()) << folder_.ReadText("out.txt");
    SetSeparator(',');
  }
  void SetSeparator(char separator) {
    format_.reset();
    format_ = std::make_unique<ScopedFormatSettings>(separator == ',' ? GermanFormatSettings()
                                                                      : EnglishFormatSettings());
  }
  std::unique_ptr<ScopedFormatSettings> format_;
  TZephra& Engine() { return *bb_.State().Engine; }
  // Changes the copied catalogue.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder_.PathOf("ZephraDB.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  void Load(const std::string& type) {
    TZephra& engine = Engine();
    ASSERT_TRUE(engine.StartZephraConn());
    engine.SetLoadOptions(loAll);
    engine.LoadData(type);
    engine.StopZephraConn();
    ASSERT_GT(engine.CurveCount(), 0) << type;
  }
  // The main operating point as the computation leaves it, with values that show
  // their rounding.
  void SetOperatingPoint() {
    TOperatingPoint& op = Engine().MainOP();
    op.Vol = 1234.5678;
    op.dp = 55.55555;
    op.P = 0.123456;
    op.N = 1333.333;
    op.eta_stat = 44.445;
    op.SFP = 1111.5;
    op.OctavesIN.Loaded = true;
    op.OctavesIN.Total = 73.5;  // the nearest whole dB, a half to the even one
    op.OctavesIN.Mounting = "A";
    op.OctavesIN.Oct125Hz = 73.5;
    TOperatingPoint& single = Engine().SingleOP();
    single.Assign(op);
    single.P = 0.061728;
  }
  // Writes both forms of one request and reads them back.
  void WriteBoth(TProcessOPResult result, int pointCount, int fanCount) {
    TCallState& state = bb_.State();
    state.Request.PointCount = pointCount - 1;
    state.Request.FanCount = fanCount;
    state.SearchFilter.Archiv = "0";
    state.SetResponsePath(folder_.PathOf("out.txt"));
    WriteFanDataText(state, result);
    state.SetResponsePath(folder_.PathOf("out.xml"));
    WriteFanDataXML(state, result);
    text_ = TRequestText::FromBytes(folder_.ReadFile("out.txt"));
    ASSERT_TRUE(xml_.load_string(folder_.ReadFile("out.xml").c_str()));
    fan_ = xml_.child("ZephraBB").child("Fan");
    ASSERT_TRUE(fan_);
  }
  std::string Text(const std::string& section, const std::string& key) const {
    return text_.ReadText(section, key, "<missing>");
  }
  std::vector<std::string> Lines() const { return text_.Lines(); }
  bool HasLine(const std::string& line) const {
    for (const std::string& l : Lines())
      if (l == line) return true;
    return false;
  }

  TTempFolder folder_;
  TZephraBB bb_{folder_.Folder()};
  TRequestText text_ = TRequestText::FromBytes("");
  pugi::xml_document xml_;
  pugi::xml_node fan_;
};

// The catalogue's measured points (airflow, static pressure) of the curve of a line
// field with a legend, and the curve's density.
struct TMeasuredCurve {
  double density = 0;
  std::vector<std::pair<double, double>> points;
};

TMeasuredCurve ReadMeasuredCurve(const std::string& catalog, const std::string& lineKey,
                                 const std::string& legend) {
  TMeasuredCurve curve;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(catalog.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {};
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT p.Volumenstrom, p.Stat_Druck, k.cDensity FROM Kennlinien k "
                     "JOIN KennlinienPkte p ON p.ID = k.ID AND p.Kennung = k.Kennung "
                     "WHERE k.Kennung = ?1 AND k.cLegende = ?2 ORDER BY p.Pos",
                     -1, &st, nullptr);
  sqlite3_bind_text(st, 1, lineKey.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, legend.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(st) == SQLITE_ROW) {
    curve.points.emplace_back(sqlite3_column_double(st, 0), sqlite3_column_double(st, 1));
    curve.density = sqlite3_column_double(st, 2);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return curve;
}

double Num(const std::string& text) { return ParseNumber(text); }

// A measured fan with defined areas: every listed point of every curve lies on the
// catalogue's measured curve. Tolerance: the listed pressure lies within the pressures
// of the two measured points around its airflow (the interpolation between them),
// widened by 0.05 % of its value (rounding to 4 significant digits) and by 1 % of the
// pressure step between the two points (the bend of the spline between them).
TEST_F(BBFanDataResponse, ListedPointsLieOnTheMeasuredCurves) {
  Load("WAX 250-4E");
  SetOperatingPoint();
  WriteBoth(popReached, 20, 1);
  const int count = Engine().CurveCount();
  ASSERT_EQ(Text("Curves", "COUNT"), std::to_string(count));
  int checked = 0;
  for (int k = 1; k <= count; ++k) {
    const std::string section = "Curve" + std::to_string(k);
    const TMeasuredCurve measured = ReadMeasuredCurve(
        folder_.PathOf("ZephraDB.db"), "LF-WAX 250-4E-50Hz", Text(section, "cLegend"));
    ASSERT_GE(measured.points.size(), 2u) << section;
    const int points = std::stoi(Text(section, "Points"));
    EXPECT_GT(points, 0) << section;
    EXPECT_LE(points, 20) << section;
    for (int n = 1; n <= points; ++n) {
      const double vol = Num(Text(section, "Airflow" + std::to_string(n)));
      const double dp = Num(Text(section, "dp" + std::to_string(n)));
      std::size_t b = 1;
      while (b + 1 < measured.points.size() && measured.points[b].first < vol) ++b;
      const auto [va, pa] = measured.points[b - 1];
      const auto [vb, pb] = measured.points[b];
      ASSERT_GE(vol, va * (1 - 5e-4)) << section << " point " << n;
      ASSERT_LE(vol, vb * (1 + 5e-4)) << section << " point " << n;
      const double lo = Engine().DensityCorrect(std::min(pa, pb), measured.density);
      const double hi = Engine().DensityCorrect(std::max(pa, pb), measured.density);
      const double margin = 5e-4 * std::abs(dp) + 0.01 * (hi - lo);
      EXPECT_GE(dp, lo - margin) << section << " point " << n << " at " << vol;
      EXPECT_LE(dp, hi + margin) << section << " point " << n << " at " << vol;
      ++checked;
    }
  }
  EXPECT_GT(checked, count);
}

// Both forms of one request carry the same values wherever both carry one.
TEST_F(BBFanDataResponse, TextAndXMLAgree) {
  Load("WAX 250-4E");
  SetOperatingPoint();
  WriteBoth(popReached, 12, 2);
  // Fan type and operating point.
  EXPECT_EQ(Text("FAN", "TYPE"), fan_.child_value("Type"));
  EXPECT_EQ(Text("FAN", "LWA_MAIN"), fan_.child_value("LwA_Main"));
  EXPECT_EQ(Text("FAN", "EXFAN"), fan_.child_value("ExFan"));
  const pugi::xml_node op = fan_.child("OperatingPoint");
  EXPECT_EQ(Text("Operating Point Data", "RESULT"), "1");
  EXPECT_STREQ(op.child_value("Result"), "1");
  const std::pair<const char*, const char*> opKeys[] = {
      {"AIRVOL", "Airflow"},   {"PRESSURE_STAT", "Pressure_Stat"}, {"POWER", "Power"},
      {"SPEED", "SPEED"},      {"EFF_STAT", "EFF_STAT"},           {"SFP", "SFP"},
      {"VELOCITY", "VELOCITY"}};
  for (const auto& [key, element] : opKeys)
    EXPECT_EQ(Text("Operating Point Data", key), op.child_value(element)) << key;
  EXPECT_EQ(Text("Operating Point Data", "AIRVOL"), "1234,5678");
  EXPECT_EQ(Text("Operating Point Data", "PRESSURE_STAT"), "55,56");
  EXPECT_EQ(Text("Operating Point Data", "SFP"), "1112");  // 1111.5: half to even
  EXPECT_EQ(Text("SINGLE DATA", "POWER"), "0,06173");
  EXPECT_STREQ(op.child("SingleData").child_value("Power"), "0,06173");
  EXPECT_STREQ(op.child("SingleData").child_value("SFP"), "1112");
  EXPECT_EQ(Text("OPOctaves_IN", "TOTAL"), "74");
  EXPECT_EQ(Text("OPOctaves_IN", "OCTAVES"), "0;74;0;0;0;0;0;0");
  EXPECT_STREQ(op.child("Octaves_IN").child_value("Total"), "74");
  EXPECT_FALSE(op.child("Octaves_IN").child("f63Hz"));
  EXPECT_FALSE(op.child("Octaves_OUT"));  // not loaded: left out of the XML only
  EXPECT_EQ(Text("OPOctaves_OUT", "TOTAL"), "0");
  // Curves with their points, noise points and intersections.
  const pugi::xml_node curves = fan_.child("Curves");
  const int count = Engine().CurveCount();
  EXPECT_EQ(Text("Curves", "COUNT"), curves.child_value("Count"));
  EXPECT_EQ(Text("Curves", "HasLine"), curves.child_value("HasLine"));
  for (int k = 1; k <= count; ++k) {
    const std::string n = std::to_string(k);
    const pugi::xml_node curve = curves.child(("Curve" + n).c_str());
    ASSERT_TRUE(curve) << k;
    EXPECT_STREQ(curve.first_child().name(), "Type");
    EXPECT_EQ(Text("Curve" + n, "cLegend"), curve.child_value("Legend"));
    EXPECT_EQ(Text("Curve" + n, "Points"), curve.child_value("Points"));
    const int points = std::stoi(curve.child_value("Points"));
    for (int p = 1; p <= points; ++p) {
      const pugi::xml_node point = curve.child(("Point" + std::to_string(p)).c_str());
      const std::pair<const char*, const char*> keys[] = {
          {"Airflow", "Airflow"},   {"dp", "dp"},  {"Power", "Power"}, {"Speed", "Speed"},
          {"stat_ETA", "stat_Eta"}, {"LWA", "LwA"}};
      for (const auto& [key, element] : keys)
        EXPECT_EQ(Text("Curve" + n, key + std::to_string(p)), point.child_value(element))
            << k << " " << p << " " << key;
    }
    const pugi::xml_node noise = curve.child("NoisePoints");
    EXPECT_EQ(Text("Noise" + n, "Count"), noise.child_value("Count"));
    const int noiseCount = std::stoi(noise.child_value("Count")) + 1;
    EXPECT_EQ(noiseCount, Engine().LineField().FGetCurve(k - 1)->NoiseData.Count());
    for (int j = 1; j <= noiseCount; ++j) {
      const pugi::xml_node point = noise.child(("Point" + std::to_string(j)).c_str());
      ASSERT_TRUE(point) << k << " " << j;
      EXPECT_EQ(Text("Noise" + n, "LWA" + std::to_string(j)), point.child_value("LWA"));
      EXPECT_EQ(Text("Noise" + n, "PX" + std::to_string(j)), point.child_value("PX"));
      EXPECT_EQ(Text("Noise" + n, "SHOW" + std::to_string(j)), point.child_value("SHOW"));
    }
    EXPECT_EQ(Text("Noise" + n, "LWA" + std::to_string(noiseCount + 1)), "<missing>");
  }
  // Defined areas.
  const pugi::xml_node areas = fan_.child("DefAreas");
  ASSERT_TRUE(areas);
  EXPECT_EQ(Text("DefAreas", "Count"), areas.child_value("Count"));
  const pugi::xml_node area = areas.child("Area1");
  ASSERT_TRUE(area);
  EXPECT_EQ(Text("Area1", "Definition"), area.child_value("Definition"));
  EXPECT_EQ(Text("Area1", "PointCount"), area.child_value("Points"));
  EXPECT_EQ(Text("Area1", "PX2"), area.child("Point2").child_value("PX"));
  EXPECT_EQ(Text("Area1", "PY2"), area.child("Point2").child_value("PY"));
}

// The computed operating point lies on the curve listed through it: its pressure
// agrees with the interpolation between the two listed points around its airflow,
// within the same tolerance as the measured curves.
TEST_F(BBFanDataResponse, OperatingPointLiesOnItsOwnCurve) {
  Load("WAX 250-4E");
  TZephra& engine = Engine();
  engine.StartZephraConn();
  const TProcessOPResult result = engine.ProcessOP(950, 50, 0, false);
  engine.StopZephraConn();
  ASSERT_NE(result, popNotReached);
  WriteBoth(result, 20, 1);
  EXPECT_EQ(Text("Operating Point Data", "RESULT"), std::to_string(result));
  const double vol = Num(Text("Operating Point Data", "AIRVOL"));
  const double dp = Num(Text("Operating Point Data", "PRESSURE_STAT"));
  EXPECT_NEAR(vol, 950, 1);
  const int points = std::stoi(Text("OPCurve", "OPPoints"));
  ASSERT_GE(points, 2);
  EXPECT_EQ(std::to_string(points),
            fan_.child("OperatingPoint").child("Curve").child_value("Points"));
  bool bracketed = false;
  for (int n = 1; n < points; ++n) {
    const double va = Num(Text("OPCurve", "Airflow" + std::to_string(n)));
    const double vb = Num(Text("OPCurve", "Airflow" + std::to_string(n + 1)));
    if (vol < va || vol > vb) continue;
    const double pa = Num(Text("OPCurve", "dp" + std::to_string(n)));
    const double pb = Num(Text("OPCurve", "dp" + std::to_string(n + 1)));
    const double margin = 5e-4 * dp + 0.01 * std::abs(pa - pb);
    EXPECT_GE(dp, std::min(pa, pb) - margin);
    EXPECT_LE(dp, std::max(pa, pb) + margin);
    bracketed = true;
  }
  EXPECT_TRUE(bracketed) << "no listed points around " << vol;
}

// At 0 Pa every curve's crossing is its free-blowing end, and its sound is the level the
// curve's listing gives at that end (the last listed point), not the level of the
// other, shut-off end of its sound points, for fans of several kinds.
TEST_F(BBFanDataResponse, SoundAtFreeBlowingIsTheFreeBlowingEnds) {
  const std::pair<const char*, double> types[] = {
      {"WAX 250-4E", 1500}, {"AHU 400-EC", 6000}, {"BOX 160-4E", 400}, {"TAX 315-EC", 2000}};
  for (const auto& [type, airflow] : types) {
    SCOPED_TRACE(type);
    Load(type);
    TZephra& engine = Engine();
    engine.StartZephraConn();
    const TProcessOPResult result = engine.ProcessOP(airflow, 0, 0, false);
    engine.StopZephraConn();
    WriteBoth(result, 12, 1);
    const int count = engine.CurveCount();
    ASSERT_GT(count, 0);
    for (int k = 1; k <= count; ++k) {
      const std::string n = std::to_string(k);
      const std::string last = Text("Curve" + n, "Points");
      ASSERT_NE(last, "<missing>") << k;
      EXPECT_EQ(Num(Text("OPData" + n, "OP_dp" + n)), 0) << k;
      EXPECT_NEAR(Num(Text("OPData" + n, "OP_LWA" + n)), Num(Text("Curve" + n, "LWA" + last)),
                  0.006)
          << "curve " << k;
    }
  }
}

// A fan with standard motors, several variants and a motor chosen has no data set of
// its own: nominal and motor data follow per article, in both forms.
TEST_F(BBFanDataResponse, StandardMotorTypeWritesItsDataPerArticle) {
  Exec("UPDATE Artikel SET Preis = 1234.5 WHERE Artikelnummer = '1000013'");
  Exec("UPDATE Artikel SET Preis = 0 WHERE Artikelnummer = '1000014'");
  Load("PLGN 400");
  ASSERT_EQ(Engine().MotorTyp(), "IEC");
  ASSERT_GT(Engine().MotorID(), 0);
  const int variants = Engine().Varianten().Count();
  ASSERT_GE(variants, 2);
  WriteBoth(popNotReached, 20, 1);
  EXPECT_FALSE(text_.SectionExists("NOMINAL DATA"));
  EXPECT_FALSE(text_.SectionExists("MOTOR DATA"));
  EXPECT_FALSE(fan_.child("NominalData"));
  EXPECT_FALSE(fan_.child("MotorData"));
  EXPECT_EQ(Text("Article No", "COUNT"), std::to_string(variants));
  const pugi::xml_node articles = fan_.child("Articles");
  EXPECT_STREQ(articles.child_value("Count"), std::to_string(variants).c_str());
  for (int i = 1; i <= variants; ++i) {
    const std::string n = std::to_string(i);
    const pugi::xml_node article = articles.child(("Article" + n).c_str());
    ASSERT_TRUE(article) << i;
    const std::pair<const char*, const char*> keys[] = {{"POS", "Pos"},
                                                        {"ARTICLENO", "ArticleNo"},
                                                        {"PRICE", "Price"},
                                                        {"SALES_PRICE", "Sales_Price"},
                                                        {"WEIGHT", "Weight"},
                                                        {"MAXRPM", "MaxRPM"},
                                                        {"MOTINARTNO", "MotInArtNo"}};
    for (const auto& [key, element] : keys)
      EXPECT_EQ(Text("ArtNo" + n, key), article.child_value(element)) << i << " " << key;
    EXPECT_EQ(Text("MOTOR_DATA_" + n, "SIZE"), article.child("MotorData").child_value("Size"));
    EXPECT_EQ(Text("MOTOR_DATA_" + n, "PRICE"), article.child("MotorData").child_value("Price"));
    EXPECT_EQ(Text("NOMINAL_DATA_" + n, "POWER1"),
              article.child("NominalData").child_value("Power_P1"));
    EXPECT_EQ(Text("NOMINAL_DATA_" + n, "ERP_STATE"),
              article.child("NominalData").child("ERP_Data").child_value("State"));
  }
  // The two changed prices, wherever their articles stand.
  int priced = 0;
  for (int i = 1; i <= variants; ++i) {
    const std::string n = std::to_string(i);
    const pugi::xml_node article = articles.child(("Article" + n).c_str());
    if (Text("ArtNo" + n, "ARTICLENO") == "1000013") {
      EXPECT_EQ(Text("ArtNo" + n, "PRICE"), "1234,50");
      EXPECT_STREQ(article.child_value("Price"), "1234,50");
      EXPECT_EQ(Text("MOTOR_DATA_" + n, "SIZE"), "112M");
      ++priced;
    }
    if (Text("ArtNo" + n, "ARTICLENO") == "1000014") {
      EXPECT_EQ(Text("ArtNo" + n, "PRICE"), "-");
      EXPECT_EQ(Text("ArtNo" + n, "SALES_PRICE"), "-");
      EXPECT_STREQ(article.child_value("Sales_Price"), "-");
      ++priced;
    }
  }
  EXPECT_EQ(priced, 2);
}

TEST_F(BBFanDataResponse, NotReachedWritesOnlyTheResultBeforeTheCurves) {
  Load("WAX 250-4E");
  WriteBoth(popNotReached, 20, 3);
  const std::vector<std::string> sections = [&] {
    std::vector<std::string> s;
    for (const std::string& l : Lines())
      if (!l.empty() && l.front() == '[') s.push_back(l);
    return s;
  }();
  const auto at = std::find(sections.begin(), sections.end(), "[Operating Point Data]");
  ASSERT_NE(at, sections.end());
  EXPECT_EQ(*(at + 1), "[Curves]");
  EXPECT_TRUE(HasLine("RESULT=0"));
  const pugi::xml_node op = fan_.child("OperatingPoint");
  EXPECT_STREQ(op.first_child().name(), "Result");
  EXPECT_EQ(op.first_child(), op.last_child());
  EXPECT_TRUE(fan_.child("Curves"));
}

TEST_F(BBFanDataResponse, NoPointsOfferedListsNone) {
  Load("WAX 250-4E");
  SetOperatingPoint();
  WriteBoth(popInTolerance, 0, 1);
  EXPECT_EQ(Text("OPCurve", "OPPoints"), "0");
  EXPECT_EQ(Text("Curve1", "Points"), "0");
  EXPECT_EQ(Text("Curve1", "Airflow1"), "<missing>");
  EXPECT_STREQ(fan_.child("Curves").child("Curve1").child_value("Points"), "0");
  EXPECT_FALSE(fan_.child("Curves").child("Curve1").child("Point1"));
  EXPECT_EQ(Text("SINGLE DATA", "POWER"), "<missing>");  // one fan
}

}  // namespace
}  // namespace zephra::test

namespace zephra::test {
namespace {

// The command through the loaded library: a text request, answered in both forms.
TEST(BBGetFanData, RequestAnsweredInTextAndXML) {
  TLoadedLibrary bb;
  RequireSampleCatalogue();
  ASSERT_EQ(bb.InitBB(), 1) << bb.ReadText("out.txt");
  bb.WriteFile("In.txt", JoinCrLf({"[Fan]", "FanType=WAX 250-4E", "Count=2", "PointCount=10",
                                   "[OperatingPoint]", "Airflow=950", "Pressure=50"}));
  bb.Call("GetFanData");
  const TRequestText text = TRequestText::FromBytes(bb.ReadFile("out.txt"));
  EXPECT_EQ(text.ReadText("FAN", "TYPE"), "WAX 250-4E") << bb.ReadText("out.txt");
  const std::string result = text.ReadText("Operating Point Data", "RESULT");
  EXPECT_TRUE(result == "1" || result == "2") << result;
  EXPECT_TRUE(text.SectionExists("SINGLE DATA"));
  EXPECT_LE(text.ReadInteger("OPCurve", "OPPoints", -1), 10);
  EXPECT_TRUE(text.SectionExists("DefAreas"));

  bb.Call("SetOutFile", bb.PathOf("out.xml").c_str());
  bb.Call("GetFanData");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(bb.ReadFile("out.xml").c_str()));
  const pugi::xml_node fan = doc.child("ZephraBB").child("Fan");
  EXPECT_STREQ(fan.child_value("Type"), "WAX 250-4E");
  EXPECT_EQ(fan.child("OperatingPoint").child_value("Result"), result);
  EXPECT_TRUE(fan.child("OperatingPoint").child("SingleData"));
  EXPECT_EQ(text.ReadText("Operating Point Data", "POWER"),
            fan.child("OperatingPoint").child_value("Power"));
}

// One fan of a group has the sound power level it has alone: the single-fan block of a
// group of 2 or 4 fans, each at the flow of the fan alone, gives the level of the fan
// alone, not the group's rounded level less the group's share.
TEST(BBGetFanData, SingleFanOfAGroupHasTheLevelOfTheFanAlone) {
  TLoadedLibrary bb;
  RequireSampleCatalogue();
  ASSERT_EQ(bb.InitBB(), 1) << bb.ReadText("out.txt");
  for (const char* pressure : {"0", "200"}) {
    SCOPED_TRACE(std::string(pressure) + " Pa");
    const auto level = [&](int fans) {
      bb.WriteFile("In.txt", JoinCrLf({"[Fan]", "FanType=XRCN 400", "Count=" + std::to_string(fans),
                                       "[OperatingPoint]", "Airflow=" + std::to_string(5000 * fans),
                                       "Pressure=" + std::string(pressure)}));
      bb.Call("GetFanData");
      const TRequestText text = TRequestText::FromBytes(bb.ReadFile("out.txt"));
      return text.ReadText(fans == 1 ? "Operating Point Data" : "SINGLE DATA", "NOISE_LWA",
                           "<missing>");
    };
    const std::string alone = level(1);
    ASSERT_GT(ParseNumber(alone), 0) << alone;
    for (const int fans : {2, 4}) EXPECT_EQ(level(fans), alone) << fans << " fans";
  }
}

// The ends of a fan's curves as a calling program gives them: the free-blowing end of the
// top curve at the flow the catalogue gives for it, a single fan and a group, and as the
// end reads in l/s and cfm (983.11 l/s and 2083.1 cfm, just beyond the end's 983.1055 and
// 2083.0906), and the zero-flow end at the smallest flows; each reached as the point just
// inside it, with its speed and power.
TEST(BBGetFanData, CurveEndsAreReachedAsThePointsJustInside) {
  TLoadedLibrary bb;
  RequireSampleCatalogue();
  ASSERT_EQ(bb.InitBB(), 1) << bb.ReadText("out.txt");
  struct TCase {
    const char* type;
    int count;
    int units;  // 0 m³/h and Pa, 1 cfm and in. wg, 2 l/s and Pa
    const char *end, *inside, *pressure;
  } cases[] = {
      {"TAX 250-EC", 1, 0, "3539.18", "3539.17", "0"},
      {"TAX 250-EC", 4, 0, "14156.72", "14156.7", "0"},
      {"TAX 250-EC", 1, 2, "983.11", "983.1", "0"},
      {"TAX 250-EC", 1, 1, "2083.1", "2083", "0"},
      {"RFCE 160-EC", 1, 0, "1435.32", "1435.31", "0"},
      {"EXA 315-4D", 1, 0, "3091.44", "3091.43", "0"},
      {"PLG 400-EC", 1, 0, "0.01", "1", "1109.52"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " x" + std::to_string(c.count) + " at " + c.end + " / " +
                 c.pressure + " in unit system " + std::to_string(c.units));
    const auto point = [&](const std::string& airflow) {
      bb.WriteFile(
          "In.txt",
          JoinCrLf({"[Fan]", std::string("FanType=") + c.type, "Count=" + std::to_string(c.count),
                    "UnitSystem=" + std::to_string(c.units), "[OperatingPoint]",
                    "Airflow=" + airflow, std::string("Pressure=") + c.pressure}));
      bb.Call("GetFanData");
      return TRequestText::FromBytes(bb.ReadFile("out.txt"));
    };
    const TRequestText inside = point(c.inside);
    ASSERT_EQ(inside.ReadText("Operating Point Data", "RESULT"), "1");
    const TRequestText end = point(c.end);
    EXPECT_EQ(end.ReadText("Operating Point Data", "RESULT"), "1");
    const auto number = [](const TRequestText& t, const char* key) {
      return ParseNumber(t.ReadText("Operating Point Data", key, "<missing>"));
    };
    EXPECT_NEAR(number(end, "SPEED"), number(inside, "SPEED"), 1);
    EXPECT_NEAR(number(end, "POWER"), number(inside, "POWER"), 1e-3 * number(inside, "POWER"));
  }
}

// Whether fan data computes a point is what the request gives, never its figures: an
// airflow or a pressure in its operating point (0 included) is computed, the shut-off point of PLG
// 400-EC at 1109.52 Pa as the point at 0.01 m³/h beside it (2045 rpm); a request that gives neither
// answers the fan's data without a point. Text and XML requests alike.
struct TGivenPoint {
  const char* what;
  bool xml;
  std::vector<std::string> point;  // the keys of the operating point; none: no section
  bool computed;
  friend void PrintTo(const TGivenPoint& c, std::ostream* os) { *os << c.what; }
};

class BBGivenPoint : public ::testing::TestWithParam<TGivenPoint> {};

TEST_P(BBGivenPoint, IsComputedWhateverItsFigures) {
  const TGivenPoint& c = GetParam();
  TLoadedLibrary bb;
  RequireSampleCatalogue();
  ASSERT_EQ(bb.InitBB(), 1) << bb.ReadText("out.txt");
  std::string result, speed;
  if (c.xml) {
    std::string point;
    for (const std::string& key : c.point) {
      const std::size_t is = key.find('=');
      const std::string name = key.substr(0, is);
      point += "<" + name + ">" + key.substr(is + 1) + "</" + name + ">";
    }
    bb.WriteFile(
        "in.xml",
        "<Inputs><SearchFilter/><Fan><FanType>PLG 400-EC</FanType></Fan>" +
            (c.point.empty() ? std::string() : "<OperatingPoint>" + point + "</OperatingPoint>") +
            "</Inputs>");
    bb.Call("SetInFile", bb.PathOf("in.xml").c_str());
    bb.Call("SetOutFile", bb.PathOf("out.xml").c_str());
    bb.Call("GetFanData");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(bb.ReadFile("out.xml").c_str())) << bb.ReadFile("out.xml");
    const pugi::xml_node op = doc.child("ZephraBB").child("Fan").child("OperatingPoint");
    ASSERT_TRUE(op) << bb.ReadFile("out.xml");
    result = op.child_value("Result");
    speed = op.child("SPEED") ? op.child_value("SPEED") : "<missing>";
  } else {
    std::string request = JoinCrLf({"[Fan]", "FanType=PLG 400-EC"});
    if (!c.point.empty()) request += "[OperatingPoint]\r\n";
    for (const std::string& key : c.point) request += key + "\r\n";
    bb.WriteFile("In.txt", request);
    bb.Call("GetFanData");
    const TRequestText text = TRequestText::FromBytes(bb.ReadFile("out.txt"));
    ASSERT_TRUE(text.SectionExists("Curve1")) << bb.ReadText("out.txt");
    result = text.ReadText("Operating Point Data", "RESULT", "<missing>");
    speed = text.ReadText("Operating Point Data", "SPEED", "<missing>");
  }
  EXPECT_EQ(result, c.computed ? "1" : "0");
  EXPECT_EQ(speed, c.computed ? "2045" : "<missing>");
}

INSTANTIATE_TEST_SUITE_P(
    FanData, BBGivenPoint,
    ::testing::Values(
        TGivenPoint{
            "text zero flow with a pressure", false, {"Airflow=0", "Pressure=1109.52"}, true},
        TGivenPoint{"text smallest flow with a pressure",
                    false,
                    {"Airflow=0.01", "Pressure=1109.52"},
                    true},
        TGivenPoint{"text pressure alone", false, {"Pressure=1109.52"}, true},
        TGivenPoint{"text speed alone", false, {"Speed=1500"}, false},
        TGivenPoint{"text no point", false, {}, false},
        TGivenPoint{"XML zero flow with a pressure", true, {"Airflow=0", "Pressure=1109.52"}, true},
        TGivenPoint{
            "XML smallest flow with a pressure", true, {"Airflow=0.01", "Pressure=1109.52"}, true},
        TGivenPoint{"XML speed alone", true, {"Speed=1500"}, false},
        TGivenPoint{"XML no point", true, {}, false}),
    [](const auto& info) { return CaseName(info.param.what); });

}  // namespace
}  // namespace zephra::test
