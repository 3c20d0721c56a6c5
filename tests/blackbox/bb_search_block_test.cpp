// The result blocks of the fan-search response: keys, their order and write
// conditions, number forms, and the XML tree of the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text/format_settings.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/search_response_block.h"
#include "engine/checked_fans.h"
#include "engine/operating_point.h"

namespace zephra::test {
namespace {

// The key of a "Key=value" line ("" for a section head).
std::string KeyOf(const std::string& line) {
  // Splits at the first "=", so a value may itself contain one.
  const std::size_t eq = line.find('=');
  return eq == std::string::npos ? "" : line.substr(0, eq);
}

// Keeps order and repeats, so comparing the result finds a missing, an extra, a doubled and a
// misplaced key alike.
std::vector<std::string> Keys(const std::vector<std::string>& lines) {
  std::vector<std::string> keys;
  for (const std::string& line : lines)
    if (!KeyOf(line).empty()) keys.push_back(KeyOf(line));
  return keys;
}

// Returns the first match. The marker for a missing key differs from the empty string, which is a
// valid value of a key that was written.
std::string ValueOf(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines)
    if (KeyOf(line) == key) return line.substr(key.size() + 1);
  return "<missing>";
}

// A key with an empty value counts as present; what matters here is whether its line was written.
bool HasKey(const std::vector<std::string>& lines, const std::string& key) {
  return ValueOf(lines, key) != "<missing>";
}

// Lists the direct children in document order, without descending into them.
std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children()) names.emplace_back(child.name());
  return names;
}

// The lines of a text block; every line ends in CR LF, the last one too.
std::vector<std::string> BlockLines(int number, const TCheckedFan& fan,
                                    const TSearchBlockContext& context) {
  // The text starts with a line of its own, so a block that replaced the text instead of adding to
  // it would be noticed.
  std::string text = "before\r\n";
  AppendResultBlockText(text, number, fan, context);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // start moves past each CR LF. It equals the length of the text at the end only if nothing
  // follows the last one.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  EXPECT_EQ(lines.front(), "before") << "the block is appended";
  lines.erase(lines.begin());
  return lines;
}

// Holds a fan, a context and an XML document that each test adjusts before it builds a block. The
// base fan has no motor size, no RTPrice and no single data wish, so the conditional groups start
// switched off.
class BBSearchBlock : public ::testing::Test {
 protected:
  BBSearchBlock() {
    fan_.Result = popReached;
    fan_.ArtNr = "A-100";
    fan_.FanType = "AX 400";
    fan_.FanPrice = 120.5;
    fan_.OPDaten->Vol = 1000;
    fan_.OPDaten->dp = 312.5;
    fan_.OPDaten->Control = 7.5;
    fan_.OPDaten->Param = 99;  // the curve parameter is never written
    fan_.OPDaten->OctavesIN.Total = 71.2;
    fan_.SOPDaten->Vol = 500;
    fan_.NominalData.KFactor = 38;
    context_.HoriCount = 2;
    context_.VertCount = 3;
    context_.ImpellerSize = 400;
    context_.RequiredHeight = 1250.5;
    // The group prices use this count and not the 2 by 3 grid: 120.5 times 2 gives 241, where the
    // grid would give 723.
    context_.FanCount = 2;
    context_.MainLWA = "OUT";
  }
  // Builds the block anew at each call, so a test can change fan_ or context_ and call it again.
  std::vector<std::string> Text() const { return BlockLines(3, fan_, context_); }
  // Adds a further Results element to doc_ at each call and returns the node of the new block. The
  // node is a handle into doc_ and is valid as long as the document keeps it.
  pugi::xml_node XML() { return AddResultXML(doc_.append_child("Results"), 3, fan_, context_); }
  // A motor size that is not empty makes the block write the motor's keys. The speed lies exactly
  // halfway between two integers, which the rounding test needs.
  void GiveMotor() {
    fan_.MotData.Baugroesse = "100L";
    fan_.MotData.maxN = 2950.5;
  }

