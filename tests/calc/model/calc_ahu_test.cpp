// Airbox length on a copy of the sample catalogue with a 1600 mm housing and a
// silencer of the housings' size added.
#include "calc/model/calc_ahu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text/delimited_text.h"
#include "base/text/format_settings.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra {
namespace {

class Airbox : public test::SampleCatalogueCopy {
 protected:
  void SetUp() override {
    SampleCatalogueCopy::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the inserts run.
    if (HasFatalFailure()) return;
    Exec("INSERT INTO Artikel (Artikelnummer) VALUES ('T-CASE-1600')");
    Exec(
        "INSERT INTO ZubDoku (ArtNo, AccType, Breite, Hoehe, Tiefe) VALUES "
        "('T-CASE-1600', 'CASE_LARGE', 1400, 1400, 1600)");
    Exec("INSERT INTO Artikel (Artikelnummer) VALUES ('T-SILENCER')");
    Exec(
        "INSERT INTO ZubDoku (ArtNo, AccType, Breite, Hoehe, Tiefe) VALUES "
        "('T-SILENCER', 'SILENCER', 1400, 1400, 1800)");
    // Same width and height as the articles inserted above, so size alone cannot tell the silencer
    // from the housing.
    acc.Width = 1400;
    acc.Height = 1400;
  }

  // Select moves the current row, so the last row stays selected when this returns.
  std::vector<double> Lengths(TCalcAHU& ahu) {
    std::vector<double> out;
    for (int i = 0; i < ahu.Count(); ++i) {
      ahu.Select(i);
      out.push_back(ahu.AirBoxLenght());
    }
    return out;
  }

  TAccessorie acc;
};

TEST_F(Airbox, DoorsAddFanLengthsAndOnlyHousingsAreListed) {
  acc.SetSpecialInfoText("PRESSDOOR=1 SUCTDOOR=1");
  TCalcAHU ahu(&com);
  ahu.MyQuery = query;
  ahu.FanLength = 800;
  ahu.SetArticle(acc);
  EXPECT_TRUE(ahu.PressureSide && ahu.SuctionSide);
  // Each door adds one fan length: 800 + 2 * 800 = 2400. Shorter housings are then left out of the
  // list.
  EXPECT_EQ(ahu.RequiredLength(), 2400);
  ahu.LoadAirbox();
  EXPECT_EQ(Lengths(ahu), (std::vector<double>{2400}));
  // A changed side reaches the list only with the next LoadAirbox.
  ahu.SuctionSide = false;
  ahu.LoadAirbox();
  EXPECT_EQ(ahu.RequiredLength(), 1600);
  // The silencer of 1800 mm has the housings' size but is no housing.
  EXPECT_EQ(Lengths(ahu), (std::vector<double>{1600, 2000, 2400}));
  ahu.PressureSide = false;
  ahu.LoadAirbox();
  EXPECT_EQ(Lengths(ahu), (std::vector<double>{800, 1600, 2000, 2400}));
}

TEST_F(Airbox, CaptionsInMillimetresOrInches) {
  TCalcAHU ahu(&com);
  ahu.MyQuery = query;
  ahu.FanLength = 1500;
  ahu.SetArticle(acc);
  ahu.LoadAirbox();
  ASSERT_EQ(ahu.Count(), 3);
  EXPECT_EQ(ahu.Caption(0), "1600.0 mm");
  ahu.myUnitSystem = 1;
  // 1600 / 25.4 = 62.99, shown with one decimal as 63.0.
  EXPECT_EQ(ahu.Caption(0), "63.0 inch");
  // These settings stay in force beyond the test, so the English ones are put back at its end.
  SetFormatSettings(GermanFormatSettings());
  EXPECT_EQ(ahu.Caption(0), "63,0 inch");
  ahu.Digits = 0;
  ahu.myUnitSystem = 0;
  EXPECT_EQ(ahu.Caption(2), "2400 mm");
  SetFormatSettings(EnglishFormatSettings());
}

TEST_F(Airbox, SelectedLengthIsPreselectedAndRecordedOnce) {
  acc.SetSpecialInfoText("CALCULATED=1 PRESSDOOR=1 SELLENGTH=2000 \"NOTE=a b\"");
  TCalcAHU ahu(&com);
  ahu.MyQuery = query;
  ahu.FanLength = 600;
  ahu.SetArticle(acc);
  ahu.LoadAirbox();
  EXPECT_EQ(ahu.AirBoxLenght(), 2000);
  ahu.PressureSide = false;  // unchecked on OK: the entry goes
  // The list still holds the rows loaded for one door (600 + 600 = 1200 mm and up), so row 0 is
  // 1600.
  ahu.Select(0);
  EXPECT_EQ(ahu.SpecialInfo(), "CALCULATED=1 SELLENGTH=1600 \"NOTE=a b\"");
  // The result taken as the accessory's info and chosen again: one SELLENGTH.
  acc.SetSpecialInfoText(ahu.SpecialInfo());
  ahu.SetArticle(acc);
  ahu.LoadAirbox();
  EXPECT_EQ(ahu.AirBoxLenght(), 1600);
  // The stored info no longer has PRESSDOOR, so 600 mm is enough and the list has five rows, 600
  // to 2400.
  ahu.Select(4);
  const auto entries = SplitDelimitedText(ahu.SpecialInfo());
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const std::string& e) { return e.rfind("SELLENGTH=", 0) == 0; }),
            1);
  EXPECT_EQ(ValueOfName(entries, "SELLENGTH"), "2400");

  acc.SetSpecialInfoText("SELLENGTH=1234");
  ahu.SetArticle(acc);
  ahu.LoadAirbox();
  EXPECT_EQ(ahu.Selected(), 0);  // not listed: the first row
  // SELLENGTH is replaced where it stands; a missing CALCULATED=1 is added at the end.
  EXPECT_EQ(ahu.SpecialInfo(), "SELLENGTH=600 CALCULATED=1");
  ahu.FanLength = 5000;
  ahu.LoadAirbox();
  EXPECT_EQ(ahu.Count(), 0);
  EXPECT_EQ(ahu.AirboxArtNo(), "");
  // With no row to choose, the SELLENGTH of 1234 from the accessory is kept.
  EXPECT_EQ(ahu.SpecialInfo(), "SELLENGTH=1234 CALCULATED=1");
}

}  // namespace
}  // namespace zephra
