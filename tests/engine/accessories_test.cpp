// Accessory articles and lists: sale prices, sums, prices on request, the catalogue
// loaders, re-pricing on a currency change and the project-file form.

#include "engine/accessories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "tests/support/article_fixture.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {
namespace {

// The discount used is the smaller of the one asked for and max_Rabatt: 30 against 20 gives 80.00,
// 50 against 33.3 gives 66.70. A negative discount adds nothing to the price, and an article that
// is not discountable keeps its price whatever is asked.
TEST(Accessorie, SalePriceCapsTheDiscountForDiscountableArticlesOnly) {
  struct Case {
    double maxDiscount;
    bool discountable;
    double discount;
    double expected;
  } cases[] = {
      {20, true, 30, 80.00}, {20, false, 30, 100.00}, {20, true, 0, 100.00},
      {20, true, 10, 90.00}, {100, true, -5, 100.00}, {33.3, true, 50, 66.70},
  };
  for (const Case& c : cases) {
    TAccessorie a;
    a.Price = 100;
    a.max_Rabatt = c.maxDiscount;
    a.Rabattfaehig = c.discountable;
    EXPECT_DOUBLE_EQ(a.SalePrice(c.discount), c.expected)
        << c.maxDiscount << " " << c.discountable << " " << c.discount;
  }
}

// Returns the article inside the list, so a caller can set further fields on it. The reference has
// to survive later additions: the round-trip test still reads its first article after a second one
// was added.
TAccessorie& Add(TAccessorieList& list, const std::string& artNo, double price, int count) {
  TAccessorie& a = list.AddItem();
  a.ArtNo = artNo;
  a.Price = price;
  a.Anzahl = count;
  return a;
}

TEST(AccessorieList, SumsLeaveOutAlternativesIncludedZeroQuantitiesAndPricesOnRequest) {
  TAccessorieList list;
  list.Discount = 10;
  Add(list, "A", 10.00, 3);                      // 30.00, sale 27.00
  // The list discount of 10 is cut to 5 here: 5.55 * 0.95 = 5.2725, rounded to 5.27.
  Add(list, "B", 5.55, 1).max_Rabatt = 5;        // 5.55, sale 5.27
  Add(list, "C", 99, 1).Alternative = true;      // left out
  Add(list, "D", 99, 1).AccIncluded = true;      // left out
  Add(list, "E", 99, 0);                         // left out
  Add(list, "F", -1, 2);                         // on request, left out
  Add(list, "G", 7.00, 2).Rabattfaehig = false;  // 14.00 both
  // A, B and G remain: 49.55 at list price and 46.27 at sale price. A gives 10.00 * 0.9 * 3 =
  // 27.00, while G stays at 7.00 * 2 because it takes no discount.
  EXPECT_DOUBLE_EQ(list.SumListPrice(), 30.00 + 5.55 + 14.00);
  EXPECT_DOUBLE_EQ(list.SumPrice(), 27.00 + 5.27 + 14.00);
  // F alone causes this, with price -1 and quantity 2; it is missing from the sums, so a caller
  // needs this flag to know that they are incomplete.
  EXPECT_TRUE(list.AnyOnRequest(false));
}

// A price of -1 stands for on request. The argument decides whether alternatives count, so A is
// seen only with true; B has quantity 0 and must not cause a hit.
TEST(AccessorieList, OnRequestCountsAlternativesOnlyWhenAsked) {
  TAccessorieList list;
  Add(list, "A", -1, 1).Alternative = true;
  Add(list, "B", -1, 0);  // not chosen
  EXPECT_FALSE(list.AnyOnRequest(false));
  EXPECT_TRUE(list.AnyOnRequest(true));
}

TEST(AccessorieList, CursorFollowsDeletionsAndSelectionSkipsUnchosen) {
  TAccessorieList list;
  for (int i = 0; i < 5; ++i) Add(list, "A" + std::to_string(i), 1, i % 2).AccIncluded = i >= 3;
  // Quantities 0 1 0 1 0; A3 and A4 included.
  EXPECT_EQ(list.FirstSel()->ArtNo, "A1");
  // Selection goes by quantity only: A3 is found although it is an included article, and A2 with
  // quantity 0 is passed over.
  EXPECT_EQ(list.NextSel()->ArtNo, "A3");
  EXPECT_EQ(list.NextSel(), nullptr);
  EXPECT_EQ(list.LastSel()->ArtNo, "A3");
  list.Last();            // cursor 4
  // The cursor starts on A4 at index 4. Each of the two removals takes it back by one, so it ends
  // on index 2, which is A2.
  list.RemoveIncluded();  // A4 and A3 go, the cursor with them
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CurItem()->ArtNo, "A2");
  list.First();
  list.DeleteItem(list.GetItem(2));  // behind the cursor: stays
  EXPECT_EQ(list.CurItem()->ArtNo, "A0");
  list.DeleteItem(list.GetItem(0));  // at the cursor: moves back
  // Deleting index 0 under the cursor leaves it in front of the first article. There is no current
  // article then, and Next lands on A1, which has moved up to index 0.
  EXPECT_EQ(list.CurItem(), nullptr);
  EXPECT_EQ(list.Next()->ArtNo, "A1");
  // A null article is accepted and removes nothing.
  list.DeleteItem(nullptr);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.FindByArtNo(""), nullptr);
  EXPECT_EQ(list.FindByArtNo("a1"), nullptr);  // exact number
  EXPECT_EQ(list.FindByArtNo("A1"), list.GetItem(0));
}

