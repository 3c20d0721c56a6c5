/*
 * Tests the whole belt-drive design, from inputs and tables to the list of solutions, around one
 * case worked out by hand. Most tests start from that case, change one input or table row and run
 * Calculate again, so a different outcome comes from that change. Calculate returns false when the
 * design cannot start, and true with an empty list when it ran but no candidate passed. The later
 * tests cover the list itself: sorting, walking with First and Next, replacing, copying and
 * clearing items.
 */
#include "calc/model/belt_drive.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/belt_drive_fixture.h"

namespace zephra {
namespace {

using test::HandWorkedTables;
using test::SetHandWorkedInputs;

// The tables are handed to each Calculate call, so a test can change drive or tables at any point
// before the run it checks.
class BeltDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHandWorkedInputs(drive);
    tables = HandWorkedTables();
  }
  TBeltDrive drive;
  TBeltDriveTables tables;
};

// Every value of the hand-worked case (worked out with a calculator):
//   ideal fan pulley 1450/1000 * 125 = 181.25, window (174, 188.5): 180 mm
//   n_F = round(1450 / 1.44) = 1007, deviation +0.7 %, P_res 4.0846 kW, P_calc 5.6 kW
//   L = 1000 + 1.57 * 305 + 55^2 / 2000 = 1480.3625 -> belt 1482, a' = 501
//   i = 1.44 (surcharge 1.27..1.57): PN = 2.89 + 0.21 = 3.10 kW at 1450 rpm
//   v = 125 * 1450 / 19100 = 9.48953 m/s, f_B = 2000 v / 1482 = 12.80638 1/s
//   c1 at 55/501 = 0.109780: 0.988044; c3 at 1482: 0.9582; z = ceil(1.908) = 2
//   T = round(167.8803) = 168 N, installation 218 N, beta 174 deg, shaft load 671 N
//   span round(500.313) = 500 mm, e(168 N) = 2.328 -> deflection 12 mm at 50 N
//   bearing: F_v 702.655, F_h 736.064, F 1017.602 N, L10h 15706 h -> 16000 h
TEST_F(BeltDriveTest, HandWorkedCase) {
  ASSERT_TRUE(drive.Calculate(tables));
  EXPECT_EQ(drive.AxesDistance(), 500);
  EXPECT_EQ(drive.FanShaft(), 30);
  EXPECT_EQ(drive.DynLoad(), 10000);
  ASSERT_EQ(drive.Count(), 1);
  // Of the fan pulleys only 180 mm lies inside the window, since 160 is below 174 and 200 above
  // 188.5; this is why there is exactly one solution.
  const TBDItem& item = *drive.GetItem(0);
  EXPECT_EQ(item.Parent(), &drive);
  EXPECT_EQ(item.BeltType, "SPA");
  EXPECT_EQ(item.BeltCount, 2);
  EXPECT_EQ(item.MotDisc.EffDiameter, 125);
  EXPECT_EQ(item.MotDisc.ArtNo, "SPA125-2");
  EXPECT_EQ(item.MotDisc.Socket, "1610-38");
  EXPECT_EQ(item.MotDisc.SocketArtNo, "TB1610-38");
  EXPECT_EQ(item.FanDisc.EffDiameter, 180);
  EXPECT_EQ(item.FanDisc.ArtNo, "SPA180-2");
  EXPECT_EQ(item.FanDisc.SocketArtNo, "TB2012-30");
  EXPECT_DOUBLE_EQ(item.FanDisc.Weight, 3.4);
  EXPECT_EQ(item.ResFanSpeed, 1007);
  EXPECT_NEAR(item.SpeedDeviation, 0.7, 1e-9);
  EXPECT_EQ(item.BeltLength, 1482);
  EXPECT_EQ(item.BeltArtNo, "SPA1482");
  // The belt is 1.6375 mm longer than the ideal length. That rounds to 2, and half of it moves the
  // motor: 500 + 1 = 501.
  EXPECT_EQ(item.ResAxeDistance, 501);
  EXPECT_EQ(item.Tension, 168);
  // 1.3 times the tension: 168 * 1.3 = 218.4, rounded to 218.
  EXPECT_EQ(item.InstallTension, 218);
  EXPECT_EQ(item.statAxisForce, 671);
  // The deflection per 100 mm lies between 2.6 at 100 N and 1.8 at 300 N, so 168 N gives 2.328.
  // Over a span of 500 mm this is 11.64, rounded to 12.
  EXPECT_EQ(item.TrumDepth, 12);
  EXPECT_EQ(item.TrumDepthPower, 50);
  EXPECT_EQ(item.LifeTimeBearing, 16000);
  EXPECT_EQ(item.MaintenanceTension, 0);

  const TWork& w = drive.Work();
  EXPECT_EQ(w.smallSD, 125);
  EXPECT_EQ(w.bigSD, 180);
  EXPECT_EQ(w.nSmall, 1450);
  // Shaft power grows with the cube of the speed: 4.0 * (1007 / 1000)^3 = 4.0846.
  EXPECT_NEAR(w.ResPower, 4.084589372, 1e-9);
  // The service factor c2 of 1.4 is applied to the 4.0 kW entered, not to the 4.0846 kW at the
  // resulting speed.
  EXPECT_NEAR(w.CalcPower, 5.6, 1e-12);
  EXPECT_NEAR(w.OptBeltLength, 1480.3625, 1e-9);
  // 1450 rpm is half-way between the rows for 1400 and 1500: (2.80 + 2.98) / 2 = 2.89 and (0.20 +
  // 0.22) / 2 = 0.21.
  EXPECT_NEAR(w.PN, 3.10, 1e-9);
  EXPECT_NEAR(w.velocity, 9.489528796, 1e-9);
  EXPECT_NEAR(w.bendchange, 12.806381641, 1e-9);
  EXPECT_NEAR(w.c1, 0.988043912, 1e-9);
  // Length 1482 between 1400 and 1600 gives 0.95 + 0.02 * 82 / 200 = 0.9582.
  EXPECT_NEAR(w.c3, 0.9582, 1e-12);
  EXPECT_EQ(w.z, 2);
  EXPECT_DOUBLE_EQ(w.k, 0.12);
  EXPECT_DOUBLE_EQ(w.beta, 174.0);
}

