#include "calc/model/set_operating_point.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"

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
  op.SetUnitSys(usMetric);  // 278 l/s: whole numbers keep their integer digits
  EXPECT_EQ(op.Airflow, "1001");
  EXPECT_EQ(op.UnitSys, usMetric);
  double vol = 0, dp = 0;
  ASSERT_TRUE(op.Values(vol, dp));
  EXPECT_DOUBLE_EQ(vol, 1001);
  EXPECT_DOUBLE_EQ(dp, 200);
}

TEST(SetOperatingPoint, SameUnitOnlyRoundsAndTextsStay) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  TSetOP op;
  op.Airflow = "1234.4";
  op.Pressure = "98.76";
  op.SetUnitSys(usMetric);
  EXPECT_EQ(op.Airflow, "1234");
  EXPECT_EQ(op.Pressure, "98.8");
  EXPECT_EQ(op.AirflowUnit, "m\u00b3/h");

  op.Airflow = "abc";
  op.SetUnitSys(usImperial);
  EXPECT_EQ(op.Airflow, "abc");
  EXPECT_EQ(op.Pressure, "98.8");
  EXPECT_EQ(op.UnitSys, usImperial);
  double vol = 0, dp = 0;
  EXPECT_FALSE(op.Values(vol, dp));
}

TEST(SetOperatingPoint, StartTextHasThreeSignificantDigits) {
  ScopedFormatSettings comma(GermanFormatSettings());
  EXPECT_EQ(TSetOP::StartText(1234.4), "1234");
  EXPECT_EQ(TSetOP::StartText(12.345), "12,3");
  EXPECT_EQ(TSetOP::StartText(0.80372), "0,804");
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