  // The run mode and number format are declared first, so they are in force before the fan, the
  // context and the document are built and until these are gone.
  TLibraryRunMode mode_;
  ScopedFormatSettings dot_{EnglishFormatSettings()};
  TCheckedFan fan_;
  TSearchBlockContext context_;
  pugi::xml_document doc_;
};

// Switches the optional groups on together and compares the full list of keys, so a new key or a
// changed order in the block must be entered here as well. Some keys still stay away because their
// nominal values keep their defaults, ND_MinT1 among them.
TEST_F(BBSearchBlock, TextBlockHasEveryKeyInOrder) {
  context_.GetSingle = true;
  context_.OpenCount = true;
  context_.WithArchived = true;
  // Above 0, so RTPrice and RTGroupPrice are written; 80 for 2 fans gives the 160 checked below.
  fan_.RTPrice = 80;
  // Brings in ND_Voltage2, which is left out while the second voltage is empty.
  fan_.NominalData.U2 = "400";
  GiveMotor();
  // Brings in the last four motor keys, which depend on this price.
  fan_.MotData.HK_Preis = 300;
  const std::vector<std::string> lines = Text();
  EXPECT_EQ(lines.front(), "[Result3]");
  // The operating point and the single data share these names, with the prefixes OP and SD_.
  const std::vector<std::string> op = {"Airflow",       "dp",       "dp_dyn",     "dp_Install",
                                       "dp_Additional", "Power",    "ShaftPower", "Current",
                                       "Speed",         "stat_ETA", "tot_ETA",    "MOT_ETA",
                                       "BD_ETA",        "FU_ETA",   "LWA",        "LWA_IN",
                                       "LWA_OUT",       "LWA_CAS",  "LF",         "Param"};
  std::vector<std::string> expected = {"ResType",
                                       "ArtNo",
                                       "Series",
                                       "Type",
                                       "FanName",
                                       "FanTitle",
                                       "Fancount",
                                       "HorizontalFanCount",
                                       "VerticalFanCount",
                                       "Frequency",
                                       "Motortype",
                                       "Phase",
                                       "Voltage",
                                       "ERP_State",
                                       "ExFan",
                                       "KFactor",
                                       "Price",
                                       "GroupPrice",
                                       "RTPrice",
                                       "RTGroupPrice",
                                       "Archived",
                                       "ImpellerSize",
                                       "RequiredHeight",
                                       "RequiredWidth",
                                       "RequiredLength",
                                       "MechHeight",
                                       "MechWidth",
                                       "MechLength",
                                       "LwA_Main"};
  for (const std::string& key : op) expected.push_back("OP" + key);
  // The single data leave out three names of the shared list: both extra pressures and the
  // parameter.
  for (const std::string& key : op)
    if (key != "dp_Install" && key != "dp_Additional" && key != "Param")
      expected.push_back("SD_" + key);
  // Keys are compared letter by letter, so Spedd2 must stay as the block writes it.
  for (const char* key :
       {"Voltage", "Frequency", "Voltage2", "Section", "Current1", "Current2", "Power1", "Power2",
        "Speed1", "Spedd2", "FMT1", "FMT2", "ProtMode", "Comments"})
    expected.push_back(std::string("ND_") + key);
  for (const char* key : {"Type", "Airflow", "Grade_N", "OverallEff", "PowerInput", "PresInc",
                          "PresTot", "Speed", "State", "Lot11", "Lot11_PDF", "Velocity"})
    expected.push_back(std::string("ND_ERP_") + key);
  // In the text these follow the ERP keys; in the XML tree Density comes before ERPData.
  for (const char* key : {"MaxT", "MaxTDRate", "Density"})
    expected.push_back(std::string("ND_") + key);
  for (const char* key :
       {"Size",  "ArtNo",  "Poles",        "U",        "f",       "PWorkload",   "PowerUnit",
        "Eta",   "Design", "Manufacturer", "ISOClass", "IP",      "PNom",        "P",
        "P2",    "P3",     "INom",         "I",        "I2",      "I3",          "NNom",
        "N",     "N2",     "N3",           "maxN",     "SF",      "Weight",      "DShaft",
        "MProt", "EtaBD",  "EffClass",     "HKPrice",  "VKPrice", "maxDiscount", "CanDiscount"})
    expected.push_back(std::string("Mot") + key);
  // Compares the whole list at once, which covers order, gaps and extras.
  EXPECT_EQ(Keys(lines), expected);
  EXPECT_EQ(ValueOf(lines, "GroupPrice"), "241");
  EXPECT_EQ(ValueOf(lines, "RTGroupPrice"), "160");
  EXPECT_EQ(ValueOf(lines, "OPParam"), "7.5");  // the control value, not Param
  EXPECT_EQ(ValueOf(lines, "OPLWA_IN"), "71.2");
  EXPECT_EQ(ValueOf(lines, "SD_Airflow"), "500");
  EXPECT_EQ(ValueOf(lines, "LwA_Main"), "OUT");
  EXPECT_EQ(ValueOf(lines, "HorizontalFanCount"), "2");
  EXPECT_EQ(ValueOf(lines, "VerticalFanCount"), "3");
  EXPECT_EQ(ValueOf(lines, "ImpellerSize"), "400");
  EXPECT_EQ(ValueOf(lines, "RequiredHeight"), "1250.5");
  // A false flag is written as 0, a true one as -1.
  EXPECT_EQ(ValueOf(lines, "MotCanDiscount"), "0");
}

