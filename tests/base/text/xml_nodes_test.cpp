/*
 * Checks how XML child elements are looked up, read as typed values with defaults, written and
 * updated in place, and how JSON pairs are written as strings. The XML tests share a fixture that
 * parses one small document before each test; some read from it, others add to it or build a
 * document of their own and compare its raw text. Number format and run mode are settings outside
 * the nodes, so a test that depends on them holds them in a scoped object declared before the
 * calls it affects.
 */
#include "base/text/xml_nodes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/run_mode.h"
#include "base/text/format_settings.h"
#include "base/text/json_nodes.h"

namespace zephra {
namespace {

// GoogleTest builds a new fixture object for each test, so nodes that one test adds under root_
// are not seen by the next.
class XmlNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp skips the test body, so no test runs on a document that did not
    // parse.
    ASSERT_TRUE(doc_.load_string(R"(<?xml version="1.0"?>
<Zephra10>
  <Name>Fan 1</Name>
  <Empty></Empty>
  <Int>12 345</Int>
  <Neg>-7</Neg>
  <Bad>abc</Bad>
  <Float>1,5</Float>
  <FloatDot>2.25</FloatDot>
  <Dup>1</Dup>
  <Dup>2</Dup>
  <B1>1</B1><B2>-1</B2><B3>2</B3><B0>0</B0>
  <Wahr>wahr</Wahr><True>True</True><T>t</T>
  <Yes>yes</Yes><M555>-555</M555>
  <!-- a comment --><Comment>x</Comment>
  <Bare/>
</Zephra10>)"));
    root_ = XMLFindChildDoc(doc_, "Zephra10");
  }

  // Raw format adds no indentation or line breaks, which lets the tests compare whole elements
  // with one exact string.
  std::string Xml(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
  }