// One departure from the hand-worked case. The name also becomes the last part of the test name,
// so GoogleTest allows only letters, digits and underscores in it, and no name twice within a
// suite.
struct RejectCase {
  const char* name;
  std::function<void(TBeltDrive&, TBeltDriveTables&)> change;
};
// GoogleTest finds this overload by argument lookup and prints the case name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BeltDriveRejectTest : public BeltDriveTest,
                            public ::testing::WithParamInterface<RejectCase> {};

// The first run must succeed and fill the list, otherwise the empty list at the end would not
// prove that a failing run clears the old solutions.
TEST_P(BeltDriveRejectTest, CalculateFailsWithEmptyList) {
  ASSERT_TRUE(drive.Calculate(tables));  // a previous run leaves solutions behind
  GetParam().change(drive, tables);
  EXPECT_FALSE(drive.Calculate(tables));
  EXPECT_EQ(drive.Count(), 0);
}

// Row 1 of VentilatorDaten is the LG90 row that the inputs select, and the first bush is the one
// of the only motor pulley, so each change hits data the run needs. The selected belt type has to
// match in upper case, and a least count of 3 shuts out the motor pulley with its 2 grooves.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BeltDriveRejectTest,
    ::testing::Values(
        RejectCase{"LowerCaseBeltType", [](auto& d, auto&) { d.SelBeltType = "spa"; }},
        RejectCase{"UnknownBeltType", [](auto& d, auto&) { d.SelBeltType = "XPZ"; }},
        RejectCase{"NoFanType", [](auto& d, auto&) { d.FanType.clear(); }},
        RejectCase{"NoDesign", [](auto& d, auto&) { d.Design.clear(); }},
        RejectCase{"NoMotorSize", [](auto& d, auto&) { d.MotorSize.clear(); }},
        RejectCase{"ZeroShaftPower", [](auto& d, auto&) { d.PShaftFan = 0; }},
        RejectCase{"ZeroMotorPower", [](auto& d, auto&) { d.PNomMot = 0; }},
        RejectCase{"ZeroMotorSpeed", [](auto& d, auto&) { d.nNomMot = 0; }},
        RejectCase{"ZeroFanSpeed", [](auto& d, auto&) { d.nFan = 0; }},
        RejectCase{"NegativeFanSpeed", [](auto& d, auto&) { d.nFan = -1000; }},
        RejectCase{"ZeroMotorShaft", [](auto& d, auto&) { d.MotShaft = 0; }},
        RejectCase{"NoFanRow", [](auto& d, auto&) { d.FanType = "RZX 450"; }},
        RejectCase{"NoBearingRow", [](auto&, auto& t) { t.Lagerberechnung.clear(); }},
        RejectCase{"AxisDistanceZero",
                   [](auto&, auto& t) { t.VentilatorDaten[1].Achsabstand = 0; }},
        RejectCase{"AxisDistanceNegative",
                   [](auto&, auto& t) { t.VentilatorDaten[1].Achsabstand = -5; }},
        RejectCase{"FanShaftZero", [](auto&, auto& t) { t.VentilatorDaten[1].DVentiWelle = 0; }},
        RejectCase{"NoMotorPulleyForShaft", [](auto& d, auto&) { d.MotShaft = 42; }},
        RejectCase{"NoMotorPulleyOfType", [](auto& d, auto&) { d.SelBeltType = "SPB"; }},
        RejectCase{"NoMotorPulleyInCountRange", [](auto& d, auto&) { d.minBeltCount = 3; }},
        RejectCase{"MotorPulleyWithoutBush",
                   [](auto&, auto& t) { t.Buchse.erase(t.Buchse.begin()); }}),
    [](const auto& info) { return info.param.name; });