// Each row switches one condition; the keys listed must appear exactly when it holds.
struct TConditionCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get the fan and the
  // context as arguments.
  void (*set)(TCheckedFan&, TSearchBlockContext&);
  std::vector<std::string> present, absent;
};

// The first row fixes what is missing by default; the later rows change one thing, or a few
// independent fields, and name the keys that must then appear or stay away. Keys that a row does
// not list are not checked for it.
TEST_F(BBSearchBlock, ConditionalKeysFollowTheirConditions) {
  const std::vector<TConditionCase> cases = {
      {"plain fixed count",
       [](TCheckedFan&, TSearchBlockContext&) {},
       {"Price", "GroupPrice", "ND_MinT1" /* minT1 0 below */},
       {"KFactor", "RTPrice", "RTGroupPrice", "Archived", "SD_Airflow", "ND_Voltage2",
        "ND_Frequency2", "ND_MinT2", "ND_VoltAtI", "ND_Capacitor", "ND_MinPressure1",
        "ND_DeltaCurr", "ND_StartUpCurr", "ND_EFFCLASS", "MotSize"}},
      {"open count",
       [](TCheckedFan&, TSearchBlockContext& x) { x.OpenCount = true; },
       {"KFactor"},
       {}},
      {"belt drive",
       [](TCheckedFan& f, TSearchBlockContext&) { f.RTPrice = 0.5; },
       {"RTPrice", "RTGroupPrice"},
       {}},
      {"archive asked",
       [](TCheckedFan&, TSearchBlockContext& x) { x.WithArchived = true; },
       {"Archived"},
       {}},
      {"single data",
       [](TCheckedFan&, TSearchBlockContext& x) { x.GetSingle = true; },
       {"SD_Airflow", "SD_LF", "SD_LWA_CAS"},
       {"SD_dp_Install", "SD_dp_Additional", "SD_Param"}},
      {"nominal extras",
       [](TCheckedFan& f, TSearchBlockContext&) {
         f.NominalData.f2 = "60";
         f.NominalData.minT2 = -20;
         f.NominalData.VoltAtI2 = "230";
         // The condition is "not 0" and not "above 0", so a negative value brings in ND_Capacitor2
         // as well.
         f.NominalData.C2 = -1;  // not 0
         // Only the second pressure is set, so ND_MinPressure2 appears while ND_MinPressure1 stays
         // away. The next row shows that a negative pressure is not written either.
         f.NominalData.dpst2 = 10;
         f.NominalData.IA_Fact = 4;
         f.NominalData.EffClass = "IE3";
       },
       {"ND_Frequency2", "ND_MinT2", "ND_VoltAtI2", "ND_Capacitor2", "ND_MinPressure2",
        "ND_StartUpCurr", "ND_EFFCLASS"},
       {"ND_MinPressure1", "ND_DeltaCurr"}},
      {"negative minimum pressure",
       [](TCheckedFan& f, TSearchBlockContext&) { f.NominalData.dpst1 = -5; },
       {},
       {"ND_MinPressure1"}},
      {"motor without prices",
       [](TCheckedFan& f, TSearchBlockContext&) { f.MotData.Baugroesse = "90S"; },
       {"MotSize", "MotEffClass"},
       {"MotHKPrice", "MotVKPrice", "MotmaxDiscount", "MotCanDiscount"}},
  };
  for (const TConditionCase& c : cases) {
    // Names the row in a failure message, since the loop runs the same checks for them all.
    SCOPED_TRACE(c.name);
    TCheckedFan fan;
    // A fresh fan and context for each row, so that one row's settings do not reach the next.
    fan.Assign(fan_);
    // 0 is a value to be written: the plain row expects ND_MinT1. The default differs, as the full
    // list above, which leaves minT1 alone, has no such key.
    fan.NominalData.minT1 = 0;
    TSearchBlockContext context = context_;
    c.set(fan, context);
    const std::vector<std::string> lines = BlockLines(1, fan, context);
    for (const std::string& key : c.present) EXPECT_TRUE(HasKey(lines, key)) << key;
    for (const std::string& key : c.absent) EXPECT_FALSE(HasKey(lines, key)) << key;
  }
}

