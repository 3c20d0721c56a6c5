/*
 * Writes quotations to XML and checks each file twice: xmllint validates it against the schema,
 * and pugixml reads it back into short strings that the tests compare. One test covers an empty
 * project, texts with markup characters and a failing save; the other builds a project from sample
 * positions and derives the expected records from the same objects, position by position.
 */
#include "project/model/quotation_xml.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "build_paths.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_project_fixture.h"

namespace zephra {
namespace {

// The file is valid against the schema of the ERP import; its records as "T:text" or
// "A:yes/no:article:quantity".
std::vector<std::string> SaveAndValidate(const TQuotation& q) {
  test::TempFolder dir;
  const std::string file = dir.Dir() + "quotation.xml";
  SaveQuotationXml(file, q);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(test::RunCommand(
                "xmllint --noout --schema " ZEPHRA_TEST_SOURCE_DIR "/data/quotation.xsd " + file),
            0);
  const std::string text = test::ReadFileText(file);
  // Searching backwards from position 0 can match only at the start, so this pins the declaration,
  // the indentation and the first child.
  EXPECT_EQ(
      text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Angebot_Import>\n  <Kopf_Anfrage>",
                 0),
      0u)
      << text;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(file.c_str()));
  pugi::xml_node root = doc.child("Angebot_Import");
  std::vector<std::string> records{root.child_value("Kopf_Anfrage")};
  for (pugi::xml_node r : root.children("Positionsdaten")) {
    if (std::string(r.child_value("Satzart")) == "T")
      records.push_back(std::string("T:") + r.child_value("Text"));
    else
      records.push_back(std::string("A:") + r.child_value("Alternativposition") + ":" +
                        r.child_value("Teil") + ":" + r.child_value("Menge"));
  }
  return records;
}

TEST(QuotationXml, EmptyProjectAndEscapedTexts) {
  TProject empty;
  // Number and name are joined by "_", which remains when both are empty.
  EXPECT_EQ(SaveAndValidate(Add2pAExport(empty)), std::vector<std::string>{"_"});
  TQuotation q{"P<1>_Müller & Söhne",
               {{true, "Halle <A> & \"B\" äöü", false, {}, 0}, {false, {}, true, "A&B", 2}}};
  EXPECT_EQ(
      SaveAndValidate(q),
      (std::vector<std::string>{"P<1>_Müller & Söhne", "T:Halle <A> & \"B\" äöü", "A:yes:A&B:2"}));
  test::TempFolder dir;
  EXPECT_THROW(SaveQuotationXml(dir.Dir() + "missing/q.xml", q), std::runtime_error);
}

TEST(QuotationXml, ProjectRecords) {
  test::RequireSampleCatalogue();
  TSamplePositions samples;
  TProject p(&samples.Com());
  p.ProjectNo = "42";
  p.ProjectName = "Halle";
  TProjectItem& fan = samples.AddFan(p);
  fan.FPosition = "Pos 1";
  // With a quantity of 1, only the included flag can keep this accessory out of the records.
  TAccessorie& included = *fan.ArtNoItem->Accessories().GetItem(0);
  included.AccIncluded = true;
  included.Anzahl = 1;
  TProjectItem& alt = samples.AddAlternative(p);
  TProjectItem& noFan = samples.AddFan(p);
  noFan.FPosition = "Ohne Ventilator";
  // A position without fans still gives its text and accessories, but no fan article.
  noFan.PIFan().Anzahl = 0;
  samples.AddFan(p).FSelected = false;

  const TQuotation q = Add2pAExport(p);
  const std::vector<std::string> records = SaveAndValidate(q);
  std::vector<std::string> expected{
      "42_Halle", "T:Pos 1",
      "A:no:" + fan.PIFan().ArtNo + ":" + std::to_string(fan.PIFan().Anzahl)};
  // An accessory's own alternative flag wins, otherwise it takes its position's: an ordinary one
  // with quantity 2 under the alternative gives "A:yes:<article>:2".
  auto accessories = [&](const TProjectItem& pi, const char* alternative) {
    for (const auto& a : pi.ArtNoItem->Accessories())
      if (a->Anzahl != 0 && !a->AccIncluded)
        expected.push_back(std::string("A:") + (a->Alternative ? "yes" : alternative) + ":" +
                           a->ArtNo + ":" + std::to_string(a->Anzahl));
  };
  accessories(fan, "no");
  expected.push_back("T:Alternative");
  expected.push_back("A:yes:" + alt.PIFan().ArtNo + ":1");
  accessories(alt, "yes");
  expected.push_back("T:Ohne Ventilator");
  accessories(noFan, "no");
  EXPECT_EQ(records, expected);
  // Without accessories here, the inherited "yes" would go untested.
  EXPECT_GT(alt.ArtNoItem->Accessories().Count(), 0);
}

}  // namespace
}  // namespace zephra
