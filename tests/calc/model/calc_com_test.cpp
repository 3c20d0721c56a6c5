// Commissioning costs: the price formula, the totals and the panels of the dialog.
#include "calc/model/calc_com.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/prompts.h"
#include "base/text/format_settings.h"

namespace zephra {
namespace {

// One record with round numbers, so prices can be worked out by hand. It sets Time_IBN2 but no
// Time_INS2 and no links, which the panel tests below rely on.
TAIBNData Service() {
  TAIBNData d;
  d.ID = "S1";
  d.kmCosts = 1;
  d.minCosts = 10;
  d.CostsUnder8 = 500;
  d.CostsOver8 = 400;
  d.kmZone1 = 100;
  d.kmZone2 = 200;
  d.kmZone3 = 300;
  d.Zone1 = 10;
  d.Zone2 = 20;
  d.Zone3 = 30;
  d.Time_IBN1 = 240;
  d.Time_IBN2 = 120;
  d.Time_INS1 = 60;
  return d;
}

TEST(CommissioningCosts, DaysAndRates) {
  TAIBNData d = Service();
  d.Time_IBN1 = 480;
  // W 480: one day at CostsUnder8; W 481: two days at CostsOver8 (no travel, no zone).
  EXPECT_EQ(WorkingDays(480), 1);
  EXPECT_EQ(WorkingDays(481), 2);
  EXPECT_DOUBLE_EQ(CalcCosts(d, 0, 0, 1, 0, 0, 0), 500);
  // The one travel minute costs 10 / 15, because minCosts is charged per quarter hour and parts
  // are not rounded up. It also lifts W from 480 to 481, which brings the second day and the lower
  // rate.
  EXPECT_DOUBLE_EQ(CalcCosts(d, 0, 1, 1, 0, 0, 0), 10 / 15.0 + 2 * 400);
  // Instruction counts once per type, not per unit.
  EXPECT_EQ(WorkingMinutes(Service(), 0, 3, 0, 1, 0), 3 * 240 + 60);
}

TEST(CommissioningCosts, ZoneSurcharges) {
  const TAIBNData d = Service();
  // Taking off this price and the kilometre costs leaves only the zone surcharge.
  const double base = CalcCosts(d, 0, 0, 0, 0, 0, 0);
  // Each limit still belongs to the cheaper side: 100 km costs nothing extra, 101 km costs 10. The
  // surcharges replace each other and do not add up, so 301 km gives 30, not 60.
  const struct {
    int km;
    double zone;
  } cases[] = {{100, 0}, {101, 10}, {200, 10}, {201, 20}, {300, 20}, {301, 30}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CalcCosts(d, c.km, 0, 0, 0, 0, 0) - c.km * d.kmCosts - base, c.zone)
        << c.km << " km";
}

TEST(CommissioningDialog, WorkedExample) {
  SetFormatSettings(EnglishFormatSettings());
  ScriptedPrompts prompts;
  TCalcCom com(prompts);
  com.LoadAIBN({Service()}, "S1", "RBR");
  TCalcComInput input;
  // Route and time are typed for one way and doubled: 150 km becomes 300 km, and 1 h 30 min
  // becomes 180 minutes.
  input.Route = "150";
  input.Hours = "1";
  input.Minutes = "30";
  input.Units1 = "2";
  com.Update(input);
  // Km 300, Minutes 180, W = 180 + 480 = 660, D = 2; zone 2 (300 is not above 300).
  EXPECT_EQ(WorkingMinutes(Service(), 180, 2, 0, 0, 0), 660);
  // 300 for the kilometres, 120 for twelve quarter hours, 800 for two days and 20 for the zone
  // make 1240.
  EXPECT_DOUBLE_EQ(com.Price(), 300 * 1 + 12 * 10 + 2 * 400 + 20);
  EXPECT_EQ(com.RouteTotal(), "Gesamte Strecke: 300 km");
  EXPECT_EQ(com.TimeTotal(), "Gesamte Fahrtzeit: 3 h");
  EXPECT_TRUE(com.OkEnabled());
  EXPECT_EQ(com.PriceText(), "1,240.00");
}

struct TRangeCase {
  const char* Name;
  TCalcComInput Input;
  bool Priced;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes.
void PrintTo(const TRangeCase& c, std::ostream* os) { *os << c.Name; }

class CommissioningRanges : public ::testing::TestWithParam<TRangeCase> {};

// Typed numbers beyond what a job can be give no price and say so; the largest ones
// taken price without overflow.
TEST_P(CommissioningRanges, PricesOnlyValuesInRange) {
  ScriptedPrompts prompts;
  TCalcCom com(prompts);
  com.LoadAIBN({Service()}, "S1", "RBR");
  com.Update(GetParam().Input);
  // OK and the error text exclude each other: an input is either priced or explained.
  EXPECT_EQ(com.OkEnabled(), GetParam().Priced);
  EXPECT_EQ(com.InputError().empty(), GetParam().Priced) << com.InputError();
  if (GetParam().Priced) {
    EXPECT_GT(com.Price(), 0);
    // By the formula the largest input gives 100000 for km, 160000 for 240000 travel minutes, 5501
    // days at 400 and 30 for the zone, together 2460430. An overflowed product would most likely
    // leave these bounds.
    EXPECT_LT(com.Price(), 1e12);
  } else {
    EXPECT_EQ(com.Price(), 0);
    EXPECT_EQ(com.RouteTotal(), "");
  }
}

// Instruction is ticked in every case, so its 60 minutes count in the priced one too.
TCalcComInput Typed(std::string Route, std::string Hours, std::string Minutes, std::string Units1) {
  TCalcComInput input;
  input.Route = std::move(Route);
  input.Hours = std::move(Hours);
  input.Minutes = std::move(Minutes);
  input.Units1 = std::move(Units1);
  input.Ins1 = true;
  return input;
}

// 1500000000 km still fits a 32-bit int but its double does not, so checking that the text
// converts is not enough; the range must be checked before any arithmetic. The names may hold only
// letters and digits, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Typed, CommissioningRanges,
    ::testing::Values(TRangeCase{"LargestValues", Typed("50000", "1000", "60000", "10000"), true},
                      TRangeCase{"RouteOfBillionsOfKm", Typed("1500000000", "", "", "1"), false},
                      TRangeCase{"RouteBeyondInt", Typed("99999999999", "", "", "1"), false},
                      TRangeCase{"HoursOfDecades", Typed("10", "1000000", "", "1"), false},
                      TRangeCase{"MinutesBeyondInt", Typed("10", "", "3000000000", "1"), false},
                      TRangeCase{"UnitsBeyondRange", Typed("10", "", "", "2000000000"), false},
                      TRangeCase{"NegativeRoute", Typed("-20", "", "", "1"), false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CommissioningDialog, DrivingTimeCarriesWholeHours) {
  // The time is doubled before the hours are carried: 45 minutes become 90, shown as 1 h 30 min. A
  // zero minute part is left out, and no time at all gives an empty text.
  EXPECT_EQ(DrivingTimeText(0, 45), "Gesamte Fahrtzeit: 1 h 30 min");
  EXPECT_EQ(DrivingTimeText(0, 90), "Gesamte Fahrtzeit: 3 h");
  EXPECT_EQ(DrivingTimeText(0, 30), "Gesamte Fahrtzeit: 1 h");
  EXPECT_EQ(DrivingTimeText(1, 10), "Gesamte Fahrtzeit: 2 h 20 min");
  EXPECT_EQ(DrivingTimeText(0, 0), "");
}

TEST(CommissioningDialog, PanelsBySeriesAndRecord) {
  ScriptedPrompts prompts;
  TCalcCom com(prompts);
  com.LoadAIBN({Service()}, "S1", "RBR 400");
  EXPECT_TRUE(com.Layout().Unit1);
  EXPECT_TRUE(com.Layout().Ins1);
  // The record has a Time_IBN2, yet the second unit stays hidden: the series decides as well.
  EXPECT_FALSE(com.Layout().Unit2);
  EXPECT_EQ(com.Layout().Height, 190 + 40 + 40 + 30 + 100);
  EXPECT_EQ(com.Layout().Width, 600);
  com.LoadAIBN({Service()}, "S1", "VELSTRA 2");
  EXPECT_TRUE(com.Layout().Unit2);
  EXPECT_FALSE(com.Layout().Ins2);
  // The second unit's panel adds 70 to the height of the first layout.
  EXPECT_EQ(com.Layout().Height, 190 + 40 + 40 + 30 + 100 + 70);

  // No record has this ID, so every panel is hidden and typed values give no price.
  com.LoadAIBN({Service()}, "unknown", "VELSTRA 2");
  const TCalcComLayout& none = com.Layout();
  EXPECT_FALSE(none.Route || none.DrivingTime || none.Title || none.Unit1 || none.Unit2 ||
               none.Link1 || none.Link2);
  TCalcComInput input;
  input.Route = "150";
  input.Units1 = "1";
  com.Update(input);
  EXPECT_FALSE(com.OkEnabled());
  EXPECT_EQ(com.PriceText(), "");
}

TEST(CommissioningDialog, LinksMoveUpAndOpenThroughThePrompts) {
  TAIBNData d = Service();
  // Only the second link is filled; it has to take the first place, so that no gap shows.
  d.Link2 = "https://example.com/south";
  d.Name_Link2 = "South";
  ScriptedPrompts prompts;
  TCalcCom com(prompts);
  com.LoadAIBN({d}, "S1", "");
  EXPECT_TRUE(com.Layout().Link1);
  EXPECT_FALSE(com.Layout().Link2);
  EXPECT_EQ(com.Layout().LinkCaption1, "South");
  EXPECT_EQ(com.Layout().Width, 760);
  // The answer must be set before OpenLink asks for it. Although it is false, the request is still
  // recorded.
  prompts.AnswerOpenDocument(false);
  com.OpenLink(1);
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Text, "https://example.com/south");
  com.OpenLink(2);  // no second link: nothing opens
  EXPECT_EQ(prompts.Records().size(), 1u);
}

}  // namespace
}  // namespace zephra