// Pins down where the block stops. Without a motor size the last key is ND_Density; with a size
// but no HK_Preis it is MotEffClass, because the four price keys are left out.
TEST_F(BBSearchBlock, BlockEndsWithNominalDataWithoutMotorAndWithEffClassWithoutPrices) {
  EXPECT_EQ(KeyOf(Text().back()), "ND_Density");
  fan_.MotData.Baugroesse = "90S";
  EXPECT_EQ(KeyOf(Text().back()), "MotEffClass");
}

TEST_F(BBSearchBlock, MotorPricesAndSpeedRounding) {
  GiveMotor();
  // Rounded to four digits for MotHKPrice, which gives 1235. The discounted price starts from the
  // unrounded figure: 1234.56 less 30 % is 864.192 and so 864.2, while 1235 would lead to 864.5.
  fan_.MotData.HK_Preis = 1234.56;
  fan_.MotData.max_Rabatt = 30;
  fan_.MotData.Rabattfaehig = true;
  context_.Discount = 50;  // capped at the motor's 30 %
  std::vector<std::string> lines = Text();
  // Halves go to the even neighbour: 2950.5 becomes 2950, and 2951.5 below becomes 2952. Rounding
  // halves up would give 2951 here.
  EXPECT_EQ(ValueOf(lines, "MotmaxN"), "2950");
  EXPECT_EQ(ValueOf(lines, "MotHKPrice"), "1235");
  EXPECT_EQ(ValueOf(lines, "MotVKPrice"), "864.2");  // 864.19 to four digits
  EXPECT_EQ(ValueOf(lines, "MotCanDiscount"), "-1");
  fan_.MotData.maxN = 2951.5;
  EXPECT_EQ(ValueOf(Text(), "MotmaxN"), "2952");
  // The XML form rounds the speed the same way as the text.
  EXPECT_EQ(XML().child("MotorData").child("maxN").text().as_string(), std::string("2952"));
}

