#include "calc/model/set_operating_point.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/text/format_settings.h"
#include "base/text/numbers.h"

namespace zephra {
namespace {

TEST(SetOperatingPoint, UnitSwitchesConvertAndRound) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  TSetOP op;
  op.Airflow = "1000";
  op.Pressure = "200";
  op.SetUnitSys(usImperial);
  EXPECT_EQ(op.Airflow, "589");
  EXPECT_EQ(op.Pressure, "0.804");
  EXPECT_EQ(op.AirflowUnit, "cfm");
  EXPECT_EQ(op.PressureUnit, "inWG");
  op.SetUnitSys(uslsPA);
  EXPECT_EQ(op.Airflow, "278");
  EXPECT_EQ(op.Pressure, "200");
  EXPECT_EQ(op.AirflowUnit, "l/s");
  EXPECT_EQ(op.PressureUnit, "Pa");
  EXPECT_EQ(op.UnitSys, uslsPA);
  double vol = 0, dp = 0;
  ASSERT_TRUE(op.Values(vol, dp));  // the figure converted, not the text's rounding
  EXPECT_DOUBLE_EQ(vol, 1000 / 3.6);
  EXPECT_DOUBLE_EQ(dp, 200);
}

// A figure switched on to other units and back comes back as typed (grouped as the
// program shows figures), however often, and is the figure the dialog gives there; the
// texts in the other units are three significant digits of the figure, not of the text
// before. A figure typed over a converted one is the figure from then on, in its units.
TEST(SetOperatingPoint, UnitSwitchesAndBackGiveTheFigureAsTyped) {
  struct TRoundTrip {
    const char* Name;
    TUnitSystem TypedIn;
    const char *Airflow, *Pressure;
    std::vector<TUnitSystem> Path;  // ends in TypedIn
    const char *BackAirflow, *BackPressure;
  };
  const TRoundTrip trips[] = {
      {"m3h_via_cfm_and_ls",
       usMetric,
       "1000",
       "200",
       {usImperial, uslsPA, usMetric},
       "1,000",
       "200"},
      {"m3h_back_and_forth",
       usMetric,
       "13022",
       "1780",
       {usImperial, usMetric, uslsPA, usImperial, usImperial, usMetric},
       "13,022",
       "1,780"},
      {"decimals_kept",
       usMetric,
       "12.345",
       "98.76",
       {uslsPA, usImperial, usMetric},
       "12.345",
       "98.76"},
      {"cfm_via_m3h", usImperial, "589", "0.804", {usMetric, uslsPA, usImperial}, "589", "0.804"},
      {"grouped_as_typed", uslsPA, "2,778", "1,234.5", {usMetric, uslsPA}, "2,778", "1,234.5"},
  };
  ScopedFormatSettings dot(EnglishFormatSettings());
  for (const TRoundTrip& t : trips) {
    SCOPED_TRACE(t.Name);
    TSetOP op;
    op.UnitSys = t.TypedIn;
    op.Airflow = t.Airflow;
    op.Pressure = t.Pressure;
    for (const TUnitSystem unit : t.Path) op.SetUnitSys(unit);
    EXPECT_EQ(op.Airflow, t.BackAirflow);
    EXPECT_EQ(op.Pressure, t.BackPressure);
    double vol = 0, dp = 0;
    ASSERT_TRUE(op.Values(vol, dp));
    EXPECT_EQ(vol, *ReadTypedFigure(t.Airflow));
    EXPECT_EQ(dp, *ReadTypedFigure(t.Pressure));
  }

  TSetOP op;
  op.Airflow = "1000";
  op.Pressure = "200";
  op.SetUnitSys(usImperial);
  op.Airflow = "600";  // typed over the 589 shown
  op.SetUnitSys(usMetric);
  EXPECT_EQ(op.Airflow, "1,019");
  EXPECT_EQ(op.Pressure, "200");
  op.SetUnitSys(usImperial);
  EXPECT_EQ(op.Airflow, "600");
  EXPECT_EQ(op.Pressure, "0.804");
}

TEST(SetOperatingPoint, SameUnitChangesNothingAndNoNumberStays) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  TSetOP op;
  op.Airflow = "1234.4";
  op.Pressure = "98.76";
  op.SetUnitSys(usMetric);
  EXPECT_EQ(op.Airflow, "1,234.4");
  EXPECT_EQ(op.Pressure, "98.76");
  EXPECT_EQ(op.AirflowUnit, "m\u00b3/h");

  op.Airflow = "abc";
  op.SetUnitSys(usImperial);
  EXPECT_EQ(op.Airflow, "abc");
  EXPECT_EQ(op.Pressure, "98.76");
  EXPECT_EQ(op.UnitSys, usImperial);
  double vol = 0, dp = 0;
  EXPECT_FALSE(op.Values(vol, dp));
  // the texts left by that switch are figures in its units
  op.Airflow = "100";
  op.SetUnitSys(usMetric);
  EXPECT_EQ(op.Airflow, "170");
  EXPECT_EQ(op.Pressure, "24,575");
}

// The start texts: three significant digits grouped as the program shows figures, which
// the program's reader of typed figures reads back as that figure, in both number formats.
TEST(SetOperatingPoint, StartTextGroupedAndReadBack) {
  struct TStart {
    double Value;
    const char *Comma, *Point;
  };
  const TStart starts[] = {{13022.4, "13.022", "13,022"}, {1234.4, "1.234", "1,234"},
                           {999.6, "1.000", "1,000"},     {12.345, "12,3", "12.3"},
                           {0.80372, "0,804", "0.804"},   {0, "0", "0"}};
  for (const TFormatSettings& fs : {GermanFormatSettings(), EnglishFormatSettings()}) {
    ScopedFormatSettings format(fs);
    for (const TStart& s : starts) {
      SCOPED_TRACE(testing::Message() << s.Value << " with decimal " << fs.DecimalSeparator);
      const std::string text = TSetOP::StartText(s.Value);
      EXPECT_EQ(text, fs.DecimalSeparator == ',' ? s.Comma : s.Point);
      EXPECT_EQ(ReadTypedFigure(text), RoundSignificant(3, 0, s.Value));
      TSetOP op;
      op.Airflow = text;
      op.Pressure = text;
      double vol = -1, dp = -1;
      ASSERT_TRUE(op.Values(vol, dp));
      EXPECT_EQ(vol, RoundSignificant(3, 0, s.Value));
    }
  }
}

TEST(FanCount, ButtonsAndOK) {
  struct TStep {
    const char* Start;
    int Button;  // +1 one more, -1 one less, 0 none
    const char* After;
    bool OK;
  };
  const TStep kSteps[] = {{"1", -1, "1", true}, {"0", 0, "0", false},     {"0", -1, "-1", false},
                          {"0", +1, "1", true}, {"4", -1, "3", true},     {"abc", +1, "abc", false},
                          {"", -1, "", false},  {"2.5", +1, "2.5", false}};
  for (const TStep& s : kSteps) {
    SCOPED_TRACE(testing::Message() << s.Start << " " << s.Button);
    TFanCount count;
    count.Edit1 = s.Start;
    if (s.Button > 0) count.OneMore();
    if (s.Button < 0) count.OneLess();
    EXPECT_EQ(count.Edit1, s.After);
    EXPECT_EQ(count.OKEnabled(), s.OK);
  }
}

}  // namespace
}  // namespace zephra
