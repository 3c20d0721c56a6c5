// The belt-drive dialog's state: settings, edits, the run on the sample catalogue, the
// rows and the result text.
#include "calc/model/calc_bd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/db/connection_owner.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/delimited_text.h"
#include "base/text/format_settings.h"
#include "calc/model/belt_drive_text.h"
#include "tests/support/belt_drive_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra {
namespace {

TEST(BeltDriveDialog, PropertiesAndCountEdits) {
  ScriptedPrompts prompts;
  TCalcBD bd(prompts);
  // After the belt type come the plus and minus tolerance, then the smallest and largest belt
  // count.
  bd.SetProperties("SPB", 4, 2, 1, 3);
  EXPECT_EQ(bd.BeltTypeIndex, 2);
  bd.SetProperties("XPZ", 5, 3, 2, 3);
  EXPECT_EQ(bd.BeltTypeIndex, 0);  // not in the list: "ALL"
  EXPECT_EQ(bd.PlusTol, "5");
  EXPECT_EQ(bd.MinusTol, "3");
  EXPECT_EQ(bd.MinCount, "2");
  EXPECT_EQ(bd.MaxCount, "3");
  // A count above 4 is cut to 4. The field just edited wins, so the maximum of 3 is lifted along
  // with it and both end at 4.
  bd.MinCount = "6";
  bd.MinCountChanged();
  EXPECT_EQ(bd.MinCount, "4");
  EXPECT_EQ(bd.MaxCount, "4");
  // The other way round, a maximum of 2 pulls the minimum of 4 down to 2.
  bd.MaxCount = "2";
  bd.MaxCountChanged();
  EXPECT_EQ(bd.MinCount, "2");
  // 9 is cut to 4, and the minimum of 2 stays because it is still below that.
  bd.MaxCount = "9";
  bd.MaxCountChanged();
  EXPECT_EQ(bd.MaxCount, "4");
  EXPECT_EQ(bd.MinCount, "2");
}

TEST(BeltDriveDialog, RowTexts) {
  SetFormatSettings(GermanFormatSettings());
  TBDItem item;
  item.BeltType = "SPA";
  item.BeltLength = 1250;
  item.MotDisc.EffDiameter = 125;
  item.FanDisc.EffDiameter = 180;
  item.BeltCount = 2;
  item.ResFanSpeed = 1007;
  item.Tension = 410;
  item.LifeTimeBearing = 52000;
  // The row rounds to two decimals, -1,23, whereas the result text keeps two significant digits
  // and gives -1,2 for the same value.
  item.SpeedDeviation = -1.234;
  EXPECT_EQ(BeltDriveRow(item), (std::vector<std::string>{"SPA", "1250", "125", "180", "2", "1007",
                                                          "-1,23", "410", "52000"}));
  SetFormatSettings(EnglishFormatSettings());
  EXPECT_EQ(BeltDriveRow(item)[6], "-1.23");
  item.SpeedDeviation = 0.5;
  EXPECT_EQ(BeltDriveRow(item)[6], "0.50");
}

// Opens the sample catalogue for reading and picks one rated drive from it, so the dialog is
// tested on catalogue data instead of made-up inputs.
class BeltDriveDialogCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFormatSettings(EnglishFormatSettings());
    com.SetProvider(kProviderJet);
    com.SetSource(test::SampleCatalogueFolder());
    com.SetCatalog("ZephraDB.mdb");
    com.SetMode(TDBmode::dbmRead);
    ASSERT_TRUE(com.StartConn()) << com.LastError();
    query = com.NewQuery();
    for (const auto& d : test::BeltDrivenRatedPoints(*query)) {
      // A motor weaker than the shaft power is passed over; the first drive that fits is enough.
      if (d.fanType == "RBR 400" && d.motorPower >= d.shaftPower) {
        drive = d;
        found = true;
        break;
      }
    }
    // A fatal failure in SetUp keeps the test body from running, so no test calculates with an
    // unfilled drive.
    ASSERT_TRUE(found) << "no RBR 400 with a strong enough motor";
  }
  test::SampleTranslations translations;
  TQmADOCom com;
  TQmADOQuery* query = nullptr;
  test::RatedDrive drive;
  bool found = false;
  ScriptedPrompts prompts;
};

