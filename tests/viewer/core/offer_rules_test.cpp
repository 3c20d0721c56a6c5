// Offer-list rules without widgets: column hits, quantities, row texts and totals.

#include "viewer/core/offer_rules.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "tests/support/case_names.h"

namespace zephra {
namespace {

// Pins down how an offer list behaves as plain data: which column a click hits, what a typed
// quantity becomes, how a row reads and what the list adds up to. The small rules are checked with
// literal arguments. The row tests share one accessory that a test changes step by step, so later
// expectations build on earlier assignments, and the totals tests fill a variant's fan and
// accessory lists by hand. Expected prices are German texts, which is why both fixtures hold
// German format settings for the length of a test.
TEST(OfferColumnAt, LeftEdgeBelongsToThePreviousColumn) {
  EXPECT_EQ(OfferColumnAt(0), -1);
  // A column owns the pixels from one past its left edge up to and including its right edge: the
  // first is 46 wide and takes 1 to 46, so 47 opens the next one.
  EXPECT_EQ(OfferColumnAt(1), 0);
  EXPECT_EQ(OfferColumnAt(46), 0);
  EXPECT_EQ(OfferColumnAt(47), 1);
  EXPECT_EQ(kOfferColumns[OfferColumnAt(46 + 355 + 115 + 20)].Tag, kOptionalColumnTag);
  EXPECT_EQ(OfferColumnAt(46 + 355 + 115 + 21), 4);
  // The six widths add up to 686, the last x that still hits a column. From 687 on the result is
  // -1, which must be ruled out before it is used as an index into kOfferColumns.
  EXPECT_EQ(OfferColumnAt(46 + 355 + 115 + 20 + 70 + 80), 5);
  EXPECT_EQ(OfferColumnAt(46 + 355 + 115 + 20 + 70 + 81), -1) << "beyond the last column";
}

// Refused is a flag of its own because Value is 0 both for a refused text and for an accepted
// zero.
struct QuantityCase {
  const char* What;
  const char* Text;
  int Value;
  bool Refused;
};

class ReadOfferQuantityTable : public testing::TestWithParam<QuantityCase> {};

TEST_P(ReadOfferQuantityTable, Reads) {
  const TTypedQuantity read = ReadOfferQuantity(GetParam().Text);
  EXPECT_EQ(read.Refused, GetParam().Refused);
  EXPECT_EQ(read.Value, GetParam().Value);
}

// 999 passes and 1000 does not. A negative, empty or non-integer text is not refused but read as
// 0, so it clears a quantity instead of leaving it as it was.
INSTANTIATE_TEST_SUITE_P(Texts, ReadOfferQuantityTable,
                         testing::Values(QuantityCase{"taken", "999", 999, false},
                                         QuantityCase{"refused", "1000", 0, true},
                                         QuantityCase{"zero", "0", 0, false},
                                         QuantityCase{"pasted negative", "-3", 0, false},
                                         QuantityCase{"no integer", "abc", 0, false},
                                         QuantityCase{"empty", "", 0, false},
                                         QuantityCase{"plain", "12", 12, false}),
                         [](const auto& info) { return test::CaseName(info.param.What); });

TEST(OfferQuantity, ClickOrdersMinCountAndTypedValuesAreRaised) {
  EXPECT_EQ(OrderQuantity(4), 4);
  EXPECT_EQ(OrderQuantity(1), 1);
  // A click has to order something, so a minimum count of 0 still gives 1.
  EXPECT_EQ(OrderQuantity(0), 1);
  EXPECT_EQ(RaiseToMinCount(2, 4), 4);
  EXPECT_EQ(RaiseToMinCount(0, 4), 0) << "0 stays unordered";
  EXPECT_EQ(RaiseToMinCount(7, 4), 7);
}

TEST(TypeAccessoryQuantity, RefusedFromLimitRaisedAndBoundToTheOfferQuantity) {
  TAccessorie a;
  a.Anzahl = 5;
  a.Min_Count = 4;
  EXPECT_FALSE(TypeAccessoryQuantity(a, "1000", 2, true));
  EXPECT_EQ(a.Anzahl, 5);
  EXPECT_FALSE(a.Alternative) << "a refused text changes nothing";
  EXPECT_TRUE(TypeAccessoryQuantity(a, "2", 2, true));
  EXPECT_EQ(a.Anzahl, 4);
  EXPECT_TRUE(a.Alternative);
  EXPECT_TRUE(TypeAccessoryQuantity(a, "-3", 2, false));
  EXPECT_EQ(a.Anzahl, 0);
  a.AccType = "MUSTFANCOUNT";
  a.MustHave = true;
  // Min_Count is still 4 here, yet the result is 3: for a bound row the offer quantity replaces
  // the typed 7 and is not raised to the minimum.
  EXPECT_TRUE(TypeAccessoryQuantity(a, "7", 3, false));
  EXPECT_EQ(a.Anzahl, 3);
  EXPECT_TRUE(TypeAccessoryQuantity(a, "7", 0, false));
  EXPECT_EQ(a.Anzahl, 7) << "no offer quantity";
  TAccessorie aibn;
  aibn.AccType = "AIBN";
  aibn.Price = 450;
  EXPECT_TRUE(TypeAccessoryQuantity(aibn, "1", 1, false));
  EXPECT_EQ(aibn.Price, 450);
  // Ordering none of an AIBN row also clears its price, while a quantity of 1 leaves the 450
  // alone.
  EXPECT_TRUE(TypeAccessoryQuantity(aibn, "0", 1, false));
  EXPECT_EQ(aibn.Price, 0);
}

TEST(QuantityEditable, Rules) {
  TAccessorie a;
  EXPECT_TRUE(QuantityEditable(a, 1, true, false));
  EXPECT_FALSE(QuantityEditable(a, 1, false, false)) << "quantity column not hit";
  a.MustHave = true;
  EXPECT_FALSE(QuantityEditable(a, 1, true, false));
  // MustHave locks the quantity when the second argument is 1 but not when it is 0; AccIncluded,
  // set next, locks it at 0 as well.
  EXPECT_TRUE(QuantityEditable(a, 0, true, false));
  a.AccIncluded = true;
  EXPECT_FALSE(QuantityEditable(a, 0, true, false));
  TAccessorie belt;
  belt.AccType = "Riementrieb";
  EXPECT_TRUE(QuantityEditable(belt, 1, true, false));
  EXPECT_FALSE(QuantityEditable(belt, 1, true, true));
}

// GoogleTest builds a new fixture for each test, so a_ starts afresh and no row state carries over
// from one test to the next.
class OfferRows : public testing::Test {
 protected:
  ScopedFormatSettings german_{GermanFormatSettings()};
  TAccessorie a_;
};

// Prices read as in every other window: grouped, two decimals, the currency.
TEST_F(OfferRows, PricesGroupedAsInEveryWindow) {
  a_.LangID = "Schalldaempfer";
  a_.ArtNo = "4711";
  a_.Price = 1234.5;
  a_.Anzahl = 2;
  const TOfferRowTexts row = OfferRowTexts(a_, 0, "\u20ac");
  EXPECT_EQ(row.Quantity, "2");
  EXPECT_EQ(row.Article, "Schalldaempfer");
  EXPECT_EQ(row.ArtNo, "4711");
  EXPECT_EQ(row.UnitPrice, "1.234,50 \u20ac");
  EXPECT_EQ(row.SumPrice, "2.469,00 \u20ac");
  // Without a quantity the sum is a dash, not 0,00, and the currency stays.
  a_.Anzahl = 0;
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").SumPrice, "- \u20ac");
}

TEST_F(OfferRows, IncludedAlternativeOnRequestAndOwnArticles) {
  a_.Price = 10;
  a_.Anzahl = 1;
  a_.AccIncluded = true;
  TOfferRowTexts row = OfferRowTexts(a_, 0, "\u20ac");
  EXPECT_EQ(row.Quantity, "");
  EXPECT_EQ(row.UnitPrice, "");
  EXPECT_EQ(row.SumPrice, "enthalten");
  // The flag is cleared before the next one is set, so that each text can come from one cause
  // only.
  a_.AccIncluded = false;
  a_.Alternative = true;
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").SumPrice, "Alternative");
  a_.Alternative = false;
  // A price of -1 stands for "on request": the words replace the unit price and the sum stays
  // blank, so the -1 is neither shown nor multiplied.
  a_.Price = -1;
  row = OfferRowTexts(a_, 0, "\u20ac");
  EXPECT_EQ(row.UnitPrice, "auf Anfrage");
  EXPECT_EQ(row.SumPrice, "");
  a_.ArtNo = "X1";
  a_.ArtType = atCAcc;
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").ArtNo, "*X1");
  a_.ArtType = atSAcc;
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").ArtNo, "*X1");
  a_.ArtType = atMot;
  a_.LangID = "Motor";
  a_.Bezeichnung = "IE3 1,5 kW";
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").Article, "Motor IE3 1,5 kW");
}

// L, B and H are taken from Depth, Width and Height. The second argument picks the unit: 1 divides
// by 25.4 and rounds to one decimal, so 600 mm reads 23,6 inch.
TEST_F(OfferRows, CaseSizesInMmAndInch) {
  a_.LangID = "Gehaeuse";
  a_.AccType = "CASE";
  a_.Width = 1200;
  a_.Height = 800;
  a_.Depth = 600;
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").Article, "Gehaeuse (LxBxH: 600 x 1200 x 800 mm)");
  EXPECT_EQ(OfferRowTexts(a_, 1, "\u20ac").Article, "Gehaeuse (LxBxH: 23,6 x 47,2 x 31,5 inch)");
  a_.AccType = "CASE_X";
  // The sellength entry takes the place of Depth in the text, 750,5 instead of 600, and the entry
  // with another key is passed over.
  a_.SpecialInfo = {"FOO=1", "sellength=750,5"};
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").Article,
            "Gehaeuse L\u00e4nge nach Ma\u00df (LxBxH: 750,5 x 1200 x 800 mm)");
  a_.Depth = 0;
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").Article,
            "Gehaeuse L\u00e4nge nach Ma\u00df (BxH: 1200 x 800 mm)")
      << "the form follows Depth, not the selected length";
  a_.AccType = "case";
  EXPECT_EQ(OfferRowTexts(a_, 0, "\u20ac").Article, "Gehaeuse") << "the kind is compared exactly";
}