// Covers the forms a number can take: an exponent below 10^-4, plain decimals from there on, and
// four significant digits for the ERP values.
TEST_F(BBSearchBlock, NumberFormsOfTheBlock) {
  fan_.OPDaten->dp_dyn = 0.00005;
  fan_.OPDaten->dp_add = 0.000015;
  // Just above 10^-4, so it is written out, unlike the two values before it.
  fan_.OPDaten->dp_Install = 0.00015;
  fan_.NominalData.ERP.AirFlow = 12345.6;  // number4: whole from four integer digits on
  fan_.NominalData.ERP.PressureStat = 0.123456;
  fan_.ExFan = true;
  const std::vector<std::string> lines = Text();
  EXPECT_EQ(ValueOf(lines, "OPdp_dyn"), "5E-5");
  EXPECT_EQ(ValueOf(lines, "OPdp_Additional"), "1.5E-5");
  EXPECT_EQ(ValueOf(lines, "OPdp_Install"), "0.00015");
  EXPECT_EQ(ValueOf(lines, "ND_ERP_Airflow"), "12346");
  EXPECT_EQ(ValueOf(lines, "ND_ERP_PresInc"), "0.1235");
  EXPECT_EQ(ValueOf(lines, "ExFan"), "-1");
  // Takes over from the fixture's English settings until the test ends. Both forms then write
  // 312,5, so the XML follows the decimal mark too.
  ScopedFormatSettings comma(GermanFormatSettings());
  EXPECT_EQ(ValueOf(Text(), "OPdp"), "312,5");
  EXPECT_EQ(XML().child("OperatingPoint").child("dp").text().as_string(), std::string("312,5"));
}

// The tree holds much the same values as the text but not the same names and order; the checks
// below concentrate on the places where the two differ.
TEST_F(BBSearchBlock, XMLTreeOrder) {
  context_.GetSingle = true;
  context_.WithArchived = true;
  // Without a motor size there would be no MotorData to end the list of children.
  GiveMotor();
  const pugi::xml_node result = XML();
  EXPECT_STREQ(result.name(), "Result3");
  EXPECT_STREQ(result.attribute("Kind").as_string(), "Result3");
  const std::vector<std::string> children = ChildNames(result);
  // Gives the position of a child, or the number of children if the name is missing.
  const auto at = [&](const char* name) {
    return std::find(children.begin(), children.end(), name) - children.begin();
  };
  // OpenCount is not set here and KFactor is still expected, whereas the text writes it only for
  // an open count.
  EXPECT_EQ(at("KFactor"), at("ExFan") + 1);  // in both searches
  EXPECT_EQ(at("Archived"), at("GroupPrice") + 1);
  // A distance of 0 to the end means that find met no LwA_Main: the text has this key, the tree
  // does not.
  EXPECT_EQ(children.end() - std::find(children.begin(), children.end(), "LwA_Main"), 0);
  EXPECT_EQ(std::vector<std::string>(children.end() - 4, children.end()),
            (std::vector<std::string>{"MechLength", "OperatingPoint", "NominalData", "MotorData"}));
  const pugi::xml_node op = result.child("OperatingPoint");
  EXPECT_STREQ(op.attribute("Kind").as_string(), "OperatingPoint");
  // The single data are nested inside the operating point, after Param, where the text lists them
  // with the prefix SD_.
  EXPECT_STREQ(op.last_child().name(), "SingleData");
  EXPECT_STREQ(op.last_child().previous_sibling().name(), "Param");
  // A missing child is a null node, which tests as false. The text does write OPLWA_IN.
  EXPECT_FALSE(op.child("LWA_IN"));
  const std::vector<std::string> single = ChildNames(op.child("SingleData"));
  for (const char* absent : {"dp_Install", "dp_Additional", "Param", "LWA_IN"})
    EXPECT_EQ(std::count(single.begin(), single.end(), absent), 0) << absent;
  const pugi::xml_node nd = result.child("NominalData");
  EXPECT_STREQ(nd.last_child().name(), "ERPData");
  EXPECT_STREQ(nd.last_child().previous_sibling().name(), "Density");
  EXPECT_STREQ(nd.last_child().attribute("Kind").as_string(), "ERPData");
  // As many elements as the text has ND_ERP_ keys.
  EXPECT_EQ(ChildNames(nd.child("ERPData")).size(), 12u);
  EXPECT_STREQ(result.child("MotorData").first_child().name(), "Size");
  // Flags use the same figures as in the text, so a false one is 0 and not "false".
  EXPECT_STREQ(result.child("ExFan").text().as_string(), "0");
}

}  // namespace
}  // namespace zephra::test
