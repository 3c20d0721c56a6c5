// Project files of the releases 2.1 to 3.0: hand-written documents converted step by step,
// positions rebuilt from the sample catalogue, and the whole file loaded.

#include "project/model/project_converter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include "base/text/xml_nodes.h"
#include "engine/zephra_records_xml.h"
#include "project/model/project_file.h"
#include "project/model/project_rebuild.h"
#include "tests/project/model/project_file_fixture.h"
#include "tests/support/sample_project_fixture.h"

namespace zephra {
namespace {

using pugi::xml_node;

// A text that fails to parse is recorded as a test failure but does not stop the test, so the
// caller goes on with whatever pugixml kept of it.
pugi::xml_document Parse(const std::string& Text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(Text.c_str()));
  return doc;
}

// Builds the frame the converter tests share. Data lands inside ProjectData, behind the client
// data, while Body lands beside ProjectData directly under the root. Groups and flat item lists of
// the older layouts therefore belong in Body, and a 3.0 item list belongs in Data.
std::string Doc(const std::string& Version, const std::string& Body, const std::string& Data = "") {
  return "<Zephra10><File-Version>100</File-Version><ProjectSettings><Density>1.2</Density>"
         "<UnitSystem>0</UnitSystem><Language>1031</Language></ProjectSettings><ProjectData>"
         "<Version>" +
         Version +
         "</Version><ProjectNo>N1</ProjectNo><ProjectName>Altbau</ProjectName>"
         "<ClientData><Company>Kunde</Company></ClientData>" +
         Data + "</ProjectData>" + Body + "</Zephra10>";
}

// The returned node is a handle into D and is valid only as long as that document lives and keeps
// the element.
xml_node Root(pugi::xml_document& D) { return XMLFindChildDoc(D, "Zephra10"); }

struct TVersionCase {
  const char* Name;
  std::string Version;
  // The test reads this as a yes or no: above 0 the sub bar must have been shown once, at 0 it
  // must not have been shown. In the converted rows it is one more than Texts.
  int SubSteps;  // the sub bar's maximum
  // One text for each version the file passes through, its own included: 2.6 shows "2.6" and
  // "3.0", so 2. A refused version still shows one text, its own.
  int Texts;     // "Konvertiere: " texts shown
  bool Converted;
  // The version the file had before the first step, expected under the root after the last one.
  // Rows that are not converted leave it empty because the test returns before comparing it.
  std::string LoadFrom;
};

class ConverterVersions : public ::testing::TestWithParam<TVersionCase> {};

// Runs the full chain on a document without positions, so a row depends on nothing but its version
// text. It checks the progress display first, since that is expected for refused versions too, and
// the converted document afterwards.
TEST_P(ConverterVersions, StepsUpToTheCurrentVersion) {
  const TVersionCase& c = GetParam();
  pugi::xml_document d = Parse(Doc(c.Version, ""));
  SilentProgress progress;
  EXPECT_EQ(ConvertProjectFile(d, {&progress, nullptr}), c.Converted);
  EXPECT_EQ(progress.SubMaximum(), 0) << "the sub bar is hidden again";
  EXPECT_EQ(progress.SubShown(), c.SubSteps > 0 ? 1 : 0);
  // This has to be an ASSERT: the next line reads element 0, and each row expects at least one
  // text.
  ASSERT_EQ(static_cast<int>(progress.SubInfos().size()), c.Texts);
  EXPECT_EQ(progress.SubInfos()[0], "Konvertiere: " + c.Version);
  if (!c.Converted) return;
  EXPECT_EQ(ReadDocVersion(d, "ProjectData"), "3.1");
  EXPECT_EQ(XMLChildAsStr(Root(d), "LoadFrom", ""), c.LoadFrom);
  // A value no step has reason to touch must come through the whole chain unchanged.
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(Root(d), "ProjectData"), "ProjectName", ""), "Altbau");
}