// Cases where the design runs (true) but the candidate gives no solution.
class BeltDriveNoSolutionTest : public BeltDriveTest,
                                public ::testing::WithParamInterface<RejectCase> {};

// The true result separates these cases from the rejected ones: the inputs are usable and only the
// candidates fall out.
TEST_P(BeltDriveNoSolutionTest, CalculateSucceedsWithEmptyList) {
  GetParam().change(drive, tables);
  EXPECT_TRUE(drive.Calculate(tables));
  EXPECT_EQ(drive.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, BeltDriveNoSolutionTest,
    ::testing::Values(
        // The fan-pulley window is strict: with no tolerance nothing fits.
        RejectCase{"TolerancesZero",
                   [](auto& d, auto&) {
                     d.posTol = 0;
                     d.negTol = 0;
                   }},
        // With +0.6 % allowed the window starts at 181.25 * 0.994 = 180.16, above 180 mm.
        RejectCase{"FanPulleyOutsideWindow", [](auto& d, auto&) { d.posTol = 0.6; }},
        // A fan pulley as large as the motor pulley: no nominal power, no drive.
        RejectCase{"OneToOneDrive", [](auto& d, auto&) { d.nFan = 1450; }},
        RejectCase{"MotorTooWeak", [](auto& d, auto&) { d.PNomMot = 4.08; }},
        RejectCase{"NoBelts", [](auto&, auto& t) { t.Riemen.clear(); }},
        // L = 1480.36: 1522 gives a' = 521, one more than the motor slide allows.
        RejectCase{"AxisDistanceAbove20",
                   [](auto&, auto& t) {
                     t.Riemen = {{"SPA", 1522, "B"}};
                   }},
        RejectCase{"OnlyShorterBelt",
                   [](auto&, auto& t) {
                     // 1450 is 30.36 mm below the ideal length, so the motor would have to stand
                     // at 485 mm, closer than the nominal 500.
                     t.Riemen = {{"SPA", 1450, "B"}};
                   }},
        RejectCase{"NoNominalPowerForDiameter",
                   [](auto&, auto& t) {
                     // The small pulley has 125 mm, and rows for another diameter are not used in
                     // its place.
                     for (auto& row : t.Nennleistung) row.dwk = 132;
                   }},
        RejectCase{"SpeedAboveNominalPowerTable",
                   [](auto&, auto& t) { t.Nennleistung.pop_back(); }},
        RejectCase{"NoSurchargeRows", [](auto&, auto& t) { t.Zuschlag.clear(); }},
        RejectCase{"ArcBeyondTable", [](auto&, auto& t) { t.Winkelfaktor.resize(2); }},
        RejectCase{"LengthBeyondTable", [](auto&, auto& t) { t.Laengenfaktor.pop_back(); }},
        RejectCase{"NoLengthFactorForType",
                   [](auto&, auto& t) { t.Laengenfaktor[0].Riementyp = "SPB"; }},
        // z = 2 belts needed, the pulleys have one groove each.
        RejectCase{"FewerGroovesThanBeltsNeeded",
                   [](auto&, auto& t) {
                     for (auto& row : t.Scheiben) row.Anzahl = 1;
                   }}),
    [](const auto& info) { return info.param.name; });

TEST_F(BeltDriveTest, MotorPulleysAreDeduplicatedAndOrdered) {
  // A125-4 has four grooves and falls to this limit; A125-24 is left out because its bore is 24
  // and the motor shaft 38.
  drive.maxBeltCount = 3;
  tables.Scheiben = {{38, "SPB", 2, 160, "1610-38", "B160-2", 3.0},
                     {38, "SPA", 3, 100, "1610-38", "A100-3", 2.0},
                     {38, "SPA", 2, 125, "1610-38", "A125-2b", 2.1},
                     {38, "SPA", 2, 125, "1610-38", "A125-2c", 2.4},
                     {38, "SPA", 2, 112, "1610-38", "A112-2", 1.8},
                     {38, "SPZ", 1, 90, "1610-38", "Z90-1", 0.9},
                     {38, "SPA", 4, 125, "1610-38", "A125-4", 3.9},
                     {38, "SPA", 2, 125, "2012-30", "A125-2d", 2.1},
                     {24, "SPA", 2, 125, "1610-38", "A125-24", 2.1}};
  ASSERT_TRUE(drive.Calculate(tables));
  std::vector<std::string> order;
  for (int i = 0; i < drive.MotDiscs().Count(); ++i) order.push_back(drive.MotDiscs()[i].ArtNo);
  // By belt type, grooves, diameter; the second 125 mm SPA pulley with the same bush is
  // dropped (other article number and weight), another bush makes a new pulley.
  EXPECT_EQ(order, (std::vector<std::string>{"A112-2", "A125-2b", "A125-2d", "A100-3", "B160-2",
                                             "Z90-1"}));
  // A new run builds the pulley list again, so nothing of the three belt types from before remains
  // apart from the selected one.
  drive.SelBeltType = "SPZ";
  ASSERT_TRUE(drive.Calculate(tables));
  ASSERT_EQ(drive.MotDiscs().Count(), 1);
  EXPECT_EQ(drive.MotDiscs()[0].ArtNo, "Z90-1");
}

// Ideal 225 mm pulley at n_F 806: L = 1000 + 549.5 + 5 = 1554.5, half-way between
// belts; the shorter one wins the tie.
TEST_F(BeltDriveTest, BeltTieTakesTheShorter) {
  // 1450 / 806 * 125 = 224.9, so the 225 mm pulley is nearest, and the ratio of 1.8 gives back 806
  // rpm after rounding.
  drive.nFan = 806;
  tables.Riemen = {{"SPA", 1555, "L1555"}, {"SPA", 1554, "L1554"}};
  ASSERT_TRUE(drive.Calculate(tables));
  ASSERT_EQ(drive.Count(), 1);
  EXPECT_EQ(drive.First()->FanDisc.EffDiameter, 225);
  EXPECT_EQ(drive.First()->BeltLength, 1554);
  // The belt is 0.5 mm short. The tie rounds to the even 0, so the motor stays at 500 and the belt
  // still counts as fitting.
  EXPECT_EQ(drive.First()->ResAxeDistance, 500);
}

// When the nearer (shorter) belt would need the motor closer than the nominal axis
// distance, the next longer belt is fitted: 1540 gives a' 493, 1569 gives 507.
TEST_F(BeltDriveTest, ShorterBeltThatCannotBeFittedFallsBackToLonger) {
  drive.nFan = 806;
  // Both belts are 14.5 mm from the ideal 1554.5. The differences round to the even -14 and 14,
  // and half of each gives the 493 that is refused and the 507 that is taken.
  tables.Riemen = {{"SPA", 1540, "L1540"}, {"SPA", 1569, "L1569"}};
  ASSERT_TRUE(drive.Calculate(tables));
  ASSERT_EQ(drive.Count(), 1);
  EXPECT_EQ(drive.First()->BeltArtNo, "L1569");
  EXPECT_EQ(drive.First()->ResAxeDistance, 507);
}

// The limit itself is allowed: 20 mm passes here, while the 1522 belt among the cases without
// solution needs 21 mm and is refused.
TEST_F(BeltDriveTest, AxisDistanceUpToTwentyMillimetresLongerIsAccepted) {
  tables.Riemen = {{"SPA", 1520, "L1520"}};  // round(39.64) / 2 + 500 = 520
  ASSERT_TRUE(drive.Calculate(tables));
  ASSERT_EQ(drive.Count(), 1);
  EXPECT_EQ(drive.First()->ResAxeDistance, 520);
}

// A fast drive at the limits: d = 150 mm at 3820 rpm gives v = 30 m/s exactly, the
// 600 mm belt (a = 56 mm) a bending frequency of exactly 100 1/s; both accepted.
class FastDriveTest : public BeltDriveTest {
 protected:
  // The base SetUp has to run first, because the lines after it overwrite parts of the hand-worked
  // case. The fan speed fits the pulleys: 3820 / 3581 * 150 = 160.01, so the 160 mm pulley is well
  // inside the window. Power and surcharge rows must surround 3820 rpm and the length rows 600 mm,
  // or the drive would fall out before the limits matter.
  void SetUp() override {
    BeltDriveTest::SetUp();
    drive.nNomMot = 3820;
    drive.nFan = 3581;
    drive.PShaftFan = 1.0;
    tables.VentilatorDaten[1].Achsabstand = 56;
    tables.Scheiben = {{38, "SPA", 2, 150, "1610-38", "M150", 2.5},
                       {30, "SPA", 2, 160, "1610-30", "F160", 2.8}};
    tables.Riemen = {{"SPA", 600, "L600"}};
    tables.Nennleistung = {{"SPA", 150, 3800, 5.0}, {"SPA", 150, 3900, 5.1}};
    tables.Zuschlag = {{"SPA", 3800, 0.1, 0.2, 0.3, 0.4}, {"SPA", 3900, 0.1, 0.2, 0.3, 0.4}};
    tables.Laengenfaktor = {{"SPA", 500, 0.80}, {"SPA", 700, 0.84}};
  }
};

// The exact comparisons hold because 150 * 3820 / 19100 is 30 and 2000 * 30 / 600 is 100, both
// whole numbers.
TEST_F(FastDriveTest, BeltSpeedAndBendingFrequencyLimitsAreInclusive) {
  ASSERT_TRUE(drive.Calculate(tables));
  ASSERT_EQ(drive.Count(), 1);
  EXPECT_DOUBLE_EQ(drive.Work().velocity, 30.0);
  EXPECT_DOUBLE_EQ(drive.Work().bendchange, 100.0);
  EXPECT_EQ(drive.First()->ResAxeDistance, 56);
}

TEST_F(FastDriveTest, BeltSpeedAboveThirtyIsRejected) {
  // One rpm more gives 150 * 3821 / 19100 = 30.008 m/s.
  drive.nNomMot = 3821;
  ASSERT_TRUE(drive.Calculate(tables));
  EXPECT_EQ(drive.Count(), 0);
}

TEST_F(FastDriveTest, BendingFrequencyAboveHundredIsRejected) {
  // The ideal length is 599.15 mm, so this belt fits the axis distance as well as the 600 mm one.
  // It is the bending frequency, 2000 * 30 / 599 = 100.17, that goes over the limit.
  tables.Riemen = {{"SPA", 599, "L599"}};
  ASSERT_TRUE(drive.Calculate(tables));
  EXPECT_EQ(drive.Count(), 0);
}

TEST_F(BeltDriveTest, BearingLifeNeedsCompleteDataAndANumberedFrame) {
  struct Case {
    const char* what;
    std::function<void(TBeltDrive&, TBeltDriveTables&)> change;
    int life;
  };
  // Missing bearing data costs only the bearing life, which becomes 0; the drive itself is still
  // offered. Where the frame changes, the fan row has to change with it, or the row would not be
  // found and Calculate would fail. Pulley row 3 is the 180 mm fan pulley. Doubling the load
  // rating multiplies the life by 2^3, from 15706 to about 125600 hours, which the cap brings down
  // to 20000.
  const Case cases[] = {
      {"frame with letter", [](auto& d, auto&) { d.MotorSize = "132S"; }, 16000},
      {"frame without letter",
       [](auto& d, auto& t) { d.MotorSize = t.VentilatorDaten[1].MotorBG = "132"; }, 16000},
      {"frame without number",
       [](auto& d, auto& t) { d.MotorSize = t.VentilatorDaten[1].MotorBG = "S132"; }, 0},
      {"no pulley weight", [](auto&, auto& t) { t.Scheiben[3].Gewicht = 0; }, 0},
      {"no load rating", [](auto&, auto& t) { t.Lagerberechnung[0].dynTragzahl = 0; }, 0},
      {"no pull direction", [](auto&, auto& t) { t.Lagerberechnung[0].Alpha = 0; }, 0},
      {"large bearing", [](auto&, auto& t) { t.Lagerberechnung[0].dynTragzahl = 20000; }, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new drive for each case, so a life of 0 or 16000 cannot come from the case before.
    TBeltDrive run;
    SetHandWorkedInputs(run);
    TBeltDriveTables t = HandWorkedTables();
    c.change(run, t);
    ASSERT_TRUE(run.Calculate(t));
    ASSERT_EQ(run.Count(), 1);
    EXPECT_EQ(run.First()->LifeTimeBearing, c.life);
  }
}

TEST_F(BeltDriveTest, SortBySpeedDeviationIsStable) {
  // The order goes by the size of the deviation without its sign. -2.0 and 2.0, like 1.0 and -1.0,
  // are equal to the sort and must keep the order in which they were added.
  const double deviations[] = {-2.0, 1.0, 2.0, -1.0, 0.5};
  for (double deviation : deviations) drive.AddItem()->SpeedDeviation = deviation;
  // Taken before the sort: the items must keep their addresses while their places change, here to
  // 1 and 3, so that pointers held by a caller stay usable.
  const TBDItem* plusOne = drive.GetItem(1);
  const TBDItem* minusTwo = drive.GetItem(0);
  drive.SortBySpeedDeviation();
  std::vector<double> sorted;
  for (TBDItem* item = drive.First(); item != nullptr; item = drive.Next()) {
    sorted.push_back(item->SpeedDeviation);
  }
  EXPECT_EQ(sorted, (std::vector<double>{0.5, 1.0, -1.0, -2.0, 2.0}));
  EXPECT_EQ(drive.IndexOf(plusOne), 1);
  EXPECT_EQ(drive.IndexOf(minusTwo), 3);
}

// The list keeps one current position. Adding an item moves it to that item, First and Last set
// it, and a Next past the end returns null and resets it to -1, the value an empty list also
// shows.
TEST(BeltDriveList, WalkAndIndexOperations) {
  TBeltDrive drive;
  EXPECT_EQ(drive.First(), nullptr);
  EXPECT_EQ(drive.Index(), -1);
  EXPECT_EQ(drive.Last(), nullptr);
  EXPECT_EQ(drive.IndexOf(nullptr), -1);
  TBDItem* a = drive.AddItem();
  TBDItem* b = drive.AddItem();
  EXPECT_EQ(drive.Index(), 1);
  EXPECT_EQ(drive.First(), a);
  EXPECT_EQ(drive.Next(), b);
  EXPECT_EQ(drive.Next(), nullptr);
  EXPECT_EQ(drive.Index(), -1);
  EXPECT_EQ(drive.Last(), b);
  EXPECT_EQ(drive.IndexOf(b), 1);
  // With two items, index 2 is just past the end and gives null.
  EXPECT_EQ(drive.GetItem(2), nullptr);
  a->Tension = 5;
  // SetItem takes ownership of the new item and puts it in place 0 without adding one, so the
  // tension of 5 is gone and the count stays 2. The new item is built with this drive as its
  // parent.
  drive.SetItem(0, std::make_unique<TBDItem>(&drive));
  EXPECT_EQ(drive.GetItem(0)->Tension, 0);
  EXPECT_EQ(drive.Count(), 2);
}

TEST(BeltDriveItem, AssignKeepsParentAndClearResetsDiscs) {
  TBeltDrive owner;
  TBDItem source;
  TDisc disc{"SPB", 160, 3, "2012-38", "TB2012-38", "SPB160-3", 4.2};
  // Setting the motor pulley also sets the belt type and belt count of the item, which is where
  // the SPB and 3 below come from.
  source.MotorDisc(disc);
  source.FanDisc = disc;
  source.Tension = 300;
  TBDItem item(&owner);
  // The source has no owner. Assign copies the values but must leave the parent alone, because the
  // item still belongs to its own list.
  item.Assign(source);
  EXPECT_EQ(item.Parent(), &owner);
  EXPECT_EQ(item.BeltType, "SPB");
  EXPECT_EQ(item.BeltCount, 3);
  EXPECT_EQ(item.Tension, 300);
  item.Clear();
  EXPECT_EQ(item.Parent(), &owner);
  // A cleared pulley has one groove, not zero, while its diameter goes back to 0.
  EXPECT_EQ(item.FanDisc.BeltCount, 1);
  EXPECT_EQ(item.MotDisc.EffDiameter, 0);
  EXPECT_TRUE(item.BeltType.empty());
}

TEST(BeltDriveDefaults, ClearDataKeepsOrResetsInputs) {
  TBeltDrive drive;
  EXPECT_EQ(drive.SelBeltType, "ALL");
  EXPECT_EQ(drive.minBeltCount, 1);
  EXPECT_EQ(drive.maxBeltCount, 3);
  EXPECT_DOUBLE_EQ(drive.c2, 1.4);
  EXPECT_DOUBLE_EQ(drive.posTol, 0);
  SetHandWorkedInputs(drive);
  // Belt type and service factor are moved off their defaults, so the two calls of ClearData can
  // be told apart: the first must keep 1.2, the second must bring back 1.4.
  drive.SelBeltType = "SPA";
  drive.c2 = 1.2;
  ASSERT_TRUE(drive.Calculate(HandWorkedTables()));
  // With false only the results go, including the axis distance read from the tables; the inputs
  // stay ready for another run.
  drive.ClearData(false);
  EXPECT_EQ(drive.Count(), 0);
  EXPECT_EQ(drive.AxesDistance(), 0);
  EXPECT_EQ(drive.FanType, "RZX 400");
  EXPECT_DOUBLE_EQ(drive.c2, 1.2);
  drive.ClearData(true);
  EXPECT_TRUE(drive.FanType.empty());
  EXPECT_EQ(drive.SelBeltType, "ALL");
  EXPECT_EQ(drive.nFan, 0);
  EXPECT_DOUBLE_EQ(drive.c2, 1.4);
  EXPECT_DOUBLE_EQ(drive.negTol, 0);
}

}  // namespace
}  // namespace zephra
