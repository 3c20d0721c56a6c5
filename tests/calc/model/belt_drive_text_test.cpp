/*
 * Runs the belt-drive calculation on fixed inputs and checks the text made from its solution.
 * HandWorkedSolution supplies the item, BeltDriveResultText turns it into NAME=value entries, and
 * SplitDelimitedText with ValueOfName reads them back. Each test sets the format settings before
 * the text is built, because the deviation is written with their decimal separator.
 */
#include "calc/model/belt_drive_text.h"

#include <gtest/gtest.h>

#include "base/text/delimited_text.h"
#include "base/text/format_settings.h"
#include "tests/support/belt_drive_fixture.h"

namespace zephra {
namespace {

// The drive is local, so its one solution is handed to an item that outlives it. With any other
// count the item stays unfilled and the exact text comparison fails.
TBDItem HandWorkedSolution() {
  TBeltDrive drive;
  test::SetHandWorkedInputs(drive);
  EXPECT_TRUE(drive.Calculate(test::HandWorkedTables()));
  TBDItem item;
  if (drive.Count() == 1) item.Assign(*drive.First());
  return item;
}

TEST(BeltDriveText, HandWorkedSolutionInKeyOrder) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  EXPECT_EQ(BeltDriveResultText(HandWorkedSolution()),
            "BELTTYPE=SPA BELTLENGTH=1482 AXESDISTANCE=501 MOTPULLEY=125 FANPULLEY=180 "
            "TENSION=168 BELTCOUNT=2 FANSPEED=1007 FANSPEEDDEV=0.70 ARTNOMOTPULLEY=SPA125-2 "
            "ARTNOFANPULLEY=SPA180-2 ARTNOBELT=SPA1482 MOTSOCKET=1610-38 "
            "ARTNOMOTSOCKET=TB1610-38 FANSOCKET=2012-30 ARTNOFANSOCKET=TB2012-30 "
            "INSTALLTENSION=218 TIEFE_E=12 TIEFE_F=50 BEARINGLIFE=16000");
}

TEST(BeltDriveText, RoundTripWithBlanksQuotesAndDeviations) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  TBDItem item = HandWorkedSolution();
  item.MotDisc.Socket = "TB 1610-38";
  item.FanDisc.ArtNo = "SPA \"180\"";
  const struct {
    double deviation;
    const char* text;
  } cases[] = {{-1.234, "-1.2"}, {0.5, "0.50"}, {0.6999999999999886, "0.70"}};
  // Deviations keep two significant digits, not two decimals: -1.234 becomes -1.2, while 0.5
  // becomes 0.50.
  for (const auto& c : cases) {
    item.SpeedDeviation = c.deviation;
    const std::string text = BeltDriveResultText(item);
    // A blank or a quote in the value puts the whole entry in quotes, name included, and inner
    // quotes are doubled.
    EXPECT_NE(text.find(" \"MOTSOCKET=TB 1610-38\" "), std::string::npos) << text;
    EXPECT_NE(text.find(" \"ARTNOFANPULLEY=SPA \"\"180\"\"\" "), std::string::npos) << text;
    const std::vector<std::string> entries = SplitDelimitedText(text);
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(ValueOfName(entries, "FANSPEEDDEV"), c.text);
    EXPECT_EQ(ValueOfName(entries, "MOTSOCKET"), "TB 1610-38");
    EXPECT_EQ(ValueOfName(entries, "ARTNOFANPULLEY"), "SPA \"180\"");
    EXPECT_EQ(ValueOfName(entries, "FANSOCKET"), "2012-30");
    EXPECT_EQ(ValueOfName(entries, "BEARINGLIFE"), "16000");
  }
}

TEST(BeltDriveText, DeviationUsesTheCurrentDecimalSeparator) {
  ScopedFormatSettings comma(GermanFormatSettings());
  TBDItem item = HandWorkedSolution();
  item.SpeedDeviation = -1.234;
  EXPECT_EQ(ValueOfName(SplitDelimitedText(BeltDriveResultText(item)), "FANSPEEDDEV"), "-1,2");
}

}  // namespace
}  // namespace zephra
