/*
 * Checks the conversion between dates, times and their texts, where a TDateTime counts days from
 * 30 December 1899 and its fraction is the time of day. The readers treat bad input differently:
 * the layout reader puts defaults in place of bad parts, the mask reader throws DateTimeError for
 * impossible values, and VarToDateTimeDef returns the caller's default. Texts in a national date
 * format are read with the format settings of the enclosing scope.
 */
#include "base/text/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/text/format_settings.h"

namespace zephra {
namespace {

TEST(DateTimeTest, EncodeAndDecode) {
  EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_DOUBLE_EQ(EncodeDate(2024, 3, 5), 45356);
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_THROW(EncodeDate(2021, 2, 29), DateTimeError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), DateTimeError);
  int y, m, d, h, n, s, ms;
  const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(12, 47, 37, 250);
  DecodeDate(value, y, m, d);
  DecodeTime(value, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}),
            (std::vector<int>{2024, 3, 5, 12, 47, 37, 250}));
  // The day before day 0 is -1, so the date part is negative while the time still counts forward:
  // 06:00 has to come back as hour 6 of the 29th.
  const TDateTime before = ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0));
  DecodeDate(before, y, m, d);
  DecodeTime(before, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{1899, 12, 29, 6}));
}

TEST(DateTimeTest, StrToDateLayoutTable) {
  // A two-digit year stays as typed, so "24" is year 24 and not 2024. A part that the layout lacks
  // takes its default: day 1, or year 1900.
  const struct {
    std::string text;
    std::uint8_t layout;
    int y, m, d;
  } cases[] = {
      {"05.03.2024", 0, 2024, 3, 5},
      {"05/03/24", 1, 24, 3, 5},
      {"03-05-2024", 2, 2024, 3, 5},
      {"03.05.24", 3, 24, 3, 5},
      {"05.03", 4, 1900, 3, 5},
      {"03.2024", 5, 2024, 3, 1},
      {"03.24", 6, 24, 3, 1},
      {"2024-03-05", 7, 2024, 3, 5},
      {"24.03.05", 8, 24, 3, 5},
      {"31.02.2020", 0, 1900, 1, 1},   // impossible date
      {"15.13.2020", 0, 2020, 1, 15},  // month out of range becomes 1
      {"32.01.2020", 0, 2020, 1, 1},   // day out of range becomes 1
      {"01.01.0000", 0, 1900, 1, 1},   // year 0 becomes 1900
      {"xx.yy.zzzz", 0, 1900, 1, 1},   // unreadable parts take their defaults
      {"", 0, 1900, 1, 1},
      {"05.03.2024", 9, 1900, 1, 1},  // unknown layout
  };
  for (const auto& c : cases) {
    int y, m, d;
    DecodeDate(StrToDateLayout(c.text, c.layout), y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{c.y, c.m, c.d}))
        << c.text << " layout " << int(c.layout);
  }
}

TEST(DateTimeTest, DateToStrLayoutRoundTrips) {
  const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 3, 0);
  // The index is the layout number, 0 to 8.
  const char* expected[] = {"05.03.2024", "05.03.24", "03.05.2024", "03.05.24", "05.03",
                            "03.2024",    "03.24",    "2024.03.05", "24.03.05"};
  for (std::uint8_t layout = 0; layout < 9; ++layout) {
    const std::string text = DateToStrLayout(layout, ".", value);
    EXPECT_EQ(text, expected[layout]);
    // These three layouts hold day, month and a four-digit year. The others lose something: layout
    // 1 writes "05.03.24", which reads back as year 24.
    if (layout == 0 || layout == 2 || layout == 7) {
      EXPECT_DOUBLE_EQ(StrToDateLayout(text, layout), EncodeDate(2024, 3, 5));
    }
  }
  EXPECT_EQ(DateToStrLayout(9, ".", value), "");
  EXPECT_EQ(TimeToStrLayout(0, ":", value), "09:07:03");
  EXPECT_EQ(TimeToStrLayout(1, ":", value), "09:07");
  EXPECT_EQ(TimeToStrLayout(2, ":", value), "07:03");
  const TDateTime stamp = EncodeDate(2024, 3, 5) + EncodeTime(12, 47, 37, 0);
  // The last argument joins date and time. The second call puts the time first and leaves out the
  // seconds.
  EXPECT_EQ(DateTimeToStrLayout(7, "-", 0, stamp, ":", 0, " "), "2024-03-05 12:47:37");
  EXPECT_EQ(DateTimeToStrLayout(7, "-", 1, stamp, ":", 1, " / "), "12:47 / 2024-03-05");
}