INSTANTIATE_TEST_SUITE_P(Project, ConverterVersions,
                         ::testing::Values(TVersionCase{"V21", "2.1", 8, 7, true, "2.1"},
                                           TVersionCase{"V22", "2.2", 7, 6, true, "2.2"},
                                           TVersionCase{"V23", "2.3", 6, 5, true, "2.3"},
                                           TVersionCase{"V24", "2.4", 5, 4, true, "2.4"},
                                           TVersionCase{"V25", "2.5", 4, 3, true, "2.5"},
                                           TVersionCase{"V26", "2.6", 3, 2, true, "2.6"},
                                           TVersionCase{"V30", "3.0", 2, 1, true, "3.0"},
                                           TVersionCase{"Empty", "", 0, 1, false, ""},
                                           TVersionCase{"V99", "9.9", 0, 1, false, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// One position as version 2.2 stores it, with its group number inside the position instead of a
// group element around it. The number is repeated in ArtNo and Position ("A2" and "G2" for group
// 2), so a test can tell after the regrouping where each position went. MotHst 250 and Percent 80
// are fixed inputs whose converted values are checked below.
std::string FlatPosition(int Group, const std::string& Extra = "") {
  return "<Item><GroupID>" + std::to_string(Group) + "</GroupID><ItemType>0</ItemType><ArtNo>A" +
         std::to_string(Group) + "</ArtNo><Position>G" + std::to_string(Group) +
         "</Position><SearchFilter><FanName>PLGN "
         "400</FanName></SearchFilter><FGData><HCount>2</HCount>"
         "<VCount>3</VCount><useTopRail>1</useTopRail><useBottomRail>1</useBottomRail></FGData>"
         "<ArtNoItem><MotHst>250</MotHst></ArtNoItem><OPData><sVol>100</sVol><Percent>80</Percent>"
         "</OPData>" +
         Extra + "</Item>";
}

TEST(Converter, FlatPositionsAreGroupedByTheirGroupNumbers) {
  // 1, 2, 1, 2 with reference group 2, then 0 (counts as group 1).
  pugi::xml_document d = Parse(Doc("2.2",
                                   "<Items>" + FlatPosition(1) + FlatPosition(2) + FlatPosition(1) +
                                       FlatPosition(2) + FlatPosition(0) + "</Items>",
                                   "<BasicID>2</BasicID>"));
  // A single step, from 2.2 to 2.3, so that the grouped layout in between can be looked at. The
  // same document is converted to the end further down.
  ASSERT_TRUE(ConvertProjectStep(d, {}));
  EXPECT_EQ(ReadDocVersion(d, "ProjectData"), "2.3");
  // Group number n becomes GroupItem(n-1): positions of group 1 are expected in GroupItem0, those
  // of group 2 in GroupItem1.
  const xml_node groups = XMLFindChild(Root(d), "GroupItems");
  const xml_node g0 = XMLFindChild(groups, "GroupItem0");
  const xml_node g1 = XMLFindChild(groups, "GroupItem1");
  // The default passed is the opposite of the expected value, so a missing Reference element fails
  // in both groups. BasicID 2 names the second group, which is why GroupItem1 is the reference.
  EXPECT_FALSE(XMLChildAsBool(g0, "Reference", true));
  EXPECT_TRUE(XMLChildAsBool(g1, "Reference", false));
  // Positions keep their file order within a group. Of the input 1, 2, 1, 2, 0 the first, third
  // and fifth go to GroupItem0, and the fifth still carries its text "G0" although it counts as
  // group 1.
  const char* g0Names[] = {"G1", "G1", "G0"};
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(
        XMLChildAsStr(XMLFindChild(XMLFindChild(g0, "Items"), "ProjectItem" + std::to_string(k)),
                      "Position", ""),
        g0Names[k]);
  // The second and fourth positions of the input, numbered again from 0 inside their own group.
  for (int k = 0; k < 2; ++k)
    EXPECT_EQ(
        XMLChildAsStr(XMLFindChild(XMLFindChild(g1, "Items"), "ProjectItem" + std::to_string(k)),
                      "Position", ""),
        "G2");
  const xml_node first = XMLFindChild(XMLFindChild(g0, "Items"), "ProjectItem0");
  // The input is 250, above the limit, and becomes 0. With -1 as the default, a step that removed
  // the element instead of resetting it would fail here.
  EXPECT_EQ(XMLChildAsInt(XMLFindChild(first, "ArtNoItem"), "MotHst", -1), 0)
      << "ids above 200 dropped";
  // The 80 was stored as Percent in 2.2 and is found as sPercent after the step.
  EXPECT_EQ(XMLChildAsFloat(XMLFindChild(first, "OPData"), "sPercent", 0), 80);
  // The whole way: five positions, group by group.
  ASSERT_TRUE(ConvertProjectFile(d, {}));
  // By the last version the groups are dissolved again and the positions stand in one list under
  // ProjectData: three from the first group and two from the second.
  const xml_node items = XMLFindChild(XMLFindChild(Root(d), "ProjectData"), "Items");
  EXPECT_EQ(XMLListCount(items), 5);
}

TEST(Converter, GroupsAfterAGapAreKept) {
  // 2.2 groups 1 and 3 become GroupItem0 and GroupItem2; both reach the project and the
  // life-cycle data.
  const std::string text = Doc("2.2", "<Items>" + FlatPosition(1) + FlatPosition(3) + "</Items>");
  // The text is parsed twice because both conversions work in place: one document goes through the
  // project conversion, the other through the life-cycle conversion.
  pugi::xml_document d = Parse(text);
  ASSERT_TRUE(ConvertProjectFile(d, {}));
  const xml_node items = XMLFindChild(XMLFindChild(Root(d), "ProjectData"), "Items");
  ASSERT_EQ(XMLListCount(items), 2);
  // Items are numbered from 1 without a gap, so the position of group 3 becomes Item2 even though
  // GroupItem1 does not exist.
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(items, "Item2"), "Position", ""), "G3");
  pugi::xml_document l = Parse(text);
  ASSERT_EQ(ConvertProjectLCCData(l, {}), 0);
  EXPECT_EQ(XMLListCount(XMLFindChild(XMLFindChild(Root(l), "LCCData"), "GroupItems")), 2);
}

TEST(Converter, ThreeOneMarksOnlyEcFanGrids) {
  // Writes an item that holds nothing but its two category numbers; item(2, 9, 2) gives an Item2
  // with MainCat 9 and SubCat 2.
  auto item = [](int n, int main, int sub) {
    return "<Item" + std::to_string(n) + "><FFWData><MainCat>" + std::to_string(main) +
           "</MainCat><SubCat>" + std::to_string(sub) + "</SubCat></FFWData></Item" +
           std::to_string(n) + ">";
  };
  // Only the pair 9 and 1 may be marked. Item2 differs from it in the subcategory and Item3 in the
  // main category, so a check of just one of the two numbers would be noticed. Item4 lies beyond
  // the Count of 3 and has no FFWData; the conversion must still succeed with it.
  pugi::xml_document d = Parse(Doc("3.0", "",
                                   "<Items><Count>3</Count>" + item(1, 9, 1) + item(2, 9, 2) +
                                       item(3, 2, 1) + "<Item4/></Items>"));
  ASSERT_TRUE(ConvertProjectFile(d, {}));
  const xml_node items = XMLFindChild(XMLFindChild(Root(d), "ProjectData"), "Items");
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(items, "Item1"), "NotiText", ""), "Retrofit_Recalc");
  EXPECT_EQ(XMLChildAsInt(XMLFindChild(items, "Item1"), "NotiType", 0), 1);
  // Unmarked items receive both elements as well. NotiText is tested as a node, so an empty
  // element passes and a missing one fails; the default -1 does the same for NotiType.
  for (const char* other : {"Item2", "Item3"}) {
    EXPECT_TRUE(XMLFindChild(XMLFindChild(items, other), "NotiText")) << other;
    EXPECT_EQ(XMLChildAsInt(XMLFindChild(items, other), "NotiType", -1), 0) << other;
  }
}