TEST(AccessorieList, ProjectFileRoundTripKeepsArticlesInOrder) {
  // Reading joins this folder with the bare file name of PicID, so it must be set before
  // LoadFromXML runs.
  Globals().AccPicsDir = "/pics/acc/";
  TAccessorieList list;
  list.Discount = 12.5;
  TAccessorie& a = Add(list, "ACC-1", 123.45, 2);
  a.KdArtNo = "K1";
  a.LangID = "$T_Flange";
  a.AccType = "MUSTFANCOUNT";
  a.ArtType = atCAcc;
  a.Std_Count = 2;
  a.Min_Count = 1;
  a.MustHave = a.Alternative = true;
  a.max_Rabatt = 30;
  a.Rabattfaehig = false;
  a.DV_Fact = 0.25;
  a.DV_xHoch = 1.9;
  // Both paths carry a foreign folder on purpose. After reading, the picture has the folder from
  // the globals and the PDF only its file name, so a project file does not depend on where it was
  // written.
  a.PicID = "/old/folder/flange.png";
  a.PDFFile = "/old/flange.pdf";
  a.Width = 300;
  a.SpecialInfo = {"LEN=1200", "NOTE=with blank"};
  TAddFile& f = a.AddFileList.AddItem();
  f.Title = "Manual";
  f.FileName = "m.pdf";
  Add(list, "FAN-2", -1, 1).Standard = true;

  pugi::xml_document doc;
  list.AddToXML(doc.append_child("Accessories"));
  TAccessorieList back;
  back.LoadFromXML(doc.child("Accessories"));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Discount, 12.5);
  const TAccessorie& b = *back.GetItem(0);
  // The article read back must point to the list that now holds it, not to the one it was written
  // from.
  EXPECT_EQ(b.Parent, &back);
  EXPECT_EQ(b.ArtNo, "ACC-1");
  EXPECT_EQ(b.KdArtNo, "K1");
  EXPECT_EQ(b.LangID, "$T_Flange");
  EXPECT_EQ(b.AccType, "MUSTFANCOUNT");
  EXPECT_EQ(b.ArtType, atCAcc);
  EXPECT_EQ(b.Anzahl, 2);
  EXPECT_EQ(b.Std_Count, 2);
  EXPECT_EQ(b.Min_Count, 1);
  EXPECT_TRUE(b.MustHave && b.Alternative);
  EXPECT_EQ(b.Price, 123.45);
  EXPECT_EQ(b.max_Rabatt, 30);
  EXPECT_FALSE(b.Rabattfaehig);
  EXPECT_EQ(b.DV_Fact, 0.25);
  EXPECT_EQ(b.DV_xHoch, 1.9);
  EXPECT_EQ(b.PicID, "/pics/acc/flange.png");  // the current picture folder
  EXPECT_EQ(b.PDFFile, "flange.pdf");
  EXPECT_EQ(b.Width, 300);
  EXPECT_EQ(b.SpecialInfo, a.SpecialInfo);
  ASSERT_EQ(b.AddFileList.Count(), 1);
  EXPECT_EQ(b.AddFileList.GetItem(0)->Title, "Manual");
  EXPECT_EQ(back.GetItem(1)->ArtNo, "FAN-2");
  EXPECT_TRUE(back.GetItem(1)->Standard);
  // The mark for a price on request has to come through unchanged; as 0 it would read as a free
  // article.
  EXPECT_EQ(back.GetItem(1)->Price, -1);
  // The globals are shared by the whole test program, so the picture folder is taken back for the
  // tests that follow.
  ResetGlobals();
}

