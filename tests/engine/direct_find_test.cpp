/*
 * Runs the direct finds for fans, accessories and wiring diagrams against a small search catalogue
 * and compares the hits. Each find replaces the engine's DFResults list, so the tests read the
 * list right after the call and must not use a reference to a hit beyond the next find. Tables of
 * cases cover which articles are found, and separate tests check the fields of a hit. The last
 * tests cover rejected language columns and finds that return before they reach the database.
 */
#include "engine/direct_find.h"

#include <gtest/gtest.h>

#include "base/db/value.h"
#include "base/run_mode.h"
#include "tests/support/search_catalogue_fixture.h"

namespace zephra {
namespace {

std::vector<std::string> ArticleNumbers(const TZephra& z) {
  std::vector<std::string> numbers;
  for (const auto& hit : *z.DFResults) numbers.push_back(hit->ArtNr);
  std::sort(numbers.begin(), numbers.end());  // the statements have no order
  return numbers;
}

using Numbers = std::vector<std::string>;

// One find and the article numbers it gives.
struct FindCase {
  const char* name;
  // Runs only when RunFindCases calls it. The lambdas capture the engine by reference, so a case
  // must not outlive the test that made it.
  std::function<void()> find;
  Numbers expected;
};

// The trace adds the case name to a failure message. A mismatch does not stop the loop, so the
// remaining cases still run.
void RunFindCases(const TZephra& z, const std::vector<FindCase>& cases) {
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.find();
    EXPECT_EQ(ArticleNumbers(z), c.expected);
  }
}

TEST(DirectFindFans, PatternsContainmentAndCategories) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  // A plain text must stand at the start, and a leading * lets it stand anywhere: "120" misses
  // 120101, "*120" finds it. The quote in O'B must reach the database as data and not end the SQL
  // text. With two texts both must match: "1201" alone also fits 120100, and the name leaves only
  // 120101.
  const std::vector<FindCase> cases = {
      {"name starting with 120", [&] { z.FindFansByName("120", 0); }, {"120100"}},
      {"name containing 120", [&] { z.FindFansByName("*120", 0); }, {"120100", "120101"}},
      {"name with a quote", [&] { z.FindFansByName("O'B", 0); }, {"120777"}},
      {"only AMCA fans", [&] { z.FindFansByName("*", 2); }, {"340120"}},
      {"no type with ErP state 2",
       [&] { z.FindFansByName("*", 1); },
       {"120100", "120101", "120777", "340120", "500100"}},
      {"article number", [&] { z.FindFansByArtNo("12", 0); }, {"120100", "120101", "120777"}},
      {"both texts empty", [&] { z.FindFans("", ""); }, {}},
      {"number and name", [&] { z.FindFans("1201", "*Schalter"); }, {"120101"}},
      {"only current types",
       [&] { z.FindFans("", "*"); },
       {"120100", "120101", "120777", "130200", "500100"}},
  };
  RunFindCases(z, cases);
  z.SetExcludedCats("1.1.2");
  z.FindFansByName("WAXO", 0);
  EXPECT_EQ(z.DFResults->Count(), 0);
  // The exclusion stays set on the engine, so it is emptied before the next find, which expects
  // all 6 fans.
  z.SetExcludedCats("");

  SetRunMode(TRunMode::rmLibrary);  // the library's containment 2 restricts nothing
  z.FindFansByName("*", 2);
  // The run mode is program-wide, so it is put back right after the find. The same call gave only
  // 340120 in program mode above.
  SetRunMode(TRunMode::rmProgram);
  EXPECT_EQ(z.DFResults->Count(), 6);
}

TEST(DirectFindFans, FieldsOfAHit) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  z.FindFansByName("120 WAX", 0);
  ASSERT_EQ(z.DFResults->Count(), 1);
  const TDFResult& hit = *z.DFResults->GetItem(0);
  EXPECT_EQ(hit.vTyp, "WAX 250");
  EXPECT_EQ(hit.Frequency, "50Hz");
  // Packs three numbers into one check: main category 1, subcategory 1 and series 1 give 111.
  EXPECT_EQ(hit.MainCat * 100 + hit.SubCat * 10 + hit.SerieID, 111);
  EXPECT_EQ(hit.FanSeries, "WAX");
  EXPECT_EQ(hit.LangID, "V-WAX250");
  EXPECT_EQ(hit.ShortCut, "WAX250-SC");
  EXPECT_EQ(hit.ProduktInfo, "PI_WAX.pdf");
  EXPECT_EQ(hit.ShortDes, "KB-WAX");
  EXPECT_EQ(hit.AddBlocks, "B=2");
  EXPECT_DOUBLE_EQ(hit.Preis, 100.0);  // 100.004 in cents
  EXPECT_EQ(hit.maxDiscount, 30);
  EXPECT_TRUE(hit.CanDiscount);
  EXPECT_EQ(hit.Breite, 300);
  EXPECT_EQ(hit.Hoehe, 0);  // 0.5 in the catalogue
  EXPECT_EQ(hit.Tiefe, 0);
  EXPECT_EQ(hit.Gewicht, 12.5);  // the variant's weight, not the documentation's
  ASSERT_EQ(hit.AddFiles.Count(), 2);
  EXPECT_EQ(hit.AddFiles.GetItem(0)->FileName, "ds.pdf");  // by Show_Pos
  EXPECT_EQ(hit.AddFiles.GetItem(1)->Title, "T_MAN");

  TDFResult copy;
  // The list of additional files must be copied along with the plain fields.
  copy.Assign(hit);
  EXPECT_EQ(copy.AddFiles.Count(), 2);
  EXPECT_TRUE(copy.CanDiscount);
  EXPECT_EQ(copy.maxDiscount, 30);

  z.SetCurrencyID(2);
  z.StartZephraConn();
  // The new find replaces the list, so the reference to the first hit must not be used from here
  // on. The same article now costs 110.56 instead of 100.00.
  z.FindFansByName("120 WAX", 0);
  EXPECT_DOUBLE_EQ(z.DFResults->GetItem(0)->Preis, 110.56);
}