TEST_F(BeltDriveDialogCatalogue, SortedRowsAndTheChosenRowsText) {
  TCalcBD bd(prompts);
  bd.BDList.SetQuery(query);
  test::SetRatedDriveInputs(bd.BDList, drive);
  bd.SetProperties("ALL", 4, 4, 1, 3);
  bd.Calculate();
  const auto& rows = bd.Rows();
  // Two rows are the least that lets the order be compared and row 1 be chosen below.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(bd.Status(), std::to_string(rows.size()) + " solutions found (" +
                             std::to_string(bd.BDList.LoadTime()) + " ms)");
  // Rows are ordered by the size of the deviation whatever its sign, so -0.20 comes before 0.50.
  // std::stod needs the decimal point here, which the English settings from SetUp provide.
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_LE(std::fabs(std::stod(rows[i - 1][6])), std::fabs(std::stod(rows[i][6])));
  // Calculate chooses no row by itself; until Select is called, OK is disabled and the result is
  // empty.
  EXPECT_FALSE(bd.OkEnabled());
  EXPECT_EQ(bd.GetCalcResult(), "");
  bd.Select(1);
  EXPECT_TRUE(bd.OkEnabled());
  const std::string result = bd.GetCalcResult();
  // The row index is also the index into BDList, so both must keep the same order.
  EXPECT_EQ(result, BeltDriveResultText(*bd.BDList.GetItem(1)));
  const auto entries = SplitDelimitedText(result);
  EXPECT_EQ(ValueOfName(entries, "BELTTYPE"), rows[1][0]);
  EXPECT_EQ(ValueOfName(entries, "BELTLENGTH"), rows[1][1]);
  EXPECT_EQ(ValueOfName(entries, "FANSPEED"), rows[1][5]);
  // An index of -1 clears the choice and disables OK again.
  bd.Select(-1);
  EXPECT_FALSE(bd.OkEnabled());
}

TEST_F(BeltDriveDialogCatalogue, EmptyEditsTakeTheirDefaults) {
  TCalcBD bd(prompts);
  bd.BDList.SetQuery(query);
  test::SetRatedDriveInputs(bd.BDList, drive);
  // An empty or blank count falls back to 1 for the minimum and 2 for the maximum, an empty
  // tolerance to 0. Blanks inside a number are dropped, so "1 0" reads as 10.
  bd.MinCount = "";
  bd.MaxCount = " ";
  bd.PlusTol = "";
  bd.MinusTol = "1 0";
  bd.Calculate();
  EXPECT_EQ(bd.BDList.minBeltCount, 1);
  EXPECT_EQ(bd.BDList.maxBeltCount, 2);
  EXPECT_EQ(bd.BDList.posTol, 0);
  EXPECT_EQ(bd.BDList.negTol, 10);
}

TEST_F(BeltDriveDialogCatalogue, NoSolutionIsOnRequest) {
  TCalcBD bd(prompts);
  bd.BDList.SetQuery(query);
  test::SetRatedDriveInputs(bd.BDList, drive);
  bd.BDList.PShaftFan = drive.shaftPower * 1000;  // no belt carries it
  bd.Calculate();
  EXPECT_TRUE(bd.Rows().empty());
  EXPECT_EQ(bd.Status(), TranslateText("auf Anfrage"));  // "on request" in English
  // Row 0 does not exist in an empty list, so selecting it must change nothing.
  bd.Select(0);
  EXPECT_FALSE(bd.OkEnabled());
  EXPECT_EQ(bd.GetCalcResult(), "");
}

TEST(BeltDriveDialog, DesignErrorsGiveAMessage) {
  TQmADOCom com;
  com.SetProvider(kProviderJet);
  // The folder does not exist, so the catalogue lookups behind Calculate cannot succeed.
  com.SetSource("/nonexistent/");
  com.SetCatalog("none.mdb");
  TQmADOQuery* query = com.NewQuery();
  ScriptedPrompts prompts;
  TCalcBD bd(prompts);
  bd.BDList.SetQuery(query);
  bd.BDList.FanType = "RBR 400";
  bd.BDList.Design = "LG90";
  bd.BDList.MotorSize = "90L";
  bd.BDList.PShaftFan = 1;
  bd.BDList.nFan = 1000;
  bd.BDList.nNomMot = 1450;
  bd.BDList.PNomMot = 1.5;
  bd.BDList.MotShaft = 24;
  bd.Calculate();
  EXPECT_TRUE(bd.Rows().empty());
  // The failure ends inside Calculate as a single message and an empty list, and no exception
  // reaches the caller.
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

}  // namespace
}  // namespace zephra