// The list reader takes every item present up to Count (a file whose lists have gaps
// is refused before by the file's reader), and no item past Count.
TEST(AccessorieList, ReadingTakesTheItemsPresentUpToCount) {
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string("<L><Discount>5</Discount><Items Kind='Items'><Count>3</Count>"
                      "<Item1><ArtNo>A</ArtNo></Item1><Item3><ArtNo>C</ArtNo></Item3>"
                      "<Item4><ArtNo>D</ArtNo></Item4></Items></L>"));
  TAccessorieList list;
  Add(list, "KEPT", 1, 1);
  // Item2 is absent and skipped without ending the loop, and Item4 lies past the Count of 3. With
  // KEPT already in the list, the result is KEPT, A, C. The discount, in contrast, is replaced by
  // the one read.
  list.LoadFromXML(doc.child("L"));
  ASSERT_EQ(list.Count(), 3);  // not emptied first
  EXPECT_EQ(list.GetItem(1)->ArtNo, "A");
  EXPECT_EQ(list.GetItem(2)->ArtNo, "C");
  EXPECT_EQ(list.Discount, 5);
}

// ---- Catalogue ---------------------------------------------------------------------------

const char* kArticles = R"SQL(
INSERT INTO Artikel VALUES
  ('ACC-1', 'K-1', '$T_Flange', 0, 1, 150, 10.004, 12.5),
  ('ACC-2', '', '$T_Guard', 0, 0, 20, 20, 25),
  ('ACC-3', '', '$T_Switch', 0, 1, 10, -1, -1),
  ('FAN-1', '', '$T_Fan1', 1, 1, 30, 500, 600),
  ('FAN-2', '', '$T_Fan2', 1, 1, 30, 520, 620),
  ('FAN-3', '', '$T_Fan3', 1, 1, 30, 540, 640);
INSERT INTO ZubDoku(ArtNo, AccType, KurzBezeichnung, Pic_Kennung, Breite, Gewicht, ZusatzDL)
VALUES ('ACC-1', 'FLANGE', 'FL', 'fl.png', 300, 2.5, 'PDF;datasheet.pdf;DOC;Data sheet'),
  ('ACC-2', 'GUARD', 'GD', 'gd.png', 310, 1, 'DOCS-GD'),
  ('ACC-3', 'SWITCH', 'SW', '', 0, 0, ''),
  ('FAN-1', '', '', '', 0, 0, ''), ('FAN-2', '', '', '', 0, 0, ''),
  ('FAN-3', '', '', '', 0, 0, '');
INSERT INTO AccAdd_Files VALUES ('DOCS-GD', 2, 'Second', 'b.pdf', 'ftpdf', 'PDF'),
  ('DOCS-GD', 1, 'First', 'a.pdf', 'ftpdf', 'PDF');
INSERT INTO Zubehoer VALUES ('B1', 'ACC-2', 2, 1, 0, 0, 0), ('B1', 'ACC-1', 1, 2, 1, 1, 0),
  ('B1_4', 'ACC-3', 1, 1, 0, 0, 1), ('B1', 'MISSING', 3, 1, 0, 0, 0);
INSERT INTO Ventilatoren VALUES ('V1', 'FAN-1', 1, 1), ('V1', 'FAN-2', 0, 2),
  ('V1', 'FAN-3', 1, 3);
)SQL";