TEST(DirectFindAccessories, NamesNumbersAndWiringDiagrams) {
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  // An empty language searches the German names, and the language may be written in either case.
  // The find without texts stays empty even though a language is given.
  const std::vector<FindCase> cases = {
      {"German name", [&] { z.FindAccByName("Schutz", ""); }, {"ACC-1"}},
      {"English name", [&] { z.FindAccByName("guard", "en"); }, {"ACC-1"}},
      // ACC-2 has neither short description nor additional files
      {"language key", [&] { z.FindAccByName("ACC_", "DE"); }, {"ACC-1", "ACC-3"}},
      {"article number", [&] { z.FindAccByArtNo("ACC"); }, {"ACC-1", "ACC-3"}},
      {"name only", [&] { z.FindAccs("", "Klappe", ""); }, {"ACC-3"}},
      {"number only", [&] { z.FindAccs("ACC-1", "", ""); }, {"ACC-1"}},
      {"accessories without texts", [&] { z.FindAccs("", "", "de"); }, {}},
      {"wiring diagrams by number", [&] { z.FindWDByNo("WD"); }, {"WD-100", "WD-200"}},
      {"wiring diagram by motor", [&] { z.FindWDByMot("*4kW"); }, {"WD-100"}},
      {"wiring diagrams by both", [&] { z.FindWDs("WD-2", "M 7*"); }, {"WD-200"}},
  };
  RunFindCases(z, cases);
  // Needed again because the table above ended with a wiring diagram find, whose hits are still in
  // the list.
  z.FindAccByName("Schutz", "");
  const TDFResult& grille = *z.DFResults->GetItem(0);
  EXPECT_EQ(grille.Tiefe, 0);
  EXPECT_EQ(grille.Breite, 400);
  EXPECT_EQ(grille.Preis, 25.5);
  EXPECT_EQ(grille.maxDiscount, 40);
  EXPECT_EQ(grille.CatPic, "p_acc1.png");
  EXPECT_EQ(grille.ShortDes, "KB-ACC1");
  EXPECT_EQ(grille.AText, "AT-ACC1");
  // An accessory belongs to no fan category, so the field keeps 0.
  EXPECT_EQ(grille.MainCat, 0);
  ASSERT_EQ(grille.AddFiles.Count(), 1);
  EXPECT_EQ(grille.AddFiles.GetItem(0)->Folder, "AccDocs");
  z.FindAccByArtNo("ACC-1");
  EXPECT_EQ(z.DFResults->GetItem(0)->maxDiscount, 0);  // not read by number
}

// The language column is one of the released languages, looked up in the catalogue; any
// other text fails as a missing column would, and is never part of a statement.
TEST(DirectFindAccessories, LanguageColumnMustBeReleased) {
  // A column name cannot be bound as an SQL parameter, so the text has to be checked before it
  // goes into a statement. An ordinary code such as "fr" is refused in the same way as a piece of
  // SQL.
  TSearchFixture fx;
  TZephra& z = *fx.Engine;
  EXPECT_THROW(z.FindAccByName("x", "fr"), EDBError);
  EXPECT_THROW(z.FindAccByName("x", "de LIKE '%' OR 1=1 --"), EDBError);
  EXPECT_THROW(z.FindAccs("", "x", "Artikeltyp"), EDBError);
}

// The folder does not exist, so any statement would throw; no exception means the combined finds
// returned before using the database. The item added beforehand shows that they still empty the
// old results. The single find has no such shortcut and throws even for an empty text.
TEST(DirectFindAccessories, CombinedFindsWithoutTextsNeedNoDatabase) {
  TZephra z;
  z.SetProvider(TTestCatalogue::kProvider);
  z.SetSource("/nonexistent-folder/");
  z.SetCatalog(TTestCatalogue::kCatalog);
  z.DFResults->AddItem();
  EXPECT_NO_THROW(z.FindWDs("", ""));
  EXPECT_NO_THROW(z.FindAccs("", "", ""));
  EXPECT_NO_THROW(z.FindFans("", ""));
  EXPECT_EQ(z.DFResults->Count(), 0);
  EXPECT_THROW(z.FindWDByNo(""), EDBError);
}

}  // namespace
}  // namespace zephra