TEST(Converter, AFileReadAs23HasItsGridCountsExchanged) {
  const std::string position =
      "<ProjectItem0><ItemType>0</ItemType><FFW_FGData><HCount>2</HCount><VCount>5</VCount>"
      "<FreeWidth>800</FreeWidth></FFW_FGData></ProjectItem0>";
  // The grid starts in FFW_FGData of a grouped position and ends up in FFWData/FGData of Item1 in
  // the project's own list, so the exchange is checked together with the move.
  pugi::xml_document d = Parse(Doc(
      "2.3", "<GroupItems><GroupItem0><Items>" + position + "</Items></GroupItem0></GroupItems>"));
  ASSERT_TRUE(ConvertProjectFile(d, {}));
  const xml_node grid = XMLFindChild(
      XMLFindChild(
          XMLFindChild(XMLFindChild(XMLFindChild(Root(d), "ProjectData"), "Items"), "Item1"),
          "FFWData"),
      "FGData");
  // The input has HCount 2 and VCount 5, two different numbers so that the exchange can be seen.
  EXPECT_EQ(XMLChildAsInt(grid, "HCount", 0), 5);
  EXPECT_EQ(XMLChildAsInt(grid, "VCount", 0), 2);
  // The old FreeWidth of 800 is found under this name after the conversion.
  EXPECT_EQ(XMLChildAsFloat(grid, "FreeWOriginal", 0), 800);
}

