// LoadAccessories end to end on the sample catalogue: the articles of the named
// accessory lists, their names in the library's language without fallback, both forms.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "blackbox/bb_library_fixture.h"

namespace zephra::test {
namespace {

// The value of a key in the section of a decoded text response ("" when missing).
std::string ValueIn(const std::string& text, const std::string& section, const std::string& key) {
  // The brackets and line end belong to the match, so "Accessorie1" does not find the section
  // "[Accessorie10]".
  const std::size_t start = text.find("[" + section + "]\r\n");
  // The two markers keep a missing section or key apart from a key with an empty value, which the
  // case of language 1040 expects.
  if (start == std::string::npos) return "<no section>";
  // Searching from start + 1 finds the next line that opens with a bracket. In the last section
  // this gives npos, so a key anywhere up to the end of the text counts.
  const std::size_t end = text.find("\r\n[", start + 1);
  // The leading line break ties the match to a whole key: "PRICE" is not found inside
  // "SALES_PRICE". For the first key of a section it is the break that ends the header.
  const std::size_t pos = text.find("\r\n" + key + "=", start);
  if (pos == std::string::npos || pos > end) return "<no key>";
  // The 3 covers CR, LF and the equals sign: the value of "PRICE" starts 8 characters after pos.
  const std::size_t value = pos + key.size() + 3;
  return text.substr(value, text.find("\r\n", value) - value);
}

TEST(BBAccessories, NamesFollowTheLanguageWithoutFallback) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  // Both lists together give the COUNT=10 below, while ACC-AHU alone gives 5 in the next test; the
  // blank line adds no article.
  bb.WriteFile("In.txt", "ACC-AHU\r\n\r\nACC-ANX\r\n");
  const struct {
    int language;
    const char* name;
  } cases[] = {{1033, "Protective grille 400"},
               {1031, "Schutzgitter 400"},
               {1040, ""},                        // released, but without texts
               {1036, "Protective grille 400"}};  // not released: English
  for (const auto& c : cases) {
    bb.SetLanguage(c.language);
    bb.Call("LoadAccessories");
    const std::string text = bb.ReadText("out.txt");
    ASSERT_EQ(text.rfind("[Accessories]\r\nCOUNT=10\r\n[Accessorie1]\r\nREFERENCE=2000139\r\n", 0),
              0u)
        << text;
    EXPECT_EQ(ValueIn(text, "Accessorie1", "ARTICLENAME"), c.name) << c.language;
    EXPECT_EQ(ValueIn(text, "Accessorie1", "LID"), "$T_ART_2000139");
  }
}

TEST(BBAccessories, SalePriceOfDiscountZeroIsThePriceAndXMLRepeatsTheValues) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  bb.WriteFile("In.txt", "ACC-AHU\r\n");
  bb.Call("LoadAccessories");
  const std::string text = bb.ReadText("out.txt");
  for (int i = 1; i <= 5; ++i) {
    const std::string section = "Accessorie" + std::to_string(i);
    EXPECT_EQ(ValueIn(text, section, "SALES_PRICE"), ValueIn(text, section, "PRICE"));
  }
  // An XML request reads nothing: the lines of the last text request count.
  bb.Call("SetInFile", bb.PathOf("in.xml").c_str());
  // in.xml is never written, so the five articles below must come from the In.txt request above.
  bb.Call("SetOutFile", bb.PathOf("out.xml").c_str());
  bb.Call("LoadAccessories");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(bb.PathOf("out.xml").c_str()));
  const pugi::xml_node list = doc.child("ZephraBB").child("Accessories");
  EXPECT_STREQ(list.attribute("Kind").value(), "Accessories");
  EXPECT_STREQ(list.child_value("Count"), "5");
  const pugi::xml_node first = list.child("Accessorie1");
  EXPECT_STREQ(first.attribute("Kind").value(), "Accessorie1");
  std::string names;
  for (pugi::xml_node child : first.children()) names += std::string(child.name()) + " ";
  EXPECT_EQ(names,
            "Reference CArtNo LID ArticleName ShortCut ArticleType ArtType Count MinCount Duty "
            "Included Price Sales_Price Can_Discount max_Discount Width Height Depth Weight ");
  EXPECT_EQ(first.child_value("Price"), ValueIn(text, "Accessorie1", "PRICE"));
  EXPECT_STREQ(first.child_value("Can_Discount"), "-1");
}

TEST(BBAccessories, XMLRequestOnAFreshLibraryListsNothing) {
  TLoadedLibrary bb;
  ASSERT_EQ(bb.InitBB(), 1);
  // One call names both files; the response is then read from OUT_acc.xml. No text request came
  // before, so there are no lines to repeat, yet a response with a count of 0 is due.
  bb.Call("SetFilenames", "acc.xml");
  bb.Call("LoadAccessories");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(bb.PathOf("OUT_acc.xml").c_str()));
  EXPECT_STREQ(doc.child("ZephraBB").child("Accessories").child_value("Count"), "0");
}

}  // namespace
}  // namespace zephra::test
