// Business cards: the program's own ".zbc" and vCard files of versions 2.1 to 4.0, and
// how the project editor takes them.

#include "project/model/business_card.h"

#include <gtest/gtest.h>

#include "base/prompts.h"
#include "project/model/project_editor.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

// Version 2.1 with a folded line, quoted-printable in Windows-1252 with a soft line
// break, and a grouped ADR.
constexpr const char* kVCard21 =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N:Gr=FCn;J=FCrgen\r\n"
    "FN;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:J=FCrgen Gr=\r\n"
    "=FCn\r\n"
    "ORG:Klima\r\n"
    " technik AG;Vertrieb\r\n"
    "item1.ADR;WORK;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Stra=DFe am Hang "
    "12;M=FCnchen;BY;80331;DE\r\n"
    "ADR;HOME:;;Zweite Str. 1;Ulm;;89073;DE\r\n"
    "END:VCARD\r\n";

// Unlike the 2.1 card, its lines end in a bare LF. The quoted LABEL contains a colon, so the ADR
// value begins only after the colon that follows the closing quote. The "\\," and "\\n" reach the
// reader as a backslash plus one character. The second card has no ADR at all.
constexpr const char* kVCard40 =
    "BEGIN:VCARD\n"
    "VERSION:4.0\n"
    "FN:Anna Beispiel\n"
    "ORG:Luft\\, Wasser & Co;Technik\n"
    "ADR;TYPE=work;LABEL=\"Weg 3: Hof\":;;Am Weg 3\\nHof;Köln;;50667;Germany\n"
    "END:VCARD\n"
    "BEGIN:VCARD\n"
    "VERSION:4.0\n"
    "FN:Zweiter Kontakt\n"
    "END:VCARD\n";

// The expected texts are UTF-8, so the bytes must be decoded first and then converted from the
// named charset: =FC becomes ü and =DF becomes ß. The name is also cut by a soft break, "Gr="
// followed by "=FCn", which joins to "Grün".
TEST(VCard, Version21FoldedQuotedPrintableAndCharset) {
  const auto contacts = ReadVCards(kVCard21);
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].FullName, "Jürgen Grün");
  // Unfolding drops the line break together with the one space after it, so "Klima" and "technik
  // AG" join without a gap. The unit after the semicolon, "Vertrieb", is not part of the company.
  EXPECT_EQ(contacts[0].Company, "Klimatechnik AG");
  ASSERT_TRUE(contacts[0].HasAddress);
  EXPECT_EQ(contacts[0].Street, "Straße am Hang 12") << "the first address only";
  EXPECT_EQ(contacts[0].City, "München");
  EXPECT_EQ(contacts[0].PostCode, "80331");
}

TEST(VCard, Version40EscapesAndQuotedParameters) {
  const auto contacts = ReadVCards(kVCard40);
  ASSERT_EQ(contacts.size(), 2u);
  // An escaped comma is text, while the unescaped semicolon ends the company name.
  EXPECT_EQ(contacts[0].Company, "Luft, Wasser & Co");
  EXPECT_EQ(contacts[0].Street, "Am Weg 3\nHof");
  EXPECT_EQ(contacts[0].City, "Köln");
  // The address belongs to one contact; the first card's must not carry over to the second.
  EXPECT_FALSE(contacts[1].HasAddress);
}

// A card counts only once it is closed: the third text has a BEGIN and a name but no END.
TEST(VCard, TextsWithoutACardHaveNoContact) {
  for (const char* text : {"", "FN:Lose Zeile\n", "BEGIN:VCARD\nFN:offen\n", "\xff\xfe\x00"})
    EXPECT_TRUE(ReadVCards(text).empty()) << text;
}

class BusinessCardTest : public ::testing::Test {
 protected:
  // The editor is built from the project and the prompts, so it must stay declared after both, as
  // members are initialised in declaration order. The preset values differ from those in the
  // cards, which makes an overwritten or emptied field visible.
  BusinessCardTest() : editor(project, prompts) {
    project.ClientData.Firma = "Alt GmbH";
    project.ClientData.HausNummer = "9";
    project.ClientData.MyName = "Jörg Übel";
  }
  test::TempFolder folder;
  TProject project;
  ScriptedPrompts prompts;
  TProjectEditorModel editor;
};