TEST(Converter, LifeCycleAnswersByVersion) {
  // The answers fall into three groups: 0 for a converted document, 2 for 2.1 and 3.0, and 1 for
  // 3.1 and an empty version. std::pair turns the literals into const char*, which gives all
  // entries one type, as the list needs.
  for (const auto& [version, answer] :
       {std::pair{"2.1", 2}, std::pair{"3.0", 2}, std::pair{"3.1", 1}, std::pair{"", 1},
        std::pair{"2.2", 0}, std::pair{"2.6", 0}}) {
    pugi::xml_document d = Parse(Doc(version, "<GroupItems/>"));
    // The conversion changes the document it is given, so its text is saved beforehand to compare
    // with.
    const std::string before = [&] {
      std::ostringstream s;
      d.save(s);
      return s.str();
    }();
    EXPECT_EQ(ConvertProjectLCCData(d, {}), answer) << version;
    // With answer 0 the document has gained life-cycle data of version 1.0. With any other answer
    // it must be identical to the saved text, so a caller still holds the original after a
    // refusal.
    if (answer == 0) {
      EXPECT_EQ(ReadDocVersion(d, "LCCData"), "1.0") << version;
    } else {
      std::ostringstream s;
      d.save(s);
      EXPECT_EQ(s.str(), before) << version << ": unchanged";
    }
  }
  // The check of a separate life-cycle file uses the same sense of 0 for accepted: version 1.0
  // passes, while 0.9 gives 1.
  pugi::xml_document lcc = Parse("<Zephra10><LCCData><Version>1.0</Version></LCCData></Zephra10>");
  EXPECT_EQ(CheckLCCFileVersion(lcc, {}), 0);
  pugi::xml_document old = Parse("<Zephra10><LCCData><Version>0.9</Version></LCCData></Zephra10>");
  EXPECT_EQ(CheckLCCFileVersion(old, {}), 1);
}

// ---- Rebuilding from the sample catalogue ----------------------------------------------

std::string OldPosition(const std::string& Fields, const std::string& Ffw, const std::string& Art,
                        const std::string& Extra = "") {
  // Fields go directly under ProjectItem, Ffw and Art into their own elements, and Extra behind
  // the operating data. Two tests search this text literally: one replaces the sVol and sdp pair,
  // the other renames the plain ProjectItem tags. A change of spelling here has to be carried over
  // to them.
  return "<ProjectItem><Selected>1</Selected>" + Fields + "<FFW>" + Ffw +
         "</FFW><FFW_MainFilter><Frequency>50Hz</Frequency><MotorType>IEC</MotorType></"
         "FFW_MainFilter>"
         "<ArtNoItem>" +
         Art +
         "</ArtNoItem><OPData><sVol>3000</sVol><sdp>300</sdp><Vol>3000</Vol>"
         "<Percent>100</Percent><HoursPerDay>8.5</HoursPerDay><DaysPerYear>250</DaysPerYear></"
         "OPData>" +
         Extra + "</ProjectItem>";
}

// Rebuilds positions against a private copy of the catalogue. SetUp changes a row of the database,
// so each test works in its own temporary folder and the shared sample file stays as it is.
class Rebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RequireSampleCatalogue();
    std::filesystem::copy_file(test::SampleCatalogueFile("ZephraDB.db"),
                               folder_.Dir() + "ZephraDB.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_.Dir() + "ZephraDB.db").c_str(), &db), SQLITE_OK);
    // A variant 1000 mm long for the inch geometry.
    sqlite3_exec(db, "UPDATE Varianten SET Laenge=1000 WHERE Artikel_Nr='1000113'", nullptr,
                 nullptr, nullptr);
    // The change is written and the connection closed before TSamplePositions is created on the
    // folder, so the positions are built with the changed length.
    sqlite3_close(db);
    samples_ = std::make_unique<TSamplePositions>(folder_.Dir());
    // A plain pointer into samples_, which therefore has to stay alive as long as env_ is used.
    env_.Com = &samples_->Com();
  }
  // Rebuilds one old position as the step to 3.0 does.
  pugi::xml_node Build(const std::string& Old) {
    // The source is kept in a member and the target document is emptied first. The returned node
    // points into item_, so a further call to Build makes nodes from an earlier call invalid;
    // tests that build twice assign the new node before reading on.
    old_ = Parse(Old);
    item_.reset();
    xml_node item = XMLAddChildKind(item_.append_child("Items"), "Item1");
    RebuildPosition(item, old_.first_child(), env_, false);
    return item;
  }

  // Declared first and so destroyed last: the folder outlives samples_, which was created on the
  // files in it.
  test::TempFolder folder_;
  std::unique_ptr<TSamplePositions> samples_;
  TRebuildEnv env_;
  pugi::xml_document old_, item_;
};

