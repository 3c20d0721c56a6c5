// The pieces of the fan-data responses that need no loaded fan: the curve point run,
// the value forms and the XML record nodes.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/text/format_settings.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/fan_data_nodes.h"
#include "blackbox/response_values.h"
#include "engine/curve_point_run.h"
#include "engine/sound_data.h"
#include "engine/zephra.h"

namespace zephra::test {
namespace {

// Inside pattern as text: "1" passes the area test, "0" does not.
struct RunCase {
  const char* name;
  const char* pattern;
  // Expected result: the indices CurvePointRun has to return, in ascending order.
  std::vector<int> listed;
};

TEST(BBCurvePointRun, ListsTheFirstStretchWidenedByOnePointEachSide) {
  // Traced for "0110110": index 1 is the first inside, so 0 is listed before it; 2 is inside, 3 is
  // outside and closes the run as its widened end. Indices 4 and 5 are inside again but never
  // tested. When the run begins at 0 or reaches the last index, there is no neighbour to add on
  // that side.
  const RunCase cases[] = {
      {"all inside", "11111", {0, 1, 2, 3, 4}},
      {"stretch from index 0", "11100", {0, 1, 2, 3}},
      {"middle stretch", "0011000", {1, 2, 3, 4}},
      {"second stretch ignored", "0110110", {0, 1, 2, 3}},
      {"stretch to the last index", "00111", {1, 2, 3, 4}},
      {"last index listed once the run began", "01110", {0, 1, 2, 3, 4}},
      {"single inside point", "00100", {1, 2, 3}},
      {"only the first point inside", "10000", {0, 1}},
      {"only the last point inside", "00001", {3, 4}},
      {"none inside", "00000", {}},
      {"one point offered, inside", "1", {0}},
      {"one point offered, outside", "0", {}},
      {"no point offered", "", {}},
  };
  for (const RunCase& c : cases) {
    const std::string pattern = c.pattern;
    // Records the index of every predicate call, so the test can check the order and extent of the
    // calls as well as the result.
    std::vector<int> asked;
    const auto inside = [&](int i) {
      asked.push_back(i);
      // at() throws for an index outside the pattern, so a call beyond the offered points fails
      // the test instead of reading stray memory.
      return pattern.at(static_cast<std::size_t>(i)) == '1';
    };
    // The size is cast to int before 1 is subtracted: the empty pattern then gives -1, where the
    // unsigned size would wrap to a huge value.
    const std::vector<int> listed = CurvePointRun(static_cast<int>(pattern.size()) - 1, inside);
    EXPECT_EQ(listed, c.listed) << c.name;
    // Each index is tested once, in order, and not beyond the point that ends the run.
    for (std::size_t k = 0; k < asked.size(); ++k)
      EXPECT_EQ(asked[k], static_cast<int>(k)) << c.name;
    // With a run found, testing stops at the point that closes it: for "10000" only 0 and 1 are
    // asked. Without a run there is no last listed index to compare.
    if (!listed.empty()) {
      EXPECT_EQ(asked.back(), listed.back()) << c.name;
    }
  }
}

TEST(BBCurvePointRun, NegativeLastIndexListsNothingAndAsksNothing) {
  bool asked = false;
  // The lambda assigns and returns true, so a single call would both set the flag and offer a
  // point as inside.
  EXPECT_TRUE(CurvePointRun(-1, [&](int) { return asked = true; }).empty());
  EXPECT_FALSE(asked);
}

// A loaded spectrum with the total, the mounting text and the eight bands.
TOctaves Spectrum(double total, const std::string& mounting, const std::vector<double>& bands) {
  TOctaves o;
  o.Loaded = true;
  o.Total = total;
  o.Mounting = mounting;
  // Pointers in ascending frequency order, so that bands[i] lands in the matching field.
  double* band[] = {&o.Oct63Hz, &o.Oct125Hz, &o.Oct250Hz, &o.Oct500Hz,
                    &o.Oct1kHz, &o.Oct2kHz,  &o.Oct4kHz,  &o.Oct8kHz};
  // A shorter list leaves the remaining bands at their TOctaves defaults; values after the eighth
  // are ignored.
  for (std::size_t i = 0; i < bands.size() && i < 8; ++i) *band[i] = bands[i];
  return o;
}

class BBFanDataValues : public ::testing::Test {
 protected:
  void SetSeparator(char separator) {
    // The old settings object must be gone before the next is built. Assigning directly would
    // construct the new one first and run the old destructor after it, so the two scopes would
    // overlap.
    format_.reset();
    format_ = std::make_unique<ScopedFormatSettings>(separator == ',' ? GermanFormatSettings()
                                                                      : EnglishFormatSettings());
  }
  std::unique_ptr<ScopedFormatSettings> format_;
  TLibraryRunMode mode_;
};

TEST_F(BBFanDataValues, FormsOfNumbersPricesAndFlags) {
  SetSeparator(',');
  EXPECT_EQ(NumberText(0.5), "0,5");
  // Negative zero is written without its sign.
  EXPECT_EQ(NumberText(-0.0), "0");
  EXPECT_EQ(Number4Text(1234.56), "1235");
  EXPECT_EQ(Number4Text(1234.5), "1234");  // halves to even on the 4th digit
  EXPECT_EQ(Number4Text(1235.5), "1236");
  EXPECT_EQ(Number4Text(12345.6), "12346");  // whole numbers keep every integer digit
  EXPECT_EQ(Number4Text(0.00012345678), "0,0001235");
  EXPECT_EQ(WholeText(72.5), "72");
  EXPECT_EQ(WholeText(73.5), "74");
  // Rounds to zero from below, and again no minus sign may appear.
  EXPECT_EQ(WholeText(-0.4), "0");
  EXPECT_EQ(PriceText(1234.5), "1234,50");
  // Two decimals would show 0.00, so the price counts as none, just like 0.
  EXPECT_EQ(PriceText(0.004), "-");
  EXPECT_EQ(PriceText(0), "-");
  EXPECT_EQ(FlagText(true), "-1");
  EXPECT_EQ(FlagText(false), "0");
  SetSeparator('.');
  // The same price as above: the separator follows the settings active at the time of the call.
  EXPECT_EQ(PriceText(1234.5), "1234.50");
}

class BBFanDataNodes : public BBFanDataValues {
 protected:
  // The expected texts of the node tests, such as "2.5", are written with a decimal point.
  BBFanDataNodes() { SetSeparator('.'); }
  // Each call appends a further Fan element to the same document, so doc_.last_child() is the one
  // most recently filled.
  pugi::xml_node Root() { return doc_.append_child("Fan"); }
  // The names of the element's children, in order.
  static std::vector<std::string> Names(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children()) names.emplace_back(child.name());
    return names;
  }
  // Owns the tree; the pugi::xml_node values in the tests are only handles into it.
  pugi::xml_document doc_;
  TZephra engine_;
};

TEST_F(BBFanDataNodes, SixtyThreeHertzBandOnlyForARealLevel) {
  struct Case {
    double level;
    // Whether f63Hz is expected: 0 and levels of -1000 or below count as no level, while -999 is
    // already a real one.
    bool written;
  } const cases[] = {{0, false}, {-1000, false}, {-1200, false}, {-999, true}, {55.5, true}};
  for (const Case& c : cases) {
    // Only the 63 Hz band is given, so the other seven keep their defaults.
    const TOctaves octaves = Spectrum(3, "A", {c.level});
    const pugi::xml_node sound = Root();
    const pugi::xml_node op = Root();
    AddSoundOctavesNode(sound, octaves);
    AddOPOctavesNode(op, octaves);
    EXPECT_EQ(static_cast<bool>(sound.child("f63Hz")), c.written) << c.level;
    EXPECT_EQ(static_cast<bool>(op.child("f63Hz")), c.written) << c.level;
    // The count differs by exactly one, so no other element depends on the 63 Hz level; f125Hz is
    // written even at 0.
    EXPECT_EQ(Names(sound).size(), c.written ? 10u : 9u);
    EXPECT_STREQ(sound.child_value("f125Hz"), "0");
  }
}

TEST_F(BBFanDataNodes, OperatingPointSpectrumInWholeNumbersHalvesToEven) {
  // Halves go to the even neighbour (72.5 to 72, 40.5 to 40, 73.5 to 74); other values go to the
  // nearest, 50.49 to 50 and 12.51 to 13.
  const TOctaves octaves = Spectrum(72.5, "duct", {40.5, 73.5, 50.49, 0, 0, 0, 0, 12.51});
  const pugi::xml_node op = Root();
  AddOPOctavesNode(op, octaves);
  EXPECT_EQ(Names(op), (std::vector<std::string>{"Mounting", "Total", "f63Hz", "f125Hz", "f250Hz",
                                                 "f500Hz", "f1kHz", "f2kHz", "f4kHz", "f8kHz"}));
  EXPECT_STREQ(op.child_value("Total"), "72");
  EXPECT_STREQ(op.child_value("f63Hz"), "40");
  EXPECT_STREQ(op.child_value("f125Hz"), "74");
  EXPECT_STREQ(op.child_value("f250Hz"), "50");
  EXPECT_STREQ(op.child_value("f8kHz"), "13");
  const pugi::xml_node sound = Root();
  AddSoundOctavesNode(sound, octaves);
  // The sound node, unlike the operating point node, keeps the decimals of the same total.
  EXPECT_STREQ(sound.child_value("Delta"), "72.5");
}

TEST_F(BBFanDataNodes, NominalDataOptionalElementsAndErPState) {
  TNominalData nd;
  nd.U = "400";
  nd.minT1 = 0;  // 0 is a value, -1000 none
  nd.C2 = 2.5;
  nd.ERP.Typ = 1;
  nd.ERP.AirFlow = 12345.6;
  nd.ERP.PressureStat = 0.123456;
  nd.ERP.State = 1;
  AddNominalDataNode(Root(), engine_, nd);
  const pugi::xml_node node = doc_.last_child().child("NominalData");
  EXPECT_STREQ(node.attribute("Kind").value(), "NominalData");
  EXPECT_STREQ(node.child_value("MinT1"), "0");
  EXPECT_FALSE(node.child("MinT2"));
  EXPECT_FALSE(node.child("Capacitor1"));
  EXPECT_STREQ(node.child_value("Capacitor2"), "2.5");
  EXPECT_TRUE(node.child("Voltage_U2"));  // always, also when empty
  EXPECT_FALSE(node.child("UatI1"));
  EXPECT_FALSE(node.child("EffClass"));
  EXPECT_STREQ(node.last_child().name(), "ERP_Data");
  const pugi::xml_node erp = node.child("ERP_Data");
  EXPECT_STREQ(erp.child_value("Airflow"),
               "12346");  // rounded to 4 digits, never in its whole part
  EXPECT_STREQ(erp.child_value("PresStat"), "0.1235");
  EXPECT_EQ(Names(erp).size(), 12u);

  // Only the state changes. Airflow and pressure are still set in nd, so their absence below comes
  // from the state alone.
  nd.ERP.State = 2;
  AddNominalDataNode(Root(), engine_, nd);
  const pugi::xml_node reduced = doc_.last_child().child("NominalData").child("ERP_Data");
  EXPECT_EQ(Names(reduced), (std::vector<std::string>{"State", "Type"}));
  EXPECT_STREQ(reduced.child_value("State"), "2");
}

TEST_F(BBFanDataNodes, MotorDataWithoutArticleWritesEveryElement) {
  TMotorDaten motor;
  motor.Clear();
  motor.HK_Preis = 200;
  motor.Rabattfaehig = true;
  motor.max_Rabatt = 10;
  // The motor's max_Rabatt of 10 limits the engine's 25: 200 less 10 % is 180, where the full
  // discount would give 150.
  engine_.SetDiscount(25);
  AddMotorDataNode(Root(), engine_, motor);
  const pugi::xml_node node = doc_.last_child().child("MotorData");
  EXPECT_EQ(Names(node).size(), 32u);
  // child_value() returns an empty string for a missing element too, so the element's presence
  // needs its own check.
  EXPECT_TRUE(node.child("Size"));
  EXPECT_STREQ(node.child_value("Size"), "");
  EXPECT_STREQ(node.child_value("ArticleNo"), "");
  EXPECT_STREQ(node.child_value("Sales_Price"), "180");  // discount capped at 10 %
  EXPECT_STREQ(node.child_value("EX"), "0");
  EXPECT_TRUE(node.child("manufacturer"));
}

}  // namespace
}  // namespace zephra::test