  pugi::xml_document doc_;
  // A handle into the tree that doc_ owns; it is valid only as long as doc_ lives and is not
  // loaded again.
  pugi::xml_node root_;
};

TEST_F(XmlNodesTest, LookupOverDocumentAndElements) {
  ASSERT_TRUE(root_);
  EXPECT_TRUE(XMLChildExistsDoc(doc_, "Zephra10"));
  EXPECT_FALSE(XMLChildExistsDoc(doc_, "Name"));  // only top-level nodes
  EXPECT_TRUE(XMLChildExists(root_, "Name"));
  EXPECT_FALSE(XMLChildExists(root_, "name"));
  EXPECT_FALSE(XMLChildExists(root_, ""));
  EXPECT_FALSE(XMLChildExists(pugi::xml_node(), "Name"));
  EXPECT_FALSE(XMLFindChild(pugi::xml_node(), "Name"));
  EXPECT_FALSE(XMLFindChildDoc(pugi::xml_node(), "Zephra10"));
}

TEST_F(XmlNodesTest, TypedReadersWithDefaults) {
  ScopedFormatSettings s(GermanFormatSettings());
  EXPECT_EQ(XMLChildAsStr(root_, "Name", "d"), "Fan 1");
  EXPECT_EQ(XMLChildAsStr(root_, "Empty", "d"), "");  // empty text, not default
  EXPECT_EQ(XMLChildAsStr(root_, "Missing", "d"), "d");
  EXPECT_EQ(XMLChildAsStr(pugi::xml_node(), "Name", "d"), "d");

  // The default stands in for text that does not parse as well as for a missing child. "12 345"
  // reads as 12345 despite the blank, while "1,5" is 1.5 as a float but gives the default 99 as an
  // integer.
  const struct {
    const char* name;
    int asInt;
    double asFloat;
  } cases[] = {{"Int", 12345, 12345}, {"Neg", -7, -7},       {"Bad", 99, 9.5},
               {"Empty", 99, 9.5},    {"Bare", 99, 9.5},     {"Missing", 99, 9.5},
               {"Float", 99, 1.5},    {"FloatDot", 99, 2.25}};
  for (const auto& c : cases) {
    EXPECT_EQ(XMLChildAsInt(root_, c.name, 99), c.asInt) << c.name;
    EXPECT_DOUBLE_EQ(XMLChildAsFloat(root_, c.name, 9.5), c.asFloat) << c.name;
  }
  // The same two texts are read again with the other decimal separator: comma and point are both
  // accepted, whichever format is set.
  ScopedFormatSettings e(EnglishFormatSettings());
  EXPECT_DOUBLE_EQ(XMLChildAsFloat(root_, "Float", 0), 1.5);
  EXPECT_DOUBLE_EQ(XMLChildAsFloat(root_, "FloatDot", 0), 2.25);
}

TEST_F(XmlNodesTest, BooleanWords) {
  const struct {
    const char* name;
    bool expected;
  } cases[] = {{"B1", true},     {"B2", true},    {"B3", true},   {"B0", false},
               {"Wahr", true},   {"True", true},  {"T", true},    {"Yes", false},
               {"Empty", false}, {"M555", false}, {"Name", false}};
  for (const auto& c : cases) {
    // The default passed is the opposite of the expected value, so a reader that fell back to it
    // would fail. "Yes" is read with default true and must still give false: unrecognised text
    // counts as false, not as missing.
    EXPECT_EQ(XMLChildAsBool(root_, c.name, !c.expected), c.expected) << c.name;
  }
  EXPECT_TRUE(XMLChildAsBool(root_, "Missing", true));
  EXPECT_FALSE(XMLChildAsBool(root_, "Missing", false));
}

TEST_F(XmlNodesTest, DuplicateChildReadsTheFirst) {
  EXPECT_EQ(XMLChildAsInt(root_, "Dup", 0), 1);
  pugi::xml_node n = XMLAddChild(root_, "Twice");
  XMLAddChildInt(n, "V", 1);
  // Adding appends without looking for an existing child of that name, so the second V stays in
  // the tree but the readers do not reach it.
  XMLAddChildInt(n, "V", 2);
  EXPECT_EQ(Xml(n), "<Twice><V>1</V><V>2</V></Twice>");
  EXPECT_EQ(XMLChildAsInt(n, "V", 0), 1);
  int value = 0;
  XMLGetChildValueInt(n, "V", value, 5);
  EXPECT_EQ(value, 1);
}

TEST_F(XmlNodesTest, WritersEncodeValues) {
  ScopedFormatSettings s(GermanFormatSettings());
  pugi::xml_document doc;
  pugi::xml_node r = XMLAddChild(doc, "R");
  XMLAddChildStr(r, "S", "a<b");
  XMLAddChildInt(r, "I", -42);
  XMLAddChildFloat(r, "F", 1234.5);
  XMLAddChildFloat(r, "G", 1e-7);
  XMLAddChildBool(r, "T", true);
  XMLAddChildBool(r, "N", false);
  XMLAddChild(r, "E");
  // The float is written with a point although the German format is set, so the stored text does
  // not depend on the user's settings.
  EXPECT_EQ(Xml(r), "<R><S>a&lt;b</S><I>-42</I><F>1234.5</F><G>1E-7</G><T>1</T><N>0</N><E/></R>");
  EXPECT_FALSE(XMLAddChild(pugi::xml_node(), "X"));
  EXPECT_FALSE(XMLAddChildStr(r, "", "x"));
  // The seven children are S, I, F, G, T, N and E; the call with an empty name added none.
  EXPECT_EQ(std::distance(r.begin(), r.end()), 7);
  // read back what was written
  EXPECT_DOUBLE_EQ(XMLChildAsFloat(r, "F", 0), 1234.5);
  EXPECT_DOUBLE_EQ(XMLChildAsFloat(r, "G", 0), 1e-7);
  EXPECT_TRUE(XMLChildAsBool(r, "T", false));
  std::string str;
  XMLGetChildValueStr(r, "S", str, "");
  EXPECT_EQ(str, "a<b");
}

// The selection library's build: true is "-1", Doubles take the process's decimal
// separator (and an exponent below 10^-4), and the default applies only to a missing
// child.
TEST_F(XmlNodesTest, LibraryModeWritesAndReads) {
  struct LibraryMode {
    // The run mode outlives the test, so the destructor sets program mode again for the tests that
    // follow in the same process.
    LibraryMode() { SetRunMode(TRunMode::rmLibrary); }
    ~LibraryMode() { SetRunMode(TRunMode::rmProgram); }
  } mode;
  ScopedFormatSettings s(GermanFormatSettings());
  pugi::xml_document doc;
  pugi::xml_node r = XMLAddChild(doc, "R");
  XMLAddChildFloat(r, "F", 1234.5);
  XMLAddChildFloat(r, "G", 1.5e-7);  // the responses' exponent form, as the text ones
  XMLAddChildBool(r, "T", true);
  XMLAddChildBool(r, "N", false);
  EXPECT_EQ(Xml(r), "<R><F>1234,5</F><G>1,5E-7</G><T>-1</T><N>0</N></R>");
  // In library mode a child that is present but empty or unreadable gives 0, where program mode
  // gives the default.
  EXPECT_EQ(XMLChildAsInt(root_, "Empty", 9), 0);
  EXPECT_EQ(XMLChildAsInt(root_, "Bad", 9), 0);
  EXPECT_EQ(XMLChildAsInt(root_, "Missing", 9), 9);
  EXPECT_DOUBLE_EQ(XMLChildAsFloat(root_, "Empty", 1.15), 0);
  EXPECT_DOUBLE_EQ(XMLChildAsFloat(root_, "Missing", 1.15), 1.15);
  // The word "True" counts as false here even with default true, while "-1", the form this mode
  // writes, is read as true.
  EXPECT_FALSE(XMLChildAsBool(root_, "True", true));
  EXPECT_TRUE(XMLChildAsBool(root_, "B2", false));
  EXPECT_TRUE(XMLChildAsBool(root_, "Missing", true));
}

TEST_F(XmlNodesTest, KindContainersAndLists) {
  pugi::xml_document doc;
  pugi::xml_node r = XMLAddChild(doc, "R");
  EXPECT_EQ(Xml(XMLAddChildKind(r, "Accessories")), R"(<Accessories Kind="Accessories"/>)");
  EXPECT_EQ(Xml(XMLAddChildAttr(r, "A", "Lang", "1031")), R"(<A Lang="1031"/>)");
  EXPECT_FALSE(XMLAddChildAttr(r, "A", "", "x"));
  EXPECT_FALSE(XMLAddChildAttr(pugi::xml_node(), "A", "Kind", "A"));

  // The count is passed in before any item exists, so the caller must then add that many items,
  // numbered from 1; the number becomes part of the element name, as in Item2.
  pugi::xml_node items = XMLAddList(r, "Items", 2);
  XMLAddChildStr(XMLAddListItem(items, "Item", 1), "Title", "first");
  XMLAddChildStr(XMLAddListItem(items, "Item", 2), "Title", "second");
  EXPECT_EQ(Xml(items),
            R"(<Items Kind="Items"><Count>2</Count><Item1 Kind="Item1"><Title>first</Title>)"
            R"(</Item1><Item2 Kind="Item2"><Title>second</Title></Item2></Items>)");
  EXPECT_EQ(XMLListCount(items), 2);
  EXPECT_EQ(XMLChildAsStr(XMLFindListItem(items, "Item", 2), "Title", ""), "second");
  EXPECT_FALSE(XMLFindListItem(items, "Item", 3));
  EXPECT_EQ(XMLListCount(pugi::xml_node()), 0);
}

TEST_F(XmlNodesTest, SettersUpdateInPlace) {
  ScopedFormatSettings s(GermanFormatSettings());
  pugi::xml_node n = XMLAddChild(root_, "Set");
  XMLAddChildStr(n, "F", "old");
  XMLAddChildStr(n, "F", "second");
  // Only the first F changes; the second keeps its text. The children added above also matter
  // because the setters append nothing to an element that has no children.
  XMLSetChildFloat(n, "F", 1.5);
  XMLSetChildInt(n, "I", 3);  // missing: appended
  XMLSetChildBool(n, "B", true);
  XMLSetChildStr(n, "S", "x");
  XMLSetChildStr(n, "S", "y");
  // B is overwritten where it stands, so it still comes before S in the expected text.
  XMLSetChildBool(n, "B", false);
  EXPECT_EQ(Xml(n), "<Set><F>1.5</F><F>second</F><I>3</I><B>0</B><S>y</S></Set>");
  // an element without children is left alone; null node and empty name too
  pugi::xml_node bare = XMLAddChild(root_, "Bare2");
  XMLSetChildStr(bare, "S", "x");
  XMLSetChildStr(pugi::xml_node(), "S", "x");
  XMLSetChildStr(n, "", "x");
  EXPECT_EQ(Xml(bare), "<Bare2/>");
  EXPECT_EQ(std::distance(n.begin(), n.end()), 5);
}

TEST(JsonNodesTest, PairsKeepOrderAndEncodeAsStrings) {
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  JSONAddPairStr(&obj, "Zeta", "z");
  JSONAddPairInt(&obj, "Alpha", 42);
  JSONAddPairBool(&obj, "Yes", true);
  JSONAddPairBool(&obj, "No", false);
  // An ordered_json object keeps insertion order, so Zeta stays before Alpha. Numbers and booleans
  // become strings, and true is "-1" without library mode being set, unlike in the XML writer.
  EXPECT_EQ(obj.dump(), R"({"Zeta":"z","Alpha":"42","Yes":"-1","No":"0"})");
  JSONAddPairStr(nullptr, "X", "y");  // nothing happens
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  // Pairs are added only to an object; an array is left as it was.
  JSONAddPairStr(&array, "X", "y");
  EXPECT_EQ(array.dump(), "[]");
}

}  // namespace
}  // namespace zephra