// The fan and motor halves of one old position. Both name article 1000013, so they are meant to be
// passed together to OldPosition.
const std::string kPlgnFfw =
    "<vTyp>PLGN 400</vTyp><Frequency>50Hz</Frequency><MotorID>1</MotorID><FanCount>2</FanCount>"
    "<ArtNo>1000013</ArtNo>";
const std::string kPlgnArt =
    "<ArtNo>1000013</ArtNo><MotBG>112M</MotBG><MotPol>2</MotPol><MotBF>B3</MotBF><MotPow>4</"
    "MotPow>";

TEST_F(Rebuild, AFanComesBackWithItsVariantMotorAccessoriesAndMergedBillOfMaterials) {
  // Two entries carry the article X-99. They must merge into one item that takes the count of the
  // later entry, 4 and not the sum 5, and keeps the name and the price 12.5 of the earlier one,
  // because the later entry has neither.
  const std::string bom =
      "<BOMList><BOM1><ArtNo>2000026</ArtNo><Count>3</Count><Alternative>1</Alternative></BOM1>"
      "<BOM2><ArtNo>X-99</ArtNo><ArtName>Eigenteil</ArtName><Count>1</Count><PriceWOD>12.5</"
      "PriceWOD></BOM2>"
      "<BOM3><ArtNo>X-99</ArtNo><Count>4</Count></BOM3></BOMList>";
  xml_node item = Build(OldPosition(
      "<ItemType>0</ItemType><CustomizePos>0</CustomizePos><Position>2 x PLGN 400 112M</Position>"
      "<FanCount>2</FanCount><Count>2</Count><Altervative>1</Altervative>",
      kPlgnFfw, kPlgnArt, bom));
  EXPECT_EQ(XMLChildAsInt(item, "Type", -1), 0);
  // The position text was "2 x PLGN 400 112M" with two fans and without the customized flag. It
  // counts as a generated text: the prefix is cut off, the rest becomes Typename and Position
  // stays empty.
  EXPECT_EQ(XMLChildAsStr(item, "Position", "?"), "");
  EXPECT_EQ(XMLChildAsStr(item, "Typename", ""), "PLGN 400 112M");
  const xml_node art = XMLFindChild(item, "ArtNoItem");
  EXPECT_EQ(XMLChildAsStr(art, "ArticleNo", ""), "1000013");
  EXPECT_EQ(XMLChildAsStr(art, "vTypAnzeige", ""), "PLGN 400");
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(art, "MotorDaten"), "Size", ""), "112M");
  // PNom and Price are only required to be above 0, so the figures in the sample catalogue can
  // change without breaking the test.
  EXPECT_GT(XMLChildAsFloat(XMLFindChild(art, "MotorDaten"), "PNom", 0), 0);
  EXPECT_GT(XMLChildAsFloat(art, "Price", 0), 0);
  const xml_node acc = XMLFindChild(XMLFindChild(art, "Accessories"), "Items");
  const int n = XMLListCount(acc);
  // At least two accessories are needed, one for each article of the bill of materials; more may
  // come with the variant itself.
  ASSERT_GT(n, 1);
  int custom = 0;
  for (xml_node a : XMLNumberedChildren(acc, "Item", 1, n)) {
    if (XMLChildAsStr(a, "ArtNo", "") == "2000026") {
      EXPECT_EQ(XMLChildAsInt(a, "Count", 0), 3);
      EXPECT_TRUE(XMLChildAsBool(a, "Alternative", false));
    }
    if (XMLChildAsStr(a, "ArtNo", "") == "X-99") {
      ++custom;
      EXPECT_EQ(XMLChildAsInt(a, "ArtType", 0), 7);
      EXPECT_EQ(XMLChildAsInt(a, "Count", 0), 4);
      EXPECT_EQ(XMLChildAsFloat(a, "Price", 0), 12.5);
      EXPECT_EQ(XMLChildAsStr(a, "Title", ""), "Eigenteil");
    }
  }
  EXPECT_EQ(custom, 1) << "two entries of one article give one item";
  const xml_node fan = XMLFindChild(item, "FanItem");
  // The flag comes from the element spelled Altervative in the old position; the converter has to
  // look for exactly that spelling.
  EXPECT_TRUE(XMLChildAsBool(fan, "Alternative", false));
  EXPECT_EQ(XMLChildAsInt(fan, "Count", 0), 2);
  const xml_node ffw = XMLFindChild(item, "FFWData");
  // Neither number is in the old text, so both are set during the rebuild.
  EXPECT_EQ(XMLChildAsInt(ffw, "MainCat", 0), 2);
  EXPECT_EQ(XMLChildAsInt(ffw, "SubCat", 0), 2);
}

