/*
 * Checks the separators and date order taken from a locale, the defaults for an unknown locale,
 * and the return to the former settings after a scope.
 */
#include "base/text/format_settings.h"

#include <gtest/gtest.h>

#include "base/text/numbers.h"

namespace zephra {
namespace {

TEST(FormatSettingsTest, CLocaleGivesDotAndComma) {
  const TFormatSettings c = FormatSettingsOfLocale("C");
  EXPECT_EQ(c.DecimalSeparator, '.');
  EXPECT_EQ(c.ThousandSeparator, ',');  // the C locale has none: a distinct default
  EXPECT_EQ(c.DateSeparator, '/');
  EXPECT_EQ(c.DateOrder, TDateOrder::doMDY);
}

TEST(FormatSettingsTest, UnknownLocaleKeepsDefaults) {
  const TFormatSettings s = FormatSettingsOfLocale("xx_NOWHERE.UTF-8");
  EXPECT_EQ(s.DecimalSeparator, '.');
  EXPECT_EQ(s.ThousandSeparator, ',');
}

TEST(FormatSettingsTest, ScopedSettingsRestore) {
  // Sets a known base, so the values expected after the scope do not depend on tests that ran
  // earlier.
  SetFormatSettings(EnglishFormatSettings());
  {
    ScopedFormatSettings s(GermanFormatSettings());
    EXPECT_EQ(GetDecimalSeparator(), ',');
    EXPECT_EQ(FloatToStr(0.5), "0,5");
  }
  EXPECT_EQ(GetDecimalSeparator(), '.');
  EXPECT_EQ(FloatToStr(0.5), "0.5");
}

}  // namespace
}  // namespace zephra
