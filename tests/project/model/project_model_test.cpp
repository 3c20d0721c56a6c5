// The project model: position texts, totals, discounts, quantities, re-pricing and
// clearing, on positions made from the sample catalogue.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <utility>
#include <vector>

#include "base/text/numbers.h"
#include "project/model/project.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_project_fixture.h"

namespace zephra {
namespace {

struct TPositionTextCase {
  const char* Name;
  std::string Position;
  int FanCount;
  std::string Expected;
};

class PositionText : public ::testing::TestWithParam<TPositionTextCase> {};

TEST_P(PositionText, ComesFromTheTextOrTheFanCountAndTypeName) {
  TProjectItem pi;
  pi.FPosition = GetParam().Position;
  pi.FFanCount = GetParam().FanCount;
  pi.FTypename = "PLGN 400";
  EXPECT_EQ(pi.GetPosition(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Project, PositionText,
                         ::testing::Values(TPositionTextCase{"NoFans", "", 0, ""},
                                           TPositionTextCase{"NegativeCount", "", -2, ""},
                                           TPositionTextCase{"OneFan", "", 1, "PLGN 400"},
                                           TPositionTextCase{"FourFans", "", 4, "4 x PLGN 400"},
                                           TPositionTextCase{"OwnTextWins", "Pos. 1.2", 4,
                                                             "Pos. 1.2"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ProjectItems, ListOperationsKeepOrderAndIgnoreStrangers) {
  TProject p;
  TProjectItem& a = p.NewPI();
  TProjectItem& b = p.NewPI();
  TProjectItem& c = p.NewPI();
  EXPECT_EQ(p.Items.Cursor(), 2);
  std::set<std::uint64_t> ids = {a.ID(), b.ID(), c.ID()};
  EXPECT_EQ(ids.size(), 3u);
  p.Items.RePos(&c, 0);
  EXPECT_EQ(p.Items.IndexOf(&c), 0);
  p.Items.RePos(&c, 3);  // outside: nothing
  EXPECT_EQ(p.Items.IndexOf(&c), 0);
  TProjectItem stranger;
  p.Items.RePos(&stranger, 1);
  EXPECT_EQ(p.Items.Remove(&stranger), -1);
  EXPECT_EQ(p.Items.Count(), 3);
  EXPECT_EQ(p.Items.Remove(&a), 1);
  p.RemovePI(nullptr);
  EXPECT_EQ(p.Items.Count(), 2);
  // A later position never takes an earlier id, even after frees.
  EXPECT_GT(p.NewPI().ID(), c.ID());
}

class ProjectOnSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RequireSampleCatalogue();
    samples_ = std::make_unique<TSamplePositions>();
    project_ = std::make_unique<TProject>(&samples_->Com());
  }
  std::unique_ptr<TSamplePositions> samples_;
  std::unique_ptr<TProject> project_;
};

TEST_F(ProjectOnSamples, TotalsSkipUnselectedAndAlternativesWhileOnRequestSeesUnselected) {
  TProject& p = *project_;
  samples_->AddAll(p);
  ASSERT_EQ(p.Items.Count(), 7);
  double price = 0, list = 0;
  for (const auto& pi : p.Items) {
    if (!pi->FSelected || pi->PIFan().Alternative) continue;
    price += pi->ArtNoItem->SumPrice();
    list += pi->ArtNoItem->SumListPrice();
  }
  ASSERT_GT(list, 0);
  EXPECT_DOUBLE_EQ(p.Price, price);
  EXPECT_DOUBLE_EQ(p.ListPrice, list);
  // The alternative adds nothing.
  TProjectItem& alternative = *p.Items.GetItem(5);
  ASSERT_TRUE(alternative.GetPIFAlternative());
  EXPECT_GT(alternative.ArtNoItem->SumListPrice() + alternative.PIFan().Price, 0);
  // An unselected position adds nothing but its price on request still counts.
  TProjectItem& onRequest = *p.Items.GetItem(6);
  EXPECT_TRUE(p.AnyOnRequest(false));
  onRequest.FSelected = false;
  p.CalcPrice();
  EXPECT_NEAR(p.ListPrice, list - onRequest.ArtNoItem->SumListPrice(), 1e-9);
  EXPECT_TRUE(p.AnyOnRequest(false));
  // Offered as an alternative, it is seen only when alternatives are asked for.
  onRequest.SetPIFAlternative(true);
  EXPECT_FALSE(p.AnyOnRequest(false));
  EXPECT_TRUE(p.AnyOnRequest(true));
}

TEST_F(ProjectOnSamples, RepeatedDiscountKeepsTheSums) {
  TProjectItem& pi = samples_->AddFan(*project_);
  pi.SetDiscount(10);
  project_->CalcPrice();
  const double price = project_->Price;
  EXPECT_LT(price, project_->ListPrice);
  pi.SetDiscount(10);
  project_->CalcPrice();
  EXPECT_DOUBLE_EQ(project_->Price, price);
  EXPECT_EQ(pi.ArtNoItem->Fans().Discount, 10);
  EXPECT_EQ(pi.ArtNoItem->Accessories().Discount, 10);
}

// The fan quantity reaches the accessories included in the fan article and the ordered
// ones bound to the fan count ("MUSTFANCOUNT"); an unordered one of that kind and the
// other accessories keep theirs.
TEST_F(ProjectOnSamples, FanQuantityReachesIncludedAndPerFanAccessories) {
  TProjectItem& pi = samples_->AddFan(*project_);
  TAccessorieList& acc = pi.ArtNoItem->Accessories();
  std::vector<TAccessorie*> perFan;
  TAccessorie* other = nullptr;
  for (const auto& a : acc) {
    if (a->AccType == "MUSTFANCOUNT" && a->Anzahl > 0)
      perFan.push_back(a.get());
    else if (a->AccType.empty() && !a->AccIncluded)
      other = a.get();
  }
  ASSERT_GE(perFan.size(), 2u) << "the grille and the repair switch";
  ASSERT_NE(other, nullptr);
  other->AccIncluded = true;  // included: follows whatever its kind
  perFan[1]->Anzahl = 0;      // not ordered: stays so
  TAccessorie& kept = acc.AddCustomAcc(TAccessorie());
  kept.Anzahl = 2;
  pi.SetPIFAnzahl(5);
  EXPECT_EQ(pi.GetPIFAnzahl(), 5);
  EXPECT_EQ(pi.ArtNoItem->Fans().FindByArtNo(pi.PIFan().ArtNo)->Anzahl, 5);
  EXPECT_EQ(perFan[0]->Anzahl, 5);
  EXPECT_EQ(perFan[1]->Anzahl, 0);
  EXPECT_EQ(other->Anzahl, 5);
  EXPECT_EQ(kept.Anzahl, 2);
}

// A project file whose position discount lies outside 0 to 100 % (written by hand) gives
// the position and its article lists the nearest discount the program takes.
TEST_F(ProjectOnSamples, FileDiscountOutsideTheRangeIsBroughtIntoIt) {
  const std::pair<double, double> cases[] = {{150, 100}, {-20, 0}, {35, 35}};
  for (const auto& [stored, taken] : cases) {
    SCOPED_TRACE(stored);
    TProjectItem& pi = samples_->AddFan(*project_);
    pi.SetDiscount(stored);
    pugi::xml_document doc;
    pi.AddToXML(doc.append_child("Item"));
    TProjectItem& back = project_->NewPI();
    ASSERT_TRUE(back.LoadFromXML(doc.child("Item")));
    EXPECT_EQ(back.FDiscount, taken);
    EXPECT_EQ(back.ArtNoItem->Fans().Discount, taken);
    EXPECT_EQ(back.ArtNoItem->Accessories().Discount, taken);
  }
}

// A project file whose position holds an own motor marked included in the catalogue's fan
// article (as stored before an own motor was counted beside it) counts the own motor once
// opened; a catalogue motor included in its fan article stays included.
TEST_F(ProjectOnSamples, FileOwnMotorIncludedInTheFanArticleIsCounted) {
  for (const auto& [motorID, counted] : {std::pair{100, true}, std::pair{1, false}}) {
    SCOPED_TRACE(motorID == 100 ? "own motor" : "catalogue motor");
    TProjectItem& pi = samples_->AddFan(*project_);
    TVariante& v = *pi.ArtNoItem;
    ASSERT_TRUE(v.MotInArtNo);
    TAccessorie* motor = v.Accessories().FindByArtNo(v.fMotordaten.ArtNr);
    ASSERT_TRUE(motor != nullptr && motor->AccIncluded && motor->Anzahl == 1);
    v.fMotordaten.ID = motorID;
    motor->ArtType = atMot;
    motor->Price = v.fMotordaten.HK_Preis = 500;
    v.MarkNotCalculated();
    const double stored = v.SumListPrice();
    pugi::xml_document doc;
    pi.AddToXML(doc.append_child("Item"));
    TProjectItem& back = project_->NewPI();
    ASSERT_TRUE(back.LoadFromXML(doc.child("Item")));
    EXPECT_NEAR(back.ArtNoItem->SumListPrice(), stored + (counted ? 500 : 0), 1e-6);
  }
}

// A project file as stored before a position was priced as its rows: its fan list at
// another discount than the position (an own fan article typed after the discount was
// set) and its own motor's row discountable. Opened, the position's articles are offered
// at its discount and the own motor at the user's price: its sum is that of its rows.
TEST_F(ProjectOnSamples, FileOwnMotorPositionIsPricedAsItsRows) {
  TProjectItem& pi = samples_->AddFan(*project_);
  pi.SetDiscount(10);
  TVariante& v = *pi.ArtNoItem;
  TAccessorie* motor = v.Accessories().FindByArtNo(v.fMotordaten.ArtNr);
  ASSERT_NE(motor, nullptr);
  v.fMotordaten.ID = 100;
  v.fMotordaten.Rabattfaehig = false;  // as the own-motor dialog gives it
  v.MotInArtNo = motor->AccIncluded = false;
  motor->ArtType = atMot;
  motor->Rabattfaehig = true;
  motor->Anzahl = 1;
  motor->Price = v.fMotordaten.HK_Preis = 500;
  v.Fans().Discount = 0;
  double rows = 0;  // each row at the position's 10 %, the motor at its 500.00
  for (const TAccessorieList* list : {&v.Fans(), &v.Accessories()})
    for (const auto& a : *list)
      if (a->Anzahl > 0 && a->Price > 0 && !a->Alternative && !a->AccIncluded)
        rows += a.get() == motor ? 500 : RoundTwoDecimals(a->Anzahl * a->Price * 0.9);
  ASSERT_GT(rows, 500);
  const std::string motorNo = motor->ArtNo;
  pugi::xml_document doc;
  pi.AddToXML(doc.append_child("Item"));
  project_->Items.ClearData();
  TProjectItem& back = project_->NewPI();
  ASSERT_TRUE(back.LoadFromXML(doc.child("Item")));
  back.FSelected = true;
  EXPECT_NEAR(back.ArticlesSalePrice(), rows, 1e-6);
  EXPECT_NEAR(back.ArtNoItem->SumPrice(), rows, 1e-6);
  project_->CalcPrice();
  EXPECT_NEAR(project_->Price, rows, 1e-6);
  const TAccessorie* backMotor = back.ArtNoItem->Accessories().FindByArtNo(motorNo);
  ASSERT_NE(backMotor, nullptr);
  EXPECT_EQ(backMotor->SalePrice(10), 500);
}

TEST(ProjectCurrency, AnotherCurrencyConvertsCustomPricesAlsoWhenOnlyTheCaseDiffers) {
  test::RequireSampleCatalogue();
  // A copy of the sample catalogue with an article number that has letters.
  test::TempFolder folder;
  std::filesystem::copy_file(test::SampleCatalogueFile("ZephraDB.db"),
                             folder.Dir() + "ZephraDB.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Dir() + "ZephraDB.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db,
                   "INSERT INTO Artikel (Artikelnummer, Artikeltyp, Rabattfaehig, max_Rabatt, "
                   "Preis, Preis_USD) VALUES ('AB-1', 0, 1, 100, 5, 6)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  TSamplePositions samples(folder.Dir());
  TProject project(&samples.Com());
  TProjectItem& pi = samples.AddFan(project);
  TAccessorieList& acc = pi.ArtNoItem->Accessories();
  TAccessorie custom;
  custom.ArtType = atCAcc;
  custom.Anzahl = 1;
  for (const auto& [artNo, price] :
       {std::pair{"Custom-X", 77.5}, std::pair{"ab-1", 11.25}, std::pair{"AB-1", 1.0}}) {
    custom.ArtNo = artNo;
    custom.Price = price;
    acc.AddCustomAcc(custom);
  }
  const std::string catalogueNo = acc.GetItem(0)->ArtNo;
  const double euroVariant = pi.ArtNoItem->Preis;
  // Own prices are converted at the catalogue's rates (euro 1, dollar 1.08).
  const TCurrency* euro = EngineGlobals().CurrentCurrency;
  samples.SetCurrency(2);
  project.SetCurrencyAndReCalc(euro);
  EXPECT_NE(pi.ArtNoItem->Preis, euroVariant);
  EXPECT_DOUBLE_EQ(acc.FindByArtNo("Custom-X")->Price, 77.5 * 1.08);
  EXPECT_DOUBLE_EQ(acc.FindByArtNo("ab-1")->Price, 11.25 * 1.08)
      << "differs from AB-1 only in case";
  EXPECT_EQ(acc.FindByArtNo("AB-1")->Price, 6);
  EXPECT_GT(acc.FindByArtNo(catalogueNo)->Price, 0);
  const TCurrency* dollar = EngineGlobals().CurrentCurrency;
  samples.SetCurrency(1);
  project.SetCurrencyAndReCalc(dollar);
  EXPECT_EQ(pi.ArtNoItem->Preis, euroVariant);
  EXPECT_EQ(acc.FindByArtNo("AB-1")->Price, 5);
  EXPECT_DOUBLE_EQ(acc.FindByArtNo("ab-1")->Price, 11.25);
  EXPECT_DOUBLE_EQ(acc.FindByArtNo("Custom-X")->Price, 77.5);
}

// The fan of a position whose part number was typed with "Change Data" (X-99, no row of
// the catalogue) follows a change of currency as the rest of its position: its price in
// euro was shown with a dollar sign.
TEST(ProjectCurrency, AFanUnderATypedPartNumberIsConverted) {
  test::RequireSampleCatalogue();
  TSamplePositions samples;
  TProject project(&samples.Com());
  TProjectItem& pi = samples.AddFan(project);
  TVariante& v = *pi.ArtNoItem;
  TAccessorie* fan = v.Fans().FindByArtNo(v.ArtNr);
  ASSERT_NE(fan, nullptr);
  ASSERT_GT(fan->Price, 0);
  v.ArtNr = fan->ArtNo = "X-99";
  pi.PIFan().ArtNo = "X-99";
  const double euroFan = fan->Price, euroVariant = v.Preis, euroPosition = pi.PIFan().Price;
  const TCurrency* euro = EngineGlobals().CurrentCurrency;
  samples.SetCurrency(2);
  project.SetCurrencyAndReCalc(euro);
  EXPECT_DOUBLE_EQ(fan->Price, euroFan * 1.08);
  EXPECT_NEAR(v.Preis, euroVariant * 1.08, 1e-6);
  EXPECT_DOUBLE_EQ(pi.PIFan().Price, euroPosition * 1.08);
  const TCurrency* dollar = EngineGlobals().CurrentCurrency;
  samples.SetCurrency(1);
  project.SetCurrencyAndReCalc(dollar);
  EXPECT_NEAR(fan->Price, euroFan, 1e-6);
  EXPECT_NEAR(v.Preis, euroVariant, 1e-6);
}

TEST_F(ProjectOnSamples, ClearUnlinksAndEmpties) {
  TProject& p = *project_;
  samples_->AddFan(p);
  p.LCCLinked = true;
  p.ProjectNo = "P-1";
  p.ClientData.Firma = "Kunde";
  p.CalcPrice();
  p.Clear();
  EXPECT_FALSE(p.LCCLinked);
  EXPECT_EQ(p.Items.Count(), 0);
  EXPECT_EQ(p.Price, 0);
  EXPECT_EQ(p.ListPrice, 0);
  EXPECT_TRUE(p.ProjectNo.empty());
  EXPECT_TRUE(p.ClientData.Firma.empty());
}

}  // namespace
}  // namespace zephra
