// GetCatalog and GetERP_States end to end on the sample catalogue: the library's
// layouts of the series, fan-type and ErP-state lists in both forms.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <pugixml.hpp>

#include "base/text/text_encoding.h"
#include "blackbox/bb_library_fixture.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::test {
namespace {

// Asks an initialised library for its lists once as text and once as XML, and checks that both
// answers carry the same data. The two helpers write the request to the same In.txt and differ in
// the name of the response file, which decides the form of the answer. Each sets that name before
// its command, because the tests switch between the forms on one library. The expected ErP states
// are read from the sample catalogue by SQL, not through the library.
class BBCatalogLists : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(bb_.InitBB(), 1); }
  std::string Text(const char* command, const std::string& request) {
    bb_.WriteFile("In.txt", request);
    bb_.Call("SetOutFile", bb_.PathOf("out.txt").c_str());
    bb_.Call(command);
    return bb_.ReadText("out.txt");
  }
  // The returned node points into doc_, so it must not be used after the next call, which loads
  // doc_ anew. A failed load is recorded but does not end the test, since ASSERT_TRUE cannot stand
  // in a function that returns a value.
  pugi::xml_node XML(const char* command, const std::string& request) {
    bb_.WriteFile("In.txt", request);
    bb_.Call("SetOutFile", bb_.PathOf("out.xml").c_str());
    bb_.Call(command);
    EXPECT_TRUE(doc_.load_file(bb_.PathOf("out.xml").c_str()));
    return doc_.child("ZephraBB");
  }

  TLoadedLibrary bb_;
  pugi::xml_document doc_;
};

// "state=name" lines of table ERP_States in state order.
std::string ErPStateLines() {
  sqlite3* db = nullptr;
  // If the open or the query fails, st stays null, sqlite3_step gives no row and the result is
  // empty, which the test's ASSERT_FALSE catches.
  sqlite3_open_v2(SampleCatalogueFile("ZephraDB.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT ERPState, ERP_String FROM ERP_States ORDER BY ERPState", -1, &st,
                     nullptr);
  std::string lines;
  while (sqlite3_step(st) == SQLITE_ROW)
    lines += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "=" +
             reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "\r\n";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return lines;
}

TEST_F(BBCatalogLists, ErPStatesAsLinesWithoutSectionAndAsCountedXML) {
  const std::string expected = ErPStateLines();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Text("GetERP_States", ""), expected);
  // ReadFile gives the raw bytes, which start with the UTF-16 little-endian byte order mark.
  EXPECT_EQ(bb_.ReadFile("out.txt").substr(0, 2), "\xFF\xFE");
  const pugi::xml_node states = XML("GetERP_States", "").child("States");
  EXPECT_STREQ(states.attribute("Kind").value(), "States");
  const pugi::xml_node first = states.child("State1");
  EXPECT_STREQ(first.attribute("Kind").value(), "State1");
  EXPECT_EQ(std::string(first.child_value("State")) + "=" + first.child_value("Name"),
            expected.substr(0, expected.find("\r\n")));
  // Each state's line ends in one line feed, so counting line feeds counts the states.
  EXPECT_EQ(std::to_string(std::count(expected.begin(), expected.end(), '\n')),
            states.child_value("Count"));
}

TEST_F(BBCatalogLists, SeriesAndFanTypesAgreeInBothForms) {
  const std::string series = Text("GetCatalog", "[SearchFilter]\r\n");
  ASSERT_EQ(series.rfind("[Results]\r\nCount=", 0), 0u) << series;
  // The prefix checked above is 17 characters long (9 for the section, 2 for the line end, 6 for
  // the key), so the count runs from there to the next line end.
  const std::string count = series.substr(17, series.find("\r\n", 17) - 17);
  EXPECT_NE(count, "0");
  const pugi::xml_node results = XML("GetCatalog", "[SearchFilter]\r\n").child("Results");
  EXPECT_EQ(count, results.child_value("Count"));
  // The text form numbers the keys and the XML form the elements: Series1 and MainCategory1, on
  // adjacent lines, must hold the values of Result1.
  EXPECT_NE(
      series.find(std::string("Series1=") + results.child("Result1").child_value("Series") +
                  "\r\nMainCategory1=" + results.child("Result1").child_value("MainCategory")),
      std::string::npos);

  // The result type compares without case.
  const std::string fans = Text("GetCatalog", "[SearchFilter]\r\nResultType=fans\r\n");
  ASSERT_EQ(fans.rfind("[Results]\r\nCount=", 0), 0u);
  EXPECT_NE(fans.find("[Fan1]\r\nFanType="), std::string::npos);
  const pugi::xml_node fan =
      XML("GetCatalog", "[SearchFilter]\r\nResultType=FANS\r\n").child("Results").child("Fan1");
  EXPECT_NE(fans.find(std::string("[Fan1]\r\nFanType=") + fan.child_value("FanType") +
                      "\r\nTypeName=" + fan.child_value("TypeName") + "\r\n"),
            std::string::npos);
  // The flag is written as 0 or -1, not as 1 or a word.
  EXPECT_TRUE(std::string(fan.child_value("ExFan")) == "0" ||
              std::string(fan.child_value("ExFan")) == "-1");
}

TEST_F(BBCatalogLists, OtherResultTypesGiveEmptyResponses) {
  Text("GetCatalog", "[SearchFilter]\r\nResultType=Types\r\n");
  // The text response is still written, but holds the byte order mark alone; the XML one keeps its
  // root with File-Version as the only child.
  EXPECT_EQ(bb_.ReadFile("out.txt"), "\xFF\xFE");
  const pugi::xml_node root = XML("GetCatalog", "[SearchFilter]\r\nResultType=Types\r\n");
  EXPECT_STREQ(root.first_child().name(), "File-Version");
  EXPECT_FALSE(root.first_child().next_sibling());
}

}  // namespace
}  // namespace zephra::test
