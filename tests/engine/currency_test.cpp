// Currencies and the motor list, loaded from a small catalogue made by the test.

#include <gtest/gtest.h>

#include "engine/currencies.h"
#include "engine/motor_list.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {
namespace {

// The rows are inserted out of order, so a load that skipped sorting would fail. The euro is
// unreleased while a lower-case 'eur' is released, which separates the exact comparison of codes
// from the release check.
const char* kScript = R"sql(
CREATE TABLE Currency_Data (ID INTEGER, Code TEXT, Bezeichnung TEXT, Freigabe INTEGER,
  Symbol TEXT, DBColumn TEXT, CalcFact REAL);
INSERT INTO Currency_Data VALUES (3, 'CHF', 'Franken', 0, 'Fr', 'Preis_CHF', 0.95);
INSERT INTO Currency_Data VALUES (1, 'EUR', 'Euro', 0, '€', 'Preis', 1);
INSERT INTO Currency_Data VALUES (2, 'USD', 'Dollar', 1, '$', 'Preis_USD', 1.1);
INSERT INTO Currency_Data VALUES (4, 'eur', 'lower', 1, 'e', 'Preis_x', 1);
CREATE TABLE Motor_Kennungen (DS_ID INTEGER, OrderID INTEGER, Herst_Kennung INTEGER,
  Hersteller TEXT, PowerUnit INTEGER, Frequenz REAL, Caption TEXT, Ex_Motor INTEGER,
  Freigabe INTEGER, StdMot INTEGER);
INSERT INTO Motor_Kennungen VALUES (11, 2, 7, 'US motors', 1, 60, 'US 60 Hz', 0, 1, 0);
INSERT INTO Motor_Kennungen VALUES (10, 1, 5, 'EU motors', 0, 50, 'EU 50 Hz', 1, 0, 1);
)sql";

// A template, because the currency list and the motor list take the same settings. It only sets
// them; the caller still has to call LoadFromDB().
template <class List>
void Connect(List& list, const TTestCatalogue& cat, const char* table) {
  list.SetProvider(TTestCatalogue::kProvider);
  list.SetSource(cat.Folder());
  list.SetCatalog(TTestCatalogue::kCatalog);
  list.SetDBMode(TDBmode::dbmRead);
  list.SetTable(table);
}

TEST(Currencies, UnreleasedEuroAndSecondLoad) {
  TTestCatalogue cat(kScript);
  TCurrencies list;
  Connect(list, cat, "Currency_Data");
  list.LoadFromDB();
  // Unreleased rows are loaded too; the release flag counts only in the lookups.
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.GetItem(0)->ID, 1);  // ordered by ID
  const TCurrency& usd = *list.GetItem(1);
  EXPECT_EQ(usd.Name, "Dollar");
  EXPECT_EQ(usd.Symbol, "$");
  EXPECT_EQ(usd.DBColumn, "Preis_USD");
  EXPECT_DOUBLE_EQ(usd.CalcFact, 1.1);
  EXPECT_TRUE(usd.Release);

  EXPECT_EQ(list.GetEURID(), 1);  // exact code, released or not
  EXPECT_EQ(list.GetEUR(), nullptr);
  // Compares pointers: the lookup returns the item held in the list, not a copy.
  EXPECT_EQ(list.FindByID(2), list.GetItem(1));
  EXPECT_EQ(list.FindByID(3), nullptr);  // not released
  EXPECT_EQ(list.FindByID(9), nullptr);

  list.LoadFromDB();  // appends the rows again
  // Nothing is cleared and duplicates are kept, so 4 + 4 rows give 8, and the second batch starts
  // at index 4, again with ID 1.
  EXPECT_EQ(list.Count(), 8);
  EXPECT_EQ(list.GetItem(4)->ID, 1);
}

// A folder that does not exist makes the load fail without an exception. The item added by hand
// must survive it; the motor list also reports the failure by returning false.
TEST(Currencies, NoConnectionLeavesTheListAlone) {
  TCurrencies list;
  list.AddItem().Code = "EUR";
  list.SetProvider(TTestCatalogue::kProvider);
  list.SetSource("/nonexistent-folder/");
  list.SetCatalog(TTestCatalogue::kCatalog);
  list.SetTable("Currency_Data");
  list.LoadFromDB();
  EXPECT_EQ(list.Count(), 1);
  TMotorList motors;
  motors.SetProvider(TTestCatalogue::kProvider);
  motors.SetSource("/nonexistent-folder/");
  motors.SetCatalog(TTestCatalogue::kCatalog);
  EXPECT_FALSE(motors.LoadFromDB());
  EXPECT_EQ(motors.Count(), 0);
}

TEST(MotorList, PowerUnitsOrderAndAssign) {
  TTestCatalogue cat(kScript);
  TMotorList list;
  Connect(list, cat, "Motor_Kennungen");
  ASSERT_TRUE(list.LoadFromDB());
  ASSERT_EQ(list.Count(), 2);
  const TMotorItem& eu = *list.GetItem(0);  // ordered by OrderID
  // MotID comes from Herst_Kennung (5), not from DS_ID (10). PowerUnit 0 is read as puKW and 1 as
  // puHP.
  EXPECT_EQ(eu.MotID, 5);
  EXPECT_EQ(eu.PowerUnit, puKW);
  EXPECT_TRUE(eu.ExMotor);
  EXPECT_FALSE(eu.Release);
  EXPECT_TRUE(eu.StdMotor);
  const TMotorItem& us = *list.GetItem(1);
  EXPECT_EQ(us.PowerUnit, puHP);
  EXPECT_EQ(us.Frequenz, 60);
  EXPECT_EQ(us.Caption, "US 60 Hz");
  EXPECT_EQ(list.FindByID(5), &eu);  // released or not
  EXPECT_EQ(list.FindByID(8), nullptr);

  // DS_ID identifies the record itself, so neither Assign() nor Clear() touches it: it stays 99
  // although the source has 11. The other fields checked here are copied, then reset, with puKW as
  // the cleared unit.
  TMotorItem copy;
  copy.DS_ID = 99;
  copy.Assign(us);
  EXPECT_EQ(copy.DS_ID, 99);
  EXPECT_EQ(copy.MotID, 7);
  copy.Clear();
  EXPECT_EQ(copy.DS_ID, 99);
  EXPECT_EQ(copy.MotID, 0);
  EXPECT_EQ(copy.PowerUnit, puKW);
}

}  // namespace
}  // namespace zephra