TEST(DateTimeTest, StrToDateTimeMask) {
  EXPECT_DOUBLE_EQ(StrToDateTimeMask("2024-03-05 12:47", "YYYY-MM-DD HH:NN"),
                   EncodeDate(2024, 3, 5) + EncodeTime(12, 47, 0, 0));
  // The mask decides how much is read: the seconds after its end are ignored, and its letters may
  // be in either case.
  EXPECT_DOUBLE_EQ(StrToDateTimeMask("2024-03-05 12:47:59", "yyyy-mm-dd hh:nn"),
                   EncodeDate(2024, 3, 5) + EncodeTime(12, 47, 0, 0));
  // A text shorter than its mask gives 1 January 1900 instead of an exception.
  EXPECT_DOUBLE_EQ(StrToDateTimeMask("2024-03", "YYYY-MM-DD HH:NN"), EncodeDate(1900, 1, 1));
  EXPECT_DOUBLE_EQ(StrToDateTimeMask("2024", "YYYY"), EncodeDate(2024, 1, 1));
  EXPECT_THROW(StrToDateTimeMask("2024-13-05 12:47", "YYYY-MM-DD HH:NN"), DateTimeError);
  EXPECT_THROW(StrToDateTimeMask("2024-02-30 12:47", "YYYY-MM-DD HH:NN"), DateTimeError);
  EXPECT_THROW(StrToDateTimeMask("2024-03-05 25:00", "YYYY-MM-DD HH:NN"), DateTimeError);
}

TEST(DateTimeTest, VarToDateTimeDef) {
  // No valid row below gives -1, so this result shows that the default was taken.
  const TDateTime def = -1;
  EXPECT_DOUBLE_EQ(VarToDateTimeDef(45356.5, def), 45356.5);
  // Noon is 12 / 24 = 0.5 of a day. The milliseconds must be dropped, as 0.123 s would be far
  // outside the tolerance of the comparison.
  EXPECT_DOUBLE_EQ(VarToDateTimeDef("2024-03-05 12:00:00.123", def), 45356.5);
  EXPECT_DOUBLE_EQ(VarToDateTimeDef("2024-03-05T06:00", def), 45356.25);
  EXPECT_DOUBLE_EQ(VarToDateTimeDef("2024-03-05", def), 45356);
  EXPECT_DOUBLE_EQ(VarToDateTimeDef(std::optional<std::string>(), def), def);
  EXPECT_DOUBLE_EQ(VarToDateTimeDef("garbage", def), def);
  EXPECT_DOUBLE_EQ(VarToDateTimeDef("2024-02-30", def), def);
  {
    ScopedFormatSettings s(GermanFormatSettings());
    EXPECT_DOUBLE_EQ(VarToDateTimeDef("05.03.2024 12:00", def), 45356.5);
  }
  ScopedFormatSettings s(EnglishFormatSettings());
  // With the month first this is 5 March, day 45356; read with the day first it would be 3 May.
  EXPECT_DOUBLE_EQ(VarToDateTimeDef("03/05/2024", def), 45356);
}

TEST(DateTimeTest, UnixToLocalDateTimeAndToday) {
  // The zone is fixed before the conversion so that local time equals UTC; tzset makes the C
  // library take over the new value. 86400 seconds are then exactly one day after 1 January 1970.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_DOUBLE_EQ(UnixToLocalDateTime(86400), EncodeDate(1970, 1, 2));
  EXPECT_DOUBLE_EQ(Today(), std::trunc(Now()));
}

}  // namespace
}  // namespace zephra
