// The refusal of a typed text: what it refuses the text as, how it names the field and
// quotes the text, and the range's limits as the program writes figures for people.

#include "base/text/range_refusal.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "base/text/text_routines.h"

namespace zephra {
namespace {

TEST(RangeRefusal, LimitsAreGroupedInTheProgramsNumberFormat) {
  const TValueRange airflow{"Airflow", 0, kMostAirflow, true};
  const TValueRange load{"Load", 0.5, 1000, false};
  for (const auto& [fs, airflowLimits, loadLimits] :
       {std::tuple{GermanFormatSettings(), "(0 bis 10.000.000)", "(über 0,5 bis 1.000)"},
        std::tuple{EnglishFormatSettings(), "(0 bis 10,000,000)", "(über 0.5 bis 1,000)"}}) {
    SCOPED_TRACE(std::string("decimal ") + fs.DecimalSeparator);
    ScopedFormatSettings format(fs);
    EXPECT_NE(RangeRefusalText(airflow, "20000000").find(airflowLimits), std::string::npos)
        << RangeRefusalText(airflow, "20000000");
    EXPECT_NE(RangeRefusalText(load, "-5").find(loadLimits), std::string::npos)
        << RangeRefusalText(load, "-5");
  }
}

// A text that is no figure in the program's number format (in either format: an exponent,
// two decimal marks, a blank inside, a typographic minus, letters) is refused as no number,
// a fraction in a whole-number field as no whole number (within its range or not), another
// figure outside the range (a minus sign makes a figure) with the range, an empty or blank
// text as no figure where the field needs one (not with a range it says nothing about).
// Every refusal names the field as label and colon, whether the label has one or not, and quotes
// the text without the blanks typed around it. Without a translator the texts are the program's
// own.
TEST(RangeRefusal, EachTextRefusedForWhatItIsWithTheFieldNamedAlike) {
  const TValueRange pressure{"Druck", 0, kMostPressure, true};
  const TValueRange fans{"Anzahl parallel betriebener Ventilatoren", 1, 99, true, true};
  const TValueRange width{"Breite:", 0, kMostOpening, true};
  const struct {
    const TValueRange& Range;
    const char* Typed;
    const char* Message;  // in the comma format; in the point format with "," grouping
  } cases[] = {
      {pressure, "5e2", "Druck: 5e2 ist keine Zahl."},
      {pressure, "1E3", "Druck: 1E3 ist keine Zahl."},
      {pressure, "2.5.1", "Druck: 2.5.1 ist keine Zahl."},
      {pressure, "1 000", "Druck: 1 000 ist keine Zahl."},
      {pressure, "\u22125", "Druck: \u22125 ist keine Zahl."},
      {pressure, "abc", "Druck: abc ist keine Zahl."},
      {pressure, "  1E3\t", "Druck: 1E3 ist keine Zahl."},
      {pressure, "-5", "Druck: -5 liegt außerhalb des zulässigen Bereichs (0 bis 100.000)."},
      {pressure, " 300000  ",
       "Druck: 300000 liegt außerhalb des zulässigen Bereichs (0 bis 100.000)."},
      {pressure, "", "Druck: eine Zahl wird benötigt."},
      {pressure, "  \t", "Druck: eine Zahl wird benötigt."},
      {fans, "", "Anzahl parallel betriebener Ventilatoren: eine Zahl wird benötigt."},
      {pressure, "1000", ""},
      {fans, "2,5", "Anzahl parallel betriebener Ventilatoren: 2,5 ist keine ganze Zahl."},
      {fans, "0,5", "Anzahl parallel betriebener Ventilatoren: 0,5 ist keine ganze Zahl."},
      {fans, "150,5", "Anzahl parallel betriebener Ventilatoren: 150,5 ist keine ganze Zahl."},
      {fans, "-2,5", "Anzahl parallel betriebener Ventilatoren: -2,5 ist keine ganze Zahl."},
      {fans, "0",
       "Anzahl parallel betriebener Ventilatoren: 0 liegt außerhalb des zulässigen "
       "Bereichs (1 bis 99)."},
      {width, "abc", "Breite: abc ist keine Zahl."}};
  for (const TFormatSettings& fs : {GermanFormatSettings(), EnglishFormatSettings()}) {
    ScopedFormatSettings format(fs);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string("typed \"") + c.Typed + "\" with decimal " + fs.DecimalSeparator);
      std::string message = c.Message;
      if (fs.DecimalSeparator == '.') message = ReplaceText(message, "100.000", "100,000");
      EXPECT_EQ(TypedFigureRefusal(c.Range, c.Typed), message);
    }
  }
}

}  // namespace
}  // namespace zephra
