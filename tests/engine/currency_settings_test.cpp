// The engine-type part of the program-wide settings.

#include <gtest/gtest.h>

#include "engine/engine_settings.h"

namespace zephra {
namespace {

// The settings are shared by the whole program, so the test resets them before it reads defaults
// and again at its end, leaving nothing for later tests.
TEST(EngineSettings, DefaultsAndCurrentCurrencyTexts) {
  ResetEngineGlobals();
  TEngineGlobals& g = EngineGlobals();
  EXPECT_EQ(g.QuickSelFilter.Freq, "50Hz");
  EXPECT_EQ(g.QuickSelFilter.Motortype, "EC");
  EXPECT_EQ(g.QuickSelFilter.Phase, "");
  EXPECT_EQ(g.QuickSelFilter.ERP_Status, -1);
  EXPECT_TRUE(g.Tolerance.used);
  EXPECT_EQ(g.Tolerance.minus, 5);
  EXPECT_EQ(g.Tolerance.plus, 15);
  EXPECT_EQ(GetCurrencySymbol(), "");  // no current currency yet
  EXPECT_EQ(CostPerYearUnit(0), "/Jahr");

  g.Currencies = std::make_unique<TCurrencies>();
  TCurrency& eur = g.Currencies->AddItem();
  // Release must be true, because GetEUR() returns null for an unreleased euro and there would be
  // no current currency.
  eur.ID = 1, eur.Code = "EUR", eur.Release = true, eur.Symbol = "€", eur.DBColumn = "Preis";
  g.CurrentCurrency = g.Currencies->GetEUR();
  EXPECT_EQ(GetCurrencySymbol(), "€");
  EXPECT_EQ(GetPriceColumn(), "Preis");
  EXPECT_EQ(CostPerYearUnit(1031), "€/Jahr");  // no translator: the text stays
  // The current currency points into the list, so the reset has to drop both; the empty price
  // column shows that it did.
  ResetEngineGlobals();
  EXPECT_EQ(EngineGlobals().Currencies, nullptr);
  EXPECT_EQ(GetPriceColumn(), "");
}

// The fields start with values that differ from their defaults, so a field left untouched shows
// up. ExtVentilation is the one flag that ends as true, and Frequency ends as "50Hz" rather than
// empty.
TEST(EngineSettings, InitFindFanWithKeepsArticleAndMotorChoice) {
  TFindFanWith w;
  w.MainFilter.MotorType = "EC";
  w.FanCount = 4;
  w.MainCat = 9;
  w.Ex = true;
  w.vTyp = "RV";
  w.FGData.FreeWidth = 2000;
  w.OPVol = 5000;
  w.ArtNo = "A-1";
  w.isBeltDrive = true;
  w.MotSize = "100L";
  w.MotPow = 3;
  w.MotPol = "4";
  InitFindFanWith(w);
  EXPECT_EQ(w.MainFilter.Frequency, "50Hz");
  EXPECT_EQ(w.MainFilter.MotorType, "");
  EXPECT_EQ(w.FanCount, 1);
  EXPECT_EQ(w.MainCat, 0);
  EXPECT_FALSE(w.Ex);
  EXPECT_EQ(w.vTyp, "");
  EXPECT_EQ(w.FGData.FreeWidth, 0);
  EXPECT_TRUE(w.FGData.ExtVentilation);
  EXPECT_EQ(w.OPVol, 0);
  EXPECT_EQ(w.ArtNo, "A-1");
  EXPECT_TRUE(w.isBeltDrive);
  EXPECT_EQ(w.MotSize, "100L");
  EXPECT_EQ(w.MotPow, 3);
  EXPECT_EQ(w.MotPol, "4");
}

}  // namespace
}  // namespace zephra
