/*
 * Checks the lists of series, fans and ErP states that the engine reads from a test catalogue and
 * gives out as text, XML or JSON. The three forms are compared because they differ in details such
 * as truth values, quoting and the fields they carry. A filter passed to SetSearchFilter stays in
 * the engine and shapes the fan and series lists until the next call, so it has to be set before
 * the list is asked for. Each test builds its own fixture, and no filter carries over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tests/support/search_catalogue_fixture.h"

namespace zephra {
namespace {

// A missing node or child gives an empty text in pugixml, so a wrong structure fails the
// comparison and does not crash.
std::string Child(pugi::xml_node node, const char* name) { return node.child(name).text().get(); }

TEST(CatalogueLists, WholeCatalogueWithoutFilter) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  // Series that have a type with nominal data, in category order; TREE ONLY (no nominal
  // row) and ROOF 120 (no category rows) are left out by the joins.
  EXPECT_EQ(z.SeriesList(),
            "[Results]\rCount=6\r"
            "Series1=WAX\rMainCategory1=1\rSubCategory1=1\rSerieID1=1\r"
            "Series2=WAXO\rMainCategory2=1\rSubCategory2=1\rSerieID2=2\r"
            "Series3=RBR\rMainCategory3=3\rSubCategory3=5\rSerieID3=1\r"
            "Series4=O'SERIE\rMainCategory4=5\rSubCategory4=1\rSerieID4=1\r"
            "Series5=VELSTRA RF\rMainCategory5=9\rSubCategory5=1\rSerieID5=1\r"
            "Series6=XRC\rMainCategory6=9\rSubCategory6=1\rSerieID6=2");
  const std::string fans = z.FansList();
  // The 26 characters are the header of 10, the count line of 8, the section line of 7 and the F
  // of the first key.
  EXPECT_EQ(fans.substr(0, 26), "[Results]\rCount=7\r[Fan1]\rF");
  // A line with a quote in its value is quoted as a whole and the inner quote doubled; the
  // apostrophe in O'SERIE needs no such treatment.
  EXPECT_NE(fans.find("\r\"TypeName=O\"\"B 200\"\r"), std::string::npos);  // quoted line
  EXPECT_EQ(fans.find("TREE ONLY"), std::string::npos);
}

TEST(CatalogueLists, FilteredFansInThreeForms) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  TSearchFilter filter = OpenFilter();
  filter.Serie = "WAX";
  z.SetSearchFilter(filter);
  EXPECT_EQ(z.FansList(),
            "[Results]\rCount=2\r"
            "[Fan1]\rFanType=WAX 315\rTypeName=WAX 315 3~460V\rGroup=3x460V 60Hz\r"
            "Frequency=60Hz\rSeries=WAX\rExFan=-1\rarchived=0\rMotorType=AC\rMotorID=0\r"
            "Phase=3\rMainCategory=1\rSubCategory=1\rSerieID=1\r"
            "[Fan2]\rFanType=WAX 250\rTypeName=WAX 250 1~230V\rGroup=1x230V 50Hz\r"
            "Frequency=50Hz\rSeries=WAX\rExFan=0\rarchived=0\rMotorType=AC\rMotorID=0\r"
            "Phase=1\rMainCategory=1\rSubCategory=1\rSerieID=1");

  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Response");
  z.WriteFans(root);
  pugi::xml_node first = root.child("Results").child("Fan");
  EXPECT_EQ(Child(first, "FanType"), "WAX 315");
  // XML writes true as 1, while the text and JSON forms keep the -1.
  EXPECT_EQ(Child(first, "ExFan"), "1");
  EXPECT_EQ(Child(first, "MotorID"), "0");
  EXPECT_FALSE(first.child("TypeName"));  // only the text form has the display type
  EXPECT_EQ(Child(first.next_sibling("Fan"), "Group"), "1x230V 50Hz");

  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  z.WriteFans(json);
  ASSERT_EQ(json["Results"].size(), 2u);
  EXPECT_EQ(json["Results"][0]["ExFan"], "-1");
  EXPECT_EQ(json["Results"][0]["SerieID"], "1");
  // The text form has 13 keys for a fan; JSON goes without TypeName, which leaves 12.
  EXPECT_EQ(json["Results"][0].size(), 12u);

  z.WriteSeries(root);
  // WriteSeries appends a second Results element behind the one from WriteFans, hence the step to
  // the sibling. The JSON call gets a fresh object, as both writers use the same key.
  EXPECT_EQ(Child(root.child("Results").next_sibling("Results").child("Serie"), "Series"), "WAX");
  nlohmann::ordered_json series = nlohmann::ordered_json::object();
  z.WriteSeries(series);
  EXPECT_EQ(series.dump(),
            R"({"Results":[{"Series":"WAX","MainCategory":"1","SubCategory":"1","SerieID":"1"}]})");
}

TEST(CatalogueLists, ArchivedTypeAndEmptyResults) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  TSearchFilter filter = OpenFilter();
  filter.Archiv = "1";
  z.SetSearchFilter(filter);
  EXPECT_NE(z.FansList().find("\rFanType=WAXO 400\r"), std::string::npos);
  EXPECT_NE(z.FansList().find("\rarchived=-1\r"), std::string::npos);
  pugi::xml_document doc;
  z.WriteFans(doc.append_child("R"));
  EXPECT_EQ(Child(doc.child("R").child("Results").child("Fan"), "archived"), "1");

  // Changing the local filter has no effect on the engine until it is set again.
  filter.Serie = "NONE";
  z.SetSearchFilter(filter);
  EXPECT_EQ(z.SeriesList(), "[Results]\rCount=0");
  pugi::xml_document empty;
  z.WriteSeries(empty.append_child("R"));
  // An empty result still writes its Results element, so a reader can tell no hits from no answer.
  EXPECT_TRUE(empty.child("R").child("Results"));
  EXPECT_FALSE(empty.child("R").child("Results").first_child());
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  z.WriteFans(json);
  EXPECT_EQ(json.dump(), R"({"Results":[]})");
  EXPECT_NO_THROW(z.WriteSeries(pugi::xml_node()));  // no document element: nothing
}

TEST(CatalogueLists, ErPStates) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  // The last entry ends in three quotes: two for the doubled inner one and one that closes the
  // line.
  EXPECT_EQ(z.ErPList(), "0=not affected\r2=not compliant\r\"5=ErP \"\"2015\"\"\"");
  pugi::xml_document doc;
  z.WriteERPStates(doc.append_child("R"));
  pugi::xml_node state = doc.child("R").child("ErPStates").child("State");
  EXPECT_EQ(Child(state, "StateID"), "0");
  EXPECT_EQ(Child(state, "Name"), "not affected");
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  z.WriteERPStates(json);
  // Index 2 is the place in the list, not the state number 5. The name is stored without doubled
  // quotes, since JSON does its own escaping on output.
  EXPECT_EQ(json["ErPStates"][2]["Name"], "ErP \"2015\"");
}

}  // namespace
}  // namespace zephra
