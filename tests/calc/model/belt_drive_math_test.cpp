/*
 * Pins the rounding, class limits and table edges of the belt-drive formulas and lookups, each
 * with values on both sides of a limit. The formulas are called with plain numbers; the lookups
 * run on the hand-worked tables. A lookup with no usable value answers with an empty result or
 * with a fixed number, depending on the function, and the tests keep these apart.
 */
#include "calc/model/belt_drive_math.h"

#include <gtest/gtest.h>

#include <limits>

#include "calc/model/belt_drive_lookup.h"
#include "tests/support/belt_drive_fixture.h"

namespace zephra {
namespace {

// The column number is not always the upper end of its class: 1.05 is still in Zuschlag105 and
// 1.06 already in Zuschlag126, 1.27 opens Zuschlag157, and 1.57 itself belongs to ZuschlagMAX.
TEST(BeltDriveMath, SurchargeClassBoundariesBelongToTheUpperClass) {
  const struct {
    int big, small;
    const char* column;
  } cases[] = {{105, 100, "Zuschlag105"}, {106, 100, "Zuschlag126"}, {126, 100, "Zuschlag126"},
               {127, 100, "Zuschlag157"}, {156, 100, "Zuschlag157"}, {157, 100, "ZuschlagMAX"},
               {100, 100, "Zuschlag105"}, {400, 100, "ZuschlagMAX"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SurchargeColumn(static_cast<double>(c.big) / c.small), c.column) << c.big;
  }
}

// The first five percent cost nothing: 5.01 has started the second step and loses 3 degrees, 50
// has started ten and loses 9 * 3 = 27. The result does not fall below 0.
TEST(BeltDriveMath, ArcOfContactLosesThreeDegreesPerStartedFivePercent) {
  const struct {
    double percent, beta;
  } cases[] = {{0, 180}, {5, 180}, {5.01, 177}, {10, 177}, {10.5, 174}, {50, 153}, {1e12, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ArcOfContact(c.percent), c.beta) << c.percent;
}

// Hours go to whole thousands, with a tie to the even one: 12500 gives 12000, 13500 gives 14000.
// The cap of 20000 must also catch values far beyond the range of int.
TEST(BeltDriveMath, BearingLifeIsCappedAndRoundedHalfToEven) {
  const struct {
    double hours;
    int life;
  } cases[] = {{20400, 20000}, {20000, 20000}, {19500, 20000}, {12499, 12000},
               {12500, 12000}, {13500, 14000}, {499, 0},       {1e30, 20000}};
  for (const auto& c : cases) EXPECT_EQ(BearingLifeHours(c.hours), c.life) << c.hours;
}

// 0 stands for a frame without a number, so L100 gives 0 although digits follow the letter.
TEST(BeltDriveMath, FrameSizeNumberReadsTheLeadingDigits) {
  const struct {
    const char* size;
    int number;
  } cases[] = {{"100L", 100}, {"132S", 132}, {"90", 90}, {"L100", 0}, {"", 0}, {"0", 0}};
  for (const auto& c : cases) EXPECT_EQ(FrameSizeNumber(c.size), c.number) << c.size;
}

// Converting a double outside the range of int is undefined in C++, so the limits have to be
// applied before the conversion.
TEST(BeltDriveMath, RoundToIntTiesToEvenAndSaturates) {
  EXPECT_EQ(RoundToInt(0.5), 0);
  EXPECT_EQ(RoundToInt(1.5), 2);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_EQ(RoundToInt(218.4), 218);
  EXPECT_EQ(RoundToInt(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundToInt(-1e300), std::numeric_limits<int>::min());
}

// Upper and lower case count the same, and an unknown type gives a test force of 0 instead of an
// error.
TEST(BeltDriveMath, BeltConstantsByTypeText) {
  EXPECT_DOUBLE_EQ(BeltConstants("SPA").k, 0.12);
  EXPECT_EQ(BeltConstants("spb").testForce, 75);
  EXPECT_DOUBLE_EQ(BeltConstants("SPZ-S").k, 0.07);  // the type text contains "SPZ"
  EXPECT_EQ(BeltConstants("XPZ").testForce, 0);
}

TEST(BeltDriveMath, InterpolationInsideTheRangeOnly) {
  const std::vector<TLookupPoint> points{{0, 1.0}, {0.1, 0.99}, {0.2, 0.97}};
  EXPECT_DOUBLE_EQ(*InterpolateWithin(points, 0.1), 0.99);  // a key takes its value
  EXPECT_NEAR(*InterpolateWithin(points, 0.15), 0.98, 1e-12);
  EXPECT_DOUBLE_EQ(*InterpolateWithin(points, 0), 1.0);
  EXPECT_FALSE(InterpolateWithin(points, 0.21));
  EXPECT_FALSE(InterpolateWithin(points, -0.01));
  EXPECT_FALSE(InterpolateWithin({}, 0));
}

// 190 is equally far from 180 and 200 and takes 180; 190.01 already takes 200. An ideal outside
// the list takes the nearest end, so keeping within the speed tolerance is not decided here.
TEST(BeltDriveMath, NearestPulleyPrefersTheSmallerOnATie) {
  std::vector<TDisc> pulleys(3);
  pulleys[0].EffDiameter = 170;
  pulleys[1].EffDiameter = 180;
  pulleys[2].EffDiameter = 200;
  const struct {
    double ideal;
    int chosen;
  } cases[] = {{190, 180}, {190.01, 200}, {180, 180}, {150, 170}, {250, 200}};
  for (const auto& c : cases) EXPECT_EQ(NearestPulley(pulleys, c.ideal)->EffDiameter, c.chosen);
  EXPECT_FALSE(NearestPulley({}, 180));
}

TEST(BeltDriveLookup, NominalPowerTakesTheSurchargeOfTheRatioClass) {
  const TBeltDriveTables t = test::HandWorkedTables();
  const struct {
    int big;
    double surcharge;
  } cases[] = {{131, 0.0}, {133, 0.10}, {158, 0.10}, {159, 0.20}, {196, 0.20}, {197, 0.25}};
  for (const auto& c : cases) {
    // small pulley 125 mm at a tabulated speed: PN 2.80 plus the class's surcharge
    EXPECT_NEAR(*NominalPower(t, "SPA", 125, 1400, c.big / 125.0), 2.80 + c.surcharge, 1e-12)
        << c.big;
  }
}

TEST(BeltDriveLookup, TableEdges) {
  TBeltDriveTables t = test::HandWorkedTables();
  // Nominal power below the first tabulated speed runs down to 0 at standstill:
  // half of 2.07 + 0.14 at 475 rpm; above the last speed there is none.
  EXPECT_NEAR(*NominalPower(t, "SPA", 125, 475, 1.44), (2.07 + 0.14) / 2, 1e-12);
  // The last tabulated speed still counts, and the type is found in lower case. Ratio 1.0 adds a
  // surcharge of 0.
  EXPECT_NEAR(*NominalPower(t, "spa", 125, 1500, 1.0), 2.98, 1e-12);
  EXPECT_FALSE(NominalPower(t, "SPA", 125, 1501, 1.44));
  // Arc factor: no table means 1, beyond the table none (0).
  EXPECT_DOUBLE_EQ(ArcFactor(t, 1.01), 0.0);
  t.Winkelfaktor.clear();
  EXPECT_DOUBLE_EQ(ArcFactor(t, 0.3), 1.0);
  // Deflection: the nearest end row outside the table, 0 without a column.
  EXPECT_DOUBLE_EQ(DeflectionPer100(t, "SPB", 50), 2.2);
  EXPECT_DOUBLE_EQ(DeflectionPer100(t, "SPB", 900), 1.2);
  EXPECT_DOUBLE_EQ(DeflectionPer100(t, "SPB", 300), 1.6);
  EXPECT_DOUBLE_EQ(DeflectionPer100(t, "XPA", 300), 0.0);
}

}  // namespace
}  // namespace zephra