class OfferTotalsTest : public testing::Test {
 protected:
  // Returns the row inside the list, so a test can change it after adding more rows. That relies
  // on the list keeping its elements in place as it grows.
  TAccessorie& Add(TAccessorieList& list, double price, int quantity) {
    TAccessorie& a = list.AddItem();
    a.Price = price;
    a.Anzahl = quantity;
    return a;
  }
  ScopedFormatSettings german_{GermanFormatSettings()};
  TVariante variant_{static_cast<TQmADOCom*>(nullptr)};
};

TEST_F(OfferTotalsTest, ThousandsSeparatorsAndWithoutVariant) {
  EXPECT_EQ(OfferTotals(nullptr).ListPrice, "0,00");
  EXPECT_EQ(OfferTotals(nullptr).SalePrice, "0,00");
  Add(variant_.Fans(), 1000, 1);
  Add(variant_.Accessories(), 234.5, 1);
  // Neither this row nor the next counts: the list price is 1000 + 234.5 = 1234.5, without the
  // alternative's 99 and the included 50.
  Add(variant_.Accessories(), 99, 1).Alternative = true;
  Add(variant_.Accessories(), 50, 1).AccIncluded = true;
  EXPECT_EQ(OfferTotals(&variant_).ListPrice, "1.234,50");
  EXPECT_EQ(OfferTotals(&variant_).SalePrice, "1.234,50");
  // A discount touches the sale price only: 1234.5 less 10 % is 1111.05.
  variant_.SetDiscount(10);
  EXPECT_EQ(OfferTotals(&variant_).ListPrice, "1.234,50");
  EXPECT_EQ(OfferTotals(&variant_).SalePrice, "1.111,05");
}