TEST_F(BusinessCardTest, ZbcRoundTripWithUmlauts) {
  project.ClientData.Strasse = "Fußweg";
  project.ClientData.Stadt = "Düsseldorf";
  const std::string file = folder.Dir() + "Joerg Uebel.zbc";
  prompts.AnswerSaveFile(file);
  ASSERT_TRUE(editor.SaveBCard());
  // The proposed name matches MyName with its umlauts spelled out: "Jörg Übel" gives "Joerg
  // Uebel".
  EXPECT_EQ(prompts.Records().at(0).Text, "Joerg Uebel.zbc") << "the proposal";
  const TAddress before = project.ClientData;
  // Emptying the address first means the values checked below can only come from the file.
  project.ClientData = TAddress();
  prompts.AnswerOpenFile(file);
  ASSERT_TRUE(editor.OpenBCard());
  EXPECT_EQ(project.ClientData.Firma, before.Firma);
  EXPECT_EQ(project.ClientData.Strasse, "Fußweg");
  EXPECT_EQ(project.ClientData.HausNummer, "9");
  EXPECT_EQ(project.ClientData.Stadt, "Düsseldorf");
  EXPECT_EQ(project.ClientData.MyName, "Jörg Übel");
}

TEST_F(BusinessCardTest, AVCardFillsCompanyPersonAndAddressAndEmptiesTheHouseNumber) {
  for (const char* name : {"karte.vcf", "KARTE.VCF"}) {
    const std::string file = folder.Write(name, kVCard21).string();
    // The first pass empties this field, so it is set again for the second one.
    project.ClientData.HausNummer = "9";
    prompts.AnswerOpenFile(file);
    ASSERT_TRUE(editor.OpenBCard()) << name;
    EXPECT_EQ(project.ClientData.Firma, "Klimatechnik AG") << name;
    EXPECT_EQ(project.ClientData.MyName, "Jürgen Grün");
    EXPECT_EQ(project.ClientData.Strasse, "Straße am Hang 12");
    // The card's street already includes its number, "12"; a leftover "9" would give the address
    // two.
    EXPECT_EQ(project.ClientData.HausNummer, "");
    EXPECT_EQ(project.ClientData.PLZ, "80331");
  }
}

// A vCard's two-line street, and one smuggling in a section, survive the program's own
// card file with every other field.
TEST_F(BusinessCardTest, LineBreaksOfAVCardSurviveTheCardFile) {
  const std::string vcf = folder
                              .Write("zwei.vcf",
                                     "BEGIN:VCARD\nVERSION:4.0\nFN:Anna\n"
                                     "ADR:;;Hauptstr. 1\\nHinterhaus\\n[Address]\\nCity=X;"
                                     "Köln;;50667;DE\nEND:VCARD\n")
                              .string();
  prompts.AnswerOpenFile(vcf);
  ASSERT_TRUE(editor.OpenBCard());
  const std::string street = "Hauptstr. 1\nHinterhaus\n[Address]\nCity=X";
  // Checked before saving, so that a failure in reading the vCard is not mistaken for one in the
  // card file.
  ASSERT_EQ(project.ClientData.Strasse, street);
  const std::string zbc = folder.Dir() + "Anna.zbc";
  prompts.AnswerSaveFile(zbc);
  ASSERT_TRUE(editor.SaveBCard());
  project.ClientData = TAddress();
  prompts.AnswerOpenFile(zbc);
  ASSERT_TRUE(editor.OpenBCard());
  EXPECT_EQ(project.ClientData.Strasse, street);
  // "City=X" stayed inside the street and did not replace the real city.
  EXPECT_EQ(project.ClientData.Stadt, "Köln");
  EXPECT_EQ(project.ClientData.PLZ, "50667");
  EXPECT_EQ(project.ClientData.MyName, "Anna");
}

TEST_F(BusinessCardTest, ACardWithoutContactChangesNothing) {
  // Without a BEGIN line there is no card, so the reader returns no contact.
  const std::string file = folder.Write("leer.vcf", "VERSION:3.0\r\n").string();
  const TAddress before = project.ClientData;
  prompts.AnswerOpenFile(file);
  EXPECT_FALSE(editor.OpenBCard());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Fehler beim laden der Visitenkarte");
  EXPECT_EQ(project.ClientData.Firma, before.Firma);
  EXPECT_EQ(project.ClientData.MyName, before.MyName);
  // The fixture fills the project directly, not through the editor, so a failed open must leave
  // the editor without unsaved changes.
  EXPECT_FALSE(editor.Dirty());
}

}  // namespace
}  // namespace zephra
