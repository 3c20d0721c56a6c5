// The refusal of a typed figure names the range's limits as the program writes figures
// for people: grouped in thousands in the number format it runs with.

#include "base/text/range_refusal.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"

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
    EXPECT_NE(RangeRefusalText(airflow, "1E23").find(airflowLimits), std::string::npos)
        << RangeRefusalText(airflow, "1E23");
    EXPECT_NE(RangeRefusalText(load, "-5").find(loadLimits), std::string::npos)
        << RangeRefusalText(load, "-5");
  }
}

}  // namespace
}  // namespace zephra