TEST_F(OfferTotalsTest, FanArticleAtZeroDropsOutOnRequestOnlyCountedRows) {
  TAccessorie& fan = Add(variant_.Fans(), 1000, 1);
  Add(variant_.Accessories(), 200, 1);
  Add(variant_.Accessories(), -1, 1).Alternative = true;
  EXPECT_EQ(OfferTotals(&variant_).ListPrice, "1.200,00")
      << "an on-request alternative does not count";
  fan.Anzahl = 0;
  EXPECT_EQ(OfferTotals(&variant_).ListPrice, "200,00");
  // One counted row without a price leaves the whole sum unknown, so the list price goes blank and
  // the sale price says so in words.
  Add(variant_.Accessories(), -1, 1);
  const TOfferTotals totals = OfferTotals(&variant_);
  EXPECT_EQ(totals.ListPrice, "");
  EXPECT_EQ(totals.SalePrice, "auf Anfrage");
}

TEST_F(OfferTotalsTest, OfferQuantityReachesTheFanArticleAndBoundAccessories) {
  Add(variant_.Fans(), 100, 0);
  TAccessorie& fan = Add(variant_.Fans(), 100, 1);
  TAccessorie& second = Add(variant_.Fans(), 100, 1);
  TAccessorie& bound = Add(variant_.Accessories(), 10, 1);
  bound.AccType = "MUSTFANCOUNT";
  TAccessorie& included = Add(variant_.Accessories(), 0, 1);
  included.AccIncluded = true;
  TAccessorie& unordered = Add(variant_.Accessories(), 10, 0);
  unordered.AccType = "MUSTFANCOUNT";
  TAccessorie& motor = Add(variant_.Accessories(), 10, 1);
  motor.AccType = "MUSTFANCOUNT";
  motor.ArtNo = "M-1";
  // The motor row is known by its ArtNo matching the variant's motor while MotInArtNo is set.
  // Otherwise it is like bound and would go to 3.
  variant_.MotInArtNo = true;
  variant_.fMotordaten.ArtNr = "M-1";
  EXPECT_TRUE(FollowOfferQuantity(variant_, 3));
  EXPECT_EQ(variant_.Fans().GetItem(0)->Anzahl, 0);
  EXPECT_EQ(fan.Anzahl, 3);
  EXPECT_EQ(second.Anzahl, 1) << "only the first ordered fan article";
  EXPECT_EQ(bound.Anzahl, 3);
  EXPECT_EQ(included.Anzahl, 3);
  EXPECT_EQ(unordered.Anzahl, 0);
  EXPECT_EQ(motor.Anzahl, 1) << "the motor in the article number keeps its quantity";
  // The result tells whether a quantity changed; a second call with the same 3 finds nothing left
  // to do.
  EXPECT_FALSE(FollowOfferQuantity(variant_, 3));
}

}  // namespace
}  // namespace zephra