// The old layout does not say whether a position holds its point: one whose point has a
// target (a flow or a pressure, 0 Pa as well) holds it, one without a target holds none.
TEST_F(Rebuild, APositionHoldsItsOldPointWhenThePointHasATarget) {
  // Each Point replaces the sVol and sdp of the standard position. Vol and Percent stay the same
  // in all four cases, so they cannot be what decides. Zeros for both and missing elements count
  // alike as no target.
  const struct {
    const char* Point;
    bool Held;
  } cases[] = {{"<sVol>6000</sVol><sdp>0</sdp>", true},
               {"<sVol>0</sVol><sdp>450</sdp>", true},
               {"<sVol>0</sVol><sdp>0</sdp>", false},
               {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Point);
    std::string old = OldPosition("<ItemType>0</ItemType><FanCount>2</FanCount><Count>2</Count>",
                                  kPlgnFfw, kPlgnArt);
    // Must match the text in OldPosition character for character; if it were not found, replace
    // would throw std::out_of_range.
    const std::string typed = "<sVol>3000</sVol><sdp>300</sdp>";
    old.replace(old.find(typed), typed.size(), c.Point);
    const xml_node item = Build(old);
    // The default is the opposite of the expected value, so a missing Arretiert element fails in
    // every case.
    EXPECT_EQ(XMLChildAsBool(item, "Arretiert", !c.Held), c.Held);
  }
}

TEST_F(Rebuild, TypeNamesAndSuccessorsAndHostileNames) {
  struct TCase {
    std::string Position;
    int FanCount;
    bool Customized;
    std::string Typename, Stored;
  };
  // The prefix "2 x " is removed only when it agrees with the fan count: with two fans "2 x PLGN
  // 400" becomes "PLGN 400", with three it stays whole. A customized text is kept as Position, and
  // Typename then comes from the type of the fan.
  for (const TCase& c : {TCase{"2 x PLGN 400", 2, false, "PLGN 400", ""},
                         TCase{"PLGN 400", 2, false, "PLGN 400", ""},
                         TCase{"2 x PLGN 400", 3, false, "2 x PLGN 400", ""},
                         TCase{"Pos. 7", 1, true, "PLGN 400", "Pos. 7"}}) {
    xml_node item = Build(
        OldPosition("<ItemType>0</ItemType><CustomizePos>" + std::string(c.Customized ? "1" : "0") +
                        "</CustomizePos><Position>" + c.Position + "</Position><FanCount>" +
                        std::to_string(c.FanCount) + "</FanCount>",
                    kPlgnFfw, kPlgnArt));
    EXPECT_EQ(XMLChildAsStr(item, "Typename", ""), c.Typename) << c.Position << " " << c.FanCount;
    EXPECT_EQ(XMLChildAsStr(item, "Position", ""), c.Stored);
  }
  // An archived type name is replaced by its successor; the category follows it.
  xml_node item = Build(OldPosition("<ItemType>0</ItemType>",
                                    "<vTyp>WAX 200-4E</vTyp><Frequency>50Hz</Frequency>",
                                    "<ArtNo>1000001</ArtNo>"));
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(item, "FFWData"), "vTyp", ""), "WAX 250-4E");
  EXPECT_EQ(XMLChildAsInt(XMLFindChild(item, "FFWData"), "MainCat", 0), 1);
  // A name made to widen a query text finds nothing and gets the defaults.
  item = Build(OldPosition("<ItemType>0</ItemType>",
                           "<vTyp>X\" OR \"1\"=\"1</vTyp><Frequency>50Hz</Frequency>",
                           "<ArtNo>1000013</ArtNo><Bezeichnung>X' OR '1'='1</Bezeichnung>"));
  const xml_node art = XMLFindChild(item, "ArtNoItem");
  // Article 1000013 is in the catalogue, as the first rebuild test shows, so the article number
  // alone is not enough to find a variant.
  EXPECT_FALSE(XMLFindChild(art, "ArticleNo"));
  EXPECT_EQ(XMLChildAsInt(XMLFindChild(item, "FFWData"), "MainCat", -1), 0);
}