// Sets up a catalogue from kArticles and a connection to it, which is not started here: the
// loaders open it when they need it. cat_ is declared before com_ so that its folder exists when
// the source is set and the connection is destroyed before the catalogue.
class AccessorieCatalogue : public ::testing::Test {
 protected:
  AccessorieCatalogue() : cat_(ArticleCatalogueSQL(kArticles)) {
    com_.SetProvider(TTestCatalogue::kProvider);
    com_.SetSource(cat_.Folder());
    com_.SetCatalog(TTestCatalogue::kCatalog);
  }
  TTestCatalogue cat_;
  TQmADOCom com_;
};

TEST_F(AccessorieCatalogue, LoadFromDBReadsListsInOrderWithTheirDocuments) {
  TAccessorieList list(&com_);
  list.SetDBWaehrung("Preis");
  std::vector<std::string> ids = {"B1_R2", "", "B1_4", "B1"};
  list.LoadFromDB(ids);
  // The caller's vector is changed: the empty id is taken out. B1_R2 has no rows in Zubehoer, so
  // it stays in the vector but adds no article.
  EXPECT_EQ(ids, (std::vector<std::string>{"B1_R2", "B1_4", "B1"}));
  ASSERT_EQ(list.Count(), 3);  // B1_4 first, then B1 by SortPos; no Artikel row, no article
  const TAccessorie& sw = *list.GetItem(0);
  EXPECT_EQ(sw.ArtNo, "ACC-3");
  EXPECT_TRUE(sw.AccIncluded);
  EXPECT_EQ(sw.Price, -1);
  const TAccessorie& fl = *list.GetItem(1);
  EXPECT_EQ(fl.ArtNo, "ACC-1");
  EXPECT_EQ(fl.KdArtNo, "K-1");
  // The catalogue holds 10.004; prices are rounded to two decimals on loading.
  EXPECT_EQ(fl.Price, 10.00);
  EXPECT_EQ(fl.max_Rabatt, 100);  // 150 in the catalogue
  EXPECT_EQ(fl.Std_Count, 2);
  // The standard quantity of 2 is also the quantity the article starts with.
  EXPECT_EQ(fl.Anzahl, 2);
  EXPECT_EQ(fl.Min_Count, 1);
  EXPECT_TRUE(fl.MustHave);
  EXPECT_EQ(fl.Width, 300);
  EXPECT_EQ(fl.Weight, 2.5);
  EXPECT_EQ(fl.PicID, AccPicFolder() + "fl.png");
  // ZusatzDL holds semicolons here, so it is split in place into type, file name, folder and title
  // and gives one document at position 1.
  ASSERT_EQ(fl.AddFileList.Count(), 1);
  const TAddFile& inl = *fl.AddFileList.GetItem(0);
  EXPECT_EQ(inl.Pos, 1);
  EXPECT_EQ(inl.FileType, "PDF");
  EXPECT_EQ(inl.FileName, "datasheet.pdf");
  EXPECT_EQ(inl.Folder, "DOC");
  EXPECT_EQ(inl.Title, "Data sheet");
  const TAccessorie& gd = *list.GetItem(2);
  EXPECT_FALSE(gd.Rabattfaehig);
  // DOCS-GD has no semicolon and is the key of two AccAdd_Files rows. They are inserted with
  // position 2 first, so this order shows that the position sorts them.
  ASSERT_EQ(gd.AddFileList.Count(), 2);
  EXPECT_EQ(gd.AddFileList.GetItem(0)->Title, "First");
  EXPECT_EQ(gd.AddFileList.GetItem(1)->FileName, "b.pdf");
}

// A list built without a connection and one whose catalogue folder does not exist behave alike:
// the loaders return nullptr or -1 and leave the list empty.
TEST_F(AccessorieCatalogue, LoadersWithoutConnectionLoadNothing) {
  TAccessorieList none;
  std::vector<std::string> ids = {"B1"};
  none.LoadFromDB(ids);
  EXPECT_EQ(none.LoadSingleAcc("ACC-1"), nullptr);
  EXPECT_EQ(none.LoadVentiList("V1"), -1);
  EXPECT_TRUE(none.Empty());
  TQmADOCom broken;
  broken.SetProvider(TTestCatalogue::kProvider);
  broken.SetSource(cat_.Folder() + "missing/");
  broken.SetCatalog(TTestCatalogue::kCatalog);
  TAccessorieList list(&broken);
  EXPECT_EQ(list.LoadVentiList("V1"), -1);
  EXPECT_TRUE(list.Empty());
}