TEST_F(Rebuild, AMissingVariantGetsDefaultRecords) {
  xml_node item = Build(OldPosition("<ItemType>0</ItemType><Count>1</Count>",
                                    "<vTyp>GIBTS NICHT</vTyp><Frequency>50Hz</Frequency>",
                                    "<ArtNo>NOPE-1</ArtNo>"));
  const xml_node art = XMLFindChild(item, "ArtNoItem");
  // Nothing in the catalogue fits this position, yet the rebuild must still deliver complete
  // records for the loader, filled with defaults.
  EXPECT_FALSE(XMLFindChild(art, "Position"));
  for (const char* name : {"NominalData", "NominalDataDB"}) {
    const xml_node nd = XMLFindChild(art, name);
    EXPECT_EQ(XMLChildAsFloat(nd, "minT1", 0), -1000) << name << ": not set, not 0 °C";
    EXPECT_EQ(XMLChildAsFloat(nd, "minT2", 0), -1000);
    EXPECT_EQ(XMLChildAsInt(XMLFindChild(nd, "ERP"), "Type", 0), 2);
  }
  EXPECT_EQ(XMLChildAsFloat(XMLFindChild(art, "MotorDaten"), "maxN", -1), 0);
  EXPECT_EQ(XMLListCount(XMLFindChild(XMLFindChild(art, "Accessories"), "Items")), 0);
  const xml_node fans = XMLFindChild(XMLFindChild(art, "Fans"), "Items");
  // The unknown article number is kept in the fan list, so the position can still be told apart by
  // it.
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(fans, "Item1"), "ArtNo", ""), "NOPE-1");
  EXPECT_EQ(XMLChildAsFloat(XMLFindChild(item, "FanItem"), "Price", 0), -1) << "on request";
}

TEST_F(Rebuild, InchGeometryAndFrequencyChoice) {
  xml_node item = Build(OldPosition(
      "<ItemType>0</ItemType>", "<vTyp>VELSTRA RF 250-EC</vTyp><Frequency>50Hz</Frequency>",
      "<ArtNo>1000113</ArtNo>", "<FFW_FGData><GeoSystem>1</GeoSystem></FFW_FGData>"));
  // SetUp gave this variant a length of 1000 mm and GeoSystem 1 selects inches: 1000 / 25.4 =
  // 39.37, rounded to one decimal 39.4.
  EXPECT_DOUBLE_EQ(XMLChildAsFloat(XMLFindChild(item, "ArtNoItem"), "Length", 0), 39.4);
  // The 60 Hz variant of a type that has both.
  item = Build(OldPosition("<ItemType>0</ItemType>",
                           "<vTyp>PLGN 400</vTyp><Frequency>60Hz</Frequency>",
                           "<ArtNo>1000019</ArtNo>"));
  // The same type and article are asked for twice, once with each frequency. The title appears for
  // 60 Hz and is missing for 50 Hz, so the frequency takes part in the choice of the variant.
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(item, "ArtNoItem"), "Title", ""), "PLGN 400 80-4 1HP");
  item = Build(OldPosition("<ItemType>0</ItemType>",
                           "<vTyp>PLGN 400</vTyp><Frequency>50Hz</Frequency>",
                           "<ArtNo>1000019</ArtNo>"));
  EXPECT_FALSE(XMLFindChild(XMLFindChild(item, "ArtNoItem"), "Title"))
      << "no 50 Hz variant of that article";
}

TEST_F(Rebuild, A26FileLoadsAsAProject) {
  // Two groups with a gap between them, GroupItem0 and GroupItem2, holding five positions. The one
  // with ItemType 4 is not expected in the loaded project, which leaves four.
  const std::string groups =
      "<GroupItems><GroupItem0><Reference>1</Reference><Items>" +
      OldPosition(
          "<ItemType>0</ItemType><CustomizePos>1</CustomizePos><Position>Lüfter 1</Position>"
          "<FanCount>1</FanCount><Count>1</Count><ArtNo>1000013</ArtNo><ArtName>PLGN 400</ArtName>",
          kPlgnFfw, kPlgnArt,
          "<OPList><OPData1><Vol>1500</Vol><Percent>50</Percent></OPData1></OPList>") +
      OldPosition("<ItemType>4</ItemType><Position>nur LCC</Position>", kPlgnFfw, kPlgnArt) +
      "</Items></GroupItem0><GroupItem2><Items>" +
      OldPosition(
          "<ItemType>0</ItemType><Position>Gitter</Position><FanCount>1</FanCount><Count>1</Count>",
          "<vTyp>VELSTRA RF 250-EC</vTyp><Frequency>50Hz</Frequency>", "<ArtNo>1000113</ArtNo>") +
      OldPosition(
          "<ItemType>2</ItemType><Position>Sonder</Position><Count>3</Count><ArtNo>2000026</ArtNo>",
          "", "") +
      OldPosition(
          "<ItemType>5</ItemType><Position>Schleier</Position><FanCount>1</FanCount><Count>1</"
          "Count>",
          "<vTyp>TLS 1000-EC</vTyp><Frequency>50Hz</Frequency>", "<ArtNo>1000129</ArtNo>") +
      "</Items></GroupItem2></GroupItems>";
  std::string text = Doc("2.6", groups, "<LifeTime>10</LifeTime>");
  // Rename the positions as layout B numbers them.
  for (int k = 0, pos = 0; (pos = static_cast<int>(text.find("<ProjectItem>", pos))) >= 0; ++k) {
    // The closing tag (14 characters) is replaced before the opening one (13 characters), since a
    // change at pos would shift end. The search includes the closing bracket, so a renamed tag is
    // not found again and the loop ends when find returns npos, which becomes negative as an int.
    const int end = static_cast<int>(text.find("</ProjectItem>", pos));
    // Numbering restarts in each group: k = 0 and 1 are ProjectItem0 and 1 of the first group, k =
    // 2 to 4 are ProjectItem0 to 2 of the second.
    const std::string name = "ProjectItem" + std::to_string(k < 2 ? k : k - 2);
    text.replace(end, 14, "</" + name + ">");
    text.replace(pos, 13, "<" + name + ">");
  }
  ProjectFiles files;
  const std::string file = files.MakeFile("Alt26.zppf", text);
  ScriptedPrompts prompts;
  TProject project(&samples_->Com());
  TProjectFileEnv env(project, prompts);
  SilentProgress progress;
  env.Progress = &progress;
  ASSERT_EQ(LoadProjectFile(file, env), TLoadResult::lrLoaded)
      << (prompts.Messages().empty() ? "" : prompts.Messages()[0].Text);
  // The label names the version the file was stored in, not the one it was converted to.
  EXPECT_EQ(env.VersionLabel, "V 2.6");
  ASSERT_EQ(project.Items.Count(), 4) << "the life-cycle-only fan is left out";
  const TProjectItem& fan = *project.Items.GetItem(0);
  EXPECT_EQ(fan.FItemType, piFan);
  EXPECT_EQ(fan.GetPosition(), "Lüfter 1");
  EXPECT_EQ(fan.ArtNoItem->ArtNr, "1000013");
  // The one entry of the old OPList.
  EXPECT_EQ(fan.OPList->Count(), 1);
  EXPECT_GT(fan.ArtNoItem->Accessories().Count(), 0);
  const TProjectItem& grid = *project.Items.GetItem(1);
  // The mark set by the step to 3.1 has to survive loading and arrive as a notification with its
  // type.
  EXPECT_EQ(grid.FNotification, "Retrofit_Recalc");
  EXPECT_EQ(grid.FNotification_Type, TNotiType::ntRecalcFG);
  EXPECT_EQ(project.Items.GetItem(2)->FItemType, piSAcc);
  EXPECT_EQ(project.Items.GetItem(3)->FItemType, piTLS);
  // The old type was "TLS 1000-EC"; the loaded one carries an added "-0".
  EXPECT_EQ(project.Items.GetItem(3)->ArtNoItem->TLSType, "TLS 1000-EC-0");
  EXPECT_GT(project.ListPrice, 0);
  // The two steps from 2.6 to 3.0 and from 3.0 to 3.1, as in the V26 row of the version table.
  EXPECT_EQ(progress.SubInfos(),
            (std::vector<std::string>{"Konvertiere: 2.6", "Konvertiere: 3.0"}));
}

}  // namespace
}  // namespace zephra