TEST_F(AccessorieCatalogue, SingleArticlesAndFanLists) {
  TAccessorieList list(&com_);
  list.SetDBWaehrung("Preis_USD");
  // The catalogue lookup ignores case, unlike FindByArtNo. The article is appended with quantity
  // 0, so it is not chosen yet.
  TAccessorie* a = list.LoadSingleAcc("acc-2");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Price, 25);
  EXPECT_EQ(a->Anzahl, 0);
  EXPECT_EQ(list.LoadSingleAcc("NONE"), nullptr);
  // The result is an index into the whole list, not a count. ACC-2 holds index 0, the three fans
  // take 1 to 3, and FAN-3 is the later one marked as standard.
  EXPECT_EQ(list.LoadVentiList("V1"), 3);  // the last of two standard fans, behind ACC-2
  EXPECT_EQ(list.Count(), 4);
  // FAN-2 is in the list already and is still appended again, at index 4. A fan loaded alone
  // becomes the standard one, although V1 does not mark it so.
  list.LoadSingleFan("FAN-2");
  EXPECT_TRUE(list.GetItem(4)->Standard);
  EXPECT_EQ(list.GetItem(4)->Anzahl, 0);
  EXPECT_EQ(list.LoadVentiList(""), -1);
}

TEST_F(AccessorieCatalogue, CurrencyChangeRepricesFoundArticlesOnly) {
  TAccessorieList list(&com_);
  list.SetDBWaehrung("Preis");
  std::vector<std::string> ids = {"B1"};
  list.LoadFromDB(ids);
  // This number has no row in Artikel, so there is no new price for it and 77 must stay.
  TAccessorie& custom = Add(list, "CUSTOM", 77, 1);
  custom.ArtType = atCAcc;
  com_.StopConn();
  list.SetDBWaehrung("Preis_USD");
  EXPECT_FALSE(com_.Connected());  // closed again as it was
  EXPECT_EQ(list.GetItem(0)->Price, 12.5);
  EXPECT_EQ(list.GetItem(1)->Price, 25);
  EXPECT_EQ(custom.Price, 77);
  // A price that is not in the catalogue works as a probe: it survives a call with the same column
  // and is overwritten with 10.00 once the column really changes.
  list.GetItem(0)->Price = 1;
  list.SetDBWaehrung("Preis_USD");  // the current column: nothing re-priced
  EXPECT_EQ(list.GetItem(0)->Price, 1);
  com_.StartConn();
  list.SetDBWaehrung("Preis");
  EXPECT_TRUE(com_.Connected());  // left open as it was
  EXPECT_EQ(list.GetItem(0)->Price, 10.00);
}

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

TEST(AccessoryPDF, CachedDocumentOrNothing) {
  TTestCatalogue folder("");  // an empty scratch folder
  ResetGlobals();
  Globals().AppDir = folder.Folder();
  Globals().DocServerURL = "http://127.0.0.1:9/";  // nothing listens there
  // The folder has to exist before the file is written, as an ofstream creates no folders. The
  // unnamed stream closes at the end of its statement, so the file is complete before the lookup.
  std::filesystem::create_directories(folder.Folder() + "Data/PDF_ACC");
  std::ofstream(folder.Folder() + "Data/PDF_ACC/flange.pdf") << "pdf";
  TAccessorie a;
  EXPECT_EQ(GetAccessoryPDF(a), "");
  a.PDFFile = "flange.pdf";
  // A file already in Data/PDF_ACC below AppDir is answered with its path, without needing the
  // document server.
  EXPECT_EQ(GetAccessoryPDF(a), folder.Folder() + "Data/PDF_ACC/flange.pdf");
  a.PDFFile = "guard.pdf";
  EXPECT_EQ(GetAccessoryPDF(a), "");  // not available, and no message
  a.PDFFile = "guard_VersX.pdf";      // a version that is no number: empty, no error
  EXPECT_EQ(GetAccessoryPDF(a), "");
  ResetGlobals();
}

}  // namespace
}  // namespace zephra
